/*
 * Stores the points of an ordinate dimension and measures the feature point's distance from the
 * origin along one of two perpendicular axes. Setters call dataChanged() before they change the
 * data.
 */
#include "DbOrdinateDimension.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbOrdinateDimension, OdDbDimension, L"DIMENSION")

OdDbOrdinateDimension::OdDbOrdinateDimension() = default;

void OdDbOrdinateDimension::setDefiningPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.definingPoint = point;
}

void OdDbOrdinateDimension::setLeaderEndPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.leaderEndPoint = point;
}

void OdDbOrdinateDimension::setOrigin(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.origin = point;
}

void OdDbOrdinateDimension::useXAxis() {
  dataChanged();
  m_data.useXAxis = true;
}

void OdDbOrdinateDimension::useYAxis() {
  dataChanged();
  m_data.useXAxis = false;
}

// Takes the feature point in the dimension plane and projects it on the horizontal direction for
// X, or on its perpendicular for Y. With no horizontal rotation, a point at (3, 4) from the origin
// gives 3 or 4. The sign is kept.
double OdDbOrdinateDimension::measurement() const {
  const DimPlane plane(normal(), m_data.origin);
  const OdGeVector2d v = plane.to2d(m_data.definingPoint).asVector();
  const OdGeVector2d h = unitAt(-horizontalRotation());
  return m_data.useXAxis ? v.dotProduct(h) : v.dotProduct(h.perpVector());
}

OdGePoint3d OdDbOrdinateDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.origin;
    case 1: return m_data.definingPoint;
    default: throw OdError_InvalidIndex();
  }
}

// Uses the public setters, so the finite check and dataChanged() also apply here.
void OdDbOrdinateDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setOrigin(point); break;
    case 1: setDefiningPoint(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbOrdinateDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbOrdinateDimension*>(other)) m_data = src->m_data;
}

void OdDbOrdinateDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_data.definingPoint.transformBy(xform);
  m_data.leaderEndPoint.transformBy(xform);
  m_data.origin.transformBy(xform);
}

// The feature point and origin stay put, so the measurement does not change.
void OdDbOrdinateDimension::translateDependentPoints(const OdGeVector3d& offset) { m_data.leaderEndPoint += offset; }

// The leader end, and the text with it, keep their offset from the feature point; a moved origin
// only changes what is measured.
void OdDbOrdinateDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  // Index 1 is the feature point's slot in assocPoint(), and m_data must already hold its new
  // position. A move from (1, 1) to (4, 1) shifts the leader end by (3, 0).
  const OdGeVector3d moved = m_data.definingPoint - before[1];
  m_data.leaderEndPoint += moved;
  if (text != nullptr) *text += moved;
}
