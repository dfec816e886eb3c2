#pragma once
// An elliptical arc of space: center + majorRadius * cos t * majorAxis + minorRadius * sin t * minorAxis for
// startAng <= t <= endAng. startAng and endAng are parameters of that form (not the polar angles of
// the points: see angleFromParam); endAng is kept in (startAng, startAng + 2π].
#include "Ge/GeCurve3d.h"

class OdGeCircArc3d;

class OdGeEllipArc3d : public OdGeCurve3d {
public:
  OdGeEllipArc3d();  // unit circle about the origin in the XY plane
  explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);
  // minorAxis is made perpendicular to majorAxis; a degenerate pair is replaced by arbitrary axes.
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);

  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
  OdGeEllipArc3d& set(const OdGeCircArc3d& arc);
  OdGeEllipArc3d& setCenter(const OdGePoint3d& center);
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  OdGeEllipArc3d& setMajorRadius(double radius);
  OdGeEllipArc3d& setMinorRadius(double radius);
  OdGeEllipArc3d& setAngles(double startAngle, double endAngle);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d majorAxis() const { return m_major; }
  OdGeVector3d minorAxis() const { return m_minor; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  // majorAxis × minorAxis.
  OdGeVector3d normal() const { return m_major.crossProduct(m_minor); }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;
  void getPlane(OdGePlane& plane) const;
  // The polar angle (from majorAxis about the normal) of the point at param, and back.
  double angleFromParam(double param) const;
  double paramFromAngle(double angle) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeEllipArc3d(*this); }
  // Any affine transform that keeps the plane from collapsing; the axes become the principal axes of the image.
  bool transformBy(const OdGeMatrix3d& xfm) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
  void getGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_major;
  OdGeVector3d m_minor;
  double m_majorRadius;
  double m_minorRadius;
  double m_startAng;
  double m_endAng;
};
