#include "DbCircle.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "DbEllipse.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"

ODRX_DEFINE_MEMBERS2(OdDbCircle, OdDbCurve, L"CIRCLE")

OdDbCircle::OdDbCircle() = default;

void OdDbCircle::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}

void OdDbCircle::setRadius(double radius) {
  if (!(odDbFiniteOrThrow(radius) >= 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_radius = radius;
}

void OdDbCircle::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbCircle::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

double OdDbCircle::circumference() const { return Oda2PI * m_radius; }

OdResult OdDbCircle::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbCircle::getArea(double& area) const {
  area = OdaPI * m_radius * m_radius;
  return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirrored = false;
  if (!odDbIsPlaneSimilarity(xform, m_normal, scale, mirrored) || mirrored) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_thickness = odDbTransformThickness(xform, m_normal, m_thickness);
  m_normal = odDbTransformNormal(xform, m_normal);
  m_center = xform * m_center;
  m_radius *= scale;
  return eOk;
}

OdResult OdDbCircle::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  double scale = 1.0;
  bool mirrored = false;
  if (odDbIsPlaneSimilarity(xform, m_normal, scale, mirrored)) {
    if (!mirrored) return OdDbEntity::getTransformedCopy(xform, copy);
    // The same circle seen from the other side of its plane.
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setPropertiesFrom(this);
    circle->m_center = xform * m_center;
    circle->m_radius = m_radius * scale;
    circle->m_normal = -odDbTransformNormal(xform, m_normal);
    circle->m_thickness = -odDbTransformThickness(xform, m_normal, m_thickness);
    copy = circle;
    return eOk;
  }
  OdGeEllipArc3d ge(OdGeCircArc3d(m_center, m_normal, odgeArbitraryXAxis(m_normal), m_radius, 0.0, Oda2PI));
  if (!ge.transformBy(xform)) return eCannotScaleNonUniformly;
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->setPropertiesFrom(this);
  OdResult res = ellipse->setFromGeEllipArc(ge);
  if (res != eOk) return res;
  copy = ellipse;
  return eOk;
}

bool OdDbCircle::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().circle(m_center, m_radius, m_normal);
  return true;
}

void OdDbCircle::copyFrom(const OdRxObject* other) {
  const OdDbCircle* src = odDbCopySource<OdDbCircle>(other);
  OdDbCurve::copyFrom(other);
  m_center = src->m_center;
  m_radius = src->m_radius;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
}

bool OdDbCircle::buildChain(OdDbCurveChain& chain, bool) const {
  if (!(m_radius > 0.0)) return false;
  chain.addIdentity(new OdGeCircArc3d(m_center, m_normal, odgeArbitraryXAxis(m_normal), m_radius, 0.0, Oda2PI), 0.0,
                    Oda2PI);
  chain.setClosed(true);
  return true;
}
