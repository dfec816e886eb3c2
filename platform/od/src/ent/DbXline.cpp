// Construction lines: the infinite xline and the ray.
#include "DbRay.h"
#include "DbXline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeRay3d.h"

ODRX_DEFINE_MEMBERS2(OdDbXline, OdDbCurve, L"XLINE")
ODRX_DEFINE_MEMBERS2(OdDbRay, OdDbCurve, L"RAY")

void OdDbConstructionLine::setBasePoint(const OdGePoint3d& point) {
  // The write check comes before the assignment, here and in the other setters, so an object not
  // open for writing is not changed.
  assertWriteEnabled();
  m_basePoint = point;
}

void OdDbConstructionLine::setUnitDir(const OdGeVector3d& direction) {
  // The direction is normalised before the write check: one that cannot be made a unit vector
  // throws while the object is still untouched.
  OdGeVector3d d = odDbUnitOrThrow(direction);
  assertWriteEnabled();
  m_unitDir = d;
}

OdResult OdDbConstructionLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  // A line lies in many planes. This one holds it because its normal is perpendicular to the
  // direction; kLinear tells the caller that the plane is only one choice.
  plane.set(m_basePoint, m_unitDir.perpVector());
  planarity = OdDb::kLinear;
  return eOk;
}

OdResult OdDbConstructionLine::transformBy(const OdGeMatrix3d& xform) {
  if (xform.isPerspective()) return eCannotScaleNonUniformly;
  OdGeVector3d d = xform * m_unitDir;
  // A matrix that flattens the direction to nothing leaves no line. Both refusals come before the
  // write check, so a failed call changes nothing.
  if (d.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength))) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_basePoint = xform * m_basePoint;
  // The length was checked above, so a tolerance of 0 lets even a very short vector be scaled to
  // length 1.
  m_unitDir = d.normal(OdGeTol(0.0));
  return eOk;
}

void OdDbConstructionLine::copyFrom(const OdRxObject* other) {
  const OdDbConstructionLine* src = odDbCopySourceLike(this, other);
  OdDbCurve::copyFrom(other);
  m_basePoint = src->m_basePoint;
  m_unitDir = src->m_unitDir;
}

OdDbXline::OdDbXline() = default;

bool OdDbXline::worldDraw(OdGiWorldDraw* wd) const {
  // The second point only gives the direction, one unit from the base point.
  wd->geometry().xline(basePoint(), basePoint() + unitDir());
  return true;
}

bool OdDbXline::buildChain(OdDbCurveChain& chain, bool) const {
  // The line is already unbounded both ways, so the extend flag has no effect.
  chain.addIdentity(new OdGeLine3d(basePoint(), unitDir()), -kCurveInfinity, kCurveInfinity);
  return true;
}

OdDbRay::OdDbRay() = default;

bool OdDbRay::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().ray(basePoint(), basePoint() + unitDir());
  return true;
}

bool OdDbRay::buildChain(OdDbCurveChain& chain, bool extend) const {
  // Extending a ray lets it run back through its base point, which adds the parameters below 0;
  // otherwise it starts at 0.
  if (extend)
    chain.addIdentity(new OdGeLine3d(basePoint(), unitDir()), -kCurveInfinity, kCurveInfinity);
  else
    chain.addIdentity(new OdGeRay3d(basePoint(), unitDir()), 0.0, kCurveInfinity);
  return true;
}
