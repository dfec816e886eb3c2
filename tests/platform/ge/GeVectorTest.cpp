/*
 * Checks vector operations on which the other geometry types build: length, normalization, angles,
 * parallelism, rotation and projection, with a short check of 2D vectors, angle conversions and
 * the default tolerances. Signed angles and direction relations are table-driven. Much of the
 * input is extreme on purpose, such as zero vectors, components near the limits of double and
 * angles just beside the full turn, because naive formulas fail there.
 */
#include "Ge/GeMatrix3d.h"
#include "Ge/GeVector2d.h"
#include "GeTestUtil.h"

namespace {

TEST(GeVector3d, Normalize_ZeroVector_StaysZeroWithoutNaN) {
  OdGeVector3d v(0.0, 0.0, 0.0);
  // Starts as success, so the error code checked below must have been written by the call.
  OdGeError status = OdGe::kOk;
  v.normalize(OdGeContext::gTol, status);
  EXPECT_EQ(status, OdGe::kDegenerateGeometry);
  EXPECT_TRUE(geFinite(v));
  EXPECT_TRUE(v.isZeroLength());
  OdGeVector3d tiny(1e-12, 0.0, 0.0);
  EXPECT_TRUE(geFinite(tiny.normal()));
  // 1e-12 is below the default vector tolerance of 1e-10, so no division takes place.
  EXPECT_DOUBLE_EQ(tiny.normal().x, 1e-12);  // shorter than the tolerance: left as it is
  EXPECT_GE_NEAR(OdGeVector3d(3.0, 0.0, 4.0).normal(), OdGeVector3d(0.6, 0.0, 0.8));
}

// Lengths are scaled like hypot: a vector whose squared length overflows still has its length,
// and one whose squared length underflows is not zero.
TEST(GeVector3d, Length_HugeAndTinyComponents_NoOverflowNorUnderflow) {
  // Squaring 4e200 would give 1.6e401, past the largest double of about 1.8e308, while the length
  // itself fits easily.
  EXPECT_DOUBLE_EQ(OdGeVector3d(3e200, 0.0, 4e200).length(), 5e200);
  EXPECT_DOUBLE_EQ(OdGeVector3d(1e308, 1e308, 0.0).length(), std::sqrt(2.0) * 1e308);
  // The opposite end: 4e-200 squared underflows to 0, and a plain sum of squares would report
  // length 0.
  EXPECT_DOUBLE_EQ(OdGeVector3d(0.0, 3e-200, 4e-200).length(), 5e-200);
  EXPECT_DOUBLE_EQ(OdGePoint3d(1e200, 0, 0).distanceTo(OdGePoint3d(0, 0, 0)), 1e200);
  EXPECT_GE_NEAR(OdGeVector3d(1e200, 1e200, 0.0).normal(), OdGeVector3d(std::sqrt(0.5), std::sqrt(0.5), 0.0));
}

// The angle is measured from +X to the vector to; reference fixes which way round counts as
// positive.
struct SignedAngleCase {
  const char* name;
  OdGeVector3d to;
  OdGeVector3d reference;
  double expected;
};

// From +X, about a reference axis: every quadrant and both sides of the 0/2π seam.
class GeVector3dSignedAngle : public ::testing::TestWithParam<SignedAngleCase> {};

TEST_P(GeVector3dSignedAngle, AngleToAboutReference_InZeroToTwoPi) {
  const SignedAngleCase& c = GetParam();
  double a = OdGeVector3d::kXAxis.angleTo(c.to, c.reference);
  EXPECT_NEAR(a, c.expected, 1e-12) << c.name;
  EXPECT_GE(a, 0.0);
  // The range is half-open: a full turn has to be reported as 0, never as 2π.
  EXPECT_LT(a, Oda2PI);
}

// For (1, -1e-17, 0) the raw angle is about -1e-17, and adding 2π rounds to 2π itself, because
// doubles near 6.28 are roughly 1e-15 apart; the expected result is therefore 0. A shift of 1e-9
// is large enough to survive as 2π - 1e-9. Flipping the reference turns π/4 into 2π - π/4 = 7π/4.
INSTANTIATE_TEST_SUITE_P(
    Quadrants, GeVector3dSignedAngle,
    ::testing::Values(
        SignedAngleCase{"same", OdGeVector3d(1, 0, 0), OdGeVector3d::kZAxis, 0.0},
        SignedAngleCase{"q1", OdGeVector3d(1, 1, 0), OdGeVector3d::kZAxis, OdaPI / 4},
        SignedAngleCase{"q2", OdGeVector3d(-1, 1, 0), OdGeVector3d::kZAxis, 3 * OdaPI / 4},
        SignedAngleCase{"opposite", OdGeVector3d(-1, 0, 0), OdGeVector3d::kZAxis, OdaPI},
        SignedAngleCase{"q3", OdGeVector3d(-1, -1, 0), OdGeVector3d::kZAxis, 5 * OdaPI / 4},
        SignedAngleCase{"q4", OdGeVector3d(1, -1, 0), OdGeVector3d::kZAxis, 7 * OdaPI / 4},
        SignedAngleCase{"justBelowSeam", OdGeVector3d(1, -1e-9, 0), OdGeVector3d::kZAxis, Oda2PI - 1e-9},
        SignedAngleCase{"justAboveSeam", OdGeVector3d(1, 1e-9, 0), OdGeVector3d::kZAxis, 1e-9},
        SignedAngleCase{"belowSeamUnderRounding", OdGeVector3d(1, -1e-17, 0), OdGeVector3d::kZAxis, 0.0},
        SignedAngleCase{"flippedReference", OdGeVector3d(1, 1, 0), -OdGeVector3d::kZAxis, 7 * OdaPI / 4},
        SignedAngleCase{"aboutY", OdGeVector3d(0, 0, -1), OdGeVector3d::kYAxis, OdaPI / 2}),
    [](const ::testing::TestParamInfo<SignedAngleCase>& info) { return std::string(info.param.name); });

TEST(GeVector3d, AngleTo_Unsigned_InZeroToPi) {
  // Without a reference axis the smaller angle is returned, so the third quadrant gives 3π/4 and
  // not 5π/4.
  EXPECT_NEAR(OdGeVector3d(1, 0, 0).angleTo(OdGeVector3d(-1, -1, 0)), 3 * OdaPI / 4, 1e-12);
  EXPECT_NEAR(OdGeVector3d(1, 0, 0).angleTo(OdGeVector3d(-1, 0, 0)), OdaPI, 1e-12);
  // A zero vector has no angle; the result is exactly 0, not NaN.
  EXPECT_EQ(OdGeVector3d(1, 0, 0).angleTo(OdGeVector3d()), 0.0);
}

struct RelationCase {
  OdGeVector3d a, b;
  bool parallel, codirectional, perpendicular;
};

// The rows with 1e-6 and 1e-12 straddle the 1e-10 tolerance: the first is not parallel, the second
// is. Opposite vectors are parallel but not codirectional.
TEST(GeVector3d, DirectionRelations_Table) {
  const RelationCase cases[] = {
      {OdGeVector3d(1, 2, 3), OdGeVector3d(2, 4, 6), true, true, false},
      {OdGeVector3d(1, 2, 3), OdGeVector3d(-1, -2, -3), true, false, false},
      {OdGeVector3d(1, 0, 0), OdGeVector3d(0, 5, 0), false, false, true},
      {OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1e-6, 0), false, false, false},
      {OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1e-12, 0), true, true, false},
      {OdGeVector3d(0, 0, 0), OdGeVector3d(1, 0, 0), false, false, false},  // a zero vector has no direction
  };
  for (const RelationCase& c : cases) {
    // The rows have no names, so the trace prints the two vectors.
    SCOPED_TRACE(geStr(c.a) + " vs " + geStr(c.b));
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
  }
}

TEST(GeVector3d, PerpVector_IsUnitAndPerpendicular) {
  for (const OdGeVector3d& v : {OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0.001, 0.002, -1),
                                OdGeVector3d(3, -4, 12)}) {
    OdGeVector3d p = v.perpVector();
    EXPECT_NEAR(p.length(), 1.0, 1e-12) << geStr(v);
    EXPECT_NEAR(p.dotProduct(v), 0.0, 1e-12) << geStr(v);
  }
  // A zero vector has no perpendicular, and zero comes back instead of a unit vector.
  EXPECT_TRUE(OdGeVector3d().perpVector().isZeroLength());
  EXPECT_GE_NEAR(OdGeVector3d(1, 0, 0).perpVector(), OdGeVector3d(0, 1, 0));
}

TEST(GeVector3d, RotateBy_RightHandedAboutAxis) {
  EXPECT_GE_NEAR(OdGeVector3d(1, 0, 0).rotateBy(OdaPI2, OdGeVector3d::kZAxis), OdGeVector3d(0, 1, 0));
  // Reversing the axis reverses the turn.
  EXPECT_GE_NEAR(OdGeVector3d(1, 0, 0).rotateBy(OdaPI2, -OdGeVector3d::kZAxis), OdGeVector3d(0, -1, 0));
  EXPECT_GE_NEAR(OdGeVector3d(0, 1, 0).rotateBy(OdaPI2, OdGeVector3d::kXAxis), OdGeVector3d(0, 0, 1));
  // Without an axis there is nothing to turn about, so the vector stays as it is.
  EXPECT_GE_NEAR(OdGeVector3d(1, 2, 3).rotateBy(1.0, OdGeVector3d()), OdGeVector3d(1, 2, 3));
}

TEST(GeVector3d, Project_AlongDirectionInPlane_Invalid) {
  bool valid = true;
  OdGeVector3d v(1, 2, 3);
  EXPECT_GE_NEAR(v.orthoProject(OdGeVector3d(0, 0, 5)), OdGeVector3d(1, 2, 0));
  // The direction rises 1 in z per step, so z = 3 needs three steps back: (1, 2, 3) - 3 * (1, 0,
  // 1) = (-2, 2, 0).
  EXPECT_GE_NEAR(v.project(OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1), OdGeContext::gTol, valid),
                 OdGeVector3d(-2, 2, 0));
  EXPECT_TRUE(valid);
  // The direction lies in the plane and never changes z, so no projection exists. valid is still
  // true from the call before and must be cleared; the returned vector is merely required to be
  // finite.
  OdGeVector3d r = v.project(OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0), OdGeContext::gTol, valid);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(geFinite(r));
}

TEST(GeVector2d, AnglesAndPerpendicular) {
  // angle() counts from 0 up to 2π, while angleTo() below is signed: the same downward vector
  // gives 3π/2 here and -π/2 there.
  EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * OdaPI / 2, 1e-12);
  EXPECT_NEAR(OdGeVector2d(1, 0).angleTo(OdGeVector2d(0, -1)), -OdaPI / 2, 1e-12);
  EXPECT_NEAR(OdGeVector2d(1, 0).angleTo(OdGeVector2d(-1, 1e-18)), OdaPI, 1e-12);
  EXPECT_TRUE(OdGeVector2d(2, 0).isCodirectionalTo(OdGeVector2d::kXAxis));
  EXPECT_FALSE(OdGeVector2d(-2, 0).isCodirectionalTo(OdGeVector2d::kXAxis));
  // For vectors the identity is that of addition, the zero vector.
  EXPECT_TRUE(OdGeVector2d::kIdentity.isZeroLength());
  EXPECT_NEAR(OdGeVector2d(3, 4).perpVector().dotProduct(OdGeVector2d(3, 4)), 0.0, 1e-15);
}

TEST(GeAngles, DegreeRadianConversions) {
  EXPECT_DOUBLE_EQ(OdaToRadian(180.0), OdaPI);
  EXPECT_DOUBLE_EQ(OdaToDegree(OdaPI2), 90.0);
  EXPECT_DOUBLE_EQ(Oda2PI, 2 * Oda::kPi);
  // The tests that place geometry 5e-11 or 1e-8 apart rely on these defaults; changing them would
  // change those outcomes.
  EXPECT_DOUBLE_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_DOUBLE_EQ(OdGeContext::gTol.equalVector(), 1e-10);
}

}  // namespace
