/*
 * Expands the list in DimVarDefs.h twice, once into the table of names and types and once into the
 * switch that calls the record setters. The two are tied together by place, which the table
 * expresses as position and the switch as a case label, so the list must stay in place order.
 */
#include "KyDimVariables.h"
#include "DbDimStyleTableRecord.h"
#include "KyStyleWidgets.h"

const CKyDimVariable g_dimVariables[kDimVariableCount] = {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) {L## #lower, L"DIM" L## #lower, kind},
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};

// Derived from the address inside g_dimVariables: the first entry gives 1, the last 78. Call it on
// a table element, never on a copy.
int CKyDimVariable::place() const { return static_cast<int>(this - g_dimVariables) + 1; }

CKyString CKyDimVariable::key() const { return CKyString(m_shortName).makeUpper(); }

CKyString CKyDimVariable::promptName() const { return CKyString(m_fullName).makeUpper(); }

// Both "adec" and "DimAdec" find the same entry; the pointer refers to the static table and is not
// to be freed.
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

namespace {
CKyString textOf(bool v) { return toString(v); }
// Widened to int so that the byte prints as a number, not as a character.
CKyString textOf(OdUInt8 v) { return toString(static_cast<int>(v)); }
CKyString textOf(OdInt16 v) { return toString(static_cast<int>(v)); }
CKyString textOf(OdUInt16 v) { return toString(static_cast<int>(v)); }
CKyString textOf(double v) { return toString(v); }
CKyString textOf(const OdString& v) { return toString(v); }
CKyString textOf(const OdDbObjectId& v) { return toString(v); }
CKyString textOf(const OdCmColor& v) { return toString(v); }
CKyString textOf(OdDb::LineWeight v) { return toString(v); }
}  // namespace

CKyString DimVariableText(const OdDbDimStyleTableRecord* record, const CKyDimVariable& variable) {
  if (!record) return CKyString();
  // The type held by the variant picks the textOf overload, so a new value type needs an overload
  // here.
  return std::visit([](const auto& value) { return textOf(value); }, record->dimVar(variable.place()));
}
