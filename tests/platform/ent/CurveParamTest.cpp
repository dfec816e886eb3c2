// Parameters, points and distances along each kind of curve.
#include "CurveTestUtil.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbGeConvert.h"
#include "DbEllipse.h"
#include "DbRay.h"
#include "DbSpline.h"
#include "DbXline.h"
#include <cmath>
#include <functional>

using namespace curvestest;

namespace {

// One row of the table the two parameterized tests run over. A negative endParam, dist or length
// is no measurement: it marks the value as absent and switches the matching checks off. The ray,
// for example, has endParam -1 and length -1 because it never ends, but keeps dist 4.
struct ParamCase {
  const char* name;
  std::function<OdDbCurvePtr()> make;
  double startParam, endParam;
  OdGePoint3d startPoint, endPoint;
  double param;      // a parameter inside the curve
  OdGePoint3d point; // the point there
  double dist;       // the length from the start to it
  double length;     // the whole length
};

// (0,0) to (10,0) straight, a counter-clockwise quarter circle of radius 5 about (10,5) to (15,5),
// then straight up to (15,10).
OdDbCurvePtr bulgedPolyline() {
  // A bulge is the tangent of a quarter of the arc's included angle, so a 90 degree arc needs
  // tan(22.5°) = tan(π/8). The sign is positive because the arc turns left.
  const double quarter = std::tan(kPi / 8.0);
  // The maker returns a pointer to the derived class; going through get() lets the base class
  // pointer take its own reference before the temporary is gone.
  return makePolyline({{0, 0, 0}, {10, 0, quarter}, {15, 5, 0}, {15, 10, 0}}).get();
}

std::vector<ParamCase> paramCases() {
  // The cosine and sine of 45 degrees. The bulged polyline's parameter 1.5 is the middle of its
  // quarter circle, 45 degrees below the X direction from the centre (10,5), which gives (10 +
  // 5·s2, 5 - 5·s2).
  const double s2 = std::sqrt(0.5);
  // The length of a quarter circle of radius 5, about 7.854. The bulged polyline is 10 + 7.854 + 5
  // long, and its parameter 1.5 lies 10 + 3.927 from the start.
  const double quarterArc = 5.0 * kPi / 2.0;
  // Arc parameters are angles that grow from start to end. The arc from 270 to 90 degrees
  // therefore ends at 5π/2 and not at π/2, and its middle (1,0,0) has the parameter 2π, not 0.
  return {
      {"line", [] { return OdDbCurvePtr(makeLine({1, 1, 0}, {4, 5, 0}).get()); }, 0.0, 5.0, {1, 1, 0}, {4, 5, 0},
       2.5, {2.5, 3, 0}, 2.5, 5.0},
      {"arc", [] { return OdDbCurvePtr(makeArc({0, 0, 0}, 2.0, 90, 180).get()); }, kPi / 2, kPi, {0, 2, 0},
       {-2, 0, 0}, 3 * kPi / 4, {-2 * s2, 2 * s2, 0}, kPi / 2, kPi},
      {"arc across zero", [] { return OdDbCurvePtr(makeArc({0, 0, 0}, 1.0, 270, 90).get()); }, 3 * kPi / 2,
       5 * kPi / 2, {0, -1, 0}, {0, 1, 0}, 2 * kPi, {1, 0, 0}, kPi / 2, kPi},
      {"circle", [] { return OdDbCurvePtr(makeCircle({1, 0, 0}, 3.0).get()); }, 0.0, 2 * kPi, {4, 0, 0}, {4, 0, 0},
       kPi / 2, {1, 3, 0}, 3 * kPi / 2, 6 * kPi},
      {"polyline with bulge", bulgedPolyline, 0.0, 3.0, {0, 0, 0}, {15, 10, 0}, 1.5,
       {10 + 5 * s2, 5 - 5 * s2, 0}, 10.0 + quarterArc / 2, 15.0 + quarterArc},
      {"ellipse arc", [] {
         OdDbEllipsePtr e = OdDbEllipse::createObject();
         // The minor axis is 0.5 · 4 = 2 long, and the parameter is the ellipse's own, not the
         // angle seen from the centre: π/4 gives (4·cos, 2·sin) = (4·s2, 2·s2). Both lengths are
         // -1, so no distance is checked here.
         e->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, 0.0, kPi / 2);
         return OdDbCurvePtr(e.get());
       },
       0.0, kPi / 2, {4, 0, 0}, {0, 2, 0}, kPi / 4, {4 * s2, 2 * s2, 0}, -1.0, -1.0},
      {"ray", [] {
         OdDbRayPtr r = OdDbRay::createObject();
         r->setBasePoint({1, 2, 3});
         // The direction is given with length 2 on purpose of the expected values: parameter 4
         // must land at z = 3 + 4 = 7, which holds only if the ray scales the vector to unit
         // length.
         r->setUnitDir({0, 0, 2});
         return OdDbCurvePtr(r.get());
       },
       0.0, -1.0, {1, 2, 3}, {}, 4.0, {1, 2, 7}, 4.0, -1.0},
  };
}

class CurveParams : public ::testing::TestWithParam<ParamCase> {};

// Checks that parameter, point and distance convert into one another at the same place of the
// curve. The inner point is neither end, which matters for the circle: its start and end are one
// point, so a parameter looked up there would have two right answers.
TEST_P(CurveParams, ParamPointAndDistanceAgree) {
  const ParamCase& c = GetParam();
  OdDbCurvePtr curve = c.make();
  double p = 0.0;
  ASSERT_EQ(curve->getStartParam(p), eOk);
  EXPECT_NEAR(p, c.startParam, kTol);
  OdGePoint3d pt;
  ASSERT_EQ(curve->getStartPoint(pt), eOk);
  EXPECT_TRUE(near(pt, c.startPoint));
  if (c.endParam >= 0.0) {
    ASSERT_EQ(curve->getEndParam(p), eOk);
    EXPECT_NEAR(p, c.endParam, kTol);
    ASSERT_EQ(curve->getEndPoint(pt), eOk);
    EXPECT_TRUE(near(pt, c.endPoint));
  } else {
    // A curve without an end has to say so by its result code; the end point is not asked for.
    EXPECT_EQ(curve->getEndParam(p), eNotApplicable);
  }
  ASSERT_EQ(curve->getPointAtParam(c.param, pt), eOk);
  EXPECT_TRUE(near(pt, c.point));
  ASSERT_EQ(curve->getParamAtPoint(c.point, p), eOk);
  EXPECT_NEAR(p, c.param, 1e-9);
  if (c.dist >= 0.0) {
    double d = 0.0;
    ASSERT_EQ(curve->getDistAtParam(c.param, d), eOk);
    EXPECT_NEAR(d, c.dist, 1e-9);
    ASSERT_EQ(curve->getParamAtDist(c.dist, p), eOk);
    EXPECT_NEAR(p, c.param, 1e-9);
    ASSERT_EQ(curve->getDistAtPoint(c.point, d), eOk);
    EXPECT_NEAR(d, c.dist, 1e-9);
  }
  if (c.length >= 0.0) {
    double end = 0.0, d = 0.0;
    // The whole length is the distance at the end parameter, so a row with a length also needs an
    // end.
    ASSERT_EQ(curve->getEndParam(end), eOk);
    ASSERT_EQ(curve->getDistAtParam(end, d), eOk);
    EXPECT_NEAR(d, c.length, 1e-9);
  }
}

TEST_P(CurveParams, PointsOffTheCurveAndParamsBeyondItAreRefused) {
  const ParamCase& c = GetParam();
  OdDbCurvePtr curve = c.make();
  double p = 0.0;
  OdGePoint3d pt;
  // The offset has a part along all three axes, so it leaves the flat curves by its Z part and the
  // ray, which runs along Z, by its X and Y parts.
  EXPECT_EQ(curve->getParamAtPoint(c.point + OdGeVector3d(0.5, 0.5, 0.5), p), eInvalidInput);
  // Parameters are not wrapped or extended: -1 on the circle is refused although the angle would
  // name a point, and on the line it does not reach back beyond the start.
  EXPECT_EQ(curve->getPointAtParam(c.startParam - 1.0, pt), eInvalidInput);
  if (c.length >= 0.0) {
    EXPECT_EQ(curve->getParamAtDist(c.length + 1.0, p), eInvalidInput);
  }
}

INSTANTIATE_TEST_SUITE_P(CurveKinds, CurveParams, ::testing::ValuesIn(paramCases()),
                         [](const ::testing::TestParamInfo<ParamCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "arc
                           // across zero" becomes "arc_across_zero". Names must also stay distinct
                           // after the replacement.
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// A point is on a curve within the point tolerance times the curve's size (its largest end
// coordinate, at least 1): far from the origin a point the SDK computed is still found.
TEST(CurveOnPoint, TheToleranceGrowsWithTheCurvesSize) {
  const struct {
    const char* name;
    OdGePoint3d start, end, middle;
    double size;
  } cases[] = {{"unit line", OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0.5, 0, 0), 1.0},
               {"short line counts as size 1", OdGePoint3d(0, 0, 0), OdGePoint3d(0.001, 0, 0), OdGePoint3d(0.0005, 0, 0), 1.0},
               {"far line", OdGePoint3d(1e7, 0, 0), OdGePoint3d(1e7 + 10, 0, 0), OdGePoint3d(1e7 + 5, 0, 0), 1e7 + 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbLinePtr line = makeLine(c.start, c.end);
    // For the far line the tolerance is about ten million times the one of the unit line, while
    // the line of length 0.001 keeps the plain one because its size is not taken below 1.
    const double tol = OdGeContext::gTol.equalPoint() * c.size;
    double param = 0.0;
    // The lines run along X, so an offset along Y is the full distance from the curve. Half the
    // tolerance must be accepted and twice the tolerance refused, which pins the limit between the
    // two.
    EXPECT_EQ(line->getParamAtPoint(c.middle + OdGeVector3d(0, 0.5 * tol, 0), param), eOk);
    EXPECT_EQ(line->getParamAtPoint(c.middle + OdGeVector3d(0, 2.0 * tol, 0), param), eInvalidInput);
  }
  // A point the far line gives back is found on it again.
  OdDbLinePtr far = makeLine(OdGePoint3d(1e7 + 0.1, 3e6 + 0.7, 0), OdGePoint3d(1e7 + 13.3, 3e6 + 9.1, 0));
  // Near 1e7 neighbouring doubles are about 2e-9 apart, so a point computed on this slanted line
  // is rounded slightly off it. The distance 7.77 lies inside the line, whose length is about
  // 15.6.
  double param = 0.0, back = 0.0;
  OdGePoint3d at;
  ASSERT_EQ(far->getParamAtDist(7.77, param), eOk);
  ASSERT_EQ(far->getPointAtParam(param, at), eOk);
  EXPECT_EQ(far->getParamAtPoint(at, back), eOk);
}

// An arc converts with its start angle in [0, 2π) and its end above it, whatever the last argument,
// so the converted arc runs from the arc's start point to its end point.
TEST(CurveGeConvert, AnArcKeepsItsAnglesNormalizedEitherWay) {
  OdDbArcPtr arc = makeArc(OdGePoint3d(1, 2, 0), 3.0, -30.0, 30.0);
  OdGePoint3d start, end;
  ASSERT_EQ(arc->getStartPoint(start), eOk);
  ASSERT_EQ(arc->getEndPoint(end), eOk);
  for (bool normalize : {true, false}) {
    SCOPED_TRACE(normalize);
    OdGeCircArc3d ge;
    ASSERT_TRUE(geConvertToGeObject(arc.get(), ge, normalize));
    // The start of -30 degrees becomes 330 degrees = 11π/6, and the end of 30 degrees becomes 390
    // degrees = 13π/6, which keeps the sweep at 60 degrees.
    EXPECT_NEAR(ge.startAng(), 11.0 * kPi / 6.0, 1e-12);
    EXPECT_NEAR(ge.endAng(), 13.0 * kPi / 6.0, 1e-12);
    EXPECT_TRUE(ge.startPoint().isEqualTo(start)) << ge.startPoint().x << "," << ge.startPoint().y;
    EXPECT_TRUE(ge.endPoint().isEqualTo(end));
  }
}

TEST(CurvePolyline, ParamIsVertexIndexPlusFractionOfTheSegment) {
  // Straight, then a half circle of radius 5 (bulge 1) from (10,0) to (10,10) turning left.
  OdDbPolylinePtr pl = makePolyline({{0, 0, 0}, {10, 0, 1.0}, {10, 10, 0}});
  struct Row {
    double param;
    OdGePoint3d point;
    double dist;
  } rows[] = {
      {0.0, {0, 0, 0}, 0.0},
      {0.25, {2.5, 0, 0}, 2.5},
      {1.0, {10, 0, 0}, 10.0},
      {1.5, {15, 5, 0}, 10.0 + 5 * kPi / 2},
      {2.0, {10, 10, 0}, 10.0 + 5 * kPi},
  };
  for (const Row& r : rows) {
    OdGePoint3d pt;
    ASSERT_EQ(pl->getPointAtParam(r.param, pt), eOk);
    EXPECT_TRUE(near(pt, r.point)) << r.param;
    // Both start at -1 so that the first row, which expects 0 for both, cannot pass on a value the
    // calls never wrote.
    double d = -1.0, back = -1.0;
    ASSERT_EQ(pl->getDistAtParam(r.param, d), eOk);
    EXPECT_NEAR(d, r.dist, 1e-9) << r.param;
    ASSERT_EQ(pl->getParamAtPoint(r.point, back), eOk);
    EXPECT_NEAR(back, r.param, 1e-9);
  }
  OdGeVector3d deriv;
  ASSERT_EQ(pl->getFirstDeriv(1.5, deriv), eOk);
  // Half a turn of radius 5 per unit of parameter, heading up at the arc's far side.
  EXPECT_TRUE(near(deriv, OdGeVector3d(0, 5 * kPi, 0), 1e-9));
}

TEST(CurvePolyline, ClosedPolylineRunsBackToItsFirstVertex) {
  OdDbPolylinePtr pl = makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true);
  double end = 0.0, len = 0.0;
  ASSERT_EQ(pl->getEndParam(end), eOk);
  // Closing adds a segment from the last vertex to the first, so three vertices give the
  // parameters 0 to 3. The sides are 4, 3 and 5 long, 12 in all, and parameter 2.5 is the middle
  // of the closing side from (4,3) to (0,0).
  EXPECT_DOUBLE_EQ(end, 3.0);
  ASSERT_EQ(pl->getDistAtParam(end, len), eOk);
  EXPECT_NEAR(len, 12.0, kTol);
  OdGePoint3d mid;
  ASSERT_EQ(pl->getPointAtParam(2.5, mid), eOk);
  EXPECT_TRUE(near(mid, {2, 1.5, 0}));
  EXPECT_TRUE(pl->isClosed());
  double area = 0.0;
  ASSERT_EQ(pl->getArea(area), eOk);
  EXPECT_NEAR(area, 6.0, kTol);
}

TEST(CurvePolyline, ElevationAndNormalPlaceTheVerticesInSpace) {
  OdDbPolylinePtr pl = makePolyline({{1, 2, 0}, {3, 2, 0}});
  pl->setNormal(OdGeVector3d(0, 0, -1));
  // The elevation is measured along the normal. With the normal pointing down, 5 puts the vertices
  // at z = -5, and the plane point (1,2) lands at (-1,2,-5).
  pl->setElevation(5.0);
  OdGePoint3d p;
  pl->getPointAt(0, p);
  // The plane seen from below: its X axis runs along -X of the world.
  EXPECT_TRUE(near(p, {-1, 2, -5}));
  // The way back drops the elevation and returns plane coordinates, so it has to undo the flipped
  // X axis.
  OdGePoint2d back = pl->worldToPlane(p);
  EXPECT_NEAR(back.x, 1.0, kTol);
  EXPECT_NEAR(back.y, 2.0, kTol);
}

TEST(CurveArea, AreaOfClosedAndChordClosedCurves) {
  double area = 0.0;
  ASSERT_EQ(makeCircle({5, 5, 0}, 2.0)->getArea(area), eOk);
  EXPECT_NEAR(area, 4 * kPi, 1e-9);
  // A half circle of radius 1 with its chord.
  ASSERT_EQ(makeArc({0, 0, 0}, 1.0, 0, 180)->getArea(area), eOk);
  EXPECT_NEAR(area, kPi / 2, 1e-9);
  // A square with one side bulged out into a half circle of radius 1.
  ASSERT_EQ(makePolyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 1.0}}, true)->getArea(area), eOk);
  // The bulge of the last vertex belongs to the closing side from (0,2) to (0,0). It turns left in
  // a polyline that runs counter-clockwise, so the half circle lies outside the square and adds
  // π/2 to 4.
  EXPECT_NEAR(area, 4.0 + kPi / 2, 1e-9);
}

TEST(CurveUnbounded, XlineHasNoStartNoEndButPoints) {
  OdDbXlinePtr x = OdDbXline::createObject();
  x->setBasePoint({1, 1, 0});
  // The vector is √2 long but the parameter is a distance along the unit direction: -√2 leads from
  // (1,1) back to (0,0), and (3,3) lies at 2√2.
  x->setUnitDir({1, 1, 0});
  double p = 0.0;
  OdGePoint3d pt;
  // Negative parameters are valid here, unlike on a ray, so there is no start from which a
  // distance could be measured.
  EXPECT_EQ(x->getStartParam(p), eNotApplicable);
  EXPECT_EQ(x->getEndPoint(pt), eNotApplicable);
  EXPECT_EQ(x->getDistAtParam(1.0, p), eNotApplicable);
  ASSERT_EQ(x->getPointAtParam(-std::sqrt(2.0), pt), eOk);
  EXPECT_TRUE(near(pt, {0, 0, 0}));
  ASSERT_EQ(x->getParamAtPoint({3, 3, 0}, p), eOk);
  EXPECT_NEAR(p, 2 * std::sqrt(2.0), kTol);
  OdGeExtents3d ext;
  EXPECT_EQ(x->getGeomExtents(ext), eInvalidExtents);
}

TEST(CurveSpline, FitSplineRunsThroughItsPointsEndToEnd) {
  OdDbSplinePtr s = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  fit.append({0, 0, 0});
  fit.append({2, 2, 0});
  fit.append({4, 0, 0});
  fit.append({6, 2, 0});
  s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  OdGePoint3d start, end;
  ASSERT_EQ(s->getStartPoint(start), eOk);
  ASSERT_EQ(s->getEndPoint(end), eOk);
  EXPECT_TRUE(near(start, fit[0]));
  EXPECT_TRUE(near(end, fit[3]));
  // Each fit point lies on the curve; its distance from the start grows along the points.
  double last = -1.0;
  for (const OdGePoint3d& f : fit) {
    double param = 0.0, dist = 0.0;
    ASSERT_EQ(s->getParamAtPoint(f, param), eOk);
    ASSERT_EQ(s->getDistAtParam(param, dist), eOk);
    EXPECT_GT(dist, last);
    last = dist;
  }
  // Longer than the polygon through the points, shorter than a generous detour.
  EXPECT_GT(last, 3 * std::sqrt(8.0));
  EXPECT_LT(last, 12.0);
  OdGePoint3d closest;
  ASSERT_EQ(s->getClosestPointTo({2, 3, 0}, closest), eOk);
  double param = 0.0;
  EXPECT_EQ(s->getParamAtPoint(closest, param), eOk);
  // The fit point (2,2,0) is exactly 1 away from (2,3,0) and lies on the curve, so the closest
  // point can't be farther than that.
  EXPECT_LT(closest.distanceTo({2, 3, 0}), 1.0 + 1e-9);
  // The same points that were accepted with 3 are refused with 2, by an exception and not by a
  // result code.
  EXPECT_THROW(s->setFitData(fit, 2, 0.0, OdGeVector3d(), OdGeVector3d()), OdError);
}

TEST(Curve3dPolyline, VerticesMakeStraightSegmentsInSpace) {
  OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
  const OdGePoint3d pts[] = {{0, 0, 0}, {3, 0, 4}, {3, 5, 4}};
  for (const OdGePoint3d& p : pts) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(p);
    pl->appendVertex(v);
  }
  OdGePoint3d mid;
  ASSERT_EQ(pl->getPointAtParam(0.5, mid), eOk);
  EXPECT_TRUE(near(mid, {1.5, 0, 2}));
  double d = 0.0;
  ASSERT_EQ(pl->getDistAtParam(2.0, d), eOk);
  // Both segments are 5 long: (3,0,4) is a 3-4-5 step and the second runs 5 along Y.
  EXPECT_NEAR(d, 10.0, kTol);
  OdGePlane plane;
  OdDb::Planarity planarity;
  pl->getPlane(plane, planarity);
  // Three points that are not in line always span one plane, so this polyline is planar although
  // it leaves the XY plane.
  EXPECT_EQ(planarity, OdDb::kPlanar);
}

TEST(CurvePlane, LinesAreLinearCirclesPlanarSkewPolylinesNot) {
  OdGePlane plane;
  // Set to the value the line must not give, so the check below shows that the call wrote its
  // answer.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(makeLine({0, 0, 0}, {1, 2, 3})->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kLinear);
  EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 2, 3)));
  ASSERT_EQ(makeCircle({0, 0, 1}, 1.0, {1, 0, 0})->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_TRUE(near(plane.normal(), OdGeVector3d(1, 0, 0)));

  OdDb3dPolylinePtr skew = OdDb3dPolyline::createObject();
  // The first three vertices lie in z = 0 and the fourth rises out of it, which leaves no common
  // plane.
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 1)}) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(p);
    skew->appendVertex(v);
  }
  EXPECT_NE(skew->getPlane(plane, planarity), eOk);
  // The planarity is written even when the call fails: it still held kPlanar from the circle
  // before.
  EXPECT_EQ(planarity, OdDb::kNonPlanar);
  EXPECT_FALSE(skew->isPlanar());
}

TEST(CurveDegenerate, EmptyAndZeroSizedCurvesAnswerWithoutCrashing) {
  OdDbPolylinePtr empty = OdDbPolyline::createObject();
  double p = 0.0;
  OdGePoint3d pt;
  EXPECT_EQ(empty->getStartParam(p), eDegenerateGeometry);
  EXPECT_EQ(empty->getClosestPointTo({1, 1, 0}, pt), eDegenerateGeometry);
  // A radius of zero is accepted when it is set and only shows when a point is asked for; a
  // negative radius or a zero normal is refused by the setter itself.
  OdDbCirclePtr dot = makeCircle({1, 1, 0}, 0.0);
  EXPECT_EQ(dot->getPointAtParam(0.0, pt), eDegenerateGeometry);
  EXPECT_THROW(dot->setRadius(-1.0), OdError);
  EXPECT_THROW(dot->setNormal(OdGeVector3d()), OdError);
  // A zero-length line still has its one point.
  OdDbLinePtr line = makeLine({2, 2, 0}, {2, 2, 0});
  // Whatever point is asked about, the answer is the single point the line has, with no division
  // by its zero length showing in the result.
  ASSERT_EQ(line->getClosestPointTo({5, 6, 0}, pt), eOk);
  EXPECT_TRUE(near(pt, {2, 2, 0}));
  EXPECT_THROW(empty->getBulgeAt(0), OdError);
}

}  // namespace
