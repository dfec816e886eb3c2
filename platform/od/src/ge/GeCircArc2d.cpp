/*
 * Represents a circular arc in the plane by centre, radius, unit reference vector, start and end
 * angle and a turning direction. A parameter is the angle from the reference vector, counted in
 * the arc's own direction, so m_clockWise only flips signs in evalPoint and paramOf. The set
 * methods establish this form, and the queries go from a point to its parameter with paramOf and
 * back with evalPoint. Parameters past m_endAng lie in the gap between the arc's ends.
 */
#include "Ge/GeCircArc2d.h"
#include "Ge/GeLinearEnt2d.h"
#include "GeInternal.h"
#include <cmath>

OdGeCircArc2d::OdGeCircArc2d()
    : m_radius(1.0), m_startAng(0.0), m_endAng(Oda2PI), m_refVec(1.0, 0.0), m_clockWise(false) {}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                             const OdGeVector2d& refVec, bool isClockWise)
    : OdGeCircArc2d() {
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                  const OdGeVector2d& refVec, bool isClockWise) {
  m_center = center;
  m_radius = std::fabs(radius);
  m_startAng = startAngle;
  // The end is stored as the start plus a sweep, so the code below can compare parameters with
  // both limits directly.
  m_endAng = startAngle + OdGeImpl::sweep(startAngle, endAngle);
  m_refVec = refVec.normal(OdGeContext::gZeroTol);
  // evalPoint and paramOf need a direction to measure from, so a zero reference vector is replaced
  // by the X axis.
  if (m_refVec.isZeroLength(OdGeContext::gZeroTol)) m_refVec = OdGeVector2d::kXAxis;
  m_clockWise = isClockWise;
  return *this;
}

bool OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& secondPoint, const OdGePoint2d& endPoint,
                        const OdGeTol& tol) {
  if (startPoint.isEqualTo(secondPoint, tol) || secondPoint.isEqualTo(endPoint, tol) ||
      startPoint.isEqualTo(endPoint, tol))
    return false;
  OdGeVector2d a = secondPoint - startPoint, b = endPoint - startPoint;
  double cr = a.crossProduct(b);
  // The cross product is the sine of the angle between a and b times their lengths, so this test
  // for collinear points does not depend on the size of the arc.
  if (std::fabs(cr) <= tol.equalVector() * a.length() * b.length()) return false;
  // Circumcenter, relative to the start point.
  OdGeVector2d c((b.y * a.lengthSqrd() - a.y * b.lengthSqrd()) / (2.0 * cr),
                 (a.x * b.lengthSqrd() - b.x * a.lengthSqrd()) / (2.0 * cr));
  OdGePoint2d center = startPoint + c;
  // Points far apart overflow the centre: no arc a double can hold.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(c.length())) return false;
  // The second point is not stored; the side it lies on sets the direction. (1,0), (0,-1), (-1,0)
  // give cr = -2 and centre (0,0), so the arc runs clockwise through the lower half.
  bool cw = cr < 0.0;
  double a1 = (startPoint - center).angle(), a3 = (endPoint - center).angle();
  if (cw) {
    a1 = OdGeImpl::mapAngle(-a1, 0.0);
    a3 = OdGeImpl::mapAngle(-a3, 0.0);
  }
  set(center, c.length(), a1, a3, OdGeVector2d::kXAxis, cw);
  return true;
}

bool OdGeCircArc2d::isClosed(const OdGeTol& tol) const { return m_endAng - m_startAng >= Oda2PI - tol.equalVector(); }

bool OdGeCircArc2d::angleWithin(double param, const OdGeTol& tol) const {
  return OdGeImpl::arcAngleWithin(param, m_startAng, m_endAng, m_radius, tol);
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const {
  numInt = 0;
  OdGeVector2d d = line.direction();
  if (m_radius <= tol.equalPoint() || d.isZeroLength(OdGeContext::gZeroTol)) return false;
  OdGePoint2d o = line.pointOnLine();
  // The foot of the perpendicular from the centre; the formula needs d to have unit length.
  OdGePoint2d foot = o + d * (m_center - o).dotProduct(d);
  double h = foot.distanceTo(m_center);
  if (h > m_radius + tol.equalPoint()) return false;
  OdGePoint2d cand[2];
  int n = 0;
  if (std::fabs(h - m_radius) <= tol.equalPoint()) {
    cand[n++] = foot;
  } else {
    // Here h is below the radius by more than the tolerance, so the root is real: radius 5 and h =
    // 3 give 4 to either side of the foot.
    double half = std::sqrt(m_radius * m_radius - h * h);
    cand[n++] = foot - d * half;
    cand[n++] = foot + d * half;
  }
  for (int i = 0; i < n; ++i) {
    // The candidates belong to the endless line and the full circle. Those off the line entity or
    // the arc's span drop out, and a lone survivor goes to p1, even if it was the second
    // candidate.
    if (!line.isOn(cand[i], tol) || !angleWithin(paramOf(cand[i], tol), tol)) continue;
    (numInt == 0 ? p1 : p2) = cand[i];
    ++numInt;
  }
  return numInt > 0;
}

bool OdGeCircArc2d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kCircArc2d || OdGeCurve2d::isKindOf(entType);
}

bool OdGeCircArc2d::transformBy(const OdGeMatrix2d& xfm) {
  if (!xfm.isUniScaledOrtho()) return false;
  OdGeVector2d x = xfm * m_refVec;
  m_center = xfm * m_center;
  m_radius *= x.length();
  m_refVec = x.normal(OdGeContext::gZeroTol);
  // A mirror reverses the turning direction; flipping the flag lets the angles stay as they are.
  if (xfm.det() < 0.0) m_clockWise = !m_clockWise;
  return true;
}

void OdGeCircArc2d::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

OdGePoint2d OdGeCircArc2d::evalPoint(double param) const {
  return m_center + OdGeVector2d(m_refVec).rotateBy(m_clockWise ? -param : param) * m_radius;
}

double OdGeCircArc2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const {
  OdGeVector2d v = point - m_center;
  if (v.length() <= OdGeTolerance::kZeroLength) return m_startAng;
  double a = m_refVec.angleTo(v);
  if (m_clockWise) a = -a;
  a = OdGeImpl::mapAngle(a, m_startAng);
  double slack = m_radius > OdGeTolerance::kZeroLength ? tol.equalPoint() / m_radius : 0.0;
  // With a start of 0, an end of 1.57, radius 10 and tolerance 0.01, a point at -0.0005 first maps
  // to almost a full turn. It lies within the slack of 0.001, so it returns as -0.0005, slightly
  // below the start.
  if (a > m_endAng && a - Oda2PI >= m_startAng - slack) a -= Oda2PI;
  return a;
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  if ((point - m_center).length() <= OdGeTolerance::kZeroLength) return startPoint();
  double a = paramOf(point, tol);
  // paramOf may return a little less than the start, so the parameter is clamped to it.
  if (a <= m_endAng) return evalPoint(std::fmax(a, m_startAng));
  OdGePoint2d s = startPoint(), e = endPoint();
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}
