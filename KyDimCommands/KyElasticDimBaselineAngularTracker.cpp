/*
 * Swings the arm from the centre to the kept extension line point halfway towards the cursor,
 * scales it to the given radius and uses its tip as the arc point. The original extension points
 * are saved at construction, since each update overwrites those of the dimension. m_bReached turns
 * true only once an update has run to its end.
 */
#include "KyElasticDimBaselineAngularTracker.h"
#include "Db3PointAngularDimension.h"
#include "Ge/GeGbl.h"
#include "Ge/GePlane.h"

CKyElasticDimBaselineAngularTracker::CKyElasticDimBaselineAngularTracker(
    CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
    OdSmartPtr<OdDbDatabase> database, bool isContinue, double radius, bool swap)
    : CKyElasticDimBaselineTracker(inner, document, dimension, database, isContinue),
      m_radius(radius),
      m_bSwap(swap) {
  OdDb3PointAngularDimensionPtr angular = m_pDimension;
  m_xLine1Point = angular->xLine1Point();
  m_xLine2Point = angular->xLine2Point();
}

CKyElasticDimBaselineAngularTracker::~CKyElasticDimBaselineAngularTracker() = default;

void CKyElasticDimBaselineAngularTracker::setValueInternal(const OdGePoint3d& point) {
  m_bReached = false;
  if (!isEnabled()) return;
  OdDb3PointAngularDimensionPtr angular = m_pDimension;
  // A continue series goes on from the extension line nearer to the cursor.
  if (m_bContinue) m_bSwap = point.distanceTo(m_xLine1Point) - point.distanceTo(m_xLine2Point) > OdGeContext::gTol.equalPoint();
  // Distances that are equal within tolerance leave m_bSwap false, so a continue series then keeps
  // the first point.
  const OdGePoint3d kept = m_bSwap ? m_xLine2Point : m_xLine1Point;
  // Both points are written each time: when the kept side changes, the saved original must replace
  // the earlier cursor point.
  angular->setXLine1Point(m_bSwap ? point : m_xLine1Point);
  angular->setXLine2Point(m_bSwap ? m_xLine2Point : point);
  const OdGePoint3d center = angular->centerPoint();
  const OdGeVector3d normal = angular->normal();
  OdGeVector3d v = kept - center;
  double turn;
  if (!point.isEqualTo(center)) {
    double a = v.angleTo(point - center, normal);
    // angleTo measures from 0 to a full turn about the normal. A cursor at 270 degrees becomes
    // -90, so the arm turns by -45 into the smaller angle; exactly 180 stays positive and gives
    // 90.
    if (a - Oda::kPi > OdGeContext::gTol.equalVector()) a -= Oda::kTwoPi;
    turn = a / 2.0;
  } else {
    // The X axis of the plane through the origin with the dimension's normal.
    OdGePoint3d origin;
    OdGeVector3d planeX, planeY;
    OdGePlane(OdGePoint3d::kOrigin, normal).getCoordSystem(origin, planeX, planeY);
    const double b = v.angleTo(planeX, normal);
    // With the cursor on the centre there is no angle to halve. As b goes from 0 towards a full
    // turn, this turn falls from 135 towards 45 degrees, so the arc point stays off the kept line.
    turn = (3.0 * Oda::kPi - b) / 4.0;
  }
  v.rotateBy(turn, normal);
  // A kept point on the centre has no direction to scale, and the arc point is then the centre
  // itself.
  if (!v.isZeroLength()) v *= m_radius / v.length();
  m_point = center + v;
  if (!isFinite(m_point)) return;
  angular->setArcPoint(m_point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
  m_bReached = true;
}
