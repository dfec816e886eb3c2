/*
 * Maps names to reference-held objects without regard to case. m_entries keeps the objects and the
 * keys as first spelled, in order of insertion, while m_index maps each upper-cased key to a
 * position in it; putAt and remove must keep the two in step. Iterators walk a snapshot. Two
 * process-wide dictionaries are made on first use, one for classes and a system registry that
 * lists the first.
 */
#include "RxDictionary.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxObject)
ODRX_DEFINE_MEMBERS(OdRxDictionary, OdRxObject)

namespace {
// Owns its list of pairs, so changes to the dictionary during a walk do not disturb it. It starts
// on the first entry: test done, read, then call next. Past the end it yields an empty key and a
// null object.
class DictIterator : public OdRxDictionaryIterator {
public:
  DictIterator(std::vector<std::pair<OdString, OdRxObjectPtr>> items) : m_items(std::move(items)) {}
  bool done() const override { return m_pos >= m_items.size(); }
  bool next() override {
    if (m_pos < m_items.size()) ++m_pos;
    return !done();
  }
  OdString getKey() const override { return done() ? OdString() : m_items[m_pos].first; }
  OdRxObjectPtr object() const override { return done() ? OdRxObjectPtr() : m_items[m_pos].second; }

private:
  std::vector<std::pair<OdString, OdRxObjectPtr>> m_items;
  size_t m_pos = 0;
};
}  // namespace

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const {
  auto it = m_index.find(odUpper(key));
  return it == m_index.end() ? OdRxObjectPtr() : m_entries[it->second].obj;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* obj) {
  OdString k = odUpper(key);
  auto it = m_index.find(k);
  if (it != m_index.end()) {
    // Taken before the slot is overwritten, so the old object survives to be returned. The entry
    // keeps its position and first spelling.
    OdRxObjectPtr old = m_entries[it->second].obj;
    m_entries[it->second].obj = obj;
    return old;
  }
  // The size before push_back is the position the new entry will get, so this line has to come
  // first.
  m_index[k] = m_entries.size();
  m_entries.push_back({key, OdRxObjectPtr(obj)});
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key) {
  auto it = m_index.find(odUpper(key));
  if (it == m_index.end()) return OdRxObjectPtr();
  size_t pos = it->second;
  OdRxObjectPtr old = m_entries[pos].obj;
  m_entries.erase(m_entries.begin() + pos);
  m_index.erase(it);
  // Entries behind the erased one have moved down by one. Removing position 1 of three turns index
  // 2 into 1; without this, later lookups would hit the wrong entry.
  for (auto& e : m_index)
    if (e.second > pos) --e.second;
  return old;
}

bool OdRxDictionary::has(const OdString& key) const { return m_index.count(odUpper(key)) != 0; }

OdUInt32 OdRxDictionary::numEntries() const { return static_cast<OdUInt32>(m_entries.size()); }

OdRxDictionaryIteratorPtr OdRxDictionary::newIterator() const {
  std::vector<std::pair<OdString, OdRxObjectPtr>> items;
  for (const auto& e : m_entries) items.emplace_back(e.key, e.obj);
  return OdRxDictionaryIteratorPtr(new DictIterator(std::move(items)));
}

OdRxDictionaryPtr odrxCreateRxDictionary() { return OdRxDictionary::createObject(); }

OdRxDictionary* odrxClassDictionary() {
  // Made before any class registers itself, and never freed, so classes may register at load time.
  static OdStaticRxObject<OdRxDictionary>* s_dict = new OdStaticRxObject<OdRxDictionary>();
  return s_dict;
}

OdRxDictionary* odrxSysRegistry() {
  // The lambda runs once, on the first call, so the class dictionary is already listed when a
  // caller first sees the registry.
  static OdStaticRxObject<OdRxDictionary>* s_reg = [] {
    auto* reg = new OdStaticRxObject<OdRxDictionary>();
    reg->putAt(ODRX_CLASS_DICTIONARY, odrxClassDictionary());
    return reg;
  }();
  return s_reg;
}
