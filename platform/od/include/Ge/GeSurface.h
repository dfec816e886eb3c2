#pragma once
// Base of the surfaces of space: a map from (u, v) parameters to points.
#include "Ge/GeEntity3d.h"

class OdGeSurface : public OdGeEntity3d {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // The point where the line through p along direction meets the surface. False, projP unchanged, when the
  // direction is zero or runs along the surface.
  virtual bool project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projP,
                       const OdGeTol& tol = OdGeContext::gTol) const = 0;

protected:
  OdGeSurface() = default;
  OdGeSurface(const OdGeSurface&) = default;
  OdGeSurface& operator=(const OdGeSurface&) = default;
};
