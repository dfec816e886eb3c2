#pragma once
// What the two construction lines, the xline and the ray, share: a base point and a unit direction.
// Not a class of its own in the runtime: there both derive from OdDbCurve.
#include "DbCurve.h"

class ODA_EXPORT OdDbConstructionLine : public OdDbCurve {
public:
  OdGePoint3d basePoint() const { return m_basePoint; }
  void setBasePoint(const OdGePoint3d& point);
  // Throws OdError(eInvalidInput) for a zero vector; the direction is kept unit.
  OdGeVector3d unitDir() const { return m_unitDir; }
  void setUnitDir(const OdGeVector3d& direction);

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Throws OdError(eNotThatKindOfClass) for an object of another class (an xline from a ray too).
  void copyFrom(const OdRxObject* other) override;

protected:
  OdDbConstructionLine() = default;

private:
  OdGePoint3d m_basePoint;
  OdGeVector3d m_unitDir = OdGeVector3d::kXAxis;
};
