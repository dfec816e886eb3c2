#pragma once
// A full circle; its parameter is the angle about the normal from the X axis of its plane (the
// arbitrary-axis frame of the normal), 0 to 2π.
#include "DbCurve.h"

class ODA_EXPORT OdDbCircle : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbCircle);
  OdDbCircle();

  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  // Throws OdError(eInvalidInput) for a negative radius.
  double radius() const { return m_radius; }
  void setRadius(double radius);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  double circumference() const;

  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult getArea(double& area) const override;
  // Refused (eCannotScaleNonUniformly, unchanged) for a non-uniform scale or a mirror.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A mirror gives a circle, a non-uniform scale an ellipse.
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

private:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
