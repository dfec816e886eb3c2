// Intersections between curves, with and without extension.
#include "CurveTestUtil.h"
#include "DbEllipse.h"
#include "DbPoint.h"
#include "DbRay.h"
#include "DbSpline.h"
#include "DbXline.h"
#include <cmath>
#include <functional>

using namespace curvestest;

namespace {

// A pair of entities and the points they share. The test calls a->intersectWith(b), so kExtendThis
// extends a and kExtendArg extends b; swapping the two changes the meaning of a case. An empty
// list means that they do not meet.
struct IntersectCase {
  const char* name;
  std::function<OdDbEntityPtr()> a, b;
  OdDb::Intersect type;
  std::vector<OdGePoint3d> expected;
};

// The callers pass a raw pointer taken from a local smart pointer that goes away on return, so the
// pointer made here has to hold its own reference to keep the entity alive.
OdDbEntityPtr ent(OdDbEntity* e) { return OdDbEntityPtr(e); }

// Half axes of 4 along x and 2 along y.
OdDbEntityPtr ellipse() {
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5);
  return ent(e.get());
}

OdDbEntityPtr xline(const OdGePoint3d& base, const OdGeVector3d& dir) {
  OdDbXlinePtr x = OdDbXline::createObject();
  x->setBasePoint(base);
  x->setUnitDir(dir);
  return ent(x.get());
}

// Unlike the xline above, a ray runs one way from its base, so the same base can hit or miss a
// circle depending on the direction.
OdDbEntityPtr ray(const OdGePoint3d& base, const OdGeVector3d& dir) {
  OdDbRayPtr r = OdDbRay::createObject();
  r->setBasePoint(base);
  r->setUnitDir(dir);
  return ent(r.get());
}

std::vector<IntersectCase> intersectCases() {
  // The same root serves three figures: a circle of radius 2 at y = 1 or -1 has x = sqrt(4 - 1),
  // two such circles 2 apart meet at that height, and the ellipse at x = 2 has y = 2 * sqrt(1 - 4
  // / 16).
  const double r3 = std::sqrt(3.0);
  auto diag = [] { return ent(makeLine({0, 0, 0}, {4, 4, 0}).get()); };
  auto cross = [] { return ent(makeLine({0, 4, 0}, {4, 0, 0}).get()); };
  // This line stops at x = 1 and the upright one stands at x = 3, so they meet only when this one
  // is extended. Extending the upright one does not help, and that tells kExtendThis and
  // kExtendArg apart.
  auto shortLine = [] { return ent(makeLine({0, 0, 0}, {1, 0, 0}).get()); };
  auto upright = [] { return ent(makeLine({3, -1, 0}, {3, 1, 0}).get()); };
  auto halfArc = [] { return ent(makeArc({0, 0, 0}, 2.0, 0, 180).get()); };
  auto horizontal = [] { return ent(makeLine({-3, 1, 0}, {3, 1, 0}).get()); };
  // The circle passes through (0, 0) and (4, 0). The vertical xline through the origin therefore
  // just touches it and gives one point, not two.
  auto circle = [] { return ent(makeCircle({2, 0, 0}, 2.0).get()); };
  // The diagonal passes through two corners of this square. Two segments share each corner, yet
  // the point is expected once.
  auto square = [] { return ent(makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true).get()); };
  // The third number is a bulge: 1.0 makes the second segment a half circle about (4, 2) that
  // swings out to x = 6. The first segment is straight, so extending the polyline backwards
  // reaches (-2, 0).
  auto bulged = [] { return ent(makePolyline({{0, 0, 0}, {4, 0, 1.0}, {4, 4, 0}}).get()); };
  // For the ellipse and the circle of radius 3, putting y * y = 9 - x * x into the ellipse
  // equation gives x * x = 20 / 3 and y * y = 7 / 3, with all four sign pairs. The last two cases
  // leave the common plane: a line at z = 1 never reaches the circle, even extended, while one
  // that pierces the plane counts if it does so on the circle.
  return {
      {"line line", diag, cross, OdDb::kOnBothOperands, {{2, 2, 0}}},
      {"line line apart", shortLine, upright, OdDb::kOnBothOperands, {}},
      {"line line extending this", shortLine, upright, OdDb::kExtendThis, {{3, 0, 0}}},
      {"line line extending the argument stays apart", shortLine, upright, OdDb::kExtendArg, {}},
      {"line line extending the argument", upright, shortLine, OdDb::kExtendArg, {{3, 0, 0}}},
      {"parallel lines", diag, [] { return ent(makeLine({1, 0, 0}, {5, 4, 0}).get()); }, OdDb::kExtendBoth, {}},
      {"line arc", horizontal, halfArc, OdDb::kOnBothOperands, {{r3, 1, 0}, {-r3, 1, 0}}},
      {"line below the arc", [] { return ent(makeLine({-3, -1, 0}, {3, -1, 0}).get()); }, halfArc,
       OdDb::kOnBothOperands, {}},
      {"line and the arc extended to its circle", [] { return ent(makeLine({-3, -1, 0}, {3, -1, 0}).get()); },
       halfArc, OdDb::kExtendArg, {{r3, -1, 0}, {-r3, -1, 0}}},
      {"line tangent to a circle", [] { return ent(makeLine({0, 2, 0}, {4, 2, 0}).get()); }, circle,
       OdDb::kOnBothOperands, {{2, 2, 0}}},
      {"arc circle", halfArc, circle, OdDb::kOnBothOperands, {{1, r3, 0}}},
      {"arc circle on the arc extended", halfArc, circle, OdDb::kExtendThis, {{1, r3, 0}, {1, -r3, 0}}},
      {"polyline segments", square, diag, OdDb::kOnBothOperands, {{0, 0, 0}, {4, 4, 0}}},
      {"polyline with a line", square, [] { return ent(makeLine({-1, 2, 0}, {5, 2, 0}).get()); },
       OdDb::kOnBothOperands, {{0, 2, 0}, {4, 2, 0}}},
      {"polyline bulge with a line", bulged, [] { return ent(makeLine({0, 2, 0}, {10, 2, 0}).get()); },
       OdDb::kOnBothOperands, {{6, 2, 0}}},
      {"open polyline extended beyond its end segments", bulged,
       [] { return ent(makeLine({-2, -2, 0}, {-2, 2, 0}).get()); }, OdDb::kExtendThis, {{-2, 0, 0}}},
      {"xline through a circle", [] { return xline({0, 0, 0}, {0, 1, 0}); }, circle, OdDb::kOnBothOperands,
       {{0, 0, 0}}},
      {"ray through a circle", [] { return ray({-1, 0, 0}, {1, 0, 0}); }, circle, OdDb::kOnBothOperands,
       {{0, 0, 0}, {4, 0, 0}}},
      {"ray pointing away", [] { return ray({-1, 0, 0}, {-1, 0, 0}); }, circle, OdDb::kOnBothOperands, {}},
      {"ellipse line", ellipse, [] { return ent(makeLine({2, -5, 0}, {2, 5, 0}).get()); }, OdDb::kOnBothOperands,
       {{2, r3, 0}, {2, -r3, 0}}},
      {"ellipse circle", ellipse, [] { return ent(makeCircle({0, 0, 0}, 3.0).get()); }, OdDb::kOnBothOperands,
       {{std::sqrt(20.0 / 3.0), std::sqrt(7.0 / 3.0), 0},
        {-std::sqrt(20.0 / 3.0), std::sqrt(7.0 / 3.0), 0},
        {std::sqrt(20.0 / 3.0), -std::sqrt(7.0 / 3.0), 0},
        {-std::sqrt(20.0 / 3.0), -std::sqrt(7.0 / 3.0), 0}}},
      {"line above the plane of a circle", [] { return ent(makeLine({2, 0, 1}, {2, 5, 1}).get()); }, circle,
       OdDb::kExtendBoth, {}},
      {"line piercing the plane of a circle on it", [] { return ent(makeLine({4, 0, -1}, {4, 0, 1}).get()); }, circle,
       OdDb::kOnBothOperands, {{4, 0, 0}}},
  };
}

class CurveIntersections : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(CurveIntersections, FindsTheCommonPoints) {
  const IntersectCase& c = GetParam();
  // Both entities are built afresh for each case, so no case sees changes made by another.
  OdDbEntityPtr a = c.a(), b = c.b();
  OdGePoint3dArray points;
  // Finding no point is a valid answer and still returns eOk; the cases with an empty list rely on
  // that.
  ASSERT_EQ(a->intersectWith(b, c.type, points), eOk);
  EXPECT_TRUE(samePoints(points, c.expected, 1e-8));
}

INSTANTIATE_TEST_SUITE_P(CurvePairs, CurveIntersections, ::testing::ValuesIn(intersectCases()),
                         [](const ::testing::TestParamInfo<IntersectCase>& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(CurveIntersect, MarkersRestrictToTheGivenSegments) {
  OdDbPolylinePtr square = makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
  OdDbLinePtr across = makeLine({-1, 2, 0}, {5, 2, 0});
  OdGePoint3dArray points;
  // Marker 2 is the segment from (4,0) to (4,4).
  ASSERT_EQ(square->intersectWith(across, OdDb::kOnBothOperands, points, 2), eOk);
  // The line also crosses the left side at (0, 2), but that is segment 4, so the marker leaves it
  // out.
  EXPECT_TRUE(samePoints(points, {{4, 2, 0}}));
}

TEST(CurveIntersect, SplineMeetsALineAtPointsOnBoth) {
  OdDbSplinePtr s = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  // The fit points begin and end on the x axis and swing above and below it in between, so the
  // curve meets the axis at both ends and once in the middle.
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(4, -2, 0), OdGePoint3d(6, 0, 0)})
    fit.append(p);
  // The fit tolerance of 0.0 makes the curve pass through the given points, so its ends really lie
  // on the axis.
  s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  OdDbLinePtr axis = makeLine({-1, 0, 0}, {7, 0, 0});
  OdGePoint3dArray points;
  ASSERT_EQ(s->intersectWith(axis, OdDb::kOnBothOperands, points), eOk);
  ASSERT_EQ(points.size(), 3u);
  // The points are not compared with fixed coordinates. Instead, y = 0 shows that a point is on
  // the line, and getParamAtPoint succeeds only if it is on the spline as well.
  for (const OdGePoint3d& p : points) {
    double param;
    EXPECT_NEAR(p.y, 0.0, 1e-9);
    EXPECT_EQ(s->getParamAtPoint(p, param), eOk);
  }
}

TEST(CurveIntersect, NullOrNonCurveArgumentsAreAnswered) {
  OdDbLinePtr l = makeLine({0, 0, 0}, {1, 0, 0});
  OdGePoint3dArray points;
  EXPECT_EQ(l->intersectWith(nullptr, OdDb::kOnBothOperands, points), eNullEntityPointer);
  // A point is an entity but not a curve, so it gets past the null check and is turned down for
  // its kind.
  OdDbEntityPtr plain(new OdDbPoint());
  EXPECT_EQ(l->intersectWith(plain, OdDb::kOnBothOperands, points), eNotApplicable);
  // Neither refused call may leave anything in the output array.
  EXPECT_TRUE(points.isEmpty());
}

}  // namespace
