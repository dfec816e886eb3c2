// Database reactors hear of appends, changes, erases and undo of every object of the drawing.
#include "DbCoreTestObjects.h"

using namespace kydb;

namespace {

// Writes one line per notification: "appended 1", "modified 1"... with the object's value.
class LoggingReactor : public OdDbDatabaseReactor {
public:
  std::vector<std::string> log;
  void objectAppended(const OdDbDatabase*, const OdDbObject* obj) override { note("appended", obj); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* obj) override {
    note("unappended", obj);
    EXPECT_FALSE(obj->objectId().isNull());  // still in the drawing during the call
  }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* obj) override { note("openedForModify", obj); }
  void objectModified(const OdDbDatabase*, const OdDbObject* obj) override { note("modified", obj); }
  void objectErased(const OdDbDatabase*, const OdDbObject* obj, bool erased) override {
    note(erased ? "erased" : "unerased", obj);
  }
  void goodbye(const OdDbDatabase*) override { log.push_back("goodbye"); }

private:
  void note(const char* what, const OdDbObject* obj) {
    // Only the test objects: the dictionary that lists them is told too.
    if (const KyDbTestObject* t = dynamic_cast<const KyDbTestObject*>(obj))
      log.push_back(std::string(what) + " " + std::to_string(t->value()));
  }
};

typedef std::vector<std::string> Log;

TEST(DbDatabaseReactor, HearsAppendChangeEraseAndUndoOfEveryObject) {
  OdStaticRxObject<LoggingReactor> reactor;
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->addReactor(&reactor);
    db->addReactor(&reactor);  // held once
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
    const OdDbObjectId dict = nod->setAt(L"KY_TEST", OdDbDictionary::createObject());
    nod.release();

    db->startUndoRecord();
    const OdDbObjectId a = addToDict(dict, L"A", 1);
    EXPECT_EQ(reactor.log, (Log{"appended 1", "modified 1"}));
    reactor.log.clear();

    db->startUndoRecord();
    setValue(a, 2);
    ASSERT_EQ(openObj(a, OdDb::kForWrite)->erase(), eOk);
    EXPECT_EQ(reactor.log, (Log{"openedForModify 1", "modified 2", "openedForModify 2", "erased 2", "modified 2"}));
    reactor.log.clear();

    db->undo();  // the change and the erase: the object as it was, told once
    EXPECT_EQ(reactor.log, (Log{"modified 1"}));
    reactor.log.clear();
    db->undo();  // the creation
    EXPECT_EQ(reactor.log, (Log{"unappended 1"}));
    reactor.log.clear();

    db->removeReactor(&reactor);
    db->startUndoRecord();
    addToDict(dict, L"B", 3);
    EXPECT_EQ(reactor.log, Log{});
    db->addReactor(&reactor);
  }
  EXPECT_EQ(reactor.log, (Log{"goodbye"}));
}

}  // namespace
