#pragma once
// An infinite plane.
#include "Ge/GePlanarEnt.h"

class OdGeLine3d;

class OdGePlane : public OdGePlanarEnt {
public:
  OdGePlane() = default;  // the XY plane
  // Axes from the arbitrary-axis algorithm of the normal, which is normalized.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // a*x + b*y + c*z + d = 0.
  OdGePlane(double a, double b, double c, double d);

  static const OdGePlane kXYPlane;
  static const OdGePlane kYZPlane;
  static const OdGePlane kZXPlane;

  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  OdGePlane& set(double a, double b, double c, double d);

  // Positive on the side the normal points to.
  double signedDistanceTo(const OdGePoint3d& point) const;
  using OdGePlanarEnt::intersectWith;
  // False for parallel (also coplanar) planes.
  bool intersectWith(const OdGePlane& otherPlane, OdGeLine3d& resultLine, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGePlane(*this); }
};
