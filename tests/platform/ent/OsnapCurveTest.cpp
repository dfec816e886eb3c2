// Object snaps of curves, for each mode, from the geometry.
#include "CurveTestUtil.h"
#include "DbEllipse.h"
#include "DbPoint.h"
#include <cmath>
#include <functional>

using namespace curvestest;

namespace {

// Checks object snaps and pick distances of curves against points worked out by hand. Most of it
// is a table: a row names a curve factory, a snap mode and the points that go in, and one
// parameterised test asks the entity for its snaps and compares them with the expected points. The
// tests after it use a tilted view and pickDistance. They also show the marker's path: a pick
// reports the segment it hit, and that marker, handed back to getOsnapPoints, limits the snaps to
// the segment.
struct SnapCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
  OdDb::OsnapMode mode;
  OdGePoint3d pick;
  // The point drawn from, on which the perpendicular and tangent snaps depend.
  OdGePoint3d last;
  // Empty means that the mode has no point on this curve; the call must still return eOk.
  std::vector<OdGePoint3d> expected;
  // 0 stands for the whole entity, n for segment n counted from 1. For the bulged polyline's ends,
  // 0 gives three points and 1 gives two.
  OdGsMarker marker;
};

// The returned pointer takes its own reference before the helper's temporary lets go, so the
// entity survives the return.
OdDbEntityPtr line() { return makeLine({0, 0, 0}, {10, 0, 0}).get(); }
OdDbEntityPtr quarterArc() { return makeArc({0, 0, 0}, 2.0, 0, 90).get(); }
OdDbEntityPtr unitCircle() { return makeCircle({0, 0, 0}, 1.0).get(); }
// Straight from (0,0) to (10,0), then a half circle about (10,5) through (15,5) to (10,10).
OdDbEntityPtr bulged() { return makePolyline({{0, 0, 0}, {10, 0, 1.0}, {10, 10, 0}}).get(); }

// Snaps must lie on the curve itself. The foot of the perpendicular from (12,4) would be (12,0),
// past the line's end at 10, so nothing is expected. The bulged polyline lacks the quadrant (5,5),
// as its arc is just the right half of the circle.
std::vector<SnapCase> snapCases() {
  // Tangent points lie where the cosine is radius over distance. From (4,0) to the arc of radius 2
  // that is 2/4, or 60 degrees: (1, r3). The mirrored point lies outside the quarter arc and drops
  // out. The full circle keeps both, at (0.5, ±r3/2). r2 places the 45 degree point of the arc at
  // (r2, r2).
  const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
  // The origin, given as last point where the mode has no use for one.
  const OdGePoint3d o;
  return {
      {"line end", line, OdDb::kOsModeEnd, {1, 1, 0}, o, {{0, 0, 0}, {10, 0, 0}}, 0},
      {"line mid", line, OdDb::kOsModeMid, {1, 1, 0}, o, {{5, 0, 0}}, 0},
      {"line start", line, OdDb::kOsModeStart, {9, 1, 0}, o, {{0, 0, 0}}, 0},
      {"line perpendicular", line, OdDb::kOsModePerp, {1, 1, 0}, {3, 4, 0}, {{3, 0, 0}}, 0},
      {"line perpendicular off its end", line, OdDb::kOsModePerp, {1, 1, 0}, {12, 4, 0}, {}, 0},
      {"line nearest", line, OdDb::kOsModeNear, {7, 0.2, 3}, o, {{7, 0, 0}}, 0},
      {"line has no center", line, OdDb::kOsModeCen, {1, 1, 0}, o, {}, 0},
      {"line has no tangent", line, OdDb::kOsModeTan, {1, 1, 0}, {3, 4, 0}, {}, 0},
      {"arc end", quarterArc, OdDb::kOsModeEnd, {1, 1, 0}, o, {{2, 0, 0}, {0, 2, 0}}, 0},
      {"arc mid", quarterArc, OdDb::kOsModeMid, {1, 1, 0}, o, {{r2, r2, 0}}, 0},
      {"arc center", quarterArc, OdDb::kOsModeCen, {1, 1, 0}, o, {{0, 0, 0}}, 0},
      {"arc quadrants in its sweep", quarterArc, OdDb::kOsModeQuad, {1, 1, 0}, o, {{2, 0, 0}, {0, 2, 0}}, 0},
      {"arc perpendicular", quarterArc, OdDb::kOsModePerp, {1, 1, 0}, {4, 4, 0}, {{r2, r2, 0}}, 0},
      {"arc tangent", quarterArc, OdDb::kOsModeTan, {1, 1, 0}, {4, 0, 0}, {{1, r3, 0}}, 0},
      {"arc nearest", quarterArc, OdDb::kOsModeNear, {3, 3, 0}, o, {{r2, r2, 0}}, 0},
      {"circle has no end", unitCircle, OdDb::kOsModeEnd, {1, 0, 0}, o, {}, 0},
      {"circle center", unitCircle, OdDb::kOsModeCen, {1, 0, 0}, o, {{0, 0, 0}}, 0},
      {"circle quadrants", unitCircle, OdDb::kOsModeQuad, {1, 0, 0}, o,
       {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 0},
      {"circle perpendicular", unitCircle, OdDb::kOsModePerp, {1, 0, 0}, {3, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}, 0},
      {"circle tangent", unitCircle, OdDb::kOsModeTan, {1, 0, 0}, {2, 0, 0}, {{0.5, r3 / 2, 0}, {0.5, -r3 / 2, 0}},
       0},
      {"circle tangent from inside", unitCircle, OdDb::kOsModeTan, {1, 0, 0}, {0.5, 0, 0}, {}, 0},
      {"polyline end", bulged, OdDb::kOsModeEnd, {1, 1, 0}, o, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0},
      {"polyline end of the picked segment", bulged, OdDb::kOsModeEnd, {1, 1, 0}, o, {{0, 0, 0}, {10, 0, 0}}, 1},
      {"polyline mid", bulged, OdDb::kOsModeMid, {1, 1, 0}, o, {{5, 0, 0}, {15, 5, 0}}, 0},
      {"polyline center", bulged, OdDb::kOsModeCen, {1, 1, 0}, o, {{10, 5, 0}}, 0},
      {"polyline quadrants", bulged, OdDb::kOsModeQuad, {1, 1, 0}, o, {{10, 0, 0}, {15, 5, 0}, {10, 10, 0}}, 0},
      {"polyline perpendicular", bulged, OdDb::kOsModePerp, {1, 1, 0}, {20, 5, 0}, {{15, 5, 0}}, 0},
      {"polyline tangent", bulged, OdDb::kOsModeTan, {1, 1, 0}, {20, 5, 0},
       {{12.5, 5 + 2.5 * r3, 0}, {12.5, 5 - 2.5 * r3, 0}}, 0},
      {"polyline nearest", bulged, OdDb::kOsModeNear, {16, 5, 0}, o, {{15, 5, 0}}, 0},
      {"point node", [] { return OdDbEntityPtr(new OdDbPoint(OdGePoint3d(3, 4, 5))); }, OdDb::kOsModeNode,
       {3, 4, 0}, o, {{3, 4, 5}}, 0},
      {"ellipse quadrants", [] {
         OdDbEllipsePtr e = OdDbEllipse::createObject();
         // The ratio 0.5 makes the minor half axis 1.5, hence the quadrants at (0, ±1.5).
         e->set({0, 0, 0}, OdGeVector3d::kZAxis, {3, 0, 0}, 0.5);
         return OdDbEntityPtr(e.get());
       },
       OdDb::kOsModeQuad, {1, 1, 0}, o, {{3, 0, 0}, {0, 1.5, 0}, {-3, 0, 0}, {0, -1.5, 0}}, 0},
  };
}

class CurveSnaps : public ::testing::TestWithParam<SnapCase> {};

TEST_P(CurveSnaps, GivesThePointsOfTheMode) {
  const SnapCase& c = GetParam();
  OdDbEntityPtr ent = c.make();
  OdGePoint3dArray points;
  // The identity as view transform means looking along Z, so the height of a pick, such as 3 in
  // the nearest row, does not matter.
  ASSERT_EQ(ent->getOsnapPoints(c.mode, c.marker, c.pick, c.last, OdGeMatrix3d::kIdentity, points), eOk);
  EXPECT_TRUE(samePoints(points, c.expected));
}

INSTANTIATE_TEST_SUITE_P(CurveModes, CurveSnaps, ::testing::ValuesIn(snapCases()),
                         [](const ::testing::TestParamInfo<SnapCase>& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(OsnapNearest, FollowsTheViewDirectionOfTheViewTransform) {
  // A line along X at height 5; the view looks along (0,1,-1) normalized: world to eye turns that
  // direction onto the eye's Z axis.
  OdDbLinePtr l = makeLine({0, 0, 5}, {10, 0, 5});
  OdGeVector3d viewDir = OdGeVector3d(1, 0, -1).normal();
  OdGeMatrix3d eyeToWorld;
  // The eye's axes in world terms: X is world Y, and the cross product gives a Y square to both,
  // so the three form a right-handed system.
  eyeToWorld.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d(0, 1, 0), viewDir.crossProduct(OdGeVector3d(0, 1, 0)),
                            viewDir);
  OdGePoint3dArray points;
  // The matrix built above leads from eye to world, while the call wants world to eye, hence the
  // inverse.
  ASSERT_EQ(l->getOsnapPoints(OdDb::kOsModeNear, 0, {2, 0, 0}, {}, eyeToWorld.inverse(), points), eOk);
  // (2,0,0) seen along (1,0,-1) hides (−3,0,5)…(7,0,−5): the line at height 5 shows at x = -3,
  // outside it, so its start is the nearest point seen.
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(near(points[0], {0, 0, 5}));
}

TEST(OsnapPick, PolylinePickReportsTheSegmentAsMarker) {
  OdDbEntityPtr pl = bulged();
  // No segment has this number, so a marker left unwritten would fail the checks.
  OdGsMarker marker = -1;
  // The pick is 0.1 outside (15,5), on the half circle, which is the second segment.
  double d = pl->pickDistance({15.1, 5, 0}, OdGeVector3d::kZAxis, &marker);
  EXPECT_NEAR(d, 0.1, 1e-9);
  EXPECT_EQ(marker, 2);
  d = pl->pickDistance({4, -0.2, 8}, OdGeVector3d::kZAxis, &marker);
  EXPECT_NEAR(d, 0.2, 1e-9);
  EXPECT_EQ(marker, 1);
  OdGePoint3dArray points;
  // With marker 1 the middle of the half circle, (15,5), is left out; the table's polyline mid row
  // with marker 0 has both.
  ASSERT_EQ(pl->getOsnapPoints(OdDb::kOsModeMid, marker, {4, 0, 0}, {}, OdGeMatrix3d::kIdentity, points), eOk);
  EXPECT_TRUE(samePoints(points, {{5, 0, 0}}));
}

TEST(OsnapPick, DistanceIsMeasuredAcrossTheViewDirection) {
  OdDbCirclePtr c = makeCircle({0, 0, 0}, 2.0);
  // The height of 50 lies along the view and does not count: 2.3 - 2 = 0.3.
  EXPECT_NEAR(c->pickDistance({2.3, 0, 50}, OdGeVector3d::kZAxis), 0.3, 1e-9);
  // The distance is to the curve, not to the disc, so a pick at the centre is one radius away.
  EXPECT_NEAR(c->pickDistance({0, 0, 0}, OdGeVector3d::kZAxis), 2.0, 1e-9);
  OdDbPoint pt(OdGePoint3d(1, 1, 1));
  EXPECT_NEAR(pt.pickDistance({1, 1.5, -4}, OdGeVector3d::kZAxis), 0.5, 1e-12);
}

}  // namespace
