/*
 * Checks undo of a database: creating, changing and erasing objects, header variables, hand-over
 * of an id to another object, host actions, and recording that is blocked or disabled. A test
 * opens records with startUndoRecord, makes changes, and calls undo, which takes back the newest
 * record as a whole. Most tests watch one dictionary, whose live entries contents turns into name
 * and value strings for comparison. Changes made before the first record are the fixed ground that
 * no undo goes behind.
 */
#include "DbCoreTestObjects.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"

using namespace kydb;

namespace {

// A drawing with one dictionary of test objects in the named-objects dictionary.
class DbUndo : public ::testing::Test {
protected:
  // No undo record is open yet, so this dictionary is never taken back by a test's undo, and
  // hasUndo is still false when the test body starts.
  void SetUp() override {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
    dict = nod->setAt(L"KY_TEST", OdDbDictionary::createObject());
  }
  // "name=value" of the live entries, in order.
  std::vector<std::string> contents() const {
    std::vector<std::string> out;
    OdDbDictionaryPtr d = OdDbDictionary::cast(dict.safeOpenObject().get());
    for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next())
      out.push_back(it->name().toUtf8() + "=" + std::to_string(valueOf(it->objectId())));
    return out;
  }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void erase(const OdDbObjectId& id) { ASSERT_EQ(openObj(id, OdDb::kForWrite)->erase(), eOk); }

  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId dict;
};

typedef std::vector<std::string> Names;

TEST_F(DbUndo, CreateModifyAndEraseAcrossRecordsUndoNewestFirst) {
  EXPECT_FALSE(db->hasUndo());
  db->startUndoRecord();
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  db->startUndoRecord();
  setValue(a, 2);
  setValue(a, 3);
  const OdDbObjectId b = addToDict(dict, L"B", 10);
  db->startUndoRecord();
  erase(a);
  setValue(b, 11);
  EXPECT_EQ(contents(), (Names{"B=11"}));

  db->undo();
  // A comes back ahead of B, in the place it had before the erase.
  EXPECT_EQ(contents(), (Names{"A=3", "B=10"}));
  db->undo();  // back to the state before the record's first change of A
  EXPECT_EQ(contents(), (Names{"A=1"}));
  EXPECT_TRUE(b.isErased());
  EXPECT_TRUE(b.openObject(OdDb::kForRead, true).isNull());  // a creation undone leaves the drawing
  EXPECT_FALSE(OdDbDictionary::cast(dict.openObject().get())->has(L"B"));
  db->undo();
  EXPECT_EQ(contents(), (Names{}));
  // The id A now refers to an object whose creation was undone and reports itself as erased, while
  // the dictionary from SetUp is untouched.
  EXPECT_TRUE(a.isErased());
  EXPECT_FALSE(db->hasUndo());
  db->undo();  // nothing left: no effect
  EXPECT_TRUE(dict.isValid());
}

TEST_F(DbUndo, RestoresOwnerReactorsExtensionDictionaryAndXData) {
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  const OdDbObjectId r = addReactor(db);
  OdDbObjectId otherDict;
  {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    // Added before the record starts, so the undo does not remove it while it is the object's
    // temporary owner.
    otherDict = db->addOdDbObject(d);
  }
  attach(a, r);
  openObj(a, OdDb::kForWrite)->setXData(chain({{1001, L"APP"}, {1000, L"before"}}));

  db->startUndoRecord();
  {
    // All four changes fall into one write open and one record, and a single undo has to restore
    // each of them.
    KyDbTestObjectPtr obj = openObj(a, OdDb::kForWrite);
    obj->removePersistentReactor(r);
    obj->createExtensionDictionary();
    obj->setXData(chain({{1001, L"APP"}, {1000, L"after"}}));
    obj->setOwnerId(otherDict);
  }
  db->undo();
  KyDbTestObjectPtr obj = openObj(a);
  EXPECT_EQ(obj->getPersistentReactors(), OdDbObjectIdArray{r});
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  EXPECT_EQ(obj->xData(L"APP")->next()->getString(), OdString(L"before"));
  EXPECT_EQ(obj->ownerId(), dict);
}

TEST_F(DbUndo, PersistentReactorsAreNotToldWhileUndoing) {
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  const OdDbObjectId r = addReactor(db);
  attach(a, r);
  db->startUndoRecord();
  setValue(a, 2);
  erase(a);
  // Read after the change and the erase have been reported, so that a notification sent during the
  // undo would show up as a difference.
  const int modified = openReactor(r)->modifiedCount;
  const int erased = openReactor(r)->erasedCount;
  KyDbTestTransientPtr watcher = KyDbTestTransient::createObject();
  // The object is erased at this point and has to be opened with erased ones allowed. The watcher
  // joins after the changes, so it counts only what the undo reports.
  openObj(a, OdDb::kForRead, true)->addReactor(watcher);
  db->undo();
  EXPECT_EQ(valueOf(a), 1);
  EXPECT_TRUE(a.isValid());
  EXPECT_EQ(openReactor(r)->modifiedCount, modified);
  EXPECT_EQ(openReactor(r)->erasedCount, erased);
  // The record holds both a change and an erase of A, but the watcher gets one modified
  // notification for the two.
  EXPECT_EQ(watcher->modifiedCount, 1);  // transient reactors hear of the restored state
}

TEST_F(DbUndo, HeaderVariablesAndTheCurrentDimensionStyle) {
  OdDbObjectId style;
  {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    rec->setName(L"Big");
    rec->setDimasz(5.0);
    style = table->add(rec);
  }
  const OdDbObjectId standard = db->getDIMSTYLE();
  const double asz = db->getDIMASZ();
  db->startUndoRecord();
  db->setORTHOMODE(true);
  db->setDIMSTYLE(style);
  // Making a style current copies its values into the header variables, so DIMASZ takes the 5.0 of
  // the new style.
  EXPECT_DOUBLE_EQ(db->getDIMASZ(), 5.0);
  db->startUndoRecord();
  db->setDIMTXT(0.5);
  db->setDIMASSOC(1);

  db->undo();
  // Values of a new database, which the test did not set before the record.
  EXPECT_DOUBLE_EQ(db->getDIMTXT(), 0.18);
  EXPECT_EQ(db->getDIMASSOC(), 2);
  EXPECT_EQ(db->getDIMSTYLE(), style);
  db->undo();
  EXPECT_EQ(db->getDIMSTYLE(), standard);
  // DIMASZ was changed only through the style, and undo must restore it together with the style
  // id.
  EXPECT_DOUBLE_EQ(db->getDIMASZ(), asz);
  EXPECT_FALSE(db->getORTHOMODE());
}

TEST_F(DbUndo, NestedRecordsWhileBlocked) {
  db->startUndoRecord();
  // Created in the enclosing record, before the group begins, which is why the last undo removes
  // it too.
  const OdDbObjectId base = addToDict(dict, L"BASE", 0);
  db->blockUndoRecording(true);
  EXPECT_TRUE(db->isUndoBlockStarted());
  db->startUndoRecord();
  addToDict(dict, L"X", 1);
  db->startUndoRecord();
  addToDict(dict, L"Y", 2);
  setValue(base, 5);

  // Inside the group undo takes one nested record at a time.
  db->undo();
  // The newest nested record held Y and the change of BASE to 5, so both are gone while X, from
  // the nested record before it, stays.
  EXPECT_EQ(contents(), (Names{"BASE=0", "X=1"}));
  db->startUndoRecord();
  addToDict(dict, L"Z", 3);
  db->blockUndoRecording(false);
  EXPECT_FALSE(db->isUndoBlockStarted());
  setValue(base, 7);  // after unblocking, part of the enclosing record again
  EXPECT_EQ(contents(), (Names{"BASE=7", "X=1", "Z=3"}));

  // From outside, the enclosing record goes whole.
  db->undo();
  // Neither X nor Z is left: the nested records are no longer separate steps once the group is
  // closed.
  EXPECT_EQ(contents(), (Names{}));
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(DbUndo, UndoWhileBlockedWithoutNestedRecordsDoesNothing) {
  db->startUndoRecord();
  addToDict(dict, L"A", 1);
  db->blockUndoRecording(true);
  // Within the group only nested records can be undone, and there are none. The record holding A
  // is out of reach until the block is lifted.
  EXPECT_FALSE(db->hasUndo());
  db->undo();
  EXPECT_EQ(contents(), (Names{"A=1"}));
  db->blockUndoRecording(false);
  EXPECT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_EQ(contents(), (Names{}));
}

TEST_F(DbUndo, HostActionsRunInReverseOrderWithTheObjects) {
  std::vector<std::string> log;
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  db->startUndoRecord();
  db->addUndoAction([&] { log.push_back("first, A=" + std::to_string(valueOf(a))); });
  setValue(a, 2);
  db->addUndoAction([&] { log.push_back("second, A=" + std::to_string(valueOf(a))); });
  setValue(a, 3);
  db->undo();
  // A's state is saved once, at its first change, which lies between the two actions. Going
  // backwards, the second action runs while A is still 3, then A returns to 1, and the first
  // action sees that. The value 2 never reappears.
  EXPECT_EQ(log, (std::vector<std::string>{"second, A=3", "first, A=1"}));
  // Outside a record nothing is kept.
  db->addUndoAction([&] { log.push_back("never"); });
  db->undo();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(DbUndo, NothingIsRecordedOutsideARecordOrWhileDisabled) {
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  setValue(a, 2);
  EXPECT_FALSE(db->hasUndo());
  db->startUndoRecord();
  db->disableUndoRecording(true);
  EXPECT_TRUE(db->undoRecordingDisabled());
  setValue(a, 3);
  addToDict(dict, L"B", 4);
  db->disableUndoRecording(false);
  // This is A's first recorded change, so undo returns to the 3 set while recording was off and
  // not to an earlier value. B was added unrecorded and stays.
  setValue(a, 5);
  db->undo();
  EXPECT_EQ(contents(), (Names{"A=3", "B=4"}));
}

TEST_F(DbUndo, HandOverIsUndoneWithTheOldObjectBack) {
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  // A bare pointer kept only to compare identity at the end; it holds no reference.
  KyDbTestObject* original = openObj(a).get();
  db->startUndoRecord();
  {
    KyDbTestObjectPtr old = openObj(a, OdDb::kForWrite);
    KyDbTestObjectPtr fresh = KyDbTestObject::createObject();
    fresh->setValue(2);
    ASSERT_EQ(old->handOverTo(fresh), eOk);
  }
  // This reaches the new object through the same id, so the undo has to take back both the change
  // and the hand-over.
  setValue(a, 3);
  EXPECT_EQ(contents(), (Names{"A=3"}));
  db->undo();
  EXPECT_EQ(contents(), (Names{"A=1"}));
  EXPECT_EQ(openObj(a).get(), original);
}

TEST_F(DbUndo, TheClassAnIdNames_FollowsAppendHandOverAndUndo) {
  EXPECT_EQ(OdDbObjectId().objectClass(), nullptr);
  db->startUndoRecord();
  const OdDbObjectId a = addToDict(dict, L"A", 1);
  EXPECT_EQ(a.objectClass(), KyDbTestObject::desc());
  db->startUndoRecord();
  {
    KyDbTestObjectPtr old = openObj(a, OdDb::kForWrite);
    // An object of another class, so that the class reported by the id has to change with the
    // hand-over and again with the undo.
    OdDbObjectPtr other = KyDbTestReactor::createObject();
    ASSERT_EQ(old->handOverTo(other), eOk);
  }
  EXPECT_EQ(a.objectClass(), KyDbTestReactor::desc());
  db->undo();
  EXPECT_EQ(a.objectClass(), KyDbTestObject::desc());
  db->undo();  // the object's creation: the id names nothing any more
  EXPECT_EQ(a.objectClass(), nullptr);
}

TEST_F(DbUndo, DictionaryReplacementIsUndone) {
  const OdDbObjectId first = addToDict(dict, L"KEY", 1);
  db->startUndoRecord();
  // Keys ignore case, so key replaces KEY and the first object is erased. Undo has to bring back
  // the old object and the old spelling.
  const OdDbObjectId second = addToDict(dict, L"key", 2);
  EXPECT_TRUE(first.isErased());
  EXPECT_EQ(contents(), (Names{"key=2"}));
  db->undo();
  EXPECT_FALSE(first.isErased());
  EXPECT_TRUE(second.isErased());
  EXPECT_EQ(contents(), (Names{"KEY=1"}));
}

}  // namespace
