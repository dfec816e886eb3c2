#pragma once
// Base of the geometric entities of the plane; plain values like their 3d kin.
#include "Ge/GeMatrix2d.h"

class OdGeEntity2d {
public:
  virtual ~OdGeEntity2d() = default;

  virtual OdGe::EntityId type() const = 0;
  virtual bool isKindOf(OdGe::EntityId entType) const;
  virtual OdGeEntity2d* copy() const = 0;
  // False, and the entity unchanged, when this kind cannot follow the transform.
  virtual bool transformBy(const OdGeMatrix2d& xfm) = 0;
  virtual bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
