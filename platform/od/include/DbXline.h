#pragma once
// An infinite construction line through basePoint along unitDir; its parameter is the signed
// distance from the base point. It has no start or end.
#include "DbCurve.h"

class ODA_EXPORT OdDbXline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbXline);
  OdDbXline();

  OdGePoint3d basePoint() const { return m_basePoint; }
  void setBasePoint(const OdGePoint3d& point);
  // Throws OdError(eInvalidInput) for a zero vector; the direction is kept unit.
  OdGeVector3d unitDir() const { return m_unitDir; }
  void setUnitDir(const OdGeVector3d& direction);

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

private:
  OdGePoint3d m_basePoint;
  OdGeVector3d m_unitDir = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
