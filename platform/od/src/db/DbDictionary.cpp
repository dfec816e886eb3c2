/*
 * Keeps a dictionary of named objects in insertion order and finds them by name, regardless of
 * case, or by id. Entries sit in a vector, and two maps lead from the upper-cased name and from
 * the id to a slot in it, so every change has to keep the three in step. Removing an entry only
 * nulls its id, which leaves other slot numbers valid until rebuildIndex squeezes the list. A null
 * id therefore marks a removed slot, while an id that is not null but no longer valid belongs to
 * an erased object, whose entry stays but is hidden from lookups by name. Iterators walk a copy of
 * the entries.
 */
#include "DbDictionary.h"
#include "DbDatabase.h"
#include "DbIdMapping.h"

ODRX_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxObject)
ODRX_DEFINE_MEMBERS2(OdDbDictionary, OdDbObject, L"DICTIONARY")

// --- iterator ------------------------------------------------------------------------------------

void OdDbDictionaryIterator::settle() {
  while (m_pos < m_items.size() && !m_items[m_pos].second.isValid()) ++m_pos;
}

// Calling done first also moves the position past erased entries, so the item read here is a live
// one.
OdString OdDbDictionaryIterator::name() const { return done() ? OdString() : m_items[m_pos].first; }

OdDbObjectId OdDbDictionaryIterator::objectId() const { return done() ? OdDbObjectId() : m_items[m_pos].second; }

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) const { return objectId().openObject(mode); }

// Not a plain test: it may advance the position, which is why the const is cast away. The other
// accessors rely on that.
bool OdDbDictionaryIterator::done() const {
  // Entries erased since the walk began are passed over as well.
  const_cast<OdDbDictionaryIterator*>(this)->settle();
  return m_pos >= m_items.size();
}

bool OdDbDictionaryIterator::next() {
  // The bound keeps the position from running past the end, so calling next again after the last
  // entry just returns false.
  if (m_pos < m_items.size()) ++m_pos;
  return !done();
}

// --- dictionary ----------------------------------------------------------------------------------

OdDbDictionary::OdDbDictionary() = default;

namespace {
// Keys are mostly given as the platform's own upper-case names: those are looked up as they stand,
// without an upper-cased copy. Only ASCII letters are known to stay as they are.
bool isPlainUpper(const OdString& name) {
  // A name such as LAYOUT_1 passes, since digits and underscores have no case. Layout_1, or a name
  // with an accented letter, goes through odUpper.
  for (wchar_t c : name.str())
    if (c >= 0x80 || (c >= L'a' && c <= L'z')) return false;
  return true;
}
}  // namespace

const OdDbDictionary::Entry* OdDbDictionary::findLive(const OdString& name) const {
  auto it = isPlainUpper(name) ? m_byName.find(name) : m_byName.find(odUpper(name));
  if (it == m_byName.end()) return nullptr;
  const Entry& e = m_entries[it->second];
  // An entry whose object is erased counts as not found, though it keeps its slot and name.
  return e.id.isValid() ? &e : nullptr;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name, OdResult* status) const {
  const Entry* e = findLive(name);
  if (status) *status = e ? eOk : eKeyNotFound;
  return e ? e->id : OdDbObjectId();
}

OdResult OdDbDictionary::getAt(const OdString& name, OdDbObjectId& id) const {
  OdResult res;
  // On failure id is set to null rather than left as it was.
  id = getAt(name, &res);
  return res;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const {
  return getAt(name).openObject(mode);
}

// Files obj under name. A new object is added to the database with this dictionary as owner, and a
// resident one is moved here. An object that already held the name is erased, and its slot is
// reused so that the order stays.
OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* obj) {
  if (!obj) throw OdError(eNullObjectPointer);
  if (name.isEmpty()) throw OdError(eInvalidKey);
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  if (obj->isDBRO() && obj->database() != db) throw OdError(eWrongDatabase);
  const OdString key = odUpper(name);
  auto same = m_byName.find(key);
  // Already filed under this name: returns before write access is asked for, and the spelling of
  // the stored name stays as it was.
  if (obj->isDBRO() && same != m_byName.end() && m_entries[same->second].id == obj->objectId()) return obj->objectId();
  assertWriteEnabled();
  OdDbObjectId id;
  if (obj->isDBRO()) {
    id = obj->objectId();
    obj->setOwnerId(objectId());
    // Filed once: a resident object moving to another name leaves its old entry.
    auto old = m_byId.find(id);
    if (old != m_byId.end()) removeAt(old->second);
  } else {
    id = db->addOdDbObject(obj, objectId());
  }
  // Looked up again rather than reusing the earlier result, because removeAt may have rebuilt the
  // index and renumbered the slots.
  auto it = m_byName.find(key);
  if (it == m_byName.end()) {
    // The size before push_back is the slot the new entry is about to take.
    m_byName[key] = m_entries.size();
    m_byId[id] = m_entries.size();
    m_entries.push_back({name, id});
    return id;
  }
  Entry& e = m_entries[it->second];
  if (e.id != id) {
    // The object the name held goes.
    OdDbObjectPtr previous = e.id.openObject(OdDb::kForWrite);
    if (!previous.isNull()) previous->erase();
    m_byId.erase(e.id);
    m_byId[id] = it->second;
  }
  e.name = name;
  e.id = id;
  return id;
}

// Slots and iterators obtained before this call must not be used after it, since it may rebuild
// the index.
void OdDbDictionary::removeAt(size_t index) {
  Entry& e = m_entries[index];
  m_byName.erase(odUpper(e.name));
  m_byId.erase(e.id);
  e.id = OdDbObjectId();
  // Removed entries are squeezed out once they make up half the list.
  if (++m_removed * 2 > m_entries.size()) rebuildIndex();
}

// Drops the removed slots, keeps the order of the rest and builds both maps anew. Entries of
// erased objects have non-null ids and survive, so they are found again if the object comes back.
void OdDbDictionary::rebuildIndex() {
  std::vector<Entry> live;
  live.reserve(m_entries.size() - m_removed);
  for (Entry& e : m_entries)
    if (!e.id.isNull()) live.push_back(std::move(e));
  m_entries = std::move(live);
  m_removed = 0;
  m_byName.clear();
  m_byId.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_byName[odUpper(m_entries[i].name)] = i;
    m_byId[m_entries[i].id] = i;
  }
}

OdResult OdDbDictionary::remove(const OdString& name) {
  OdDbObjectId removed;
  return remove(name, removed);
}

OdResult OdDbDictionary::remove(const OdString& name, OdDbObjectId& removedId) {
  // Searches the map directly rather than through findLive, so the entry of an erased object can
  // be removed as well. The object itself is not erased, only its entry goes.
  auto it = m_byName.find(odUpper(name));
  if (it == m_byName.end()) return eKeyNotFound;
  assertWriteEnabled();
  // Read before removeAt, which nulls the id in the slot.
  removedId = m_entries[it->second].id;
  removeAt(it->second);
  return eOk;
}

OdResult OdDbDictionary::remove(const OdDbObjectId& id) {
  auto it = m_byId.find(id);
  if (it == m_byId.end()) return eKeyNotFound;
  assertWriteEnabled();
  removeAt(it->second);
  return eOk;
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName) {
  if (newName.isEmpty()) return false;
  auto it = m_byName.find(odUpper(oldName));
  if (it == m_byName.end()) return false;
  const OdString newKey = odUpper(newName);
  auto taken = m_byName.find(newKey);
  // Finding the entry itself is no conflict, which allows a change of case only, such as Abc to
  // ABC. A name held by an erased object still counts as taken.
  if (taken != m_byName.end() && taken->second != it->second) return false;
  assertWriteEnabled();
  // Copied out because erasing it from the map invalidates the iterator. The slot does not move,
  // so the map by id needs no change.
  const size_t index = it->second;
  m_byName.erase(it);
  m_byName[newKey] = index;
  m_entries[index].name = newName;
  return true;
}

bool OdDbDictionary::has(const OdString& name) const { return findLive(name) != nullptr; }

bool OdDbDictionary::has(const OdDbObjectId& id) const { return id.isValid() && m_byId.count(id) != 0; }

OdUInt32 OdDbDictionary::numEntries() const {
  OdUInt32 n = 0;
  // Counted one by one, since the list's size less the removed slots would still include erased
  // objects.
  for (const Entry& e : m_entries)
    if (e.id.isValid()) ++n;
  return n;
}

OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const {
  auto it = m_byId.find(id);
  return it == m_byId.end() ? OdString() : m_entries[it->second].name;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator() const {
  OdDbDictionaryIteratorPtr it = OdDbDictionaryIterator::createObject();
  // The copy lets the dictionary change during a walk: entries added later are not seen, and
  // erased ones are passed over by the iterator.
  it->m_items.reserve(m_entries.size());
  for (const Entry& e : m_entries)
    if (!e.id.isNull()) it->m_items.emplace_back(e.name, e.id);
  return it;
}

void OdDbDictionary::copyFrom(const OdRxObject* other) {
  OdDbObject::copyFrom(other);
  const OdDbDictionary* src = dynamic_cast<const OdDbDictionary*>(other);
  if (!src) throw OdError(eNotThatKindOfClass);
  // The maps hold slot numbers, not addresses, so they fit the copied list as they are. The ids
  // still name the source's objects until translateIds runs.
  m_entries = src->m_entries;
  m_byName = src->m_byName;
  m_byId = src->m_byId;
  m_removed = src->m_removed;
}

void OdDbDictionary::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  for (const Entry& e : m_entries)
    if (!e.id.isNull()) ids.append(e.id);
}

void OdDbDictionary::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  bool changed = false;
  for (Entry& e : m_entries) {
    if (e.id.isNull()) continue;
    const OdDbObjectId to = idMap.translate(e.id);
    if (to == e.id) continue;
    // Write access is asked for once, before the first entry changes; when every id maps to itself
    // the dictionary is not written.
    if (!changed) assertWriteEnabled();
    changed = true;
    e.id = to;
    // An entry whose id translates to null becomes a removed slot and is counted, so that
    // rebuildIndex drops it and reserves the right size.
    if (to.isNull()) ++m_removed;
  }
  // Needed after any change because the map by id is still keyed by the old ids.
  if (changed) rebuildIndex();
}
