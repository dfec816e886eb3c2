/*
 * Puts the clone's text at the cursor, rebuilds its block and hands it to the running command,
 * unless previews are off and no placeAt call is under way.
 */
#include "KyElasticDimPosTracker.h"

CKyElasticDimPosTracker::CKyElasticDimPosTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                 OdSmartPtr<OdDbDimension> dimension)
    : CKyElasticDimTracker(inner, document, dimension) {}

void CKyElasticDimPosTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  m_pDimension->useSetTextPosition();
  m_pDimension->setTextPosition(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
