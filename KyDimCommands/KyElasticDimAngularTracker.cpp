/*
 * Applies each cursor point to the dimension either as its arc point or, in text-only mode, as its
 * text position, then rebuilds the block and hands the dimension to setPEDimension. The mode is
 * fixed at construction, and the dimension's class is looked up again at each update.
 */
#include "KyElasticDimAngularTracker.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"

CKyElasticDimAngularTracker::CKyElasticDimAngularTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                         OdSmartPtr<OdDbDimension> dimension, bool textOnly)
    : CKyElasticDimTracker(inner, document, dimension), m_bTextOnly(textOnly) {
  if (!m_bTextOnly || m_pDimension.isNull()) return;
  if (m_pDimension->isKindOf(OdDb2LineAngularDimension::desc()) ||
      m_pDimension->isKindOf(OdDb3PointAngularDimension::desc()))
    m_pDimension->useSetTextPosition();
}

void CKyElasticDimAngularTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  m_lastUpdatePoint = point;
  m_hasUpdatePoint = true;
  // The raw pointers outlive the temporary smart pointers of the casts because m_pDimension keeps
  // the object alive.
  OdDb2LineAngularDimension* twoLine = OdDb2LineAngularDimension::cast(m_pDimension.get()).get();
  OdDb3PointAngularDimension* threePoint =
      twoLine ? nullptr : OdDb3PointAngularDimension::cast(m_pDimension.get()).get();
  if (m_bTextOnly) {
    if (twoLine || threePoint) m_pDimension->setTextPosition(point);
  } else if (twoLine) {
    // A cursor on an extension line end would give no angle to choose: the arc stays.
    if (!point.isEqualTo(twoLine->xLine1End()) && !point.isEqualTo(twoLine->xLine2End())) twoLine->setArcPoint(point);
  } else if (threePoint) {
    // The same guard as for two lines; the rest of the update still runs, with the arc point left
    // from before.
    if (!point.isEqualTo(threePoint->xLine1Point()) && !point.isEqualTo(threePoint->xLine2Point()))
      threePoint->setArcPoint(point);
  }
  applyDimupt(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
