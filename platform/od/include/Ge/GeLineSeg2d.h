/*
 * Represents a segment by its start and the full vector to its end, both held in the linear base,
 * so the end, middle and length are computed on each call.
 */
#pragma once
// A line segment of the plane: startPoint + t * (endPoint - startPoint) for 0 <= t <= 1.
#include "Ge/GeLinearEnt2d.h"

class OdGeLineSeg2d : public OdGeLinearEnt2d {
public:
  OdGeLineSeg2d() = default;  // (0,0) to (1,0)
  // The vector's length matters here, not just its direction: from (1,1), the vector (3,4) ends at
  // (4,5) with length 5.
  OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& vector) : OdGeLinearEnt2d(point, vector) {}
  OdGeLineSeg2d(const OdGePoint2d& point1, const OdGePoint2d& point2) : OdGeLinearEnt2d(point1, point2 - point1) {}

  OdGeLineSeg2d& set(const OdGePoint2d& point, const OdGeVector2d& vector) { setRaw(point, vector); return *this; }
  OdGeLineSeg2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2) {
    setRaw(point1, point2 - point1);
    return *this;
  }

  OdGePoint2d startPoint() const { return m_origin; }
  // Rebuilt by addition, so it may differ from the point2 passed in by rounding.
  OdGePoint2d endPoint() const { return m_origin + m_vector; }
  OdGePoint2d midPoint() const { return m_origin + m_vector * 0.5; }
  double length() const { return m_vector.length(); }

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity2d* copy() const override { return new OdGeLineSeg2d(*this); }
  void getInterval(OdGeInterval& interval) const override;
};
