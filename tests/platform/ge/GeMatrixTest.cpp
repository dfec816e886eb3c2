/*
 * Checks the 3D and 2D transformation matrices: building them, classifying them, inverting them,
 * multiplying them and converting between coordinate frames. A table of transforms goes through
 * one common set of checks on determinant, orthogonality and inverse, and a second table sends
 * plane normals through a round trip between world and plane. The remaining tests pin down
 * conventions that callers rely on, such as column vectors, the right factor acting first, and
 * what singular or degenerate input returns.
 */
#include "Ge/GeLine3d.h"
#include "Ge/GeMatrix2d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include "GeTestUtil.h"
#include "OdError.h"

namespace {

// A transform with its expected properties. For unequal axis factors the expected scale is the
// largest one, as in the row with factors 2, 3 and 1 that expects 3.
struct MatrixCase {
  const char* name;
  OdGeMatrix3d m;
  double det;
  bool uniScaledOrtho;
  bool scaledOrtho;
  double scale;
};

class GeMatrix3dKinds : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(GeMatrix3dKinds, DetOrthoAndInverse) {
  const MatrixCase& c = GetParam();
  EXPECT_NEAR(c.m.det(), c.det, 1e-9);
  EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho);
  EXPECT_EQ(c.m.isScaledOrtho(), c.scaledOrtho);
  EXPECT_NEAR(c.m.scale(), c.scale, 1e-12);
  // An assertion, because inverse() without arguments throws for a singular matrix and the checks
  // below would end in an exception.
  ASSERT_FALSE(c.m.isSingular());
  // The inverse is checked from both sides, then once more on a point, where rotation, scale and
  // translation act together.
  EXPECT_TRUE((c.m * c.m.inverse()).isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE((c.m.inverse() * c.m).isEqualTo(OdGeMatrix3d::kIdentity));
  const OdGePoint3d p(3, -7, 11);
  EXPECT_GE_NEAR(c.m.inverse() * (c.m * p), p);
}

// A mirror has determinant -1 and still counts as uniformly scaled orthogonal, so those predicates
// do not tell handedness. The last row has determinant (1e-6)^3 = 1e-18 and must nevertheless
// count as invertible, so singularity cannot be judged by comparing the plain determinant with a
// tolerance such as 1e-10.
INSTANTIATE_TEST_SUITE_P(
    Transforms, GeMatrix3dKinds,
    ::testing::Values(
        MatrixCase{"rotation", OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(5, 0, -1)), 1.0, true,
                   true, 1.0},
        MatrixCase{"uniformScale", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), 2.5 * 2.5 * 2.5, true, true, 2.5},
        MatrixCase{"nonUniformScale", OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 1)), 6.0, false, true, 3.0},
        MatrixCase{"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 2, 0), OdGeVector3d(0, 1, 0))), -1.0,
                   true, true, 1.0},
        MatrixCase{"translation", OdGeMatrix3d::translation(OdGeVector3d(1e8, -2e8, 5)), 1.0, true, true, 1.0},
        MatrixCase{"smallScaleFarAway",
                   OdGeMatrix3d::translation(OdGeVector3d(1e4, 0, 0)) * OdGeMatrix3d::scaling(1e-6), 1e-18, true,
                   true, 1e-6}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

TEST(GeMatrix3d, Mirror_MapsPointsAcrossPlane) {
  OdGeMatrix3d m = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 2, 0), OdGeVector3d(0, 1, 0)));
  // The mirror plane is y = 2, so y = 5 becomes 2 * 2 - 5 = -1 and the other coordinates stay.
  EXPECT_GE_NEAR(m * OdGePoint3d(1, 5, 3), OdGePoint3d(1, -1, 3));
  // Mirroring in a point maps p to 2c - p: (2, 3, 4) about (1, 1, 1) gives (0, -1, -2).
  EXPECT_GE_NEAR(OdGeMatrix3d::mirroring(OdGePoint3d(1, 1, 1)) * OdGePoint3d(2, 3, 4), OdGePoint3d(0, -1, -2));
  OdGeLine3d axis(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0));
  // Mirroring in a line is a half turn about it: the point sits 1 beside the axis in y and ends 1
  // on the other side.
  EXPECT_GE_NEAR(OdGeMatrix3d::mirroring(axis) * OdGePoint3d(5, 1, 1), OdGePoint3d(5, -1, 1));
}

// The two inverse overloads fail differently: the one with an output matrix returns false, the one
// without throws OdError.
TEST(GeMatrix3d, Singular_InverseReportsOrThrows) {
  OdGeMatrix3d flat = OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0));
  EXPECT_TRUE(flat.isSingular());
  EXPECT_DOUBLE_EQ(flat.det(), 0.0);
  // Starts as something other than the identity, so a failed call that resets the output would be
  // noticed.
  OdGeMatrix3d res = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  EXPECT_FALSE(flat.inverse(res, OdGeContext::gTol.equalPoint()));
  EXPECT_TRUE(res.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))));  // left untouched
  EXPECT_THROW(flat.inverse(), OdError);
  EXPECT_FALSE(flat.isUniScaledOrtho());
}

TEST(GeMatrix3d, Product_AppliesRightOperandFirst) {
  OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  OdGeMatrix3d r = OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis);
  // Here the rotation acts first: (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0). In
  // the swapped product below, the point moves to (11, 0, 0) and then turns to (0, 11, 0).
  EXPECT_GE_NEAR((t * r) * OdGePoint3d(1, 0, 0), OdGePoint3d(10, 1, 0));
  EXPECT_GE_NEAR((r * t) * OdGePoint3d(1, 0, 0), OdGePoint3d(0, 11, 0));
  OdGeMatrix3d m = r;
  // preMultBy puts its argument on the left, so it acts after m; postMultBy puts it on the right,
  // so it acts before.
  m.preMultBy(t);
  EXPECT_TRUE(m.isEqualTo(t * r));
  // Both calls change m in place, hence the reset before the second one.
  m = r;
  m.postMultBy(t);
  EXPECT_TRUE(m.isEqualTo(r * t));
  EXPECT_GE_NEAR((t * r) * OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));  // vectors ignore translation
}

TEST(GeMatrix3d, WorldToPlane_ZNormalIsIdentity) {
  EXPECT_TRUE(OdGeMatrix3d::worldToPlane(OdGeVector3d::kZAxis).isEqualTo(OdGeMatrix3d::kIdentity));
  // The length of the normal plays no part; 7 along Z gives the same frame as the unit vector.
  EXPECT_TRUE(OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, 7)).isEqualTo(OdGeMatrix3d::kIdentity));
  // A zero normal defines no plane, and the result is the identity instead of an error.
  EXPECT_TRUE(OdGeMatrix3d::worldToPlane(OdGeVector3d()).isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(GeMatrix3d, WorldToPlane_ArbitraryAxisOfDrawingFormat) {
  // (0,0,-1): X axis (0,1,0)×N = (-1,0,0).
  OdGeMatrix3d p2w = OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, -1));
  EXPECT_GE_NEAR(p2w.getCsXAxis(), OdGeVector3d(-1, 0, 0));
  // The Y axis completes a right-handed frame as N × X: (0,0,-1) × (-1,0,0) = (0,1,0).
  EXPECT_GE_NEAR(p2w.getCsYAxis(), OdGeVector3d(0, 1, 0));
  // (1,0,0) is far from Z: X axis (0,0,1)×N = (0,1,0).
  p2w = OdGeMatrix3d::planeToWorld(OdGeVector3d(1, 0, 0));
  EXPECT_GE_NEAR(p2w.getCsXAxis(), OdGeVector3d(0, 1, 0));
  EXPECT_GE_NEAR(p2w.getCsYAxis(), OdGeVector3d(0, 0, 1));
  // Just inside and just outside the 1/64 limit pick different rules.
  OdGeVector3d inside = OdGeMatrix3d::planeToWorld(OdGeVector3d(0.015, 0, 1)).getCsXAxis();
  OdGeVector3d outside = OdGeMatrix3d::planeToWorld(OdGeVector3d(0.016, 0, 1)).getCsXAxis();
  // The limit is 1/64 = 0.015625. With 0.015 the X axis is (0,1,0)×N, about (1, 0, -0.015); with
  // 0.016 it is (0,0,1)×N, which normalizes to (0, 1, 0). The frame thus jumps by a quarter turn
  // across the limit, so moving the limit would turn existing frames.
  EXPECT_GT(inside.x, 0.99);
  EXPECT_GT(outside.y, 0.99);
}

class GeMatrix3dPlaneRoundTrip : public ::testing::TestWithParam<OdGeVector3d> {};

// The parameter is the normal itself, mostly not of unit length, so comparisons with the frame's Z
// axis use n.normal().
TEST_P(GeMatrix3dPlaneRoundTrip, WorldToPlaneInvertsPlaneToWorld) {
  OdGeVector3d n = GetParam();
  OdGeMatrix3d w2p = OdGeMatrix3d::worldToPlane(n);
  OdGeMatrix3d p2w = OdGeMatrix3d::planeToWorld(n);
  EXPECT_TRUE((w2p * p2w).isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(w2p.isUniScaledOrtho());
  // Orthogonality alone would also accept a mirrored frame; determinant +1 requires a right-handed
  // one.
  EXPECT_NEAR(w2p.det(), 1.0, 1e-12);
  EXPECT_GE_NEAR(p2w.getCsZAxis(), n.normal());
  EXPECT_GE_NEAR(w2p * n.normal(), OdGeVector3d::kZAxis);
  OdGePoint3d p(4, -3, 2.5);
  EXPECT_GE_NEAR(p2w * (w2p * p), p);
}

// The normals lie on both sides of the 1/64 limit: 0.01 stays inside it, 0.02 is outside.
INSTANTIATE_TEST_SUITE_P(Normals, GeMatrix3dPlaneRoundTrip,
                         ::testing::Values(OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, -1), OdGeVector3d(1e-9, 0, 1),
                                           OdGeVector3d(0.01, -0.01, 1), OdGeVector3d(0.02, 0, 1),
                                           OdGeVector3d(1, 0, 0), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 2, 3),
                                           OdGeVector3d(-5, 0.1, -0.3)));

TEST(GeMatrix3d, PlaneFramesUseThePlanesOwnAxes) {
  // The first axis is given with length 2 but used as a unit vector, so a step of 1 along Y reads
  // as 1 and not as 0.5. The normal is Y × Z = X, which is why a step in x becomes z in the
  // plane's frame.
  OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 2, 0), OdGeVector3d(0, 0, 1));
  OdGeMatrix3d w2p = OdGeMatrix3d::worldToPlane(plane);
  EXPECT_GE_NEAR(w2p * OdGePoint3d(1, 2, 3), OdGePoint3d::kOrigin);
  EXPECT_GE_NEAR(w2p * OdGePoint3d(1, 3, 3), OdGePoint3d(1, 0, 0));
  EXPECT_GE_NEAR(w2p * OdGePoint3d(2, 2, 3), OdGePoint3d(0, 0, 1));
  EXPECT_TRUE((OdGeMatrix3d::planeToWorld(plane) * w2p).isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(GeMatrix3d, AlignCoordSys_MapsOneFrameOntoAnother) {
  // The first four arguments are the source frame and the last four the target. Source X goes to
  // target (0, 1, 0), so (2, 1, 0), one step along X from the source origin, lands one step along
  // Y from (0, 0, 5).
  OdGeMatrix3d m = OdGeMatrix3d::alignCoordSys(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                               OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 5), OdGeVector3d(0, 1, 0),
                                               OdGeVector3d(-1, 0, 0), OdGeVector3d(0, 0, 1));
  EXPECT_GE_NEAR(m * OdGePoint3d(1, 1, 0), OdGePoint3d(0, 0, 5));
  EXPECT_GE_NEAR(m * OdGePoint3d(2, 1, 0), OdGePoint3d(0, 1, 5));
  EXPECT_GE_NEAR(m * OdGePoint3d(1, 2, 0), OdGePoint3d(-1, 0, 5));
  // The source X and Y axes are parallel, so the frame spans no volume and cannot be inverted; the
  // identity is returned.
  OdGeMatrix3d degenerate = OdGeMatrix3d::alignCoordSys(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0),
                                                        OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 1),
                                                        OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                                        OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(degenerate.isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(GeMatrix3d, CoordSystem_RoundTripsThroughColumns) {
  OdGeMatrix3d m;
  m.setCoordSystem(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d(0, 0, 1));
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  EXPECT_GE_NEAR(o, OdGePoint3d(1, 2, 3));
  EXPECT_GE_NEAR(x, OdGeVector3d(0, 1, 0));
  EXPECT_GE_NEAR(y, OdGeVector3d(-1, 0, 0));
  // The axes and origin are the columns, so (1, 0, 0) maps to origin plus X axis: (1, 2, 3) + (0,
  // 1, 0).
  EXPECT_GE_NEAR(m * OdGePoint3d(1, 0, 0), OdGePoint3d(1, 3, 3));
  // Indices are row then column; column 3 holds the origin, whose x is 1.
  EXPECT_DOUBLE_EQ(m(0, 3), 1.0);
  EXPECT_TRUE(m.transpose().transpose().isEqualTo(m));
}

TEST(GeMatrix2d, InverseRotationScaling) {
  OdGeMatrix2d m = OdGeMatrix2d::rotation(0.3, OdGePoint2d(1, 2)) * OdGeMatrix2d::scaling(3.0);
  EXPECT_TRUE(m.isUniScaledOrtho());
  // In the plane a scale of 3 gives 3 * 3 = 9. Rotating about (1, 2) adds a translation, which
  // leaves the determinant alone.
  EXPECT_NEAR(m.det(), 9.0, 1e-12);
  EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix2d::kIdentity));
  EXPECT_GE_NEAR(OdGeMatrix2d::rotation(OdaPI2) * OdGePoint2d(1, 0), OdGePoint2d(0, 1));
  OdGeMatrix2d flat;
  // Clearing one diagonal entry of the identity flattens y and makes the matrix singular.
  flat.entry[1][1] = 0.0;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_THROW(flat.inverse(), OdError);
}

}  // namespace
