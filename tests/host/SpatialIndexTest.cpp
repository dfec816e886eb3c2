// The spatial index under picks, snaps and selections follows the drawing: appends, moves, erases,
// undo, changes of a block definition after insertion, and entities changed while still open.
#include "ServicesTestUtil.h"
#include "KySelectionSet.h"

using namespace services;

namespace {

class SpatialIndexTest : public ServicesFixture {
protected:
  // What a pick at the point takes (null for nothing), top-level.
  OdDbObjectId picked(const OdGePoint3d& at) {
    CKySelectionSetImpl set;
    set.PickAt(document(), at, false);
    return set.GetFirstId();
  }
  // The innermost entity of the hit record at the cursor.
  OdDbObjectId hit(const OdGePoint3d& at) {
    ipm()->ProcessPoint(at, CKyOsnapPoint::kNone, nullptr);
    return ipm()->GetHitRecord().GetEntityInfo();
  }
  const CKyOsnapInfo* snap(const OdGePoint3d& at, CKyOsnapPoint::OsnapMode mode) {
    const OdGePoint3d last;
    return ipm()->ProcessPoint(at, mode, &last) ? ipm()->GetOsnapInfo(0) : nullptr;
  }
  void moveLine(const OdDbObjectId& id, const OdGeVector3d& by) {
    OdDbLinePtr line = odOpen<OdDbLine>(id, OdDb::kForWrite);
    line->setStartPoint(line->startPoint() + by);
    line->setEndPoint(line->endPoint() + by);
  }
  void erase(const OdDbObjectId& id) { odOpen<OdDbEntity>(id, OdDb::kForWrite)->erase(); }
};

TEST_F(SpatialIndexTest, PicksFollowAppendMoveEraseAndUndo) {
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), a);  // the index is made here

  // Appended after the index was made, far outside what it held.
  const OdDbObjectId b = addLine(OdGePoint3d(100, 100, 0), OdGePoint3d(110, 100, 0));
  EXPECT_EQ(picked(OdGePoint3d(105, 100.05, 0)), b);
  EXPECT_EQ(hit(OdGePoint3d(105, 100.05, 0)), b);

  // Moved: found at its new place only; the move undone brings it back.
  db()->startUndoRecord();
  moveLine(b, OdGeVector3d(0, -200, 0));
  EXPECT_EQ(picked(OdGePoint3d(105, 100.05, 0)), OdDbObjectId());
  EXPECT_EQ(picked(OdGePoint3d(105, -99.95, 0)), b);
  db()->undo();
  EXPECT_EQ(picked(OdGePoint3d(105, -99.95, 0)), OdDbObjectId());
  EXPECT_EQ(picked(OdGePoint3d(105, 100.05, 0)), b);

  // An erased line is never picked, hit or snapped to; the erase undone makes it pickable again.
  db()->startUndoRecord();
  erase(a);
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), OdDbObjectId());
  EXPECT_EQ(hit(OdGePoint3d(5, 0.05, 0)), OdDbObjectId());
  EXPECT_EQ(snap(OdGePoint3d(10, 0.05, 0), CKyOsnapPoint::kEndpoint), nullptr);
  db()->undo();
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), a);
  ASSERT_NE(snap(OdGePoint3d(10, 0.05, 0), CKyOsnapPoint::kEndpoint), nullptr);

  // An append undone takes the line out of the drawing and out of the index.
  db()->startUndoRecord();
  const OdDbObjectId c = addLine(OdGePoint3d(-50, 0, 0), OdGePoint3d(-40, 0, 0));
  EXPECT_EQ(picked(OdGePoint3d(-45, 0.05, 0)), c);
  db()->undo();
  EXPECT_EQ(picked(OdGePoint3d(-45, 0.05, 0)), OdDbObjectId());
}

TEST_F(SpatialIndexTest, EquallyNearEntitiesKeepTheDrawingOrderAfterTheFirstIsMoved) {
  const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId second = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), first);
  // Moving away and back puts the first line into the index again, after the second.
  moveLine(first, OdGeVector3d(0, 50, 0));
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), second);
  moveLine(first, OdGeVector3d(0, -50, 0));
  EXPECT_EQ(picked(OdGePoint3d(5, 0.05, 0)), first);
  EXPECT_EQ(hit(OdGePoint3d(5, 0.05, 0)), first);
  const CKyOsnapInfo* end = snap(OdGePoint3d(10, 0.05, 0), CKyOsnapPoint::kEndpoint);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->GetPath(CKyOsnapInfo::kMainPath).leafId(), first);
}

TEST_F(SpatialIndexTest, ABlockDefinitionChangedAfterInsertionIsFoundThroughItsReferences) {
  const OdDbObjectId block = addBlock(L"PART");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(100, 100, 0));
  EXPECT_EQ(hit(OdGePoint3d(100.5, 100.05, 0)), inner);
  EXPECT_EQ(picked(OdGePoint3d(100.5, 100.05, 0)), ref);

  // A line added to the block far from what it held shows in every reference.
  const OdDbObjectId added = addLine(OdGePoint3d(0, 40, 0), OdGePoint3d(1, 40, 0), block);
  EXPECT_EQ(hit(OdGePoint3d(100.5, 140.05, 0)), added);
  EXPECT_EQ(picked(OdGePoint3d(100.5, 140.05, 0)), ref);

  // The block's line moved: found through the reference at its new place; the move undone.
  db()->startUndoRecord();
  moveLine(inner, OdGeVector3d(-30, 0, 0));
  EXPECT_EQ(hit(OdGePoint3d(100.5, 100.05, 0)), OdDbObjectId());
  EXPECT_EQ(hit(OdGePoint3d(70.5, 100.05, 0)), inner);
  const CKyOsnapInfo* end = snap(OdGePoint3d(69.95, 100.05, 0), CKyOsnapPoint::kEndpoint);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(samePoint(end->GetPoint(), OdGePoint3d(70, 100, 0)));
  db()->undo();
  EXPECT_EQ(hit(OdGePoint3d(70.5, 100.05, 0)), OdDbObjectId());
  EXPECT_EQ(hit(OdGePoint3d(100.5, 100.05, 0)), inner);

  // The block's base point moves what every reference shows.
  odOpen<OdDbBlockTableRecord>(block, OdDb::kForWrite)->setOrigin(OdGePoint3d(0, 40, 0));
  EXPECT_EQ(hit(OdGePoint3d(100.5, 100.05, 0)), added);
  EXPECT_EQ(hit(OdGePoint3d(100.5, 60.05, 0)), inner);

  // The reference itself erased: nothing of it is hit.
  erase(ref);
  EXPECT_EQ(hit(OdGePoint3d(100.5, 60.05, 0)), OdDbObjectId());
}

TEST_F(SpatialIndexTest, SnapsThatLieOffTheGeometryAndChangesStillOpenAreFound) {
  // The centre of a small arc lies far outside the arc's own extents.
  const OdDbObjectId arc = addArc(OdGePoint3d(0, 0, 0), 10, 0.0, kPi / 8);
  addLine(OdGePoint3d(50, 50, 0), OdGePoint3d(60, 50, 0));
  const CKyOsnapInfo* centre = snap(OdGePoint3d(0.05, 0.05, 0), CKyOsnapPoint::kCenter);
  ASSERT_NE(centre, nullptr);
  EXPECT_TRUE(samePoint(centre->GetPoint(), OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(centre->GetPath(CKyOsnapInfo::kMainPath).leafId(), arc);

  // A line moved while a command still holds it open is found where it is now.
  const OdDbObjectId line = addLine(OdGePoint3d(0, -20, 0), OdGePoint3d(10, -20, 0));
  EXPECT_EQ(picked(OdGePoint3d(5, -19.95, 0)), line);
  {
    OdDbLinePtr open = odOpen<OdDbLine>(line, OdDb::kForWrite);
    open->setStartPoint(OdGePoint3d(200, 0, 0));
    open->setEndPoint(OdGePoint3d(210, 0, 0));
    EXPECT_EQ(picked(OdGePoint3d(205, 0.05, 0)), line);
    EXPECT_EQ(picked(OdGePoint3d(5, -19.95, 0)), OdDbObjectId());
    open->setEndPoint(OdGePoint3d(200, 30, 0));
    EXPECT_EQ(picked(OdGePoint3d(200.05, 20, 0)), line);
  }
  EXPECT_EQ(picked(OdGePoint3d(200.05, 20, 0)), line);
  EXPECT_EQ(picked(OdGePoint3d(205, 0.05, 0)), OdDbObjectId());

  // Crossing selection looks where the line is now.
  CKySelectionSetImpl set;
  EXPECT_EQ(set.SelectCrossing(document(), OdGePoint3d(199, 10, 0), OdGePoint3d(201, 11, 0)), 1);
  EXPECT_EQ(set.GetFirstId(), line);
}

}  // namespace
