#include "KyElasticDimBaselineRotatedTracker.h"
#include "DbRotatedDimension.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"

CKyElasticDimBaselineRotatedTracker::CKyElasticDimBaselineRotatedTracker(
    CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
    OdSmartPtr<OdDbDatabase> database, bool isContinue, OdGePoint3d basePoint)
    : CKyElasticDimBaselineTracker(inner, document, dimension, database, isContinue), m_basePoint(basePoint) {
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  // The X axis of the dimension's plane, in world coordinates, turned by its rotation.
  const OdGeMatrix3d planeToWorld = OdGeMatrix3d::planeToWorld(rotated->normal());
  m_direction = planeToWorld.getCsXAxis().rotateBy(rotated->rotation(), planeToWorld.getCsZAxis());
}

CKyElasticDimBaselineRotatedTracker::~CKyElasticDimBaselineRotatedTracker() = default;

void CKyElasticDimBaselineRotatedTracker::setValueInternal(const OdGePoint3d& point) {
  m_bReached = false;
  if (!isEnabled()) return;
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  OdGePlane plane;
  OdDb::Planarity planarity;
  rotated->getPlane(plane, planarity);
  const OdGePoint3d p = point.orthoProject(plane), b = m_basePoint.orthoProject(plane);
  // The perpendicular is taken in the dimension's plane, so that the two lines meet whatever the
  // normal; for a dimension in the XY plane it is the direction's perpVector.
  OdGeVector3d across = m_direction.perpVector().orthoProject(plane.normal());
  if (across.isZeroLength()) across = plane.normal().crossProduct(m_direction);
  OdGePoint3d foot;
  if (!OdGeLine3d(b, m_direction).intersectWith(OdGeLine3d(p, across), foot)) return;
  OdGePoint3d dimLinePoint = foot;
  if (!m_bContinue) {
    const OdGeVector3d away = foot - p;
    dimLinePoint = away.isZeroLength() ? p + across.normal() * m_spacing : foot + away.normal() * m_spacing;
  }
  if (!isFinite(dimLinePoint)) return;
  rotated->setDimLinePoint(dimLinePoint);
  rotated->setXLine2Point(point);
  m_pDimension->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
  m_bReached = true;
}
