// Object snaps computed from the geometry under the aperture, nested through block references, and
// the snap record they leave for the running prompt.
#include "ServicesTestUtil.h"
#include "KyUserIO.h"

using namespace services;

namespace {

// A drawing with one of each kind the snaps meet.
class OsnapGeometryTest : public ServicesFixture {
protected:
  // The entities stand well apart so that a pick meets just the one it is meant for. The exception
  // is line1 and line2, which cross at (7,0) for the intersection tests.
  void SetUp() override {
    ServicesFixture::SetUp();
    line1 = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    line2 = addLine(OdGePoint3d(7, -2, 0), OdGePoint3d(7, 6, 0));
    circle = addCircle(OdGePoint3d(20, 0, 0), 3);
    arc = addArc(OdGePoint3d(30, 0, 0), 2, 0, kPi);
    // (40,0) to (44,0) straight, then a bulge-1 half circle to (48,0) passing (46,-2).
    pline = addPolyline({{40, 0, 0}, {44, 0, 1}, {48, 0, 0}});
    node = addPoint(OdGePoint3d(60, 0, 0));
    // Block B: a line from its origin to (2,0) and a reference of block I (a unit circle) at (1,1);
    // B is inserted at (70,0) turned a quarter, so its line runs from (70,0) to (70,2) and the circle
    // sits at (69,1).
    const OdDbObjectId inner = addBlock(L"I");
    innerCircle = addCircle(OdGePoint3d(0, 0, 0), 1, inner);
    const OdDbObjectId outer = addBlock(L"B");
    blockLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), outer);
    innerRef = addReference(inner, OdGePoint3d(1, 1, 0), 0.0, outer);
    outerRef = addReference(outer, OdGePoint3d(70, 0, 0), kPi / 2);
  }

  // An override snap at raw with the last point; the record it left, or null.
  const CKyOsnapInfo* snap(CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& raw,
                           const OdGePoint3d& last = OdGePoint3d()) {
    // The return value of ProcessPoint is kept in ok, because snap itself returns the record.
    // Tests can so tell a refused override from a missing record.
    ok = ipm()->ProcessPoint(raw, mode, &last);
    return ipm()->GetOsnapInfo(0);
  }

public:
  // These ids are public because the table below takes their addresses as &T::line1, which a
  // derived test class may not do with protected members of its base.
  OdDbObjectId line1, line2, circle, arc, pline, node, innerCircle, blockLine, innerRef, outerRef;
  bool ok = false;
};

// One pick and what it must yield. The point last matters only for tangent and perpendicular,
// which are drawn from it.
struct SnapCase {
  const char* name;
  CKyOsnapPoint::OsnapMode mode;
  OdGePoint3d raw, last;
  OdGePoint3d expected;
  // The main path, outermost first, by member.
  std::vector<OdDbObjectId OsnapGeometryTest::*> path;
};

typedef OsnapGeometryTest T;

TEST_F(OsnapGeometryTest, EachSnapModeFindsItsPointOnTheGeometry) {
  // Stands in for the last point in the rows whose mode does not use one.
  const OdGePoint3d o;
  // For the tangents, the last point (26,0) is 6 from the centre (20,0) of a circle of radius 3.
  // The angle at the centre has cosine 3/6, so it is 60 degrees, and the points are (20 + 1.5,
  // ±3·√3/2). The perpendicular from (30,6) runs towards the arc's centre (30,0) and meets the
  // radius of 2 at (30,2). Two blocks deep, the unit circle sits at (69,1), so its left quadrant
  // is (68,1).
  const std::vector<SnapCase> cases = {
      {"endpoint of a line", CKyOsnapPoint::kEndpoint, {9.8, 0.1, 0}, o, {10, 0, 0}, {&T::line1}},
      {"midpoint of a line", CKyOsnapPoint::kMidpoint, {5.3, 0.2, 0}, o, {5, 0, 0}, {&T::line1}},
      {"centre of a circle", CKyOsnapPoint::kCenter, {20.2, 0.1, 0}, o, {20, 0, 0}, {&T::circle}},
      {"quadrant of a circle", CKyOsnapPoint::kQuadrant, {20.1, 2.8, 0}, o, {20, 3, 0}, {&T::circle}},
      {"tangent from the last point", CKyOsnapPoint::kTangent, {21.4, 2.5, 0}, {26, 0, 0},
       {21.5, 3 * std::sqrt(3.0) / 2, 0}, {&T::circle}},
      {"perpendicular from the last point", CKyOsnapPoint::kPerpendicular, {3.2, 0.2, 0}, {3, 5, 0}, {3, 0, 0},
       {&T::line1}},
      {"nearest on a line", CKyOsnapPoint::kNearest, {2, 0.3, 0}, o, {2, 0, 0}, {&T::line1}},
      {"centre of an arc", CKyOsnapPoint::kCenter, {30.1, 0.1, 0}, o, {30, 0, 0}, {&T::arc}},
      {"endpoint of an arc", CKyOsnapPoint::kEndpoint, {27.9, 0.2, 0}, o, {28, 0, 0}, {&T::arc}},
      {"midpoint of a bulged polyline segment", CKyOsnapPoint::kMidpoint, {46.1, -1.8, 0}, o, {46, -2, 0},
       {&T::pline}},
      {"vertex of a polyline", CKyOsnapPoint::kEndpoint, {44.1, 0.2, 0}, o, {44, 0, 0}, {&T::pline}},
      {"centre of a polyline arc", CKyOsnapPoint::kCenter, {46.2, 0.1, 0}, o, {46, 0, 0}, {&T::pline}},
      {"node of a point", CKyOsnapPoint::kNode, {60.2, 0.2, 0}, o, {60, 0, 0}, {&T::node}},
      {"insertion of a block reference", CKyOsnapPoint::kInsertion, {70.1, 0.1, 0}, o, {70, 0, 0}, {&T::outerRef}},
      {"endpoint inside a block reference", CKyOsnapPoint::kEndpoint, {70.1, 1.9, 0}, o, {70, 2, 0},
       {&T::outerRef, &T::blockLine}},
      {"quadrant two blocks deep", CKyOsnapPoint::kQuadrant, {68.1, 1.0, 0}, o, {68, 1, 0},
       {&T::outerRef, &T::innerRef, &T::innerCircle}},
      {"insertion of a nested reference", CKyOsnapPoint::kInsertion, {69.1, 1.1, 0}, o, {69, 1, 0},
       {&T::outerRef, &T::innerRef}},
      // Centres, tangents and perpendiculars come from the curve under the aperture, however far
      // their points lie from it; of two tangents the one nearer the cursor.
      {"centre of a circle picked on its curve", CKyOsnapPoint::kCenter, {20.1, 2.9, 0}, o, {20, 0, 0},
       {&T::circle}},
      {"centre of an arc picked on its curve", CKyOsnapPoint::kCenter, {30, 2.1, 0}, o, {30, 0, 0}, {&T::arc}},
      {"centre of the polyline arc picked on it", CKyOsnapPoint::kCenter, {46.1, -1.9, 0}, o, {46, 0, 0},
       {&T::pline}},
      {"tangent picked across the circle", CKyOsnapPoint::kTangent, {20, 3.05, 0}, {26, 0, 0},
       {21.5, 3 * std::sqrt(3.0) / 2, 0}, {&T::circle}},
      {"the other tangent", CKyOsnapPoint::kTangent, {20, -3.05, 0}, {26, 0, 0},
       {21.5, -3 * std::sqrt(3.0) / 2, 0}, {&T::circle}},
      {"perpendicular picked away from its foot", CKyOsnapPoint::kPerpendicular, {8.5, 0.1, 0}, {3, 5, 0},
       {3, 0, 0}, {&T::line1}},
      {"perpendicular onto the arc picked on it", CKyOsnapPoint::kPerpendicular, {28.1, 0.3, 0}, {30, 6, 0},
       {30, 2, 0}, {&T::arc}},
  };
  for (const SnapCase& c : cases) {
    const CKyOsnapInfo* info = snap(c.mode, c.raw, c.last);
    // Leaves the test at the first pick without a record, since the lines below read through info.
    ASSERT_TRUE(ok && info) << c.name;
    EXPECT_EQ(info->GetOsnapMode(), c.mode) << c.name;
    EXPECT_TRUE(samePoint(info->GetPoint(), c.expected, 1e-9)) << c.name;
    EXPECT_TRUE(samePoint(ipm()->GetComputedPoint(), c.expected, 1e-9)) << c.name;
    // The raw point must stay as it was picked; only the computed point moves to the snap.
    EXPECT_TRUE(samePoint(ipm()->GetRawPoint(), c.raw)) << c.name;
    OdDbObjectIdArray want;
    // Each member pointer is read from this fixture to get the id. The order counts in the
    // comparison: the outermost reference first, the picked entity last.
    for (auto member : c.path) want.append(this->*member);
    EXPECT_TRUE(info->GetPath(CKyOsnapInfo::kMainPath).objectIds() == want) << c.name;
    // A snap to one entity fills only the main path.
    EXPECT_TRUE(info->GetPath(CKyOsnapInfo::kSecondPath).objectIds().isEmpty()) << c.name;
  }
}

// A centre, tangent or perpendicular needs its point or its curve under the aperture.
TEST_F(OsnapGeometryTest, CurveSnapsWithNeitherPointNorCurveUnderTheAperture_FindNothing) {
  // (21,1) is about 1.41 from the centre and 1.59 from the circle itself, both beyond the aperture
  // of half a unit. The perpendicular pick is a full unit above line1.
  EXPECT_EQ(snap(CKyOsnapPoint::kCenter, OdGePoint3d(21, 1, 0)), nullptr);
  EXPECT_EQ(snap(CKyOsnapPoint::kTangent, OdGePoint3d(21, 1, 0), OdGePoint3d(26, 0, 0)), nullptr);
  EXPECT_EQ(snap(CKyOsnapPoint::kPerpendicular, OdGePoint3d(8.5, 1, 0), OdGePoint3d(3, 5, 0)), nullptr);
  // ok holds the outcome of the last call only: an override that finds nothing makes ProcessPoint
  // return false.
  EXPECT_FALSE(ok);
}

// An intersection fills both paths. The entity added first, line1, is the main one at index 1, and
// the other is at index 0. An index outside these two gives an empty path and no error.
TEST_F(OsnapGeometryTest, IntersectionNamesBothEntities_MainAtPathOneSecondAtPathZero) {
  const CKyOsnapInfo* info = snap(CKyOsnapPoint::kIntersection, OdGePoint3d(7.2, 0.2, 0));
  ASSERT_TRUE(ok && info);
  EXPECT_EQ(info->GetOsnapMode(), CKyOsnapPoint::kIntersection);
  EXPECT_TRUE(samePoint(info->GetPoint(), OdGePoint3d(7, 0, 0)));
  EXPECT_TRUE(info->GetPath(1).objectIds() == ids({line1}));
  EXPECT_TRUE(info->GetPath(0).objectIds() == ids({line2}));
  EXPECT_TRUE(info->GetPath(2).objectIds().isEmpty());
  EXPECT_TRUE(info->GetPath(-1).objectIds().isEmpty());
}

TEST_F(OsnapGeometryTest, ApparentIntersectionOfLinesAtDifferentHeights) {
  // Seen from above the two lines cross at (0,10), but one lies at height 4 and the other at 0.
  const OdDbObjectId high = addLine(OdGePoint3d(-5, 10, 4), OdGePoint3d(5, 10, 4));
  const OdDbObjectId low = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(0, 15, 0));
  // They do not meet in space, so there is no true intersection.
  EXPECT_EQ(snap(CKyOsnapPoint::kIntersection, OdGePoint3d(0.1, 10.1, 0)), nullptr);
  EXPECT_FALSE(ok);
  const CKyOsnapInfo* info = snap(CKyOsnapPoint::kApparentIntersection, OdGePoint3d(0.1, 10.1, 0));
  ASSERT_TRUE(ok && info);
  // The apparent point is taken on the main entity, so its height is 4, that of the upper line,
  // although the pick was made at height 0.
  EXPECT_TRUE(samePoint(info->GetPoint(), OdGePoint3d(0, 10, 4)));
  EXPECT_TRUE(info->GetPath(1).objectIds() == ids({high}));
  EXPECT_TRUE(info->GetPath(0).objectIds() == ids({low}));
}

TEST_F(OsnapGeometryTest, TheApertureReachesHalfAUnitAtTheDefaultZoom) {
  struct Reach {
    double x;
    bool snaps;
  };
  // All four picks are measured from the end of line1 at x = 10: 0.45 and 0.48 are within reach,
  // 0.55 on either side is not.
  for (const Reach r : {Reach{10.45, true}, Reach{10.55, false}, Reach{9.52, true}, Reach{9.45, false}}) {
    const CKyOsnapInfo* info = snap(CKyOsnapPoint::kEndpoint, OdGePoint3d(r.x, 0, 0));
    EXPECT_EQ(ok, r.snaps) << r.x;
    EXPECT_EQ(info != nullptr, r.snaps) << r.x;
    if (!r.snaps) {
      // After a miss the computed point is the raw one.
      EXPECT_TRUE(samePoint(ipm()->GetComputedPoint(), OdGePoint3d(r.x, 0, 0))) << r.x;
    }
  }
  // Zoomed in twice as far, the aperture covers half the distance.
  document()->GetActiveView()->SetPixelsPerUnit(40.0);
  // At 40 pixels per unit the reach is a quarter of a unit, so 0.3 misses and 0.2 still snaps.
  EXPECT_EQ(snap(CKyOsnapPoint::kEndpoint, OdGePoint3d(10.3, 0, 0)), nullptr);
  EXPECT_NE(snap(CKyOsnapPoint::kEndpoint, OdGePoint3d(10.2, 0, 0)), nullptr);
}

TEST_F(OsnapGeometryTest, DistanceIsSeenAlongTheViewSoHeightDoesNotMatter) {
  const OdDbObjectId raised = addLine(OdGePoint3d(0, 20, 5), OdGePoint3d(4, 20, 5));
  // The pick is 5 below the line's end, but in plan only about 0.28 from it. The snapped point
  // carries the height of the end, not that of the pick.
  const CKyOsnapInfo* info = snap(CKyOsnapPoint::kEndpoint, OdGePoint3d(4.2, 20.2, 0));
  ASSERT_TRUE(info);
  EXPECT_TRUE(samePoint(info->GetPoint(), OdGePoint3d(4, 20, 5)));
  EXPECT_TRUE(info->GetPath(1).objectIds() == ids({raised}));
}

TEST_F(OsnapGeometryTest, NearestCandidateWinsAndEqualDistancesKeepTheModeOrder) {
  db()->setOSMODE(1 | 2 | 32);  // endpoint, midpoint, intersection
  // With kNone as the mode the running modes of OSMODE apply. The crossing at (7,0) is about 0.11
  // from the pick.
  ipm()->ProcessPoint(OdGePoint3d(7.1, 0.05, 0), CKyOsnapPoint::kNone, nullptr);
  const CKyOsnapInfo* info = ipm()->GetOsnapInfo(0);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetOsnapMode(), CKyOsnapPoint::kIntersection);
  // Where two lines share an end, the endpoint comes before the intersection.
  const OdDbObjectId a = addLine(OdGePoint3d(0, 30, 0), OdGePoint3d(5, 30, 0));
  addLine(OdGePoint3d(5, 30, 0), OdGePoint3d(5, 35, 0));
  // The shared end (5,30) is an endpoint and an intersection at the same distance, about 0.14, so
  // the order of the modes decides. Of the two lines, the one added first is named in the path.
  ipm()->ProcessPoint(OdGePoint3d(5.1, 30.1, 0), CKyOsnapPoint::kNone, nullptr);
  info = ipm()->GetOsnapInfo(0);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetOsnapMode(), CKyOsnapPoint::kEndpoint);
  EXPECT_TRUE(info->GetPath(1).objectIds() == ids({a}));
}

TEST_F(OsnapGeometryTest, RunningSnapsFollowOsmodeAndAreOffByDefault) {
  ASSERT_EQ(db()->getOSMODE(), 0);
  // Without an override, a point that snaps to nothing is still a good point: the call returns
  // true and there is simply no record. An override in the same position returns false.
  EXPECT_TRUE(ipm()->ProcessPoint(OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kNone, nullptr));
  EXPECT_EQ(ipm()->GetOsnapInfo(0), nullptr);
  EXPECT_TRUE(samePoint(ipm()->GetComputedPoint(), OdGePoint3d(9.8, 0.1, 0)));

  db()->setOSMODE(1);
  EXPECT_TRUE(ipm()->ProcessPoint(OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kNone, nullptr));
  ASSERT_NE(ipm()->GetOsnapInfo(0), nullptr);
  EXPECT_TRUE(samePoint(ipm()->GetComputedPoint(), OdGePoint3d(10, 0, 0)));
  // A running snap that finds nothing leaves the point where it is, without complaint.
  EXPECT_TRUE(ipm()->ProcessPoint(OdGePoint3d(15, 15, 0), CKyOsnapPoint::kNone, nullptr));
  EXPECT_EQ(ipm()->GetOsnapInfo(0), nullptr);

  db()->setOSMODE(1 | 0x4000);  // the off bit keeps the modes but disables them
  ipm()->ProcessPoint(OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kNone, nullptr);
  EXPECT_EQ(ipm()->GetOsnapInfo(0), nullptr);
}

TEST_F(OsnapGeometryTest, HiddenGeometryIsNotSnappedTo) {
  OdDbEntityPtr l = odOpen<OdDbEntity>(line1, OdDb::kForWrite);
  l->setVisibility(OdDb::kInvisible);
  // Letting go of the pointer closes the line, so that the new visibility is in force when the
  // snap opens it.
  l.release();
  // The pick lies about 0.14 from the start of line1, close enough to snap if the line were
  // visible.
  const CKyOsnapInfo* info = snap(CKyOsnapPoint::kEndpoint, OdGePoint3d(0.1, 0.1, 0));
  EXPECT_EQ(info, nullptr);
}

// A script line may begin with a mode name, such as end or mid, which overrides OSMODE for that
// one point. Where the override finds nothing, the prompt shows its invalid-input message and
// reads the next line: (50,50) is refused and 1,2 is taken.
TEST_F(OsnapGeometryTest, ScriptedPointsSnapOnlyWithAnOverrideOrRunningModes) {
  struct Case {
    const char* name;
    int osmode;
    QStringList lines;
    OdGePoint3d expected;
    bool invalidShown;
  };
  const std::vector<Case> cases = {
      {"plain coordinates", 0, {"9.9,0.1"}, {9.9, 0.1, 0}, false},
      {"override near the end", 0, {"end 9.9,0.1"}, {10, 0, 0}, false},
      {"override of another mode", 0, {"mid 5.2,-0.3"}, {5, 0, 0}, false},
      {"running endpoint snap", 1, {"9.9,0.1"}, {10, 0, 0}, false},
      {"override with nothing there asks again", 0, {"end 50,50", "1,2"}, {1, 2, 0}, true},
  };
  for (const Case& c : cases) {
    // Set in each round, since the drawing is shared by all the cases and would keep the mode of
    // the one before.
    db()->setOSMODE(static_cast<OdInt16>(c.osmode));
    Script(c.lines);
    // Cleared so that the check for the message sees the output of this case alone.
    ClearOut();
    OdGePoint3d p;
    EXPECT_EQ(io()->GetPoint(CKyString("Specify point"), nullptr, nullptr, p, nullptr,
                             CKyString("Invalid point input.")),
              kResultNormal)
        << c.name;
    EXPECT_TRUE(samePoint(p, c.expected)) << c.name;
    EXPECT_EQ(out().join('\n').contains("Invalid point input."), c.invalidShown) << c.name;
  }
}

TEST(OsnapPoint, ConvertOsnapModeMapsTheStartPointAndKeepsTheOthers) {
  const struct {
    CKyOsnapPoint::OsnapMode host;
    int sdk;
  } cases[] = {{CKyOsnapPoint::kStartpoint, OdDb::kOsModeStart},
               {CKyOsnapPoint::kEndpoint, OdDb::kOsModeEnd},
               {CKyOsnapPoint::kIntersection, OdDb::kOsModeIntersec},
               {CKyOsnapPoint::kNearest, OdDb::kOsModeNear},
               {CKyOsnapPoint::kApparentIntersection, 12},
               {CKyOsnapPoint::kTracking, 15},
               {CKyOsnapPoint::kNone, 0},
               {CKyOsnapPoint::kInvalid, -1}};
  // Compared as integers because some rows give a plain number in place of an SDK name. kNone must
  // stay 0 and kInvalid -1.
  for (const auto& c : cases) EXPECT_EQ(static_cast<int>(CKyOsnapPoint::ConvertOsnapMode(c.host)), c.sdk) << c.host;
}

}  // namespace
