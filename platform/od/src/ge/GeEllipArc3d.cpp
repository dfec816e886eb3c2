/*
 * Elliptical arc in space, kept as a centre, two perpendicular unit axes, two radii without sign
 * and a start and end parameter. A point is the centre plus major axis times radius times cos t
 * plus minor axis times radius times sin t. The setters bring their input to that form, and
 * evaluation, extents, length and the nearest-point search then read it without checking again.
 * The parameter t differs from the polar angle when the radii differ, so two conversions link
 * them. The end lies above the start by at most one turn, which the nearest-point code relies on.
 */
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GePlane.h"
#include "GeInternal.h"
#include <cmath>

namespace {

// Polar angle and parameter of the same point, keeping the number of whole turns of the input.
double mapTurn(double value, double (*f)(double, double, double), double a, double b) {
  // Floor, not truncation, keeps base in [0, 2π) for negative input too: -0.5 gives turns = -1 and
  // a base of about 5.78.
  double turns = std::floor(value / Oda2PI);
  double base = value - turns * Oda2PI;
  double res = f(base, a, b);
  // atan2 answers in (-π, π], so the second half of the turn comes back negative. Lifting it keeps
  // the mapping increasing past π: on a circle, base 4 gives about -2.28, which becomes 4 again.
  if (res < 0.0) res += Oda2PI;
  return res + turns * Oda2PI;
}

// Direction of the point (major cos t, minor sin t). With radii 2 and 1, t = π/4 gives about 0.46,
// not 0.785.
double polarOfParam(double t, double major, double minor) { return std::atan2(minor * std::sin(t), major * std::cos(t)); }
// Inverse of the function above, with tan t = (major / minor) tan a written as two atan2
// arguments, so nothing is divided by a radius and the quadrant is kept.
double paramOfPolar(double a, double major, double minor) { return std::atan2(major * std::sin(a), minor * std::cos(a)); }

}  // namespace

OdGeEllipArc3d::OdGeEllipArc3d()
    : m_major(1.0, 0.0, 0.0), m_minor(0.0, 1.0, 0.0), m_majorRadius(1.0), m_minorRadius(1.0), m_startAng(0.0),
      m_endAng(Oda2PI) {}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) : OdGeEllipArc3d() { set(arc); }

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
    : OdGeEllipArc3d() {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle) {
  setCenter(center);
  setAxes(majorAxis, minorAxis);
  setMajorRadius(majorRadius);
  setMinorRadius(minorRadius);
  return setAngles(startAngle, endAngle);
}

// The minor axis is normal x refVec, a quarter turn ahead of refVec about the normal, so the
// circle's angles are passed on unchanged as parameters.
OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc) {
  return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
             arc.startAng(), arc.endAng());
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& center) {
  m_center = center;
  return *this;
}

// The major axis takes precedence: it is fixed first and the minor one is then made perpendicular
// to it. Major (1,0,0) with minor (1,1,0) stores a minor axis of (0,1,0). A zero major axis falls
// back to X.
OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis) {
  m_major = majorAxis.normal(OdGeContext::gZeroTol);
  if (m_major.isZeroLength(OdGeContext::gZeroTol)) m_major = OdGeVector3d::kXAxis;
  m_minor = minorAxis.orthoProject(m_major);
  // A minor axis that is zero or parallel to the major one projects to almost nothing, and a
  // perpendicular of the major axis takes its place. The limit grows with the input's length
  // because the rounding left by the projection does too.
  if (m_minor.length() <= OdGeContext::gTol.equalVector() * std::fmax(1.0, minorAxis.length()))
    m_minor = m_major.perpVector();
  m_minor.normalize(OdGeContext::gZeroTol);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double radius) {
  m_majorRadius = std::fabs(radius);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double radius) {
  m_minorRadius = std::fabs(radius);
  return *this;
}

// Stores the end as start plus a sweep in (0, 2π]. Angles 3 and 1 become 3 and about 7.28; equal
// angles become a full turn, not an empty arc.
OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAngle, double endAngle) {
  m_startAng = startAngle;
  m_endAng = startAngle + OdGeImpl::sweep(startAngle, endAngle);
  return *this;
}

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const {
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

void OdGeEllipArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_major, m_minor); }

double OdGeEllipArc3d::angleFromParam(double param) const {
  return mapTurn(param, polarOfParam, m_majorRadius, m_minorRadius);
}

double OdGeEllipArc3d::paramFromAngle(double angle) const {
  return mapTurn(angle, paramOfPolar, m_majorRadius, m_minorRadius);
}

bool OdGeEllipArc3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kEllipArc3d || OdGeCurve3d::isKindOf(entType);
}

bool OdGeEllipArc3d::transformBy(const OdGeMatrix3d& xfm) {
  if (xfm.isPerspective()) return false;
  // The images of two conjugate semi-axes are conjugate; turn the parameter by t0 to reach the principal ones.
  OdGeVector3d a = xfm * (m_major * m_majorRadius), b = xfm * (m_minor * m_minorRadius);
  OdGeVector3d ua = xfm * m_major, ub = xfm * m_minor;
  double s = xfm.scale();
  // Tested on the images of the unit axes, so a zero radius is not taken for a collapsed plane. It
  // comes before the members are written, so a refused matrix leaves the arc as it was.
  if (ua.crossProduct(ub).length() <= OdGeContext::gTol.equalVector() * s * s) return false;
  // This angle makes u and v perpendicular, with u at least as long as v. If a and b are already
  // perpendicular but b is longer, atan2 gives π, t0 is π/2, and u becomes b while v becomes -a.
  double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
  OdGeVector3d u = a * std::cos(t0) + b * std::sin(t0);
  OdGeVector3d v = b * std::cos(t0) - a * std::sin(t0);
  OdGeVector3d plane = ua.crossProduct(ub);
  m_center = xfm * m_center;
  m_majorRadius = u.length();
  m_minorRadius = v.length();
  // A zero radius leaves its axis to the plane of the images.
  m_major = m_majorRadius > OdGeTolerance::kZeroLength ? u / m_majorRadius : ua.normal();
  m_minor = m_minorRadius > OdGeTolerance::kZeroLength ? v / m_minorRadius : plane.crossProduct(m_major).normal();
  // The point once at t is now at t - t0. Shifting both ends by the same amount keeps the arc's
  // ends, direction and sweep.
  m_startAng -= t0;
  m_endAng -= t0;
  return true;
}

void OdGeEllipArc3d::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const {
  return m_center + m_major * (m_majorRadius * std::cos(param)) + m_minor * (m_minorRadius * std::sin(param));
}

// Exact derivatives of a cos t + b sin t. At most two are appended, even when numDeriv asks for
// more.
OdGePoint3d OdGeEllipArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  OdGeVector3d a = m_major * m_majorRadius, b = m_minor * m_minorRadius;
  double c = std::cos(param), s = std::sin(param);
  if (numDeriv >= 1) derivatives.append(b * c - a * s);
  if (numDeriv >= 2) derivatives.append((a * c + b * s) * -1.0);
  return evalPoint(param);
}

// Parameter of the nearest point on the full ellipse, so the result can lie past m_endAng;
// closestPointTo depends on that to tell when the foot is off the arc.
double OdGeEllipArc3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeVector3d w = point - m_center;
  double x = w.dotProduct(m_major), y = w.dotProduct(m_minor);
  // Nearest point of the full ellipse: the best of a coarse scan, refined in its neighbourhood.
  auto dist2 = [&](double t) {
    double dx = m_majorRadius * std::cos(t) - x, dy = m_minorRadius * std::sin(t) - y;
    return dx * dx + dy * dy;
  };
  const int kScan = 64;
  int best = 0;
  for (int i = 1; i < kScan; ++i)
    if (dist2(Oda2PI * i / kScan) < dist2(Oda2PI * best / kScan)) best = i;
  double step = Oda2PI / kScan;
  // The samples are about 0.098 apart, and one step to either side of the best one brackets the
  // minimum next to it.
  double t = OdGeImpl::goldenMin(dist2, Oda2PI * best / kScan - step, Oda2PI * best / kScan + step);
  double a = OdGeImpl::mapAngle(t, m_startAng);
  double slack = m_majorRadius > OdGeTolerance::kZeroLength ? tol.equalPoint() / m_majorRadius : 0.0;
  // A point a hair before the start is mapped to almost a full turn after it. Within tolerance it
  // is brought back just below the start: with start 0 and end 1, a value of 2π - 1e-12 becomes
  // about -1e-12.
  if (a > m_endAng && a - Oda2PI >= m_startAng - slack) a -= Oda2PI;
  return a;
}

OdGePoint3d OdGeEllipArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  double a = paramOf(point, tol);
  // paramOf can return a value slightly below the start, which is raised to it here. Past the end,
  // the nearer of the two end points is returned, the start on a tie.
  if (a <= m_endAng) return evalPoint(std::fmax(a, m_startAng));
  OdGePoint3d s = startPoint(), e = endPoint();
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

bool OdGeEllipArc3d::isClosed(const OdGeTol& tol) const { return m_endAng - m_startAng >= Oda2PI - tol.equalVector(); }

void OdGeEllipArc3d::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  OdGeImpl::addTrigExtents(extents, m_center, m_major * m_majorRadius, m_minor * m_minorRadius, m_startAng, m_endAng);
}

double OdGeEllipArc3d::length(double fromParam, double toParam, double) const {
  if (fromParam > toParam) std::swap(fromParam, toParam);
  // Gauss-Legendre, five nodes on each of many panels: the speed is smooth, so this is exact to rounding.
  static const double kNode[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                  0.9061798459386640};
  static const double kWeight[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                    0.2369268850561891};
  // At least 16 panels, and 16 more for each whole OdaPI2 in the span: a span of 2.5 times OdaPI2
  // gets 48.
  int panels = 16 * (1 + static_cast<int>((toParam - fromParam) / OdaPI2));
  double h = (toParam - fromParam) / panels, sum = 0.0;
  for (int p = 0; p < panels; ++p) {
    double mid = fromParam + h * (p + 0.5);
    for (int k = 0; k < 5; ++k) {
      double t = mid + 0.5 * h * kNode[k];
      sum += kWeight[k] * std::hypot(m_majorRadius * std::sin(t), m_minorRadius * std::cos(t));
    }
  }
  // The nodes and weights are for [-1, 1], and half the panel width scales the sum to the real
  // parameter range. Equal bounds give 0.
  return sum * 0.5 * h;
}
