#pragma once
// A point of space.
#include "Ge/GePoint2d.h"
#include "Ge/GeVector3d.h"

class OdGeMatrix3d;
class OdGePlane;
class OdGePlanarEnt;

class OdGePoint3d {
public:
  constexpr OdGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point of the plane with these coordinates in the plane's own system.
  OdGePoint3d(const OdGePlanarEnt& plane, const OdGePoint2d& pt);

  static const OdGePoint3d kOrigin;

  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGePoint3d operator*(double s) const { return OdGePoint3d(x * s, y * s, z * s); }
  OdGePoint3d operator/(double s) const { return OdGePoint3d(x / s, y / s, z / s); }
  OdGePoint3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGePoint3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  friend OdGePoint3d operator*(double s, const OdGePoint3d& p) { return p * s; }
  friend OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  OdGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  OdGePoint3d& set(const OdGePlanarEnt& plane, const OdGePoint2d& pt);
  OdGePoint3d& setToSum(const OdGePoint3d& p, const OdGeVector3d& v) { return set(p.x + v.x, p.y + v.y, p.z + v.z); }
  OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
  OdGePoint3d& transformBy(const OdGeMatrix3d& m);
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint = kOrigin);
  OdGePoint3d& mirror(const OdGePlane& plane);
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& wrtPoint = kOrigin);

  // Projection onto the plane along direction. When the direction lies in the plane (or is zero) there is
  // no such point and the orthogonal projection is returned; OdGePlane::project reports that case.
  OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& direction) const;
  OdGePoint3d orthoProject(const OdGePlane& plane) const;
  // (x, y).
  OdGePoint2d convert2d() const { return OdGePoint2d(x, y); }
  // Coordinates in the plane's own system, after orthogonal projection onto it.
  OdGePoint2d convert2d(const OdGePlanarEnt& plane) const;

  double distanceTo(const OdGePoint3d& p) const;
  double distanceSqrdTo(const OdGePoint3d& p) const { return (*this - p).lengthSqrd(); }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  double x, y, z;
};
