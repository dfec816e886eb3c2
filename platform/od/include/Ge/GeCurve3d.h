#pragma once
// Base of the curves of space: a map from a parameter interval to points.
#include "Ge/GeEntity3d.h"
#include "Ge/GeInterval.h"
#include "Ge/GePoint3dArray.h"
#include "Ge/GeVector3dArray.h"

class OdGeExtents3d;

class OdGeCurve3d : public OdGeEntity3d {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  virtual void getInterval(OdGeInterval& interval) const = 0;
  void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
  virtual OdGePoint3d evalPoint(double param) const = 0;
  // The point and the first numDeriv derivatives (at most 2) at param.
  virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
  // Parameter of a point on the curve; for a point off it, of its nearest point (linear entities: of the
  // foot on the infinite line, not clamped to the bounds).
  virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Also gives the parameter of the point when it is on the curve.
  bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;
  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  // Arc length between two parameters (either order); 0 for an unbounded stretch.
  virtual double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const;
  bool hasStartPoint(OdGePoint3d& startPoint) const;
  bool hasEndPoint(OdGePoint3d& endPoint) const;
  // numSample points evenly spaced in parameter over a bounded interval; nothing for an unbounded one.
  virtual void getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const;
  // Box of the bounded curve; invalid extents for an unbounded one.
  virtual void getGeomExtents(OdGeExtents3d& extents) const;

protected:
  OdGeCurve3d() = default;
  OdGeCurve3d(const OdGeCurve3d&) = default;
  OdGeCurve3d& operator=(const OdGeCurve3d&) = default;
};
