#include "KyElasticDimRadialDiameterTracker.h"
#include "DbDiametricDimension.h"
#include "DbRadialDimension.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"

namespace {

// DIMTMOVE: 0 the dimension line moves with the text; 1 and 2 the text moves on its own.
constexpr OdInt16 kTextMovesDimLine = 0;
constexpr OdInt16 kTextMovesFreely = 2;

}  // namespace

CKyElasticDimRadialDiameterTracker::CKyElasticDimRadialDiameterTracker(CKyEdInputTracker* inner,
                                                                       CKyDocument* document,
                                                                       OdSmartPtr<OdDbDimension> dimension,
                                                                       const OdGePoint3d& center, double radius,
                                                                       const OdGeVector3d& normal, CKyView*)
    : CKyElasticDimTracker(inner, document, dimension), m_center(center), m_radius(radius), m_normal(normal) {
  m_bDrawEnabled = false;
}

void CKyElasticDimRadialDiameterTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdGeMatrix3d worldToPlane;
  worldToPlane.setToWorldToPlane(GetWorkingPlane());
  const OdGeMatrix3d planeToWorld = worldToPlane.inverse();
  OdGePoint3d onPlane = worldToPlane * point;
  onPlane.z = 0.0;
  const OdGePoint3d p = planeToWorld * onPlane;
  OdGePoint3d textPoint = p;
  const bool moveChord = m_pDimension->dimtmove() == kTextMovesDimLine;
  if (moveChord) {
    OdGePoint3d q;
    // Seen along the working plane's Z axis a circle standing upright is a line: no direction on it
    // comes from the cursor, so the preview stays as it was.
    if (!OdGePlane(m_center, m_normal).project(p, planeToWorld.getCsZAxis(), q)) return;
    OdGeVector3d direction = q - m_center;
    if (q.isEqualTo(m_center)) {
      // Along the working plane's X axis as far as the circle's plane allows, so that the chord
      // point stays on a circle tilted against the working plane.
      direction = planeToWorld.getCsXAxis();
      const OdGeVector3d inPlane = direction.orthoProject(m_normal);
      if (!inPlane.isZeroLength()) direction = inPlane.normal();
      textPoint = m_center + direction * (m_radius * 0.5);
    }
    direction.normalize();
    m_chordPoint = m_center + direction * m_radius;
    const OdGePoint3d farPoint = m_center - direction * m_radius;
    if (OdDbDiametricDimension* diameter = OdDbDiametricDimension::cast(m_pDimension.get()).get()) {
      diameter->setChordPoint(m_chordPoint);
      diameter->setFarChordPoint(farPoint);
    } else {
      OdDbRadialDimensionPtr radius = m_pDimension;
      radius->setChordPoint(m_chordPoint);
    }
  }
  m_lastUpdatePoint = point;
  m_pDimension->setTextPosition(textPoint);
  applyDimupt(textPoint);
  m_pDimension->recomputeDimBlock(true);
  m_bDrawEnabled = true;
  setPEDimension(m_pDimension);
}

void CKyElasticDimRadialDiameterTracker::transformDimensionToDefault() {
  if (m_pDimension->dimtmove() == kTextMovesFreely) m_pDimension->setDimtmove(kTextMovesDimLine);
}

OdGePoint3d CKyElasticDimRadialDiameterTracker::getChordPoint() const {
  if (const OdDbDiametricDimension* diameter = OdDbDiametricDimension::cast(m_pDimension.get()).get())
    return diameter->chordPoint();
  if (const OdDbRadialDimension* radius = OdDbRadialDimension::cast(m_pDimension.get()).get())
    return radius->chordPoint();
  return OdGePoint3d::kOrigin;
}
