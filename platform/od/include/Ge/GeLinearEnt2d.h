#pragma once
// Base of the straight curves of the plane: origin + t * vector (line: all t, segment: 0 <= t <= 1).
#include "Ge/GeCurve2d.h"

class OdGeLine2d;

class OdGeLinearEnt2d : public OdGeCurve2d {
public:
  bool isKindOf(OdGe::EntityId entType) const override;

  // True only for one common point within both bounds; false for parallel (also collinear) entities.
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
  // Directions parallel (either sense); true for collinear entities too.
  bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  // The infinite line through point perpendicular to this.
  OdGeLine2d perpLineThrough(const OdGePoint2d& point) const;
  OdGePoint2d pointOnLine() const { return m_origin; }
  // Unit direction; zero for a degenerate entity.
  OdGeVector2d direction() const;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool transformBy(const OdGeMatrix2d& xfm) override;

protected:
  OdGeLinearEnt2d() : m_vector(OdGeVector2d::kXAxis) {}
  OdGeLinearEnt2d(const OdGePoint2d& origin, const OdGeVector2d& vector) : m_origin(origin), m_vector(vector) {}
  void setRaw(const OdGePoint2d& origin, const OdGeVector2d& vector) { m_origin = origin; m_vector = vector; }
  bool paramWithin(double t, const OdGeTol& tol) const;

  OdGePoint2d m_origin;
  OdGeVector2d m_vector;
};
