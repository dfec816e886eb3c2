#pragma once
// A full circle; its parameter is the angle about the normal from the X axis of its plane (the
// arbitrary-axis frame of the normal), 0 to 2π.
#include "DbCircularCurve.h"

class ODA_EXPORT OdDbCircle : public OdDbCircularCurve {
  ODRX_DECLARE_MEMBERS(OdDbCircle);
  OdDbCircle();

  double circumference() const;

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  OdResult getArea(double& area) const override;
  // Refused (eCannotScaleNonUniformly, unchanged) for a non-uniform scale or a mirror.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A mirror gives a circle, a non-uniform scale an ellipse.
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
