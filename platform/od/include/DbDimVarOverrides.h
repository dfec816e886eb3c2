#pragma once
// Dimension variables that a dimension, leader or tolerance frame sets itself, over the values of its
// dimension style. The object's effective value of a variable is its own value when it has one, else its
// style's, else the variable's default (for an object without a style).
#include "CmColor.h"
#include "DbObjectId.h"
#include "OdString.h"
#include <utility>
#include <variant>
#include <vector>

// The dimension variables by their place in DimVarDefs.h: OdDbDimVar::kASZ is DIMASZ.
enum class OdDbDimVar : OdInt16 {
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) k##UPPER = place,
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};

// Number of dimension variables; their places run from 1 to this.
constexpr int kOdDbDimVarCount = 78;

// A value of any dimension variable; the alternative held is the variable's own type (ids as OdDbObjectId).
using OdDbDimVarValue =
    std::variant<bool, OdInt16, OdUInt16, OdUInt8, double, OdString, OdDbObjectId, OdCmColor, OdDb::LineWeight>;

class ODA_EXPORT OdDbDimVarOverrides {
public:
  // "DIMASZ" for kASZ.
  static OdString name(OdDbDimVar var);
  // By name ("DIMASZ", "dimasz" or "ASZ", without regard to case); false for a name that is none.
  static bool find(const OdString& name, OdDbDimVar& var);
  // The default value of the variable, of its own type.
  static OdDbDimVarValue defaultValue(OdDbDimVar var);
  // True when the value holds the variable's own type.
  static bool fits(OdDbDimVar var, const OdDbDimVarValue& value);

  bool isEmpty() const { return m_items.empty(); }
  bool has(OdDbDimVar var) const { return get(var) != nullptr; }
  // The object's own value, or null.
  const OdDbDimVarValue* get(OdDbDimVar var) const;
  // Throws OdError(eInvalidInput) for a value of another type than the variable's.
  void set(OdDbDimVar var, const OdDbDimVarValue& value);
  void remove(OdDbDimVar var);
  void clear() { m_items.clear(); }
  // The variables set, in place order.
  std::vector<OdDbDimVar> vars() const;

  bool operator==(const OdDbDimVarOverrides& other) const { return m_items == other.m_items; }
  bool operator!=(const OdDbDimVarOverrides& other) const { return !(*this == other); }

private:
  std::vector<std::pair<OdDbDimVar, OdDbDimVarValue>> m_items;  // sorted by place
};
