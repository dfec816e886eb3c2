/*
 * Works out the value each dimension variable has for an object, taking its own values first, then
 * its style's, then the defaults. The variable list in DimVarDefs.h is included again and again
 * with ODDB_DIMVAR defined differently, so the switches and member-wise code here follow that one
 * list. The differences functions go the other way from resolve, reducing a full set of values to
 * the own values needed over a style. The id functions serve cloning: one gathers the ids held by
 * a style and own values, the other replaces them with their counterparts.
 */
#include "DimVars.h"
#include "DbDatabase.h"
#include "DbIdMapping.h"

namespace OdDbDimVarsImpl {
namespace {
typedef OdSmartPtr<OdDbDimStyleTableRecord> RecordPtr;

// A null result stands for "no style", and the callers fall back to the defaults on it instead of
// failing.
RecordPtr openStyle(const OdDbObjectId& style) {
  if (style.isNull()) return RecordPtr();
  return OdDbDimStyleTableRecord::cast(style.openObject(OdDb::kForRead).get());
}

// Each own value must be held as the Stored type of its place, because std::get throws on any
// other alternative. Places outside the list leave the snapshot alone.
void applyOwn(Snapshot& s, const OdDbDimVarOverrides& own) {
  for (int place : own.places()) {
    const OdDbDimVarValue& v = *own.get(place);
    switch (place) {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    s.lower = std::get<Stored<Type>::type>(v);                 \
    break;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
      default: break;
    }
  }
}

// The value of a place in a style record, or the default without one.
OdDbDimVarValue baseValue(const OdDbDimStyleTableRecord* rec, int place) {
  return rec ? rec->dimVar(place) : defaultValue(place);
}
}  // namespace

OdDbDimVarValue defaultValue(int place) {
  switch (place) {
// The alternative is named by type, so a default written as a plain literal cannot land in another
// alternative of the variant.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    return OdDbDimVarValue(std::in_place_type<Stored<Type>::type>, Stored<Type>::type(def));
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
    default: throw OdError_InvalidIndex();
  }
}

// The snapshot starts out holding the defaults through its member initializers, which is what
// remains when the style does not open. Own values must go on last to win over the style's.
Snapshot resolve(const OdDbObjectId& style, const OdDbDimVarOverrides& own) {
  Snapshot s;
  if (RecordPtr rec = openStyle(style)) {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) s.lower = rec->dim##lower();
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
  }
  applyOwn(s, own);
  return s;
}

OdDbDimVarValue effective(const OdDbObjectId& style, const OdDbDimVarOverrides& own, int place) {
  if (const OdDbDimVarValue* v = own.get(place)) return *v;
  // Checked before the style is opened, so a bad place throws the same error with or without a
  // usable style.
  if (!OdDbDimVars::at(place)) throw OdError_InvalidIndex();
  return baseValue(openStyle(style).get(), place);
}

void fillRecord(OdDbDimStyleTableRecord* rec, const OdDbObjectId& style, const OdDbDimVarOverrides& own) {
  if (!rec) throw OdError(eNullObjectPointer);
  RecordPtr base = openStyle(style);
  // Every place is written, so nothing rec held before shows through.
  for (int place = 1; place <= OdDbDimVars::kCount; ++place) {
    const OdDbDimVarValue* v = own.get(place);
    rec->setDimVar(place, v ? *v : baseValue(base.get(), place));
  }
}

// Values are compared exactly, with no tolerance: where the style holds 2.5 and rec 2.5 nothing is
// stored, where rec holds 3.0 the result gets 3.0 at that place.
OdDbDimVarOverrides differences(const OdDbDimStyleTableRecord* rec, const OdDbObjectId& style) {
  if (!rec) throw OdError(eNullObjectPointer);
  RecordPtr base = openStyle(style);
  OdDbDimVarOverrides result;
  // A style compared with itself differs nowhere.
  if (base.get() == rec) return result;
  static const Snapshot kDefaults;
  // Compared as their own types, so that only the values that differ are boxed.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf)                                              \
  {                                                                                                         \
    const Stored<Type>::type v = rec->dim##lower();                                                         \
    if (base ? v != Stored<Type>::type(base->dim##lower()) : v != kDefaults.lower)                          \
      result.set(place, OdDbDimVarValue(std::in_place_index<static_cast<size_t>(OdDbDimVarKind::kind)>, v)); \
  }
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
  return result;
}

OdDbDimVarOverrides differences(const OdDbObjectId& source, const OdDbObjectId& style) {
  // Equal ids, two null ones included, need no record opened.
  if (source == style) return OdDbDimVarOverrides();
  RecordPtr rec = openStyle(source);
  if (!rec) rec = OdDbDimStyleTableRecord::createObject();
  return differences(rec.get(), style);
}

OdDbDimVarOverrides differences(const OdDbDatabase* db, const OdDbObjectId& style) {
  RecordPtr current = OdDbDimStyleTableRecord::createObject();
  // The new record only carries the drawing's values into the comparison and is not added to the
  // database; db must not be null.
  db->getDimstyleData(current.get());
  return differences(current.get(), style);
}

// Ids are not made unique: a block used by two variables is appended twice.
void appendIds(const OdDbObjectId& style, const OdDbDimVarOverrides& own, OdDbObjectIdArray& ids) {
  if (!style.isNull()) ids.append(style);
  for (int place : own.places())
    if (const OdDbObjectId* id = std::get_if<OdDbObjectId>(own.get(place)))
      if (!id->isNull()) ids.append(*id);
}

// Touches the same ids that appendIds reports; null ids stay null.
void translateIds(const OdDbIdMapping& idMap, OdDbObjectId& style, OdDbDimVarOverrides& own) {
  if (!style.isNull()) style = idMap.translate(style);
  for (int place : own.places())
    if (const OdDbObjectId* id = std::get_if<OdDbObjectId>(own.get(place)))
      if (!id->isNull()) own.set(place, OdDbDimVarValue(idMap.translate(*id)));
}

}  // namespace OdDbDimVarsImpl
