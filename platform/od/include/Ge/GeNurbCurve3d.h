#pragma once
// A non-uniform rational B-spline curve of space, from control data or interpolating fit points.
#include "Ge/GeCurve3d.h"
#include "Ge/GeDoubleArray.h"

class OdGeNurbCurve3d : public OdGeCurve3d {
public:
  OdGeNurbCurve3d();  // empty: no control points, evaluates to the origin
  // Clamped or not as the knots say; weights empty for a polynomial curve. Inconsistent data
  // (knots.size() != controlPoints.size() + degree + 1, weights of another count, degree < 1) throws
  // OdError(eInvalidInput).
  OdGeNurbCurve3d(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  // A cubic (or lower, for fewer points) curve through the fit points, parameterized by chord length,
  // with end tangents where defined. Coincident neighbouring fit points are merged.
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                  const OdGeVector3d& endTangent, bool startTangentDefined = true, bool endTangentDefined = true,
                  const OdGeTol& fitTol = OdGeContext::gTol);
  explicit OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTol = OdGeContext::gTol);

  int degree() const { return m_degree; }
  int order() const { return m_degree + 1; }
  bool isRational() const { return !m_weights.isEmpty(); }
  bool isPeriodic() const { return m_periodic; }
  int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
  OdGePoint3d controlPointAt(int index) const { return m_controlPoints[static_cast<unsigned>(index)]; }
  const OdGePoint3dArray& controlPoints() const { return m_controlPoints; }
  int numKnots() const { return static_cast<int>(m_knots.size()); }
  double knotAt(int index) const { return m_knots[static_cast<unsigned>(index)]; }
  const OdGeDoubleArray& knots() const { return m_knots; }
  // 1 for a polynomial curve.
  double weightAt(int index) const;
  const OdGeDoubleArray& weights() const { return m_weights; }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  const OdGePoint3dArray& fitPoints() const { return m_fitPoints; }
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;

  OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeNurbCurve3d(*this); }
  // Any affine transform (control and fit points follow it).
  bool transformBy(const OdGeMatrix3d& xfm) override;

  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  // First derivative exact, second by differences.
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

private:
  void interpolate(const OdGePoint3dArray& fitPoints, const OdGeVector3d* startTangent,
                   const OdGeVector3d* endTangent, const OdGeTol& fitTol);
  int findSpan(double u) const;

  int m_degree;
  bool m_periodic;
  OdGeDoubleArray m_knots;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  OdGePoint3dArray m_fitPoints;
};
