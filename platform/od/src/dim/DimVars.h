#pragma once
// Resolution of an object's dimension variables: its own values over its style's over the defaults.
// Shared by dimensions, leaders and tolerance frames.
#include "DbDimVarOverrides.h"
#include <type_traits>

namespace OdDbDimVarsImpl {

// How a variable's value is held in OdDbDimVarValue: ids as plain OdDbObjectId.
template <class T> struct Stored { typedef T type; };
template <> struct Stored<OdDbHardPointerId> { typedef OdDbObjectId type; };

// Every variable's effective value at once, for code that reads many of them.
struct Snapshot {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) Stored<Type>::type lower = def;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};

// The style's values (the defaults for a style that does not open) with the own values over them.
Snapshot resolve(const OdDbObjectId& style, const OdDbDimVarOverrides& own);
// The effective value of one variable. Throws OdError_InvalidIndex outside 1..78.
OdDbDimVarValue effective(const OdDbObjectId& style, const OdDbDimVarOverrides& own, int place);
OdDbDimVarValue defaultValue(int place);
// Fills rec with every effective value.
void fillRecord(OdDbDimStyleTableRecord* rec, const OdDbObjectId& style, const OdDbDimVarOverrides& own);
// The own values that make rec's values effective over style: those that differ from the style's.
OdDbDimVarOverrides differences(const OdDbDimStyleTableRecord* rec, const OdDbObjectId& style);
// The same for the values of the style of that id (the defaults for a null id or one that does not open).
OdDbDimVarOverrides differences(const OdDbObjectId& source, const OdDbObjectId& style);
// The same for the drawing's current dimension variables.
OdDbDimVarOverrides differences(const OdDbDatabase* db, const OdDbObjectId& style);

// The style and the ids among the own values (arrow blocks, text style, linetypes), for cloning and
// purge; and their counterparts after cloning.
void appendIds(const OdDbObjectId& style, const OdDbDimVarOverrides& own, OdDbObjectIdArray& ids);
void translateIds(const OdDbIdMapping& idMap, OdDbObjectId& style, OdDbDimVarOverrides& own);

}  // namespace OdDbDimVarsImpl
