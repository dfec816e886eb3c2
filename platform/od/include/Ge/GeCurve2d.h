/*
 * Concrete curves supply the parameter interval, evaluation, its inverse and the nearest point,
 * while the non-virtual queries such as distanceTo and hasStartPoint are common to them all.
 */
#pragma once
// Base of the curves of the plane.
#include "Ge/GeEntity2d.h"
#include "Ge/GeInterval.h"

class OdGeCurve2d : public OdGeEntity2d {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  virtual void getInterval(OdGeInterval& interval) const = 0;
  virtual OdGePoint2d evalPoint(double param) const = 0;
  virtual double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool hasStartPoint(OdGePoint2d& startPoint) const;
  bool hasEndPoint(OdGePoint2d& endPoint) const;

protected:
  // Copying is protected so that outside code cannot slice a derived curve by assigning through a
  // base reference.
  OdGeCurve2d() = default;
  OdGeCurve2d(const OdGeCurve2d&) = default;
  OdGeCurve2d& operator=(const OdGeCurve2d&) = default;
};
