#pragma once
// Plane geometry of the dimension builders and measurements. Tolerances are the global ones.
#include "Ge/GeGbl.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint2d.h"
#include "Ge/GeVector2d.h"
#include "OdError.h"
#include <cmath>

namespace OdDbDimGeom {

inline double lengthTol() { return OdGeContext::gTol.equalPoint(); }
inline double angleTol() { return OdGeContext::gTol.equalVector(); }

// The angle taken into [0, 2π).
inline double normalizeAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, Oda::kTwoPi);
  if (a < 0.0) a += Oda::kTwoPi;
  return a >= Oda::kTwoPi ? 0.0 : a;
}

inline OdGeVector2d unitAt(double angle) { return OdGeVector2d(std::cos(angle), std::sin(angle)); }
inline double angleOf(const OdGeVector2d& v) { return std::atan2(v.y, v.x); }

// Counter-clockwise turn from angle `from` to angle `to`, in [0, 2π).
inline double ccwSweep(double from, double to) { return normalizeAngle(to - from); }

// The direction, or its opposite, that reads left to right (or upwards) against the horizontal h.
inline OdGeVector2d readable(const OdGeVector2d& d, const OdGeVector2d& h) {
  const double phi = h.angleTo(d);  // (-π, π]
  const double eps = angleTol();
  return (phi > Oda::kHalfPi + eps || phi <= -Oda::kHalfPi + eps) ? -d : d;
}

// Where the lines p + t·u and q + s·v meet; false for parallel (or zero) directions.
inline bool intersectLines(const OdGePoint2d& p, const OdGeVector2d& u, const OdGePoint2d& q, const OdGeVector2d& v,
                           OdGePoint2d& result) {
  const double den = u.crossProduct(v);
  if (std::fabs(den) <= angleTol() * u.length() * v.length() || den == 0.0) return false;
  const double t = (q - p).crossProduct(v) / den;
  result = p + u * t;
  return true;
}

// A unit vector, or false for a zero one.
inline bool unit(const OdGeVector2d& v, OdGeVector2d& result) {
  const double len = v.length();
  if (!(len > lengthTol())) return false;
  result = v / len;
  return true;
}

// p carried from the angle of legs u and v at apex onto the angle of legs newU and newV at newApex,
// in the plane normal to n: written as apex + a·û + b·v̂ (unit legs), its direction becomes that of
// a·û' + b·v̂', so a point inside an angle stays inside the angle its legs became, on the same side
// of each leg; its distance from the apex scales with the legs (by the geometric mean of their
// ratios). False when either pair of legs is parallel or of no length.
inline bool carryInAngle(const OdGePoint3d& apex, const OdGeVector3d& u, const OdGeVector3d& v, const OdGePoint3d& p,
                         const OdGePoint3d& newApex, const OdGeVector3d& newU, const OdGeVector3d& newV,
                         const OdGeVector3d& n, OdGePoint3d& result) {
  const double lu = u.length(), lv = v.length(), nu = newU.length(), nv = newV.length();
  if (!(lu > lengthTol()) || !(lv > lengthTol()) || !(nu > lengthTol()) || !(nv > lengthTol())) return false;
  const OdGeVector3d a = u / lu, b = v / lv, na = newU / nu, nb = newV / nv;
  const double den = a.crossProduct(b).dotProduct(n), newDen = na.crossProduct(nb).dotProduct(n);
  if (std::fabs(den) <= angleTol() || std::fabs(newDen) <= angleTol()) return false;
  const OdGeVector3d w = p - apex - n * (p - apex).dotProduct(n);
  const OdGeVector3d d = na * (w.crossProduct(b).dotProduct(n) / den) + nb * (a.crossProduct(w).dotProduct(n) / den);
  const double r = w.length(), len = d.length();
  result = len > lengthTol() ? newApex + d * (r * std::sqrt((nu * nv) / (lu * lv)) / len) : newApex;
  return true;
}

// The part of v in the plane normal to n.
inline OdGeVector3d inPlane(const OdGeVector3d& v, const OdGeVector3d& n) { return v - n * v.dotProduct(n); }

// p carried from beside the segment a-b to beside the segment na-nb, in the plane normal to the unit
// n: its place along the segment is kept as a fraction of the segment's length, its offset across
// as a distance, or scaled with the segment when scaleAcross (so that the whole is carried as a
// similarity). A point beside a segment stays beside it, on the same side, as the segment moves,
// turns or stretches. False when either segment has no length in the plane.
inline bool carryBesideSegment(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& p, const OdGePoint3d& na,
                               const OdGePoint3d& nb, const OdGeVector3d& n, bool scaleAcross, OdGePoint3d& result) {
  const OdGeVector3d u = inPlane(b - a, n), nu = inPlane(nb - na, n);
  const double len = u.length(), newLen = nu.length();
  if (!(len > lengthTol()) || !(newLen > lengthTol())) return false;
  const OdGeVector3d x = u / len, y = n.crossProduct(x), nx = nu / newLen, ny = n.crossProduct(nx);
  const OdGeVector3d w = p - a;
  const double along = w.dotProduct(x) / len, across = w.dotProduct(y) * (scaleAcross ? newLen / len : 1.0);
  result = na + nx * (along * newLen) + ny * across + n * w.dotProduct(n);
  return true;
}

inline void requireFinite(double v) {
  if (!std::isfinite(v)) throw OdError(eInvalidInput);
}
inline void requireFinite(const OdGePoint3d& p) {
  requireFinite(p.x);
  requireFinite(p.y);
  requireFinite(p.z);
}

}  // namespace OdDbDimGeom

// The plane a dimension is measured and drawn in: the arbitrary-axis frame of its normal, with its
// origin at a point of the dimension so that 2D coordinates stay small.
class DimPlane {
public:
  DimPlane(const OdGeVector3d& normal, const OdGePoint3d& origin) : m_origin(origin), m_n(normal.normal()) {
    m_x = odgeArbitraryXAxis(m_n);
    m_y = m_n.crossProduct(m_x);
  }
  OdGePoint2d to2d(const OdGePoint3d& p) const {
    const OdGeVector3d v = p - m_origin;
    return OdGePoint2d(v.dotProduct(m_x), v.dotProduct(m_y));
  }
  OdGeVector2d to2d(const OdGeVector3d& v) const { return OdGeVector2d(v.dotProduct(m_x), v.dotProduct(m_y)); }
  OdGePoint3d to3d(const OdGePoint2d& p) const { return m_origin + m_x * p.x + m_y * p.y; }
  OdGeVector3d to3d(const OdGeVector2d& v) const { return m_x * v.x + m_y * v.y; }
  const OdGeVector3d& normal() const { return m_n; }

private:
  OdGePoint3d m_origin;
  OdGeVector3d m_x, m_y, m_n;
};
