/*
 * Compares the cursor with the feature in working-plane coordinates to pick the datum axis, then
 * sets the leader end in world coordinates, rebuilds the dimension block and hands the clone to
 * the running command.
 */
#include "KyElasticDimOrdinateTracker.h"
#include "DbOrdinateDimension.h"
#include "Ge/GeMatrix3d.h"
#include <cmath>

CKyElasticDimOrdinateTracker::CKyElasticDimOrdinateTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                           OdSmartPtr<OdDbDimension> dimension, bool fixedAxis)
    : CKyElasticDimTracker(inner, document, dimension), m_bFixedAxis(fixedAxis) {}

void CKyElasticDimOrdinateTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbOrdinateDimensionPtr ordinate = m_pDimension;
  OdGeMatrix3d worldToPlane;
  worldToPlane.setToWorldToPlane(GetWorkingPlane());
  const OdGePoint3d d = worldToPlane * ordinate->definingPoint();
  const OdGePoint3d q = worldToPlane * point;
  // A leader drawn along X reads the Y coordinate; equal distances read Y.
  if (!m_bFixedAxis) {
    // For a feature at (2,3), a cursor at (9,5) is 7 away along X and 2 along Y, so the dimension
    // reads Y.
    if (std::fabs(q.y - d.y) <= std::fabs(q.x - d.x))
      ordinate->useYAxis();
    else
      ordinate->useXAxis();
  }
  ordinate->setLeaderEndPoint(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
