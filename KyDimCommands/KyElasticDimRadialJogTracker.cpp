/*
 * Slides the clone's jog point along a fixed line and moves its text only as far as the new jog
 * line forces it. m_jogPoint keeps the jog point from construction and m_textPosition the wanted
 * text position, and later updates measure against both.
 */
#include "KyElasticDimRadialJogTracker.h"
#include "DbRadialDimensionLarge.h"
#include "Ge/GeLine3d.h"
#include "Ge/GePlane.h"

CKyElasticDimRadialJogTracker::CKyElasticDimRadialJogTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                             OdSmartPtr<OdDbDimension> dimension,
                                                             const OdGePoint3d& jogLinePoint)
    : CKyElasticDimTracker(inner, document, dimension), m_jogLinePoint(jogLinePoint) {
  OdDbRadialDimensionLargePtr jogged = m_pDimension;
  m_jogPoint = jogged->jogPoint();
  // A clone with default text gets its m_textPosition from the first update that moves the jog
  // point.
  if (!m_pDimension->isUsingDefaultTextPosition()) m_textPosition = m_pDimension->textPosition();
}

OdGePoint3d CKyElasticDimRadialJogTracker::getJogPoint() const {
  OdDbRadialDimensionLargePtr jogged = m_pDimension;
  return jogged->jogPoint();
}

OdGePoint3d CKyElasticDimRadialJogTracker::getTextPosition() const { return m_pDimension->textPosition(); }

// Every crossing below is looked for before anything changes: a jog line parallel to the
// centre-chord line (or of no length) crosses nothing, and the preview then stays as it was.
void CKyElasticDimRadialJogTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbRadialDimensionLargePtr jogged = m_pDimension;
  const OdGePoint3d center = jogged->center(), chord = jogged->chordPoint();
  const OdGePoint3d overrideCenter = jogged->overrideCenter(), jog = jogged->jogPoint();
  OdGePlane plane;
  OdDb::Planarity planarity;
  jogged->getPlane(plane, planarity);
  const OdGeVector3d normal = plane.normal();
  const OdGeLine3d centerChord(center, chord);
  const OdGeLine3d slide(jog, centerChord.direction());
  // Built from the first jog point, not the moved one, so the jog line keeps its direction from
  // update to update.
  const OdGeVector3d jogLine =
      GetJogLine(m_jogLinePoint, center, m_jogPoint, chord, OdGePoint3d::kOrigin, normal, jogged->jogAngle());
  OdGePoint3d bandStart, bandEnd;
  if (!slide.intersectWith(OdGeLine3d(chord, jogLine), bandStart) ||
      !slide.intersectWith(OdGeLine3d(overrideCenter, jogLine), bandEnd))
    return;
  const OdGePoint3d newJog = slide.closestPointTo(point);
  const double t = OdGeLine3d(bandStart, bandEnd).paramOf(newJog);
  // The parameter runs from 0 at bandStart to 1 at bandEnd. A cursor past either end leaves the
  // jog point where it last was; it is not clamped to the end.
  if (t < 0.0 || t > 1.0) return;
  OdGePoint3d foot, firstFoot;
  if (!centerChord.intersectWith(OdGeLine3d(newJog, jogLine), foot)) return;
  const bool defaultText = m_pDimension->isUsingDefaultTextPosition();
  if (defaultText && !centerChord.intersectWith(OdGeLine3d(m_jogPoint, jogLine), firstFoot)) return;
  jogged->setJogPoint(newJog);
  if (defaultText) {
    m_pDimension->useSetTextPosition();
    m_pDimension->setTextPosition(chord + (firstFoot - chord) / 2.0);
    m_textPosition = m_pDimension->textPosition();
  }
  // m_textPosition itself is not clamped: at s = 1.3 the text goes to foot, at s = -0.2 to the
  // chord point, and it returns to its wanted place once the jog line has moved back past it.
  const double s = OdGeLine3d(chord, foot).paramOf(m_textPosition);
  m_pDimension->setTextPosition(s > 1.0 ? foot : (s <= 0.0 ? chord : m_textPosition));
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
