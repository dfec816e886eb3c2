/*
 * Works out the next leader end in working-plane coordinates, where the measured direction is
 * simply x or y, and carries it back to world coordinates for the dimension. The base points are
 * converted once at construction and serve every update, so successive cursor points do not build
 * on each other.
 */
#include "KyElasticDimBaselineOrdinateTracker.h"
#include "DbOrdinateDimension.h"
#include <algorithm>

CKyElasticDimBaselineOrdinateTracker::CKyElasticDimBaselineOrdinateTracker(
    CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
    OdSmartPtr<OdDbDatabase> database, bool isContinue, OdGePoint3d baseDefiningPoint, OdGePoint3d baseLeaderEndPoint)
    : CKyElasticDimBaselineTracker(inner, document, dimension, database, isContinue) {
  OdDbOrdinateDimensionPtr ordinate = m_pDimension;
  OdGeMatrix3d worldToPlane;
  worldToPlane.setToWorldToPlane(GetWorkingPlane());
  m_baseDefiningPoint = worldToPlane * baseDefiningPoint;
  m_baseLeaderEndPoint = worldToPlane * baseLeaderEndPoint;
  m_bUsingXAxis = ordinate->isUsingXAxis();
  m_planeToWorld = worldToPlane.inverse();
  m_leaderEndPoint = m_baseLeaderEndPoint;
}

CKyElasticDimBaselineOrdinateTracker::~CKyElasticDimBaselineOrdinateTracker() = default;

void CKyElasticDimBaselineOrdinateTracker::setValueInternal(const OdGePoint3d& point) {
  m_bReached = false;
  if (!isEnabled()) return;
  OdDbOrdinateDimensionPtr ordinate = m_pDimension;
  OdGeMatrix3d worldToPlane;
  worldToPlane.setToWorldToPlane(GetWorkingPlane());
  // m_point holds the cursor in working-plane coordinates, not in world coordinates.
  m_point = worldToPlane * point;
  // k is the cursor, d the base feature and e the base leader end along the measured direction.
  // With d = e = 10 and a spacing of 4, a cursor at 9 gives min(9, 6) = 6, one at 12 gives max(12,
  // 14) = 14 and one at 20 stays 20. A cursor level with the feature counts as the lower side.
  const double k = m_bUsingXAxis ? m_point.x : m_point.y;
  const double d = m_bUsingXAxis ? m_baseDefiningPoint.x : m_baseDefiningPoint.y;
  const double e = m_bUsingXAxis ? m_baseLeaderEndPoint.x : m_baseLeaderEndPoint.y;
  // The new leader keeps clear of the base leader by the spacing, on the cursor's side of the feature.
  const double coordinate = k <= d ? std::min(k, e - m_spacing) : std::max(k, e + m_spacing);
  m_leaderEndPoint = m_baseLeaderEndPoint;
  (m_bUsingXAxis ? m_leaderEndPoint.x : m_leaderEndPoint.y) = coordinate;
  const OdGePoint3d leaderEnd = m_planeToWorld * m_leaderEndPoint;
  // Leaves before the dimension is touched, so it keeps its last valid leader and m_bReached stays
  // false.
  if (!isFinite(leaderEnd)) return;
  ordinate->setLeaderEndPoint(leaderEnd);
  // The defining point takes the cursor as given, in world coordinates; the spacing shifts only
  // the leader end.
  ordinate->setDefiningPoint(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
  m_bReached = true;
}
