/*
 * Holds overridden values in a vector of place and value pairs, sorted by place with one entry for
 * each. Lookup, insertion and removal find their spot by the same binary search, so every change
 * has to keep that order.
 */
#include "DbDimVarOverrides.h"
#include <algorithm>

namespace {
const OdDbDimVarInfo& infoAt(int place) {
  const OdDbDimVarInfo* info = OdDbDimVars::at(place);
  if (!info) throw OdError_InvalidIndex();
  return *info;
}

bool lessPlace(const std::pair<int, OdDbDimVarValue>& item, int place) { return item.first < place; }
}  // namespace

// The pointer returned leads into the vector, so a later insertion or removal can leave it
// dangling.
const OdDbDimVarValue* OdDbDimVarOverrides::get(int place) const {
  auto it = std::lower_bound(m_items.begin(), m_items.end(), place, lessPlace);
  return it != m_items.end() && it->first == place ? &it->second : nullptr;
}

void OdDbDimVarOverrides::set(int place, const OdDbDimVarValue& value) {
  if (value.index() != static_cast<size_t>(infoAt(place).kind)) throw OdError(eInvalidInput);
  auto it = std::lower_bound(m_items.begin(), m_items.end(), place, lessPlace);
  // With places 3 and 9 held, setting 5 stops at 9 and inserts before it, while setting 9 replaces
  // its value.
  if (it != m_items.end() && it->first == place)
    it->second = value;
  else
    m_items.insert(it, std::make_pair(place, value));
}

void OdDbDimVarOverrides::remove(int place) {
  auto it = std::lower_bound(m_items.begin(), m_items.end(), place, lessPlace);
  if (it != m_items.end() && it->first == place) m_items.erase(it);
}

std::vector<int> OdDbDimVarOverrides::places() const {
  std::vector<int> result;
  result.reserve(m_items.size());
  for (const auto& item : m_items) result.push_back(item.first);
  return result;
}
