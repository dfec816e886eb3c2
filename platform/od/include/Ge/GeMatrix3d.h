#pragma once
// An affine transform of space, 4x4 in homogeneous coordinates with column vectors (p' = M p): the
// translation is the last column, and M1 * M2 applies M2 first.
#include "Ge/GePoint3d.h"
#include "Ge/GeScale3d.h"

class OdGeLine3d;
class OdGePlane;

class OdGeMatrix3d {
public:
  constexpr OdGeMatrix3d() : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const OdGeMatrix3d kIdentity;

  OdGeMatrix3d& setToIdentity();
  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return postMultBy(m); }
  // this = left * this.
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);
  // this = this * right.
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& m1, const OdGeMatrix3d& m2);

  // invert() and inverse() throw OdError(eInvalidInput) for a singular matrix (an invariant break of the
  // caller); inverse(result, tol) reports it instead and leaves result unchanged.
  OdGeMatrix3d& invert();
  OdGeMatrix3d inverse() const;
  OdGeMatrix3d inverse(const OdGeTol& tol) const;
  bool inverse(OdGeMatrix3d& result, double tol) const;
  // Singular when a pivot falls below tol.equalPoint() relative to the largest entry.
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeMatrix3d& transposeIt();
  OdGeMatrix3d transpose() const;
  double det() const;
  // Largest length of the three axis columns.
  double scale() const;
  // Axis columns mutually perpendicular and of equal, non-zero length, no perspective. A mirror qualifies.
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // Axis columns mutually perpendicular and non-zero, no perspective.
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerspective(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

  // The columns: axes and origin of the coordinate system this matrix maps world coordinates out of.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const;
  OdGeVector3d getCsXAxis() const;
  OdGeVector3d getCsYAxis() const;
  OdGeVector3d getCsZAxis() const;
  OdGeVector3d translation() const;
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v);

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  // Right-handed turn about axis through center; a zero axis gives the identity.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  // Parallel projection onto the plane along dir; the orthogonal projection when dir lies in the plane.
  OdGeMatrix3d& setToProjection(const OdGePlane& plane, const OdGeVector3d& dir);
  // Maps the "from" system onto the "to" system: fromOrigin + a*fromX + ... goes to toOrigin + a*toX + ...
  // A singular "from" system gives the identity.
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                   const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                   const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  // World coordinates into the coordinates of the plane through the origin with this normal, whose axes
  // come from the arbitrary-axis algorithm (a normal of +Z gives the identity). A zero normal gives the identity.
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  // World coordinates into the plane's own system (origin, axis1, axis2 of getCoordSystem made orthonormal,
  // normal).
  OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);

  static OdGeMatrix3d translation(const OdGeVector3d& v);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(const OdGeScale3d& scale, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  static OdGeMatrix3d mirroring(const OdGePoint3d& point);
  static OdGeMatrix3d mirroring(const OdGeLine3d& line);
  static OdGeMatrix3d projection(const OdGePlane& plane, const OdGeVector3d& dir);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                    const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                    const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane);

  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  double entry[4][4];
};

// The arbitrary-axis algorithm of the drawing format: the X axis of the plane with this normal,
// (0,1,0)×N when |Nx| and |Ny| are below 1/64, else (0,0,1)×N, normalized. Zero for a zero normal.
OdGeVector3d odgeArbitraryXAxis(const OdGeVector3d& normal);
