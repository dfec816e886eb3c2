/*
 * Adds no data to its linear base: a line is the inherited origin and vector, and each constructor
 * or set() merely fills that pair. It supplies the kind, the copying and the two axis constants.
 */
#pragma once
// An infinite line of the plane.
#include "Ge/GeLinearEnt2d.h"

class OdGeLine2d : public OdGeLinearEnt2d {
public:
  OdGeLine2d() = default;  // the X axis
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& vector) : OdGeLinearEnt2d(point, vector) {}
  // Points (1,1) and (4,5) store the vector (3,4), so parameter 0 gives point1 and parameter 1
  // gives point2.
  OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2) : OdGeLinearEnt2d(point1, point2 - point1) {}

  static const OdGeLine2d kXAxis;
  static const OdGeLine2d kYAxis;

  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& vector) { setRaw(point, vector); return *this; }
  OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2) { setRaw(point1, point2 - point1); return *this; }

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity2d* copy() const override { return new OdGeLine2d(*this); }
};
