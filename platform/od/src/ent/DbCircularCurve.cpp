/*
 * Holds the center, radius, normal and thickness that circles and arcs share, with the steps they
 * need for transforms. Derived classes first ask isPlaneSimilarity, then pass its scale and
 * mirrored results to transformCircle, or call ellipseCopy when the shape would not stay round.
 */
#include "DbCircularCurve.h"
#include "ContentDigest.h"
#include "CurveUtil.h"
#include "DbEllipse.h"
#include "Ge/GeEllipArc3d.h"

void OdDbCircularCurve::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}

void OdDbCircularCurve::setRadius(double radius) {
  // Zero is accepted here, although circles and arcs build no chain from it.
  if (!(odDbFiniteOrThrow(radius) >= 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_radius = radius;
}

void OdDbCircularCurve::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbCircularCurve::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

OdResult OdDbCircularCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbCircularCurve::copyFrom(const OdRxObject* other) {
  const OdDbCircularCurve* src = odDbCopySourceLike(this, other);
  OdDbCurve::copyFrom(other);
  m_center = src->m_center;
  m_radius = src->m_radius;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
}

void OdDbCircularCurve::digestCircle(OdDbContentDigest& digest) const {
  digest.add(m_center);
  digest.add(m_radius);
  digest.add(m_normal);
  digest.add(m_thickness);
}

bool OdDbCircularCurve::isPlaneSimilarity(const OdGeMatrix3d& xform, double& scale, bool& mirrored) const {
  return odDbIsPlaneSimilarity(xform, m_normal, scale, mirrored);
}

void OdDbCircularCurve::transformCircle(const OdGeMatrix3d& xform, double scale, bool mirrored) {
  assertWriteEnabled();
  const double side = mirrored ? -1.0 : 1.0;
  // The thickness is computed first because it needs the old normal. A mirroring flips the sign of
  // both, so their product, the extrusion vector, keeps its direction: (-t) * (-n) = t * n.
  m_thickness = side * odDbTransformThickness(xform, m_normal, m_thickness);
  m_normal = side * odDbTransformNormal(xform, m_normal);
  m_center = xform * m_center;
  m_radius *= scale;
}

OdResult OdDbCircularCurve::ellipseCopy(OdGeEllipArc3d& curve, const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  // The caller's curve is changed in place, while copy is set only once the ellipse has accepted
  // the result.
  if (!curve.transformBy(xform)) return eCannotScaleNonUniformly;
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->setPropertiesFrom(this);
  OdResult res = ellipse->setFromGeEllipArc(curve);
  if (res != eOk) return res;
  copy = ellipse;
  return eOk;
}
