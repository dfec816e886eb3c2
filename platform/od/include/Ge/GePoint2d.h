/*
 * Keeps positions and displacements as separate types, so subtracting two points gives an
 * OdGeVector2d and adding or subtracting such a vector moves a point. The set and compound
 * operators change the point in place and return it for chaining, while the plain operators return
 * a new value. Both convert3d forms carry the result into space.
 */
#pragma once
// A point of the plane.
#include "Ge/GeVector2d.h"

class OdGeMatrix2d;
class OdGePoint3d;
class OdGePlanarEnt;

class OdGePoint2d {
public:
  constexpr OdGePoint2d() : x(0.0), y(0.0) {}
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  // Runs from p to this point: (5, 7) - (2, 3) gives (3, 4).
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGePoint2d operator*(double s) const { return OdGePoint2d(x * s, y * s); }
  OdGePoint2d operator/(double s) const { return OdGePoint2d(x / s, y / s); }
  friend OdGePoint2d operator*(double s, const OdGePoint2d& p) { return p * s; }
  friend OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  // Both sums are computed before set writes, so p may be this same point.
  OdGePoint2d& setToSum(const OdGePoint2d& p, const OdGeVector2d& v) { return set(p.x + v.x, p.y + v.y); }
  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
  OdGePoint2d& transformBy(const OdGeMatrix2d& m);
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& wrtPoint = kOrigin);
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& wrtPoint = kOrigin);
  // (x, y, 0).
  OdGePoint3d convert3d() const;
  // The point of the plane with these coordinates in the plane's own system (origin, axis1, axis2).
  OdGePoint3d convert3d(const OdGePlanarEnt& plane) const;

  double distanceTo(const OdGePoint2d& p) const;
  // Skips the square root, so compare it with a squared limit: (0, 0) to (3, 4) gives 25.
  double distanceSqrdTo(const OdGePoint2d& p) const { return (*this - p).lengthSqrd(); }
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  // Compares within the global tolerance, so nearly equal points also match.
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  double x, y;
};
