/*
 * Checks circular arcs in space and in the plane: how they are built, transformed, measured and
 * intersected. Most expected values are worked out by hand on small circles, while the transform
 * tests map points of the arc by the matrix first and compare them with the arc changed
 * afterwards. Arcs run counterclockwise about their normal from start to end, which is why mirrors
 * and three-point construction must choose the normal's side. Failing calls are checked too, for
 * the result they return and for leaving the arc as it was.
 */
#include "Ge/GeCircArc2d.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeLine2d.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePlane.h"
#include "GeTestUtil.h"

namespace {

// A quarter-and-a-bit arc off the origin in a tilted plane: 30° to 160° about (1, 1, 2).
OdGeCircArc3d tiltedArc() {
  // Not of unit length on purpose: the transform test expects a unit normal and a radius of
  // exactly 2.5 times the scale.
  OdGeVector3d n(1, 1, 2);
  return OdGeCircArc3d(OdGePoint3d(2, -1, 3), n, n.perpVector(), 2.5, OdaToRadian(30), OdaToRadian(160));
}

// The scale is the factor by which the matrix multiplies lengths, and so the radius. It stays
// positive for mirrors.
struct XformCase {
  const char* name;
  OdGeMatrix3d m;
  double scale;
};

class GeCircArc3dTransform : public ::testing::TestWithParam<XformCase> {};

// Start, middle and end together fix the arc and its direction, so an arc that took the other way
// round between the same ends would fail at the middle.
TEST_P(GeCircArc3dTransform, EndsAndMidFollowTheMatrix) {
  const XformCase& c = GetParam();
  OdGeCircArc3d arc = tiltedArc();
  // These images must be taken before transformBy, which changes the arc in place.
  const OdGePoint3d s = c.m * arc.startPoint(), e = c.m * arc.endPoint(), mid = c.m * arc.midPoint();
  const OdGePoint3d centre = c.m * arc.center();
  ASSERT_TRUE(arc.transformBy(c.m));
  EXPECT_GE_NEAR(arc.startPoint(), s);
  EXPECT_GE_NEAR(arc.endPoint(), e);
  EXPECT_GE_NEAR(arc.midPoint(), mid);
  EXPECT_GE_NEAR(arc.center(), centre);
  EXPECT_NEAR(arc.radius(), 2.5 * c.scale, 1e-12);
  // The sweep stays 160 - 30 = 130 degrees even under a mirror, because the normal turns over
  // instead of the sweep becoming negative.
  EXPECT_NEAR(arc.endAng() - arc.startAng(), OdaToRadian(130), 1e-12);
  EXPECT_NEAR(arc.normal().length(), 1.0, 1e-12);
  EXPECT_NEAR(arc.refVec().dotProduct(arc.normal()), 0.0, 1e-12);
}

// The two mirrors cover both ways of reversing orientation, in a plane and through a point. The
// last row applies its scaling first and its translation last.
INSTANTIATE_TEST_SUITE_P(
    Matrices, GeCircArc3dTransform,
    ::testing::Values(
        XformCase{"translated", OdGeMatrix3d::translation(OdGeVector3d(10, -20, 5)), 1.0},
        XformCase{"rotated", OdGeMatrix3d::rotation(1.1, OdGeVector3d(0.3, -1, 0.2), OdGePoint3d(4, 4, 4)), 1.0},
        XformCase{"uniformlyScaled", OdGeMatrix3d::scaling(3.0, OdGePoint3d(1, 2, 3)), 3.0},
        XformCase{"mirrored", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0))), 1.0},
        XformCase{"mirroredThroughPoint", OdGeMatrix3d::mirroring(OdGePoint3d(1, 1, 1)), 1.0},
        XformCase{"scaledRotatedMoved",
                  OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::rotation(2.0, OdGeVector3d::kZAxis) *
                      OdGeMatrix3d::scaling(0.5),
                  0.5}),
    [](const ::testing::TestParamInfo<XformCase>& info) { return std::string(info.param.name); });

// A factor of 2 along X alone would turn this tilted circle into an ellipse, which this type
// cannot hold, so the call has to refuse before it changes anything.
TEST(GeCircArc3d, TransformBy_NonUniformScale_FailsAndLeavesArc) {
  OdGeCircArc3d arc = tiltedArc();
  const OdGePoint3d s = arc.startPoint();
  EXPECT_FALSE(arc.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))));
  EXPECT_GE_NEAR(arc.startPoint(), s);
  EXPECT_DOUBLE_EQ(arc.radius(), 2.5);
  // Stretching along the normal alone keeps the circle a circle.
  OdGeCircArc3d flat(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 2.0);
  // Within the circle's plane both factors are 3, so the radius goes from 2 to 6.
  EXPECT_TRUE(flat.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(3, 3, 1))));
  EXPECT_DOUBLE_EQ(flat.radius(), 6.0);
}

// The mirrored arc runs from (-1, 0, 0) to (0, 1, 0). That is a quarter turn only when seen about
// -Z; about +Z the same ends would give three quarters.
TEST(GeCircArc3d, Mirror_TurnsNormalOver) {
  OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, OdaPI2);
  ASSERT_TRUE(arc.transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis))));
  EXPECT_GE_NEAR(arc.normal(), OdGeVector3d(0, 0, -1));
  EXPECT_GE_NEAR(arc.startPoint(), OdGePoint3d(-1, 0, 0));
  EXPECT_GE_NEAR(arc.endPoint(), OdGePoint3d(0, 1, 0));
}

// A negative param means that the row does not state one, and the test then checks only its range.
struct NearCase {
  const char* name;
  OdGePoint3d query;
  OdGePoint3d closest;
  double param;
};

// Radius-2 arc from 0° to 90° about +Z at the origin.
TEST(GeCircArc3d, ClosestPointAndParam_Table) {
  OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, OdaPI2);
  const double r = std::sqrt(2.0);
  const NearCase cases[] = {
      {"onArcInside", {1, 1, 0}, {r, r, 0}, OdaPI / 4},
      {"onArcOutsideAbove", {3, 3, 5}, {r, r, 0}, OdaPI / 4},
      {"atStart", {2, 0, 0}, {2, 0, 0}, 0.0},
      {"justBeforeStart", {2, -1e-11, 0}, {2, 0, 0}, 0.0},
      {"pastEndNearerEnd", {-1, 3, 0}, {0, 2, 0}, std::atan2(3.0, -1.0)},
      {"oppositeNearerStart", {-1, -3, 0}, {2, 0, 0}, -1.0},
  };
  // The closest point is held to the arc, but the parameter is not: (-1, 3, 0) is nearest to the
  // end at 90 degrees while its parameter is about 108 degrees.
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE_NEAR(arc.closestPointTo(c.query), c.closest);
    if (c.param >= 0.0) {
      EXPECT_NEAR(arc.paramOf(c.query), c.param, 1e-9);
    }
    double p = arc.paramOf(c.query);
    // Parameters lie within one turn from the start angle. The slack below lets a point a hair
    // before the start count as the start instead of wrapping to nearly a full turn.
    EXPECT_GE(p, arc.startAng() - 1e-9);
    EXPECT_LT(p, arc.startAng() + Oda2PI);
  }
  // Points on the axis are equally far from the whole arc, so the choice is settled by convention:
  // the start point.
  EXPECT_GE_NEAR(arc.closestPointTo(OdGePoint3d(0, 0, 7)), arc.startPoint());  // on the axis
  // The foot lies in the direction of 45 degrees, inside the arc, so the distance is sqrt(18) - 2,
  // about 2.243.
  EXPECT_NEAR(arc.distanceTo(OdGePoint3d(3, 3, 0)), 3 * r - 2, 1e-12);
  EXPECT_TRUE(arc.isOn(OdGePoint3d(0, 2, 0)));
  // On the full circle, but at 270 degrees and so outside the quarter.
  EXPECT_FALSE(arc.isOn(OdGePoint3d(0, -2, 0)));
}

TEST(GeCircArc3d, ParamOf_MeasuresFromRefVecAboutNormal) {
  OdGeCircArc3d arc(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 1.0, 0.0, Oda2PI);
  // About -Z, +Y turns towards +X.
  EXPECT_NEAR(arc.paramOf(OdGePoint3d(2, 1, 1)), OdaPI2, 1e-12);
  EXPECT_GE_NEAR(arc.evalPoint(OdaPI2), OdGePoint3d(2, 1, 1));
  EXPECT_TRUE(arc.isClosed());
  EXPECT_NEAR(arc.length(), Oda2PI, 1e-12);
}

// An end angle below the start is raised by a full turn: 350 to 10 degrees becomes 350 to 370, a
// sweep of 20.
TEST(GeCircArc3d, Angles_EndKeptWithinOneTurnAfterStart) {
  OdGeCircArc3d arc(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, OdaToRadian(350), OdaToRadian(10));
  EXPECT_NEAR(arc.endAng() - arc.startAng(), OdaToRadian(20), 1e-12);
  EXPECT_FALSE(arc.isClosed());
  EXPECT_TRUE(arc.isOn(OdGePoint3d(1, 0, 0)));
  // The point at 0 degrees gets the parameter 360 degrees, since parameters are counted upwards
  // from the start at 350.
  EXPECT_NEAR(arc.paramOf(OdGePoint3d(1, 0, 0)), Oda2PI, 1e-12);
  EXPECT_TRUE(OdGeCircArc3d(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0).isClosed());
}

// When ok is false the points define no circle, and center and radius are left unread.
struct ThreePointCase {
  const char* name;
  OdGePoint3d p1, p2, p3;
  bool ok;
  OdGePoint3d center;
  double radius;
};

// The order of the points matters: the arc must start at the first, pass the second and end at the
// third. The rows that fail cover points in line, nearly in line or repeated, and coordinates
// whose squares exceed the range of a double.
TEST(GeCircArc3d, ThreePoints_Table) {
  const ThreePointCase cases[] = {
      {"ccwQuarter", {1, 0, 0}, {0.6, 0.8, 0}, {0, 1, 0}, true, {0, 0, 0}, 1.0},
      {"ccwThroughLeft", {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, true, {0, 0, 0}, 1.0},
      {"cwHalf", {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, true, {0, 0, 0}, 1.0},
      {"inSpace", {3, 0, 5}, {0, 3, 5}, {-3, 0, 5}, true, {0, 0, 5}, 3.0},
      {"collinear", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, false, {}, 0.0},
      {"nearlyCollinear", {0, 0, 0}, {1, 1e-13, 0}, {2, 0, 0}, false, {}, 0.0},
      {"coincident", {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, false, {}, 0.0},
      {"overflowingCentre", {0, 0, 0}, {1e300, 0, 0}, {5, 3, 0}, false, {}, 0.0},
  };
  for (const ThreePointCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeCircArc3d arc;
    EXPECT_EQ(arc.set(c.p1, c.p2, c.p3), c.ok);
    if (!c.ok) {
      // A failed set keeps the radius of the default arc, whereas the constructor, which has no
      // result to return, gives a finite center and radius 0 for the same points.
      EXPECT_DOUBLE_EQ(arc.radius(), 1.0);  // unchanged
      OdGeCircArc3d fromCtor(c.p1, c.p2, c.p3);
      EXPECT_TRUE(geFinite(fromCtor.center()));
      EXPECT_DOUBLE_EQ(fromCtor.radius(), 0.0);
      continue;
    }
    EXPECT_GE_NEAR(arc.center(), c.center);
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
    EXPECT_GE_NEAR(arc.startPoint(), c.p1);
    EXPECT_GE_NEAR(arc.endPoint(), c.p3);
    // Ends alone would also fit the complementary arc; the middle point decides between them.
    EXPECT_TRUE(arc.isOn(c.p2));
  }
}

TEST(GeCircArc3d, IntersectWithLine_SecantTangentAndBounds) {
  OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  OdGeCircArc3d upper(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, OdaPI);
  // Starts at a count that no call should report, so a call that leaves it unwritten is noticed.
  int n = -1;
  OdGePoint3d p1, p2;
  EXPECT_TRUE(circle.intersectWith(OdGeLine3d(OdGePoint3d(-5, 0, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(n, 2);
  // The points come in the order in which the line meets them, here from x = -5 towards +X.
  EXPECT_GE_NEAR(p1, OdGePoint3d(-2, 0, 0));
  EXPECT_GE_NEAR(p2, OdGePoint3d(2, 0, 0));
  EXPECT_TRUE(circle.intersectWith(OdGeLine3d(OdGePoint3d(0, 2, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_GE_NEAR(p1, OdGePoint3d(0, 2, 0));
  EXPECT_FALSE(circle.intersectWith(OdGeLine3d(OdGePoint3d(0, 3, 0), OdGeVector3d::kXAxis), n, p1, p2));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(upper.intersectWith(OdGeLine3d(OdGePoint3d(0, -5, 0), OdGeVector3d::kYAxis), n, p1, p2));
  // The line also meets the full circle at (0, -2, 0). That hit lies off the upper half and must
  // be left out, with the remaining one placed in p1.
  EXPECT_EQ(n, 1);
  EXPECT_GE_NEAR(p1, OdGePoint3d(0, 2, 0));
  // The segment lies wholly within the disc and reaches no point of the curve itself.
  EXPECT_FALSE(circle.intersectWith(OdGeLineSeg3d(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0)), n, p1, p2));
  // Piercing the plane on the circle, and off it.
  EXPECT_TRUE(circle.intersectWith(OdGeLine3d(OdGePoint3d(2, 0, 4), OdGeVector3d::kZAxis), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(circle.intersectWith(OdGeLine3d(OdGePoint3d(1, 0, 4), OdGeVector3d::kZAxis), n, p1, p2));
  // Parallel to the circle's plane and 1 above it, so there is no common point, although seen from
  // above it crosses the circle.
  EXPECT_FALSE(circle.intersectWith(OdGeLine3d(OdGePoint3d(-5, 0, 1), OdGeVector3d::kXAxis), n, p1, p2));
}

TEST(GeCircArc3d, IntersectWithArc_CoplanarAndCrossedPlanes) {
  OdGeCircArc3d a(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  int n = -1;
  OdGePoint3d p1, p2;
  EXPECT_TRUE(a.intersectWith(OdGeCircArc3d(OdGePoint3d(2, 0, 0), OdGeVector3d::kZAxis, 2.0), n, p1, p2));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 1.0, 1e-12);
  // The circles meet at x = 1 and y = +-sqrt(4 - 1). Only the absolute value is compared, as the
  // order of the two points is left open.
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(3.0), 1e-12);
  EXPECT_TRUE(a.intersectWith(OdGeCircArc3d(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis, 1.0), n, p1, p2));
  // The center distance 3 equals the sum of the radii 2 + 1, so the circles touch in one point.
  EXPECT_EQ(n, 1);
  EXPECT_GE_NEAR(p1, OdGePoint3d(2, 0, 0));
  // Identical circles share infinitely many points, which a count and two points cannot express,
  // so the result is false.
  EXPECT_FALSE(a.intersectWith(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0), n, p1, p2));
  EXPECT_FALSE(a.intersectWith(OdGeCircArc3d(OdGePoint3d(9, 0, 0), OdGeVector3d::kZAxis, 1.0), n, p1, p2));
  // The second circle stands in the XZ plane and cuts the first one's plane at x = 2 and x = 4;
  // only x = 2 lies on both.
  EXPECT_TRUE(a.intersectWith(OdGeCircArc3d(OdGePoint3d(3, 0, 0), OdGeVector3d::kYAxis, 1.0), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_GE_NEAR(p1, OdGePoint3d(2, 0, 0));
}

TEST(GeCircArc3d, TangentExtentsAndPlane) {
  OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, OdaPI2);
  OdGeLine3d t;
  ASSERT_TRUE(arc.tangent(OdGePoint3d(2, 1, 0), t));
  EXPECT_TRUE(t.direction().isParallelTo(OdGeVector3d::kYAxis));
  // On the full circle but outside the quarter, so the arc has no tangent there.
  EXPECT_FALSE(arc.tangent(OdGePoint3d(0, 1, 0), t));
  OdGeExtents3d ext;
  arc.getGeomExtents(ext);
  // The box fits the quarter alone, from (2, 1) to (1, 2). That of the full circle would start at
  // (0, 0).
  EXPECT_GE_NEAR(ext.minPoint(), OdGePoint3d(1, 1, 0));
  EXPECT_GE_NEAR(ext.maxPoint(), OdGePoint3d(2, 2, 0));
  OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 3.0).getGeomExtents(ext);
  EXPECT_GE_NEAR(ext.minPoint(), OdGePoint3d(-3, -3, 0));
  OdGePlane plane;
  arc.getPlane(plane);
  EXPECT_GE_NEAR(plane.normal(), OdGeVector3d::kZAxis);
  EXPECT_NEAR(arc.length(), OdaPI2, 1e-12);
  EXPECT_TRUE(arc.isInside(OdGePoint3d(1.5, 1.5, 0)));
}

// In the plane there is no normal to turn over, so the direction is kept as a clockwise flag. The
// arc set here is the right half of the unit circle and serves the rest of the test.
TEST(GeCircArc2d, ThreePointsTransformsAndLines) {
  OdGeCircArc2d arc;
  ASSERT_TRUE(arc.set(OdGePoint2d(0, 1), OdGePoint2d(1, 0), OdGePoint2d(0, -1)));
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_GE_NEAR(arc.center(), OdGePoint2d(0, 0));
  EXPECT_GE_NEAR(arc.startPoint(), OdGePoint2d(0, 1));
  EXPECT_GE_NEAR(arc.endPoint(), OdGePoint2d(0, -1));
  EXPECT_GE_NEAR(arc.closestPointTo(OdGePoint2d(5, 0)), OdGePoint2d(1, 0));
  // The left side is the gap of the arc, so an end is nearest: the start at squared distance
  // 25.81, against 26.21 for the other.
  EXPECT_GE_NEAR(arc.closestPointTo(OdGePoint2d(-5, 0.1)), OdGePoint2d(0, 1));
  EXPECT_FALSE(arc.set(OdGePoint2d(0, 0), OdGePoint2d(1e300, 0), OdGePoint2d(5, 3)));  // centre overflows
  // Neither failed set may alter the arc, because the checks below still count on the right half.
  EXPECT_FALSE(arc.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(2, 2)));
  int n;
  OdGePoint2d p1, p2;
  EXPECT_TRUE(arc.intersectWith(OdGeLine2d(OdGePoint2d(-3, 0), OdGeVector2d(1, 0)), n, p1, p2));
  // The line meets the circle at x = -1 too, but that is in the gap.
  EXPECT_EQ(n, 1);
  EXPECT_GE_NEAR(p1, OdGePoint2d(1, 0));
  OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(0, 1)));
  const OdGePoint2d s = mirror * arc.startPoint(), e = mirror * arc.endPoint();
  ASSERT_TRUE(arc.transformBy(mirror));
  // Mirroring in the Y axis keeps both ends in place and moves the arc to the left half, so the
  // flag has to change for it to run from the same start.
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_GE_NEAR(arc.startPoint(), s);
  EXPECT_GE_NEAR(arc.endPoint(), e);
  EXPECT_TRUE(arc.isOn(OdGePoint2d(-1, 0)));
}

}  // namespace
