// Every command that takes a curve from a pick, against an arc, a circle and a polyline's arc segment
// inside each kind of transformed block reference, picked where the reference shows them through the
// host's own pick: the command measures the curve as the user sees it, and the dimension stays on it
// when the reference moves, or it refuses the pick with its message, never measuring the curve where
// the block has it.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimCenter.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimRadius.h"
#include "KyCommandDimReassociate.h"
#include "KyHVCommandSmartDim.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include <cmath>

namespace {

using dimtest::samePoint;
using kytest::kPi;

enum class Command {
  kLinear,
  kAligned,
  kAngular,
  kArcLength,
  kRadius,
  kDiameter,
  kJogged,
  kCenterMark,
  kRelateRotated,
  kRelateRadius,
  kSmart,
};
// Two lines of the block are the smart command's angle between lines.
enum class Curve { kArc, kCircle, kPolylineArc, kTwoLines };
enum Reference { kUniform, kUneven, kMirrored, kRotated, kNested, kReferenceKinds };
const char* const kReferenceNames[kReferenceKinds] = {"uniform", "uneven", "mirrored", "rotated", "nested"};

// The curves of the block in its own coordinates, each with the angles (about its centre) of its
// ends, of the point picked on it and of its middle.
struct LocalCurve {
  OdGePoint3d centre;
  double radius, start, end, pick, middle;
};
LocalCurve localOf(Curve curve) {
  const double degree = kPi / 180;
  switch (curve) {
    case Curve::kArc:
      return {{0, 0, 0}, 10, 20 * degree, 110 * degree, 50 * degree, 65 * degree};
    case Curve::kCircle:
      return {{40, 0, 0}, 5, 0, 2 * kPi, 30 * degree, 0};
    case Curve::kPolylineArc:
      return {{80, 10, 0}, 10, -90 * degree, 90 * degree, -30 * degree, 0};
    case Curve::kTwoLines:
      break;
  }
  return {};
}
OdGePoint3d at(const LocalCurve& c, double angle) {
  return c.centre + OdGeVector3d(std::cos(angle), std::sin(angle), 0) * c.radius;
}

// A curve where a reference with transform t shows it. The radius and sweep hold only where t keeps
// the curve circular. Two lines: where they meet, the first one's start, the second one's end, a
// point picked on each, and the angle between them as seen.
struct Seen {
  OdGePoint3d centre, start, end, pick, middle;
  double radius, sweep;
};
Seen seenThrough(const OdGeMatrix3d& t, Curve curve) {
  if (curve == Curve::kTwoLines) {
    const OdGePoint3d corner = t * OdGePoint3d(-10, -30, 0), first = t * OdGePoint3d(12, -30, 0),
                      second = t * OdGePoint3d(12, -19, 0);
    return {corner, t * OdGePoint3d(0, -30, 0), t * OdGePoint3d(20, -15, 0), first, second, 0.0,
            (first - corner).angleTo(second - corner)};
  }
  const LocalCurve c = localOf(curve);
  OdGeVector3d unit = OdGeVector3d::kXAxis;
  unit.transformBy(t);
  return {t * c.centre,         t * at(c, c.start),      t * at(c, c.end), t * at(c, c.pick),
          t * at(c, c.middle),  c.radius * unit.length(), c.end - c.start};
}
// The direction of p from q turned by angle about the world Z axis, at length.
OdGePoint3d turnedFrom(const OdGePoint3d& q, const OdGePoint3d& p, double angle, double length) {
  return q + (p - q).normal().rotateBy(angle, OdGeVector3d::kZAxis) * length;
}
QString pointText(const OdGePoint3d& p) { return QString("%1,%2").arg(p.x, 0, 'f', 9).arg(p.y, 0, 'f', 9); }

bool onCircle(const OdGePoint3d& p, const Seen& s) { return std::fabs(p.distanceTo(s.centre) - s.radius) < 1e-6; }

// What a command does with the pick: measures the curve as seen (no message), or prints the message
// and ends with the result (the refusals that ask again end when the script runs out).
struct Outcome {
  const char* message;
  int result;
};
const Outcome kSeen{nullptr, kResultNormal};
const Outcome kNotTaken{"Entity selected is not a Line, Arc or Circle.", kResultCancel};
const Outcome kNotAnArc{"Entity selected is not an Arc or PolyLine Arc segment.", kResultCancel};
const Outcome kArcUneven{"Mirrored or non-uniformly scaled block references are not permitted.", kResultCancel};
const Outcome kRadialUneven{"Mirrored or non-uniformly scaled block references are not permitted.", kResultError};
const Outcome kNoCircle{"Entity selected is not a Circle or Arc.", kResultCancel};
// Relate leaves a dimension whose picking was cancelled as it was and goes on.
const Outcome kRelateInvalid{"Invalid selection.", kResultNormal};
const Outcome kRelateNothing{"No entity found.", kResultNormal};
const Outcome kRelateNothingSelected{"No entity selected", kResultNormal};
const Outcome kRelateNoCircle{"Entity selected is not a Circle or Arc.", kResultNormal};
const Outcome kCannotDimension{"Selected entity cannot be dimensioned.", kResultCancel};
const Outcome kSmartNothing{"No entity selected.", kResultCancel};

class TransformedReferences : public DimCommandFixture {
protected:
  void SetUp() override {
    DimCommandFixture::SetUp();
    const OdDbObjectId part = addBlock(OdString(L"PART"));
    const LocalCurve arc = localOf(Curve::kArc), circle = localOf(Curve::kCircle);
    addArc(arc.centre, arc.radius, arc.start, arc.end, part);
    addCircle(circle.centre, circle.radius, part);
    add(polyline({{60, 0, 0}, {80, 0, 1}, {80, 20, 0}}), part);
    // Two lines meeting at (-10, -30), for the smart command's angle between lines.
    addLine(OdGePoint3d(0, -30, 0), OdGePoint3d(20, -30, 0), part);
    addLine(OdGePoint3d(0, -25, 0), OdGePoint3d(20, -15, 0), part);
    m_outer[kUniform] = reference(part, {0, 0, 0}, 0.0, {2, 2, 2});
    m_outer[kUneven] = reference(part, {300, 0, 0}, 0.0, {2, 1, 1});
    m_outer[kMirrored] = reference(part, {600, 0, 0}, 0.0, {-1, 1, 1});
    // Turned and scaled.
    m_outer[kRotated] = reference(part, {800, 0, 0}, kPi / 2, {1.5, 1.5, 1.5});
    const OdDbObjectId outer = addBlock(OdString(L"OUTER"));
    const OdDbObjectId inner = reference(part, {20, 0, 0}, kPi / 4, {2, 2, 2}, outer);
    m_outer[kNested] = reference(outer, {1100, 0, 0}, kPi / 6, {1, 1, 1});
    for (int r = 0; r < kReferenceKinds; ++r) m_toWorld[r] = blockTransformOf(m_outer[r]);
    m_toWorld[kNested] = m_toWorld[kNested] * blockTransformOf(inner);
  }

  OdDbObjectId reference(const OdDbObjectId& block, const OdGePoint3d& at, double rotation, const OdGeScale3d& scale,
                         OdDbObjectId owner = OdDbObjectId()) {
    const OdDbObjectId id = addReference(block, at, rotation, owner);
    odOpen<OdDbBlockReference>(id, OdDb::kForWrite)->setScaleFactors(scale);
    return id;
  }
  static OdGeMatrix3d blockTransformOf(const OdDbObjectId& id) {
    return odOpen<OdDbBlockReference>(id)->blockTransform();
  }

  CKyCommand& commandOf(Command command) {
    switch (command) {
      case Command::kLinear: return linear;
      case Command::kAligned: return aligned;
      case Command::kAngular: return angular;
      case Command::kArcLength: return arcLength;
      case Command::kRadius: return radius;
      case Command::kDiameter: return diameter;
      case Command::kJogged: return jogged;
      case Command::kCenterMark: return centerMark;
      case Command::kRelateRotated:
      case Command::kRelateRadius: return relate;
      case Command::kSmart: break;
    }
    return smart;
  }

  // The answers that pick the curve and, when it is taken, place the dimension. The relate rows put
  // the dimension they relate into the drawing first.
  QStringList answers(Command command, Curve curve, const Seen& s) {
    const QString pick = pointText(s.pick);
    const QString outside = pointText(s.centre + (s.pick - s.centre) * 2.0);
    const QString inside = pointText(s.centre + (s.middle - s.centre) * 2.0);
    switch (command) {
      case Command::kLinear:
      case Command::kAligned:
        return {"", pick, outside};
      case Command::kAngular:
        if (curve != Curve::kCircle) return {pick, inside};
        return {pick, pointText(turnedFrom(s.centre, s.pick, kPi / 3, s.radius)),
                pointText(turnedFrom(s.centre, s.pick, kPi / 6, 2 * s.radius))};
      case Command::kArcLength:
        return {pick, inside};
      case Command::kSmart:
        if (curve != Curve::kTwoLines) return {pick, outside};
        // On both lines, then inside the angle between them.
        return {pick, pointText(s.middle),
                pointText(s.centre + ((s.pick - s.centre).normal() + (s.middle - s.centre).normal()).normal() * 60)};
      case Command::kRadius:
      case Command::kDiameter:
        return {pick, outside};
      case Command::kJogged:
        return {pick, pointText(turnedFrom(s.centre, s.pick, kPi / 2, 4 * s.radius)), outside,
                pointText(turnedFrom(s.centre, s.pick, kPi / 4, 2 * s.radius))};
      case Command::kCenterMark:
        return {pick};
      case Command::kRelateRotated:
        addRotated(OdGePoint3d(0, -600, 0), OdGePoint3d(10, -600, 0), OdGePoint3d(0, -590, 0));
        return {"ALL", "", "_Select", pick};
      case Command::kRelateRadius: {
        OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
        dim->setDatabaseDefaults(db());
        dim->setCenter(OdGePoint3d(0, -500, 0));
        dim->setChordPoint(OdGePoint3d(0, -495, 0));
        add(dim);
        return {"ALL", "", pick};
      }
    }
    return {};
  }

  // The dimension (or the centre mark) measures the curve as seen: on its centre, its ends, its
  // radius and sweep.
  void expectSeen(Command command, Curve curve, const Seen& s) {
    if (command == Command::kCenterMark) {
      const std::vector<OdDbEntityPtr> marks = entitiesOf(OdDbLine::desc());
      ASSERT_EQ(marks.size(), 2u);
      for (const OdDbEntityPtr& mark : marks) {
        OdDbLinePtr line = OdDbLine::cast(mark.get());
        EXPECT_TRUE(samePoint(line->startPoint() + (line->endPoint() - line->startPoint()) * 0.5, s.centre));
      }
      return;
    }
    const OdDbDimensionPtr dim = theDimension();
    ASSERT_FALSE(dim.isNull());
    if (OdDbRotatedDimensionPtr r = OdDbRotatedDimension::cast(dim.get()))
      return expectEnds(r->xLine1Point(), r->xLine2Point(), curve, s);
    if (OdDbAlignedDimensionPtr a = OdDbAlignedDimension::cast(dim.get()))
      return expectEnds(a->xLine1Point(), a->xLine2Point(), curve, s);
    if (OdDb3PointAngularDimensionPtr a = OdDb3PointAngularDimension::cast(dim.get())) {
      EXPECT_TRUE(samePoint(a->centerPoint(), s.centre));
      if (curve == Curve::kCircle) {
        EXPECT_TRUE(onCircle(a->xLine1Point(), s));
        EXPECT_NEAR(a->measurement(), kPi / 3, 1e-9);
      } else {
        EXPECT_TRUE(samePoint(a->xLine1Point(), s.start));
        EXPECT_TRUE(samePoint(a->xLine2Point(), s.end));
        EXPECT_NEAR(a->measurement(), s.sweep, 1e-9);
      }
      return;
    }
    if (OdDbArcDimensionPtr a = OdDbArcDimension::cast(dim.get())) {
      EXPECT_TRUE(samePoint(a->centerPoint(), s.centre));
      EXPECT_NEAR(a->measurement(), s.radius * s.sweep, 1e-9);
      return;
    }
    if (OdDbRadialDimensionPtr r = OdDbRadialDimension::cast(dim.get())) {
      EXPECT_TRUE(samePoint(r->center(), s.centre));
      EXPECT_TRUE(onCircle(r->chordPoint(), s));
      EXPECT_NEAR(r->measurement(), s.radius, 1e-9);
      return;
    }
    if (OdDbRadialDimensionLargePtr r = OdDbRadialDimensionLarge::cast(dim.get())) {
      EXPECT_TRUE(samePoint(r->center(), s.centre));
      EXPECT_NEAR(r->measurement(), s.radius, 1e-9);
      return;
    }
    if (OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(dim.get())) {
      EXPECT_TRUE(onCircle(d->chordPoint(), s));
      EXPECT_TRUE(onCircle(d->farChordPoint(), s));
      EXPECT_NEAR(d->measurement(), 2 * s.radius, 1e-9);
      return;
    }
    if (OdDb2LineAngularDimensionPtr a = OdDb2LineAngularDimension::cast(dim.get())) {
      EXPECT_TRUE(samePoint(a->xLine1Start(), s.start));
      EXPECT_TRUE(samePoint(a->xLine2End(), s.end));
      EXPECT_NEAR(a->measurement(), s.sweep, 1e-9);
      return;
    }
    ADD_FAILURE() << "a dimension of another kind: " << dim->isA()->name().c_str();
  }
  // A linear dimension of an arc measures its ends; of a circle, a diameter.
  void expectEnds(const OdGePoint3d& first, const OdGePoint3d& second, Curve curve, const Seen& s) {
    if (curve != Curve::kCircle) {
      EXPECT_TRUE(samePoint(first, s.start));
      EXPECT_TRUE(samePoint(second, s.end));
      return;
    }
    EXPECT_TRUE(onCircle(first, s));
    EXPECT_TRUE(onCircle(second, s));
    EXPECT_TRUE(samePoint(first + (second - first) * 0.5, s.centre));
  }

  // Points of the dimension that its association carries with the curve (an angle at a circle ends
  // at a point of the user's own, which stays).
  static std::vector<OdGePoint3d> followed(const OdDbDimension* dim, Curve curve) {
    if (OdDbRotatedDimensionPtr r = OdDbRotatedDimension::cast(dim)) return {r->xLine1Point(), r->xLine2Point()};
    if (OdDbAlignedDimensionPtr a = OdDbAlignedDimension::cast(dim)) return {a->xLine1Point(), a->xLine2Point()};
    if (OdDb3PointAngularDimensionPtr a = OdDb3PointAngularDimension::cast(dim)) {
      if (curve == Curve::kCircle) return {a->centerPoint(), a->xLine1Point()};
      return {a->centerPoint(), a->xLine1Point(), a->xLine2Point(), a->arcPoint()};
    }
    if (OdDbArcDimensionPtr a = OdDbArcDimension::cast(dim))
      return {a->centerPoint(), a->xLine1Point(), a->xLine2Point()};
    if (OdDbRadialDimensionPtr r = OdDbRadialDimension::cast(dim)) return {r->center(), r->chordPoint()};
    if (OdDbRadialDimensionLargePtr r = OdDbRadialDimensionLarge::cast(dim)) return {r->center(), r->chordPoint()};
    if (OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(dim)) return {d->chordPoint(), d->farChordPoint()};
    if (OdDb2LineAngularDimensionPtr a = OdDb2LineAngularDimension::cast(dim))
      return {a->xLine1Start(), a->xLine1End(), a->xLine2Start(), a->xLine2End(), a->arcPoint()};
    return {};
  }
  // Moved with its reference, the dimension moves along.
  void expectToFollow(Reference r, Curve curve) {
    const std::vector<OdGePoint3d> before = followed(theDimension().get(), curve);
    const OdGeVector3d by(0, 50, 0);
    odOpen<OdDbBlockReference>(m_outer[r], OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(by));
    const std::vector<OdGePoint3d> after = followed(theDimension().get(), curve);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(samePoint(after[i], before[i] + by)) << "point " << i;
  }

  OdDbObjectId m_outer[kReferenceKinds];
  OdGeMatrix3d m_toWorld[kReferenceKinds];  // block coordinates to world, through every level

  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimAlign> aligned;
  OdStaticRxObject<CKyCommandDimAngular> angular;
  OdStaticRxObject<CKyCommandDimArc> arcLength;
  OdStaticRxObject<CKyCommandDimRadius> radius;
  OdStaticRxObject<CKyCommandDimDiameter> diameter;
  OdStaticRxObject<CKyCommandDimJogged> jogged;
  OdStaticRxObject<CKyCommandDimCenter> centerMark;
  OdStaticRxObject<CKyCommandDimReassociate> relate;
  OdStaticRxObject<CKyHVCommandSmartDim> smart;
};

}  // namespace

// Columns: uniform (scale 2), uneven (X 2, Y 1), mirrored (X -1), rotated (a quarter turn at scale
// 1.5), nested (a reference turned by 30 degrees holding one turned by 45 at scale 2). An arc's ends
// are points, which an uneven scale carries exactly: the linear kinds measure them; what needs its
// centre or radius refuses it, and a circle there is an ellipse. The arc length refuses mirrored
// references too. The host's pick finds no polyline with arcs inside an unevenly scaled reference,
// which the drawing cannot carry there.
TEST_F(TransformedReferences, EveryCommandMeasuresTheCurveAsTheReferenceShowsItOrRefusesIt) {
  struct Row {
    const char* what;
    Command command;
    Curve curve;
    Outcome outcomes[kReferenceKinds];
  } rows[] = {
      {"linear, arc", Command::kLinear, Curve::kArc, {kSeen, kSeen, kSeen, kSeen, kSeen}},
      {"linear, circle", Command::kLinear, Curve::kCircle, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"linear, polyline arc", Command::kLinear, Curve::kPolylineArc, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"aligned, arc", Command::kAligned, Curve::kArc, {kSeen, kSeen, kSeen, kSeen, kSeen}},
      {"aligned, circle", Command::kAligned, Curve::kCircle, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"aligned, polyline arc", Command::kAligned, Curve::kPolylineArc, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"angular, arc", Command::kAngular, Curve::kArc, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"angular, circle", Command::kAngular, Curve::kCircle, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"angular, polyline arc", Command::kAngular, Curve::kPolylineArc, {kSeen, kNotTaken, kSeen, kSeen, kSeen}},
      {"arc length, arc", Command::kArcLength, Curve::kArc, {kSeen, kArcUneven, kArcUneven, kSeen, kSeen}},
      {"arc length, circle", Command::kArcLength, Curve::kCircle,
       {kNotAnArc, kNotAnArc, kNotAnArc, kNotAnArc, kNotAnArc}},
      {"arc length, polyline arc", Command::kArcLength, Curve::kPolylineArc,
       {kSeen, kNotAnArc, kArcUneven, kSeen, kSeen}},
      {"radius, arc", Command::kRadius, Curve::kArc, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"radius, circle", Command::kRadius, Curve::kCircle, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"radius, polyline arc", Command::kRadius, Curve::kPolylineArc, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"diameter, arc", Command::kDiameter, Curve::kArc, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"diameter, circle", Command::kDiameter, Curve::kCircle, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"diameter, polyline arc", Command::kDiameter, Curve::kPolylineArc, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"jogged, arc", Command::kJogged, Curve::kArc, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"jogged, circle", Command::kJogged, Curve::kCircle, {kSeen, kRadialUneven, kSeen, kSeen, kSeen}},
      {"jogged, polyline arc", Command::kJogged, Curve::kPolylineArc, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"centre mark, arc", Command::kCenterMark, Curve::kArc, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"centre mark, circle", Command::kCenterMark, Curve::kCircle, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"centre mark, polyline arc", Command::kCenterMark, Curve::kPolylineArc, {kSeen, kNoCircle, kSeen, kSeen, kSeen}},
      {"relate rotated, arc", Command::kRelateRotated, Curve::kArc, {kSeen, kSeen, kSeen, kSeen, kSeen}},
      {"relate rotated, circle", Command::kRelateRotated, Curve::kCircle,
       {kSeen, kRelateInvalid, kSeen, kSeen, kSeen}},
      {"relate rotated, polyline arc", Command::kRelateRotated, Curve::kPolylineArc,
       {kSeen, kRelateNothing, kSeen, kSeen, kSeen}},
      {"relate radius, arc", Command::kRelateRadius, Curve::kArc, {kSeen, kRelateNoCircle, kSeen, kSeen, kSeen}},
      {"relate radius, circle", Command::kRelateRadius, Curve::kCircle,
       {kSeen, kRelateNoCircle, kSeen, kSeen, kSeen}},
      {"relate radius, polyline arc", Command::kRelateRadius, Curve::kPolylineArc,
       {kSeen, kRelateNothingSelected, kSeen, kSeen, kSeen}},
      {"smart, arc", Command::kSmart, Curve::kArc, {kSeen, kCannotDimension, kSeen, kSeen, kSeen}},
      {"smart, circle", Command::kSmart, Curve::kCircle, {kSeen, kCannotDimension, kSeen, kSeen, kSeen}},
      {"smart, polyline arc", Command::kSmart, Curve::kPolylineArc, {kSeen, kSmartNothing, kSeen, kSeen, kSeen}},
      // Each line carried into the world once: the angle is the one the reference shows, even or not.
      {"smart, two lines", Command::kSmart, Curve::kTwoLines, {kSeen, kSeen, kSeen, kSeen, kSeen}},
  };
  for (const Row& row : rows) {
    for (int r = 0; r < kReferenceKinds; ++r) {
      SCOPED_TRACE(std::string(row.what) + ", " + kReferenceNames[r] + " reference");
      const Outcome& outcome = row.outcomes[r];
      const Seen seen = seenThrough(m_toWorld[r], row.curve);
      db()->startUndoRecord();
      ClearOut();
      const QStringList lines = answers(row.command, row.curve, seen);
      const size_t before = dimensions().size();
      const int result = run(commandOf(row.command), lines);
      if (outcome.message) {
        EXPECT_EQ(result, outcome.result);
        EXPECT_TRUE(printed(outcome.message)) << out().join("\n").toStdString();
        EXPECT_EQ(dimensions().size(), before);
        for (const OdDbEntityPtr& dim : dimensions()) EXPECT_TRUE(assocOf(OdDbDimension::cast(dim.get())).isNull());
      } else {
        if (row.command != Command::kSmart) EXPECT_EQ(result, kResultNormal) << out().join("\n").toStdString();
        expectSeen(row.command, row.curve, seen);
        if (row.command != Command::kCenterMark) expectToFollow(static_cast<Reference>(r), row.curve);
      }
      db()->undo();
    }
  }
}
