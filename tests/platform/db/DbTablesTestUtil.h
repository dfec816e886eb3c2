#pragma once
// Small helpers shared by the symbol table tests.
#include "DbDatabase.h"
#include "DbSymbolTable.h"
#include "../OdTestUtil.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kytest {

template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
  return OdSmartPtr<T>(id.safeOpenObject(mode).get());
}

// A new record of class Rec named name, added to the table of that id.
template <class Rec>
OdDbObjectId addRecord(const OdDbObjectId& tableId, const OdString& name) {
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(tableId, OdDb::kForWrite);
  OdSmartPtr<Rec> rec = Rec::createObject();
  rec->setName(name);
  return table->add(rec);
}

inline void eraseObject(const OdDbObjectId& id, bool erasing = true) {
  OdDbObjectPtr obj = id.openObject(OdDb::kForWrite, true);
  ASSERT_FALSE(obj.isNull());
  ASSERT_EQ(obj->erase(erasing), eOk);
}

// The names of the table's records in iteration order.
inline std::vector<std::string> namesOf(const OdDbObjectId& tableId, bool forward = true, bool skipErased = true) {
  std::vector<std::string> names;
  OdDbSymbolTablePtr table = openAs<OdDbSymbolTable>(tableId);
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(forward, skipErased); !it->done(); it->step(forward, skipErased))
    names.push_back(it->getRecord(OdDb::kForRead, true)->getName().toUtf8());
  return names;
}

using odtest::errorOf;
}  // namespace kytest
