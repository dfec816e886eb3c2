/*
 * Stores nothing of its own: the base OdGeLinearEnt3d takes the point and vector, and the type,
 * kind and interval overrides set a ray apart.
 */
#pragma once
// A half line: point + t * vector for t >= 0.
#include "Ge/GeLinearEnt3d.h"

class OdGeRay3d : public OdGeLinearEnt3d {
public:
  OdGeRay3d() = default;  // from the origin along X
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  // The full difference is passed on, so points (1, 0, 0) and (4, 0, 0) give the vector (3, 0, 0).
  OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}

  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vector) { setRaw(point, vector); return *this; }
  OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) { setRaw(point1, point2 - point1); return *this; }

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeRay3d(*this); }
  void getInterval(OdGeInterval& interval) const override;
};
