#include "KyDimVariables.h"
#include "DbDimStyleTableRecord.h"

const CKyDimVariable g_dimVariables[kDimVariableCount] = {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) {L## #lower, L"DIM" L## #lower, kind},
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};

int CKyDimVariable::place() const { return static_cast<int>(this - g_dimVariables) + 1; }

CKyString CKyDimVariable::key() const { return CKyString(m_shortName).makeUpper(); }

CKyString CKyDimVariable::promptName() const { return CKyString(m_fullName).makeUpper(); }

const CKyDimVariable* FindDimVariable(const CKyString& name) {
  CKyString upper(name);
  upper.makeUpper();
  for (const CKyDimVariable& variable : g_dimVariables)
    if (upper.compare(variable.key()) == 0 || upper.compare(variable.promptName()) == 0) return &variable;
  return nullptr;
}

void SetDimVariableValue(OdDbDimStyleTableRecord* record, const CKyDimVariable& variable,
                         const CKyResBufVariant& value) {
  if (!record) return;
  // Each variable leaves the holder through the conversion of its own type and width.
  switch (variable.place()) {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  case place:                                                  \
    record->setDim##lower(value.operator Type());              \
    break;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
    default: break;
  }
}
