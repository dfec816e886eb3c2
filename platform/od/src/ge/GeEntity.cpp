/*
 * Default behaviour for geometric entities and curves in 3D and 2D. The named motions build a
 * matrix and go through transformBy, so a kind supplies that one method to get them. The curve
 * defaults are built from getInterval, evalPoint, closestPointTo and paramOf: derivatives, length,
 * samples and extents are numerical approximations that a kind with closed formulas can replace.
 * Type tests climb from a class to its base, each level adding its own id. An unbounded end has no
 * point, and the methods that need one report failure or leave their output alone.
 */
#include "Ge/GeCurve2d.h"
#include "Ge/GeCurve3d.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GePlane.h"
#include <cmath>

// ---- OdGeEntity3d ----

bool OdGeEntity3d::isKindOf(OdGe::EntityId entType) const { return entType == OdGe::kEntity3d || entType == type(); }

// Like the other motions below, this returns what transformBy returns, so a kind that refuses a
// matrix refuses the motion too.
bool OdGeEntity3d::translateBy(const OdGeVector3d& v) { return transformBy(OdGeMatrix3d::translation(v)); }

bool OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint) {
  return transformBy(OdGeMatrix3d::rotation(angle, axis, wrtPoint));
}

bool OdGeEntity3d::mirror(const OdGePlane& plane) { return transformBy(OdGeMatrix3d::mirroring(plane)); }

bool OdGeEntity3d::scaleBy(double factor, const OdGePoint3d& wrtPoint) {
  return transformBy(OdGeMatrix3d::scaling(factor, wrtPoint));
}

// The base has no geometry to test, so the answer is false until a kind overrides it.
bool OdGeEntity3d::isOn(const OdGePoint3d&, const OdGeTol&) const { return false; }

// ---- OdGeCurve3d ----

bool OdGeCurve3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kCurve3d || OdGeEntity3d::isKindOf(entType);
}

// start and end are written just for bounded ends; for an unbounded one the caller's value stays,
// so check the interval before using them.
void OdGeCurve3d::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const {
  getInterval(interval);
  if (interval.isBoundedBelow()) start = evalPoint(interval.lowerBound());
  if (interval.isBoundedAbove()) end = evalPoint(interval.upperBound());
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  // Central differences, for the kinds without closed-form derivatives.
  // One-sided at the bounds, where the curve does not go on.
  derivatives.clear();
  OdGePoint3d p = evalPoint(param);
  // The step grows with the parameter so that param + h stays distinct from param: at 1000 it is
  // 0.01, and below 1 in size it is 1e-5.
  const double h = 1.0e-5 * std::fmax(1.0, std::fabs(param));
  OdGeInterval i;
  getInterval(i);
  double t0 = param - h, t1 = param + h;
  if (i.isBoundedBelow() && t0 < i.lowerBound()) t0 = i.lowerBound();
  if (i.isBoundedAbove() && t1 > i.upperBound()) t1 = i.upperBound();
  // An interval of no length, or a parameter beyond the bounds, leaves no room between t0 and t1.
  // Stepping past t0 avoids a division by zero.
  if (t1 - t0 <= 0.0) t1 = t0 + h;
  OdGePoint3d p0 = evalPoint(t0), p1 = evalPoint(t1);
  if (numDeriv >= 1) derivatives.append((p1 - p0) / (t1 - t0));
  if (numDeriv >= 2) {
    // The second difference needs equal spacing, so it is taken about the middle of [t0, t1]. At a
    // bound that middle is h/2 away from param.
    double tm = 0.5 * (t0 + t1), hh = 0.5 * (t1 - t0);
    OdGePoint3d pm = evalPoint(tm);
    derivatives.append(((p1 - pm) - (pm - p0)) / (hh * hh));
  }
  return p;
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

// param is written only on success, so a caller may keep an earlier value when the point is off
// the curve.
bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const {
  if (!isOn(point, tol)) return false;
  param = paramOf(point, tol);
  return true;
}

// A curve without a point at both ends, such as an unbounded one, is not closed.
bool OdGeCurve3d::isClosed(const OdGeTol& tol) const {
  OdGePoint3d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

// Each pass measures a polyline of n equal parameter steps. The first has nothing to compare with,
// so the earliest return is at n = 32; if 65536 steps do not settle, the last sum is returned.
double OdGeCurve3d::length(double fromParam, double toParam, double tol) const {
  if (fromParam > toParam) std::swap(fromParam, toParam);
  // Chord sums, doubled until they settle.
  double prev = -1.0;
  for (int n = 16; n <= (1 << 16); n *= 2) {
    double sum = 0.0;
    OdGePoint3d a = evalPoint(fromParam);
    for (int i = 1; i <= n; ++i) {
      OdGePoint3d b = evalPoint(fromParam + (toParam - fromParam) * i / n);
      sum += a.distanceTo(b);
      a = b;
    }
    // The relative floor lets the loop stop when tol is zero or finer than rounding allows for a
    // long curve.
    if (prev >= 0.0 && std::fabs(sum - prev) <= std::fmax(tol, 1.0e-12 * sum)) return sum;
    prev = sum;
  }
  return prev;
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& startPoint) const {
  OdGeInterval i;
  getInterval(i);
  if (!i.isBoundedBelow()) return false;
  startPoint = evalPoint(i.lowerBound());
  return true;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& endPoint) const {
  OdGeInterval i;
  getInterval(i);
  if (!i.isBoundedAbove()) return false;
  endPoint = evalPoint(i.upperBound());
  return true;
}

// Samples are evenly spaced in parameter, not in length, and include both ends: 5 samples on [0,
// 1] fall at 0, 0.25, 0.5, 0.75 and 1. One sample gives the start; an unbounded curve or a count
// below 1 gives an empty array.
void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const {
  pointArray.clear();
  OdGeInterval i;
  getInterval(i);
  if (!i.isBounded() || numSample < 1) return;
  if (numSample == 1) {
    pointArray.append(evalPoint(i.lowerBound()));
    return;
  }
  for (int k = 0; k < numSample; ++k)
    pointArray.append(evalPoint(i.lowerBound() + i.length() * k / (numSample - 1)));
}

// Box of 257 samples, that is 256 equal steps. A bulge between two samples can stick out slightly,
// and an unbounded curve yields the invalid box, since no points are added.
void OdGeCurve3d::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  OdGePoint3dArray pts;
  getSamplePoints(257, pts);
  extents.addPoints(pts);
}

// ---- OdGeEntity2d, OdGeCurve2d ----

bool OdGeEntity2d::isKindOf(OdGe::EntityId entType) const { return entType == OdGe::kEntity2d || entType == type(); }

// The 2D defaults follow the 3D ones: false without geometry here, and for curves distance and
// incidence both rest on closestPointTo.
bool OdGeEntity2d::isOn(const OdGePoint2d&, const OdGeTol&) const { return false; }

bool OdGeCurve2d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kCurve2d || OdGeEntity2d::isKindOf(entType);
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

// False for a curve unbounded below, with startPoint left as it was.
bool OdGeCurve2d::hasStartPoint(OdGePoint2d& startPoint) const {
  OdGeInterval i;
  getInterval(i);
  if (!i.isBoundedBelow()) return false;
  startPoint = evalPoint(i.lowerBound());
  return true;
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& endPoint) const {
  OdGeInterval i;
  getInterval(i);
  if (!i.isBoundedAbove()) return false;
  endPoint = evalPoint(i.upperBound());
  return true;
}
