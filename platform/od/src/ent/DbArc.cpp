#include "DbArc.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "DbEllipse.h"
#include "DbGeConvert.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbArc, OdDbCurve, L"ARC")

namespace {
// Angle of a point about the center in the plane frame (arbitrary axes) of normal.
double angleInPlane(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGePoint3d& point) {
  OdGeVector3d x = odgeArbitraryXAxis(normal), y = normal.crossProduct(x);
  OdGeVector3d v = point - center;
  return odDbNormalizeAngle(std::atan2(v.dotProduct(y), v.dotProduct(x)));
}
}  // namespace

OdDbArc::OdDbArc() = default;

void OdDbArc::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}

void OdDbArc::setRadius(double radius) {
  if (!(odDbFiniteOrThrow(radius) >= 0.0)) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_radius = radius;
}

void OdDbArc::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbArc::setStartAngle(double angle) {
  double a = odDbNormalizeAngle(odDbFiniteOrThrow(angle));
  assertWriteEnabled();
  m_startAngle = a;
}

void OdDbArc::setEndAngle(double angle) {
  double a = odDbNormalizeAngle(odDbFiniteOrThrow(angle));
  assertWriteEnabled();
  m_endAngle = a;
}

void OdDbArc::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

double OdDbArc::totalAngle() const {
  double sweep = odDbNormalizeAngle(m_endAngle - m_startAngle);
  return sweep <= OdGeContext::gTol.equalVector() ? Oda2PI : sweep;
}

OdResult OdDbArc::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirrored = false;
  if (!odDbIsPlaneSimilarity(xform, m_normal, scale, mirrored) || mirrored) return eCannotScaleNonUniformly;
  OdGeVector3d normal = odDbTransformNormal(xform, m_normal);
  OdGePoint3d center = xform * m_center;
  OdGePoint3d start, end;
  getStartPoint(start);
  getEndPoint(end);
  double sweep = totalAngle();
  assertWriteEnabled();
  m_thickness = odDbTransformThickness(xform, m_normal, m_thickness);
  m_normal = normal;
  m_center = center;
  m_radius *= scale;
  m_startAngle = angleInPlane(center, normal, xform * start);
  m_endAngle = odDbNormalizeAngle(m_startAngle + sweep);
  return eOk;
}

OdResult OdDbArc::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  double scale = 1.0;
  bool mirrored = false;
  if (odDbIsPlaneSimilarity(xform, m_normal, scale, mirrored)) {
    if (!mirrored) return OdDbEntity::getTransformedCopy(xform, copy);
    // Seen from the other side of its plane, the mirrored arc runs from the image of the end to
    // the image of the start.
    OdGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setPropertiesFrom(this);
    arc->m_center = xform * m_center;
    arc->m_radius = m_radius * scale;
    arc->m_normal = -odDbTransformNormal(xform, m_normal);
    arc->m_thickness = -odDbTransformThickness(xform, m_normal, m_thickness);
    arc->m_startAngle = angleInPlane(arc->m_center, arc->m_normal, xform * end);
    arc->m_endAngle = odDbNormalizeAngle(arc->m_startAngle + totalAngle());
    copy = arc;
    return eOk;
  }
  OdGeCircArc3d geArc;
  if (!geConvertToGeObject(this, geArc)) return eDegenerateGeometry;
  OdGeEllipArc3d ge(geArc);
  if (!ge.transformBy(xform)) return eCannotScaleNonUniformly;
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->setPropertiesFrom(this);
  OdResult res = ellipse->setFromGeEllipArc(ge);
  if (res != eOk) return res;
  copy = ellipse;
  return eOk;
}

bool OdDbArc::worldDraw(OdGiWorldDraw* wd) const {
  OdGeVector3d x = odgeArbitraryXAxis(m_normal), y = m_normal.crossProduct(x);
  OdGeVector3d startVector = x * std::cos(m_startAngle) + y * std::sin(m_startAngle);
  wd->geometry().circularArc(m_center, m_radius, m_normal, startVector, totalAngle());
  return true;
}

void OdDbArc::copyFrom(const OdRxObject* other) {
  const OdDbArc* src = odDbCopySource<OdDbArc>(other);
  OdDbCurve::copyFrom(other);
  m_center = src->m_center;
  m_radius = src->m_radius;
  m_normal = src->m_normal;
  m_startAngle = src->m_startAngle;
  m_endAngle = src->m_endAngle;
  m_thickness = src->m_thickness;
}

bool OdDbArc::buildChain(OdDbCurveChain& chain, bool extend) const {
  if (!(m_radius > 0.0)) return false;
  double end = m_startAngle + (extend ? Oda2PI : totalAngle());
  chain.addIdentity(new OdGeCircArc3d(m_center, m_normal, odgeArbitraryXAxis(m_normal), m_radius, m_startAngle, end),
                    m_startAngle, end);
  return true;
}
