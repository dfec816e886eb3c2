// measurement() of every kind, from the definition points alone; degenerate points give 0, never NaN
// and never an exception, and their blocks are empty or minimal.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"

using namespace dimtest;

namespace {

// One entry for each sequence of setters in make. The ordinate dimension has two, because its axis
// is chosen by a call and not by a point.
enum class Kind {
  kRotated, kAligned, k3Point, k2Line, kArc, kRadial, kRadialLarge, kDiametric, kOrdinateX, kOrdinateY
};

// p[0..3] are the kind's definition points in the order of its setters below; `arc` is the dimension
// line or arc point; `param` the rotation (rotated) or the horizontal rotation (ordinate).
struct MeasureCase {
  const char* name;
  Kind kind;
  // Kinds that need fewer than four points leave the rest at their default, and make does not read
  // them.
  OdGePoint3d p[4];
  OdGePoint3d arc;
  // In radians for both uses.
  double param;
  double expected;
  // Kept last with a default, so that only a row outside the XY plane has to name it.
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};

// Sets the points but not the normal. The caller applies that, and the degenerate rows keep the
// default one.
OdDbDimensionPtr make(const MeasureCase& c) {
  switch (c.kind) {
    case Kind::kRotated: {
      auto d = OdDbRotatedDimension::createObject();
      d->setXLine1Point(c.p[0]);
      d->setXLine2Point(c.p[1]);
      d->setDimLinePoint(c.arc);
      // The distance is projected on this direction: points 10 apart along X measure 10 x cos 30,
      // about 8.66, at a rotation of 30 degrees.
      d->setRotation(c.param);
      return d;
    }
    case Kind::kAligned: {
      auto d = OdDbAlignedDimension::createObject();
      d->setXLine1Point(c.p[0]);
      d->setXLine2Point(c.p[1]);
      // Places the line only. The aligned value is the distance within the dimension's plane, so
      // (3, 4, 12) from the origin measures 5 and not 13.
      d->setDimLinePoint(c.arc);
      return d;
    }
    case Kind::k3Point: {
      auto d = OdDb3PointAngularDimension::createObject();
      d->setCenterPoint(c.p[0]);
      d->setXLine1Point(c.p[1]);
      d->setXLine2Point(c.p[2]);
      // Chooses the side of the angle: with legs along X and Y, (7, 7) gives 90 degrees and (-7,
      // -7) gives the remaining 270.
      d->setArcPoint(c.arc);
      return d;
    }
    case Kind::k2Line: {
      auto d = OdDb2LineAngularDimension::createObject();
      d->setXLine1Start(c.p[0]);
      d->setXLine1End(c.p[1]);
      d->setXLine2Start(c.p[2]);
      d->setXLine2End(c.p[3]);
      // Chooses one of the four sectors around the point where the extended lines meet. With lines
      // at 0 and 60 degrees, (-5, 1) falls between 60 and 180 and gives 120 degrees, while (-5,
      // -1) falls between 180 and 240 and gives 60.
      d->setArcPoint(c.arc);
      return d;
    }
    case Kind::kArc: {
      auto d = OdDbArcDimension::createObject();
      d->setCenterPoint(c.p[0]);
      d->setXLine1Point(c.p[1]);
      d->setXLine2Point(c.p[2]);
      // Has no influence on the value, unlike in the 3-point angle. The length runs
      // counterclockwise from the first point to the second, so swapping the points turns a
      // quarter of the circle into three quarters.
      d->setArcPoint(c.arc);
      return d;
    }
    case Kind::kRadial: {
      auto d = OdDbRadialDimension::createObject();
      d->setCenter(c.p[0]);
      d->setChordPoint(c.p[1]);
      return d;
    }
    case Kind::kRadialLarge: {
      auto d = OdDbRadialDimensionLarge::createObject();
      d->setCenter(c.p[0]);
      d->setChordPoint(c.p[1]);
      // The override center and the jog shape the drawn line only. The row still expects 5, the
      // distance from the real center (1, 1) to (4, 5).
      d->setOverrideCenter(c.p[2]);
      d->setJogPoint(c.p[3]);
      return d;
    }
    case Kind::kDiametric: {
      auto d = OdDbDiametricDimension::createObject();
      d->setChordPoint(c.p[0]);
      d->setFarChordPoint(c.p[1]);
      return d;
    }
    case Kind::kOrdinateX:
    case Kind::kOrdinateY: {
      auto d = OdDbOrdinateDimension::createObject();
      d->setOrigin(c.p[0]);
      d->setDefiningPoint(c.p[1]);
      d->setLeaderEndPoint(c.arc);
      // Turns the axes that are measured along. At -kPi / 2 the X axis is world Y, so the points
      // (1, 1) and (11, 6) give 5 instead of 10.
      d->setHorizontalRotation(c.param);
      if (c.kind == Kind::kOrdinateX) d->useXAxis(); else d->useYAxis();
      return d;
    }
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return OdDbDimensionPtr();
}

const double kPi = Oda::kPi;

// Lengths are positive whichever point comes first, as the reversed row shows, but an ordinate
// keeps its sign: from 1 to -3 is -4. The partial arc has its ends at 30 and 60 degrees on a
// radius of 10, so it measures 10 x pi / 6.
const MeasureCase kCases[] = {
    {"rotated horizontal", Kind::kRotated, {P(0, 0), P(10, 5)}, P(0, 8), 0.0, 10.0},
    {"rotated vertical", Kind::kRotated, {P(0, 0), P(10, 5)}, P(14, 0), kPi / 2, 5.0},
    {"rotated at 30 degrees", Kind::kRotated, {P(0, 0), P(10, 0)}, P(0, 5), kPi / 6, 10.0 * std::cos(kPi / 6)},
    {"rotated, points reversed", Kind::kRotated, {P(10, 5), P(0, 0)}, P(0, 8), 0.0, 10.0},
    // Plane with normal +X: its X axis is world Y (arbitrary-axis rule).
    {"rotated in a side plane", Kind::kRotated, {P(0, 0, 0), P(0, 3, 4)}, P(0, 0, 6), 0.0, 3.0, OdGeVector3d::kXAxis},
    {"aligned", Kind::kAligned, {P(0, 0), P(3, 4)}, P(-2, 2), 0.0, 5.0},
    {"aligned, height ignored", Kind::kAligned, {P(0, 0, 0), P(3, 4, 12)}, P(-2, 2), 0.0, 5.0},
    {"3-point, quarter", Kind::k3Point, {P(0, 0), P(10, 0), P(0, 10)}, P(7, 7), 0.0, kPi / 2},
    {"3-point, the other side", Kind::k3Point, {P(0, 0), P(10, 0), P(0, 10)}, P(-7, -7), 0.0, 3 * kPi / 2},
    {"3-point, vertex off the origin", Kind::k3Point, {P(5, 5), P(10, 5), P(5, 10)}, P(6, 6), 0.0, kPi / 2},
    {"2-line, right angle", Kind::k2Line, {P(0, 0), P(10, 0), P(0, 0), P(0, 10)}, P(5, 5), 0.0, kPi / 2},
    {"2-line, sector of the arc point", Kind::k2Line, {P(0, 0), P(10, 0), P(0, 0), P(5, 5 * std::sqrt(3.0))},
     P(-5, 1), 0.0, 2 * kPi / 3},
    {"2-line, lines apart from their corner", Kind::k2Line, {P(2, 0), P(10, 0), P(0, 3), P(0, 10)}, P(4, 4), 0.0,
     kPi / 2},
    {"2-line, opposite sector", Kind::k2Line, {P(0, 0), P(10, 0), P(0, 0), P(5, 5 * std::sqrt(3.0))}, P(-5, -1),
     0.0, kPi / 3},
    {"arc length, quarter", Kind::kArc, {P(0, 0), P(10, 0), P(0, 10)}, P(8, 8), 0.0, 10 * kPi / 2},
    {"arc length, a part of an arc placed inside it", Kind::kArc,
     {P(0, 0), P(10 * std::cos(kPi / 6), 5), P(5, 10 * std::sin(kPi / 3))}, P(3, 4), 0.0, 10 * kPi / 6},
    {"arc length, placed across the centre", Kind::kArc, {P(0, 0), P(10, 0), P(0, 10)}, P(-8, -8), 0.0, 10 * kPi / 2},
    {"arc length, the long way", Kind::kArc, {P(0, 0), P(0, 10), P(10, 0)}, P(8, 8), 0.0, 10 * 3 * kPi / 2},
    {"radial", Kind::kRadial, {P(1, 1), P(4, 5)}, OdGePoint3d(), 0.0, 5.0},
    {"large radial", Kind::kRadialLarge, {P(1, 1), P(4, 5), P(3, 3), P(3.5, 4)}, OdGePoint3d(), 0.0, 5.0},
    {"diametric", Kind::kDiametric, {P(-5, 0), P(5, 0)}, OdGePoint3d(), 0.0, 10.0},
    {"ordinate X", Kind::kOrdinateX, {P(1, 1), P(11, 6)}, P(11, 10), 0.0, 10.0},
    {"ordinate Y", Kind::kOrdinateY, {P(1, 1), P(11, 6)}, P(15, 6), 0.0, 5.0},
    {"ordinate X, left of the origin", Kind::kOrdinateX, {P(1, 1), P(-3, 6)}, P(-3, 10), 0.0, -4.0},
    // A UCS turned by 90 degrees: its X axis is world Y.
    {"ordinate X in a turned UCS", Kind::kOrdinateX, {P(1, 1), P(11, 6)}, P(15, 6), -kPi / 2, 5.0},
};

// Most rows expect 0 because a length vanishes or, for parallel lines, no corner exists. The
// exception is the arc point at the vertex: both legs are valid and only the choice of side is
// missing, so the angle between them, 90 degrees, is expected.
const MeasureCase kDegenerate[] = {
    {"rotated, coincident points", Kind::kRotated, {P(2, 2), P(2, 2)}, P(2, 5), 0.0, 0.0},
    {"aligned, coincident points", Kind::kAligned, {P(2, 2), P(2, 2)}, P(2, 5), 0.0, 0.0},
    {"3-point, leg of zero length", Kind::k3Point, {P(0, 0), P(0, 0), P(0, 10)}, P(7, 7), 0.0, 0.0},
    {"3-point, legs the same", Kind::k3Point, {P(0, 0), P(10, 0), P(5, 0)}, P(7, 7), 0.0, 0.0},
    {"3-point, arc point at the vertex", Kind::k3Point, {P(0, 0), P(10, 0), P(0, 10)}, P(0, 0), 0.0, kPi / 2},
    {"2-line, parallel lines", Kind::k2Line, {P(0, 0), P(10, 0), P(0, 5), P(10, 5)}, P(5, 2), 0.0, 0.0},
    {"2-line, line of zero length", Kind::k2Line, {P(0, 0), P(0, 0), P(0, 5), P(10, 5)}, P(5, 2), 0.0, 0.0},
    {"arc length, zero radius", Kind::kArc, {P(0, 0), P(0, 0), P(0, 0)}, P(8, 8), 0.0, 0.0},
    {"radial, zero radius", Kind::kRadial, {P(3, 3), P(3, 3)}, OdGePoint3d(), 0.0, 0.0},
    {"large radial, zero radius", Kind::kRadialLarge, {P(3, 3), P(3, 3), P(3, 3), P(3, 3)}, OdGePoint3d(), 0.0, 0.0},
    {"diametric, coincident chord points", Kind::kDiametric, {P(1, 1), P(1, 1)}, OdGePoint3d(), 0.0, 0.0},
    {"ordinate, everything at one point", Kind::kOrdinateX, {P(1, 1), P(1, 1)}, P(1, 1), 0.0, 0.0},
};

void expectMeasures(const MeasureCase& c) {
  SCOPED_TRACE(c.name);
  OdDbDimensionPtr dim = make(c);
  // Applied to every row, so the side-plane row is measured within its own plane: (0, 3, 4) lies 3
  // along world Y, that plane's X axis.
  dim->setNormal(c.normal);
  // A tolerance is needed because many expected values come from cosines, roots and multiples of
  // pi.
  EXPECT_NEAR(dim->measurement(), c.expected, 1e-9);
}
}  // namespace

TEST(DimMeasurement, EachKind_MeasuresItsDefinitionPoints) {
  for (const MeasureCase& c : kCases) expectMeasures(c);
}

TEST(DimMeasurement, DimlfacScalesTheTextNotTheMeasurement) {
  auto dim = OdDbRotatedDimension::createObject();
  dim->setXLine2Point(P(10, 0));
  dim->setDimLinePoint(P(0, 5));
  dim->setDimlfac(2.0);
  dim->setDimdec(0);
  // The factor must not reach the measurement, or the text below would be scaled twice.
  EXPECT_DOUBLE_EQ(dim->measurement(), 10.0);
  dim->recomputeDimBlock(true);
  ASSERT_TRUE(textOf(dim).get());
  // 10 x 2 without decimals.
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"20"));
}

TEST(DimMeasurement, DegenerateInput_GivesZeroOrTheDefinedAngleAndAMinimalBlock) {
  for (const MeasureCase& c : kDegenerate) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = make(c);
    // No degenerate row expects a negative value, so if measurement() throws, the comparison after
    // it fails as well instead of passing on a leftover 0.
    double value = -1.0;
    EXPECT_NO_THROW(value = dim->measurement());
    EXPECT_NEAR(value, c.expected, 1e-9);
    EXPECT_NO_THROW(dim->recomputeDimBlock(true));
    // A block without pieces is accepted, as the loop then has nothing to check.
    for (const OdGePoint3d& p : piecePoints(dim)) EXPECT_TRUE(isFinite(p));
    OdGeExtents3d ext;
    // An empty block may have no extents, so a failure status is allowed. Extents that are
    // reported must be finite.
    if (dim->getGeomExtents(ext) == eOk) {
      EXPECT_TRUE(isFinite(ext.minPoint()));
      EXPECT_TRUE(isFinite(ext.maxPoint()));
    }
    EXPECT_TRUE(isFinite(dim->textPosition()));
  }
}

TEST(DimMeasurement, NotFiniteInput_IsRefusedAndChangesNothing) {
  auto dim = OdDbRotatedDimension::createObject();
  // A value other than the default, so that the check at the end can tell "unchanged" from
  // "reset".
  dim->setXLine1Point(P(1, 2));
  EXPECT_THROW(dim->setXLine1Point(P(std::nan(""), 0)), OdError);
  EXPECT_THROW(dim->setRotation(INFINITY), OdError);
  // A default vector has zero length and gives no direction for a plane.
  EXPECT_THROW(dim->setNormal(OdGeVector3d()), OdError);
  // Finite numbers can be refused too: 5.0 is outside the range accepted for the spacing factor.
  EXPECT_THROW(dim->setTextLineSpacingFactor(5.0), OdError);
  EXPECT_THROW(dim->setTextAttachment(static_cast<OdDbMText::AttachmentPoint>(10)), OdError);
  // Each setter has to check its argument before it stores anything. The point keeps the value set
  // above, and the other properties keep their defaults.
  EXPECT_EQ(dim->xLine1Point(), P(1, 2));
  EXPECT_EQ(dim->rotation(), 0.0);
  EXPECT_EQ(dim->textLineSpacingFactor(), 1.0);
  EXPECT_EQ(dim->textAttachment(), OdDbMText::kMiddleCenter);
}
