#pragma once
// A circular arc of space: center + radius * (cos t * refVec + sin t * (normal × refVec)) for
// startAng <= t <= endAng. The angles run right-handed about the normal from refVec; endAng is kept in
// (startAng, startAng + 2π], a full circle being 0 to 2π.
#include "Ge/GeCurve3d.h"

class OdGeLine3d;
class OdGeLinearEnt3d;
class OdGePlanarEnt;

class OdGeCircArc3d : public OdGeCurve3d {
public:
  OdGeCircArc3d();  // unit circle about the origin in the XY plane
  // Full circle, refVec from the arbitrary-axis algorithm of the normal.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAngle = 0.0, double endAngle = Oda2PI);
  // From start through second to end point; collinear or coincident points give a zero-radius arc at
  // startPoint (set() reports that case). The normal makes the arc run counter-clockwise about it,
  // refVec is the arbitrary axis of the normal.
  OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint);

  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  // False, arc unchanged, when the points are collinear or two coincide.
  bool set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint, const OdGePoint3d& endPoint,
           const OdGeTol& tol = OdGeContext::gTol);
  OdGeCircArc3d& setCenter(const OdGePoint3d& center);
  // refVec is made perpendicular to the normal; one along the normal is replaced by the arbitrary axis.
  // A zero normal is taken as +Z.
  OdGeCircArc3d& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
  // A negative radius is taken by its magnitude.
  OdGeCircArc3d& setRadius(double radius);
  OdGeCircArc3d& setAngles(double startAngle, double endAngle);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  OdGePoint3d midPoint() const { return evalPoint(0.5 * (m_startAng + m_endAng)); }
  void getPlane(OdGePlane& plane) const;
  // Inside the full circle's disc, in its plane.
  bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  // Points common to the arc and the linear entity, within both their bounds (count 0, 1 or 2).
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // Points common to both arcs; false for coincident circles.
  bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The tangent line at a point of the arc. False when the point is not on the arc or the radius is zero.
  bool tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeCircArc3d(*this); }
  // Needs a uniform scale within the arc's plane (a mirror too); otherwise false, the arc unchanged.
  // This is the drawing's one test of whether a transformed circle is still a circle: entities,
  // their drawing and picks inside block references ask it too.
  bool transformBy(const OdGeMatrix3d& xfm) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // Angle of the point's projection about the normal from refVec, in [startAng, startAng + 2π).
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // The nearer end when the nearest circle point lies outside the arc; startPoint for a point on the axis.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  using OdGeCurve3d::length;
  double length() const { return m_radius * (m_endAng - m_startAng); }
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
  void getGeomExtents(OdGeExtents3d& extents) const override;

private:
  // angle, taken into [startAng, startAng + 2π), lies on the arc (widened by tol in length).
  bool angleWithin(double angle, const OdGeTol& tol) const;
  OdGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }

  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  OdGeVector3d m_refVec;
  double m_radius;
  double m_startAng;
  double m_endAng;
};
