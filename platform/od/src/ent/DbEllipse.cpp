/*
 * Stores an ellipse or elliptical arc as a centre, unit normal, major axis vector, radius ratio,
 * start angle and sweep. The stored angles are true angles from the major axis, while Ge arcs run
 * on the parameter t of c + a cos t + b sin t, so paramAtAngle and angleAtParam convert between
 * them on the way out and back. Keeping a sweep instead of an end angle lets a full turn be told
 * from coincident ends. A transform goes through getGeEllipArc, the matrix, then
 * setFromGeEllipArc.
 */
#include "DbEllipse.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbEllipse, OdDbCurve, L"ELLIPSE")

namespace {
double angleTol() { return OdGeContext::gTol.equalVector(); }

// The sweep from start to end in (0, 2π]: coincident angles make a full turn.
double sweepOf(double start, double end) {
  // From 3π/2 to π/2 the difference is -π, which normalizes to a sweep of π across the zero angle.
  double s = odDbNormalizeAngle(end - start);
  return s <= angleTol() ? Oda2PI : s;
}
}  // namespace

OdDbEllipse::OdDbEllipse() = default;

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                          double radiusRatio, double startAngle, double endAngle) {
  if (unitNormal.isZeroLength() || majorAxis.isZeroLength()) return eInvalidInput;
  OdGeVector3d n = unitNormal.normal();
  // A slightly tilted axis is let through here, and orthoProject below removes the tilt before it
  // is stored.
  if (std::fabs(n.dotProduct(majorAxis.normal())) > OdGeContext::gTol.equalVector() * 100.0) return eInvalidInput;
  // The negated test also refuses NaN; a ratio just over 1 passes and is clamped when stored.
  if (!(radiusRatio > 0.0 && radiusRatio <= 1.0 + angleTol())) return eInvalidInput;
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return eInvalidInput;
  assertWriteEnabled();
  m_center = center;
  m_normal = n;
  m_majorAxis = majorAxis.orthoProject(n);
  m_radiusRatio = std::fmin(radiusRatio, 1.0);
  m_startAngle = odDbNormalizeAngle(startAngle);
  m_sweep = sweepOf(m_startAngle, endAngle);
  return eOk;
}

void OdDbEllipse::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}

OdGeVector3d OdDbEllipse::minorAxis() const { return m_normal.crossProduct(m_majorAxis) * m_radiusRatio; }

void OdDbEllipse::setRadiusRatio(double ratio) {
  if (!(ratio > 0.0 && ratio <= 1.0 + angleTol())) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_radiusRatio = std::fmin(ratio, 1.0);
}

double OdDbEllipse::endAngle() const {
  // Start 3π/2 with sweep π gives 5π/2, returned as π/2, while a full ellipse from 0 keeps its end
  // at 2π.
  double e = m_startAngle + m_sweep;
  return e > Oda2PI + angleTol() ? e - Oda2PI : e;
}

void OdDbEllipse::setStartAngle(double angle) {
  double start = odDbNormalizeAngle(odDbFiniteOrThrow(angle));
  // The end is read before m_startAngle changes, because endAngle is derived from it; the end
  // stays put and the sweep takes up the difference.
  double end = endAngle();
  assertWriteEnabled();
  m_startAngle = start;
  m_sweep = sweepOf(start, end);
}

void OdDbEllipse::setEndAngle(double angle) {
  odDbFiniteOrThrow(angle);
  assertWriteEnabled();
  m_sweep = sweepOf(m_startAngle, angle);
}

double OdDbEllipse::paramAtAngle(double angle) const {
  // With ratio 0.5, the angle 45° becomes atan2(0.707, 0.354), about 63.4°; at multiples of 90°
  // angle and parameter agree.
  return odDbNormalizeAngle(std::atan2(std::sin(angle), m_radiusRatio * std::cos(angle)));
}

double OdDbEllipse::angleAtParam(double param) const {
  return odDbNormalizeAngle(std::atan2(m_radiusRatio * std::sin(param), std::cos(param)));
}

double OdDbEllipse::startParam() const { return paramAtAngle(m_startAngle); }

double OdDbEllipse::endParam() const {
  double start = startParam();
  // Both ends of a full turn convert to the same parameter, so the end is set one turn on without
  // comparing rounded values.
  if (m_sweep >= Oda2PI - angleTol()) return start + Oda2PI;
  return start + sweepOf(start, paramAtAngle(m_startAngle + m_sweep));
}

bool OdDbEllipse::isClosed() const { return m_sweep >= Oda2PI - angleTol(); }

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdGeEllipArc3d OdDbEllipse::getGeEllipArc() const {
  double major = m_majorAxis.length();
  OdGeVector3d u = m_majorAxis.normal(), v = m_normal.crossProduct(u);
  return OdGeEllipArc3d(m_center, u, v, major, major * m_radiusRatio, startParam(), endParam());
}

OdResult OdDbEllipse::setFromGeEllipArc(const OdGeEllipArc3d& arc) {
  OdGeVector3d a = arc.majorAxis() * arc.majorRadius(), b = arc.minorAxis() * arc.minorRadius();
  double t0 = arc.startAng(), t1 = arc.endAng();
  // The stored ratio may not exceed 1, so the longer axis must come first. Radii 1 and 2 with t
  // from 0 to π/2 become -π/2 to 0, stored as start 3π/2 and sweep π/2.
  if (b.length() > a.length()) {
    // c + a cos t + b sin t = c + b cos(t - π/2) - a sin(t - π/2).
    OdGeVector3d oldA = a;
    a = b;
    b = -oldA;
    t0 -= OdaPI2;
    t1 -= OdaPI2;
  }
  // The swap leaves the normal alone, since b × -a equals a × b.
  OdGeVector3d n = a.crossProduct(b);
  if (a.isZeroLength() || n.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength))) return eInvalidInput;
  assertWriteEnabled();
  m_center = arc.center();
  m_normal = n.normal(OdGeTol(0.0));
  m_majorAxis = a;
  m_radiusRatio = std::fmin(1.0, b.length() / a.length());
  m_startAngle = angleAtParam(t0);
  // A full turn is recognised on the parameters, before both ends reduce to the same angle.
  m_sweep = t1 - t0 >= Oda2PI - angleTol() ? Oda2PI : sweepOf(m_startAngle, angleAtParam(t1));
  return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& xform) {
  OdGeEllipArc3d ge = getGeEllipArc();
  if (xform.isPerspective() || !ge.transformBy(xform)) return eCannotScaleNonUniformly;
  return setFromGeEllipArc(ge);
}

bool OdDbEllipse::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().ellipArc(getGeEllipArc());
  return true;
}

void OdDbEllipse::copyFrom(const OdRxObject* other) {
  const OdDbEllipse* src = odDbCopySource<OdDbEllipse>(other);
  OdDbCurve::copyFrom(other);
  m_center = src->m_center;
  m_normal = src->m_normal;
  m_majorAxis = src->m_majorAxis;
  m_radiusRatio = src->m_radiusRatio;
  m_startAngle = src->m_startAngle;
  m_sweep = src->m_sweep;
}

bool OdDbEllipse::buildChain(OdDbCurveChain& chain, bool extend) const {
  if (m_majorAxis.isZeroLength()) return false;
  // Extending completes the turn from the same start, so parameters on the arc itself keep their
  // values.
  double start = startParam(), end = extend ? start + Oda2PI : endParam();
  OdGeEllipArc3d ge = getGeEllipArc();
  ge.setAngles(start, end);
  chain.addIdentity(new OdGeEllipArc3d(ge), start, end);
  chain.setClosed(isClosed());
  return true;
}
