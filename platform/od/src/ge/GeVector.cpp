/*
 * Vector arithmetic for two and three dimensions, built on length, dot and cross products.
 * Parallel, codirectional and perpendicular tests first refuse zero-length vectors and then
 * compare unit copies, so the tolerance acts on the angle and not on size. Operations that need a
 * direction generally leave the vector as it was when there is none, and some report this through
 * a status or flag. odgeArbitraryXAxis gives planes a repeatable x axis from a normal alone.
 */
#include "Ge/GeMatrix2d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlanarEnt.h"
#include <cmath>

// ---- OdGeVector2d ----

double OdGeVector2d::length() const { return std::hypot(x, y); }

// A vector too short to have a direction stays unchanged. A negative length reverses the vector.
void OdGeVector2d::setLength(double len) {
  double l = length();
  if (l > OdGeTolerance::kZeroLength) *this *= len / l;
}

// The result lies from 0 up to but not including a full turn.
double OdGeVector2d::angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0) a += Oda2PI;
  // Adding a full turn to a tiny negative angle such as -1e-20 rounds to exactly a full turn,
  // which has to fold back to 0.
  return a >= Oda2PI ? 0.0 : a;
}

// Signed: positive when v lies counterclockwise from this vector.
double OdGeVector2d::angleTo(const OdGeVector2d& v) const { return std::atan2(crossProduct(v), dotProduct(v)); }

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
  double l = length();
  if (l > tol.equalVector() && l > OdGeTolerance::kZeroLength) *this /= l;
  return *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m) { return *this = m * *this; }

OdGeVector2d& OdGeVector2d::rotateBy(double a) {
  double c = std::cos(a), s = std::sin(a);
  // Both arguments are computed from the old x and y before set stores either of them.
  return set(c * x - s * y, s * x + c * y);
}

OdGeVector2d& OdGeVector2d::mirror(const OdGeVector2d& line) {
  OdGeVector2d d = line.normal();
  if (d.isZeroLength()) return *this;
  // Doubles the part along the line and subtracts the vector. Mirroring (3,1) about the x axis
  // gives (6,0) - (3,1) = (3,-1).
  return *this = d * (2.0 * dotProduct(d)) - *this;
}

OdGeVector3d OdGeVector2d::convert3d() const { return OdGeVector3d(x, y, 0.0); }

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }
bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // The cross product of unit vectors is the sine of the angle, so opposite directions count as
  // parallel too.
  return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // Opposite unit vectors differ by 2, so unlike isParallelTo this rejects them.
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

// ---- OdGeVector3d ----

OdGeVector3d::OdGeVector3d(const OdGePlanarEnt& plane, const OdGeVector2d& v) { set(plane, v); }

// The plane's origin is fetched but not used, since a vector has no position. The axes are applied
// at their stored lengths.
OdGeVector3d& OdGeVector3d::set(const OdGePlanarEnt& plane, const OdGeVector2d& v) {
  OdGePoint3d o;
  OdGeVector3d u, w;
  plane.getCoordSystem(o, u, w);
  return *this = u * v.x + w * v.y;
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v) { return *this = m * v; }
OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) { return *this = m * *this; }

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  return *this = OdGeMatrix3d::rotation(angle, axis) * *this;
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& normalToPlane) {
  OdGeVector3d n = normalToPlane.normal();
  if (n.isZeroLength()) return *this;
  return *this -= n * (2.0 * dotProduct(n));
}

// The plain root of the squares where they neither overflow nor vanish (hypot's scaling costs
// several times as much, on every normalisation); hypot beyond, so that a vector longer than about
// 1.3e154 does not overflow its square.
double OdGeVector3d::length() const {
  constexpr double kSquareMax = 1e300, kSquareMin = 1e-300;
  const double squares = x * x + y * y + z * z;
  // Tiny vectors need the fallback as well: (1e-170, 0, 0) has a square that vanishes to 0, while
  // hypot still returns 1e-170.
  if (squares < kSquareMax && squares > kSquareMin) return std::sqrt(squares);
  return std::hypot(x, y, z);
}

void OdGeVector3d::setLength(double len) {
  double l = length();
  if (l > OdGeTolerance::kZeroLength) *this *= len / l;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
  // The arctangent stays accurate near 0 and half a turn, where an arccosine would lose digits.
  // The result is never negative.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const {
  double a = angleTo(v);
  // The reference decides which way round to measure. From X to Y with reference (0,0,-1), the
  // quarter turn becomes three quarters.
  if (crossProduct(v).dotProduct(reference) < 0.0) a = Oda2PI - a;
  return a >= Oda2PI ? 0.0 : a;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
  OdGeError status;
  return normalize(tol, status);
}

// On failure the vector keeps its old value and the status alone tells the caller.
OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGeError& status) {
  double l = length();
  if (l <= tol.equalVector() || l <= OdGeTolerance::kZeroLength) {
    status = OdGe::kDegenerateGeometry;
    return *this;
  }
  status = OdGe::kOk;
  return *this /= l;
}

// Returns the length from before the division, even when the vector was too short to normalise, so
// callers can test it.
double OdGeVector3d::normalizeGetLength(double tol) {
  double l = length();
  if (l > tol && l > OdGeTolerance::kZeroLength) *this /= l;
  return l;
}

OdGeVector3d OdGeVector3d::perpVector() const { return odgeArbitraryXAxis(*this); }

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  bool valid;
  return orthoProject(planeNormal, OdGeContext::gTol, valid);
}

// Removes the part along the normal. Without a usable normal the vector comes back unchanged and
// isValid is false.
OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal, const OdGeTol& tol, bool& isValid) const {
  OdGeVector3d n = planeNormal.normal(tol);
  isValid = !n.isZeroLength(tol);
  if (!isValid) return *this;
  return *this - n * dotProduct(n);
}

OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection) const {
  bool valid;
  return project(planeNormal, projectDirection, OdGeContext::gTol, valid);
}

// Moves the vector along the direction until it lies in the plane. This fails, returning the
// vector unchanged, when either input has no length or the direction runs along the plane.
OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection,
                                   const OdGeTol& tol, bool& isValid) const {
  OdGeVector3d n = planeNormal.normal(tol);
  OdGeVector3d d = projectDirection.normal(tol);
  double cosA = d.dotProduct(n);
  isValid = !n.isZeroLength(tol) && !d.isZeroLength(tol) && std::fabs(cosA) > tol.equalVector();
  if (!isValid) return *this;
  return *this - d * (dotProduct(n) / cosA);
}

// Solves the same two equations as OdGePlanarEnt::paramOf, but without subtracting an origin.
OdGeVector2d OdGeVector3d::convert2d(const OdGePlanarEnt& plane) const {
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
  double det = uu * vv - uv * uv;
  if (std::fabs(det) <= OdGeTolerance::kZeroLength) return OdGeVector2d();
  double pu = dotProduct(u), pv = dotProduct(v);
  return OdGeVector2d((pu * vv - pv * uv) / det, (pv * uu - pu * uv) / det);
}

// Ties go to the lower index, so (2,-2,1) gives 0.
unsigned int OdGeVector3d::largestElement() const {
  double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax >= ay && ax >= az) return 0;
  return ay >= az ? 1 : 2;
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }
bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

// Planes take their u axis from this, so a change to the limit or the operand order would rotate
// the parameters of planes built from a normal. A zero normal yields a default vector.
OdGeVector3d odgeArbitraryXAxis(const OdGeVector3d& normal) {
  OdGeVector3d n = normal;
  if (n.normalizeGetLength() <= OdGeTolerance::kZeroLength) return OdGeVector3d();
  const double kLimit = 1.0 / 64.0;  // fixed by the drawing format
  // Near the Z axis, Z by n would almost vanish, so Y is used instead. Normal (0,0,1) gives
  // (1,0,0), and (1,0,0) gives (0,1,0).
  OdGeVector3d ax = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) ? OdGeVector3d::kYAxis.crossProduct(n)
                                                                          : OdGeVector3d::kZAxis.crossProduct(n);
  // The cross product is shorter than 1 unless n is perpendicular to the chosen axis, so it is
  // scaled back to unit length.
  return ax.normalize(OdGeContext::gZeroTol);
}
