/*
 * Lines and segments in the plane, both stored as an origin and a vector, with points at origin +
 * t * vector. What separates the kinds is getInterval: unbounded in the base, 0 to 1 for a
 * segment. Intersection and nearest-point code ask for that interval, so the same code serves
 * both. Parameters count in lengths of the vector, which is not normalised.
 */
#include "Ge/GeLine2d.h"
#include "Ge/GeLineSeg2d.h"
#include "GeInternal.h"
#include <cmath>

const OdGeLine2d OdGeLine2d::kXAxis(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0));
const OdGeLine2d OdGeLine2d::kYAxis(OdGePoint2d(0.0, 0.0), OdGeVector2d(0.0, 1.0));

bool OdGeLinearEnt2d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLinearEnt2d || OdGeCurve2d::isKindOf(entType);
}

bool OdGeLinearEnt2d::paramWithin(double t, const OdGeTol& tol) const {
  OdGeInterval i;
  getInterval(i);
  return OdGeImpl::linearParamWithin(i, t, m_vector.length(), tol);
}

// Solves origin + s * vector = other origin + t * other vector with cross products, then checks s
// and t against both intervals. (0,0) + s(2,0) and (1,-1) + t(0,2) give den = 4 and s = t = 0.5,
// so they meet at (1,0). Parallel lines return false, even when they coincide.
bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intPnt, const OdGeTol& tol) const {
  if (isParallelTo(line, tol)) return false;
  double den = m_vector.crossProduct(line.m_vector);
  if (std::fabs(den) <= OdGeTolerance::kZeroLength) return false;
  OdGeVector2d w = line.m_origin - m_origin;
  double s = w.crossProduct(line.m_vector) / den;
  double t = w.crossProduct(m_vector) / den;
  if (!paramWithin(s, tol) || !line.paramWithin(t, tol)) return false;
  intPnt = evalPoint(s);
  return true;
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

// Looks at the carrying lines and not the intervals, so two separate segments on one line are
// colinear.
bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  if (!isParallelTo(line, tol)) return false;
  OdGePoint2d foot = evalPoint(paramOf(line.m_origin));
  return foot.distanceTo(line.m_origin) <= tol.equalPoint();
}

OdGeLine2d OdGeLinearEnt2d::perpLineThrough(const OdGePoint2d& point) const {
  return OdGeLine2d(point, m_vector.perpVector());
}

// Unit vector, unlike the stored one, whose length sets the parameter scale.
OdGeVector2d OdGeLinearEnt2d::direction() const { return m_vector.normal(OdGeContext::gZeroTol); }

void OdGeLinearEnt2d::getInterval(OdGeInterval& interval) const { interval.set(); }

OdGePoint2d OdGeLinearEnt2d::evalPoint(double param) const { return m_origin + m_vector * param; }

// Not limited to the interval: for a segment from (0,0) to (2,0), the point (3,1) gives 1.5, which
// closestPointTo clamps to 1.
double OdGeLinearEnt2d::paramOf(const OdGePoint2d& point, const OdGeTol&) const {
  return OdGeImpl::linearParamOf(m_origin, m_vector, point);
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  OdGeInterval i;
  getInterval(i);
  return evalPoint(OdGeImpl::clampToInterval(i, paramOf(point, tol)));
}

bool OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& xfm) {
  OdGePoint2d o = xfm * m_origin;
  OdGeVector2d v = xfm * m_vector;
  double len = m_vector.length();
  // Refuses a matrix that squashes the direction to nearly nothing compared with its general
  // scale. The members are written after this test, so a refusal changes nothing; a vector that
  // was already zero is let through.
  if (len > OdGeTolerance::kZeroLength && v.length() <= OdGeContext::gTol.equalVector() * len * xfm.scale()) return false;
  m_origin = o;
  m_vector = v;
  return true;
}

bool OdGeLine2d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLine2d || OdGeLinearEnt2d::isKindOf(entType);
}

bool OdGeLineSeg2d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kLineSeg2d || OdGeLinearEnt2d::isKindOf(entType);
}

// Parameter 1 is the end point, since the vector spans the whole segment.
void OdGeLineSeg2d::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }
