#pragma once
// Dimension variables that a dimension, leader or tolerance frame sets itself, over the values of its
// dimension style. The object's effective value of a variable is its own value when it has one, else its
// style's, else the variable's default (for an object without a style). Variables are named by their
// place in DimVarDefs.h (1..78), values are OdDbDimVarValue, as OdDbDimStyleTableRecord::dimVar has them.
#include "DbDimStyleTableRecord.h"
#include <utility>
#include <vector>

class ODA_EXPORT OdDbDimVarOverrides {
public:
  bool isEmpty() const { return m_items.empty(); }
  bool has(int place) const { return get(place) != nullptr; }
  // The object's own value, or null.
  const OdDbDimVarValue* get(int place) const;
  // Throws OdError_InvalidIndex for a place outside 1..78 and OdError(eInvalidInput) for a value of
  // another kind than the variable's.
  void set(int place, const OdDbDimVarValue& value);
  void remove(int place);
  void clear() { m_items.clear(); }
  // The places set, in ascending order.
  std::vector<int> places() const;

  bool operator==(const OdDbDimVarOverrides& other) const { return m_items == other.m_items; }
  bool operator!=(const OdDbDimVarOverrides& other) const { return !(*this == other); }

private:
  std::vector<std::pair<int, OdDbDimVarValue>> m_items;  // sorted by place
};
