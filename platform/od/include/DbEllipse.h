#pragma once
// An ellipse or elliptical arc: center + cos t * majorAxis + sin t * minorAxis, where the minor axis
// is normal × majorAxis × radiusRatio. The parameter is t (the parametric angle); the start and end
// angles are polar angles from the major axis about the normal, tan(angle) = radiusRatio * tan(t).
#include "DbCurve.h"
#include "Ge/GeEllipArc3d.h"

class ODA_EXPORT OdDbEllipse : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbEllipse);
  OdDbEllipse();

  // eInvalidInput (and no change) for a zero normal or major axis, an axis not perpendicular to the
  // normal, or a ratio outside (0, 1].
  OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
               double radiusRatio, double startAngle = 0.0, double endAngle = Oda2PI);

  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d majorAxis() const { return m_majorAxis; }
  OdGeVector3d minorAxis() const;
  double radiusRatio() const { return m_radiusRatio; }
  // Throws OdError(eInvalidInput) for a ratio outside (0, 1].
  void setRadiusRatio(double ratio);
  // Angles in [0, 2π); the end angle of a full ellipse starting at 0 is 2π.
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;

  bool isClosed() const override;
  bool isPeriodic() const override { return isClosed(); }
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // Any affine transform that keeps the plane from collapsing.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

  // The ellipse as a geometric elliptical arc (angles as parameters).
  OdGeEllipArc3d getGeEllipArc() const;
  // Takes the arc's geometry (a major axis shorter than the minor one is swapped round).
  OdResult setFromGeEllipArc(const OdGeEllipArc3d& arc);

private:
  double startParam() const;
  double endParam() const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  double m_radiusRatio = 1.0;
  double m_startAngle = 0.0;
  double m_sweep = Oda2PI;  // (0, 2π]
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
