/*
 * Lines, rays and segments in space, sharing one origin and one vector whose length sets the
 * parameter unit. Each kind differs in its getInterval, and the shared code finds parameters on
 * the infinite line first, then tests or clamps them against that interval. Intersections with
 * lines, planes and projected lines leave their output points untouched when they return false.
 * Parallel and perpendicular tests look at directions alone.
 */
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePlane.h"
#include "Ge/GeRay3d.h"
#include "GeInternal.h"
#include <cmath>

const OdGeLine3d OdGeLine3d::kXAxis(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0));
const OdGeLine3d OdGeLine3d::kYAxis(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0));
const OdGeLine3d OdGeLine3d::kZAxis(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0));

namespace {

bool isDegenerate(const OdGeVector3d& v) { return v.length() <= OdGeTolerance::kZeroLength; }

// Parameters s, t of the mutually nearest points o1 + s d1 and o2 + t d2 of two non-parallel lines.
bool nearestParams(const OdGePoint3d& o1, const OdGeVector3d& d1, const OdGePoint3d& o2, const OdGeVector3d& d2,
                   double& s, double& t) {
  OdGeVector3d w = o1 - o2;
  double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  double d = d1.dotProduct(w), e = d2.dotProduct(w);
  // This is |d1|² |d2|² times the squared sine of the angle between the lines, and so vanishes
  // when they are parallel. For lines through (0,0,0) along X and (2,-3,5) along Y it is 1, with s
  // = 2 and t = 3: the nearest points are (2,0,0) and (2,0,5).
  double den = a * c - b * b;
  if (std::fabs(den) <= OdGeTolerance::kZeroLength) return false;
  s = (b * e - c * d) / den;
  t = (a * e - b * d) / den;
  return true;
}

}  // namespace

bool OdGeLinearEnt3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(entType);
}

bool OdGeLinearEnt3d::paramWithin(double t, const OdGeTol& tol) const {
  OdGeInterval i;
  getInterval(i);
  return OdGeImpl::linearParamWithin(i, t, m_vector.length(), tol);
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPt, const OdGeTol& tol) const {
  if (isDegenerate(m_vector) || isDegenerate(line.m_vector) || isParallelTo(line, tol)) return false;
  double s, t;
  if (!nearestParams(m_origin, m_vector, line.m_origin, line.m_vector, s, t)) return false;
  OdGePoint3d p1 = evalPoint(s), p2 = line.evalPoint(t);
  // Lines in space usually pass each other, so the nearest points must also agree within
  // tolerance.
  if (p1.distanceTo(p2) > tol.equalPoint()) return false;
  if (!paramWithin(s, tol) || !line.paramWithin(t, tol)) return false;
  // The two points may differ by up to the tolerance; the middle favours neither line.
  intPt = p1 + (p2 - p1) * 0.5;
  return true;
}

// A line parallel to the plane returns false, even if it lies in it. The check also keeps the
// divisor below, the vector's component along the normal, away from zero.
bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& intPt, const OdGeTol& tol) const {
  OdGeVector3d n = plane.normal();
  if (isDegenerate(m_vector) || n.isZeroLength(OdGeContext::gZeroTol) || isParallelTo(plane, tol)) return false;
  double t = (plane.pointOnPlane() - m_origin).dotProduct(n) / m_vector.dotProduct(n);
  if (!paramWithin(t, tol)) return false;
  intPt = evalPoint(t);
  return true;
}

// Finds where two lines appear to cross when seen along projDir. The points returned lie on the
// original lines and may be far apart along that direction.
bool OdGeLinearEnt3d::projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir,
                                        OdGePoint3d& pntOnThisLine, OdGePoint3d& pntOnOtherLine,
                                        const OdGeTol& tol) const {
  OdGeVector3d n = projDir.normal(tol);
  if (n.isZeroLength(tol) || isDegenerate(m_vector) || isDegenerate(line.m_vector)) return false;
  // Projection along n keeps the affine parameters of both lines.
  OdGeVector3d d1 = m_vector.orthoProject(n), d2 = line.m_vector.orthoProject(n);
  // Moves the other origin along n to the level of this one. Both projected lines then lie in one
  // plane, so their nearest points coincide at the crossing.
  OdGePoint3d o2 = line.m_origin - n * (line.m_origin - m_origin).dotProduct(n);
  // A line running along projDir is seen as a point and has no usable parameter.
  if (d1.length() <= tol.equalVector() || d2.length() <= tol.equalVector() || d1.isParallelTo(d2, tol)) return false;
  double s, t;
  if (!nearestParams(m_origin, d1, o2, d2, s, t)) return false;
  if (!paramWithin(s, tol) || !line.paramWithin(t, tol)) return false;
  pntOnThisLine = evalPoint(s);
  pntOnOtherLine = line.evalPoint(t);
  return true;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return m_vector.isParallelTo(line.m_vector, tol);
}

// A line is parallel to a plane when it is perpendicular to the plane's normal, so the tests for
// planes call the opposite test on the normal.
bool OdGeLinearEnt3d::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return m_vector.isParallelTo(plane.normal(), tol);
}

// Uses the unclamped projection, so gaps between segments on the same line do not matter.
bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return isParallelTo(line, tol) && projClosestPointTo(line.m_origin).distanceTo(line.m_origin) <= tol.equalPoint();
}

// A zero vector has no direction to compare, so the origin alone decides.
bool OdGeLinearEnt3d::isOn(const OdGePlane& plane, const OdGeTol& tol) const {
  if (isDegenerate(m_vector)) return plane.isOn(m_origin, tol);
  return isParallelTo(plane, tol) && plane.isOn(m_origin, tol);
}

void OdGeLinearEnt3d::getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const { plane.set(point, m_vector); }

// The foot is taken on the infinite line, so it can lie outside a segment or ray. The new line
// runs from the point towards it; if the point is on the line already there is no such direction,
// and a perpendicular of the vector is used.
OdGeLine3d OdGeLinearEnt3d::perpLineThrough(const OdGePoint3d& point) const {
  OdGePoint3d foot = projClosestPointTo(point);
  OdGeVector3d toFoot = foot - point;
  if (toFoot.length() <= OdGeContext::gTol.equalPoint()) return OdGeLine3d(point, m_vector.perpVector());
  return OdGeLine3d(point, toFoot.normal());
}

OdGeVector3d OdGeLinearEnt3d::direction() const { return m_vector.normal(OdGeContext::gZeroTol); }

// Keeps the origin and vector but drops the bounds, so parameters mean the same on the resulting
// line.
void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const { line.set(m_origin, m_vector); }

void OdGeLinearEnt3d::getInterval(OdGeInterval& interval) const { interval.set(); }

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param) const { return m_origin + m_vector * param; }

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  return OdGeImpl::linearParamOf(m_origin, m_vector, point);
}

// Clamping the foot's parameter gives the true nearest point, because distance grows steadily away
// from the foot.
OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeInterval i;
  getInterval(i);
  return evalPoint(OdGeImpl::clampToInterval(i, paramOf(point, tol)));
}

// Same as closestPointTo without the clamp, so the result may lie beyond the ends of a segment or
// ray.
OdGePoint3d OdGeLinearEnt3d::projClosestPointTo(const OdGePoint3d& point) const { return evalPoint(paramOf(point)); }

// Exact, as speed along a line is constant: parameters 0.25 and 0.75 on a vector of length 8 give
// 4, in either order.
double OdGeLinearEnt3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * m_vector.length();
}

bool OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xfm) {
  OdGePoint3d o = xfm * m_origin;
  // Taking the difference of two mapped points sends the points at parameters 0 and 1 to their own
  // images.
  OdGeVector3d v = xfm * (m_origin + m_vector) - o;
  // A matrix that flattens the direction would leave a point where there was a line.
  if (!isDegenerate(m_vector) && v.length() <= OdGeContext::gTol.equalVector() * m_vector.length() * xfm.scale())
    return false;
  m_origin = o;
  m_vector = v;
  return true;
}

// ---- kinds ----

bool OdGeLine3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLine3d || OdGeLinearEnt3d::isKindOf(entType);
}

bool OdGeRay3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kRay3d || OdGeLinearEnt3d::isKindOf(entType);
}

// Bounded below at the origin and open above.
void OdGeRay3d::getInterval(OdGeInterval& interval) const { interval.set(true, 0.0); }

bool OdGeLineSeg3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(entType);
}

void OdGeLineSeg3d::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }

// The vector runs from end to end, so it serves as the normal of the plane through the middle.
void OdGeLineSeg3d::getBisector(OdGePlane& plane) const { plane.set(midPoint(), m_vector); }
