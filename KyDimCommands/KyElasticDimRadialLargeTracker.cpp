/*
 * Derives the chord point, jog point and text position of the clone from one cursor point and the
 * measured curve. The override centre is read once at construction and is the fixed end of the
 * jog; the other points are computed afresh in an update, so the result does not depend on the
 * cursor's path. Drawing stays off until an update gets past the test for a cursor on the centre.
 */
#include "KyElasticDimRadialLargeTracker.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbRadialDimensionLarge.h"
#include "Ge/GeLine3d.h"

CKyElasticDimRadialLargeTracker::CKyElasticDimRadialLargeTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                                 OdSmartPtr<OdDbDimension> dimension,
                                                                 OdSmartPtr<OdDbCurve> curve)
    : CKyElasticDimTracker(inner, document, dimension), m_pCurve(curve) {
  OdDbRadialDimensionLargePtr jogged = m_pDimension;
  jogged->setCenter(getCenter());
  m_overrideCenter = jogged->overrideCenter();
  // The base constructor has just turned drawing on, so this has to come in the body.
  m_bDrawEnabled = false;
}

CKyElasticDimRadialLargeTracker::~CKyElasticDimRadialLargeTracker() { m_pCurve.release(); }

OdGePoint3d CKyElasticDimRadialLargeTracker::getCenter() const {
  // m_pCurve keeps the curve alive, so the raw pointer stays valid after the temporary smart
  // pointer is gone.
  if (const OdDbArc* arc = OdDbArc::cast(m_pCurve.get()).get()) return arc->center();
  if (const OdDbCircle* circle = OdDbCircle::cast(m_pCurve.get()).get()) return circle->center();
  return OdGePoint3d::kOrigin;
}

OdGeVector3d CKyElasticDimRadialLargeTracker::getNormal() const {
  if (const OdDbArc* arc = OdDbArc::cast(m_pCurve.get()).get()) return arc->normal();
  if (const OdDbCircle* circle = OdDbCircle::cast(m_pCurve.get()).get()) return circle->normal();
  return OdGeVector3d::kZAxis;
}

double CKyElasticDimRadialLargeTracker::getRadius() const {
  if (const OdDbArc* arc = OdDbArc::cast(m_pCurve.get()).get()) return arc->radius();
  if (const OdDbCircle* circle = OdDbCircle::cast(m_pCurve.get()).get()) return circle->radius();
  return 0.0;
}

OdGeCircArc3d CKyElasticDimRadialLargeTracker::getGeArc() const {
  if (const OdDbArc* arc = OdDbArc::cast(m_pCurve.get()).get()) {
    OdGePoint3d origin;
    OdGeVector3d reference, second;
    GetWorkingPlane().getCoordSystem(origin, reference, second);
    return OdGeCircArc3d(arc->center(), arc->normal(), reference, arc->radius(), arc->startAngle(),
                         arc->endAngle());
  }
  if (const OdDbCircle* circle = OdDbCircle::cast(m_pCurve.get()).get())
    return OdGeCircArc3d(circle->center(), circle->normal(), circle->radius());
  return OdGeCircArc3d();
}

void CKyElasticDimRadialLargeTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbRadialDimensionLargePtr jogged = m_pDimension;
  const OdGePoint3d center = getCenter();
  // Tested before the chord point is computed, because a zero vector gives no direction to
  // normalize.
  m_placedLast = !point.isEqualTo(center);
  if (!m_placedLast) return;
  OdGePoint3d origin;
  OdGeVector3d axis1, axis2;
  GetWorkingPlane().getCoordSystem(origin, axis1, axis2);
  const OdGeVector3d normal = axis1.crossProduct(axis2);
  // With the centre at (0,0) and a radius of 5, a cursor at (6,8) gives the chord point (3,4).
  const OdGePoint3d chord = center + (point - center).normal() * getRadius();
  m_bDrawEnabled = true;
  const OdGePoint3d jog = m_overrideCenter + (chord - m_overrideCenter) / 2.0;
  jogged->setJogPoint(jog);
  jogged->setChordPoint(chord);
  const OdGeVector3d jogLine =
      GetJogLine(point, center, jog, chord, OdGePoint3d::kOrigin, normal, jogged->jogAngle());
  OdGePoint3d crossing;
  const bool found = OdGeLine3d(chord, point).intersectWith(OdGeLine3d(jog, jogLine), crossing);
  // t is 0 at the chord point and 1 at the jog line. With the chord point at (10,0) and the
  // crossing at (6,0), a cursor at (8,0) gives 0.5 and holds the text, while one at (4,0) gives
  // 1.5 and sends it to the default position. Without a crossing, -1 does the same.
  const double t = found ? OdGeLine3d(chord, crossing).paramOf(point) : -1.0;
  if (found && 0.0 <= t && t <= 1.0) {
    m_pDimension->useSetTextPosition();
    m_pDimension->setTextPosition(point);
  } else {
    m_pDimension->useDefaultTextPosition();
  }
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
