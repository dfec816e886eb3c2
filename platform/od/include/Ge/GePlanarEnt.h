#pragma once
// Base of the planar surfaces: origin + u * uAxis + v * vAxis, with the unit normal uAxis × vAxis.
// Axes that are parallel or zero make a degenerate plane with a zero normal, on which every construction
// fails.
#include "Ge/GeSurface.h"

class OdGeLinearEnt3d;

class OdGePlanarEnt : public OdGeSurface {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel and through the same points (normals of either sense).
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;

  void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;
  OdGePoint3d pointOnPlane() const { return m_origin; }
  OdGeVector3d normal() const { return m_normal; }
  // a*x + b*y + c*z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // Origin and the two axes (as set, not necessarily unit or perpendicular).
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;

  OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& param) const override;
  // Orthogonal projection onto the plane.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projP,
               const OdGeTol& tol = OdGeContext::gTol) const override;
  bool transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGePlanarEnt();  // the XY plane
  // Axes from the arbitrary-axis algorithm of the normal.
  void setOriginNormal(const OdGePoint3d& origin, const OdGeVector3d& normal);
  void setOriginAxes(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis;
  OdGeVector3d m_vAxis;
  OdGeVector3d m_normal;
};
