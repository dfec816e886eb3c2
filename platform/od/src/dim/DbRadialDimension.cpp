/*
 * Keeps the defining data of a radial dimension and measures the radius from the centre to the
 * chord point. Associations reach the two points by slot, 0 for the chord point and 1 for the
 * centre, and carryDependentPoints() receives the old positions in the same numbering. Each setter
 * checks its value, calls dataChanged() and only then writes.
 */
#include "DbRadialDimension.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbRadialDimension, OdDbDimension, L"DIMENSION")

OdDbRadialDimension::OdDbRadialDimension() = default;

void OdDbRadialDimension::setCenter(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.center = point;
}

void OdDbRadialDimension::setChordPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.chordPoint = point;
}

void OdDbRadialDimension::setLeaderLength(double length) {
  requireFinite(length);
  dataChanged();
  m_data.leaderLength = length;
}

void OdDbRadialDimension::setExtArcStartAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcStartAngle = angle;
}

void OdDbRadialDimension::setExtArcEndAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcEndAngle = angle;
}

double OdDbRadialDimension::measurement() const {
  // The offset is reduced to the dimension's plane first, so a difference in height does not
  // lengthen the radius.
  return inPlane(m_data.chordPoint - m_data.center, normal()).length();
}

OdGePoint3d OdDbRadialDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.chordPoint;
    case 1: return m_data.center;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRadialDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setChordPoint(point); break;
    case 1: setCenter(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRadialDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  // A source of another dimension kind passes on only what the base class copies.
  if (auto src = dynamic_cast<const OdDbRadialDimension*>(other)) m_data = src->m_data;
}

void OdDbRadialDimension::transformPoints(const OdGeMatrix3d& xform) {
  const double start = transformAngle(m_data.extArcStartAngle, xform);
  const double end = transformAngle(m_data.extArcEndAngle, xform);
  m_data.center.transformBy(xform);
  m_data.chordPoint.transformBy(xform);
  // A length has no position to transform, so it takes the scale alone: 5 under a scale of 2
  // becomes 10.
  m_data.leaderLength *= xform.scale();
  m_data.extArcStartAngle = start;
  m_data.extArcEndAngle = end;
}

// Empty because both points are association slots and nothing else here has a position.
void OdDbRadialDimension::translateDependentPoints(const OdGeVector3d&) {}

// The chord point goes with the centre unless it was set itself; the text keeps its place against
// the radius, turning and scaling with it.
void OdDbRadialDimension::carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before,
                                               OdGePoint3d* text) {
  // When the centre moves from (0,0) to (2,0), a chord point at (5,0) goes to (7,0) and the radius
  // stays 5. This comes before the text is carried, which needs the new end of the radius.
  if (!slotsSet.contains(0)) m_data.chordPoint += m_data.center - before[1];
  if (text != nullptr)
    carryBesideSegment(before[1], before[0], *text, m_data.center, m_data.chordPoint, normal(), true, *text);
}
