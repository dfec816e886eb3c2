/*
 * Represents a circular arc in space by centre, unit normal, unit reference vector in its plane,
 * radius and two angles. Angles run counter-clockwise about the normal, so the normal's side gives
 * the turning direction and no separate flag is needed. The set methods go through setCenter,
 * setAxes, setRadius and setAngles, which keep those rules. Intersections first collect candidate
 * points on full circles and then keep those that lie on the arc and on the other curve. paramOf
 * and evalPoint translate between points and angles for the other queries.
 */
#include "Ge/GeCircArc3d.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeLine3d.h"
#include "Ge/GePlane.h"
#include "GeInternal.h"
#include <cmath>

namespace {

// The circumcircle of three points: false when they are collinear, two coincide or the circle is too
// large for a double (points far apart overflow the centre).
bool circumcircle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, const OdGeTol& tol,
                  OdGePoint3d& center, OdGeVector3d& normal) {
  if (p1.isEqualTo(p2, tol) || p2.isEqualTo(p3, tol) || p1.isEqualTo(p3, tol)) return false;
  OdGeVector3d a = p2 - p1, b = p3 - p1;
  // The normal points to the side from which p1, p2, p3 run counter-clockwise, so an arc set from
  // these points passes through the middle one.
  OdGeVector3d n = a.crossProduct(b);
  if (n.length() <= tol.equalVector() * a.length() * b.length()) return false;
  // For (1,0,0), (0,1,0), (-1,0,0), n is (0,0,2), the cross product is (-8,0,0) and the divisor 8,
  // so the centre is p1 moved by (-1,0,0), the origin.
  OdGePoint3d c = p1 + (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(n) / (2.0 * n.lengthSqrd());
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(c.distanceTo(p1)))
    return false;
  // The outputs are written only once every check has passed, so a failure leaves the caller's
  // values alone.
  center = c;
  normal = n.normal();
  return true;
}

}  // namespace

OdGeCircArc3d::OdGeCircArc3d()
    : m_normal(0.0, 0.0, 1.0), m_refVec(1.0, 0.0, 0.0), m_radius(1.0), m_startAng(0.0), m_endAng(Oda2PI) {}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) : OdGeCircArc3d() {
  set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : OdGeCircArc3d() {
  set(center, normal, refVec, radius, startAngle, endAngle);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                             const OdGePoint3d& endPoint)
    : OdGeCircArc3d() {
  // A constructor cannot report failure, so points that define no circle give a zero-radius one at
  // the start point, with its normal along Z.
  if (!set(startPoint, secondPoint, endPoint)) set(startPoint, OdGeVector3d::kZAxis, 0.0);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
  setCenter(center);
  setAxes(normal, odgeArbitraryXAxis(normal));
  setRadius(radius);
  return setAngles(0.0, Oda2PI);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle) {
  setCenter(center);
  setAxes(normal, refVec);
  setRadius(radius);
  return setAngles(startAngle, endAngle);
}

bool OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint,
                        const OdGeTol& tol) {
  OdGePoint3d c;
  OdGeVector3d n;
  if (!circumcircle(startPoint, secondPoint, endPoint, tol, c, n)) return false;
  OdGeVector3d ref = odgeArbitraryXAxis(n);
  // Both angles are measured about n from the same reference vector that is stored with the arc,
  // so evalPoint leads back to the given points.
  double a1 = ref.angleTo(startPoint - c, n);
  double a3 = ref.angleTo(endPoint - c, n);
  set(c, n, ref, c.distanceTo(startPoint), a1, a3);
  return true;
}

OdGeCircArc3d& OdGeCircArc3d::setCenter(const OdGePoint3d& center) {
  m_center = center;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec) {
  m_normal = normal.normal(OdGeContext::gZeroTol);
  // The normal has to be settled before the next step, because the reference vector is projected
  // onto its plane.
  if (m_normal.isZeroLength(OdGeContext::gZeroTol)) m_normal = OdGeVector3d::kZAxis;
  m_refVec = refVec.orthoProject(m_normal);
  // A reference vector along the normal leaves almost nothing after projection. Its direction
  // would be rounding noise, so an axis derived from the normal takes its place.
  if (m_refVec.length() <= OdGeContext::gTol.equalVector() * std::fmax(1.0, refVec.length()))
    m_refVec = odgeArbitraryXAxis(m_normal);
  m_refVec.normalize(OdGeContext::gZeroTol);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius) {
  m_radius = std::fabs(radius);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle) {
  m_startAng = startAngle;
  // As the end is rebuilt from the start, it may differ from endAngle by whole turns. Code that
  // needs the span can take m_endAng - m_startAng.
  m_endAng = startAngle + OdGeImpl::sweep(startAngle, endAngle);
  return *this;
}

void OdGeCircArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_refVec, yAxis()); }

// Tests the whole disk: the point must lie in the plane and within the radius, but the start and
// end angles play no part.
bool OdGeCircArc3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeVector3d v = point - m_center;
  return std::fabs(v.dotProduct(m_normal)) <= tol.equalPoint() && v.length() <= m_radius + tol.equalPoint();
}

bool OdGeCircArc3d::angleWithin(double angle, const OdGeTol& tol) const {
  return OdGeImpl::arcAngleWithin(angle, m_startAng, m_endAng, m_radius, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const {
  numInt = 0;
  OdGeVector3d d = line.direction();
  if (m_radius <= tol.equalPoint() || d.isZeroLength(OdGeContext::gZeroTol)) return false;
  OdGePoint3d o = line.pointOnLine();
  OdGePoint3d cand[2];
  int n = 0;
  if (std::fabs(d.dotProduct(m_normal)) <= tol.equalVector()) {
    // The line runs along the arc's plane: it meets the circle only when it lies in the plane.
    if (std::fabs((o - m_center).dotProduct(m_normal)) > tol.equalPoint()) return false;
    // As in the plane case, the foot of the perpendicular from the centre, with d needed at unit
    // length. A line touching the circle within tolerance gives this one point, otherwise there is
    // one on either side.
    OdGePoint3d foot = o + d * (m_center - o).dotProduct(d);
    double h = foot.distanceTo(m_center);
    if (h > m_radius + tol.equalPoint()) return false;
    if (std::fabs(h - m_radius) <= tol.equalPoint()) {
      cand[n++] = foot;
    } else {
      double half = std::sqrt(m_radius * m_radius - h * h);
      cand[n++] = foot - d * half;
      cand[n++] = foot + d * half;
    }
  } else {
    // The line crosses the plane at a single point. The divisor cannot be zero, since the branch
    // above took the lines that run along the plane.
    OdGePoint3d q = o + d * ((m_center - o).dotProduct(m_normal) / d.dotProduct(m_normal));
    if (std::fabs(q.distanceTo(m_center) - m_radius) > tol.equalPoint()) return false;
    cand[n++] = q;
  }
  for (int i = 0; i < n; ++i) {
    // isOn applies the limits of the line entity and angleWithin those of the arc. p1 and p2 are
    // filled in order, so numInt tells how many of them hold a result.
    if (!line.isOn(cand[i], tol) || !angleWithin(paramOf(cand[i], tol), tol)) continue;
    (numInt == 0 ? p1 : p2) = cand[i];
    ++numInt;
  }
  return numInt > 0;
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const {
  numInt = 0;
  if (m_radius <= tol.equalPoint() || arc.m_radius <= tol.equalPoint()) return false;
  OdGePoint3d cand[2];
  int n = 0;
  if (m_normal.isParallelTo(arc.m_normal, tol)) {
    // Circles in parallel planes can meet only if the planes coincide.
    if (std::fabs((arc.m_center - m_center).dotProduct(m_normal)) > tol.equalPoint()) return false;
    OdGeVector3d cc = arc.m_center - m_center;
    double d = cc.length();
    if (d <= tol.equalPoint()) return false;  // concentric: none or infinitely many
    // Either the circles are too far apart to touch or one lies wholly inside the other.
    if (d > m_radius + arc.m_radius + tol.equalPoint() || d < std::fabs(m_radius - arc.m_radius) - tol.equalPoint())
      return false;
    OdGeVector3d u = cc / d;
    // The distance from this centre, along the line of centres, to the chord joining the crossing
    // points. Radii of 5 with centres 6 apart give a = 3 and h = 4.
    double a = (d * d + m_radius * m_radius - arc.m_radius * arc.m_radius) / (2.0 * d);
    double h2 = m_radius * m_radius - a * a;
    // For circles that just touch, rounding can push h2 below zero, and the root would then be
    // NaN.
    double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    OdGePoint3d mid = m_center + u * a;
    OdGeVector3d side = m_normal.crossProduct(u);
    if (h <= tol.equalPoint()) {
      cand[n++] = mid;
    } else {
      cand[n++] = mid + side * h;
      cand[n++] = mid - side * h;
    }
  } else {
    OdGePlane pl1, pl2;
    getPlane(pl1);
    arc.getPlane(pl2);
    OdGeLine3d common;
    if (!pl1.intersectWith(pl2, common, tol)) return false;
    // In different planes, a shared point must lie on the line common to both. That line is cut
    // with the full circle, and the check at the end applies the angle limits of both arcs.
    OdGeCircArc3d full(m_center, m_normal, m_radius);
    OdGePoint3d q1, q2;
    int k = 0;
    full.intersectWith(common, k, q1, q2, tol);
    if (k > 0) cand[n++] = q1;
    if (k > 1) cand[n++] = q2;
  }
  for (int i = 0; i < n; ++i) {
    if (!isOn(cand[i], tol) || !arc.isOn(cand[i], tol)) continue;
    (numInt == 0 ? p1 : p2) = cand[i];
    ++numInt;
  }
  return numInt > 0;
}

bool OdGeCircArc3d::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol) const {
  if (m_radius <= tol.equalPoint() || !isOn(point, tol)) return false;
  // A point accepted by isOn may sit slightly off the plane. Projecting its radius vector removes
  // that offset; the cross product with the normal then points along increasing angles.
  OdGeVector3d radial = (point - m_center).orthoProject(m_normal);
  OdGeVector3d dir = m_normal.crossProduct(radial).normal();
  if (dir.isZeroLength()) return false;
  line.set(point, dir);
  return true;
}

bool OdGeCircArc3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kCircArc3d || OdGeCurve3d::isKindOf(entType);
}

bool OdGeCircArc3d::transformBy(const OdGeMatrix3d& xfm) {
  if (xfm.isPerspective()) return false;
  // Both images are taken while the old axes are still in place, since yAxis belongs to them.
  OdGeVector3d x = xfm * m_refVec, y = xfm * yAxis();
  double lx = x.length(), ly = y.length();
  // A scale that is uneven only by rounding (a block transform composed of several) keeps the circle.
  const double tol = OdGeContext::gTol.equalVector() * 100.0;
  // The images must be equally long and perpendicular, or the circle would become an ellipse. A
  // scale along the normal alone is not tested, as it leaves the circle's shape unchanged.
  if (lx <= OdGeTolerance::kZeroLength || std::fabs(lx - ly) > tol * lx || std::fabs(x.dotProduct(y)) > tol * lx * ly)
    return false;
  // The images of the arc's axes are its new axes, so the angles stay and a mirror turns the normal over.
  m_center = xfm * m_center;
  m_refVec = x / lx;
  m_normal = x.crossProduct(y).normal(OdGeContext::gZeroTol);
  // m_refVec had unit length, so the length of its image is the scale factor for the radius.
  m_radius *= lx;
  return true;
}

void OdGeCircArc3d::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

OdGePoint3d OdGeCircArc3d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + yAxis() * std::sin(param)) * m_radius;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  double c = std::cos(param), s = std::sin(param);
  OdGeVector3d y = yAxis();
  // The derivatives of the cosine and sine form in evalPoint: the first follows the tangent and
  // the second points to the centre, each as long as the radius. The array is cleared first, so
  // with numDeriv 0 it comes back empty.
  if (numDeriv >= 1) derivatives.append((y * c - m_refVec * s) * m_radius);
  if (numDeriv >= 2) derivatives.append((m_refVec * c + y * s) * -m_radius);
  return evalPoint(param);
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeVector3d v = (point - m_center).orthoProject(m_normal);
  // A point on the axis through the centre has no angle, so it is given the start.
  if (v.length() <= OdGeTolerance::kZeroLength) return m_startAng;
  double a = OdGeImpl::mapAngle(m_refVec.angleTo(v, m_normal), m_startAng);
  // Just before the start counts as the start, not as nearly a full turn later.
  double slack = m_radius > OdGeTolerance::kZeroLength ? tol.equalPoint() / m_radius : 0.0;
  // A result still above m_endAng means the point lies beside the gap; closestPointTo relies on
  // this to choose an end.
  if (a > m_endAng && a - Oda2PI >= m_startAng - slack) a -= Oda2PI;
  return a;
}

OdGePoint3d OdGeCircArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeVector3d v = (point - m_center).orthoProject(m_normal);
  // Every point of the arc is equally far from a point on the axis, so the start serves as the
  // answer.
  if (v.length() <= OdGeTolerance::kZeroLength) return startPoint();
  double a = paramOf(point, tol);
  if (a <= m_endAng) return evalPoint(std::fmax(a, m_startAng));
  OdGePoint3d s = startPoint(), e = endPoint();
  // In the gap the nearer end wins, and a tie goes to the start.
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

bool OdGeCircArc3d::isClosed(const OdGeTol& tol) const { return m_endAng - m_startAng >= Oda2PI - tol.equalVector(); }

double OdGeCircArc3d::length(double fromParam, double toParam, double) const {
  // Parameters are radians, so the angle times the radius is the length, whichever parameter is
  // larger: radius 2 from 1 to 2.5 gives 3.
  return m_radius * std::fabs(toParam - fromParam);
}

void OdGeCircArc3d::getGeomExtents(OdGeExtents3d& extents) const {
  // Resetting first keeps limits the caller's object already held out of the result.
  extents = OdGeExtents3d();
  // The two radius-long axes are the cosine and sine terms of evalPoint, passed with the angle
  // limits so that the extents are those of the arc.
  OdGeImpl::addTrigExtents(extents, m_center, m_refVec * m_radius, yAxis() * m_radius, m_startAng, m_endAng);
}
