/*
 * Stores a point entity as a position, a normal and a thickness, and answers drawing, snap, pick
 * and extents queries from the position. Code that changes a field calls assertWriteEnabled()
 * before the assignment, so a rejected write leaves the field as it was.
 */
#include "DbPoint.h"
#include "CurveUtil.h"

ODRX_DEFINE_MEMBERS2(OdDbPoint, OdDbEntity, L"POINT")

OdDbPoint::OdDbPoint() = default;

OdDbPoint::OdDbPoint(const OdGePoint3d& position) : m_position(position) {}

void OdDbPoint::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

void OdDbPoint::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& xform) {
  if (xform.isPerspective()) return eCannotScaleNonUniformly;
  OdGeVector3d n = xform * m_normal;
  assertWriteEnabled();
  m_position = xform * m_position;
  // The normal is transformed as a vector, so its length gives the scale along the extrusion: a
  // uniform scale by 2 turns thickness 3 into 6. A normal that collapses to zero length keeps its
  // old direction.
  m_thickness *= n.length();
  if (!n.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength))) m_normal = n.normal(OdGeTol(0.0));
  return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const {
  extents.set(m_position, m_position);
  return eOk;
}

OdResult OdDbPoint::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                   const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  if (mode == OdDb::kOsModeNode || mode == OdDb::kOsModeNear) snapPoints.append(m_position);
  return eOk;
}

double OdDbPoint::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  if (marker) *marker = 0;
  OdGeVector3d dir = viewDir.normal(), off = m_position - point;
  // Removing the part of the offset along the view leaves the distance to the line of sight:
  // offset (3,4,10) seen along Z gives 5.
  return (off - dir * off.dotProduct(dir)).length();
}

bool OdDbPoint::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().polyline(1, &m_position, &m_normal);
  return true;
}

void OdDbPoint::copyFrom(const OdRxObject* other) {
  const OdDbPoint* src = odDbCopySource<OdDbPoint>(other);
  OdDbEntity::copyFrom(other);
  m_position = src->m_position;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
}
