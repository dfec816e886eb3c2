#pragma once
// A line segment: startPoint + t * (endPoint - startPoint) for 0 <= t <= 1.
#include "Ge/GeLinearEnt3d.h"

class OdGeLineSeg3d : public OdGeLinearEnt3d {
public:
  OdGeLineSeg3d() = default;  // (0,0,0) to (1,0,0)
  OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  OdGeLineSeg3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vector) { setRaw(point, vector); return *this; }
  OdGeLineSeg3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
    setRaw(point1, point2 - point1);
    return *this;
  }

  OdGePoint3d startPoint() const { return m_origin; }
  OdGePoint3d endPoint() const { return m_origin + m_vector; }
  OdGePoint3d midPoint() const { return m_origin + m_vector * 0.5; }
  // The point at blendCoeff of the way from start to end.
  OdGePoint3d baryComb(double blendCoeff) const { return m_origin + m_vector * blendCoeff; }
  using OdGeLinearEnt3d::length;
  double length() const { return m_vector.length(); }
  // The plane through the midpoint normal to the segment.
  void getBisector(OdGePlane& plane) const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeLineSeg3d(*this); }
  void getInterval(OdGeInterval& interval) const override;
};
