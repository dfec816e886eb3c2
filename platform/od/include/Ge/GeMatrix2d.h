/*
 * Holds a 3x3 matrix that moves, turns, scales or mirrors plane points, with the translation in
 * the last column. Members that modify the matrix return a reference for chaining, while the
 * static builders return a new matrix by value. The order of a product matters, because the right
 * factor reaches the point first.
 */
#pragma once
// An affine transform of the plane, 3x3 in homogeneous coordinates (column vectors: p' = M p).
#include "Ge/GePoint2d.h"

// References are all this header needs, so it avoids including the line, whose entity base itself
// depends on this matrix.
class OdGeLine2d;

class OdGeMatrix2d {
public:
  constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

  static const OdGeMatrix2d kIdentity;

  OdGeMatrix2d& setToIdentity();
  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const;
  // With a translation T and a rotation R, T *= R turns a point first and then moves it; preMultBy
  // gives the opposite order.
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& m) { return postMultBy(m); }
  // this = left * this.
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left);
  // this = this * right.
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right);
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& m1, const OdGeMatrix2d& m2);

  // Throws OdError(eInvalidInput) for a singular matrix; inverse(result, tol) reports it instead.
  OdGeMatrix2d& invert();
  OdGeMatrix2d inverse() const;
  // Test the returned flag before using result.
  bool inverse(OdGeMatrix2d& result, double tol = OdGeContext::gTol.equalPoint()) const;
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeMatrix2d& transposeIt();
  OdGeMatrix2d transpose() const;
  double det() const;
  double scale() const;
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }

  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis, const OdGeVector2d& yAxis);
  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;
  OdGeVector2d translation() const;
  OdGeMatrix2d& setTranslation(const OdGeVector2d& v);

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double scale, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point);
  OdGeMatrix2d& setToMirroring(const OdGeLine2d& line);

  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double scale, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d mirroring(const OdGePoint2d& point);
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);

  // Indices are not checked; row and col must each be 0 to 2.
  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  // Row first, then column: x' = entry[0][0]*x + entry[0][1]*y + entry[0][2]. An affine matrix
  // keeps 0, 0, 1 in the bottom row, which direct writes can break.
  double entry[3][3];
};
