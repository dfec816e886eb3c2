#pragma once
// Small object classes for the database core tests (defined in DbCoreTest.cpp).
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbIdMapping.h"
#include "ResBuf.h"
#include "../OdTestUtil.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A plain object with one value, a hard reference and an owned object.
class KyDbTestObject : public OdDbObject {
  ODRX_DECLARE_MEMBERS(KyDbTestObject);
  KyDbTestObject() = default;

  int value() const { return m_value; }
  void setValue(int v) {
    assertWriteEnabled();
    m_value = v;
  }
  OdDbObjectId ref() const { return m_ref; }
  void setRef(const OdDbObjectId& id) {
    assertWriteEnabled();
    m_ref = id;
  }
  OdDbObjectId owned() const { return m_owned; }
  void setOwned(const OdDbObjectId& id) {
    assertWriteEnabled();
    m_owned = id;
  }
  int subCloses() const { return m_subCloses; }

  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;
  void subClose() override { ++m_subCloses; }

private:
  int m_value = 0;
  OdDbObjectId m_ref, m_owned;
  int m_subCloses = 0;
};
typedef OdSmartPtr<KyDbTestObject> KyDbTestObjectPtr;

// A persistent reactor that counts what it is told and can act on the notifier while told.
class KyDbTestReactor : public OdDbObject {
  ODRX_DECLARE_MEMBERS(KyDbTestReactor);
  KyDbTestReactor() = default;

  enum class Act { kCount, kRemoveSelf, kReadNotifier, kWriteNotifier, kRemoveOther };
  Act act = Act::kCount;
  OdDbObjectId other;        // for kRemoveOther
  int modifiedCount = 0;
  int erasedCount = 0;
  int seenValue = -1;        // the notifier's value read back while told

  void modified(const OdDbObject* obj) override;
  void erased(const OdDbObject* obj, bool erasing) override;
};
typedef OdSmartPtr<KyDbTestReactor> KyDbTestReactorPtr;

// A transient reactor that counts.
class KyDbTestTransient : public OdDbObjectReactor {
  ODRX_DECLARE_MEMBERS(KyDbTestTransient);
  int modifiedCount = 0, erasedCount = 0, openedCount = 0;
  void modified(const OdDbObject*) override { ++modifiedCount; }
  void erased(const OdDbObject*, bool) override { ++erasedCount; }
  void openedForModify(const OdDbObject*) override { ++openedCount; }
};
typedef OdSmartPtr<KyDbTestTransient> KyDbTestTransientPtr;

namespace kydb {

inline KyDbTestObjectPtr openObj(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead, bool erased = false) {
  return KyDbTestObjectPtr(id.safeOpenObject(mode, erased).get());
}
inline KyDbTestReactorPtr openReactor(const OdDbObjectId& id) {
  return KyDbTestReactorPtr(id.safeOpenObject(OdDb::kForRead, true).get());
}

// A new test object with that value, resident (and closed again), owned by owner when given.
OdDbObjectId addObject(OdDbDatabase* db, int value, const OdDbObjectId& owner = OdDbObjectId());
// A new test object filed in a dictionary under name.
OdDbObjectId addToDict(const OdDbObjectId& dictId, const OdString& name, int value);
OdDbObjectId addReactor(OdDbDatabase* db, KyDbTestReactor::Act act = KyDbTestReactor::Act::kCount);
void attach(const OdDbObjectId& notifier, const OdDbObjectId& reactor);
void setValue(const OdDbObjectId& id, int value);
int valueOf(const OdDbObjectId& id);
using odtest::errorOf;
// The names of the dictionary's entries in iteration order.
std::vector<std::string> entryNames(const OdDbObjectId& dictId);
// A chain of (type, string) items.
OdResBufPtr chain(std::initializer_list<std::pair<int, const OdChar*>> items);

}  // namespace kydb
