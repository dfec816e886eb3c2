/*
 * Maps source ids to their copies, holding the pairs in a vector in order of insertion and finding
 * them through m_byKey, which gives each key's position there. Both must change together.
 */
#include "DbIdMapping.h"

ODRX_DEFINE_MEMBERS(OdDbIdMapping, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbIdMappingIter, OdRxObject)

void OdDbIdMapping::assign(const OdDbIdPair& pair) {
  auto it = m_byKey.find(pair.key());
  if (it != m_byKey.end()) {
    m_pairs[it->second] = pair;
    return;
  }
  m_byKey.emplace(pair.key(), m_pairs.size());
  m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const {
  auto it = m_byKey.find(pair.key());
  if (it == m_byKey.end()) return false;
  pair = m_pairs[it->second];
  return true;
}

bool OdDbIdMapping::del(const OdDbObjectId& key) {
  auto it = m_byKey.find(key);
  if (it == m_byKey.end()) return false;
  const size_t index = it->second;
  m_byKey.erase(it);
  m_pairs.erase(m_pairs.begin() + static_cast<long>(index));
  // Pairs behind the removed one moved down a place: after deleting position 1 of three, the entry
  // for position 2 must say 1.
  for (auto& e : m_byKey)
    if (e.second > index) --e.second;
  return true;
}

OdDbIdMappingIterPtr OdDbIdMapping::newIterator() const {
  OdDbIdMappingIterPtr it = OdDbIdMappingIter::createObject();
  it->m_pairs = m_pairs;
  return it;
}

OdDbObjectId OdDbIdMapping::translate(const OdDbObjectId& id) const {
  if (id.isNull()) return id;
  auto it = m_byKey.find(id);
  if (it != m_byKey.end()) return m_pairs[it->second].value();
  // An unmapped id is kept if it already belongs to the destination; otherwise null avoids a
  // reference into another drawing.
  if (!m_destDb || id.database() == m_destDb) return id;
  return OdDbObjectId();
}

bool OdDbIdMappingIter::getMap(OdDbIdPair& pair) const {
  if (done()) return false;
  pair = m_pairs[m_pos];
  return true;
}
