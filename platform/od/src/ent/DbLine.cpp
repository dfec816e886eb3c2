/*
 * Stores a line as two end points, a normal and a thickness, and answers the curve operations from
 * them. Drawing, copying, digesting and transforming work on these fields directly, while
 * buildChain describes the line as a Ge curve whose parameter is scaled to distance from the start
 * point.
 */
#include "DbLine.h"
#include "ContentDigest.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"

ODRX_DEFINE_MEMBERS2(OdDbLine, OdDbCurve, L"LINE")

OdDbLine::OdDbLine() = default;

void OdDbLine::setStartPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_start = point;
}

void OdDbLine::setEndPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_end = point;
}

void OdDbLine::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  OdGeVector3d dir = m_end - m_start;
  // The plane of the line and its normal when they are apart, else one through the line.
  OdGeVector3d n = dir.crossProduct(m_normal);
  // n × dir is the part of the normal square to the line: for a line along X with normal Z, n is
  // -Y and the result is Z. A line parallel to its normal takes any perpendicular, and one without
  // length takes the normal itself.
  OdGeVector3d planeNormal = n.isZeroLength() ? (dir.isZeroLength() ? m_normal : dir.perpVector()) : n.crossProduct(dir);
  plane.set(m_start, planeNormal.normal());
  planarity = OdDb::kLinear;
  return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& xform) {
  if (xform.isPerspective()) return eCannotScaleNonUniformly;
  OdGeVector3d n = xform * m_normal;
  assertWriteEnabled();
  // Thickness runs along the normal, so it scales with the normal's image: a uniform scale by 2
  // doubles it.
  m_thickness *= n.length();
  // If the normal collapses, its old direction is kept so that m_normal stays a unit vector.
  if (!n.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength))) m_normal = n.normal(OdGeTol(0.0));
  m_start = xform * m_start;
  m_end = xform * m_end;
  return eOk;
}

bool OdDbLine::worldDraw(OdGiWorldDraw* wd) const {
  OdGePoint3d pts[2] = {m_start, m_end};
  wd->geometry().polyline(2, pts, &m_normal);
  return true;
}

void OdDbLine::copyFrom(const OdRxObject* other) {
  const OdDbLine* src = odDbCopySource<OdDbLine>(other);
  OdDbCurve::copyFrom(other);
  m_start = src->m_start;
  m_end = src->m_end;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
}

bool OdDbLine::digestOwnContents(OdDbContentDigest& digest) const {
  digest.add(m_start);
  digest.add(m_end);
  digest.add(m_normal);
  digest.add(m_thickness);
  return true;
}

OdResult OdDbLine::getStartPoint(OdGePoint3d& point) const {
  point = m_start;
  return eOk;
}

OdResult OdDbLine::getEndPoint(OdGePoint3d& point) const {
  point = m_end;
  return eOk;
}

bool OdDbLine::buildChain(OdDbCurveChain& chain, bool extend) const {
  double len = m_start.distanceTo(m_end);
  // A line without length has no direction to extend in and falls through to the plain segment.
  if (extend && len > 0.0) {
    // The Ge parameter of the infinite line is the fraction of the segment, as on the segment.
    chain.addScaled(new OdGeLine3d(m_start, m_end), -kCurveInfinity, kCurveInfinity, len, 0.0);
  } else {
    // Fractions 0 to 1 map to 0 to len, so on a line of length 5 the fraction 0.4 is parameter 2.
    chain.add(new OdGeLineSeg3d(m_start, m_end), 0.0, 1.0, 0.0, len);
  }
  return true;
}
