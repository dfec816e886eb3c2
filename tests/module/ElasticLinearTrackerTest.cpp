// The linear preview: the orientation it chooses along a cursor path (box rule and circle rule),
// frozen and offset orientations, the working plane, and circles that do not lie in the UCS.
#include "ElasticKinds.h"
#include "Ge/GeCircArc3d.h"
#include <cmath>

using namespace elastictest;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

struct Step {
  OdGePoint3d cursor;
  double rotation;
};

// A free preview (no fixed or user rotation) of the extension line points x1, x2, walked along a
// cursor path; each step names the rotation it must choose.
struct PathCase {
  const char* name;
  OdGePoint3d x1, x2;
  double startRotation;
  std::vector<Step> path;
};

class ElasticLinear : public ElasticFixture {
protected:
  using Tracker = CKyElasticDimLinearTracker;
  static OdDbRotatedDimension* Clone(const Tracker& t) {
    return static_cast<OdDbRotatedDimension*>(t.m_pDimension.get());
  }
  // Walks the case's path; withPoints also checks that the dimension line follows the cursor and the
  // extension line points stay.
  void Walk(const PathCase& c, bool withPoints) {
    SCOPED_TRACE(c.name);
    Tracker tracker(nullptr, document(), Rotated(c.x1, c.x2, P(5, 10), c.startRotation), false,
                    OdSharedPtr<OdGeCurve3d>(), Tracker::kCurve, false, 0.0, 0.0);
    for (const Step& step : c.path) {
      tracker.setValue(step.cursor);
      EXPECT_DOUBLE_EQ(step.rotation, Clone(tracker)->rotation()) << "at " << step.cursor.x << ", " << step.cursor.y;
      if (!withPoints) continue;
      EXPECT_TRUE(SamePoint(Clone(tracker)->dimLinePoint(), step.cursor));
      EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), c.x1));
      EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), c.x2));
    }
  }
};

OdSharedPtr<OdGeCurve3d> CircleCurve(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
  return OdSharedPtr<OdGeCurve3d>(new OdGeCircArc3d(center, normal, radius));
}

}  // namespace

TEST_F(ElasticLinear, BoxRule_TheOrientationFollowsTheCursorPath) {
  const std::vector<PathCase> cases = {
      {"above, beside, inside and corner keep the last choice",
       P(0, 0), P(10, 5), 0.0, {{P(5, 20), 0.0}, {P(20, 2), kHalfPi}, {P(5, 2), kHalfPi}, {P(20, 20), kHalfPi}}},
      {"the same points on another path",
       P(0, 0), P(10, 5), 0.0, {{P(20, 2), kHalfPi}, {P(5, 20), 0.0}, {P(5, 2), 0.0}, {P(20, 20), 0.0}}},
      {"below and to the left count as above and beside",
       P(0, 0), P(10, 5), kHalfPi, {{P(5, -20), 0.0}, {P(-3, 1), kHalfPi}}},
      {"equal plane x: vertical wherever the cursor",
       P(3, 0), P(3, 10), 0.0, {{P(3, 20), kHalfPi}, {P(50, 50), kHalfPi}, {P(3, 5), kHalfPi}}},
      {"equal plane y: horizontal wherever the cursor",
       P(0, 4), P(10, 4), kHalfPi, {{P(20, 4), 0.0}, {P(-50, 50), 0.0}, {P(5, 4), 0.0}}},
      {"y differing by 1e-11, cursor in a corner region", P(0, 0), P(10, 1e-11), kHalfPi, {{P(20, 20), 0.0}}},
      {"x differing by 1e-11, cursor in a corner region", P(0, 0), P(1e-11, 10), 0.0, {{P(20, 20), kHalfPi}}},
      {"x differing by 1e-11 counts as equal x, cursor between them", P(0, 0), P(1e-11, 10), 0.0,
       {{P(5e-12, 20), kHalfPi}}},
      {"y differing by 1e-11 counts as equal y, cursor between them", P(0, 0), P(10, 1e-11), kHalfPi,
       {{P(20, 5e-12), 0.0}}},
      {"on the edge x = xmax above the box", P(0, 0), P(10, 5), kHalfPi, {{P(10, 20), 0.0}}},
      {"on the edge y = ymax beside the box", P(0, 0), P(10, 5), 0.0, {{P(20, 5), kHalfPi}}},
      {"on a corner of the box, which is inside", P(0, 0), P(10, 5), 0.7, {{P(10, 5), 0.7}}},
  };
  for (const PathCase& c : cases) Walk(c, true);
}

TEST_F(ElasticLinear, FrozenAndOffsetOrientations) {
  struct Case {
    const char* name;
    bool fixed, hasRotation;
    double rotation, baseRotation, startRotation;
    std::vector<Step> path;
  };
  const std::vector<Case> cases = {
      {"fixed rotation keeps the clone's", true, false, 0.0, 0.0, 0.3, {{P(5, 20), 0.3}, {P(20, 2), 0.3}}},
      {"user rotation 0.5 with base -0.2 keeps the clone's", false, true, 0.5, -0.2, 1.0,
       {{P(5, 20), 1.0}, {P(20, 2), 1.0}}},
      {"base rotation is added to the choice", false, false, 0.9, -0.2, 0.0,
       {{P(5, 20), -0.2}, {P(20, 2), kHalfPi - 0.2}, {P(5, 2), kHalfPi - 0.2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tracker tracker(nullptr, document(), Rotated(P(0, 0), P(10, 5), P(5, 10), c.startRotation), c.fixed,
                    OdSharedPtr<OdGeCurve3d>(), Tracker::kCurve, c.hasRotation, c.rotation, c.baseRotation);
    for (const Step& step : c.path) {
      tracker.setValue(step.cursor);
      EXPECT_NEAR(step.rotation, Clone(tracker)->rotation(), 1e-15);
      EXPECT_TRUE(SamePoint(Clone(tracker)->dimLinePoint(), step.cursor));
    }
  }
}

TEST_F(ElasticLinear, SetFixedRotation_FreezesAndFreesTheChoiceAtTheNextUpdate) {
  Tracker tracker(nullptr, document(), Rotated(P(0, 0), P(10, 5), P(5, 10)), false, OdSharedPtr<OdGeCurve3d>(),
                  Tracker::kCurve, false, 0.0, 0.0);
  tracker.SetFixedRotation(true);
  tracker.setValue(P(20, 2));
  EXPECT_EQ(0.0, Clone(tracker)->rotation());
  tracker.SetFixedRotation(false);
  tracker.setValue(P(20, 2));
  EXPECT_EQ(kHalfPi, Clone(tracker)->rotation());
}

TEST_F(ElasticLinear, TheRuleReadsTheWorkingPlane_TheDimensionLinePointStaysInWorld) {
  // UCS turned by 90 degrees: its x is the world y. The cursor above the points in the world lies
  // beside them in the UCS.
  SetUcs(P(0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  Tracker tracker(nullptr, document(), Rotated(P(0, 0), P(10, 5), P(5, 10)), false, OdSharedPtr<OdGeCurve3d>(),
                  Tracker::kCurve, false, 0.0, 0.0);
  tracker.setValue(P(5, 20, 7));
  EXPECT_EQ(kHalfPi, Clone(tracker)->rotation());
  EXPECT_TRUE(SamePoint(Clone(tracker)->dimLinePoint(), P(5, 20, 7)));
  tracker.setValue(P(20, 2));
  EXPECT_EQ(0.0, Clone(tracker)->rotation());
}

// A UCS turned by 90 degrees through its cosine and sine: points in line along a UCS axis differ
// across it by rounding only, so the corner regions still choose the orientation along that axis.
TEST_F(ElasticLinear, InAUcsTurnedBy90Degrees_PointsInLineKeepTheirOrientation) {
  const std::vector<PathCase> cases = {
      {"along the UCS x axis", P(0, 0), P(0, 10), kHalfPi, {{P(0, 20), 0.0}, {P(7, -30), 0.0}, {P(-3, 5), 0.0}}},
      {"along the UCS y axis", P(0, 0), P(10, 0), 0.0, {{P(20, 0), kHalfPi}, {P(30, 7), kHalfPi}, {P(5, -3), kHalfPi}}},
  };
  const double u = OdaPI / 2.0;
  SetUcs(P(0, 0), OdGeVector3d(std::cos(u), std::sin(u), 0), OdGeVector3d(-std::sin(u), std::cos(u), 0));
  for (const PathCase& c : cases) Walk(c, false);
}

TEST_F(ElasticLinear, Dimupt_TheTextFollowsTheCursor) {
  OdDbRotatedDimensionPtr dim = Rotated(P(0, 0), P(10, 5), P(5, 10));
  dim->setDimupt(true);
  Tracker tracker(nullptr, document(), dim, false, OdSharedPtr<OdGeCurve3d>(), Tracker::kCurve, false, 0.0, 0.0);
  tracker.setValue(P(4, 30));
  EXPECT_FALSE(tracker.m_pDimension->isUsingDefaultTextPosition());
  EXPECT_TRUE(SamePoint(tracker.m_pDimension->textPosition(), P(4, 30)));
}

TEST_F(ElasticLinear, CircleRule_TheExtensionLinePointsFollowTheOrientationAcrossTheQuadrants) {
  struct CircleStep {
    OdGePoint3d cursor;
    double rotation;
    OdGePoint3d x1, x2;
  };
  const std::vector<CircleStep> path = {
      {P(10, 1), kHalfPi, P(0, -5), P(0, 5)},  // beside: vertical, bottom and top
      {P(1, 1), kHalfPi, P(0, -5), P(0, 5)},   // inside the square: both kept
      {P(1, 10), 0.0, P(-5, 0), P(5, 0)},      // above: horizontal, left and right
      {P(10, 10), 0.0, P(-5, 0), P(5, 0)},     // corner: both kept
      {P(-5, 1), 0.0, P(-5, 0), P(5, 0)},      // on the square's left edge: inside
      {P(-10, -5), kHalfPi, P(0, -5), P(0, 5)},  // beside, on the bottom edge's height
      {P(5, -10), 0.0, P(-5, 0), P(5, 0)},       // below, on the right edge's line
  };
  // The entity pick starts a circle with its top and bottom points.
  Tracker tracker(nullptr, document(), Rotated(P(0, 5), P(0, -5), P(8, 8)), false,
                  CircleCurve(P(0, 0), OdGeVector3d::kZAxis, 5.0), Tracker::kCircle, false, 0.0, 0.0);
  for (const CircleStep& step : path) {
    SCOPED_TRACE(testing::Message() << "cursor " << step.cursor.x << ", " << step.cursor.y);
    tracker.setValue(step.cursor);
    EXPECT_EQ(step.rotation, Clone(tracker)->rotation());
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), step.x1));
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), step.x2));
  }
}

TEST_F(ElasticLinear, CircleRule_OffWhenFrozen_OrWithoutACircle) {
  struct Case {
    const char* name;
    bool fixed, hasRotation, withCurve;
    Tracker::CurveType type;
  };
  const Case cases[] = {
      {"fixed rotation", true, false, true, Tracker::kCircle},
      {"user rotation", false, true, true, Tracker::kCircle},
      {"no curve", false, false, false, Tracker::kCircle},
      {"a curve that is no circle", false, false, true, Tracker::kCurve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tracker tracker(nullptr, document(), Rotated(P(-5, 0), P(5, 0), P(8, 8)), c.fixed,
                    c.withCurve ? CircleCurve(P(0, 0), OdGeVector3d::kZAxis, 5.0) : OdSharedPtr<OdGeCurve3d>(), c.type,
                    c.hasRotation, 0.0, 0.0);
    tracker.setValue(P(10, 1));
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(-5, 0)));
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), P(5, 0)));
  }
}

TEST_F(ElasticLinear, SetFixedRotation_OnACircle_UsesTheQuadrantPointsLastChosen) {
  Tracker tracker(nullptr, document(), Rotated(P(0, 5), P(0, -5), P(8, 8)), false,
                  CircleCurve(P(0, 0), OdGeVector3d::kZAxis, 5.0), Tracker::kCircle, false, 0.0, 0.0);
  tracker.setValue(P(1, 10));
  tracker.SetFixedRotation(true);
  tracker.setValue(P(10, 1));
  EXPECT_EQ(0.0, Clone(tracker)->rotation());
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(-5, 0)));
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), P(5, 0)));
}

// A circle whose plane is tilted against the UCS: its points along the UCS Y axis are the ends of
// its extent, in its own plane, and the vertical dimension measures that extent.
TEST_F(ElasticLinear, CircleRule_ATiltedCircle_GetsPointsOnTheCircle) {
  const double t = OdaPI / 3.0;
  const OdGeVector3d normal(0, -std::sin(t), std::cos(t));
  Tracker tracker(nullptr, document(), Rotated(P(0, 5), P(0, -5), P(8, 8)), false,
                  CircleCurve(P(0, 0), normal, 5.0), Tracker::kCircle, false, 0.0, 0.0);
  tracker.setValue(P(10, 1));
  const OdGePoint3d up = P(0, 5 * std::cos(t), 5 * std::sin(t));
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(0, -up.y, -up.z)));
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), up));
  EXPECT_NEAR(5.0, Clone(tracker)->measurement(), 1e-9);
  tracker.setValue(P(1, 10));
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(-5, 0)));
  EXPECT_NEAR(10.0, Clone(tracker)->measurement(), 1e-9);
}

// In a UCS turned by 30 degrees the quadrants are those of the UCS axes, and the dimension, turned
// with the UCS by its base rotation, measures the diameter.
TEST_F(ElasticLinear, CircleRule_InATurnedUcs_MeasuresTheDiameter) {
  const double u = OdaPI / 6.0;
  const OdGeVector3d ucsX(std::cos(u), std::sin(u), 0), ucsY(-std::sin(u), std::cos(u), 0);
  SetUcs(P(0, 0), ucsX, ucsY);
  Tracker tracker(nullptr, document(), Rotated(P(0, 5), P(0, -5), P(8, 8), u), false,
                  CircleCurve(P(20, 0), OdGeVector3d::kZAxis, 5.0), Tracker::kCircle, false, 0.0, u);
  struct Case {
    OdGePoint3d ucsCursor;
    OdGeVector3d along;
  };
  const Case cases[] = {{P(10, 1), ucsY}, {P(1, 10), ucsX}};
  const OdGePoint3d center = P(20, 0);
  const OdGePoint3d ucsCenter = P(20 * std::cos(u), -20 * std::sin(u));
  for (const Case& c : cases) {
    const OdGePoint3d world = P(0, 0) + ucsX * (ucsCenter.x + c.ucsCursor.x) + ucsY * (ucsCenter.y + c.ucsCursor.y);
    tracker.setValue(world);
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), center - c.along * 5.0));
    EXPECT_TRUE(SamePoint(Clone(tracker)->xLine2Point(), center + c.along * 5.0));
    EXPECT_NEAR(10.0, Clone(tracker)->measurement(), 1e-9);
  }
}

TEST_F(ElasticLinear, PreviewsOff_NothingMoves_PlaceAtRunsTheRule) {
  SetPreview(false);
  Tracker tracker(nullptr, document(), Rotated(P(0, 5), P(0, -5), P(8, 8)), false,
                  CircleCurve(P(0, 0), OdGeVector3d::kZAxis, 5.0), Tracker::kCircle, false, 0.0, 0.0);
  tracker.setValue(P(1, 10));
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(0, 5)));
  EXPECT_TRUE(SamePoint(Clone(tracker)->dimLinePoint(), P(8, 8)));
  tracker.placeAt(P(1, 10));
  EXPECT_EQ(0.0, Clone(tracker)->rotation());
  EXPECT_TRUE(SamePoint(Clone(tracker)->xLine1Point(), P(-5, 0)));
  EXPECT_TRUE(SamePoint(Clone(tracker)->dimLinePoint(), P(1, 10)));
}
