/*
 * Wraps a NURBS curve that serves drawing, closure tests and curve queries, together with the fit
 * points and tangents it may have been built from. Both setters build a new curve locally and
 * store it once it is ready, then bring the fit data into line with it. transformBy() moves the
 * curve and the fit data together so that they keep describing the same shape.
 */
#include "DbSpline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "Ge/GeInterval.h"

ODRX_DEFINE_MEMBERS2(OdDbSpline, OdDbCurve, L"SPLINE")

namespace {
constexpr int kFitDegree = 3;
}

OdDbSpline::OdDbSpline() = default;

void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  // The tolerance test is negated so that NaN fails as well as negative values.
  if (degree != kFitDegree || !(fitTolerance >= 0.0)) throw OdError(eInvalidInput);
  // A zero tangent means that the end direction is free: its flag is then false.
  OdGeNurbCurve3d curve(fitPoints, startTangent, endTangent, !startTangent.isZeroLength(), !endTangent.isZeroLength());
  if (curve.numFitPoints() < 2 || curve.numControlPoints() < 2) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_curve = curve;
  // Taken from the curve instead of the argument, so the stored points are those the curve really
  // holds.
  m_fitPoints = curve.fitPoints();
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_fitTolerance = fitTolerance;
}

void OdDbSpline::setNurbsData(int degree, bool rational, bool, bool periodic, const OdGePoint3dArray& controlPoints,
                              const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double, double) {
  // For a non-rational curve the caller's weights are ignored and an empty array is passed.
  OdGeNurbCurve3d curve(degree, knots, controlPoints, rational ? weights : OdGeDoubleArray(), periodic);
  assertWriteEnabled();
  m_curve = curve;
  // The old fit points and tangents do not describe the new curve, so they are reset.
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector3d();
  m_fitTolerance = 0.0;
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const {
  if (index < 0 || index >= numFitPoints()) return eInvalidIndex;
  point = m_fitPoints[static_cast<unsigned>(index)];
  return eOk;
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const {
  if (index < 0 || index >= numControlPoints()) return eInvalidIndex;
  point = m_curve.controlPointAt(index);
  return eOk;
}

bool OdDbSpline::isClosed() const {
  // An empty curve has no end points to evaluate, so it counts as open.
  if (m_curve.numControlPoints() == 0) return false;
  return m_curve.startPoint().isEqualTo(m_curve.endPoint());
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& xform) {
  // Transformed as a copy, because a failed transform must leave the stored curve intact.
  OdGeNurbCurve3d curve = m_curve;
  if (xform.isPerspective() || !curve.transformBy(xform)) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_curve = curve;
  for (OdGePoint3d& p : m_fitPoints) p = xform * p;
  // Tangents are vectors, so translation does not affect them, and a zero tangent stays zero and
  // keeps its meaning of a free end.
  m_startTangent = xform * m_startTangent;
  m_endTangent = xform * m_endTangent;
  return eOk;
}

bool OdDbSpline::worldDraw(OdGiWorldDraw* wd) const {
  if (m_curve.numControlPoints() > 0) wd->geometry().nurbs(m_curve);
  return true;
}

void OdDbSpline::copyFrom(const OdRxObject* other) {
  const OdDbSpline* src = odDbCopySource<OdDbSpline>(other);
  OdDbCurve::copyFrom(other);
  m_curve = src->m_curve;
  m_fitPoints = src->m_fitPoints;
  m_startTangent = src->m_startTangent;
  m_endTangent = src->m_endTangent;
  m_fitTolerance = src->m_fitTolerance;
}

bool OdDbSpline::buildChain(OdDbCurveChain& chain, bool) const {
  if (m_curve.numControlPoints() < 2) return false;
  OdGeInterval interval;
  m_curve.getInterval(interval);
  // The chain receives its own heap copy of the curve, so later edits to this entity do not reach
  // it. The bounds are the curve's own parameter range.
  chain.addIdentity(new OdGeNurbCurve3d(m_curve), interval.lowerBound(), interval.upperBound());
  return true;
}
