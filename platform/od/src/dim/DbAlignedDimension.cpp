/*
 * Models an aligned dimension by two extension line points, a dimension line point and an oblique
 * angle, and measures between the first two. Those two are association slots 0 and 1; the
 * dimension line point depends on them and is brought along by the translate and carry methods.
 * Each setter checks its value first, then calls dataChanged() and stores.
 */
#include "DbAlignedDimension.h"
#include "DimBuild.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbAlignedDimension, OdDbDimension, L"DIMENSION")

OdDbAlignedDimension::OdDbAlignedDimension() = default;

void OdDbAlignedDimension::setXLine1Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine1Point = point;
}

void OdDbAlignedDimension::setXLine2Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2Point = point;
}

void OdDbAlignedDimension::setDimLinePoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.dimLinePoint = point;
}

void OdDbAlignedDimension::setOblique(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.oblique = angle;
}

double OdDbAlignedDimension::measurement() const {
  return inPlane(m_data.xLine2Point - m_data.xLine1Point, normal()).length();
}

OdGePoint3d OdDbAlignedDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.xLine1Point;
    case 1: return m_data.xLine2Point;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbAlignedDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setXLine1Point(point); break;
    case 1: setXLine2Point(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbAlignedDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  // A source of another kind leaves this class's own points and angle as they were.
  if (auto src = dynamic_cast<const OdDbAlignedDimension*>(other)) m_data = src->m_data;
}

void OdDbAlignedDimension::transformPoints(const OdGeMatrix3d& xform) {
  // The oblique angle is kept relative to the dimension line, which follows the points.
  m_data.xLine1Point.transformBy(xform);
  m_data.xLine2Point.transformBy(xform);
  m_data.dimLinePoint.transformBy(xform);
}

void OdDbAlignedDimension::translateDependentPoints(const OdGeVector3d& offset) { m_data.dimLinePoint += offset; }

// The dimension line keeps its offset from the points and turns with them; the text keeps its place
// beside it.
void OdDbAlignedDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  // By now m_data holds the new extension line points, while before holds slots 0 and 1 as they
  // were. Each point is read and written in place; a null text is skipped.
  for (OdGePoint3d* p : {&m_data.dimLinePoint, text})
    if (p != nullptr)
      carryBesideSegment(before[0], before[1], *p, m_data.xLine1Point, m_data.xLine2Point, normal(), false, *p);
}

void OdDbAlignedDimension::carryLineToText(const OdDbDimBuildContext& ctx) {
  const DimPlane plane(normal(), m_data.dimLinePoint);
  OdGeVector2d dir;
  // Extension line points that coincide in the plane give no direction, so the dimension line
  // stays where it is.
  if (!unit(plane.to2d(m_data.xLine2Point) - plane.to2d(m_data.xLine1Point), dir)) return;
  m_data.dimLinePoint = plane.to3d(OdDbDimBuild::lineThroughUserText(ctx, plane, dir));
}
