/*
 * Keeps the defining data of a radial dimension that also has an override centre and a jog. The
 * measurement uses the true centre and the chord point, so the override centre does not affect it.
 * Those two points are the association slots, 1 and 0; the override centre, the jog point and the
 * text depend on them and are moved along by the translate and carry methods.
 */
#include "DbRadialDimensionLarge.h"
#include "DimGeom.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbRadialDimensionLarge, OdDbDimension, L"LARGE_RADIAL_DIMENSION")

OdDbRadialDimensionLarge::OdDbRadialDimensionLarge() = default;

void OdDbRadialDimensionLarge::setCenter(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.center = point;
}

void OdDbRadialDimensionLarge::setChordPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.chordPoint = point;
}

void OdDbRadialDimensionLarge::setOverrideCenter(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.overrideCenter = point;
}

void OdDbRadialDimensionLarge::setJogPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.jogPoint = point;
}

void OdDbRadialDimensionLarge::setJogAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.jogAngle = angle;
  // The flag, not the value, marks the angle as the dimension's own, so an explicit 0 counts as
  // set.
  m_data.jogAngleSet = true;
}

// Until an angle is set, the result follows dimjogang() and changes with it.
double OdDbRadialDimensionLarge::jogAngle() const { return m_data.jogAngleSet ? m_data.jogAngle : dimjogang(); }

void OdDbRadialDimensionLarge::setExtArcStartAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcStartAngle = angle;
}

void OdDbRadialDimensionLarge::setExtArcEndAngle(double angle) {
  requireFinite(angle);
  dataChanged();
  m_data.extArcEndAngle = angle;
}

double OdDbRadialDimensionLarge::measurement() const {
  // Measured within the dimension's plane, whatever the heights of the two points.
  return inPlane(m_data.chordPoint - m_data.center, normal()).length();
}

OdGePoint3d OdDbRadialDimensionLarge::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.chordPoint;
    case 1: return m_data.center;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRadialDimensionLarge::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setChordPoint(point); break;
    case 1: setCenter(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbRadialDimensionLarge::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  // Data is taken over only from the same kind of dimension, and includes whether the jog angle
  // was set.
  if (auto src = dynamic_cast<const OdDbRadialDimensionLarge*>(other)) m_data = src->m_data;
}

void OdDbRadialDimensionLarge::transformPoints(const OdGeMatrix3d& xform) {
  // Both angles are derived from the old values before any member is written.
  const double start = transformAngle(m_data.extArcStartAngle, xform);
  const double end = transformAngle(m_data.extArcEndAngle, xform);
  for (OdGePoint3d* p : {&m_data.center, &m_data.chordPoint, &m_data.overrideCenter, &m_data.jogPoint})
    p->transformBy(xform);
  m_data.extArcStartAngle = start;
  m_data.extArcEndAngle = end;
}

void OdDbRadialDimensionLarge::translateDependentPoints(const OdGeVector3d& offset) {
  // Only the dependent points shift here; the centre and the chord point are set through their
  // slots.
  m_data.overrideCenter += offset;
  m_data.jogPoint += offset;
}

// The chord point goes with the centre unless it was set itself; the override centre, the jog and
// the text keep their place against the radius, turning and scaling with it.
void OdDbRadialDimensionLarge::carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before,
                                                    OdGePoint3d* text) {
  // before[1] is the old centre. The chord point must reach its final place first, because the
  // loop below carries the other points from the old radius to the new one.
  if (!slotsSet.contains(0)) m_data.chordPoint += m_data.center - before[1];
  // text may be null, and the loop skips it; the other two entries are addresses of members.
  for (OdGePoint3d* p : {&m_data.overrideCenter, &m_data.jogPoint, text})
    if (p != nullptr)
      carryBesideSegment(before[1], before[0], *p, m_data.center, m_data.chordPoint, normal(), true, *p);
}
