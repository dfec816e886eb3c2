/*
 * Measures the angle at a centre point between two extension line points, on the side where the
 * arc point lies. Working planes have their origin at the centre, so projected points serve
 * directly as direction vectors from the vertex. The centre and the two line points can be set by
 * slot, and the arc point and text are then carried along to fit the changed angle.
 */
#include "Db3PointAngularDimension.h"
#include "DimBuild.h"
#include "DimSector.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDb3PointAngularDimension, OdDbDimension, L"DIMENSION")

OdDb3PointAngularDimension::OdDb3PointAngularDimension() = default;

void OdDb3PointAngularDimension::setCenterPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.centerPoint = point;
}

void OdDb3PointAngularDimension::setXLine1Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine1Point = point;
}

void OdDb3PointAngularDimension::setXLine2Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2Point = point;
}

void OdDb3PointAngularDimension::setArcPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.arcPoint = point;
}

double OdDb3PointAngularDimension::measurement() const {
  // With the centre as origin, each projected point is already its offset from the vertex, so no
  // subtraction is needed before asVector.
  const DimPlane plane(normal(), m_data.centerPoint);
  Sector sec;
  // Directions that form no sector make the measurement 0.
  if (!sectorThrough(plane.to2d(m_data.xLine1Point).asVector(), plane.to2d(m_data.xLine2Point).asVector(),
                     plane.to2d(m_data.arcPoint).asVector(), sec))
    return 0.0;
  return sec.sweep;
}

OdGePoint3d OdDb3PointAngularDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.xLine1Point;
    case 1: return m_data.xLine2Point;
    // The centre comes last, in slot 2, although it is the vertex; carryDependentPoints reads its
    // old position from before[2], so the two must stay in step.
    case 2: return m_data.centerPoint;
    default: throw OdError_InvalidIndex();
  }
}

void OdDb3PointAngularDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setXLine1Point(point); break;
    case 1: setXLine2Point(point); break;
    case 2: setCenterPoint(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDb3PointAngularDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDb3PointAngularDimension*>(other)) m_data = src->m_data;
}

// The arc point is transformed with the other three, so it keeps its place relative to them.
void OdDb3PointAngularDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_data.centerPoint.transformBy(xform);
  m_data.xLine1Point.transformBy(xform);
  m_data.xLine2Point.transformBy(xform);
  m_data.arcPoint.transformBy(xform);
}

void OdDb3PointAngularDimension::translateDependentPoints(const OdGeVector3d& offset) { m_data.arcPoint += offset; }

// The arc point, and the text, keep their place in the angle (a mirrored or turned arc keeps its
// measured side); in an angle that has none they go with the vertex.
void OdDb3PointAngularDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  // This is the new centre: m_data must be updated before the call, while before still holds the
  // old points.
  const OdGePoint3d& c = m_data.centerPoint;
  for (OdGePoint3d* p : {&m_data.arcPoint, text}) {
    // If carryInAngle returns false, the point is shifted by the movement of the vertex. With the
    // centre going from (0,0,0) to (2,1,0), an arc point at (3,3,0) ends at (5,4,0). This relies
    // on carryInAngle leaving the point alone when it fails.
    if (p != nullptr && !carryInAngle(before[2], before[0] - before[2], before[1] - before[2], *p, c,
                                      m_data.xLine1Point - c, m_data.xLine2Point - c, normal(), *p))
      *p += c - before[2];
  }
}

// The arc point keeps its direction from the centre, so the arc stays on its side.
void OdDb3PointAngularDimension::carryLineToText(const OdDbDimBuildContext& ctx) {
  // The centre is the 2D origin here, so it is passed as kOrigin and the arc point is projected,
  // the reverse of the dimension between two lines. The vertex is stored, so no crossing has to be
  // found first.
  const DimPlane plane(normal(), m_data.centerPoint);
  m_data.arcPoint =
      plane.to3d(OdDbDimBuild::arcPointThroughUserText(ctx, plane, OdGePoint2d::kOrigin, plane.to2d(m_data.arcPoint)));
}
