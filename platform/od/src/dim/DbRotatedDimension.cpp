/*
 * Keeps the defining data of a linear dimension whose line runs at a fixed rotation and measures
 * its two extension-line points along that direction. Those points are association slots 0 and 1.
 * The dimension line point stays put when they are carried, and moves when the whole dimension is
 * translated or the line has to follow the text.
 */
#include "DbRotatedDimension.h"
#include "DimBuild.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbRotatedDimension, OdDbDimension, L"DIMENSION")

OdDbRotatedDimension::OdDbRotatedDimension() = default;

void OdDbRotatedDimension::setXLine1Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine1Point = point;
}

void OdDbRotatedDimension::setXLine2Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2Point = point;
}

void OdDbRotatedDimension::setDimLinePoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.dimLinePoint = point;
}

void OdDbRotatedDimension::setRotation(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.rotation = angle;
}

void OdDbRotatedDimension::setOblique(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.oblique = angle;
}

double OdDbRotatedDimension::measurement() const {
  const DimPlane plane(normal(), m_data.xLine1Point);
  // The plane starts at the first point, so the second point's coordinates are already the offset
  // between them. An offset of (3,4) measures 3 at rotation 0 and 4 at a right angle; fabs makes
  // the order of the points irrelevant.
  return std::fabs((plane.to2d(m_data.xLine2Point) - OdGePoint2d::kOrigin).dotProduct(unitAt(m_data.rotation)));
}

OdGePoint3d OdDbRotatedDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.xLine1Point;
    case 1: return m_data.xLine2Point;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRotatedDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setXLine1Point(point); break;
    case 1: setXLine2Point(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRotatedDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbRotatedDimension*>(other)) m_data = src->m_data;
}

void OdDbRotatedDimension::transformPoints(const OdGeMatrix3d& xform) {
  const double lineAngle = transformAngle(m_data.rotation, xform);
  // The oblique angle is relative to the line, so the extension line's full direction is
  // transformed and the difference taken afterwards. Turning a dimension of rotation 30 and
  // oblique 60 degrees by 20 gives directions 50 and 110, and the oblique angle stays 60. Zero
  // means no slant and is kept as it is.
  const double extAngle = m_data.oblique != 0.0 ? transformAngle(m_data.rotation + m_data.oblique, xform) : 0.0;
  m_data.xLine1Point.transformBy(xform);
  m_data.xLine2Point.transformBy(xform);
  m_data.dimLinePoint.transformBy(xform);
  m_data.rotation = normalizeAngle(lineAngle);
  if (m_data.oblique != 0.0) m_data.oblique = normalizeAngle(extAngle - lineAngle);
}

void OdDbRotatedDimension::translateDependentPoints(const OdGeVector3d& offset) { m_data.dimLinePoint += offset; }

// The dimension line stays where it was placed, and the text with it: only the extension lines
// change their length.
void OdDbRotatedDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d*, OdGePoint3d*) {}

void OdDbRotatedDimension::carryLineToText(const OdDbDimBuildContext& ctx) {
  // The same plane takes the text into 2d and the resulting point back to 3d, so the line keeps
  // its height along the normal.
  const DimPlane plane(normal(), m_data.dimLinePoint);
  m_data.dimLinePoint = plane.to3d(OdDbDimBuild::lineThroughUserText(ctx, plane, unitAt(m_data.rotation)));
}
