#pragma once
// A vector of space.
#include "Ge/GeVector2d.h"

class OdGeMatrix3d;
class OdGePlanarEnt;

class OdGeVector3d {
public:
  constexpr OdGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The vector of space with these coordinates in the plane's own system (axis1, axis2).
  OdGeVector3d(const OdGePlanarEnt& plane, const OdGeVector2d& v);

  static const OdGeVector3d kIdentity;  // (0, 0, 0), the additive identity
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
  OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  friend OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }
  // The matrix applied to the vector: translation ignored.
  friend OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  OdGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  OdGeVector3d& set(const OdGePlanarEnt& plane, const OdGeVector2d& v);
  OdGeVector3d& setToSum(const OdGeVector3d& a, const OdGeVector3d& b) {
    return set(a.x + b.x, a.y + b.y, a.z + b.z);
  }
  OdGeVector3d& setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v);
  OdGeVector3d& setToProduct(const OdGeVector3d& v, double s) { return set(v.x * s, v.y * s, v.z * s); }
  OdGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
  OdGeVector3d& transformBy(const OdGeMatrix3d& m);
  // Right-handed turn about axis; a zero axis leaves the vector unchanged.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  OdGeVector3d& mirror(const OdGeVector3d& normalToPlane);

  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  void setLength(double len);
  // Unsigned angle between the vectors in [0, π]; 0 when either is zero.
  double angleTo(const OdGeVector3d& v) const;
  // angleTo(v) when (this × v) points along reference (dot >= 0), else 2π minus it: the right-handed
  // angle about reference in [0, 2π) for vectors normal to it.
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
  // A zero (within tol) vector stays unchanged, never NaN.
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  OdGeVector3d& normalize(const OdGeTol& tol, OdGeError& status);
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const { return OdGeVector3d(*this).normalize(tol); }
  // Length before normalizing; a vector shorter than tol is left as it is.
  double normalizeGetLength(double tol = OdGeTolerance::kZeroLength);
  // A unit vector perpendicular to this (the arbitrary-axis X of this as a normal); zero for a zero vector.
  OdGeVector3d perpVector() const;
  // The part of this in the plane normal to planeNormal.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal, const OdGeTol& tol, bool& isValid) const;
  // Projection onto the plane normal to planeNormal along projectDirection; this when the direction lies
  // in the plane (isValid false).
  OdGeVector3d project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection) const;
  OdGeVector3d project(const OdGeVector3d& planeNormal, const OdGeVector3d& projectDirection,
                       const OdGeTol& tol, bool& isValid) const;
  // (x, y).
  OdGeVector2d convert2d() const { return OdGeVector2d(x, y); }
  // Coordinates in the plane's own system.
  OdGeVector2d convert2d(const OdGePlanarEnt& plane) const;
  unsigned int largestElement() const;

  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  // False when either vector is zero.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

  double x, y, z;
};
