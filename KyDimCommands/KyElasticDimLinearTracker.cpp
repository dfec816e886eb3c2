/*
 * Turns a cursor point into a rotation, a dimension line point and, for a circle, a pair of
 * extension line points on the clone. The choice is made in working-plane coordinates by boxRule
 * or circleRule, while the clone and the stored points stay in world coordinates. m_lastRotation
 * carries the rotation from one update to the next, so a rule that finds nothing to change returns
 * the angle it was given.
 */
#include "KyElasticDimLinearTracker.h"
#include "DbRotatedDimension.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeGbl.h"
#include "Ge/GeMatrix3d.h"
#include <cmath>

namespace {

using Oda::kHalfPi;

// Plane coordinates within the drawing's point tolerance of each other count as equal.
bool sameCoordinate(double a, double b) { return std::fabs(a - b) <= OdGeContext::gTol.equalPoint(); }

// The bounds may come in either order, and both ends count as inside.
bool within(double value, double a, double b) { return std::fmin(a, b) <= value && value <= std::fmax(a, b); }

// The unit direction, in the circle's plane, along which the circle reaches furthest in the
// direction of axis: axis projected into the plane. A circle seen edge-on along axis has no such
// direction; any diameter across other's direction will do then.
OdGeVector3d extentDirection(const OdGeVector3d& axis, const OdGeVector3d& other, const OdGeVector3d& normal) {
  OdGeVector3d d = axis.orthoProject(normal);
  // Here axis is parallel to the circle's normal, so the cross product gives a diameter at right
  // angles to the other axis.
  if (d.isZeroLength()) d = normal.crossProduct(other.orthoProject(normal));
  if (!d.isZeroLength()) d.normalize();
  return d;
}

}  // namespace

CKyElasticDimLinearTracker::CKyElasticDimLinearTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                       OdSmartPtr<OdDbDimension> dimension, bool fixedRotation,
                                                       OdSharedPtr<OdGeCurve3d> curve, CurveType curveType,
                                                       bool hasRotation, double rotation, double baseRotation)
    : CKyElasticDimTracker(inner, document, dimension),
      m_pCurve(curve),
      m_bFixedRotation(fixedRotation),
      m_curveType(curveType),
      m_rotationOffset((hasRotation ? rotation : 0.0) + baseRotation),
      m_lastRotation(0.0),
      m_bHasRotation(hasRotation) {
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  m_xLine1Point = rotated->xLine1Point();
  m_xLine2Point = rotated->xLine2Point();
  m_lastRotation = rotated->rotation();
}

CKyElasticDimLinearTracker::~CKyElasticDimLinearTracker() { m_pCurve.reset(); }

void CKyElasticDimLinearTracker::SetFixedRotation(bool fixed) { m_bFixedRotation = fixed; }

void CKyElasticDimLinearTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled()) return;
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  OdGeMatrix3d worldToPlane;
  worldToPlane.setToWorldToPlane(GetWorkingPlane());
  const OdGePoint3d cursor = worldToPlane * point;
  // The rules see the angle without the offset: a stored rotation of 0.5 with a base rotation of
  // 0.5 reaches them as 0, the horizontal case. While the rotation is frozen, this step and the
  // addition below cancel out.
  double a = m_lastRotation - m_rotationOffset;
  // circleRule casts the curve without a check of its own, so the class test here has to come
  // before it.
  const bool circle = !m_pCurve.isNull() && m_pCurve->isKindOf(OdGe::kCircArc3d) && !m_bFixedRotation &&
                      !m_bHasRotation && m_curveType == kCircle;
  a = circle ? circleRule(a, worldToPlane, cursor) : boxRule(a, worldToPlane, cursor);
  m_lastRotation = a + m_rotationOffset;
  rotated->setRotation(m_lastRotation);
  rotated->setDimLinePoint(point);
  applyDimupt(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}

double CKyElasticDimLinearTracker::boxRule(double a, const OdGeMatrix3d& worldToPlane, const OdGePoint3d& c) const {
  if (m_bFixedRotation || m_bHasRotation) return a;
  return BoxAngle(worldToPlane * m_xLine1Point, worldToPlane * m_xLine2Point, c, a);
}

double CKyElasticDimLinearTracker::BoxAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& c,
                                            double a) {
  // Measured along X, two points with the same x would give a length of zero. Coinciding points
  // end here too and give pi/2.
  if (sameCoordinate(p1.x, p2.x)) return kHalfPi;
  if (sameCoordinate(p1.y, p2.y)) return 0.0;
  const bool besideX = within(c.x, p1.x, p2.x), besideY = within(c.y, p1.y, p2.y);
  // For points (0,0) and (10,5), a cursor at (4,9) gives 0, one at (14,3) gives pi/2, and (4,3) or
  // (14,9) keeps the current angle.
  if (besideX && besideY) return a;
  if (besideX) return 0.0;
  if (besideY) return kHalfPi;
  return a;
}

// The quadrant points are taken in the circle's own plane, along the working plane's axes, so they
// lie on the circle and span its true extent whatever the UCS and the circle's plane.
double CKyElasticDimLinearTracker::circleRule(double a, const OdGeMatrix3d& worldToPlane, const OdGePoint3d& c) {
  const OdGeCircArc3d* arc = static_cast<const OdGeCircArc3d*>(m_pCurve.get());
  const OdGePoint3d center = arc->center();
  const double r = arc->radius();
  const OdGeMatrix3d planeToWorld = worldToPlane.inverse();
  const OdGeVector3d planeX = planeToWorld.getCsXAxis(), planeY = planeToWorld.getCsYAxis();
  const OdGeVector3d X = extentDirection(planeX, planeY, arc->normal()) * r;
  const OdGeVector3d Y = extentDirection(planeY, planeX, arc->normal()) * r;
  // The extents are measured back in the plane because a tilted circle reaches less far than its
  // radius: with radius 10 and a tilt of 60 degrees about the plane's X axis, it reaches 5 to each
  // side along Y.
  const double top = (worldToPlane * (center + Y)).y, bottom = (worldToPlane * (center - Y)).y;
  const double right = (worldToPlane * (center + X)).x, left = (worldToPlane * (center - X)).x;
  const bool besideY = within(c.y, bottom, top);
  // A cursor outside both extents is in a corner region, where neither branch changes the angle or
  // the points.
  if (c.x < std::fmin(left, right) || c.x > std::fmax(left, right)) {
    if (besideY) {
      a = kHalfPi;
      m_xLine1Point = center - Y;
      m_xLine2Point = center + Y;
    }
  } else if (!besideY) {
    a = 0.0;
    m_xLine1Point = center - X;
    m_xLine2Point = center + X;
  }
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  rotated->setXLine1Point(m_xLine1Point);
  rotated->setXLine2Point(m_xLine2Point);
  return a;
}
