/*
 * Planes are held as an origin, two in-plane axes and a normal, and everything else here is
 * derived from those four members. The setters funnel into setOriginNormal or setOriginAxes, which
 * keep the normal either unit length or zero. A zero normal marks a degenerate plane, and the
 * distance and projection code relies on that convention instead of measuring the normal again.
 * The axes may be skewed or of unequal length, so conversion to plane parameters solves a small
 * linear system.
 */
#include "Ge/GeLine3d.h"
#include "Ge/GePlane.h"
#include <cmath>

// The axis pairs run cyclically, so each cross product points along the remaining positive axis: X
// by Y gives Z, Y by Z gives X, Z by X gives Y. Swapping a pair would flip the normal.
const OdGePlane OdGePlane::kXYPlane(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0));
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0));
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0), OdGeVector3d(1.0, 0.0, 0.0));

namespace {
bool isDegenerate(const OdGeVector3d& n) { return n.length() <= OdGeTolerance::kZeroLength; }
}  // namespace

// ---- OdGeSurface ----

bool OdGeSurface::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kSurface || OdGeEntity3d::isKindOf(entType);
}

// Unsigned. For a degenerate plane the closest point is its origin, so this becomes the distance
// to the origin.
double OdGeSurface::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeSurface::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

// ---- OdGePlanarEnt ----

OdGePlanarEnt::OdGePlanarEnt()
    : m_uAxis(OdGeVector3d(1.0, 0.0, 0.0)), m_vAxis(OdGeVector3d(0.0, 1.0, 0.0)), m_normal(OdGeVector3d(0.0, 0.0, 1.0)) {}

bool OdGePlanarEnt::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kPlanarEnt || OdGeSurface::isKindOf(entType);
}

// Passing gZeroTol keeps the general vector tolerance from rejecting a short but usable normal.
void OdGePlanarEnt::setOriginNormal(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  m_origin = origin;
  m_normal = normal.normal(OdGeContext::gZeroTol);
  if (isDegenerate(m_normal)) {
    // All three vectors are cleared together so that no axes from an earlier plane survive beside
    // a zero normal.
    m_normal = m_uAxis = m_vAxis = OdGeVector3d();
    return;
  }
  m_uAxis = odgeArbitraryXAxis(m_normal);
  // The operand order makes u, v, normal right-handed. For normal (0,0,1), u is (1,0,0) and v
  // comes out as (0,1,0).
  m_vAxis = m_normal.crossProduct(m_uAxis);
}

// The axes are stored exactly as given, since their lengths set the scale of the plane's
// parameters. They are kept even when they span no plane; then only the normal is zero.
void OdGePlanarEnt::setOriginAxes(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  // The length of n is |u||v| times the sine of the angle between them, so the test below limits
  // the angle, whatever the axis lengths. Axes (1000,0,0) and (0,0.001,0) give 1 against tolerance
  // times 1 and pass.
  OdGeVector3d n = uAxis.crossProduct(vAxis);
  // Axes closer to parallel than the vector tolerance span no plane.
  bool spans = !uAxis.isZeroLength(OdGeContext::gZeroTol) && !vAxis.isZeroLength(OdGeContext::gZeroTol) &&
               n.length() > OdGeContext::gTol.equalVector() * uAxis.length() * vAxis.length();
  m_normal = spans ? n.normal(OdGeContext::gZeroTol) : OdGeVector3d();
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const {
  return line.intersectWith(*this, point, tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return line.isParallelTo(*this, tol);
}

// Planes facing opposite ways count as parallel. A degenerate plane is parallel to nothing,
// because the vector test refuses zero lengths.
bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return m_normal.isParallelTo(plane.m_normal, tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return line.isPerpendicularTo(*this, tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return m_normal.isPerpendicularTo(plane.m_normal, tol);
}

// With the normals parallel, one origin's offset along the unit normal is the gap between the
// planes, so a single point is enough to check.
bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return isParallelTo(plane, tol) && std::fabs((plane.m_origin - m_origin).dotProduct(m_normal)) <= tol.equalPoint();
}

void OdGePlanarEnt::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = m_uAxis;
  vAxis = m_vAxis;
}

// Gives the three points in the order that the three-point set accepts, so they can be passed back
// to rebuild the plane.
void OdGePlanarEnt::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const {
  uPnt = m_origin + m_uAxis;
  origin = m_origin;
  vPnt = m_origin + m_vAxis;
}

// Coefficients of ax + by + cz + d = 0 with a unit normal. The plane z = 5 facing up gives (0, 0,
// 1, -5).
void OdGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  d = -m_normal.dotProduct(m_origin.asVector());
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const {
  get(origin, axis1, axis2);
}

OdGePoint2d OdGePlanarEnt::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  OdGeVector3d w = point - m_origin;
  // Dot products with both axes give two equations in the two parameters, which also holds for
  // skewed axes. With u (2,0,0), v (1,1,0) and w (3,1,0): det is 4, pu 6, pv 4, and the result is
  // (1,1). Any offset along the normal drops out.
  double uu = m_uAxis.dotProduct(m_uAxis), uv = m_uAxis.dotProduct(m_vAxis), vv = m_vAxis.dotProduct(m_vAxis);
  double det = uu * vv - uv * uv;
  if (std::fabs(det) <= OdGeTolerance::kZeroLength) return OdGePoint2d();
  double pu = w.dotProduct(m_uAxis), pv = w.dotProduct(m_vAxis);
  return OdGePoint2d((pu * vv - pv * uv) / det, (pv * uu - pu * uv) / det);
}

OdGePoint3d OdGePlanarEnt::evalPoint(const OdGePoint2d& param) const {
  return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, const OdGeTol&) const {
  // Without a direction to drop along, the origin is the one point the plane still defines.
  if (isDegenerate(m_normal)) return m_origin;
  return point - m_normal * (point - m_origin).dotProduct(m_normal);
}

// Slides p along the direction, forwards or backwards, until it meets the plane. On false, projP
// is left untouched.
bool OdGePlanarEnt::project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projP,
                            const OdGeTol& tol) const {
  OdGeVector3d d = direction.normal(tol);
  if (isDegenerate(m_normal) || d.isZeroLength(tol)) return false;
  double cosA = d.dotProduct(m_normal);
  if (std::fabs(cosA) <= tol.equalVector()) return false;
  // Dividing by cosA turns the perpendicular height into a distance along d. For p (0,0,2), plane
  // z = 0 and direction (1,0,-1), the quotient is about -2.83 and projP is (2,0,0).
  projP = p - d * ((p - m_origin).dotProduct(m_normal) / cosA);
  return true;
}

bool OdGePlanarEnt::transformBy(const OdGeMatrix3d& xfm) {
  OdGePoint3d o = xfm * m_origin;
  // Transforming the axis end point and subtracting the new origin cancels any translation in the
  // matrix.
  OdGeVector3d u = xfm * (m_origin + m_uAxis) - o;
  OdGeVector3d v = xfm * (m_origin + m_vAxis) - o;
  // The area spanned by the axes grows with the square of the scale, hence s * s in the test. A
  // plane that would collapse is refused before anything is stored, while one already degenerate
  // skips the test.
  double s = xfm.scale();
  if (!isDegenerate(m_normal) &&
      u.crossProduct(v).length() <= OdGeContext::gTol.equalVector() * m_uAxis.crossProduct(m_vAxis).length() * s * s)
    return false;
  // The normal is rebuilt from the new axes, so it stays perpendicular under uneven scaling.
  // Mirroring the XY plane in x turns its normal from (0,0,1) to (0,0,-1).
  setOriginAxes(o, u, v);
  return true;
}

// ---- OdGePlane ----

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
OdGePlane::OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) {
  set(uPnt, origin, vPnt);
}
OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  set(origin, uAxis, vAxis);
}
OdGePlane::OdGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  setOriginNormal(origin, normal);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) {
  setOriginAxes(origin, uPnt - origin, vPnt - origin);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  setOriginAxes(origin, uAxis, vAxis);
  return *this;
}

OdGePlane& OdGePlane::set(double a, double b, double c, double d) {
  OdGeVector3d n(a, b, c);
  double l2 = n.lengthSqrd();
  if (l2 <= OdGeTolerance::kZeroLength) {
    setOriginNormal(OdGePoint3d::kOrigin, OdGeVector3d());
    return *this;
  }
  // The origin becomes the point of the plane nearest the world origin. For (0, 0, 2, -10), l2 is
  // 4 and the point is (0,0,5).
  setOriginNormal(OdGePoint3d::kOrigin - n * (d / l2), n);
  return *this;
}

// Positive on the side the normal points to. A degenerate plane gives 0 for every finite point.
double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const { return (point - m_origin).dotProduct(m_normal); }

bool OdGePlane::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kPlane || OdGePlanarEnt::isKindOf(entType);
}

// Coincident planes count as parallel and also return false, leaving resultLine unchanged.
bool OdGePlane::intersectWith(const OdGePlane& otherPlane, OdGeLine3d& resultLine, const OdGeTol& tol) const {
  if (isDegenerate(m_normal) || isDegenerate(otherPlane.m_normal) || isParallelTo(otherPlane, tol)) return false;
  const OdGeVector3d& n1 = m_normal;
  const OdGeVector3d& n2 = otherPlane.m_normal;
  OdGeVector3d d = n1.crossProduct(n2);
  double h1 = n1.dotProduct(m_origin.asVector()), h2 = n2.dotProduct(otherPlane.m_origin.asVector());
  // This is the point of the line nearest the world origin. For planes x = 1 and y = 2, d is
  // (0,0,1), h1 is 1, h2 is 2, and p is (1,2,0). The division is needed because d is only as long
  // as the sine of the angle between the planes.
  OdGeVector3d p = (n2.crossProduct(d) * h1 + d.crossProduct(n1) * h2) / d.lengthSqrd();
  resultLine.set(OdGePoint3d::kOrigin + p, d.normal());
  return true;
}
