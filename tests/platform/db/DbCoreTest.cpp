/*
 * Defines the test object, two kinds of test reactor and the helpers around them, then takes
 * database objects through their life: handles, open modes, closing, erasing, xdata, cloning and
 * handing over. An object stays open as long as a pointer from an open call lives, and reactors
 * hear of a change when the last such pointer goes. Scopes and release calls therefore decide what
 * a counter shows, and a temporary such as openObj(id, OdDb::kForWrite)->... opens, changes and
 * closes in one statement. Reactors only count and act; the tests read their counters afterwards.
 */
#include "DbCoreTestObjects.h"
#include "DbRegAppTable.h"
#include <algorithm>

// --- test classes --------------------------------------------------------------------------------

ODRX_DEFINE_MEMBERS(KyDbTestObject, OdDbObject)
ODRX_DEFINE_MEMBERS(KyDbTestReactor, OdDbObject)
ODRX_DEFINE_MEMBERS(KyDbTestTransient, OdDbObjectReactor)

void KyDbTestObject::copyFrom(const OdRxObject* other) {
  // The base class copies its part first, then the cast decides: an object of another class gives
  // null and ends in eNotThatKindOfClass. The two ids are taken as they stand, so a copy refers to
  // the source's objects until translateIds maps them.
  OdDbObject::copyFrom(other);
  const auto* src = dynamic_cast<const KyDbTestObject*>(other);
  if (!src) throw OdError(eNotThatKindOfClass);
  m_value = src->m_value;
  m_ref = src->m_ref;
  m_owned = src->m_owned;
}

// Reports the plain reference and the owned object alike and leaves out null ids. A new id field
// belongs here, in copyFrom and in translateIds, or copies would keep a link to the source's
// object.
void KyDbTestObject::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  if (!m_ref.isNull()) ids.append(m_ref);
  if (!m_owned.isNull()) ids.append(m_owned);
}

// Rewrites the same two ids that getReferencedIds reports. Whatever translate answers is stored,
// without a check.
void KyDbTestObject::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  m_ref = idMap.translate(m_ref);
  m_owned = idMap.translate(m_owned);
}

// The count goes up before the action, so it shows that the reactor was told even if the action
// throws. The actions reopen the notifier through its id, since obj is const and cannot be changed
// directly.
void KyDbTestReactor::modified(const OdDbObject* obj) {
  ++modifiedCount;
  switch (act) {
    case Act::kCount:
      break;
    case Act::kRemoveSelf:
      // Takes this reactor off the notifier in the middle of the round of notifications, so that
      // round must bear a change to the list.
      obj->objectId().safeOpenObject(OdDb::kForWrite)->removePersistentReactor(objectId());
      break;
    case Act::kReadNotifier:
      // Keeps the value as it looks during the notification, which lets a test tell whether the
      // change was already visible and whether a later reactor had written yet.
      seenValue = kydb::openObj(obj->objectId())->value();
      break;
    // The braces end the life of n before the break, so this write-open is over when the
    // notification returns.
    case Act::kWriteNotifier: {
      KyDbTestObjectPtr n = kydb::openObj(obj->objectId(), OdDb::kForWrite);
      n->setValue(n->value() + 1);
      break;
    }
    case Act::kRemoveOther:
      // The test must set other before the notifier changes.
      obj->objectId().safeOpenObject(OdDb::kForWrite)->removePersistentReactor(other);
      break;
  }
}

// The flag is ignored, so an erase and its undoing both count: one of each gives 2.
void KyDbTestReactor::erased(const OdDbObject*, bool) { ++erasedCount; }

namespace kydb {

// The local pointer goes at the return, so callers get a closed object and keep only its id.
OdDbObjectId addObject(OdDbDatabase* db, int value, const OdDbObjectId& owner) {
  KyDbTestObjectPtr obj = KyDbTestObject::createObject();
  obj->setValue(value);
  return db->addOdDbObject(obj, owner);
}

OdDbObjectId addToDict(const OdDbObjectId& dictId, const OdString& name, int value) {
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.safeOpenObject(OdDb::kForWrite).get());
  KyDbTestObjectPtr obj = KyDbTestObject::createObject();
  obj->setValue(value);
  // setAt brings the object into the database with the dictionary as its owner, so there is no
  // separate addOdDbObject call.
  return dict->setAt(name, obj);
}

OdDbObjectId addReactor(OdDbDatabase* db, KyDbTestReactor::Act act) {
  KyDbTestReactorPtr r = KyDbTestReactor::createObject();
  r->act = act;
  return db->addOdDbObject(r);
}

void attach(const OdDbObjectId& notifier, const OdDbObjectId& reactor) {
  notifier.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(reactor);
}

// The temporary pointer dies at the end of the statement. Unless someone else holds the object
// open, its reactors have been told by the time this returns.
void setValue(const OdDbObjectId& id, int value) { openObj(id, OdDb::kForWrite)->setValue(value); }

// Opens with openErased set, so the value of an erased object can be read too.
int valueOf(const OdDbObjectId& id) { return openObj(id, OdDb::kForRead, true)->value(); }

std::vector<std::string> entryNames(const OdDbObjectId& dictId) {
  std::vector<std::string> names;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.safeOpenObject().get());
  // Names come in the iterator's order and are not sorted here. As UTF-8 strings they can be
  // compared and printed by GoogleTest.
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) names.push_back(it->name().toUtf8());
  return names;
}

// Links the items in the order given: {{1001, L"APP"}, {1000, L"x"}} gives a head of type 1001
// whose next is the 1000. An empty list gives a null pointer.
OdResBufPtr chain(std::initializer_list<std::pair<int, const OdChar*>> items) {
  OdResBufPtr head, tail;
  for (const auto& item : items) {
    OdResBufPtr rb = OdResBuf::newRb(item.first, item.second);
    // Only the first item finds head null; later ones are hung on tail, which saves walking the
    // chain.
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb);
    tail = rb;
  }
  return head;
}

}  // namespace kydb

using namespace kydb;

namespace {

class DbCore : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();
};

// --- handles and ids -----------------------------------------------------------------------------

TEST(DbHandle, AsciiIsUpperHexAndParsingRejectsBadText) {
  struct Case {
    const OdChar* text;
    OdUInt64 value;
  };
  // Text that is empty, holds a character that is no hex digit, or needs more than 64 bits gives 0
  // instead of an error. A good beginning is not kept: "12G" gives 0, not 0x12.
  const Case cases[] = {{L"0", 0},      {L"1F", 0x1F},  {L"1f", 0x1F},          {L"", 0},
                        {L"xyz", 0},    {L"12G", 0},    {L"FFFFFFFFFFFFFFFF", ~0ULL}, {L"10000000000000000", 0}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<OdUInt64>(OdDbHandle(OdString(c.text))), c.value) << OdString(c.text).toUtf8();
  EXPECT_EQ(OdDbHandle(0x2A).ascii(), OdString(L"2A"));
  EXPECT_EQ(OdDbHandle().ascii(), OdString(L"0"));
  EXPECT_EQ(OdDbHandle(~0ULL).ascii(), OdString(L"FFFFFFFFFFFFFFFF"));
}

TEST_F(DbCore, OpenObject_ResultsByStateOfTheId) {
  const OdDbObjectId live = addObject(db, 1);
  const OdDbObjectId erased = addObject(db, 2);
  openObj(erased, OdDb::kForWrite)->erase();
  // The true asks for an id even though no object has this handle, which makes an id that is not
  // null but has nothing to open.
  const OdDbObjectId empty = db->getOdDbObjectId(OdDbHandle(0x7FFF0), true);
  struct Case {
    const char* what;
    OdDbObjectId id;
    bool openErased;
    OdResult result;
  };
  const Case cases[] = {
      {"null", OdDbObjectId(), false, eNullObjectId},       {"live", live, false, eOk},
      {"erased", erased, false, eWasErased},                {"erased, openErased", erased, true, eOk},
      {"handle without object", empty, true, ePermanentlyErased},
  };
  // Three ways of opening must agree on each id: the first returns the code, the second shows
  // failure as a null pointer, the third throws the code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbObjectPtr obj;
    EXPECT_EQ(c.id.openObject(obj, OdDb::kForRead, c.openErased), c.result);
    EXPECT_EQ(obj.isNull(), c.result != eOk);
    EXPECT_EQ(c.id.openObject(OdDb::kForRead, c.openErased).isNull(), c.result != eOk);
    EXPECT_EQ(errorOf([&] { c.id.safeOpenObject(OdDb::kForRead, c.openErased); }), c.result);
  }
  EXPECT_TRUE(live.isValid());
  // An erased object can still be opened with openErased, but its id no longer counts as valid.
  EXPECT_FALSE(erased.isValid());
  EXPECT_TRUE(erased.isErased());
  EXPECT_FALSE(empty.isValid());
  EXPECT_FALSE(OdDbObjectId().isValid());
}

TEST_F(DbCore, Handles_AreUniqueAndResolveBackToTheirIds) {
  // Read before anything is added, so the new handles must lie at or above it.
  const OdDbHandle seed = db->handseed();
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 50; ++i) ids.push_back(addObject(db, i));
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(db->getOdDbObjectId(ids[i].getHandle()), ids[i]);
    EXPECT_EQ(ids[i].database(), db.get());
    EXPECT_GE(static_cast<OdUInt64>(ids[i].getHandle()), static_cast<OdUInt64>(seed));
  }
  // Without the second argument an unknown handle is only looked up, and the answer is a null id.
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0xABCDEF)).isNull());
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle()).isNull());

  // An explicit handle is taken as given; one in use is refused.
  KyDbTestObjectPtr obj = KyDbTestObject::createObject();
  const OdDbObjectId at = db->addOdDbObject(obj, OdDbObjectId(), OdDbHandle(0x5000));
  EXPECT_EQ(static_cast<OdUInt64>(at.getHandle()), 0x5000u);
  // The seed must move past a handle given by hand, or automatic numbering would later run into
  // it.
  EXPECT_GT(static_cast<OdUInt64>(db->handseed()), 0x5000u);
  KyDbTestObjectPtr other = KyDbTestObject::createObject();
  EXPECT_EQ(errorOf([&] { db->addOdDbObject(other, OdDbObjectId(), OdDbHandle(0x5000)); }), eHandleInUse);
  // obj already lives in the database from the call above, so the refusal concerns the object and
  // not its handle.
  EXPECT_EQ(errorOf([&] { db->addOdDbObject(obj); }), eAlreadyInDb);

  // Sorted ids are in handle order.
  std::vector<OdDbObjectId> shuffled{ids[3], at, ids[0], OdDbObjectId(), ids[7]};
  // The null id sorts first. The others follow by handle, with 0x5000 last because the first
  // handles of a new database lie below it.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_TRUE(shuffled[0].isNull());
  EXPECT_EQ(shuffled[1], ids[0]);
  EXPECT_EQ(shuffled[4], at);
}

// --- open modes ----------------------------------------------------------------------------------

TEST_F(DbCore, OpenModes_WriteNeedsWriteOpenOrAnUpgrade) {
  const OdDbObjectId id = addObject(db, 1);
  struct Case {
    const char* what;
    OdDb::OpenMode mode;
    std::function<void(OdDbObject*)> change;  // done before setValue
    OdResult result;
  };
  // The last two rows show that the current mode counts and not the one used for opening: an
  // upgrade allows the change, a downgrade forbids it again.
  const Case cases[] = {
      {"read", OdDb::kForRead, nullptr, eNotOpenForWrite},
      {"notify", OdDb::kForNotify, nullptr, eNotOpenForWrite},
      {"write", OdDb::kForWrite, nullptr, eOk},
      {"read, upgraded", OdDb::kForRead, [](OdDbObject* o) { EXPECT_EQ(o->upgradeOpen(), eOk); }, eOk},
      {"write, downgraded", OdDb::kForWrite, [](OdDbObject* o) { EXPECT_EQ(o->downgradeOpen(), eOk); }, eNotOpenForWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyDbTestObjectPtr obj = openObj(id, c.mode);
    // An empty std::function is false, so rows with nullptr skip this step.
    if (c.change) c.change(obj);
    EXPECT_EQ(errorOf([&] { obj->setValue(7); }), c.result);
    EXPECT_EQ(obj->isWriteEnabled(), c.result == eOk);
    EXPECT_EQ(errorOf([&] { obj->erase(); }), c.result);
    // Undoes the erase, so that the next row can open the object again without openErased.
    if (c.result == eOk) obj->erase(false);
  }
  // Outside a database an object is always writable.
  KyDbTestObjectPtr loose = KyDbTestObject::createObject();
  EXPECT_TRUE(loose->isWriteEnabled());
  EXPECT_NO_THROW(loose->setValue(3));
  // With no database there is nothing to erase from; this is reported by the return value and not
  // by a throw.
  EXPECT_EQ(loose->erase(), eNotInDatabase);
}

TEST_F(DbCore, OpenModes_WriteOpenStaysReadableAndOpensTwice) {
  const OdDbObjectId id = addObject(db, 1);
  KyDbTestObjectPtr writer = openObj(id, OdDb::kForWrite);
  writer->setValue(5);
  KyDbTestObjectPtr second = openObj(id, OdDb::kForWrite);
  KyDbTestObjectPtr reader = openObj(id, OdDb::kForRead);
  // Opening an id again hands out the same object in memory, so a reader sees the writer's 5
  // before anything is closed.
  EXPECT_EQ(second.get(), writer.get());
  EXPECT_EQ(reader.get(), writer.get());
  EXPECT_EQ(reader->value(), 5);
  EXPECT_TRUE(reader->isWriteEnabled());  // a read-open does not take the write-open away
  second->setValue(6);
  EXPECT_EQ(writer->value(), 6);
}

// --- closing and notifications -------------------------------------------------------------------

TEST_F(DbCore, Close_NotifiesWhenTheLastOpenPointerGoesAndOnlyAfterAChange) {
  const OdDbObjectId id = addObject(db, 1);
  KyDbTestTransientPtr watcher = KyDbTestTransient::createObject();
  // A read-open is enough to attach this kind of reactor, while a persistent one needs write.
  openObj(id)->addReactor(watcher);
  openObj(id)->addReactor(watcher);  // attached once

  { openObj(id, OdDb::kForWrite); }  // write-open without a change
  { openObj(id)->value(); }
  // Opening for write is not itself a change, so two opens and closes tell nobody.
  EXPECT_EQ(watcher->modifiedCount, 0);

  KyDbTestObjectPtr a = openObj(id, OdDb::kForWrite);
  KyDbTestObjectPtr b = openObj(id);
  a->setValue(2);
  a->setValue(3);
  // The reactor hears of the opening for modification at the first change; the second setValue
  // adds nothing.
  EXPECT_EQ(watcher->openedCount, 1);
  // Gives up the pointer that made the changes. The object remembers that it was changed and tells
  // when b goes.
  a.release();
  EXPECT_EQ(watcher->modifiedCount, 0);  // b still holds it open
  const int closesBefore = b->subCloses();
  b.release();
  EXPECT_EQ(watcher->modifiedCount, 1);
  // The temporary pointer is still open while the count is read, so its own close is not included.
  EXPECT_EQ(openObj(id)->subCloses(), closesBefore + 1);
  // The write mode must not outlast the close, or any later reader could change the object.
  EXPECT_EQ(openObj(id)->openMode(), OdDb::kForRead);

  openObj(id)->removeReactor(watcher);
  setValue(id, 4);
  // Still 1: the change to 4 came after the reactor was removed.
  EXPECT_EQ(watcher->modifiedCount, 1);
}

TEST_F(DbCore, PersistentReactors_AreToldModifiedOncePerClose) {
  const OdDbObjectId notifier = addObject(db, 1);
  const OdDbObjectId r1 = addReactor(db);
  const OdDbObjectId r2 = addReactor(db);
  attach(notifier, r1);
  attach(notifier, r1);  // held once
  attach(notifier, r2);
  EXPECT_EQ(openObj(notifier)->getPersistentReactors().size(), 2u);

  setValue(notifier, 2);
  // The three attach calls opened the notifier for write too, yet the count is 1, so attaching a
  // reactor is not told as a change.
  EXPECT_EQ(openReactor(r1)->modifiedCount, 1);
  EXPECT_EQ(openReactor(r2)->modifiedCount, 1);

  // Removal is not told either: r2 goes from 1 to 2 through the setValue that follows.
  openObj(notifier, OdDb::kForWrite)->removePersistentReactor(r1);
  setValue(notifier, 3);
  EXPECT_EQ(openReactor(r1)->modifiedCount, 1);
  EXPECT_EQ(openReactor(r2)->modifiedCount, 2);
  EXPECT_FALSE(openObj(notifier)->hasPersistentReactor(r1));
  // Adding a reactor needs write.
  EXPECT_EQ(errorOf([&] { openObj(notifier)->addPersistentReactor(r1); }), eNotOpenForWrite);
}

TEST_F(DbCore, PersistentReactors_ThatActOnTheNotifierWhileTold) {
  using Act = KyDbTestReactor::Act;
  // A reactor that removes itself, one that reads the notifier, one that writes to it: each is
  // told once, and the write does not start the round again.
  const OdDbObjectId notifier = addObject(db, 1);
  const OdDbObjectId remover = addReactor(db, Act::kRemoveSelf);
  const OdDbObjectId reader = addReactor(db, Act::kReadNotifier);
  const OdDbObjectId writer = addReactor(db, Act::kWriteNotifier);
  // The order of attaching matters here: the reader is told before the writer and so sees 10, not
  // 11.
  for (const OdDbObjectId& r : {remover, reader, writer}) attach(notifier, r);

  setValue(notifier, 10);
  EXPECT_EQ(openReactor(remover)->modifiedCount, 1);
  EXPECT_EQ(openReactor(reader)->modifiedCount, 1);
  EXPECT_EQ(openReactor(reader)->seenValue, 10);
  EXPECT_EQ(openReactor(writer)->modifiedCount, 1);
  // 10 was set and the writer added 1. Had its write started another round, it would have been
  // told again and the value would be higher.
  EXPECT_EQ(valueOf(notifier), 11);
  // The remover is gone, and the two that remain keep their order.
  EXPECT_EQ(openObj(notifier)->getPersistentReactors(), (OdDbObjectIdArray{reader, writer}));

  setValue(notifier, 20);
  // The remover stays at 1 in the second round, while the others are told again and 20 becomes 21.
  EXPECT_EQ(openReactor(remover)->modifiedCount, 1);
  EXPECT_EQ(openReactor(reader)->modifiedCount, 2);
  EXPECT_EQ(valueOf(notifier), 21);
}

TEST_F(DbCore, PersistentReactors_RemovedByAnEarlierOneAreNotTold) {
  const OdDbObjectId notifier = addObject(db, 1);
  const OdDbObjectId first = addReactor(db, KyDbTestReactor::Act::kRemoveOther);
  const OdDbObjectId second = addReactor(db);
  openReactor(first)->other = second;
  attach(notifier, first);
  attach(notifier, second);
  // The list handed out is a copy: walking it while the reactors change is safe.
  const OdDbObjectIdArray before = openObj(notifier)->getPersistentReactors();
  setValue(notifier, 2);
  EXPECT_EQ(before.size(), 2u);
  EXPECT_EQ(openReactor(first)->modifiedCount, 1);
  // The second reactor was on the list when the round began, so the round must look at the current
  // list before it tells one.
  EXPECT_EQ(openReactor(second)->modifiedCount, 0);
}

// --- erase ---------------------------------------------------------------------------------------

TEST_F(DbCore, Erase_TellsReactorsErasedAndNotModified) {
  const OdDbObjectId id = addObject(db, 1);
  const OdDbObjectId reactor = addReactor(db);
  attach(id, reactor);
  KyDbTestTransientPtr watcher = KyDbTestTransient::createObject();
  openObj(id)->addReactor(watcher);

  EXPECT_EQ(errorOf([&] { openObj(id)->erase(); }), eNotOpenForWrite);
  {
    KyDbTestObjectPtr obj = openObj(id, OdDb::kForWrite);
    EXPECT_EQ(obj->erase(), eOk);
    EXPECT_TRUE(obj->isErased());
    EXPECT_EQ(openReactor(reactor)->erasedCount, 1);  // at once, not at the close
    // The object is open for write here, so a second erase comes back as a code and does not
    // throw.
    EXPECT_EQ(obj->erase(), eWasErased);
  }
  // The write pointer has gone by now, so the close after an erase adds no modified call.
  EXPECT_EQ(openReactor(reactor)->modifiedCount, 0);
  EXPECT_EQ(watcher->erasedCount, 1);
  EXPECT_EQ(watcher->modifiedCount, 0);
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(id.openObject().isNull());

  // The id counts as erased, so openErased has to be true to get at the object and bring it back.
  KyDbTestObjectPtr back = openObj(id, OdDb::kForWrite, true);
  EXPECT_EQ(back->erase(false), eOk);
  EXPECT_EQ(back->erase(false), eWasNotErased);
  back.release();
  EXPECT_TRUE(id.isValid());
  // One call for the erase and one for its undoing.
  EXPECT_EQ(openReactor(reactor)->erasedCount, 2);
}

// --- extension dictionary, xdata -----------------------------------------------------------------

TEST_F(DbCore, ExtensionDictionary_CreatedTwiceIsTheSameOwnedDictionary) {
  const OdDbObjectId id = addObject(db, 1);
  EXPECT_EQ(errorOf([&] { openObj(id)->createExtensionDictionary(); }), eNotOpenForWrite);
  // obj stays open for write to the end of the test, so the dictionary can be asked about
  // repeatedly without another open.
  KyDbTestObjectPtr obj = openObj(id, OdDb::kForWrite);
  obj->createExtensionDictionary();
  const OdDbObjectId ext = obj->extensionDictionary();
  obj->createExtensionDictionary();
  EXPECT_EQ(obj->extensionDictionary(), ext);
  OdDbDictionaryPtr dict = OdDbDictionary::cast(ext.openObject().get());
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(dict->ownerId(), id);
  // Lets go of the dictionary before addToDict opens it for write.
  dict.release();

  addToDict(ext, L"DATA", 1);
  // A dictionary with an entry in it is not given up; the object keeps the same id.
  EXPECT_FALSE(obj->releaseExtensionDictionary());
  EXPECT_EQ(obj->extensionDictionary(), ext);

  KyDbTestObjectPtr loose = KyDbTestObject::createObject();
  EXPECT_EQ(errorOf([&] { loose->createExtensionDictionary(); }), eNotInDatabase);
}

TEST_F(DbCore, XData_SettingOneApplicationKeepsTheOthers) {
  const OdDbObjectId id = addObject(db, 1);
  KyDbTestObjectPtr obj = openObj(id, OdDb::kForWrite);
  // An item of type 1001 names an application and starts its section; the 1000 items after it are
  // that section's strings. This chain carries two sections.
  ASSERT_EQ(obj->setXData(chain({{1001, L"APP_A"}, {1000, L"a1"}, {1001, L"APP_B"}, {1000, L"b1"}})), eOk);
  // "app_a" counts as the same application as "APP_A": its section is replaced, the name item
  // takes the new spelling, and APP_B is left alone.
  ASSERT_EQ(obj->setXData(chain({{1001, L"app_a"}, {1000, L"a2"}, {1000, L"a3"}})), eOk);

  // Follows the chain from its head; a null buffer gives an empty list.
  auto texts = [](const OdResBufPtr& rb) {
    std::vector<std::string> out;
    for (const OdResBuf* p = rb.get(); p; p = p->next().get()) out.push_back(p->getString().toUtf8());
    return out;
  };
  EXPECT_EQ(texts(obj->xData(L"APP_A")), (std::vector<std::string>{"app_a", "a2", "a3"}));
  EXPECT_EQ(texts(obj->xData(L"APP_B")), (std::vector<std::string>{"APP_B", "b1"}));
  // The replaced section keeps its place in front of APP_B instead of moving to the end.
  EXPECT_EQ(texts(obj->xData()), (std::vector<std::string>{"app_a", "a2", "a3", "APP_B", "b1"}));

  // The copy handed out is the caller's: changing it leaves the object's data.
  obj->xData(L"APP_B")->next()->setString(L"changed");
  EXPECT_EQ(texts(obj->xData(L"APP_B")), (std::vector<std::string>{"APP_B", "b1"}));

  // The name alone clears that application's data.
  ASSERT_EQ(obj->setXData(chain({{1001, L"APP_B"}})), eOk);
  // A section without values is not kept as a bare name: asking for it gives null.
  EXPECT_TRUE(obj->xData(L"APP_B").isNull());

  // Unregistered names were registered; a chain without its name first is refused whole.
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
  EXPECT_TRUE(apps->has(L"APP_A"));
  EXPECT_TRUE(apps->has(L"APP_B"));
  EXPECT_EQ(obj->setXData(chain({{1000, L"orphan"}, {1001, L"APP_C"}})), eInvalidResBuf);
  EXPECT_EQ(obj->setXData(chain({{1001, L""}, {1000, L"x"}})), eInvalidResBuf);
  // APP_C came second in the refused chain and was not registered, so the chain is checked before
  // any part of it takes effect.
  EXPECT_FALSE(apps->has(L"APP_C"));
  // What remains is "app_a", "a2" and "a3"; the refused chains added nothing.
  EXPECT_EQ(texts(obj->xData()).size(), 3u);
}

// --- clone and handOverTo ------------------------------------------------------------------------

TEST_F(DbCore, Clone_IsAnIndependentCopyOutsideTheDatabase) {
  const OdDbObjectId id = addObject(db, 4);
  const OdDbObjectId reactor = addReactor(db);
  attach(id, reactor);
  {
    KyDbTestObjectPtr obj = openObj(id, OdDb::kForWrite);
    obj->setXData(chain({{1001, L"APP"}, {1000, L"original"}}));
    obj->createExtensionDictionary();
  }
  // The setup above already changed the object, so the count is compared with this figure and not
  // with 0.
  const int toldBefore = openReactor(reactor)->modifiedCount;
  KyDbTestObjectPtr copy = KyDbTestObject::cast(openObj(id)->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_TRUE(copy->ownerId().isNull());
  // Owner, reactors and extension dictionary tie an object to its place in the database and stay
  // behind; the value and the xdata go along.
  EXPECT_TRUE(copy->extensionDictionary().isNull());
  EXPECT_TRUE(copy->getPersistentReactors().isEmpty());
  EXPECT_EQ(copy->value(), 4);
  // The first buffer holds the application's name, so next() is the first value.
  EXPECT_EQ(copy->xData(L"APP")->next()->getString(), OdString(L"original"));

  copy->setValue(9);
  copy->setXData(chain({{1001, L"APP"}, {1000, L"copy"}}));
  EXPECT_EQ(valueOf(id), 4);
  EXPECT_EQ(openObj(id)->xData(L"APP")->next()->getString(), OdString(L"original"));
  // The copy has no reactors of its own, and changing it must not reach those of the source.
  EXPECT_EQ(openReactor(reactor)->modifiedCount, toldBefore);
}

TEST_F(DbCore, HandOverTo_NewObjectTakesIdHandleAndOwnerEntry) {
  OdDbObjectId dictId;
  {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    dictId = db->addOdDbObject(d);
  }
  const OdDbObjectId id = addToDict(dictId, L"ITEM", 1);
  const OdDbObjectId reactor = addReactor(db);
  attach(id, reactor);
  const OdDbHandle handle = id.getHandle();
  KyDbTestObjectPtr old = openObj(id, OdDb::kForWrite);
  old->setXData(chain({{1001, L"APP"}, {1000, L"kept"}}));
  old->createExtensionDictionary();
  const OdDbObjectId ext = old->extensionDictionary();

  KyDbTestObjectPtr fresh = KyDbTestObject::createObject();
  // fresh is still outside the database, so this change tells nobody.
  fresh->setValue(2);
  ASSERT_EQ(old->handOverTo(fresh), eOk);
  // old has left the database, but its pointer keeps it alive, and it is used again below.
  EXPECT_FALSE(old->isDBRO());
  EXPECT_EQ(fresh->objectId(), id);
  EXPECT_EQ(fresh->getDbHandle(), handle);
  EXPECT_EQ(fresh->ownerId(), dictId);
  EXPECT_EQ(fresh->extensionDictionary(), ext);
  EXPECT_EQ(fresh->xData(L"APP")->next()->getString(), OdString(L"kept"));
  EXPECT_TRUE(fresh->hasPersistentReactor(reactor));
  // Closes the object now behind the id. The reactor came along with it and hears of one change;
  // the earlier edits to old are not told separately.
  fresh.release();
  EXPECT_EQ(openReactor(reactor)->modifiedCount, 1);

  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get());
  // The dictionary's entry needs no update, because it holds the id and the id now leads to fresh.
  EXPECT_EQ(dict->getAt(L"ITEM"), id);
  EXPECT_EQ(valueOf(id), 2);
  EXPECT_EQ(db->getOdDbObjectId(handle), id);

  // The other way round, and from a read-open, it does not work.
  KyDbTestObjectPtr again = KyDbTestObject::createObject();
  // old no longer belongs to a database, so it has no place to hand over. These refusals are
  // return values, not exceptions.
  EXPECT_EQ(old->handOverTo(again), eNotInDatabase);
  EXPECT_EQ(openObj(id)->handOverTo(again), eNotOpenForWrite);
  const OdDbObjectId resident = addObject(db, 0);
  // The receiver must be outside the database; one that already has an id of its own is refused.
  EXPECT_EQ(openObj(id, OdDb::kForWrite)->handOverTo(openObj(resident)), eAlreadyInDb);
}

TEST_F(DbCore, HandOverTo_FlagsDropXDataAndExtensionDictionary) {
  const OdDbObjectId id = addObject(db, 1);
  KyDbTestObjectPtr old = openObj(id, OdDb::kForWrite);
  old->setXData(chain({{1001, L"APP"}, {1000, L"x"}}));
  old->createExtensionDictionary();
  KyDbTestObjectPtr fresh = KyDbTestObject::createObject();
  // With both flags false neither is carried over; without the flags, as in the test above, both
  // are.
  ASSERT_EQ(old->handOverTo(fresh, false, false), eOk);
  EXPECT_TRUE(fresh->xData().isNull());
  EXPECT_TRUE(fresh->extensionDictionary().isNull());
}

}  // namespace
