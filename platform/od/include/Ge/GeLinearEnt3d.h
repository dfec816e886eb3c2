#pragma once
// Base of the straight curves of space: origin + t * vector, over the interval of the kind (line: all t,
// ray: t >= 0, segment: 0 <= t <= 1). A zero vector makes a degenerate entity: a point that intersects
// nothing and is parallel to nothing.
#include "Ge/GeCurve3d.h"

class OdGeLine3d;
class OdGePlane;
class OdGePlanarEnt;

class OdGeLinearEnt3d : public OdGeCurve3d {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  // True only when the two meet at one point within both their bounds; false for parallel (also collinear)
  // entities and for skew ones farther apart than tol.equalPoint().
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPt, const OdGeTol& tol = OdGeContext::gTol) const;
  // True when this meets the plane at one point within its bounds.
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& intPt, const OdGeTol& tol = OdGeContext::gTol) const;
  // Intersection of the projections of both onto the plane normal to projDir through this entity's origin:
  // gives the points of each entity that project onto it.
  bool projIntersectWith(const OdGeLinearEnt3d& line, const OdGeVector3d& projDir, OdGePoint3d& pntOnThisLine,
                         OdGePoint3d& pntOnOtherLine, const OdGeTol& tol = OdGeContext::gTol) const;

  // Directions parallel (either sense); true for collinear entities too.
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel and on one infinite line.
  bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  using OdGeCurve3d::isOn;
  // The infinite line lies in the plane.
  bool isOn(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;

  // The plane through point normal to this direction.
  void getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const;
  // The infinite line through point perpendicular to this entity, towards its foot on this line; the line
  // along perpVector of the direction when point lies on this line.
  OdGeLine3d perpLineThrough(const OdGePoint3d& point) const;
  OdGePoint3d pointOnLine() const { return m_origin; }
  // Unit direction; zero for a degenerate entity.
  OdGeVector3d direction() const;
  void getLine(OdGeLine3d& line) const;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  using OdGeCurve3d::evalPoint;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Foot of the perpendicular, clamped to the entity's bounds.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Foot of the perpendicular from point on the infinite line, whatever the bounds.
  OdGePoint3d projClosestPointTo(const OdGePoint3d& point) const;
  using OdGeCurve3d::length;
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
  bool transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGeLinearEnt3d() : m_vector(OdGeVector3d::kXAxis) {}
  OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& vector) : m_origin(origin), m_vector(vector) {}
  // The raw vector (not normalized) that maps parameters to points.
  const OdGeVector3d& vector() const { return m_vector; }
  void setRaw(const OdGePoint3d& origin, const OdGeVector3d& vector) { m_origin = origin; m_vector = vector; }
  // t within the interval, widened by tol.equalPoint() in length.
  bool paramWithin(double t, const OdGeTol& tol) const;

  OdGePoint3d m_origin;
  OdGeVector3d m_vector;
};
