/*
 * Checks elliptical arcs, NURBS curves, and the boxes and intervals that bound geometry. Results
 * are compared with values worked out by hand, with points mapped separately by the same matrix,
 * or with a property that must hold, such as the foot of a perpendicular. Several tests feed
 * degenerate data, like repeated fit points, flattened ellipses and empty boxes, and expect a
 * refusal or finite values. The tests share no state, and a sample ellipse is built afresh
 * wherever it is needed.
 */
#include "Ge/GeBoundBlock3d.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeExtents2d.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeInterval.h"
#include "Ge/GeNurbCurve3d.h"
#include "GeTestUtil.h"
#include "OdError.h"

namespace {

// The axis vectors have length sqrt(2), yet the radii are 4 and 2: the vectors give directions
// only. Neither end parameter, 0.3 or 2.5, falls on an axis of the ellipse.
OdGeEllipArc3d sampleEllipse() {
  return OdGeEllipArc3d(OdGePoint3d(1, 2, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 4.0, 2.0, 0.3, 2.5);
}

TEST(GeEllipArc3d, EvalAndParamOf_RoundTrip) {
  OdGeEllipArc3d e = sampleEllipse();
  for (double t : {0.3, 1.0, 1.7, 2.5}) {
    SCOPED_TRACE(t);
    OdGePoint3d p = e.evalPoint(t);
    // The tolerance is wider than elsewhere in these checks because the parameter is recovered
    // from a computed point.
    EXPECT_NEAR(e.paramOf(p), t, 1e-7);
    EXPECT_GE_NEAR(e.closestPointTo(p + e.normal() * 3.0), p);
  }
  EXPECT_GE_NEAR(e.startPoint(), e.evalPoint(0.3));
  OdGeExtents3d ext;
  OdGeEllipArc3d(OdGePoint3d(1, 1, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, 3.0, 1.0).getGeomExtents(ext);
  // The major axis lies along Y, so the box reaches 3 from the center (1, 1) in Y and 1 in X.
  EXPECT_GE_NEAR(ext.minPoint(), OdGePoint3d(0, -2, 0));
  EXPECT_GE_NEAR(ext.maxPoint(), OdGePoint3d(2, 4, 0));
  // Parameter 4.0 is past the end at 2.5 but can still be evaluated on the full ellipse. From
  // there the nearest point of the arc should be whichever end is closer.
  EXPECT_GE_NEAR(e.closestPointTo(e.evalPoint(4.0)), e.startPoint().distanceTo(e.evalPoint(4.0)) <
                                                             e.endPoint().distanceTo(e.evalPoint(4.0))
                                                         ? e.startPoint()
                                                         : e.endPoint());
}

TEST(GeEllipArc3d, ClosestPoint_OffTheCurveIsPerpendicularFoot) {
  OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3.0, 1.0);
  const OdGePoint3d q(1.0, 2.5, 0.0);
  OdGePoint3d c = e.closestPointTo(q);
  OdGeVector3dArray d;
  // Asks for one derivative, so d[0] is the tangent vector at the foot. It must be perpendicular
  // to the line from the foot to the query point.
  e.evalPoint(e.paramOf(c), 1, d);
  EXPECT_NEAR((q - c).normal().dotProduct(d[0].normal()), 0.0, 1e-7);
  // No point of the ellipse is nearer.
  for (int i = 0; i < 360; ++i) EXPECT_GE(e.evalPoint(OdaToRadian(i)).distanceTo(q), c.distanceTo(q) - 1e-9);
}

// The circle becomes 3 tall along Y while staying 1 wide along X, so the major axis moves from X
// to Y.
TEST(GeEllipArc3d, TransformBy_NonUniformScaleOfCircleGivesEllipse) {
  OdGeCircArc3d arc(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, OdaPI);
  OdGeEllipArc3d e(arc);
  OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1));
  const OdGePoint3d s = m * e.startPoint(), en = m * e.endPoint(), mid = m * e.evalPoint(OdaPI2);
  ASSERT_TRUE(e.transformBy(m));
  EXPECT_NEAR(e.majorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(e.minorRadius(), 1.0, 1e-12);
  EXPECT_TRUE(e.majorAxis().isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_GE_NEAR(e.startPoint(), s);
  EXPECT_GE_NEAR(e.endPoint(), en);
  // Checked by position and not by parameter, since parameters are counted from the major axis,
  // which has changed.
  EXPECT_TRUE(e.isOn(mid));
}

// A shear takes the two perpendicular axes to slanted ones, so multiplying them by the matrix is
// not enough: new perpendicular axes have to be found, with the major one still the longer.
TEST(GeEllipArc3d, TransformBy_ShearAndMirrorKeepPointsOnImage) {
  OdGeMatrix3d shear;
  shear.entry[0][1] = 0.7;
  for (const OdGeMatrix3d& m : {shear, OdGeMatrix3d::mirroring(OdGePoint3d(3, 3, 3)),
                                OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 0, 1)) * OdGeMatrix3d::scaling(2.0)}) {
    OdGeEllipArc3d e = sampleEllipse();
    // Taken before the transform, which changes the ellipse in place.
    OdGePoint3d pts[3] = {m * e.startPoint(), m * e.evalPoint(1.4), m * e.endPoint()};
    ASSERT_TRUE(e.transformBy(m));
    EXPECT_GE(e.majorRadius(), e.minorRadius());
    EXPECT_NEAR(e.majorAxis().dotProduct(e.minorAxis()), 0.0, 1e-12);
    EXPECT_GE_NEAR(e.startPoint(), pts[0]);
    EXPECT_GE_NEAR(e.endPoint(), pts[2]);
    // Only the distance is compared, because the middle point may have another parameter on the
    // new axes.
    EXPECT_LT(e.distanceTo(pts[1]), 1e-7);
  }
  OdGeEllipArc3d e = sampleEllipse();
  // The rotation acts first and stands the ellipse up in the XZ plane; the zero factor in Z then
  // flattens it to a segment, which is no ellipse, so the call must fail.
  EXPECT_FALSE(e.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)) *
                             OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kXAxis)));
}

// The parameter and the polar angle agree at the axes but not between them: with radii 2 and 1,
// the angle 0.5 has the parameter atan(2 * tan 0.5), about 0.83.
TEST(GeEllipArc3d, AngleAndParameter_Convert) {
  OdGeEllipArc3d e(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
  for (double a : {0.0, 0.5, OdaPI2, 2.0, 4.0, Oda2PI}) {
    double t = e.paramFromAngle(a);
    EXPECT_NEAR(e.angleFromParam(t), a, 1e-12);
    OdGeVector3d v = e.evalPoint(t) - e.center();
    // The conversion keeps a full turn as a full turn, while the angle measured between vectors
    // comes back as 0, hence the fmod.
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(v, OdGeVector3d::kZAxis), std::fmod(a, Oda2PI), 1e-12);
  }
  EXPECT_NEAR(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 2.0).length(0, Oda2PI),
              4 * OdaPI, 1e-9);
  // Ramanujan's closed form is exact to ~1e-9 relative for this eccentricity.
  double a = 3.0, b = 1.0, h = (a - b) * (a - b) / ((a + b) * (a + b));
  // With radii 3 and 1, h is 4 / 16 = 0.25, and the perimeter comes to about 13.365.
  double ram = OdaPI * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
  EXPECT_NEAR(OdGeEllipArc3d(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, a, b).length(0, Oda2PI), ram,
              1e-6);
}

TEST(GeNurbCurve3d, FitPoints_CurvePassesThroughThem) {
  OdGePoint3dArray fit = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 3, 1), OdGePoint3d(6, 1, 0),
                          OdGePoint3d(8, 4, 2)};
  // Runs once with free ends and once with given end tangents; the curve must meet the fit points
  // in both.
  for (bool tangents : {false, true}) {
    SCOPED_TRACE(tangents);
    OdGeNurbCurve3d c = tangents ? OdGeNurbCurve3d(fit, OdGeVector3d(0, 1, 0), OdGeVector3d(1, 0, 0))
                                 : OdGeNurbCurve3d(fit);
    EXPECT_EQ(c.degree(), 3);
    EXPECT_EQ(c.numFitPoints(), 5);
    EXPECT_GE_NEAR(c.startPoint(), fit[0]);
    EXPECT_GE_NEAR(c.endPoint(), fit[4]);
    for (const OdGePoint3d& p : fit) EXPECT_LT(c.distanceTo(p), 1e-7) << geStr(p);
    double t = c.paramOf(fit[2]);
    EXPECT_GE_NEAR(c.evalPoint(t), fit[2]);
    if (tangents) {
      OdGeInterval i;
      c.getInterval(i);
      OdGeVector3dArray d;
      c.evalPoint(i.lowerBound(), 1, d);
      // Codirectional rules out the opposite direction, which a parallel test would accept. The
      // length of the derivative is left open.
      EXPECT_TRUE(d[0].isCodirectionalTo(OdGeVector3d(0, 1, 0), OdGeTol(1e-6)));
    }
  }
}

// Repeated neighbours are merged, so three points count as two and give a straight line of degree
// 1. The expected middle at 0.5 means that its parameter spans one unit, not the length 4.
TEST(GeNurbCurve3d, FewAndRepeatedFitPoints_StayFinite) {
  OdGeNurbCurve3d two(OdGePoint3dArray{OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)});
  EXPECT_EQ(two.numFitPoints(), 2);
  EXPECT_EQ(two.degree(), 1);
  EXPECT_GE_NEAR(two.evalPoint(0.5), OdGePoint3d(2, 0, 0));
  OdGeNurbCurve3d one(OdGePoint3dArray{OdGePoint3d(1, 1, 1)});
  EXPECT_GE_NEAR(one.startPoint(), OdGePoint3d(1, 1, 1));
  // A single point gives a curve that stays at that point, so it is the closest one to anything.
  EXPECT_GE_NEAR(one.closestPointTo(OdGePoint3d(5, 5, 5)), OdGePoint3d(1, 1, 1));
  // Braces are needed: with parentheses this line would declare a function.
  OdGeNurbCurve3d none{OdGePoint3dArray()};
  EXPECT_TRUE(geFinite(none.evalPoint(0.3)));
}

TEST(GeNurbCurve3d, ControlData_RationalQuarterCircle) {
  // The cosine of 45 degrees, the middle weight that makes a quadratic with these control points
  // an exact quarter circle. With equal weights it would be a parabola, off the circle between its
  // ends.
  const double w = std::sqrt(0.5);
  OdGeNurbCurve3d c(2, OdGeDoubleArray{0, 0, 0, 1, 1, 1},
                    OdGePoint3dArray{OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
                    OdGeDoubleArray{1, w, 1});
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) EXPECT_NEAR(c.evalPoint(t).asVector().length(), 1.0, 1e-12);
  // Degree 2 needs at least 3 control points, and the knots must number points + degree + 1, as in
  // 3 + 2 + 1 = 6 above. This data is short of both, so the constructor throws.
  EXPECT_THROW(OdGeNurbCurve3d(2, OdGeDoubleArray{0, 0, 1, 1}, OdGePoint3dArray{OdGePoint3d(), OdGePoint3d(1, 0, 0)}),
               OdError);
  ASSERT_TRUE(c.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))));
  EXPECT_GE_NEAR(c.endPoint(), OdGePoint3d(0, 1, 5));
}

// A new box is empty and invalid until a point is added, and an empty box contains nothing.
TEST(GeExtents3d, AddTransformContainIntersect) {
  OdGeExtents3d ext;
  EXPECT_FALSE(ext.isValidExtents());
  EXPECT_FALSE(ext.contains(OdGePoint3d()));
  ext.addExt(OdGeExtents3d());  // an invalid box adds nothing
  EXPECT_FALSE(ext.isValidExtents());
  ext.addPoint(OdGePoint3d(1, 2, 3)).addPoint(OdGePoint3d(-1, 0, 5));
  EXPECT_TRUE(ext.isValidExtents());
  EXPECT_GE_NEAR(ext.minPoint(), OdGePoint3d(-1, 0, 3));
  EXPECT_GE_NEAR(ext.center(), OdGePoint3d(0, 1, 4));
  EXPECT_TRUE(ext.contains(OdGePoint3d(0, 1, 4)));
  EXPECT_TRUE(ext.contains(OdGePoint3d(1, 2, 5)));
  EXPECT_FALSE(ext.contains(OdGePoint3d(1.1, 2, 5)));
  EXPECT_TRUE(ext.intersects(OdGeExtents3d(OdGePoint3d(1, 2, 5), OdGePoint3d(9, 9, 9))));  // touching
  EXPECT_FALSE(ext.intersects(OdGeExtents3d(OdGePoint3d(2, 2, 5), OdGePoint3d(9, 9, 9))));
  ext.transformBy(OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis));
  // A quarter turn takes (x, y) to (-y, x), so the Y range 0 to 2 becomes the X range -2 to 0, and
  // the X range -1 to 1 becomes that of Y.
  EXPECT_GE_NEAR(ext.minPoint(), OdGePoint3d(-2, -1, 3));
  EXPECT_GE_NEAR(ext.maxPoint(), OdGePoint3d(0, 1, 5));
  OdGeExtents2d flat = ext.convert2d();
  EXPECT_GE_NEAR(flat.maxPoint(), OdGePoint2d(0, 1));
}

// The block is turned by 45 degrees, with sides of length 2, 1 and 1 from the origin.
TEST(GeBoundBlock3d, RotatedBlock_ContainsAndMinMax) {
  const double r = std::sqrt(0.5);
  OdGeBoundBlock3d bb(OdGePoint3d(0, 0, 0), OdGeVector3d(2 * r, 2 * r, 0), OdGeVector3d(-r, r, 0),
                      OdGeVector3d(0, 0, 1));
  EXPECT_FALSE(bb.isBox());
  EXPECT_TRUE(bb.contains(OdGePoint3d(0.5, 0.7, 0.5)));
  EXPECT_FALSE(bb.contains(OdGePoint3d(1.4, 0.0, 0.5)));  // inside the world box, outside the block
  OdGePoint3d lo, hi;
  bb.getMinMaxPoints(lo, hi);
  EXPECT_GE_NEAR(lo, OdGePoint3d(-r, 0, 0));
  // The far corner in Y is the sum of the first two sides: 2r + r = 3r.
  EXPECT_GE_NEAR(hi, OdGePoint3d(2 * r, 3 * r, 1));
  // Replaces the turned block by its world box, so the point rejected above is now inside.
  bb.setToBox(true);
  EXPECT_TRUE(bb.isBox());
  EXPECT_TRUE(bb.contains(OdGePoint3d(1.4, 0.0, 0.5)));
  // The corners are given in reverse order, and the box still spans 4 to 5 on each axis.
  OdGeBoundBlock3d box(OdGePoint3d(5, 5, 5), OdGePoint3d(4, 4, 4));
  EXPECT_TRUE(box.isBox());
  EXPECT_TRUE(box.isDisjoint(bb));
  EXPECT_FALSE(box.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(4.5, 4.5, 4.5), OdGePoint3d(9, 9, 9))));
  ASSERT_TRUE(box.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))));
  EXPECT_TRUE(box.contains(OdGePoint3d(5.5, 4.5, 4.5)));
}

// Bounds given in reverse are swapped, and the ends belong to the interval within a small
// tolerance. An interval may also be open on one side, as the ray from 0 upwards, or on both, as
// the default one.
TEST(GeInterval, BoundsAndContains) {
  OdGeInterval i(3.0, 1.0);
  EXPECT_DOUBLE_EQ(i.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(i.length(), 2.0);
  EXPECT_TRUE(i.contains(1.0));
  EXPECT_TRUE(i.contains(3.0 + 1e-13));
  EXPECT_FALSE(i.contains(3.1));
  OdGeInterval ray(true, 0.0);
  EXPECT_TRUE(ray.contains(1e9));
  EXPECT_FALSE(ray.contains(-1.0));
  EXPECT_FALSE(ray.isBounded());
  EXPECT_TRUE(OdGeInterval().contains(-1e300));
}

}  // namespace
