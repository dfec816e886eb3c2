// Construction lines: the infinite xline and the ray.
#include "DbRay.h"
#include "DbXline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeRay3d.h"

ODRX_DEFINE_MEMBERS2(OdDbXline, OdDbCurve, L"XLINE")
ODRX_DEFINE_MEMBERS2(OdDbRay, OdDbCurve, L"RAY")

namespace {
// Base point and direction under xform; false when the direction collapses.
bool transformLine(const OdGeMatrix3d& xform, OdGePoint3d& base, OdGeVector3d& dir) {
  if (xform.isPerspective()) return false;
  OdGeVector3d d = xform * dir;
  if (d.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength))) return false;
  base = xform * base;
  dir = d.normal(OdGeTol(0.0));
  return true;
}

void linePlane(const OdGePoint3d& base, const OdGeVector3d& dir, OdGePlane& plane, OdDb::Planarity& planarity) {
  plane.set(base, dir.perpVector());
  planarity = OdDb::kLinear;
}
}  // namespace

OdDbXline::OdDbXline() = default;

void OdDbXline::setBasePoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_basePoint = point;
}

void OdDbXline::setUnitDir(const OdGeVector3d& direction) {
  OdGeVector3d d = odDbUnitOrThrow(direction);
  assertWriteEnabled();
  m_unitDir = d;
}

OdResult OdDbXline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  linePlane(m_basePoint, m_unitDir, plane, planarity);
  return eOk;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& xform) {
  OdGePoint3d base = m_basePoint;
  OdGeVector3d dir = m_unitDir;
  if (!transformLine(xform, base, dir)) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_basePoint = base;
  m_unitDir = dir;
  return eOk;
}

bool OdDbXline::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().xline(m_basePoint, m_basePoint + m_unitDir);
  return true;
}

void OdDbXline::copyFrom(const OdRxObject* other) {
  const OdDbXline* src = odDbCopySource<OdDbXline>(other);
  OdDbCurve::copyFrom(other);
  m_basePoint = src->m_basePoint;
  m_unitDir = src->m_unitDir;
}

bool OdDbXline::buildChain(OdDbCurveChain& chain, bool) const {
  chain.addIdentity(new OdGeLine3d(m_basePoint, m_unitDir), -kCurveInfinity, kCurveInfinity);
  return true;
}

OdDbRay::OdDbRay() = default;

void OdDbRay::setBasePoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_basePoint = point;
}

void OdDbRay::setUnitDir(const OdGeVector3d& direction) {
  OdGeVector3d d = odDbUnitOrThrow(direction);
  assertWriteEnabled();
  m_unitDir = d;
}

OdResult OdDbRay::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  linePlane(m_basePoint, m_unitDir, plane, planarity);
  return eOk;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform) {
  OdGePoint3d base = m_basePoint;
  OdGeVector3d dir = m_unitDir;
  if (!transformLine(xform, base, dir)) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_basePoint = base;
  m_unitDir = dir;
  return eOk;
}

bool OdDbRay::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().ray(m_basePoint, m_basePoint + m_unitDir);
  return true;
}

void OdDbRay::copyFrom(const OdRxObject* other) {
  const OdDbRay* src = odDbCopySource<OdDbRay>(other);
  OdDbCurve::copyFrom(other);
  m_basePoint = src->m_basePoint;
  m_unitDir = src->m_unitDir;
}

bool OdDbRay::buildChain(OdDbCurveChain& chain, bool extend) const {
  if (extend)
    chain.addIdentity(new OdGeLine3d(m_basePoint, m_unitDir), -kCurveInfinity, kCurveInfinity);
  else
    chain.addIdentity(new OdGeRay3d(m_basePoint, m_unitDir), 0.0, kCurveInfinity);
  return true;
}
