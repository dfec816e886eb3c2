/*
 * Holds three independent factors that combine component by component, starting from 1 so that a
 * default scale changes nothing. getMatrix and extractScale pass the factors to and from an
 * OdGeMatrix3d, and equality goes through isEqualTo with the global tolerance. The factors are
 * public and stored unchecked, so zero and negative values are kept as given.
 */
#pragma once
// Scale factors along the three axes.
#include "Ge/GeGbl.h"

class OdGeMatrix3d;

class OdGeScale3d {
public:
  constexpr OdGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  // explicit stops a bare double from silently becoming a uniform scale.
  explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double xf, double yf, double zf) : sx(xf), sy(yf), sz(zf) {}

  static const OdGeScale3d kIdentity;

  // Order does not matter: (2, 3, 4) * (1, 2, 0.5) gives (2, 6, 2) either way.
  OdGeScale3d operator*(const OdGeScale3d& s) const { return OdGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  OdGeScale3d operator*(double f) const { return OdGeScale3d(sx * f, sy * f, sz * f); }
  OdGeScale3d& operator*=(const OdGeScale3d& s) { sx *= s.sx; sy *= s.sy; sz *= s.sz; return *this; }
  OdGeScale3d& operator*=(double f) { sx *= f; sy *= f; sz *= f; return *this; }
  friend OdGeScale3d operator*(double f, const OdGeScale3d& s) { return s * f; }
  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  OdGeScale3d& set(double xf, double yf, double zf) { sx = xf; sy = yf; sz = zf; return *this; }
  // The scaling matrix about the origin.
  OdGeMatrix3d& getMatrix(OdGeMatrix3d& m) const;
  // The lengths of the matrix's axis columns.
  OdGeScale3d& extractScale(const OdGeMatrix3d& m);
  bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }

  double sx, sy, sz;
};
