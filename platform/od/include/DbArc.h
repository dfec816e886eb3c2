#pragma once
// A circular arc, counter-clockwise about its normal from the start to the end angle. Angles are
// measured from the X axis of the arc's plane (the arbitrary-axis frame of the normal) and kept in
// [0, 2π); the parameter is the angle, running from startAngle to an end above it (end + 2π when
// the end angle is not above the start).
#include "DbCurve.h"

class ODA_EXPORT OdDbArc : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbArc);
  OdDbArc();

  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  // Throws OdError(eInvalidInput) for a negative radius.
  double radius() const { return m_radius; }
  void setRadius(double radius);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const { return m_endAngle; }
  void setEndAngle(double angle);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  // The angle swept from start to end, in (0, 2π].
  double totalAngle() const;

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // Refused (eCannotScaleNonUniformly, unchanged) for a non-uniform scale or a mirror.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A mirror gives an arc (running the other way round), a non-uniform scale an elliptical arc.
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

private:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
