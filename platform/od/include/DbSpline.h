#pragma once
// A spline, given by fit points (a cubic through them) or by its control data. The parameter is
// that of the underlying curve's knots.
#include "DbCurve.h"
#include "Ge/GeNurbCurve3d.h"

class ODA_EXPORT OdDbSpline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbSpline);
  OdDbSpline();

  // A cubic through the points, with end tangents where they are not zero. Throws
  // OdError(eInvalidInput) for fewer than two distinct points or a degree other than 3 (fit
  // splines are cubic). The fit tolerance is kept; the curve passes through the points.
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  // Control data as the geometry layer takes it; throws OdError(eInvalidInput) when inconsistent.
  // The fit data is dropped.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPtTol = 0.0,
                    double knotTol = 0.0);

  int degree() const { return m_curve.degree(); }
  bool isRational() const { return m_curve.isRational(); }
  bool hasFitData() const { return !m_fitPoints.isEmpty(); }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  // eInvalidIndex for an index out of range.
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  double fitTolerance() const { return m_fitTolerance; }
  int numControlPoints() const { return m_curve.numControlPoints(); }
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  const OdGeNurbCurve3d& geCurve() const { return m_curve; }

  bool isClosed() const override;
  bool isPeriodic() const override { return m_curve.isPeriodic(); }
  // Any affine transform.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

private:
  OdGeNurbCurve3d m_curve;
  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  double m_fitTolerance = 0.0;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
