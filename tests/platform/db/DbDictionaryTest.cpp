/*
 * Tests dictionaries through the public calls: lookup by name, replacement, iteration, removal,
 * renaming and refusal of bad input, plus the copying done by xrecords. The fixture keeps only the
 * dictionary's id, and the tests reopen it through dict() with the mode a call needs. Objects are
 * filed with addToDict and erased through their own ids, so the tests see how the dictionary
 * reacts to changes made behind its back. Results are read back through entryNames, which gives
 * both the surviving names and their order.
 */
#include "DbCoreTestObjects.h"
#include "DbXrecord.h"

using namespace kydb;

namespace {

class DbDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    dictId = db->addOdDbObject(d);
  }
  // Used as a temporary, the returned pointer lives to the end of the statement, so a write open
  // in one line does not overlap the next line's read.
  OdDbDictionaryPtr dict(OdDb::OpenMode mode = OdDb::kForRead) const {
    return OdDbDictionary::cast(dictId.safeOpenObject(mode).get());
  }
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId dictId;
};

typedef std::vector<std::string> Names;

TEST_F(DbDictionaryTest, NamesAreFoundWithoutRegardToCase) {
  const OdDbObjectId a = addToDict(dictId, L"Alpha", 1);
  struct Case {
    const OdChar* name;
    bool found;
  };
  // "Alph" is a mere prefix of the stored name and must not match; the empty name is simply not
  // found here, while setAt refuses it.
  const Case cases[] = {{L"Alpha", true}, {L"ALPHA", true}, {L"alpha", true}, {L"Alph", false}, {L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).toUtf8());
    EXPECT_EQ(dict()->has(c.name), c.found);
    EXPECT_EQ(dict()->getAt(c.name), c.found ? a : OdDbObjectId());
    OdResult status;
    dict()->getAt(c.name, &status);
    // A missing name is reported through the status argument, with a null id returned and nothing
    // thrown.
    EXPECT_EQ(status, c.found ? eOk : eKeyNotFound);
    EXPECT_EQ(dict()->getAt(c.name, OdDb::kForRead).isNull(), !c.found);
  }
  EXPECT_EQ(dict()->nameAt(a), OdString(L"Alpha"));
  EXPECT_EQ(openObj(a)->ownerId(), dictId);
  EXPECT_TRUE(dict()->has(a));
}

TEST_F(DbDictionaryTest, SetAtReplacesAndErasesWhatTheNameHeld) {
  const OdDbObjectId first = addToDict(dictId, L"KEY", 1);
  addToDict(dictId, L"OTHER", 5);
  // "key" matches "KEY", so this replaces the first object: it is erased, the count stays at 2 and
  // the entry takes the new spelling.
  const OdDbObjectId second = addToDict(dictId, L"key", 2);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  EXPECT_EQ(dict()->getAt(L"KEY"), second);
  EXPECT_EQ(dict()->numEntries(), 2u);
  EXPECT_EQ(entryNames(dictId), (Names{"key", "OTHER"}));  // the entry keeps its place
}

TEST_F(DbDictionaryTest, IterationIsInInsertionOrderSkippingErasedEntries) {
  const OdDbObjectId a = addToDict(dictId, L"A", 1);
  const OdDbObjectId b = addToDict(dictId, L"B", 2);
  addToDict(dictId, L"C", 3);
  // The erase goes through the object, not the dictionary. The entry is only hidden, which is why
  // unerasing can restore it later.
  openObj(b, OdDb::kForWrite)->erase();
  EXPECT_EQ(entryNames(dictId), (Names{"A", "C"}));
  EXPECT_EQ(dict()->numEntries(), 2u);
  EXPECT_FALSE(dict()->has(L"B"));

  // Erased during the walk: passed over as well.
  OdDbDictionaryIteratorPtr it = dict()->newIterator();
  // A was live when the iterator was made. With B already erased, the walk must start at C, so a
  // position found at creation cannot be relied on.
  openObj(a, OdDb::kForWrite)->erase();
  Names seen;
  for (; !it->done(); it->next()) seen.push_back(it->name().toUtf8());
  EXPECT_EQ(seen, (Names{"C"}));

  // Unerasing brings the entry back where it was.
  openObj(b, OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(entryNames(dictId), (Names{"B", "C"}));
}

TEST_F(DbDictionaryTest, RemoveTakesTheEntryOutAndLeavesTheObject) {
  const OdDbObjectId a = addToDict(dictId, L"A", 1);
  addToDict(dictId, L"B", 2);
  OdDbObjectId removed;
  EXPECT_EQ(dict(OdDb::kForWrite)->remove(L"a", removed), eOk);
  EXPECT_EQ(removed, a);
  EXPECT_TRUE(a.isValid());
  EXPECT_EQ(dict(OdDb::kForWrite)->remove(L"A"), eKeyNotFound);
  EXPECT_EQ(entryNames(dictId), (Names{"B"}));
  // The refused call must change nothing: B still heads the list checked below.
  EXPECT_EQ(errorOf([&] { dict()->remove(L"B"); }), eNotOpenForWrite);

  // Many removals and additions keep names and order straight.
  for (int i = 0; i < 20; ++i) addToDict(dictId, OdString::formatted(L"N%d", i), i);
  // Removes N0, N2 up to N18, leaving ten odd names behind B. Looking up N13 then shows that names
  // still lead to the right objects after entries were taken from between them.
  for (int i = 0; i < 20; i += 2) EXPECT_EQ(dict(OdDb::kForWrite)->remove(OdString::formatted(L"N%d", i)), eOk);
  EXPECT_EQ(entryNames(dictId), (Names{"B", "N1", "N3", "N5", "N7", "N9", "N11", "N13", "N15", "N17", "N19"}));
  EXPECT_EQ(valueOf(dict()->getAt(L"N13")), 13);
}

TEST_F(DbDictionaryTest, SetAtRefusesBadInputAndMovesResidentObjects) {
  KyDbTestObjectPtr loose = KyDbTestObject::createObject();
  EXPECT_EQ(errorOf([&] { dict(OdDb::kForWrite)->setAt(L"", loose); }), eInvalidKey);
  EXPECT_EQ(errorOf([&] { dict(OdDb::kForWrite)->setAt(L"X", nullptr); }), eNullObjectPointer);
  EXPECT_EQ(errorOf([&] { dict()->setAt(L"X", loose); }), eNotOpenForWrite);
  // The same object went through the refused calls above, and none of them may have made it
  // resident.
  EXPECT_FALSE(loose->isDBRO());
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  const OdDbObjectId foreign = addObject(other, 1);
  EXPECT_EQ(errorOf([&] { dict(OdDb::kForWrite)->setAt(L"X", openObj(foreign, OdDb::kForWrite)); }), eWrongDatabase);

  // A resident object filed under another name leaves its old entry.
  const OdDbObjectId a = addToDict(dictId, L"OLD", 1);
  // Moving differs from replacing: OLD disappears but the object itself stays unerased, as it is
  // the one now filed under NEW.
  dict(OdDb::kForWrite)->setAt(L"NEW", openObj(a, OdDb::kForWrite));
  EXPECT_EQ(entryNames(dictId), (Names{"NEW"}));
  EXPECT_FALSE(a.isErased());
  EXPECT_TRUE(dict(OdDb::kForWrite)->setName(L"new", L"Renamed"));
  EXPECT_FALSE(dict(OdDb::kForWrite)->setName(L"missing", L"X"));
  EXPECT_EQ(dict()->getAt(L"RENAMED"), a);
}

TEST_F(DbDictionaryTest, NamedObjectsDictionaryExistsInEveryDrawing) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
  ASSERT_FALSE(nod.isNull());
  EXPECT_EQ(nod->getAt(L"ACAD_GROUP"), db->getGroupDictionaryId());
}

TEST_F(DbDictionaryTest, XrecordKeepsACopyOfItsChain) {
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  OdResBufPtr data = chain({{1, L"one"}, {300, L"two"}});
  ASSERT_EQ(x->setFromRbChain(data), eOk);
  const OdDbObjectId id = dict(OdDb::kForWrite)->setAt(L"DATA", x);
  // Changing the caller's chain after it was handed over would show up below if the record had
  // kept the chain itself.
  data->setString(L"changed");
  x.release();

  OdDbXrecordPtr read = OdDbXrecord::cast(id.openObject().get());
  OdResBufPtr back = read->rbChain();
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back->getString(), OdString(L"one"));
  EXPECT_EQ(back->next()->restype(), 300);
  back->setString(L"caller's copy");
  EXPECT_EQ(read->rbChain()->getString(), OdString(L"one"));
  EXPECT_EQ(errorOf([&] { read->setFromRbChain(nullptr); }), eNotOpenForWrite);
  // The same open pointer is upgraded to write; setting a null chain then empties the record, and
  // rbChain returns null.
  read->upgradeOpen();
  read->setFromRbChain(nullptr);
  EXPECT_TRUE(read->rbChain().isNull());
}

}  // namespace
