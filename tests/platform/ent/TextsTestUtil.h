#pragma once
// Helpers of the text, block and viewport tests: point comparisons and a drawing with a block.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3dArray.h"
#include "../OdTestUtil.h"
#include <gtest/gtest.h>
#include <functional>
#include <sstream>

namespace textstest {

using odtest::kTol;
using odtest::errorOf;
using odtest::near;
using odtest::str;

// Whether the corners are those of the image of the box, in any order (a mirror that keeps a text
// readable makes its corners change places).
inline ::testing::AssertionResult isImageOfBox(const OdGePoint3dArray& corners, const OdGeMatrix3d& xform,
                                               const OdGePoint3dArray& box) {
  for (const OdGePoint3d& corner : corners) {
    bool found = false;
    for (const OdGePoint3d& old : box) found = found || near(corner, xform * old);
    if (!found) return ::testing::AssertionFailure() << "corner " << str(corner) << " is not the image of one";
  }
  return ::testing::AssertionSuccess();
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
