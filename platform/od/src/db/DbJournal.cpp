#include "DbJournal.h"
#include "DbDatabaseImpl.h"

// One step of a record. Objects are kept by stub: the stub outlives every state of the object.
struct OdDbJournal::Action {
  enum class Kind { kCreated, kChanged, kHeader, kHandOver, kHost, kNested };
  explicit Action(Kind k) : kind(k) {}
  Kind kind;
  OdDbStub* stub = nullptr;
  // kChanged: the object's own data (a clone) and the state clone() leaves out.
  OdDbObjectPtr data;
  bool erased = false;
  OdDbObjectId owner, extDict;
  OdDbObjectIdArray reactors;
  // kHandOver: the object that gave its id away.
  OdDbObjectPtr previous;
  std::unique_ptr<OdDbHeaderVars> header;
  std::function<void()> host;
  std::unique_ptr<Record> nested;
};

struct OdDbJournal::Record {
  explicit Record(OdUInt64 s) : serial(s) {}
  OdUInt64 serial;
  std::vector<Action> actions;
};

OdDbJournal::OdDbJournal(OdDbDatabase* db) : m_db(db) {}
OdDbJournal::~OdDbJournal() = default;

void OdDbJournal::clear() {
  m_groups.clear();
  m_current = nullptr;
  m_records.clear();
}

// --- records -------------------------------------------------------------------------------------

void OdDbJournal::startRecord() {
  if (m_undoing) return;
  auto record = std::make_unique<Record>(m_nextSerial++);
  m_current = record.get();
  if (m_groups.empty()) {
    m_records.push_back(std::move(record));
    return;
  }
  Action nested(Action::Kind::kNested);
  nested.nested = std::move(record);
  m_groups.back()->actions.push_back(std::move(nested));
}

void OdDbJournal::block(bool blockIt) {
  if (m_undoing) return;
  if (blockIt) {
    if (!m_current) startRecord();
    m_groups.push_back(m_current);
  } else if (!m_groups.empty()) {
    // What follows belongs to the enclosing record again.
    m_current = m_groups.back();
    m_groups.pop_back();
  }
}

bool OdDbJournal::hasUndo() const {
  if (m_groups.empty()) return !m_records.empty();
  for (const Action& a : m_groups.back()->actions)
    if (a.kind == Action::Kind::kNested) return true;
  return false;
}

void OdDbJournal::undo() {
  if (m_undoing || !hasUndo()) return;
  m_undoing = true;
  m_db->impl()->countDimBlockEdit();  // restored objects are written past assertWriteEnabled
  if (m_groups.empty()) {
    std::unique_ptr<Record> record = std::move(m_records.back());
    m_records.pop_back();
    m_current = nullptr;
    revert(*record);
  } else {
    // Inside a group: back to and including its newest nested record.
    Record* group = m_groups.back();
    m_current = group;
    while (!group->actions.empty()) {
      Action action = std::move(group->actions.back());
      group->actions.pop_back();
      const bool wasNested = action.kind == Action::Kind::kNested;
      revertAction(action);
      if (wasNested) break;
    }
  }
  m_undoing = false;
}

void OdDbJournal::revert(Record& record) {
  for (auto it = record.actions.rbegin(); it != record.actions.rend(); ++it) revertAction(*it);
}

void OdDbJournal::revertAction(Action& action) {
  // One failing step must not keep the others of the record from being undone.
  try {
    switch (action.kind) {
      case Action::Kind::kCreated:
        takeOut(action.stub);
        break;
      case Action::Kind::kChanged:
        restoreObject(action);
        break;
      case Action::Kind::kHeader:
        m_db->impl()->restoreHeader(*action.header);
        m_headerStamp = 0;
        break;
      case Action::Kind::kHandOver:
        revertHandOver(action);
        break;
      case Action::Kind::kHost:
        action.host();
        break;
      case Action::Kind::kNested:
        revert(*action.nested);
        break;
    }
  } catch (const std::exception&) {
  }
}

void OdDbJournal::restoreObject(Action& action) {
  OdDbObject* obj = action.stub->object;
  if (!obj) return;
  OdDbObjectPtr keep(obj);
  const OdDb::OpenMode mode = obj->m_openMode;
  obj->m_undoing = true;
  obj->m_openMode = OdDb::kForWrite;
  try {
    obj->copyFrom(action.data.get());
  } catch (...) {
    obj->m_undoing = false;
    obj->m_openMode = mode;
    throw;
  }
  obj->setErasedFlag(action.erased);
  obj->m_ownerId = action.owner;
  obj->m_extDict = action.extDict;
  obj->m_persistentReactors = action.reactors;
  obj->m_undoing = false;
  obj->m_openMode = mode;
  obj->m_undoStamp = 0;
  // Transient reactors hear of the change; persistent ones do not (their own objects are restored
  // by the same record).
  const std::vector<OdDbObjectReactorPtr> reactors = obj->m_reactors;
  for (const OdDbObjectReactorPtr& r : reactors) r->modified(obj);
  m_db->impl()->modified(obj);
}

void OdDbJournal::takeOut(OdDbStub* stub) {
  // The id stays, erased, and no longer opens: the object has left the drawing.
  OdDbObject* obj = stub->object;
  if (!obj) return;
  OdDbDatabase* db = stub->database;
  if (db) db->impl()->fire([db, obj](OdDbDatabaseReactor* r) { r->objectUnAppended(db, obj); });
  obj->setErasedFlag(true);
  stub->object = nullptr;
  stub->cls = nullptr;
  obj->m_id = OdDbObjectId();
  obj->m_openMode = OdDb::kNotOpen;
  obj->m_modified = false;
  obj->release();
}

void OdDbJournal::revertHandOver(Action& action) {
  OdDbObject* current = action.stub->object;
  OdDbObject* previous = action.previous.get();
  if (!current || !previous || previous->isDBRO()) return;
  previous->addRef();
  action.stub->object = previous;
  action.stub->cls = previous->isA();
  previous->m_id = OdDbObjectId(action.stub);
  previous->setErasedFlag(current->m_erased);
  current->m_id = OdDbObjectId();
  current->m_openMode = OdDb::kNotOpen;
  current->m_modified = false;
  current->release();
  m_db->impl()->modified(previous);
}

// --- recording -----------------------------------------------------------------------------------

void OdDbJournal::addAction(std::function<void()> revertIt) {
  if (!recording() || !revertIt) return;
  Action a(Action::Kind::kHost);
  a.host = std::move(revertIt);
  m_current->actions.push_back(std::move(a));
}

void OdDbJournal::recordCreated(OdDbObject* obj) {
  if (!recording()) return;
  Action a(Action::Kind::kCreated);
  a.stub = obj->objectId().stub();
  m_current->actions.push_back(std::move(a));
  // Undoing the creation takes the object out whole, so its changes in this record need no state.
  obj->m_undoStamp = m_current->serial;
}

void OdDbJournal::recordChange(OdDbObject* obj) {
  if (!recording() || obj->m_undoStamp == m_current->serial) return;
  Action a(Action::Kind::kChanged);
  a.stub = obj->objectId().stub();
  a.data = OdDbObject::cast(obj->clone().get());
  a.erased = obj->m_erased;
  a.owner = obj->m_ownerId;
  a.extDict = obj->m_extDict;
  a.reactors = obj->m_persistentReactors;
  m_current->actions.push_back(std::move(a));
  obj->m_undoStamp = m_current->serial;
}

void OdDbJournal::recordHeader(const OdDbHeaderVars& header) {
  if (!recording() || m_headerStamp == m_current->serial) return;
  Action a(Action::Kind::kHeader);
  a.header = std::make_unique<OdDbHeaderVars>(header);
  m_current->actions.push_back(std::move(a));
  m_headerStamp = m_current->serial;
}

void OdDbJournal::recordHandOver(OdDbObject* oldObj, OdDbObject* newObj) {
  if (!recording()) return;
  Action a(Action::Kind::kHandOver);
  a.stub = oldObj->objectId().stub();
  a.previous = oldObj;
  m_current->actions.push_back(std::move(a));
  newObj->m_undoStamp = m_current->serial;
}
