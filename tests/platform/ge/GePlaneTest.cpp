/*
 * Checks planes: projecting points onto them, signed distances, their coordinate frames,
 * intersections with lines and other planes, and transforms. Projection along a direction is
 * table-driven and compares two interfaces, the plane's method that reports success and the
 * point's method that has a fallback. Failure is part of the contract here, so parallel,
 * degenerate and out-of-bounds input is tested beside the regular cases.
 */
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePlane.h"
#include "GeTestUtil.h"

namespace {

// The horizontal plane z = 2 with its normal along +Z, shared by the projection table and the line
// intersection test.
const OdGePlane kTilted(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));

struct ProjectCase {
  const char* name;
  OdGePlane plane;
  OdGePoint3d point;
  OdGeVector3d direction;
  bool ok;
  OdGePoint3d expected;  // of project when ok
};

class GePlaneProject : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(GePlaneProject, ProjectAlongDirection) {
  const ProjectCase& c = GetParam();
  // A value away from the expected results, so the failing rows can prove that res was not
  // written.
  OdGePoint3d res(-99, -99, -99);
  EXPECT_EQ(c.plane.project(c.point, c.direction, res), c.ok);
  if (c.ok) {
    EXPECT_GE_NEAR(res, c.expected);
    EXPECT_NEAR(c.plane.signedDistanceTo(res), 0.0, 1e-12);
    // The point's own method must agree with the plane's whenever the projection exists.
    EXPECT_GE_NEAR(c.point.project(c.plane, c.direction), c.expected);
  } else {
    EXPECT_GE_NEAR(res, OdGePoint3d(-99, -99, -99));
    // The point form has no status: it falls back to the orthogonal projection.
    EXPECT_GE_NEAR(c.point.project(c.plane, c.direction), c.point.orthoProject(c.plane));
  }
}

// The direction gives a line, not a ray: in oblique the point at z = 4 reaches z = 2 by going back
// two steps of (1, 0, 1), to (-2, 0, 2). In obliqueOntoSlope the plane is x + z = 0, so x = 2
// gives z = -2. The last row builds a plane from two parallel axes, which has no normal and cannot
// be projected onto.
INSTANTIATE_TEST_SUITE_P(
    Cases, GePlaneProject,
    ::testing::Values(
        ProjectCase{"alongNormal", kTilted, OdGePoint3d(1, 2, 7), OdGeVector3d(0, 0, -1), true, OdGePoint3d(1, 2, 2)},
        ProjectCase{"againstNormal", kTilted, OdGePoint3d(1, 2, -3), OdGeVector3d(0, 0, 3), true,
                    OdGePoint3d(1, 2, 2)},
        ProjectCase{"oblique", kTilted, OdGePoint3d(0, 0, 4), OdGeVector3d(1, 0, 1), true, OdGePoint3d(-2, 0, 2)},
        ProjectCase{"obliqueOntoSlope", OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1)), OdGePoint3d(2, 5, 0),
                    OdGeVector3d(0, 0, 1), true, OdGePoint3d(2, 5, -2)},
        ProjectCase{"directionInPlane", kTilted, OdGePoint3d(1, 2, 7), OdGeVector3d(1, 1, 0), false, OdGePoint3d()},
        ProjectCase{"zeroDirection", kTilted, OdGePoint3d(1, 2, 7), OdGeVector3d(), false, OdGePoint3d()},
        ProjectCase{"degeneratePlane",
                    OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0)), OdGePoint3d(1, 2, 7),
                    OdGeVector3d(0, 0, 1), false, OdGePoint3d()}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

TEST(GePlane, OrthoProjectAndSignedDistance) {
  OdGePlane slope(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 1));
  OdGePoint3d p(3, 4, 2);
  OdGePoint3d q = p.orthoProject(slope);
  EXPECT_NEAR(slope.signedDistanceTo(q), 0.0, 1e-12);
  // The unit normal is (1, 0, 1) / sqrt(2) and the offset from (1, 0, 0) is (2, 4, 2), so the
  // distance is (2 + 2) / sqrt(2). The foot q is (1, 4, 0).
  EXPECT_NEAR(slope.signedDistanceTo(p), 4.0 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(slope.signedDistanceTo(OdGePoint3d(-3, 4, 0)), -4.0 / std::sqrt(2.0), 1e-12);
  // distanceTo drops the sign that signedDistanceTo gives for points behind the normal.
  EXPECT_NEAR(slope.distanceTo(OdGePoint3d(-3, 4, 0)), 4.0 / std::sqrt(2.0), 1e-12);
  EXPECT_TRUE((p - q).isParallelTo(slope.normal()));
  EXPECT_TRUE(slope.isOn(q));
  EXPECT_FALSE(slope.isOn(p));
}

TEST(GePlane, OriginNormal_AxesFromArbitraryAxis) {
  OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, -4));
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  EXPECT_GE_NEAR(o, OdGePoint3d(1, 2, 3));
  // The normal is -Z, so u is (0,1,0)×N = (-1, 0, 0) and points against world X.
  EXPECT_GE_NEAR(u, OdGeVector3d(-1, 0, 0));
  EXPECT_GE_NEAR(v, OdGeVector3d(0, 1, 0));
  EXPECT_GE_NEAR(plane.normal(), OdGeVector3d(0, 0, -1));
  EXPECT_GE_NEAR(u.crossProduct(v), plane.normal());
  // Relative to the origin the point is (-1, 3, 0); along u and v that is (1, 3), and the
  // constructor below takes it back.
  OdGePoint2d uv = OdGePoint3d(0, 5, 3).convert2d(plane);
  EXPECT_GE_NEAR(uv, OdGePoint2d(1, 3));
  EXPECT_GE_NEAR(OdGePoint3d(plane, uv), OdGePoint3d(0, 5, 3));
}

TEST(GePlane, ThreePointsAndCoefficients) {
  // The middle point is the origin and the outer two give the axes, so X × Y = +Z. Swapping the
  // outer points would flip the normal.
  OdGePlane p(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  EXPECT_GE_NEAR(p.normal(), OdGeVector3d(0, 0, 1));
  OdGePlane q(0.0, 0.0, 2.0, -6.0);  // z = 3
  EXPECT_GE_NEAR(q.normal(), OdGeVector3d(0, 0, 1));
  EXPECT_NEAR(q.signedDistanceTo(OdGePoint3d(5, 5, 5)), 2.0, 1e-12);
  double a, b, c, d;
  q.getCoefficients(a, b, c, d);
  // The coefficients come back scaled to a unit normal: -6 / 2 = -3.
  EXPECT_NEAR(d, -3.0, 1e-12);
  EXPECT_TRUE(q.isParallelTo(p));
  EXPECT_FALSE(q.isCoplanarTo(p));
  // Coplanarity ignores which way the normal points.
  EXPECT_TRUE(OdGePlane(OdGePoint3d(7, 7, 0), OdGeVector3d(0, 0, -1)).isCoplanarTo(p));
}

TEST(GePlane, IntersectWithLinear_ParallelAndBoundsFail) {
  OdGePoint3d at;
  EXPECT_TRUE(kTilted.intersectWith(OdGeLine3d(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 1)), at));
  // The line climbs 1 in z per step, so it reaches z = 2 after two steps, at x = 1 + 2.
  EXPECT_GE_NEAR(at, OdGePoint3d(3, 1, 2));
  EXPECT_FALSE(kTilted.intersectWith(OdGeLine3d(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0)), at));
  EXPECT_FALSE(kTilted.intersectWith(OdGeLine3d(OdGePoint3d(1, 1, 2), OdGeVector3d(1, 0, 0)), at));  // lies in it
  // The segment stops at z = 1, below the plane; the next one ends exactly on it and counts as a
  // hit.
  EXPECT_FALSE(kTilted.intersectWith(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1)), at));
  EXPECT_TRUE(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2)).intersectWith(kTilted, at));
  EXPECT_GE_NEAR(at, OdGePoint3d(0, 0, 2));
  // A line inside the plane has no single intersection point, but isOn recognizes it.
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d(1, 1, 2), OdGeVector3d(1, 0, 0)).isOn(kTilted));
}

TEST(GePlane, IntersectWithPlane_LineOnBoth) {
  OdGePlane a(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  OdGePlane b(OdGePoint3d(5, 0, 0), OdGeVector3d(1, 1, 0));
  OdGeLine3d line;
  ASSERT_TRUE(a.intersectWith(b, line));
  // The base point along the result is not prescribed, so it is tested against both planes and not
  // compared with fixed coordinates.
  EXPECT_TRUE(a.isOn(line.pointOnLine()));
  EXPECT_TRUE(b.isOn(line.pointOnLine()));
  EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d(1, -1, 0)));
  // Parallel planes have no common line, even with opposite normals.
  EXPECT_FALSE(a.intersectWith(OdGePlane(OdGePoint3d(0, 0, 9), OdGeVector3d(0, 0, -1)), line));
}

TEST(GePlane, TransformBy_FollowsMatrix) {
  OdGePlane p(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
  ASSERT_TRUE(p.transformBy(OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kXAxis)));
  EXPECT_GE_NEAR(p.normal(), OdGeVector3d(0, -1, 0));
  EXPECT_GE_NEAR(p.pointOnPlane(), OdGePoint3d(0, -1, 0));
  // After the rotation the plane is y = -1 and contains the Z direction. A zero Z scale would
  // collapse it to a line, so the transform fails.
  EXPECT_FALSE(p.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0))));
}

}  // namespace
