/*
 * Gives database objects their life cycle: reference counts end an open, the open mode guards
 * writes, and closing a changed object tells its reactors and the database. A change begins with
 * assertWriteEnabled(), which has the journal keep the old state and announces the first
 * modification; endWrite() later sends the notifications. Erasing, xdata, reactors and the
 * extension dictionary build on that check. Identity lives in a stub that the id points to, so
 * handOverTo() can put another object behind the same id.
 */
#include "DbObject.h"
#include "DbCloner.h"
#include "DbDatabaseImpl.h"
#include "DbDictionary.h"
#include "DbIdMapping.h"
#include "ResBuf.h"
#include <algorithm>

ODRX_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbObject, OdRxObject)

namespace {
// Null for an object outside a database. assertWriteEnabled() and handOverTo() dereference the
// result only after isDBRO() has held.
OdDbJournal* journalOf(const OdDbObject* obj) {
  OdDbDatabase* db = obj->database();
  return db ? &db->impl()->journal() : nullptr;
}

template <class F>
void fireDatabase(const OdDbObject* obj, F f) {
  OdDbDatabase* db = obj->database();
  if (db) db->impl()->fire([&](OdDbDatabaseReactor* r) { f(db, r); });
}

// Runs one notification. Closing runs inside a release, where nothing may be thrown, so a reactor's
// failure ends its own notification only.
template <class F>
void guarded(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

OdString appNameOf(const OdResBufPtr& chain) { return chain.isNull() ? OdString() : chain->getString(); }

OdResBufPtrArray copyChains(const OdResBufPtrArray& chains) {
  OdResBufPtrArray out;
  for (const OdResBufPtr& c : chains) out.append(OdResBuf::copyChain(c.get()));
  return out;
}

// Splits an xdata chain into one copied chain per application; false when it is not well formed.
bool splitByApp(const OdResBuf* xdata, std::vector<OdResBufPtr>& groups) {
  OdResBufPtr tail;
  for (const OdResBuf* rb = xdata; rb; rb = rb->next().get()) {
    OdResBufPtr item = OdResBuf::newRb(rb->restype());
    // Items are copied one by one so that linking them into groups leaves the caller's chain
    // untouched. A chain of app A, value, app B, value yields two groups of two items.
    item->copyFrom(rb);
    if (rb->restype() == OdResBuf::kDxfRegAppName) {
      if (rb->getString().isEmpty()) return false;
      groups.push_back(item);
    } else if (groups.empty()) {
      // A value before the first application name has no owner, so the whole chain is refused.
      return false;
    } else {
      tail->setNext(item);
    }
    tail = item;
  }
  return !groups.empty();
}
}  // namespace

OdDbObject::OdDbObject() = default;
OdDbObject::~OdDbObject() = default;

// --- reference counting, open and close -------------------------------------------------------

void OdDbObject::addRef() { ++m_refs; }

void OdDbObject::release() {
  // The object may be gone after the delete, hence the immediate return. While m_closing is set,
  // pointers that reactors take and drop can bring the count back to 1 without starting a second
  // close.
  if (--m_refs == 0) {
    delete this;
    return;
  }
  // Only the database's own reference is left: the open ends.
  if (m_refs == 1 && m_openMode != OdDb::kNotOpen && !m_closing && isDBRO()) onClosed();
}

void OdDbObject::onOpened(OdDb::OpenMode mode) {
  // The mode belongs to the object, not to each pointer: a write request raises it, while a later
  // read or notify request does not lower it.
  if (mode == OdDb::kForWrite)
    m_openMode = OdDb::kForWrite;
  else if (m_openMode == OdDb::kNotOpen)
    m_openMode = mode == OdDb::kForNotify ? OdDb::kForNotify : OdDb::kForRead;
}

void OdDbObject::onClosed() {
  // Must come first, since endWrite() does nothing once the mode or m_modified has been reset.
  endWrite();
  m_openMode = OdDb::kNotOpen;
  m_modified = false;
  m_isNew = false;
}

void OdDbObject::endWrite() {
  // A change made while the object's own notifications run is kept but not notified again: a
  // reactor that writes to the object it watches does not start the round anew.
  if (m_closing || m_openMode != OdDb::kForWrite || !m_modified) return;
  m_closing = true;
  // During the notifications the object is not writable unless a reactor opens or upgrades it for
  // write.
  m_openMode = OdDb::kForNotify;
  // An erased object does not report modified to its reactors, because erase() has already told
  // them; the database is informed either way.
  if (!m_erased) notifyModified();
  if (OdDbDatabase* db = database()) db->impl()->modified(this);
  // subClose() overrides may write to the object, so write mode returns before the call.
  m_openMode = OdDb::kForWrite;
  guarded([this] { subClose(); });
  // Cleared only after subClose(), so that changes made there or by reactors do not cause another
  // round at the next close.
  m_modified = false;
  m_closing = false;
}

void OdDbObject::notifyModified() {
  if (!m_reactors.empty()) {
    // Reactors may attach or detach others while they run. The loop walks a copy, and the search
    // in the live list skips those detached meanwhile.
    const std::vector<OdDbObjectReactorPtr> reactors = m_reactors;
    for (const OdDbObjectReactorPtr& r : reactors)
      if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
        guarded([&] { r->modified(this); });
  }
  OdDbJournal* journal = journalOf(this);
  // During undo the persistent reactors are left out, since the journal restores their objects
  // itself.
  if (m_persistentReactors.isEmpty() || !journal || journal->isUndoing()) return;
  const OdDbObjectIdArray ids = m_persistentReactors;
  for (const OdDbObjectId& id : ids) {
    if (!m_persistentReactors.contains(id)) continue;  // removed by an earlier reactor
    OdDbObjectPtr reactor = id.openObject(OdDb::kForNotify);
    // An object registered as its own reactor is skipped.
    if (reactor.isNull() || reactor.get() == this) continue;
    guarded([&] { reactor->modified(this); });
  }
}

void OdDbObject::notifyErased(bool erasing) {
  if (!m_reactors.empty()) {
    const std::vector<OdDbObjectReactorPtr> reactors = m_reactors;
    for (const OdDbObjectReactorPtr& r : reactors)
      if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
        guarded([&] { r->erased(this, erasing); });
  }
  OdDbJournal* journal = journalOf(this);
  if (m_persistentReactors.isEmpty() || !journal || journal->isUndoing()) return;
  // Copied for the same reason as in notifyModified(): a reactor may change the list while it is
  // being walked.
  const OdDbObjectIdArray ids = m_persistentReactors;
  for (const OdDbObjectId& id : ids) {
    if (!m_persistentReactors.contains(id)) continue;
    OdDbObjectPtr reactor = id.openObject(OdDb::kForNotify);
    if (reactor.isNull() || reactor.get() == this) continue;
    guarded([&] { reactor->erased(this, erasing); });
  }
}

void OdDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
  // Objects outside a database may be changed freely, and the journal sets m_undoing to write past
  // the checks while it restores state.
  if (!isDBRO() || m_undoing) return;
  if (m_openMode != OdDb::kForWrite) throw OdError(eNotOpenForWrite);
  if (m_inDimBlock) database()->impl()->countDimBlockEdit(this);
  // Has to precede the caller's change, because the journal clones the object as it is now. Later
  // calls within the same undo record add nothing.
  if (autoUndo) journalOf(this)->recordChange(this);
  // Only the first change of an open is announced. The flag is set before the reactors are called,
  // so one that writes to this object does not trigger the announcement again.
  if (recordModified && !m_modified) {
    m_modified = true;
    const std::vector<OdDbObjectReactorPtr> reactors = m_reactors;
    for (const OdDbObjectReactorPtr& r : reactors) r->openedForModify(this);
    fireDatabase(this, [this](OdDbDatabase* db, OdDbDatabaseReactor* r) { r->objectOpenedForModify(db, this); });
  }
}

OdResult OdDbObject::upgradeOpen() {
  if (!isDBRO()) return eOk;
  if (m_openMode == OdDb::kNotOpen) return eNotOpenForRead;
  m_openMode = OdDb::kForWrite;
  return eOk;
}

OdResult OdDbObject::downgradeOpen() {
  if (!isDBRO()) return eOk;
  if (m_openMode == OdDb::kNotOpen) return eNotOpenForRead;
  if (m_openMode == OdDb::kForWrite) {
    // The notifications for the finished change go out while the mode is still write, as
    // endWrite() requires.
    endWrite();
    m_openMode = OdDb::kForRead;
  }
  return eOk;
}

void OdDbObject::subClose() {}
bool OdDbObject::isDrawnByDimStyle() const { return false; }
bool OdDbObject::subDimStyleChanged(const OdDbObjectId&) { return false; }
void OdDbObject::audit(OdDbAuditInfo*) {}

// --- identity and ownership --------------------------------------------------------------------

OdDbDatabase* OdDbObject::database() const { return m_id.database(); }

OdDbHandle OdDbObject::getDbHandle() const { return m_id.getHandle(); }

void OdDbObject::setOwnerId(const OdDbObjectId& owner) {
  // Setting the same owner again needs no write access and leaves no journal entry.
  if (owner == m_ownerId) return;
  assertWriteEnabled();
  m_ownerId = owner;
}

// --- erase ---------------------------------------------------------------------------------------

OdResult OdDbObject::erase(bool erasing) {
  if (!isDBRO()) return eNotInDatabase;
  if (m_openMode != OdDb::kForWrite && !m_undoing) throw OdError(eNotOpenForWrite);
  if (m_erased == erasing) return erasing ? eWasErased : eWasNotErased;
  // Journals the state before subErase() can touch anything.
  assertWriteEnabled();
  const OdResult res = subErase(erasing);
  // An override of subErase() can refuse; the flag then stays as it was and no reactor is told.
  if (res != eOk) return res;
  setErasedFlag(erasing);
  notifyErased(erasing);
  fireDatabase(this, [this, erasing](OdDbDatabase* db, OdDbDatabaseReactor* r) { r->objectErased(db, this, erasing); });
  return eOk;
}

OdResult OdDbObject::subErase(bool) { return eOk; }

void OdDbObject::setErasedFlag(bool erased) {
  m_erased = erased;
  // The stub carries the flag as well, and setting both here keeps them in step.
  if (m_id.stub()) m_id.stub()->erased = erased;
}

// --- extension dictionary ------------------------------------------------------------------------

void OdDbObject::createExtensionDictionary() {
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase);
  if (m_extDict.isValid()) return;
  // Called while m_extDict still has its old value, so undo can bring that back.
  assertWriteEnabled();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  m_extDict = db->addOdDbObject(dict, objectId());
}

bool OdDbObject::releaseExtensionDictionary() {
  if (m_extDict.isNull()) return false;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(m_extDict.openObject(OdDb::kForRead).get());
  // A dictionary with entries is kept. One that does not open counts as gone, and only the id is
  // cleared.
  if (!dict.isNull() && dict->numEntries() != 0) return false;
  assertWriteEnabled();
  if (!dict.isNull()) {
    dict->upgradeOpen();
    dict->erase();
  }
  m_extDict = OdDbObjectId();
  return true;
}

// --- xdata ---------------------------------------------------------------------------------------

OdResBufPtr OdDbObject::xData(const OdString& regAppName) const {
  if (!regAppName.isEmpty()) {
    for (const OdResBufPtr& chain : m_xdata)
      if (appNameOf(chain).iCompare(regAppName) == 0) return OdResBuf::copyChain(chain.get());
    return OdResBufPtr();
  }
  // An empty name asks for everything: the copied chains of all applications are joined into one.
  OdResBufPtr head, tail;
  for (const OdResBufPtr& chain : m_xdata) {
    OdResBufPtr copy = OdResBuf::copyChain(chain.get());
    if (head.isNull())
      head = copy;
    else
      tail->setNext(copy);
    // The next chain must hang on the last item of this copy; linking to its head would drop the
    // values in between.
    tail = copy->last();
  }
  return head;
}

OdResult OdDbObject::setXData(const OdResBuf* xdata) {
  assertWriteEnabled();
  std::vector<OdResBufPtr> groups;
  // The chain is checked as a whole before any stored group changes. Applications it does not name
  // keep their data.
  if (!splitByApp(xdata, groups)) return eInvalidResBuf;
  OdDbDatabase* db = database();
  for (const OdResBufPtr& group : groups) {
    const OdString app = appNameOf(group);
    if (db) db->newRegApp(app);
    unsigned i = 0;
    while (i < m_xdata.size() && appNameOf(m_xdata[i]).iCompare(app) != 0) ++i;
    // A group made of the application name alone removes that application's stored data, or does
    // nothing if there is none.
    const bool clears = group->next().isNull();
    if (i == m_xdata.size()) {
      if (!clears) m_xdata.append(group);
    } else if (clears) {
      m_xdata.removeAt(i);
    } else {
      m_xdata[i] = group;
    }
  }
  return eOk;
}

// --- reactors ------------------------------------------------------------------------------------

// Attaching and detaching are journaled but are no change of the object: nobody is told modified.
void OdDbObject::addPersistentReactor(const OdDbObjectId& id) {
  if (id.isNull()) return;
  assertWriteEnabled(true, false);
  if (!m_persistentReactors.contains(id)) m_persistentReactors.append(id);
}

void OdDbObject::removePersistentReactor(const OdDbObjectId& id) {
  assertWriteEnabled(true, false);
  m_persistentReactors.remove(id);
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& id) const { return m_persistentReactors.contains(id); }

OdDbObjectIdArray OdDbObject::getPersistentReactors() const { return m_persistentReactors; }

void OdDbObject::addReactor(OdDbObjectReactor* reactor) {
  // Null and repeated reactors are ignored, so one removeReactor() call is enough to detach.
  if (!reactor || std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return;
  m_reactors.push_back(OdDbObjectReactorPtr(reactor));
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) {
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it != m_reactors.end()) m_reactors.erase(it);
}

void OdDbObject::modified(const OdDbObject*) {}
void OdDbObject::erased(const OdDbObject*, bool) {}
void OdDbObject::goodbye(const OdDbObject*) {}
void OdDbObject::copied(const OdDbObject*, const OdDbObject*) {}

// --- copies --------------------------------------------------------------------------------------

OdRxObjectPtr OdDbObject::clone() const {
  // Creates an object of the actual class, not of OdDbObject. A class that yields no instance
  // cannot be cloned.
  OdRxObjectPtr copy = isA()->create();
  if (copy.isNull()) throw OdError(eNotApplicable);
  copy->copyFrom(this);
  return copy;
}

void OdDbObject::copyFrom(const OdRxObject* other) {
  if (!other || !other->isKindOf(OdDbObject::desc())) throw OdError(eNotThatKindOfClass);
  const OdDbObject* src = static_cast<const OdDbObject*>(other);
  if (src == this) return;
  assertWriteEnabled();
  // Only xdata is copied at this level. Id, owner, erased flag, reactors and extension dictionary
  // stay those of the target, which is why the journal saves the last four beside its clone.
  m_xdata = copyChains(src->m_xdata);
}

OdResult OdDbObject::handOverTo(OdDbObject* newObj, bool keepXData, bool keepExtDict) {
  if (!newObj || newObj == this) return eInvalidInput;
  if (!isDBRO()) return eNotInDatabase;
  if (newObj->isDBRO()) return eAlreadyInDb;
  if (m_openMode != OdDb::kForWrite) return eNotOpenForWrite;
  // Holds a reference of its own, so the plain decrement below cannot leave the count at zero
  // without a delete; the release at the end of the function deletes the object if nobody else
  // holds it.
  OdDbObjectPtr keepAlive(this);
  if (m_inDimBlock) database()->impl()->countDimBlockEdit(this);
  newObj->m_inDimBlock = m_inDimBlock;
  // The journal takes the stub from this object's id, so this must happen before m_id is cleared.
  journalOf(this)->recordHandOver(this, newObj);
  newObj->m_id = m_id;
  newObj->m_ownerId = m_ownerId;
  newObj->m_persistentReactors = m_persistentReactors;
  if (keepXData) newObj->m_xdata = copyChains(m_xdata);
  if (keepExtDict) newObj->m_extDict = m_extDict;
  newObj->m_erased = m_erased;
  newObj->addRef();  // the database's reference moves to the new object
  m_id.stub()->object = newObj;
  m_id.stub()->cls = newObj->isA();
  // More than the database's reference means that a caller holds the new object. It is then marked
  // as open and changed, and dropping that last outside reference runs the normal close. With a
  // count of 1 no release would follow to end the open.
  if (newObj->m_refs > 1) {
    newObj->m_openMode = OdDb::kForWrite;
    newObj->m_modified = true;
  }
  m_id = OdDbObjectId();
  m_openMode = OdDb::kNotOpen;
  m_modified = false;
  // Gives up the database's reference, which the new object now has; with m_id cleared, later
  // releases no longer run a close.
  --m_refs;
  if (OdDbDatabase* db = newObj->database()) db->impl()->modified(newObj);
  return eOk;
}

OdDbObjectPtr OdDbObject::deepClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary) const {
  // Differs from wblockClone() only in the flag passed to the cloner.
  return OdDbCloner(idMap, false).cloneObject(this, owner, primary);
}

OdDbObjectPtr OdDbObject::wblockClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary) const {
  return OdDbCloner(idMap, true).cloneObject(this, owner, primary);
}

void OdDbObject::getReferencedIds(OdDbObjectIdArray&) const {}

void OdDbObject::translateIds(const OdDbIdMapping& idMap) {
  // Handles in xdata name objects of the source drawing.
  OdDbDatabase* orig = idMap.origDb();
  // Without a source drawing the handles cannot be resolved and stay as they are.
  if (!orig) return;
  for (OdResBufPtr& chain : m_xdata) {
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
      if (rb->restype() != OdResBuf::kDxfXdHandle) continue;
      const OdDbObjectId to = idMap.translate(orig->getOdDbObjectId(rb->getHandle()));
      // The handle is resolved to an id in the source drawing, mapped, and written back as the
      // copy's handle; a null result leaves the item unchanged.
      if (!to.isNull()) rb->setHandle(to.getHandle());
    }
  }
}
