/*
 * Builds small dimensions from a few round coordinates and lists the previews that loop-style
 * tests go through. A test takes a case, calls its dimension function, hands the result to make,
 * moves the returned tracker to the cursor and then reads the probe to see the movement. Each call
 * of these functions creates new objects, so cases share no state and can run in any order. The
 * point builders above the table also serve tests that need one particular shape.
 */
#pragma once
// One preview of every kind on a small dimension of its class, with the point its update moves and
// a cursor that moves it: the table the tests that hold for every kind run through.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "ElasticTrackerFixture.h"
#include "KyElasticDimAlignedTracker.h"
#include "KyElasticDimAngularTracker.h"
#include "KyElasticDimArcTracker.h"
#include "KyElasticDimBaselineAngularTracker.h"
#include "KyElasticDimBaselineOrdinateTracker.h"
#include "KyElasticDimBaselineRotatedTracker.h"
#include "KyElasticDimLinearTracker.h"
#include "KyElasticDimOrdinateTracker.h"
#include "KyElasticDimPosTracker.h"
#include "KyElasticDimRadialDiameterTracker.h"
#include "KyElasticDimRadialJogTracker.h"
#include "KyElasticDimRadialLargeTracker.h"
#include <functional>
#include <memory>
#include <vector>

namespace elastictest {

// The rotation is the direction that is measured, not the slope between the points: (0,0) and
// (10,5) measure 10 at rotation 0 and 5 at a quarter turn. It is in radians.
inline OdDbRotatedDimensionPtr Rotated(const OdGePoint3d& x1, const OdGePoint3d& x2, const OdGePoint3d& line,
                                       double rotation = 0.0) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(x1);
  dim->setXLine2Point(x2);
  dim->setDimLinePoint(line);
  dim->setRotation(rotation);
  return dim;
}

// The arc point fixes both the radius of the dimension arc and the side of the angle that is
// measured. With the centre at the origin, legs through (10,0) and (0,10) and the arc point at
// (5,5), it is the 90 degrees between them, not the other 270.
inline OdDb3PointAngularDimensionPtr ThreePoint(const OdGePoint3d& center, const OdGePoint3d& x1,
                                                const OdGePoint3d& x2, const OdGePoint3d& arc) {
  OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::createObject();
  dim->setCenterPoint(center);
  dim->setXLine1Point(x1);
  dim->setXLine2Point(x2);
  dim->setArcPoint(arc);
  return dim;
}

// The measured axis is not set here. A test that depends on it must call useXAxis or useYAxis on
// the result before it builds the tracker.
inline OdDbOrdinateDimensionPtr Ordinate(const OdGePoint3d& defining, const OdGePoint3d& leaderEnd) {
  OdDbOrdinateDimensionPtr dim = OdDbOrdinateDimension::createObject();
  dim->setDefiningPoint(defining);
  dim->setLeaderEndPoint(leaderEnd);
  return dim;
}

// Circle at the origin, radius 100; override centre (60,0); chord (100,0), jog (80,0).
inline OdDbRadialDimensionLargePtr Jogged() {
  OdDbRadialDimensionLargePtr dim = OdDbRadialDimensionLarge::createObject();
  dim->setCenter(P(0, 0));
  dim->setOverrideCenter(P(60, 0));
  dim->setChordPoint(P(100, 0));
  // Halfway between override centre and chord point, (60 + 100) / 2 = 80. The jog line tests
  // expect the same midpoint after the chord has moved, so change these three points together.
  dim->setJogPoint(P(80, 0));
  // The angle must not be 0: the jog line would then run parallel to the centre-chord line and the
  // jog point preview could not move.
  dim->setJogAngle(OdaPI / 4.0);
  return dim;
}

// The normal is left at its default, the Z axis, which the measured curve test relies on.
inline OdDbCirclePtr Circle(const OdGePoint3d& center, double radius) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  return circle;
}

// The members are used in the order dimension, make, cursor, probe. The table fills them by
// position, so a new or moved member changes every entry.
struct KindCase {
  const char* name;
  // The dimension the command holds, and a preview of it.
  std::function<OdDbDimensionPtr()> dimension;
  // The caller owns the tracker. The database is passed on by the baseline kinds alone; the other
  // entries ignore it.
  std::function<std::unique_ptr<CKyElasticDimTracker>(CKyDocument*, OdDbDatabase*, OdDbDimensionPtr)> make;
  // The point of the dimension that the cursor moves.
  std::function<OdGePoint3d(const OdDbDimension*)> probe;
  // It has to lead to a probe value other than the starting one, or a test could not tell an
  // update from none. The probe need not land on it: the jog point, for example, goes to (70,0)
  // for the cursor (70,5).
  OdGePoint3d cursor;
};

inline std::vector<KindCase> EveryMovingKind() {
  using Tracker = std::unique_ptr<CKyElasticDimTracker>;
  return {
      {"aligned",
       [] {
         OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
         d->setXLine2Point(P(10, 0));
         d->setDimLinePoint(P(5, 3));
         // Wrapping in the base pointer gives the lambda the return type the table wants, and its
         // reference keeps the object alive after d goes out of scope.
         return OdDbDimensionPtr(d);
       },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) { return Tracker(new CKyElasticDimAlignedTracker(nullptr, doc, d)); },
       [](const OdDbDimension* d) { return OdDbAlignedDimension::cast(d)->dimLinePoint(); }, P(5, 7)},
      {"arc length",
       [] {
         // Both extension line points lie 10 from the origin, a quarter turn apart, with the arc
         // point between them.
         OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
         d->setXLine1Point(P(10, 0));
         d->setXLine2Point(P(0, 10));
         d->setArcPoint(P(7, 7));
         return OdDbDimensionPtr(d);
       },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) { return Tracker(new CKyElasticDimArcTracker(nullptr, doc, d)); },
       [](const OdDbDimension* d) { return OdDbArcDimension::cast(d)->arcPoint(); }, P(9, 9)},
      {"angular",
       [] { return OdDbDimensionPtr(ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5))); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         return Tracker(new CKyElasticDimAngularTracker(nullptr, doc, d, false));
       },
       [](const OdDbDimension* d) { return OdDb3PointAngularDimension::cast(d)->arcPoint(); }, P(8, 8)},
      {"text position",
       [] { return OdDbDimensionPtr(Rotated(P(0, 0), P(10, 0), P(5, 3))); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) { return Tracker(new CKyElasticDimPosTracker(nullptr, doc, d)); },
       [](const OdDbDimension* d) { return d->textPosition(); }, P(2, 9)},
      {"linear",
       [] { return OdDbDimensionPtr(Rotated(P(0, 0), P(10, 5), P(5, 8))); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         // Not fixed, without a curve or user rotation, and with base rotation 0, so the preview
         // chooses freely. The cursor (5,20) is above the box of (0,0) and (10,5), which keeps
         // rotation 0 and moves only the dimension line point.
         return Tracker(new CKyElasticDimLinearTracker(nullptr, doc, d, false, OdSharedPtr<OdGeCurve3d>(),
                                                       CKyElasticDimLinearTracker::kCurve, false, 0.0, 0.0));
       },
       [](const OdDbDimension* d) { return OdDbRotatedDimension::cast(d)->dimLinePoint(); }, P(5, 20)},
      {"radius",
       [] {
         // The chord point must lie on the circle that make describes below, centre (0,0) and
         // radius 5. The cursor (0,10) is a quarter turn away from it.
         OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
         d->setChordPoint(P(5, 0));
         return OdDbDimensionPtr(d);
       },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         return Tracker(new CKyElasticDimRadialDiameterTracker(nullptr, doc, d, P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr));
       },
       [](const OdDbDimension* d) { return OdDbRadialDimension::cast(d)->chordPoint(); }, P(0, 10)},
      {"diameter",
       [] {
         OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
         d->setChordPoint(P(5, 0));
         // The two chord points are opposite ends of the radius 5 circle. The probe reads this far
         // one, so the entry differs from the radius entry in the point it watches as well.
         d->setFarChordPoint(P(-5, 0));
         return OdDbDimensionPtr(d);
       },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         return Tracker(new CKyElasticDimRadialDiameterTracker(nullptr, doc, d, P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr));
       },
       [](const OdDbDimension* d) { return OdDbDiametricDimension::cast(d)->farChordPoint(); }, P(0, 10)},
      {"ordinate",
       [] { return OdDbDimensionPtr(Ordinate(P(3, 4), P(3, 8))); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         // The last argument is the fixed flag; false lets the measured axis change with the
         // cursor.
         return Tracker(new CKyElasticDimOrdinateTracker(nullptr, doc, d, false));
       },
       [](const OdDbDimension* d) { return OdDbOrdinateDimension::cast(d)->leaderEndPoint(); }, P(9, 4)},
      {"jogged, jog line",
       [] { return OdDbDimensionPtr(Jogged()); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         // The preview takes centre and radius from this curve, so it repeats the circle Jogged()
         // is drawn for. The chord point goes to the circle in the cursor's direction: (0,90)
         // gives (0,100).
         return Tracker(new CKyElasticDimRadialLargeTracker(nullptr, doc, d, OdDbCurvePtr(Circle(P(0, 0), 100.0))));
       },
       [](const OdDbDimension* d) { return OdDbRadialDimensionLarge::cast(d)->chordPoint(); }, P(0, 90)},
      {"jogged, jog point",
       [] { return OdDbDimensionPtr(Jogged()); },
       [](CKyDocument* doc, OdDbDatabase*, OdDbDimensionPtr d) {
         // The point (200,0) is the jog line position chosen in the step before. It must not
         // coincide with the chord point (100,0), or the jog line has no length and nothing moves.
         return Tracker(new CKyElasticDimRadialJogTracker(nullptr, doc, d, P(200, 0)));
       },
       [](const OdDbDimension* d) { return OdDbRadialDimensionLarge::cast(d)->jogPoint(); }, P(70, 5)},
      {"baseline rotated",
       [] { return OdDbDimensionPtr(Rotated(P(0, 0), P(5, 0), P(5, 10))); },
       [](CKyDocument* doc, OdDbDatabase* db, OdDbDimensionPtr d) {
         // The last point repeats the dimension line point set in the entry's dimension; keep the
         // two equal.
         return Tracker(new CKyElasticDimBaselineRotatedTracker(nullptr, doc, d, db, false, P(5, 10)));
       },
       [](const OdDbDimension* d) { return OdDbRotatedDimension::cast(d)->dimLinePoint(); }, P(7, 0)},
      {"baseline angular",
       [] { return OdDbDimensionPtr(ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5))); },
       [](CKyDocument* doc, OdDbDatabase* db, OdDbDimensionPtr d) {
         return Tracker(new CKyElasticDimBaselineAngularTracker(nullptr, doc, d, db, false, 8.0, false));
       },
       [](const OdDbDimension* d) { return OdDb3PointAngularDimension::cast(d)->arcPoint(); }, P(-10, 1)},
      {"baseline ordinate",
       [] { return OdDbDimensionPtr(Ordinate(P(5, 0), P(5, 5))); },
       [](CKyDocument* doc, OdDbDatabase* db, OdDbDimensionPtr d) {
         // The two points repeat the defining point and the leader end of the entry's dimension.
         return Tracker(new CKyElasticDimBaselineOrdinateTracker(nullptr, doc, d, db, false, P(5, 0), P(5, 5)));
       },
       [](const OdDbDimension* d) { return OdDbOrdinateDimension::cast(d)->leaderEndPoint(); }, P(9, 3)},
  };
}

}  // namespace elastictest
