/*
 * Stores a line as the base's origin and raw vector, with two-point forms reduced to a point and a
 * difference.
 */
#pragma once
// An infinite line: point + t * vector.
#include "Ge/GeLinearEnt3d.h"

class OdGeLine3d : public OdGeLinearEnt3d {
public:
  OdGeLine3d() = default;  // the X axis
  // The vector is not normalized, so its length scales the parameter: from the origin with
  // (0,0,2), t = 3 lies at z = 6.
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  static const OdGeLine3d kXAxis;
  static const OdGeLine3d kYAxis;
  static const OdGeLine3d kZAxis;

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vector) { setRaw(point, vector); return *this; }
  // Two equal points leave a zero vector, which makes the line degenerate.
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) { setRaw(point1, point2 - point1); return *this; }

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeLine3d(*this); }
};
