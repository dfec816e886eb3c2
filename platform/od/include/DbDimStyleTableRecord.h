#pragma once
// A dimension style: one typed value for each of the 78 dimension variables of DimVarDefs.h, with
// their defaults. Getters and setters are named after the variables: dimasz() / setDimasz(v).
#include "CmColor.h"
#include "DbSymbolTableRecord.h"
#include <variant>

// The type of a dimension variable's value.
enum class OdDbDimVarKind { kBool, kInt8, kInt16, kUInt16, kDouble, kString, kObjectId, kColor, kLineWeight };

// A value of any dimension variable; the alternative's index is its OdDbDimVarKind.
typedef std::variant<bool, OdUInt8, OdInt16, OdUInt16, double, OdString, OdDbObjectId, OdCmColor, OdDb::LineWeight>
    OdDbDimVarValue;

// One dimension variable as the list gives it.
struct OdDbDimVarInfo {
  int place;            // 1..78, the fixed order
  const OdChar* name;   // short name in lower case: L"asz"
  OdDbDimVarKind kind;
  int dxfCode;          // 0 when the variable has none
};

namespace OdDbDimVars {
constexpr int kCount = 78;
// The variable at a place (1..78); null outside.
ODA_EXPORT const OdDbDimVarInfo* at(int place);
// The variable of a short name ("asz") or full name ("DIMASZ"), letter case aside; null for others.
ODA_EXPORT const OdDbDimVarInfo* find(const OdString& name);
// Whether the variable at place may hold value in db: a value of its kind that draws (the rule of
// the variable's description, DbSysVars.cpp). A record's setters take any value; the descriptions'
// setters, the host's validator and the style commands refuse what this refuses.
ODA_EXPORT bool accepts(const OdDbDatabase* db, int place, const OdDbDimVarValue& value);
}  // namespace OdDbDimVars

class ODA_EXPORT OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord);
  OdDbDimStyleTableRecord();

#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  Type dim##lower() const { return m_values.lower; }           \
  void setDim##lower(Type v);
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

  // By place (1..78), for code that walks the list. Throws OdError_InvalidIndex for another place,
  // and OdError(eInvalidInput) for a value of another kind than the variable's.
  OdDbDimVarValue dimVar(int place) const;
  void setDimVar(int place, const OdDbDimVarValue& value);

  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;
  // A referenced block, text style or linetype that does not open in the record's drawing is an
  // error; fixing it sets the variable to null (the default).
  void audit(OdDbAuditInfo* info) override;

private:
  struct Values {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) Type lower = def;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
  };
  Values m_values;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;
