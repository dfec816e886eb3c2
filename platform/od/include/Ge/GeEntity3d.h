#pragma once
// Base of the geometric entities of space. Entities are plain values; copy() gives a heap copy that the
// caller deletes.
#include "Ge/GeMatrix3d.h"

class OdGePlane;

class OdGeEntity3d {
public:
  virtual ~OdGeEntity3d() = default;

  virtual OdGe::EntityId type() const = 0;
  // True for this kind and every kind it derives from.
  virtual bool isKindOf(OdGe::EntityId entType) const;
  virtual OdGeEntity3d* copy() const = 0;

  // False, and the entity unchanged, when this kind cannot follow the transform (a circular arc under a
  // non-uniform scale, a singular or perspective matrix).
  virtual bool transformBy(const OdGeMatrix3d& xfm) = 0;
  bool translateBy(const OdGeVector3d& v);
  bool rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);
  bool mirror(const OdGePlane& plane);
  bool scaleBy(double factor, const OdGePoint3d& wrtPoint = OdGePoint3d::kOrigin);

  virtual bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
  OdGeEntity3d() = default;
  OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
