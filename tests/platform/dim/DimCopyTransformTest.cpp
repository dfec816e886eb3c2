// clone copies everything (points, text, own values, block) and stays independent; transformBy moves
// the definition points and keeps the measured relation; association moves points and rebuilds.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "DbBlockTable.h"
#include "DbIdMapping.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"
#include "Ge/GePlane.h"
#include <cmath>
#include <functional>
#include <string>

using namespace dimtest;

namespace {
// Four tests below share this dimension and spell out its numbers as literals, for example P(9, 4)
// for the second point and 0.4 for DIMASZ. Changing a value here means changing those expectations
// too.
OdDbRotatedDimensionPtr sample() {
  auto d = OdDbRotatedDimension::createObject();
  d->setXLine1Point(P(1, 1));
  d->setXLine2Point(P(9, 4));
  d->setDimLinePoint(P(5, 7));
  d->setRotation(0.1);
  d->setOblique(1.2);
  d->setDimensionText(L"<> max");
  d->setDimtmove(2);  // the text stands free, so the dimension line point stays its own
  d->setTextPosition(P(6, 8));
  // Marks the position just set as a user position; the clone test reads the flag back through
  // isUsingDefaultTextPosition, which must then be false.
  d->useSetTextPosition();
  d->setTextRotation(0.3);
  d->setHorizontalRotation(-0.2);
  d->setDimasz(0.4);
  d->setDimpost(L"<>mm");
  d->setColorIndex(5);
  d->setTextAttachment(OdDbMText::kTopLeft);
  d->setTextLineSpacingFactor(1.5);
  return d;
}
}  // namespace

TEST(DimCopy, Clone_CopiesPointsTextOwnValuesAndBlock) {
  auto dim = sample();
  // The block is built on the original before cloning, and the copy is not recomputed in this
  // test, so the text compared at the end is read from the copy as clone left it.
  dim->recomputeDimBlock(true);
  OdDbRotatedDimensionPtr copy = OdDbRotatedDimension::cast(dim->clone().get());
  ASSERT_TRUE(copy.get());
  EXPECT_EQ(copy->xLine1Point(), dim->xLine1Point());
  EXPECT_EQ(copy->xLine2Point(), dim->xLine2Point());
  EXPECT_EQ(copy->dimLinePoint(), dim->dimLinePoint());
  // Exact comparison is deliberate in this test: a clone does no arithmetic on its values, whereas
  // the transform tests need tolerances because their values go through a matrix.
  EXPECT_EQ(copy->rotation(), 0.1);
  EXPECT_EQ(copy->oblique(), 1.2);
  EXPECT_EQ(copy->dimensionText(), OdString(L"<> max"));
  EXPECT_FALSE(copy->isUsingDefaultTextPosition());
  EXPECT_EQ(copy->textPosition(), P(6, 8));
  EXPECT_EQ(copy->textRotation(), 0.3);
  EXPECT_EQ(copy->horizontalRotation(), -0.2);
  EXPECT_TRUE(copy->dimVarOverrides() == dim->dimVarOverrides());
  EXPECT_EQ(copy->colorIndex(), 5);
  EXPECT_EQ(copy->textAttachment(), OdDbMText::kTopLeft);
  EXPECT_EQ(copy->textLineSpacingFactor(), 1.5);
  // Stops the test here if the copy has no text, since the next line dereferences the result.
  ASSERT_TRUE(textOf(copy).get());
  EXPECT_EQ(textOf(copy)->contents(), textOf(dim)->contents());
}

TEST(DimCopy, Clone_IsIndependentOfItsOriginal) {
  auto dim = sample();
  dim->recomputeDimBlock(true);
  // Index 1 is the second extension line, which starts near xLine2Point. The point and the text
  // are kept as values, so they hold the state from before the copy is edited.
  const OdGePoint3d ext2Start = piecesOf<OdDbLine>(dim)[1]->startPoint();
  const OdString text = textOf(dim)->contents();
  OdDbRotatedDimensionPtr copy = OdDbRotatedDimension::cast(dim->clone().get());
  copy->setXLine2Point(P(20, 4));
  copy->setDimasz(1.0);
  copy->setDimensionText(L"");
  // Rebuilding is the step that would expose a shared block: if both dimensions used the same one,
  // the original's text and second extension line would change with the copy's.
  copy->recomputeDimBlock(true);
  EXPECT_EQ(dim->xLine2Point(), P(9, 4));
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.4);
  EXPECT_EQ(dim->dimensionText(), OdString(L"<> max"));
  EXPECT_EQ(textOf(dim)->contents(), text);
  EXPECT_EQ(piecesOf<OdDbLine>(dim)[1]->startPoint(), ext2Start);
  // Guards the check before it: if the copy's extension line had not moved with its point from (9,
  // 4) to (20, 4), an unchanged original would prove nothing.
  EXPECT_NE(piecesOf<OdDbLine>(copy)[1]->startPoint(), ext2Start);
}

TEST(DimTransform, Move_MovesEveryPointAndKeepsTheMeasurement) {
  auto dim = sample();
  const double before = dim->measurement();
  // The Z component lifts the dimension out of the plane z = 0, so the expected points also show
  // that the elevation is carried along: (1, 1, 0) becomes (4, -1, 5).
  const OdGeVector3d move(3, -2, 5);
  ASSERT_EQ(dim->transformBy(OdGeMatrix3d::translation(move)), eOk);
  EXPECT_EQ(dim->xLine1Point(), P(4, -1, 5));
  EXPECT_EQ(dim->xLine2Point(), P(12, 2, 5));
  EXPECT_EQ(dim->dimLinePoint(), P(8, 5, 5));
  // The user-placed text is moved like the definition points: (6, 8) plus (3, -2, 5) gives (9, 6,
  // 5).
  EXPECT_EQ(dim->textPosition(), P(9, 6, 5));
  EXPECT_NEAR(dim->measurement(), before, 1e-12);
  EXPECT_NEAR(dim->rotation(), 0.1, 1e-12);
}

TEST(DimTransform, Rotation_TurnsTheDimensionLineAndTheHorizontalDirection) {
  auto dim = sample();
  const double before = dim->measurement();
  // A quarter turn about the origin sends (x, y) to (-y, x), so the first point (1, 1) lands on
  // (-1, 1).
  ASSERT_EQ(dim->transformBy(OdGeMatrix3d::rotation(Oda::kPi / 2, OdGeVector3d::kZAxis)), eOk);
  EXPECT_TRUE(dim->xLine1Point().isEqualTo(P(-1, 1)));
  EXPECT_NEAR(dim->rotation(), 0.1 + Oda::kPi / 2, 1e-12);
  // The oblique angle is expected unchanged although the whole dimension turned: unlike the
  // rotation, it does not take up the quarter turn.
  EXPECT_NEAR(dim->oblique(), 1.2, 1e-12);
  // The horizontal rotation counts with the opposite sign to the rotation: the same quarter turn
  // raises the rotation from 0.1 to about 1.671 and lowers this value from -0.2 to about -1.771.
  EXPECT_NEAR(dim->horizontalRotation(), -0.2 - Oda::kPi / 2, 1e-12);
  EXPECT_NEAR(dim->measurement(), before, 1e-9);
}

TEST(DimTransform, Scale_ScalesTheMeasurement) {
  auto dim = OdDbRadialDimension::createObject();
  dim->setCenter(P(1, 1));
  dim->setChordPoint(P(4, 5));
  // The chord point lies (3, 4) from the centre, so the radius is 5. Scaling by 2 about the centre
  // moves it to (7, 9), a radius of 10, and leaves the centre where it was, which is why the
  // centre can be compared exactly.
  ASSERT_EQ(dim->transformBy(OdGeMatrix3d::scaling(2.0, P(1, 1))), eOk);
  EXPECT_NEAR(dim->measurement(), 10.0, 1e-12);
  EXPECT_EQ(dim->center(), P(1, 1));
}

TEST(DimTransform, IntoAnotherPlane_TheNormalFollows) {
  auto dim = OdDb3PointAngularDimension::createObject();
  dim->setCenterPoint(P(0, 0));
  dim->setXLine1Point(P(10, 0));
  dim->setXLine2Point(P(0, 10));
  dim->setArcPoint(P(5, 5));
  ASSERT_EQ(dim->transformBy(OdGeMatrix3d::rotation(Oda::kPi / 2, OdGeVector3d::kXAxis)), eOk);
  // A quarter turn about X sends (x, y, z) to (x, -z, y), so the normal (0, 0, 1) becomes (0, -1,
  // 0). The legs now lie along X and Z and still enclose a right angle.
  EXPECT_TRUE(dim->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_NEAR(dim->measurement(), Oda::kPi / 2, 1e-12);
}

// An arc length runs counter-clockwise about the normal from the first extension line to the
// second; mirrored, in its plane or across it, the image of that arc runs the other way round, so
// the two extension lines change places and the dimension measures the image of its own arc.
TEST(DimTransform, Mirror_AnArcLengthMeasuresTheImageOfItsArc) {
  // The first mirror stays in the drawing plane and sends (x, y) to (-4 - x, y). The second
  // reflects across z = 0 and leaves these points where they are, so there only the orientation of
  // the arc changes, yet the extension points must still be exchanged.
  const OdGeMatrix3d mirrors[] = {OdGeMatrix3d::mirroring(OdGePlane(P(-2, 0), OdGeVector3d::kXAxis)),
                                  OdGeMatrix3d::mirroring(OdGePlane(P(0, 0), OdGeVector3d::kZAxis))};
  for (const OdGeMatrix3d& mirror : mirrors) {
    auto dim = OdDbArcDimension::createObject();
    dim->setCenterPoint(P(0, 0));
    dim->setXLine1Point(P(10, 0));
    dim->setXLine2Point(P(0, 10));
    dim->setArcPoint(P(8, 8));
    ASSERT_NEAR(dim->measurement(), 5 * Oda::kPi, 1e-9);
    ASSERT_EQ(dim->transformBy(mirror), eOk);
    // A quarter of radius 10 measures 5π, about 15.7. Without the exchange of the two points the
    // dimension would run round the other three quarters and measure 15π.
    EXPECT_NEAR(dim->measurement(), 5 * Oda::kPi, 1e-9);
    // The first point is expected at the image of the old second one: for the in-plane mirror that
    // is (-4, 10), and (-14, 0) becomes the second point.
    EXPECT_TRUE(dim->xLine1Point().isEqualTo(mirror * P(0, 10)));
    EXPECT_TRUE(dim->xLine2Point().isEqualTo(mirror * P(10, 0)));
  }
}

// When only some of its points move, a dimension keeps what was placed: a rotated dimension its
// line, only the extension lines changing length; an aligned one its offset from its points, its
// line turning with them; an arc length its arc point's distance off the arc and share of it; a
// jogged radius its jog and override centre against the radius; an ordinate its leader when only
// the origin moves. When every point moves by one displacement the dimension moves by it.
TEST(DimFollowAssocPoints, SomePointsMoved_EachKindKeepsWhatWasPlaced) {
  // The makers leave the first point, centre or origin unset where it should be (0, 0), and rely
  // on that default. Here the span runs from x = 0 to 10 with the dimension line at y = 3.
  auto rotated = [] {
    auto d = OdDbRotatedDimension::createObject();
    d->setXLine2Point(P(10, 0));
    d->setDimLinePoint(P(5, 3));
    return OdDbDimensionPtr(d);
  };
  auto aligned = [] {
    auto d = OdDbAlignedDimension::createObject();
    d->setXLine2Point(P(10, 0));
    d->setDimLinePoint(P(5, 3));
    d->setDimtmove(2);  // the text stands free, so the dimension line point stays its own
    d->setTextPosition(P(5, 4));
    d->useSetTextPosition();
    return OdDbDimensionPtr(d);
  };
  auto arcLength = [] {  // a quarter of radius 10, its dimension arc at radius 12
    auto d = OdDbArcDimension::createObject();
    d->setXLine1Point(P(10, 0));
    d->setXLine2Point(P(0, 10));
    // Each coordinate is about 8.485, which puts the point at distance 12 from the centre and at
    // 45 degrees, halfway along the quarter.
    d->setArcPoint(P(6 * std::sqrt(2.0), 6 * std::sqrt(2.0)));
    return OdDbDimensionPtr(d);
  };
  auto jogged = [] {
    auto d = OdDbRadialDimensionLarge::createObject();
    d->setChordPoint(P(10, 0));
    d->setOverrideCenter(P(20, 5));
    d->setJogPoint(P(15, 2));
    return OdDbDimensionPtr(d);
  };
  auto ordinate = [] {
    auto d = OdDbOrdinateDimension::createObject();
    d->setDefiningPoint(P(10, 2));
    d->setLeaderEndPoint(P(10, 8));
    return OdDbDimensionPtr(d);
  };
  // Works for rotated and aligned dimensions only: for another kind the second cast gives null,
  // which is then dereferenced.
  auto dimLinePoint = [](const OdDbDimension* d) {
    if (auto r = OdDbRotatedDimension::cast(d)) return r->dimLinePoint();
    return OdDbAlignedDimension::cast(d)->dimLinePoint();
  };
  const OdGeTol tol(1e-9);
  // The two arrays run in parallel: points[i] is the new place of slots[i]. Slot numbers depend on
  // the kind: 0 and 1 are the extension points of a linear dimension, but the chord point and
  // centre of a jogged radius, and the origin and feature of an ordinate.
  struct Case {
    const char* name;
    std::function<OdDbDimensionPtr()> make;
    OdIntArray slots;
    OdGePoint3dArray points;
    std::function<void(OdDbDimension*)> expect;
  };
  // The expectation lambdas capture dimLinePoint and tol by reference, so this table must not
  // outlive the enclosing function.
  const Case cases[] = {
      {"rotated, one point", rotated, {1}, {P(12, 2)},
       [&](OdDbDimension* d) {
         EXPECT_EQ(dimLinePoint(d), P(5, 3));
         // Moving the second point from (10, 0) to (12, 2) lengthens the horizontal span to 12;
         // the rise of 2 does not count because the line's direction stays fixed.
         EXPECT_NEAR(d->measurement(), 12.0, 1e-12);
         // The extension line starts 0.0625 from its point towards the line at y = 3. Nothing here
         // calls recomputeDimBlock, so finding it at its new place shows that followAssocPoints
         // rebuilt the block itself.
         EXPECT_TRUE(hasLineFrom(d, P(12, 2.0625)));  // rebuilt
       }},
      {"rotated, both points apart", rotated, {0, 1}, {P(0, 2), P(12, 2)},
       [&](OdDbDimension* d) { EXPECT_EQ(dimLinePoint(d), P(5, 3)); }},
      {"rotated, both points together", rotated, {0, 1}, {P(1, 2), P(11, 2)},
       [&](OdDbDimension* d) { EXPECT_EQ(dimLinePoint(d), P(6, 5)); }},
      {"aligned, turned about its first point", aligned, {1}, {P(0, 10)},
       [&](OdDbDimension* d) {
         // The measured direction turns from +X to +Y about the origin, so the line point (5, 3),
         // 3 to the left of the span, goes to (-3, 5), and the text at (5, 4) to (-4, 5).
         EXPECT_TRUE(dimLinePoint(d).isEqualTo(P(-3, 5), tol));
         EXPECT_TRUE(d->textPosition().isEqualTo(P(-4, 5), tol));
         EXPECT_NEAR(d->measurement(), 10.0, 1e-12);
       }},
      {"aligned, stretched", aligned, {1}, {P(20, 0)},
       [&](OdDbDimension* d) { EXPECT_TRUE(dimLinePoint(d).isEqualTo(P(10, 3), tol)); }},
      {"arc length, an end moved round to a half turn", arcLength, {1}, {P(-10, 0)},
       [&](OdDbDimension* d) {
         // The arc now runs from 0 to 180 degrees. The arc point was halfway along at radius 12,
         // so it goes to 90 degrees at the same radius; its old place at 45 degrees would be only
         // a quarter of the way.
         EXPECT_TRUE(OdDbArcDimension::cast(d)->arcPoint().isEqualTo(P(0, 12), tol));
         EXPECT_NEAR(d->measurement(), 10 * Oda::kPi, 1e-9);
       }},
      {"jogged radius, its chord point turned a quarter", jogged, {0}, {P(0, 10)},
       [&](OdDbDimension* d) {
         OdDbRadialDimensionLargePtr j = OdDbRadialDimensionLarge::cast(d);
         // Turning the chord point from (10, 0) to (0, 10) is a quarter turn about the centre, and
         // (x, y) to (-y, x) takes the override centre (20, 5) to (-5, 20) and the jog point (15,
         // 2) to (-2, 15).
         EXPECT_TRUE(j->overrideCenter().isEqualTo(P(-5, 20), tol));
         EXPECT_TRUE(j->jogPoint().isEqualTo(P(-2, 15), tol));
       }},
      {"jogged radius, its centre moved", jogged, {1}, {P(3, 4)},
       [&](OdDbDimension* d) {
         OdDbRadialDimensionLargePtr j = OdDbRadialDimensionLarge::cast(d);
         // Only the centre's slot is given; the chord point, override centre and jog point all
         // shift by the same (3, 4), so the radius stays 10.
         EXPECT_TRUE(j->chordPoint().isEqualTo(P(13, 4), tol));
         EXPECT_TRUE(j->overrideCenter().isEqualTo(P(23, 9), tol));
         EXPECT_TRUE(j->jogPoint().isEqualTo(P(18, 6), tol));
       }},
      {"ordinate, its origin moved", ordinate, {0}, {P(4, 0)},
       [&](OdDbDimension* d) {
         EXPECT_EQ(OdDbOrdinateDimension::cast(d)->leaderEndPoint(), P(10, 8));
         // With the origin at x = 4 and the feature still at x = 10, the datum reads 6 while the
         // leader end stays put.
         EXPECT_NEAR(d->measurement(), 6.0, 1e-12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    ASSERT_EQ(dim->followAssocPoints(c.slots, c.points), eOk);
    // Each point handed in must read back exactly from its slot, whatever the dimension did with
    // its other points.
    for (unsigned i = 0; i < c.slots.size(); ++i) EXPECT_EQ(dim->assocPoint(c.slots[i]), c.points[i]);
    c.expect(dim.get());
  }
}

// The arc point of an angular dimension keeps its place in the angle when the definition points
// follow geometry that turned, was mirrored or scaled on its own: the same angle is measured, on the
// same side of each leg, at the radius the legs scaled to.
TEST(DimFollowAssocPoints, Angular_TheArcPointKeepsItsPlaceInTheAngle) {
  struct Case {
    const char* name;
    OdGeMatrix3d xform;
    // The radius the three-point arc should have afterwards: 3 for the turn and the mirror, which
    // keep lengths, and 6 for the scaling by 2.
    double radius;
  };
  const Case cases[] = {
      {"turned by 120 degrees", OdGeMatrix3d::rotation(2 * Oda::kPi / 3, OdGeVector3d::kZAxis, P(1, 1)), 3.0},
      {"mirrored", OdGeMatrix3d::mirroring(OdGePlane(P(-2, 0), OdGeVector3d::kXAxis)), 3.0},
      {"scaled", OdGeMatrix3d::scaling(2.0, P(5, 5)), 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeMatrix3d& m = c.xform;
    // A right angle at the origin, its arc of radius 3 in the quarter between the legs.
    auto three = OdDb3PointAngularDimension::createObject();
    three->setCenterPoint(P(0, 0));
    three->setXLine1Point(P(10, 0));
    three->setXLine2Point(P(0, 10));
    three->setArcPoint(P(3 * std::sqrt(0.5), 3 * std::sqrt(0.5)));
    // The slots are the first leg, the second leg and the vertex, in that order. The arc point is
    // not among them, so the dimension has to derive its new place: scaled legs grow from 10 to
    // 20, and the arc radius must grow from 3 to 6 with them.
    ASSERT_EQ(three->followAssocPoints({0, 1, 2}, {m * P(10, 0), m * P(0, 10), m * P(0, 0)}), eOk);
    // Mirroring swaps the sense of the legs; a dimension that kept the old sense would measure the
    // remaining 3π/2 instead.
    EXPECT_NEAR(three->measurement(), Oda::kPi / 2, 1e-9);
    EXPECT_TRUE(three->arcPoint().isEqualTo(m * P(3 * std::sqrt(0.5), 3 * std::sqrt(0.5)), OdGeTol(1e-9)));
    EXPECT_NEAR(three->arcPoint().distanceTo(three->centerPoint()), c.radius, 1e-9);
    // The same angle between two lines that meet at the origin, beyond their ends.
    auto two = OdDb2LineAngularDimension::createObject();
    const OdGePoint3d ends[] = {P(2, 0), P(10, 0), P(0, 2), P(0, 10)};
    two->setXLine1Start(ends[0]);
    two->setXLine1End(ends[1]);
    two->setXLine2Start(ends[2]);
    two->setXLine2End(ends[3]);
    two->setArcPoint(P(3, 3));
    // Here the slots are the start and end of the first line, then of the second. The vertex is
    // not a slot: it follows from where the two lines, extended, meet.
    ASSERT_EQ(two->followAssocPoints({0, 1, 2, 3}, {m * ends[0], m * ends[1], m * ends[2], m * ends[3]}), eOk);
    EXPECT_NEAR(two->measurement(), Oda::kPi / 2, 1e-9);
    EXPECT_TRUE(two->arcPoint().isEqualTo(m * P(3, 3), OdGeTol(1e-9)));
  }
}

TEST(DimFollowAssocPoints, Radial_TheChordPointFollowsTheCentreUnlessGiven) {
  auto dim = OdDbRadialDimension::createObject();
  dim->setCenter(P(0, 0));
  dim->setChordPoint(P(3, 4));
  ASSERT_EQ(dim->followAssocPoints({1}, {P(10, 0)}), eOk);
  EXPECT_EQ(dim->center(), P(10, 0));
  // Slot 0 is the chord point and slot 1 the centre. Given the centre alone, the chord point keeps
  // its offset of (3, 4), so a radius of 5 survives the move.
  EXPECT_EQ(dim->chordPoint(), P(13, 4));
  // Continues from the state the first call left. With both slots given, the chord point is taken
  // as it stands rather than shifted with the centre, and the radius becomes the distance from
  // (10, 0) to (10, 6).
  ASSERT_EQ(dim->followAssocPoints({0, 1}, {P(10, 6), P(10, 0)}), eOk);
  EXPECT_EQ(dim->chordPoint(), P(10, 6));
  EXPECT_NEAR(dim->measurement(), 6.0, 1e-12);
}

TEST(DimFollowAssocPoints, Diametric_TheCentreSlotMovesBothChordPoints) {
  auto dim = OdDbDiametricDimension::createObject();
  dim->setChordPoint(P(5, 0));
  dim->setFarChordPoint(P(-5, 0));
  // A diametric dimension has no centre setter here; its centre slot is derived as the midpoint of
  // (5, 0) and (-5, 0).
  EXPECT_EQ(dim->assocPoint(1), P(0, 0));
  // Assigning the derived centre shifts both ends by (2, 2), which keeps the diameter at 10 and
  // puts the midpoint at the requested place.
  ASSERT_EQ(dim->followAssocPoints({1}, {P(2, 2)}), eOk);
  EXPECT_EQ(dim->chordPoint(), P(7, 2));
  EXPECT_EQ(dim->farChordPoint(), P(-3, 2));
}

TEST(DimFollowAssocPoints, Ordinate_TheLeaderEndFollowsTheFeaturePoint) {
  auto dim = OdDbOrdinateDimension::createObject();
  dim->setOrigin(P(0, 0));
  dim->setDefiningPoint(P(10, 2));
  dim->setLeaderEndPoint(P(10, 8));
  ASSERT_EQ(dim->followAssocPoints({1}, {P(12, 2)}), eOk);
  // The feature moved by (2, 0), so the leader end goes from (10, 8) to (12, 8). This differs from
  // moving only the origin, where the leader stays.
  EXPECT_EQ(dim->leaderEndPoint(), P(12, 8));
  EXPECT_NEAR(dim->measurement(), 12.0, 1e-12);
}

TEST(DimFollowAssocPoints, BadSlots_AreRefusedAndChangeNothing) {
  auto dim = OdDbAlignedDimension::createObject();
  dim->setXLine2Point(P(10, 0));
  EXPECT_EQ(dim->followAssocPoints({2}, {P(1, 1)}), eInvalidInput);
  // Slot 0 is valid and has a point, but the counts differ. The call must refuse before writing
  // anything, or the first point would no longer be (0, 0) below.
  EXPECT_EQ(dim->followAssocPoints({0, 1}, {P(1, 1)}), eInvalidInput);
  EXPECT_EQ(dim->followAssocPoints({}, {}), eInvalidInput);
  EXPECT_EQ(dim->xLine1Point(), P(0, 0));
  // The single-slot accessors report a bad slot by throwing, while followAssocPoints returns a
  // status; callers have to handle the two differently.
  EXPECT_THROW(dim->assocPoint(2), OdError);
  auto large = OdDbRadialDimensionLarge::createObject();
  EXPECT_EQ(large->assocPointCount(), 2);
  EXPECT_THROW(large->setAssocPoint(-1, P(0, 0)), OdError);
}

TEST(DimCopy, Wblock_TakesTheStyleAndTheArrowBlockAlong) {
  Drawing from, to;
  // The style's arrow size of 0.6 differs from the dimension's own 0.4, so the size read from the
  // copy tells which of the two it came from.
  const OdDbObjectId style = from.addStyle(L"Site", [](OdDbDimStyleTableRecord* r) { r->setDimasz(0.6); });
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(from.db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  arrow->setName(L"_DOT");
  const OdDbObjectId arrowId = blocks->add(arrow.get());
  // Closes the block table, which was opened for writing, before the source database is used
  // further.
  blocks.release();
  auto dim = sample();
  dim->setDatabaseDefaults(from.db);
  dim->setDimensionStyle(style);
  // Set again after the defaults and the style have been assigned, so that 0.4 stands as the
  // dimension's own value over the style's 0.6.
  dim->setDimasz(0.4);
  dim->setDimblk(arrowId);
  OdDbObjectIdArray ids;
  ids.append(from.append(dim));
  // Lets go of the dimension, open since it was appended, before the database clones it by its id.
  dim.release();

  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // Only the dimension's id is passed; its style and arrow block have to come along through the
  // references it holds. With kDrcIgnore, a record of the same name already in the target would be
  // kept instead of being replaced.
  from.db->wblockCloneObjects(ids, to.db->getModelSpaceId(), *map, OdDb::kDrcIgnore);
  // The pair starts with the source id as its key; compute fills in the id of the clone and
  // returns false when the source was not mapped.
  OdDbIdPair pair(ids[0]);
  ASSERT_TRUE(map->compute(pair));
  OdDbRotatedDimensionPtr copy = OdDbRotatedDimension::cast(pair.value().safeOpenObject().get());
  ASSERT_TRUE(copy.get());
  // An id left untranslated would still name the style in the source drawing and open without
  // trouble, so the owning database is checked and not just the name.
  ASSERT_EQ(copy->dimensionStyle().database(), to.db.get());
  EXPECT_EQ(OdDbDimStyleTableRecord::cast(copy->dimensionStyle().safeOpenObject().get())->getName(),
            OdString(L"Site"));
  EXPECT_DOUBLE_EQ(copy->dimasz(), 0.4);  // its own value stays its own
  EXPECT_EQ(copy->dimblk().database(), to.db.get());
  EXPECT_EQ(copy->xLine2Point(), P(9, 4));
}

// A mirrored or half-turned dimension drew its text upside down (its horizontal direction carried
// round to read right to left), below its line with DIMTAD. After any transform its text reads
// left to right or upwards, standing as the style puts it, and its lines are the images of the
// lines it had: a dimension line that follows a text at a user position stays where the transform
// puts it.
TEST(DimTransform, AMirrorOrAHalfTurn_KeepsTheTextReadableAndTheLinesTheImagesOfThem) {
  struct Kind {
    const char* name;
    std::function<OdDbDimensionPtr()> make;
  };
  const Kind kinds[] = {
      {"rotated, DIMTAD 1",
       [] {
         auto d = OdDbRotatedDimension::createObject();
         d->setXLine1Point(P(20, 0));
         d->setXLine2Point(P(40, 0));
         d->setDimLinePoint(P(30, -10));
         d->setDimtad(1);
         return OdDbDimensionPtr(d);
       }},
      {"rotated, its text moved with the line (DIMTMOVE 0), DIMTAD 1",
       [] {
         auto d = OdDbRotatedDimension::createObject();
         d->setXLine1Point(P(20, 0));
         d->setXLine2Point(P(40, 0));
         d->setDimLinePoint(P(30, -10));
         d->setDimtad(1);
         // Places the text 3 above the line point's y of -10. Because the line follows the text
         // under DIMTMOVE 0, the transformed text position has to bring the line to the image of
         // its old place.
         d->setTextPosition(P(25, -7));
         d->useSetTextPosition();
         return OdDbDimensionPtr(d);
       }},
      {"aligned",
       [] {
         auto d = OdDbAlignedDimension::createObject();
         d->setXLine1Point(P(20, 0));
         d->setXLine2Point(P(28, 6));
         // The offset from the first point is (-3, 4), perpendicular to the span (8, 6), so the
         // line runs 5 to the left of a span of length 10.
         d->setDimLinePoint(P(17, 4));
         d->setDimtih(false);
         return OdDbDimensionPtr(d);
       }},
      {"radius, its text outside", [] {
         auto d = OdDbRadialDimension::createObject();
         d->setCenter(P(20, 10));
         d->setChordPoint(P(23, 14));
         return OdDbDimensionPtr(d);
       }},
      {"diameter", [] {
         auto d = OdDbDiametricDimension::createObject();
         d->setChordPoint(P(23, 14));
         d->setFarChordPoint(P(17, 6));
         return OdDbDimensionPtr(d);
       }},
      {"angle", [] {
         auto d = OdDb3PointAngularDimension::createObject();
         d->setCenterPoint(P(20, 0));
         d->setXLine1Point(P(25, 0));
         d->setXLine2Point(P(23, 4));
         // Measured from the vertex the legs are (5, 0) and (3, 4), about 53.13 degrees apart, and
         // the arc passes through (6, 3), a radius of about 6.71.
         d->setArcPoint(P(26, 3));
         return OdDbDimensionPtr(d);
       }},
      {"ordinate", [] {
         auto d = OdDbOrdinateDimension::createObject();
         d->setOrigin(P(0, 0));
         d->setDefiningPoint(P(20, 0));
         d->setLeaderEndPoint(P(22, -8));
         // Fixes the datum to X, so the dimension reads 20 and does not depend on where the leader
         // end lies.
         d->useXAxis();
         return OdDbDimensionPtr(d);
       }},
  };
  struct Transform {
    const char* name;
    OdGeMatrix3d xform;
  };
  const Transform transforms[] = {
      {"mirrored about x = 100", OdGeMatrix3d::mirroring(OdGePlane(P(100, 0), OdGeVector3d::kXAxis))},
      {"mirrored about y = 50", OdGeMatrix3d::mirroring(OdGePlane(P(0, 50), OdGeVector3d::kYAxis))},
      {"a half turn", OdGeMatrix3d::rotation(Oda::kPi, OdGeVector3d::kZAxis, P(0, 0))},
      {"turned by 120 degrees", OdGeMatrix3d::rotation(2 * Oda::kPi / 3, OdGeVector3d::kZAxis, P(5, 5))},
      {"moved", OdGeMatrix3d::translation(OdGeVector3d(7, -3, 0))},
  };
  for (const Kind& k : kinds) {
    for (const Transform& t : transforms) {
      SCOPED_TRACE(std::string(k.name) + ", " + t.name);
      // A fresh dimension for each pair, so one transform does not build on the result of another.
      OdDbDimensionPtr dim = k.make();
      dim->recomputeDimBlock(true);
      const auto before = piecesOf<OdDbLine>(dim);
      const double measured = dim->measurement();
      ASSERT_EQ(dim->transformBy(t.xform), eOk);
      dim->recomputeDimBlock(true);
      // Magnitudes are compared because an ordinate carries a sign: mirrored about x = 100, its
      // origin goes to x = 200 and its feature to 180, a difference of -20 instead of 20.
      EXPECT_NEAR(std::fabs(dim->measurement()), std::fabs(measured), 1e-9);
      const auto after = piecesOf<OdDbLine>(dim);
      // With equal counts checked first, the loop below only has to match each new line to some
      // old one; a line added or lost ends the test here.
      ASSERT_EQ(after.size(), before.size());
      for (const OdDbLinePtr& l : after) {
        bool image = false;
        for (const OdDbLinePtr& b : before) {
          const OdGePoint3d s = t.xform * b->startPoint(), e = t.xform * b->endPoint();
          // Either end may come first: when a mirror exchanges the sides, a rebuilt line can run
          // from the image of the old end to the image of the old start and still be the same
          // line.
          image |= (l->startPoint().isEqualTo(s, OdGeTol(1e-6)) && l->endPoint().isEqualTo(e, OdGeTol(1e-6))) ||
                   (l->startPoint().isEqualTo(e, OdGeTol(1e-6)) && l->endPoint().isEqualTo(s, OdGeTol(1e-6)));
        }
        EXPECT_TRUE(image) << "the line " << l->startPoint().x << "," << l->startPoint().y << " to "
                           << l->endPoint().x << "," << l->endPoint().y;
      }
      for (const OdDbMTextPtr& text : piecesOf<OdDbMText>(dim)) {
        const OdGeVector3d d = text->direction();
        // Readable means pointing to the right, or straight up when the direction is vertical
        // within 1e-9. Level text carried round by a half turn would point along (-1, 0) and fail.
        EXPECT_TRUE(d.x > 1e-9 || (std::fabs(d.x) <= 1e-9 && d.y > 0.0)) << "reads along " << d.x << "," << d.y;
        // The normal must stay +Z even after a mirror; text facing the other way would appear in
        // mirror writing from above.
        EXPECT_TRUE(text->normal().isEqualTo(OdGeVector3d::kZAxis));
      }
    }
  }
  // Mirrored about a vertical line, the linear dimension reads as one drawn that way: horizontal
  // text, above its line.
  auto dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(P(20, 0));
  dim->setXLine2Point(P(40, 0));
  dim->setDimLinePoint(P(30, -10));
  dim->setDimtad(1);
  ASSERT_EQ(dim->transformBy(OdGeMatrix3d::mirroring(OdGePlane(P(100, 0), OdGeVector3d::kXAxis))), eOk);
  // The mirror sends the points to x = 180 and 160 and keeps the line at y = -10. The horizontal
  // direction must come out as 0, not as the half turn that a plain reflection of the X axis would
  // give.
  EXPECT_NEAR(dim->horizontalRotation(), 0.0, 1e-12);
  dim->recomputeDimBlock(true);
  // The line lies at y = -10, so a text location above that value means DIMTAD 1 still lifts the
  // text upwards after the mirror.
  EXPECT_GT(textOf(dim)->location().y, -10.0);
}
