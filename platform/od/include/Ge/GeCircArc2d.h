#pragma once
// A circular arc of the plane: center + radius * (cos t, sin t) turned so that t = 0 lies along refVec,
// for startAng <= t <= endAng, counter-clockwise unless isClockWise (then t runs clockwise from refVec).
#include "Ge/GeCurve2d.h"

class OdGeLinearEnt2d;

class OdGeCircArc2d : public OdGeCurve2d {
public:
  OdGeCircArc2d();  // unit circle about the origin
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle = 0.0, double endAngle = Oda2PI,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);

  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle = 0.0, double endAngle = Oda2PI,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // False, arc unchanged, when the points are collinear or two coincide.
  bool set(const OdGePoint2d& startPoint, const OdGePoint2d& secondPoint, const OdGePoint2d& endPoint,
           const OdGeTol& tol = OdGeContext::gTol);

  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGeVector2d refVec() const { return m_refVec; }
  bool isClockWise() const { return m_clockWise; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
  double length() const { return m_radius * (m_endAng - m_startAng); }
  // Points common to the arc and the linear entity within both bounds (count 0, 1 or 2).
  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity2d* copy() const override { return new OdGeCircArc2d(*this); }
  // Needs a uniform scale; a mirror flips the sense.
  bool transformBy(const OdGeMatrix2d& xfm) override;
  void getInterval(OdGeInterval& interval) const override;
  OdGePoint2d evalPoint(double param) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

private:
  bool angleWithin(double param, const OdGeTol& tol) const;

  OdGePoint2d m_center;
  double m_radius;
  double m_startAng;
  double m_endAng;
  OdGeVector2d m_refVec;
  bool m_clockWise;
};
