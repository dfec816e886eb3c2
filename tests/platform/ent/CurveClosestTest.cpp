// Closest points: on the curve, on its extension, and seen along a direction.
#include "CurveTestUtil.h"
#include "DbEllipse.h"
#include "DbRay.h"
#include <cmath>
#include <functional>

using namespace curvestest;

namespace {

// One curve and one given point with both answers. The curve is held as a function because the
// cases are listed before the tests run, and each test then builds its own curve.
struct ClosestCase {
  const char* name;
  std::function<OdDbCurvePtr()> make;
  OdGePoint3d given;
  OdGePoint3d onCurve;     // without extension
  OdGePoint3d onExtension; // with extension
};

std::vector<ClosestCase> closestCases() {
  // The sine and cosine of 45 degrees: the point (3, 3) is seen from the arc's centre in that
  // direction, so its closest point is 2 * s2 in x and in y.
  const double s2 = std::sqrt(0.5);
  return {
      {"line inside", [] { return OdDbCurvePtr(makeLine({0, 0, 0}, {10, 0, 0}).get()); }, {4, 3, 2}, {4, 0, 0},
       {4, 0, 0}},
      {"line beyond end", [] { return OdDbCurvePtr(makeLine({0, 0, 0}, {10, 0, 0}).get()); }, {13, 1, 0}, {10, 0, 0},
       {13, 0, 0}},
      {"line before start", [] { return OdDbCurvePtr(makeLine({0, 0, 0}, {10, 0, 0}).get()); }, {-2, -1, 0},
       {0, 0, 0}, {-2, 0, 0}},
      {"arc inside", [] { return OdDbCurvePtr(makeArc({0, 0, 0}, 2.0, 0, 90).get()); }, {3, 3, 0}, {2 * s2, 2 * s2, 0},
       {2 * s2, 2 * s2, 0}},
      {"arc off its sweep", [] { return OdDbCurvePtr(makeArc({0, 0, 0}, 2.0, 0, 90).get()); }, {0.5, -3, 0},
       {2, 0, 0}, {2 * 0.5 / std::sqrt(9.25), -2 * 3 / std::sqrt(9.25), 0}},
      {"circle above its plane", [] { return OdDbCurvePtr(makeCircle({0, 0, 0}, 1.0).get()); }, {0, 3, 5}, {0, 1, 0},
       {0, 1, 0}},
      {"ray behind its base", [] {
         // The ray starts at x = 1, so a point at x = -5 falls back to the base; with extension
         // the ray's line runs backwards and is met at (-5, 1).
         OdDbRayPtr r = OdDbRay::createObject();
         r->setBasePoint({1, 1, 0});
         r->setUnitDir({1, 0, 0});
         return OdDbCurvePtr(r.get());
       },
       {-5, 3, 0}, {1, 1, 0}, {-5, 1, 0}},
      {"polyline past its last segment", [] {
         // The last segment runs up along x = 5, and extending it carries the answer from its end
         // at y = 5 to y = 8.
         return OdDbCurvePtr(makePolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}).get());
       },
       {6, 8, 0}, {5, 5, 0}, {5, 8, 0}},
      {"polyline inside a closed corner", [] {
         // The point (4, 1) is 1 away from both (4, 0) and (5, 1). The expected answer lies on the
         // earlier of the two segments. A closed polyline has no ends to extend, so both answers
         // agree.
         return OdDbCurvePtr(makePolyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, true).get());
       },
       {4, 1, 0}, {4, 0, 0}, {4, 0, 0}},
      {"ellipse arc", [] {
         // The angles count from the major axis, which points along y here, so the arc starts at
         // (0, 3, 0), the very point closest to (0, 5, 0).
         OdDbEllipsePtr e = OdDbEllipse::createObject();
         e->set({0, 0, 0}, OdGeVector3d::kZAxis, {0, 3, 0}, 0.5, 0.0, kPi);
         return OdDbCurvePtr(e.get());
       },
       {0, 5, 0}, {0, 3, 0}, {0, 3, 0}},
  };
}

class CurveClosest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(CurveClosest, OnTheCurveAndOnItsExtension) {
  const ClosestCase& c = GetParam();
  OdDbCurvePtr curve = c.make();
  OdGePoint3d p;
  ASSERT_EQ(curve->getClosestPointTo(c.given, p, false), eOk);
  EXPECT_TRUE(near(p, c.onCurve, 1e-8));
  ASSERT_EQ(curve->getClosestPointTo(c.given, p, true), eOk);
  EXPECT_TRUE(near(p, c.onExtension, 1e-8));
}

INSTANTIATE_TEST_SUITE_P(CurveKinds, CurveClosest, ::testing::ValuesIn(closestCases()),
                         [](const ::testing::TestParamInfo<ClosestCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // blanks of the case names are replaced.
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(CurveClosestAlong, LineSeenAlongAnObliqueDirection) {
  OdDbLinePtr line = makeLine({0, 0, 0}, {10, 0, 0});
  OdGePoint3d p;
  // Looking along (1,0,-1) from (2,3,5): the line's point that hides behind it is not (2,0,0).
  ASSERT_EQ(line->getClosestPointTo({2, 3, 5}, {1, 0, -1}, p), eOk);
  // Following the view from (2, 3, 5) down to z = 0 takes 5 steps of (1, 0, -1) and arrives at (7,
  // 3, 0), whose nearest point on the line is (7, 0, 0).
  EXPECT_TRUE(near(p, {7, 0, 0}));
  ASSERT_EQ(line->getClosestPointTo({9, 3, 5}, {1, 0, -1}, p), eOk);
  // The same steps from x = 9 lead to 14, beyond the line's end, so the end point is the answer
  // until extension is allowed.
  EXPECT_TRUE(near(p, {10, 0, 0}));
  ASSERT_EQ(line->getClosestPointTo({9, 3, 5}, {1, 0, -1}, p, true), eOk);
  EXPECT_TRUE(near(p, {14, 0, 0}));
  // A direction of zero length defines no view.
  EXPECT_EQ(line->getClosestPointTo({9, 3, 5}, OdGeVector3d(), p), eInvalidInput);
}

TEST(CurveClosestAlong, CircleTiltedAgainstTheViewDirection) {
  // A unit circle in the XZ plane seen from above: it shows as the segment -1..1 on X.
  OdDbCirclePtr circle = makeCircle({0, 0, 0}, 1.0, {0, 1, 0});
  OdGePoint3d p;
  ASSERT_EQ(circle->getClosestPointTo({0.6, 0, 10}, OdGeVector3d::kZAxis, p), eOk);
  EXPECT_NEAR(p.x, 0.6, 1e-9);
  // At x = 0.6 the circle has two points, z = 0.8 and z = -0.8, which coincide in this view.
  // Either one is right, hence the absolute value.
  EXPECT_NEAR(std::fabs(p.z), 0.8, 1e-9);
  ASSERT_EQ(circle->getClosestPointTo({3, 0, 10}, OdGeVector3d::kZAxis, p), eOk);
  // Seen from above, x = 3 lies beyond the segment, and its end at x = 1 is a single point of the
  // circle, so z is fixed too.
  EXPECT_TRUE(near(p, {1, 0, 0}));
}

TEST(CurveClosestAlong, ViewAlongTheNormalMatchesThePlainClosestPointInThePlane) {
  OdDbArcPtr arc = makeArc({1, 1, 0}, 3.0, 30, 200);
  // The points lie off the arc's plane on purpose: looking along Z must ignore that height. The
  // first two fall within the sweep, at about 45 and 191 degrees from the centre, while the third,
  // at 270, has to go to an end of the arc.
  for (const OdGePoint3d& g : {OdGePoint3d(5, 5, 7), OdGePoint3d(-4, 0, -3), OdGePoint3d(1, -5, 2)}) {
    OdGePoint3d along, plain;
    ASSERT_EQ(arc->getClosestPointTo(g, OdGeVector3d::kZAxis, along), eOk);
    ASSERT_EQ(arc->getClosestPointTo(OdGePoint3d(g.x, g.y, 0), plain), eOk);
    EXPECT_TRUE(near(along, plain, 1e-9)) << str(g);
  }
}

}  // namespace
