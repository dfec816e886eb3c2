/*
 * Measures directions against the frame of a normal, and distances to outlines after flattening
 * them along the view. directionInPlane() and angleInPlane() undo each other for a usable normal.
 * projectedDistance() turns outline and point into the view's frame, drops z and takes the least
 * distanceToSegment(), which rests on closestOnSegment(). Nothing is kept between calls.
 */
#include "OutlineGeom.h"
#include "Ge/GeTol.h"
#include <cmath>
#include <limits>

namespace OdOutline {

OdGeVector3d directionInPlane(const OdGeVector3d& normal, double angle) {
  OdGeVector3d x = odgeArbitraryXAxis(normal);
  if (x.isZeroLength()) x = OdGeVector3d::kXAxis;
  return x.rotateBy(angle, normal);
}

double angleInPlane(const OdGeVector3d& normal, const OdGeVector3d& dir) {
  OdGeVector3d x = odgeArbitraryXAxis(normal);
  if (x.isZeroLength()) return 0.0;
  const OdGeVector3d y = normal.normal().crossProduct(x);
  double a = std::atan2(dir.dotProduct(y), dir.dotProduct(x));
  if (a < 0.0) a += 2.0 * M_PI;
  // A tiny negative angle plus 2π can round to 2π itself, which is outside the range, so it
  // becomes 0.
  return a >= 2.0 * M_PI ? 0.0 : a;
}

bool readsBackwards(const OdGeVector3d& normal, const OdGeVector3d& dir) {
  const double angle = angleInPlane(normal, dir), eps = OdGeContext::gTol.equalVector();
  // Straight up (90°) still reads forwards and straight down (270°) backwards; eps keeps rounding
  // from tipping either over.
  return angle > 0.5 * M_PI + eps && angle <= 1.5 * M_PI + eps;
}

OdGePoint3d closestOnSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b) {
  const OdGeVector3d ab = b - a;
  const double len2 = ab.lengthSqrd();
  // Ends that coincide would make the division below one by zero.
  if (len2 <= OdGeTolerance::kZeroLength) return a;
  double t = (p - a).dotProduct(ab) / len2;
  // Clamping keeps the point on the segment: for a = (0,0), b = (10,0) and p = (12,3), t = 1.2
  // becomes 1 and the result is b.
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return a + ab * t;
}

double distanceToSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b) {
  return p.distanceTo(closestOnSegment(p, a, b));
}

namespace {
// Even-odd test of a point against a polygon of the XY plane.
bool insideXY(const OdGePoint3dArray& pts, const OdGePoint3d& p) {
  bool inside = false;
  const unsigned n = pts.size();
  for (unsigned i = 0, j = n - 1; i < n; j = i++) {
    const OdGePoint3d& a = pts[i];
    const OdGePoint3d& b = pts[j];
    // One end counts as above only when strictly higher, so a ray through a shared vertex is not
    // counted twice. A level edge fails the first test, so the division never has a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
}  // namespace

double projectedDistance(const OdGePoint3dArray& pts, bool filled, const OdGePoint3d& point,
                         const OdGeVector3d& viewDir, int* edge) {
  // A negative distance marks an empty outline; edge is then left unset.
  if (pts.isEmpty()) return -1.0;
  const OdGeVector3d dir = viewDir.isZeroLength() ? OdGeVector3d::kZAxis : viewDir;
  const OdGeMatrix3d toView = OdGeMatrix3d::worldToPlane(dir);
  OdGePoint3dArray flat;
  for (const OdGePoint3d& q : pts) {
    OdGePoint3d f = toView * q;
    f.z = 0.0;
    flat.append(f);
  }
  OdGePoint3d p = toView * point;
  p.z = 0.0;
  double best = std::numeric_limits<double>::max();
  const unsigned n = flat.size();
  for (unsigned i = 0; i < n; ++i) {
    const double d = distanceToSegment(p, flat[i], flat[(i + 1) % n]);
    // Of edges equally near, the first wins.
    if (d < best) {
      best = d;
      if (edge) *edge = static_cast<int>(i);
    }
  }
  // Tested after the loop, so that edge is set even when the distance is 0.
  if (filled && n >= 3 && insideXY(flat, p)) return 0.0;
  return best;
}

OdGeExtents3d extentsOf(const OdGePoint3dArray& pts) {
  OdGeExtents3d ext;
  for (const OdGePoint3d& p : pts) ext.addPoint(p);
  return ext;
}

}  // namespace OdOutline
