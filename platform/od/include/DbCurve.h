#pragma once
// Curves: entities that run along a parameter from a start to an end value, with points, lengths,
// derivatives and closest points along it.
#include "DbEntity.h"
#include "Ge/GeDoubleArray.h"
#include "Ge/GePlane.h"

class OdDbCurveChain;

namespace OdDb {
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };
}

// Parameters: a line runs from 0 to its length, a circle or an arc by its angle about the normal
// from the X axis of its plane, an ellipse by its parametric angle, a polyline by vertex index (plus
// the fraction along the segment). Queries answer eInvalidInput for a parameter off the curve or a
// point not on it, and eNotApplicable where an unbounded curve (xline, ray) has no such value.
class ODA_EXPORT OdDbCurve : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbCurve);
  OdDbCurve();

  virtual bool isClosed() const;
  virtual bool isPeriodic() const;
  virtual OdResult getStartParam(double& param) const;
  virtual OdResult getEndParam(double& param) const;
  virtual OdResult getStartPoint(OdGePoint3d& point) const;
  virtual OdResult getEndPoint(OdGePoint3d& point) const;
  virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
  virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
  // Length along the curve from its start.
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
  // Derivative of the point with respect to the parameter.
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
  virtual OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& firstDeriv) const;
  // The curve's point nearest givenPoint; with extend, of the curve extended (a line to the infinite
  // line, an arc to its circle, an open polyline beyond its end segments).
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                     bool extend = false) const;
  // The curve's point whose projection along direction comes nearest givenPoint: the point seen
  // nearest when looking along direction. eInvalidInput for a zero direction.
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                     OdGePoint3d& pointOnCurve, bool extend = false) const;
  // The curve's plane: kPlanar with it, kLinear (a plane through a straight curve), kNonPlanar.
  virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
  bool isPlanar() const;
  // Area enclosed by the curve, an open one closed by the chord from its end to its start.
  virtual OdResult getArea(double& area) const;

  // Entity behaviour every curve shares: snaps, intersections, picks and extents from the geometry.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                         OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                      OdGsMarker* marker = nullptr) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  // The curve as a chain of geometric pieces (extended as the extend flags ask); false when it has
  // no geometry. Curves of this component build one; others override the queries instead.
  virtual bool buildChain(OdDbCurveChain& chain, bool extend) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
