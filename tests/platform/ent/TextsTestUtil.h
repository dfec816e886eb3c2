#pragma once
// Helpers of the text, block and viewport tests: point comparisons and a drawing with a block.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "Ge/GePoint3dArray.h"
#include <gtest/gtest.h>
#include <functional>
#include <sstream>

namespace textstest {

constexpr double kTol = 1e-9;

inline std::string str(const OdGePoint3d& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

inline ::testing::AssertionResult near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = kTol) {
  if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(a) << " differs from " << str(b);
}

inline ::testing::AssertionResult near(const OdGeVector3d& a, const OdGeVector3d& b, double tol = kTol) {
  return near(OdGePoint3d::kOrigin + a, OdGePoint3d::kOrigin + b, tol);
}

inline OdResult errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// A drawing, and blocks added to its block table.
class Drawing {
public:
  Drawing() : db(new OdDbDatabase()) {}

  OdDbObjectId addBlock(const OdString& name, const OdGePoint3d& origin = OdGePoint3d::kOrigin) {
    OdSmartPtr<OdDbBlockTable> table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setOrigin(origin);
    return table->add(block);
  }

  OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntity* ent) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite));
    return block->appendOdDbEntity(ent);
  }

  OdDbObjectId addLine(const OdDbObjectId& blockId, const OdGePoint3d& a, const OdGePoint3d& b) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return append(blockId, line);
  }

  OdDbDatabasePtr db;
};

}  // namespace textstest
