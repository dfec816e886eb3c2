/*
 * Models a diameter dimension by two opposite chord points, with the centre derived as their
 * midpoint and not stored. Slot 0 is the chord point and slot 1 that centre, so an association can
 * follow a circle's centre. Leader length and extension arc angles are kept beside the points and
 * change under a transform.
 */
#include "DbDiametricDimension.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbDiametricDimension, OdDbDimension, L"DIMENSION")

OdDbDiametricDimension::OdDbDiametricDimension() = default;

void OdDbDiametricDimension::setChordPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.chordPoint = point;
}

void OdDbDiametricDimension::setFarChordPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.farChordPoint = point;
}

void OdDbDiametricDimension::setLeaderLength(double length) {
  requireFinite(length);
  dataChanged();
  m_data.leaderLength = length;
}

void OdDbDiametricDimension::setExtArcStartAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcStartAngle = angle;
}

void OdDbDiametricDimension::setExtArcEndAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcEndAngle = angle;
}

double OdDbDiametricDimension::measurement() const {
  return inPlane(m_data.chordPoint - m_data.farChordPoint, normal()).length();
}

OdGePoint3d OdDbDiametricDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.chordPoint;
    case 1: return m_data.farChordPoint + (m_data.chordPoint - m_data.farChordPoint) * 0.5;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbDiametricDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    // The far chord point stays, so the centre shifts as well: with it at (0,0), moving the chord
    // point from (10,0) to (14,0) takes slot 1 from (5,0) to (7,0).
    case 0: setChordPoint(point); break;
    case 1: {
      requireFinite(point);
      // Both chord points take the same move, which keeps the diameter: chord (10,0) and far (0,0)
      // with a new centre (5,3) become (10,3) and (0,3).
      const OdGeVector3d move = point - assocPoint(1);
      dataChanged();
      m_data.chordPoint += move;
      m_data.farChordPoint += move;
      break;
    }
    default: throw OdError_InvalidIndex();
  }
}

void OdDbDiametricDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbDiametricDimension*>(other)) m_data = src->m_data;
}

void OdDbDiametricDimension::transformPoints(const OdGeMatrix3d& xform) {
  const double start = transformAngle(m_data.extArcStartAngle, xform);
  const double end = transformAngle(m_data.extArcEndAngle, xform);
  m_data.chordPoint.transformBy(xform);
  m_data.farChordPoint.transformBy(xform);
  // A length has no position, so just the matrix's scale applies: 3 under a factor of 2 becomes 6.
  m_data.leaderLength *= xform.scale();
  m_data.extArcStartAngle = start;
  m_data.extArcEndAngle = end;
}

// Both stored points define the slots, and lengths and angles do not shift.
void OdDbDiametricDimension::translateDependentPoints(const OdGeVector3d&) {}

// The text keeps its place against the diameter, turning and scaling with it. before[1] is the
// centre: the far chord point stood opposite the chord point about it.
void OdDbDiametricDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  if (text != nullptr)
    carryBesideSegment(before[1], before[0], *text, assocPoint(1), m_data.chordPoint, normal(), true, *text);
}
