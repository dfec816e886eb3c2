/*
 * Moves the dimension line to each cursor point and then rebuilds the dimension's block, in that
 * order so that the block shows the new position. While the tracker is disabled, an update changes
 * nothing, the remembered point included.
 */
#include "KyElasticDimAlignedTracker.h"
#include "DbAlignedDimension.h"

CKyElasticDimAlignedTracker::CKyElasticDimAlignedTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                         OdSmartPtr<OdDbDimension> dimension)
    : CKyElasticDimTracker(inner, document, dimension) {
  m_bDrawEnabled = false;
}

void CKyElasticDimAlignedTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbAlignedDimensionPtr aligned = m_pDimension;
  m_bDrawEnabled = true;
  m_lastUpdatePoint = point;
  aligned->setDimLinePoint(point);
  applyDimupt(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
