/*
 * Provides the displacement arithmetic that OdGePoint2d builds on. Plain operators, normal and
 * perpVector return new vectors, while set, negate, normalize and the compound operators change
 * this one and return it for chaining. Equality takes an OdGeTol, the global one for ==, so it
 * means close rather than identical. dotProduct and crossProduct do not normalize, so their
 * results grow with both lengths.
 */
#pragma once
// A vector of the plane.
#include "Ge/GeGbl.h"

class OdGeMatrix2d;
class OdGeVector3d;

class OdGeVector2d {
public:
  constexpr OdGeVector2d() : x(0.0), y(0.0) {}
  constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;  // (0, 0), the additive identity
  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
  // s is not checked, so the caller keeps it nonzero.
  OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
  OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // s is passed by value, so v *= v.x scales both components by the old x.
  OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  friend OdGeVector2d operator*(double s, const OdGeVector2d& v) { return v * s; }
  friend OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  OdGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  // Both sums are computed before set writes, so a or b may be this vector.
  OdGeVector2d& setToSum(const OdGeVector2d& a, const OdGeVector2d& b) { return set(a.x + b.x, a.y + b.y); }
  OdGeVector2d& negate() { x = -x; y = -y; return *this; }
  OdGeVector2d& transformBy(const OdGeMatrix2d& m);
  OdGeVector2d& rotateBy(double angle);
  OdGeVector2d& mirror(const OdGeVector2d& line);

  // Positive for angles below 90°, negative above and zero when perpendicular: (3, 4) with (4, -3)
  // gives 12 - 12 = 0.
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // z of the 3d cross product: positive when v lies counter-clockwise of this.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  void setLength(double len);
  // Angle from the X axis, counter-clockwise, in [0, 2π).
  double angle() const;
  // Signed angle from this to v, counter-clockwise positive, in (-π, π].
  double angleTo(const OdGeVector2d& v) const;
  // A zero (within tol) vector stays unchanged.
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  // Normalizes a copy, so this vector keeps its length: (3, 4) yields (0.6, 0.8), and a zero
  // vector yields zero rather than a unit vector.
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const { return OdGeVector2d(*this).normalize(tol); }
  // This turned by +90°.
  OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
  OdGeVector3d convert3d() const;

  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
  // The global tolerance is looked up at each call, so changing gTol changes what == accepts.
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  double x, y;
};
