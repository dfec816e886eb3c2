/*
 * Checks the linear entities in space and in the plane: where they cross, how they relate, which
 * point is closest and how they transform. The 3D crossing cases are table rows that name an
 * entity kind, a base point and a vector; a factory turns each row into two objects, which are
 * intersected in both orders. The 2D cases run through a loop over point pairs instead. Expected
 * points come from hand-picked small coordinates, and offsets around 1e-10 probe the default
 * tolerance.
 */
#include "Ge/GeLine2d.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg2d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePlane.h"
#include "Ge/GeRay3d.h"
#include "GeTestUtil.h"
#include <memory>

namespace {

// Lets a table row choose the entity class as a plain value; make() turns it into the object.
enum class Kind { Line, Seg, Ray };

// A linear entity of the kind through p along v (segments and rays start at p).
std::unique_ptr<OdGeLinearEnt3d> make(Kind k, const OdGePoint3d& p, const OdGeVector3d& v) {
  switch (k) {
    case Kind::Line: return std::make_unique<OdGeLine3d>(p, v);
    case Kind::Seg: return std::make_unique<OdGeLineSeg3d>(p, v);
    case Kind::Ray: return std::make_unique<OdGeRay3d>(p, v);
  }
  // Reached only for a value outside the enumerators. The caller dereferences the result without a
  // check, so a new kind needs its own case above.
  return nullptr;
}

// One pair of entities with the expected outcome. The point at is read only when hit is true, so
// rows that expect a miss just put O there.
struct IntersectCase {
  const char* name;
  Kind k1;
  OdGePoint3d p1;
  OdGeVector3d v1;
  Kind k2;
  OdGePoint3d p2;
  OdGeVector3d v2;
  bool hit;
  OdGePoint3d at;
};

class GeLinearIntersect : public ::testing::TestWithParam<IntersectCase> {};

// Intersection should not depend on which entity is asked, so each row runs both ways and both
// results must agree with the same expectation.
TEST_P(GeLinearIntersect, IntersectWith_BothWaysRound) {
  const IntersectCase& c = GetParam();
  auto a = make(c.k1, c.p1, c.v1);
  auto b = make(c.k2, c.p2, c.v2);
  // Lies far from the expected points in the table, so a write to the output after a failed call
  // would show up.
  const OdGePoint3d sentinel(-99, -99, -99);
  OdGePoint3d ab = sentinel, ba = sentinel;
  EXPECT_EQ(a->intersectWith(*b, ab), c.hit);
  EXPECT_EQ(b->intersectWith(*a, ba), c.hit);
  if (c.hit) {
    EXPECT_GE_NEAR(ab, c.at);
    EXPECT_GE_NEAR(ba, c.at);
  } else {
    EXPECT_GE_NEAR(ab, sentinel);  // untouched on failure
  }
}

// Short names for the rows below. Since v is an extent for segments, X * 2 from (-1, 0, 0) ends at
// (1, 0, 0).
const OdGePoint3d O(0, 0, 0);
const OdGeVector3d X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// Rows come in contrasting pairs. The segment from x = -1 to x = 1 misses the one standing at x =
// 3, yet the same data as lines meets at (3, 0, 0). An end short by 5e-11 is inside the 1e-10
// tolerance and hits, one short by 1e-8 misses. Collinear entities give no intersection, even when
// the segments share exactly one end point, whereas two segments touching at an angle do. Row
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeLinearIntersect,
    ::testing::Values(
        IntersectCase{"segmentsCross", Kind::Seg, OdGePoint3d(-1, 0, 0), X * 2, Kind::Seg, OdGePoint3d(0, -1, 0),
                      Y * 2, true, O},
        IntersectCase{"segmentsMissBeyondEnd", Kind::Seg, OdGePoint3d(-1, 0, 0), X * 2, Kind::Seg,
                      OdGePoint3d(3, -1, 0), Y * 2, false, O},
        IntersectCase{"linesCrossWhereSegmentsWouldNot", Kind::Line, OdGePoint3d(-1, 0, 0), X * 2, Kind::Line,
                      OdGePoint3d(3, -1, 0), Y * 2, true, OdGePoint3d(3, 0, 0)},
        IntersectCase{"touchAtEnd", Kind::Seg, OdGePoint3d(0, 0, 0), X * 2, Kind::Seg, OdGePoint3d(2, 0, 0), Y,
                      true, OdGePoint3d(2, 0, 0)},
        IntersectCase{"endShortByLessThanTolerance", Kind::Seg, OdGePoint3d(0, 0, 0), X * (2 - 5e-11), Kind::Seg,
                      OdGePoint3d(2, -1, 0), Y * 2, true, OdGePoint3d(2, 0, 0)},
        IntersectCase{"endShortByMoreThanTolerance", Kind::Seg, OdGePoint3d(0, 0, 0), X * (2 - 1e-8), Kind::Seg,
                      OdGePoint3d(2, -1, 0), Y * 2, false, O},
        IntersectCase{"skewWithinTolerance", Kind::Line, O, X, Kind::Line, OdGePoint3d(0, 0, 5e-11), Y, true, O},
        IntersectCase{"skewApart", Kind::Line, O, X, Kind::Line, OdGePoint3d(0, 0, 1e-6), Y, false, O},
        IntersectCase{"parallel", Kind::Line, O, X, Kind::Line, OdGePoint3d(0, 1, 0), X * -3, false, O},
        IntersectCase{"collinearOverlap", Kind::Seg, O, X * 2, Kind::Seg, OdGePoint3d(1, 0, 0), X * 2, false, O},
        IntersectCase{"collinearTouchingEnds", Kind::Seg, O, X, Kind::Seg, OdGePoint3d(1, 0, 0), X, false, O},
        IntersectCase{"rayBehindStart", Kind::Ray, OdGePoint3d(1, 0, 0), X, Kind::Line, O, Y, false, O},
        IntersectCase{"rayAhead", Kind::Ray, OdGePoint3d(-1, 0, 0), X, Kind::Line, O, Y, true, O},
        IntersectCase{"rayFromPointOnOther", Kind::Ray, O, Z, Kind::Seg, OdGePoint3d(-1, 0, 0), X * 2, true, O},
        IntersectCase{"degenerateSegment", Kind::Seg, O, OdGeVector3d(), Kind::Line, OdGePoint3d(0, -1, 0), Y, false,
                      O}),
    [](const ::testing::TestParamInfo<IntersectCase>& info) { return std::string(info.param.name); });

TEST(GeLinearEnt3d, ParallelAndColinear_CollinearCountsAsParallel) {
  OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  // Runs the opposite way, along (-2, -2, 0), to show that neither relation depends on the sense
  // of direction.
  OdGeLineSeg3d collinear(OdGePoint3d(5, 5, 0), OdGePoint3d(3, 3, 0));
  OdGeLineSeg3d offset(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 2, 0));
  // Its direction (1, -1, 0) has dot product 1 - 1 = 0 with (1, 1, 0), hence perpendicular.
  OdGeLineSeg3d crossing(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(a.isParallelTo(collinear));
  EXPECT_TRUE(a.isColinearTo(collinear));
  EXPECT_TRUE(a.isParallelTo(offset));
  EXPECT_FALSE(a.isColinearTo(offset));
  EXPECT_FALSE(a.isParallelTo(crossing));
  EXPECT_TRUE(a.isPerpendicularTo(crossing));
  // Both ends coincide, so there is no direction to compare and the answer is false, although the
  // point lies on the line through a.
  OdGeLineSeg3d point(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0));
  EXPECT_FALSE(a.isParallelTo(point));
}

// The three entities share a base and direction and differ in where they end. For beyond, the foot
// of the perpendicular is (6, 0, 0): the segment clamps it to its end at x = 4, while the line and
// the ray keep it. For before, the foot has x = -2 and the ray clamps it to its start.
TEST(GeLinearEnt3d, ClosestPointAndDistance_FootOrNearestEnd) {
  OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  OdGeRay3d ray(OdGePoint3d(0, 0, 0), OdGeVector3d(4, 0, 0));
  const OdGePoint3d beyond(6, 3, 0), before(-2, 3, 0), over(1, 3, 4);
  EXPECT_GE_NEAR(seg.closestPointTo(over), OdGePoint3d(1, 0, 0));
  // The offset from the foot (1, 0, 0) is (0, 3, 4), whose length is 5.
  EXPECT_DOUBLE_EQ(seg.distanceTo(over), 5.0);
  EXPECT_GE_NEAR(seg.closestPointTo(beyond), OdGePoint3d(4, 0, 0));
  EXPECT_GE_NEAR(line.closestPointTo(beyond), OdGePoint3d(6, 0, 0));
  EXPECT_GE_NEAR(ray.closestPointTo(before), OdGePoint3d(0, 0, 0));
  EXPECT_GE_NEAR(ray.closestPointTo(beyond), OdGePoint3d(6, 0, 0));
  // Unlike closestPointTo, this form ignores the segment's ends and returns the foot on the
  // carrying line.
  EXPECT_GE_NEAR(seg.projClosestPointTo(beyond), OdGePoint3d(6, 0, 0));
  // The segment is 4 long and its parameter runs from 0 to 1, so x = 6 gives 6 / 4.
  EXPECT_DOUBLE_EQ(seg.paramOf(beyond), 1.5);  // the foot's parameter, not clamped
  EXPECT_DOUBLE_EQ(line.distanceTo(OdGePoint3d(2, -7, 0)), 7.0);
  EXPECT_TRUE(seg.isOn(OdGePoint3d(3, 0, 0)));
  EXPECT_FALSE(seg.isOn(OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(line.isOn(OdGePoint3d(5, 0, 0)));
}

TEST(GeLineSeg3d, EndsMidAndLength) {
  // The ends differ by (3, 4, 0), which gives length 5 and unit direction (0.6, 0.8, 0).
  OdGeLineSeg3d seg(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 3));
  EXPECT_GE_NEAR(seg.startPoint(), OdGePoint3d(1, 2, 3));
  EXPECT_GE_NEAR(seg.endPoint(), OdGePoint3d(4, 6, 3));
  EXPECT_GE_NEAR(seg.midPoint(), OdGePoint3d(2.5, 4, 3));
  EXPECT_DOUBLE_EQ(seg.length(), 5.0);
  EXPECT_GE_NEAR(seg.direction(), OdGeVector3d(0.6, 0.8, 0));
  OdGePoint3d s, e;
  EXPECT_TRUE(seg.hasStartPoint(s));
  EXPECT_TRUE(seg.hasEndPoint(e));
  OdGeLine3d line(OdGePoint3d(), OdGeVector3d(1, 0, 0));
  // An unbounded line has no start, so the query reports false.
  EXPECT_FALSE(line.hasStartPoint(s));
  EXPECT_TRUE(seg.isKindOf(OdGe::kLinearEnt3d));
  EXPECT_TRUE(seg.isKindOf(OdGe::kCurve3d));
  // isKindOf accepts the base types, but a line is a sibling of the segment and not one of its
  // bases.
  EXPECT_FALSE(seg.isKindOf(OdGe::kLine3d));
  // The caller owns the object that copy() returns, so it goes straight into a unique_ptr.
  std::unique_ptr<OdGeEntity3d> copy(seg.copy());
  EXPECT_EQ(copy->type(), OdGe::kLineSeg3d);
}

TEST(GeLineSeg3d, TransformBy_MovesBothEnds) {
  OdGeLineSeg3d seg(OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 0));
  // The right factor acts first: (1, 0, 0) is scaled to (2, 0, 0), and the quarter turn about Z
  // then takes it to (0, 2, 0).
  OdGeMatrix3d m = OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
  ASSERT_TRUE(seg.transformBy(m));
  EXPECT_GE_NEAR(seg.startPoint(), OdGePoint3d(0, 2, 0));
  EXPECT_GE_NEAR(seg.endPoint(), OdGePoint3d(0, 6, 0));
  // Depends on the transform above: the segment now lies along Y, so a zero Y scale sends both
  // ends to the origin. The call must refuse and keep the old ends.
  EXPECT_FALSE(seg.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1))));  // would collapse to a point
  EXPECT_GE_NEAR(seg.endPoint(), OdGePoint3d(0, 6, 0));
}

TEST(GeLinearEnt3d, PerpendicularHelpers) {
  OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  // The perpendicular through (2, 5, 0) meets the X axis at its foot (2, 0, 0), which is checked
  // next.
  OdGeLine3d perp = line.perpLineThrough(OdGePoint3d(2, 5, 0));
  EXPECT_TRUE(perp.isPerpendicularTo(line));
  EXPECT_TRUE(perp.isOn(OdGePoint3d(2, 0, 0)));
  OdGePlane plane;
  // The plane through (3, 1, 1) across the X axis is x = 3, so (3, 9, -9) lies in it whatever its
  // y and z.
  line.getPerpPlane(OdGePoint3d(3, 1, 1), plane);
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kXAxis));
  EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(3, 9, -9)), 0.0, 1e-12);
}

// The segments are 5 apart in z and never touch, but seen along Z they cross at x = 0, y = 0. Each
// output point stays on its own segment, which is why they differ in z.
TEST(GeLinearEnt3d, ProjIntersectWith_SkewLinesMeetInView) {
  OdGeLineSeg3d a(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0));
  OdGeLineSeg3d b(OdGePoint3d(0, -1, 5), OdGePoint3d(0, 1, 5));
  OdGePoint3d onA, onB;
  ASSERT_TRUE(a.projIntersectWith(b, OdGeVector3d::kZAxis, onA, onB));
  EXPECT_GE_NEAR(onA, OdGePoint3d(0, 0, 0));
  EXPECT_GE_NEAR(onB, OdGePoint3d(0, 0, 5));
  // Along Y the second segment projects to a single point, which leaves no crossing to compute.
  EXPECT_FALSE(a.projIntersectWith(b, OdGeVector3d::kYAxis, onA, onB));  // b is seen end-on
}

// Each entity is given by two points; segments chooses whether they bound it or merely define an
// infinite line.
struct Intersect2dCase {
  const char* name;
  OdGePoint2d a0, a1, b0, b1;
  bool segments;
  bool hit;
  OdGePoint2d at;
};

TEST(GeLinearEnt2d, IntersectWith_Table) {
  const Intersect2dCase cases[] = {
      {"cross", {-1, -1}, {1, 1}, {-1, 1}, {1, -1}, true, true, {0, 0}},
      {"miss", {0, 0}, {1, 0}, {2, -1}, {2, 1}, true, false, {}},
      {"linesMeet", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, true, {2, 0}},
      {"touchAtEnd", {0, 0}, {2, 0}, {2, 0}, {2, 3}, true, true, {2, 0}},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, false, {}},
      {"collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true, false, {}},
  };
  for (const Intersect2dCase& c : cases) {
    // One test covers the whole table, so the trace names the row in a failure message.
    SCOPED_TRACE(c.name);
    OdGePoint2d p;
    // The rows miss and linesMeet hold the same points and differ in this flag alone: (2, 0) lies
    // past the end of the first segment but on its line.
    bool hit = c.segments ? OdGeLineSeg2d(c.a0, c.a1).intersectWith(OdGeLineSeg2d(c.b0, c.b1), p)
                          : OdGeLine2d(c.a0, c.a1).intersectWith(OdGeLine2d(c.b0, c.b1), p);
    EXPECT_EQ(hit, c.hit);
    if (c.hit) {
      EXPECT_GE_NEAR(p, c.at);
    }
  }
  // The second line is defined from x = 5 back to x = 2; opposite directions still count as
  // colinear.
  EXPECT_TRUE(OdGeLine2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0)).isColinearTo(OdGeLine2d(OdGePoint2d(5, 0), OdGePoint2d(2, 0))));
}

}  // namespace
