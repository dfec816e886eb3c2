/*
 * Adds a start and an end angle to the circle data of OdDbCircularCurve, both measured in the
 * plane frame that the normal defines. totalAngle turns the pair into a sweep, which drawing,
 * transformBy and buildChain share. A transform that keeps the circle round changes the arc in
 * place; for the others getTransformedCopy delivers an ellipse entity instead.
 */
#include "DbArc.h"
#include "ContentDigest.h"
#include "CurveChain.h"
#include "CurveUtil.h"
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

void OdDbArc::setStartAngle(double angle) {
  // The value is checked before the object is opened for writing, so a bad angle changes nothing.
  double a = odDbNormalizeAngle(odDbFiniteOrThrow(angle));
  assertWriteEnabled();
  m_startAngle = a;
}

void OdDbArc::setEndAngle(double angle) {
  double a = odDbNormalizeAngle(odDbFiniteOrThrow(angle));
  assertWriteEnabled();
  m_endAngle = a;
}

double OdDbArc::totalAngle() const {
  // A start of 3π/2 and an end of π/2 differ by -π, which normalizes to a sweep of π. Equal angles
  // mean a full turn, not an empty arc.
  double sweep = odDbNormalizeAngle(m_endAngle - m_startAngle);
  return sweep <= OdGeContext::gTol.equalVector() ? Oda2PI : sweep;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirrored = false;
  if (!isPlaneSimilarity(xform, scale, mirrored)) return eCannotScaleNonUniformly;
  // Seen from the other side of its plane, a mirrored arc runs from the image of its end to the
  // image of its start.
  OdGePoint3d first;
  if (mirrored)
    getEndPoint(first);
  else
    getStartPoint(first);
  // The sweep and the first point must be taken while the old angles, center and normal still
  // stand.
  const double sweep = totalAngle();
  transformCircle(xform, scale, mirrored);
  // The center and normal are the transformed ones by now, so the angle is measured in the new
  // frame; a similarity leaves the sweep as it was.
  m_startAngle = angleInPlane(center(), normal(), xform * first);
  m_endAngle = odDbNormalizeAngle(m_startAngle + sweep);
  return eOk;
}

OdResult OdDbArc::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  double scale = 1.0;
  bool mirrored = false;
  if (isPlaneSimilarity(xform, scale, mirrored)) return OdDbEntity::getTransformedCopy(xform, copy);
  OdGeCircArc3d geArc;
  if (!geConvertToGeObject(this, geArc)) return eDegenerateGeometry;
  OdGeEllipArc3d ge(geArc);
  return ellipseCopy(ge, xform, copy);
}

bool OdDbArc::worldDraw(OdGiWorldDraw* wd) const {
  OdGeVector3d x = odgeArbitraryXAxis(normal()), y = normal().crossProduct(x);
  OdGeVector3d startVector = x * std::cos(m_startAngle) + y * std::sin(m_startAngle);
  wd->geometry().circularArc(center(), radius(), normal(), startVector, totalAngle());
  return true;
}

void OdDbArc::copyFrom(const OdRxObject* other) {
  OdDbCircularCurve::copyFrom(other);  // throws for another class, before anything is copied
  // This unchecked cast relies on the base call having run first.
  const OdDbArc* src = static_cast<const OdDbArc*>(other);
  m_startAngle = src->m_startAngle;
  m_endAngle = src->m_endAngle;
}

bool OdDbArc::digestOwnContents(OdDbContentDigest& digest) const {
  digestCircle(digest);
  digest.add(m_startAngle);
  digest.add(m_endAngle);
  return true;
}

bool OdDbArc::buildChain(OdDbCurveChain& chain, bool extend) const {
  if (!(radius() > 0.0)) return false;
  // Parameters are angles and may pass 2π: a start of 3π/2 with a sweep of π ends at 5π/2, which
  // keeps the range increasing.
  double end = m_startAngle + (extend ? Oda2PI : totalAngle());
  chain.addIdentity(new OdGeCircArc3d(center(), normal(), odgeArbitraryXAxis(normal()), radius(), m_startAngle, end),
                    m_startAngle, end);
  return true;
}
