/*
 * Sets each cursor point as the arc point and only then recomputes the block, which would
 * otherwise show the previous position. A disabled tracker leaves the dimension and the remembered
 * point alone.
 */
#include "KyElasticDimArcTracker.h"
#include "DbArcDimension.h"

CKyElasticDimArcTracker::CKyElasticDimArcTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                 OdSmartPtr<OdDbDimension> dimension)
    : CKyElasticDimTracker(inner, document, dimension) {}

void CKyElasticDimArcTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbArcDimensionPtr arc = m_pDimension;
  m_lastUpdatePoint = point;
  arc->setArcPoint(point);
  applyDimupt(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
