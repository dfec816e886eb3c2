#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCircle.h"
#include "DbLeader.h"
#include "DbIdMapping.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DimAssocTestUtil.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include <cmath>
#include <functional>

using namespace assoctest;

namespace {

const double kPi = 3.14159265358979323846;

// A line from (0,0) to (10,0), measured by a horizontal rotated dimension whose extension lines
// start at the line's ends, both associated as end snaps.
class DimAssocFollow : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId lineId = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbObjectId dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));

  OdDbObjectId addLine(const OdGePoint3d& s, const OdGePoint3d& e) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(s);
    line->setEndPoint(e);
    return appendToModelSpace(db, line);
  }
  OdDbObjectId addRotated(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db);
    dim->setXLine1Point(p1);
    dim->setXLine2Point(p2);
    dim->setDimLinePoint(OdGePoint3d(5, 3, 0));
    return appendToModelSpace(db, dim);
  }
  OdDbObjectId associateBothEnds() {
    return associate(dimId, {{0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(0, 0, 0))},
                             {1, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0))}});
  }
  void setLineEnd(const OdGePoint3d& end) { openAs<OdDbLine>(lineId, OdDb::kForWrite)->setEndPoint(end); }
  // A second line from (20,0) up, where the second extension line now starts.
  OdDbObjectId secondLineAtXLine2() {
    openAs<OdDbRotatedDimension>(dimId, OdDb::kForWrite)->setXLine2Point(OdGePoint3d(20, 0, 0));
    return addLine(OdGePoint3d(20, 0, 0), OdGePoint3d(20, 8, 0));
  }
  OdDbRotatedDimensionPtr dim() { return openAs<OdDbRotatedDimension>(dimId); }
};

TEST_F(DimAssocFollow, LineEndMoved_ExtensionLineFollowsAndMeasurementChanges) {
  associateBothEnds();
  setLineEnd(OdGePoint3d(15, 0, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(15, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 15.0, 1e-9);
}

// The nearer end of the line to the old point would be its start; the reference stays on the end.
TEST_F(DimAssocFollow, LineEndStretchedPastItsStart_PointStaysOnTheSameEnd) {
  associateBothEnds();
  setLineEnd(OdGePoint3d(-20, 0, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(-20, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 20.0, 1e-9);
  // The reference keeps the point it moved to.
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(openAs<OdDbDictionary>(dim()->extensionDictionary())->getAt(L"ACAD_DIMASSOC"));
  EXPECT_EQ(record->pointRef(1)->point(), OdGePoint3d(-20, 0, 0));
}

TEST_F(DimAssocFollow, LineMovedWhole_DimensionMovesAlongAndMeasuresTheSame) {
  associateBothEnds();
  OdDbLinePtr line = openAs<OdDbLine>(lineId, OdDb::kForWrite);
  ASSERT_EQ(line->transformBy(OdGeMatrix3d::translation(OdGeVector3d(2, 5, 0))), eOk);
  line.release();
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(2, 5, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(12, 5, 0));
  EXPECT_NEAR(dim()->measurement(), 10.0, 1e-9);
}

// An edit command that transforms the dimension together with its geometry declares both as the
// transformation set: the dimension moves once whichever of them is transformed first, and the
// reference still keeps the point it moved to.
TEST_F(DimAssocFollow, DimensionInTheTransformationSet_MovesOnceInEitherOrder) {
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(7, -3, 0));
  for (bool lineFirst : {true, false}) {
    SCOPED_TRACE(lineFirst ? "line first" : "dimension first");
    OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbObjectId other = addLine(OdGePoint3d(10, 0, 0), OdGePoint3d(10, 5, 0));
    OdDbObjectId d = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbObjectId record = associate(d, {{0, snapRef(OdDb::kOsModeEnd, pathOf({line}), OdGePoint3d(0, 0, 0))},
                                        {1, snapRef(OdDb::kOsModeEnd, pathOf({other}), OdGePoint3d(10, 0, 0))}});
    const OdDbObjectIdArray ids = lineFirst ? OdDbObjectIdArray{line, other, d} : OdDbObjectIdArray{d, line, other};
    {
      OdDbTransformationScope scope(db, ids, move);
      for (const OdDbObjectId& id : ids) ASSERT_EQ(openAs<OdDbEntity>(id, OdDb::kForWrite)->transformBy(move), eOk);
    }
    EXPECT_FALSE(db->isInTransformationSet(d));
    OdDbRotatedDimensionPtr moved = openAs<OdDbRotatedDimension>(d);
    EXPECT_EQ(moved->xLine1Point(), OdGePoint3d(7, -3, 0));
    EXPECT_EQ(moved->xLine2Point(), OdGePoint3d(17, -3, 0));
    EXPECT_EQ(moved->dimLinePoint(), OdGePoint3d(12, 0, 0));
    EXPECT_EQ(openAs<OdDbDimAssoc>(record)->pointRef(1)->point(), OdGePoint3d(17, -3, 0));
    // Outside the set the association follows again.
    openAs<OdDbLine>(line, OdDb::kForWrite)->setStartPoint(OdGePoint3d(5, -3, 0));
    EXPECT_EQ(openAs<OdDbRotatedDimension>(d)->xLine1Point(), OdGePoint3d(5, -3, 0));
  }
}

TEST_F(DimAssocFollow, MidpointSnap_StaysOnTheMidpoint) {
  OdDbObjectId otherId = secondLineAtXLine2();
  associate(dimId, {{0, snapRef(OdDb::kOsModeMid, pathOf({lineId}), OdGePoint3d(5, 0, 0))},
                    {1, snapRef(OdDb::kOsModeEnd, pathOf({otherId}), OdGePoint3d(20, 0, 0))}});
  setLineEnd(OdGePoint3d(10, 6, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(5, 3, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(20, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 15.0, 1e-9);
}

TEST_F(DimAssocFollow, IntersectionSnap_IsComputedAgain) {
  OdDbObjectId crossId = addLine(OdGePoint3d(4, -5, 0), OdGePoint3d(4, 5, 0));
  associate(dimId, {{0, snapRef(OdDb::kOsModeIntersec, pathOf({lineId}), OdGePoint3d(4, 0, 0), pathOf({crossId}))},
                    {1, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0))}});
  OdDbLinePtr cross = openAs<OdDbLine>(crossId, OdDb::kForWrite);
  cross->setStartPoint(OdGePoint3d(7, -5, 0));
  cross->setEndPoint(OdGePoint3d(7, 5, 0));
  cross.release();
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(7, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 3.0, 1e-9);
}

// A reference whose geometry no longer gives its snap leaves its point where it is: with the lines
// of an intersection made parallel the dimension keeps measuring from the old crossing; once they
// cross again the point is computed again.
TEST_F(DimAssocFollow, IntersectionOfLinesTurnedParallel_LeavesThePointWhereItIs) {
  OdDbObjectId crossId = addLine(OdGePoint3d(4, -5, 0), OdGePoint3d(4, 5, 0));
  associate(dimId, {{0, snapRef(OdDb::kOsModeIntersec, pathOf({lineId}), OdGePoint3d(4, 0, 0), pathOf({crossId}))},
                    {1, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0))}});
  auto moveCross = [&](const OdGePoint3d& s, const OdGePoint3d& e) {
    OdDbLinePtr cross = openAs<OdDbLine>(crossId, OdDb::kForWrite);
    cross->setStartPoint(s);
    cross->setEndPoint(e);
  };
  moveCross(OdGePoint3d(3, -5, 0), OdGePoint3d(3, 5, 0));
  ASSERT_EQ(dim()->xLine1Point(), OdGePoint3d(3, 0, 0));
  moveCross(OdGePoint3d(0, 2, 0), OdGePoint3d(10, 2, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(3, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 7.0, 1e-9);
  moveCross(OdGePoint3d(6, -5, 0), OdGePoint3d(6, 5, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(6, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 4.0, 1e-9);
}

TEST_F(DimAssocFollow, ReactorRemoved_DimensionNoLongerFollowsButRecordStays) {
  OdDbObjectId recordId = associateBothEnds();
  openAs<OdDbLine>(lineId, OdDb::kForWrite)->removePersistentReactor(recordId);
  setLineEnd(OdGePoint3d(15, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(10, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 10.0, 1e-9);
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId);
  EXPECT_EQ(record->assocFlag(), 3);
  EXPECT_EQ(record->pointRef(1)->idPath().leafId(), lineId);
}

// Erasing geometry leaves the record as it is, naming an erased object: the dimension stays where
// it is and the other references go on working. Undoing the erase brings the geometry back, and the
// record follows it again.
TEST_F(DimAssocFollow, GeometryErased_DimensionStaysAndTheRecordStillNamesIt_UndoRepairsIt) {
  OdDbObjectId otherId = secondLineAtXLine2();
  const OdDbObjectId recordId =
      associate(dimId, {{0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(0, 0, 0))},
                        {1, snapRef(OdDb::kOsModeEnd, pathOf({otherId}), OdGePoint3d(20, 0, 0))}});
  db->startUndoRecord();
  ASSERT_EQ(openAs<OdDbLine>(lineId, OdDb::kForWrite)->erase(), eOk);
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(0, 0, 0));
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId);
  EXPECT_EQ(record->assocFlag(), 3);
  EXPECT_EQ(record->pointRef(0)->idPath().leafId(), lineId);
  EXPECT_TRUE(lineId.isErased());
  record.release();
  // The other reference still works; the erased one is left alone.
  openAs<OdDbLine>(otherId, OdDb::kForWrite)->setStartPoint(OdGePoint3d(25, 0, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(25, 0, 0));

  db->undo();
  EXPECT_FALSE(lineId.isErased());
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(20, 0, 0));
  openAs<OdDbLine>(lineId, OdDb::kForWrite)->setStartPoint(OdGePoint3d(-3, 0, 0));
  EXPECT_EQ(dim()->xLine1Point(), OdGePoint3d(-3, 0, 0));
}

TEST_F(DimAssocFollow, Undo_RevertsGeometryAndTheDimensionTogether) {
  associateBothEnds();
  db->startUndoRecord();
  setLineEnd(OdGePoint3d(15, 0, 0));
  ASSERT_EQ(dim()->xLine2Point(), OdGePoint3d(15, 0, 0));
  db->undo();
  EXPECT_EQ(openAs<OdDbLine>(lineId)->endPoint(), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(10, 0, 0));
  EXPECT_NEAR(dim()->measurement(), 10.0, 1e-9);
}

// The line lies in a block; the reference's path runs through the block reference, which carries the reactor.
TEST_F(DimAssocFollow, EntityInABlockReference_FollowsTheReference) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  OdDbObjectId blockId = openAs<OdDbBlockTable>(db->getBlockTableId(), OdDb::kForWrite)->add(block);
  OdDbLinePtr inner = OdDbLine::createObject();
  inner->setStartPoint(OdGePoint3d(0, 0, 0));
  inner->setEndPoint(OdGePoint3d(4, 0, 0));
  OdDbObjectId innerId = block->appendOdDbEntity(inner);
  block.release();
  inner.release();
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  ref->setPosition(OdGePoint3d(6, 0, 0));
  OdDbObjectId refId = appendToModelSpace(db, ref);
  ref.release();
  associate(dimId, {{1, snapRef(OdDb::kOsModeEnd, pathOf({refId, innerId}), OdGePoint3d(10, 0, 0))}});

  OdDbBlockReferencePtr moved = openAs<OdDbBlockReference>(refId, OdDb::kForWrite);
  moved->setPosition(OdGePoint3d(6, 2, 0));
  moved->setRotation(kPi / 2);
  moved.release();
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(6, 6, 0));
}

TEST_F(DimAssocFollow, CircleCentre_RadiusDimensionFollowsCentreAndRadius) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(5);
  OdDbObjectId circleId = appendToModelSpace(db, circle);
  circle.release();
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  radial->setDatabaseDefaults(db);
  radial->setCenter(OdGePoint3d(0, 0, 0));
  radial->setChordPoint(OdGePoint3d(5, 0, 0));
  OdDbObjectId radialId = appendToModelSpace(db, radial);
  radial.release();
  associate(radialId, {{1, snapRef(OdDb::kOsModeCen, pathOf({circleId}), OdGePoint3d(0, 0, 0))}});

  openAs<OdDbCircle>(circleId, OdDb::kForWrite)->setCenter(OdGePoint3d(3, 4, 0));
  OdDbRadialDimensionPtr r = openAs<OdDbRadialDimension>(radialId);
  EXPECT_EQ(r->center(), OdGePoint3d(3, 4, 0));
  EXPECT_EQ(r->chordPoint(), OdGePoint3d(8, 4, 0));
  r.release();

  openAs<OdDbCircle>(circleId, OdDb::kForWrite)->setRadius(7);
  r = openAs<OdDbRadialDimension>(radialId);
  EXPECT_EQ(r->chordPoint(), OdGePoint3d(10, 4, 0));
  EXPECT_NEAR(r->measurement(), 7.0, 1e-9);
}

TEST_F(DimAssocFollow, NearestOnArc_KeepsItsParameter) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(5);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi);
  OdDbObjectId arcId = appendToModelSpace(db, arc);
  arc.release();
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setDatabaseDefaults(db);
  aligned->setXLine1Point(OdGePoint3d(0, 5, 0));
  aligned->setXLine2Point(OdGePoint3d(0, -5, 0));
  aligned->setDimLinePoint(OdGePoint3d(3, 0, 0));
  OdDbObjectId alignedId = appendToModelSpace(db, aligned);
  aligned.release();
  associate(alignedId, {{0, snapRef(OdDb::kOsModeNear, pathOf({arcId}), OdGePoint3d(0, 5, 0))}});

  OdDbArcPtr changed = openAs<OdDbArc>(arcId, OdDb::kForWrite);
  changed->setRadius(8);
  changed->setCenter(OdGePoint3d(2, 0, 0));
  changed.release();
  OdDbAlignedDimensionPtr a = openAs<OdDbAlignedDimension>(alignedId);
  EXPECT_EQ(a->xLine1Point(), OdGePoint3d(2, 8, 0));
  EXPECT_EQ(a->xLine2Point(), OdGePoint3d(0, -5, 0));
}

// An edit that turns, mirrors or scales an arc without the objects tied to it carries a nearest
// point on it along: the point keeps its place on the arc, which the arc's parameter (an angle that
// the edit moves) would not. Tied again to the arc, it goes on following later changes from there.
TEST_F(DimAssocFollow, NearestOnArc_KeepsItsPlaceAlongTheArcThroughEveryEdit) {
  struct Case {
    const char* name;
    OdGeMatrix3d xform;
  };
  const Case cases[] = {
      {"turned about its centre", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis, OdGePoint3d(0, 0, 0))},
      {"turned about a point beside it", OdGeMatrix3d::rotation(-kPi / 3, OdGeVector3d::kZAxis, OdGePoint3d(9, 2, 0))},
      {"mirrored about its middle", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis))},
      {"mirrored below it", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, -2, 0), OdGeVector3d::kYAxis))},
      {"scaled", OdGeMatrix3d::scaling(1.5, OdGePoint3d(1, 1, 0))},
  };
  const OdGePoint3d onArc(5 * std::cos(kPi / 3), 5 * std::sin(kPi / 3), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(5);
    arc->setStartAngle(0);
    arc->setEndAngle(kPi);
    const OdDbObjectId arcId = appendToModelSpace(db, arc);
    arc.release();
    // An aligned dimension from the arc to the end of the fixture's line, which stays, and a leader.
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setDatabaseDefaults(db);
    aligned->setXLine1Point(onArc);
    aligned->setXLine2Point(OdGePoint3d(10, 0, 0));
    aligned->setDimLinePoint(OdGePoint3d(8, 6, 0));
    const OdDbObjectId alignedId = appendToModelSpace(db, aligned);
    aligned.release();
    associate(alignedId, {{0, snapRef(OdDb::kOsModeNear, pathOf({arcId}), onArc)},
                          {1, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0))}});
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDatabaseDefaults(db);
    leader->appendVertex(onArc);
    leader->appendVertex(OdGePoint3d(-6, 8, 0));
    const OdDbObjectId leaderId = appendToModelSpace(db, leader);
    leader.release();
    associate(leaderId, {{0, snapRef(OdDb::kOsModeNear, pathOf({arcId}), onArc)}});
    {
      OdDbTransformationScope scope(db, pathOf({arcId}), c.xform);
      ASSERT_EQ(openAs<OdDbArc>(arcId, OdDb::kForWrite)->transformBy(c.xform), eOk);
    }
    const OdGePoint3d moved = c.xform * onArc;
    EXPECT_TRUE(openAs<OdDbAlignedDimension>(alignedId)->xLine1Point().isEqualTo(moved, OdGeTol(1e-9)));
    EXPECT_EQ(openAs<OdDbAlignedDimension>(alignedId)->xLine2Point(), OdGePoint3d(10, 0, 0));
    EXPECT_TRUE(openAs<OdDbLeader>(leaderId)->vertexAt(0).isEqualTo(moved, OdGeTol(1e-9)));
    // The arc grows about its centre: the point goes out along its radius.
    OdDbArcPtr grown = openAs<OdDbArc>(arcId, OdDb::kForWrite);
    const OdGePoint3d centre = grown->center();
    grown->setRadius(grown->radius() * 2);
    grown.release();
    EXPECT_TRUE(openAs<OdDbLeader>(leaderId)->vertexAt(0).isEqualTo(centre + (moved - centre) * 2, OdGeTol(1e-9)));
  }
}

// A perpendicular foot on a line that an edit moves on its own is found again from its last point,
// which stays; with the last point's geometry in the edit too it goes along with both.
TEST_F(DimAssocFollow, PerpendicularFootOnAMovedLine_IsFoundAgainFromItsLastPointUnlessThatMovesToo) {
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(3, 2, 0));
  for (bool both : {false, true}) {
    SCOPED_TRACE(both ? "both lines moved" : "the line of the foot moved");
    const OdDbObjectId upright = addLine(OdGePoint3d(4, 6, 0), OdGePoint3d(4, 9, 0));
    const OdDbObjectId base = addLine(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setDatabaseDefaults(db);
    aligned->setXLine1Point(OdGePoint3d(4, 6, 0));
    aligned->setXLine2Point(OdGePoint3d(4, 0, 0));
    aligned->setDimLinePoint(OdGePoint3d(7, 3, 0));
    const OdDbObjectId alignedId = appendToModelSpace(db, aligned);
    aligned.release();
    const OdDbOsnapPointRefPtr from = snapRef(OdDb::kOsModeStart, pathOf({upright}), OdGePoint3d(4, 6, 0));
    const OdDbOsnapPointRefPtr foot = snapRef(OdDb::kOsModePerp, pathOf({base}), OdGePoint3d(4, 0, 0));
    foot->setLastPointRef(from);
    associate(alignedId, {{0, from}, {1, foot}});
    const OdDbObjectIdArray moved = both ? pathOf({base, upright}) : pathOf({base});
    {
      OdDbTransformationScope scope(db, moved, move);
      for (const OdDbObjectId& id : moved) ASSERT_EQ(openAs<OdDbLine>(id, OdDb::kForWrite)->transformBy(move), eOk);
    }
    OdDbAlignedDimensionPtr a = openAs<OdDbAlignedDimension>(alignedId);
    EXPECT_EQ(a->xLine1Point(), both ? OdGePoint3d(7, 8, 0) : OdGePoint3d(4, 6, 0));
    EXPECT_TRUE(a->xLine2Point().isEqualTo(both ? OdGePoint3d(7, 2, 0) : OdGePoint3d(4, 2, 0)));
  }
}

TEST_F(DimAssocFollow, LeaderFirstVertex_FollowsTheGeometry) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->setDatabaseDefaults(db);
  leader->appendVertex(OdGePoint3d(10, 0, 0));
  leader->appendVertex(OdGePoint3d(14, 4, 0));
  OdDbObjectId leaderId = appendToModelSpace(db, leader);
  leader.release();
  associate(leaderId, {{0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0))}});
  setLineEnd(OdGePoint3d(12, 1, 0));
  OdDbLeaderPtr l = openAs<OdDbLeader>(leaderId);
  EXPECT_EQ(l->vertexAt(0), OdGePoint3d(12, 1, 0));
  EXPECT_EQ(l->vertexAt(1), OdGePoint3d(14, 4, 0));
}

// A polyline (0,0)-(10,0), a quarter turn counter-clockwise about (10,10) to (20,10), then up to
// (20,20). An arc-length dimension measures its arc segment: both ends recorded with the start snap
// and the centre snap, each naming that segment (an edge numbered as its marker). The ends keep to
// the segment's ends and the centre to its centre through every edit of the polyline, a vertex edit
// and a mirror included, so that the dimension keeps measuring the segment.
TEST_F(DimAssocFollow, SnapsNamingAPolylineSegment_KeepToThatSegmentThroughEveryEdit) {
  struct Edit {
    const char* name;
    std::function<void(OdDbPolyline*)> apply;
  };
  const Edit edits[] = {
      {"move", [](OdDbPolyline* p) { p->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))); }},
      {"rotate", [](OdDbPolyline* p) { p->transformBy(OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis, {3, 4, 0})); }},
      {"scale", [](OdDbPolyline* p) { p->transformBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 1, 0))); }},
      {"mirror", [](OdDbPolyline* p) {
         p->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(-2, 0, 0), OdGeVector3d::kXAxis)));
       }},
      {"vertex edit", [](OdDbPolyline* p) { p->setPointAt(2, OdGePoint2d(24, 14)); }},
      {"vertex added after it", [](OdDbPolyline* p) { p->addVertexAt(3, OdGePoint2d(30, 30)); }},
  };
  const OdDbSubentId segment(OdDb::kEdgeSubentType, 2);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(0, 0));
    pl->addVertexAt(1, OdGePoint2d(10, 0), std::tan(kPi / 8));
    pl->addVertexAt(2, OdGePoint2d(20, 10));
    pl->addVertexAt(3, OdGePoint2d(20, 20));
    const OdDbObjectId plId = appendToModelSpace(db, pl);
    pl.release();
    OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
    arc->setDatabaseDefaults(db);
    arc->setCenterPoint(OdGePoint3d(10, 10, 0));
    arc->setXLine1Point(OdGePoint3d(10, 0, 0));
    arc->setXLine2Point(OdGePoint3d(20, 10, 0));
    arc->setArcPoint(OdGePoint3d(10 + 12 * std::sqrt(0.5), 10 - 12 * std::sqrt(0.5), 0));
    const OdDbObjectId arcId = appendToModelSpace(db, arc);
    arc.release();
    auto onSegment = [&](OdDb::OsnapMode mode, const OdGePoint3d& p) {
      OdDbOsnapPointRefPtr ref = snapRef(mode, pathOf({plId}), p);
      OdDbXrefFullSubentPath path = ref->idPath();
      path.setSubentId(segment);
      ref->setIdPath(path);
      return ref;
    };
    associate(arcId, {{0, onSegment(OdDb::kOsModeStart, OdGePoint3d(10, 0, 0))},
                      {1, onSegment(OdDb::kOsModeStart, OdGePoint3d(20, 10, 0))},
                      {2, onSegment(OdDb::kOsModeCen, OdGePoint3d(10, 10, 0))}});

    edit.apply(openAs<OdDbPolyline>(plId, OdDb::kForWrite).get());
    OdDbPolylinePtr after = openAs<OdDbPolyline>(plId);
    OdGePoint3d a, b;
    after->getPointAtParam(1.0, a);
    after->getPointAtParam(2.0, b);
    double from = 0.0, to = 0.0;
    after->getDistAtParam(1.0, from);
    after->getDistAtParam(2.0, to);
    OdGeCircArc3d seg;
    ASSERT_EQ(after->getArcSegAt(1, seg), eOk);
    OdDbArcDimensionPtr d = openAs<OdDbArcDimension>(arcId);
    EXPECT_TRUE(d->centerPoint().isEqualTo(seg.center(), OdGeTol(1e-9)));
    const bool inOrder = d->xLine1Point().isEqualTo(a, OdGeTol(1e-9));
    EXPECT_TRUE(inOrder || d->xLine1Point().isEqualTo(b, OdGeTol(1e-9)));
    EXPECT_TRUE(d->xLine2Point().isEqualTo(inOrder ? b : a, OdGeTol(1e-9)));
    EXPECT_NEAR(d->measurement(), to - from, 1e-9);
  }
}

// Copies made together (an edit command's Copy option) tie the copied dimension to the copied
// geometry: the copy's record names the copies and follows the copied line, while the original goes
// on following its own. A dimension copied without its geometry still names the original line, so
// transforming the copy on its own takes its association off.
TEST_F(DimAssocFollow, DeepCopies_NameTheCopiedGeometry_ADimensionCopiedAloneLetsGo) {
  associateBothEnds();
  auto copies = [&](const OdDbObjectIdArray& ids) {
    OdSmartPtr<OdDbIdMapping> map(new OdDbIdMapping());
    db->deepCloneObjects(ids, db->getModelSpaceId(), *map);
    OdDbObjectIdArray result;
    for (const OdDbObjectId& id : ids) {
      OdDbIdPair pair(id);
      EXPECT_TRUE(map->compute(pair));
      result.append(pair.value());
    }
    return result;
  };
  auto recordOf = [](const OdDbObjectId& owner) {
    OdDbObjectPtr object = owner.openObject();
    return openAs<OdDbDimAssoc>(openAs<OdDbDictionary>(object->extensionDictionary())->getAt(L"ACAD_DIMASSOC"));
  };
  const OdDbObjectIdArray both = copies(pathOf({lineId, dimId}));
  {
    OdDbDimAssocPtr record = recordOf(both[1]);
    EXPECT_EQ(record->dimObjId(), both[1]);
    EXPECT_EQ(record->pointRef(0)->idPath().leafId(), both[0]);
    EXPECT_EQ(record->pointRef(1)->idPath().leafId(), both[0]);
  }
  openAs<OdDbLine>(both[0], OdDb::kForWrite)->setEndPoint(OdGePoint3d(14, 0, 0));
  EXPECT_EQ(openAs<OdDbRotatedDimension>(both[1])->xLine2Point(), OdGePoint3d(14, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(10, 0, 0));
  setLineEnd(OdGePoint3d(12, 0, 0));
  EXPECT_EQ(dim()->xLine2Point(), OdGePoint3d(12, 0, 0));
  EXPECT_EQ(openAs<OdDbRotatedDimension>(both[1])->xLine2Point(), OdGePoint3d(14, 0, 0));

  const OdDbObjectIdArray alone = copies(pathOf({dimId}));
  EXPECT_EQ(recordOf(alone[0])->pointRef(0)->idPath().leafId(), lineId);
  {
    const OdGeMatrix3d up = OdGeMatrix3d::translation({0, 4, 0});
    OdDbTransformationScope scope(db, alone, up);
    ASSERT_EQ(openAs<OdDbEntity>(alone[0], OdDb::kForWrite)->transformBy(up), eOk);
  }
  OdDbObjectPtr copy = alone[0].openObject();
  EXPECT_TRUE(openAs<OdDbDictionary>(copy->extensionDictionary())->getAt(L"ACAD_DIMASSOC").isNull());
}

}  // namespace
