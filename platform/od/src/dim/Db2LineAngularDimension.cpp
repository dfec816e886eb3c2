/*
 * Measures the angle between two lines, each given by two points, with an arc point that picks
 * which of the angles at their crossing is meant. Calculations project the points into the plane
 * of the normal and work there in 2D. The four line points are also reachable by slot number, and
 * carryDependentPoints expects the earlier positions in that same slot order. When the lines or
 * the text move, the arc point is recomputed to follow them.
 */
#include "Db2LineAngularDimension.h"
#include "DimBuild.h"
#include "DimSector.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDb2LineAngularDimension, OdDbDimension, L"DIMENSION")

OdDb2LineAngularDimension::OdDb2LineAngularDimension() = default;

void OdDb2LineAngularDimension::setXLine1Start(const OdGePoint3d& point) {
  // The check stands ahead of dataChanged and the store, so a point it refuses by throwing leaves
  // the dimension untouched. The other point setters keep this order.
  requireFinite(point);
  dataChanged();
  m_data.xLine1Start = point;
}

void OdDb2LineAngularDimension::setXLine1End(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine1End = point;
}

void OdDb2LineAngularDimension::setXLine2Start(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2Start = point;
}

void OdDb2LineAngularDimension::setXLine2End(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2End = point;
}

void OdDb2LineAngularDimension::setArcPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.arcPoint = point;
}

double OdDb2LineAngularDimension::measurement() const {
  // The plane has its origin at the arc point, which is why kOrigin stands for the arc point in
  // the sector call below.
  const DimPlane plane(normal(), m_data.arcPoint);
  const OdGePoint2d s1 = plane.to2d(m_data.xLine1Start), s2 = plane.to2d(m_data.xLine2Start);
  OdGePoint2d center;
  OdGeVector2d r1, r2;
  Sector sec;
  // Each line is passed as a start point and a direction. When no sector can be formed the
  // measurement is 0, not an error.
  if (!sectorBetweenLines(s1, plane.to2d(m_data.xLine1End) - s1, s2, plane.to2d(m_data.xLine2End) - s2,
                          OdGePoint2d::kOrigin, center, r1, r2, sec))
    return 0.0;
  return sec.sweep;
}

OdGePoint3d OdDb2LineAngularDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.xLine1Start;
    case 1: return m_data.xLine1End;
    case 2: return m_data.xLine2Start;
    case 3: return m_data.xLine2End;
    default: throw OdError_InvalidIndex();
  }
}

void OdDb2LineAngularDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    // Going through the setters keeps their finite check and change notice for points set by slot.
    case 0: setXLine1Start(point); break;
    case 1: setXLine1End(point); break;
    case 2: setXLine2Start(point); break;
    case 3: setXLine2End(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDb2LineAngularDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDb2LineAngularDimension*>(other)) m_data = src->m_data;
}

void OdDb2LineAngularDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_data.xLine1Start.transformBy(xform);
  m_data.xLine1End.transformBy(xform);
  m_data.xLine2Start.transformBy(xform);
  m_data.xLine2End.transformBy(xform);
  m_data.arcPoint.transformBy(xform);
}

namespace {

// Where the two lines meet in the plane of the normal.
bool vertexOf(const OdGePoint3d& s1, const OdGePoint3d& e1, const OdGePoint3d& s2, const OdGePoint3d& e2,
              const OdGeVector3d& normal, OdGePoint3d& vertex) {
  // The differences are converted as vectors, giving intersectLines a point and a direction for
  // each line. The vertex lies in the plane through s1, and it is not written when the function
  // returns false.
  const DimPlane plane(normal, s1);
  OdGePoint2d meet;
  if (!intersectLines(plane.to2d(s1), plane.to2d(e1 - s1), plane.to2d(s2), plane.to2d(e2 - s2), meet)) return false;
  vertex = plane.to3d(meet);
  return true;
}

}  // namespace

void OdDb2LineAngularDimension::translateDependentPoints(const OdGeVector3d& offset) { m_data.arcPoint += offset; }

// The arc point, and the text, keep their place in the angle between the lines, on the same side of
// each; lines that do not meet (parallel, before or after) leave them where they are.
void OdDb2LineAngularDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  const OdDb2LineAngularDimData& d = m_data;
  OdGePoint3d was, now;
  // The before array holds the old line points, while m_data must already hold the new ones. If
  // lines from (0,0) to (1,0) and from (0,0) to (0,1) both shift by (5,0), was is (0,0) and now is
  // (5,0). Both crossings are found before a point is changed.
  if (!vertexOf(before[0], before[1], before[2], before[3], normal(), was) ||
      !vertexOf(d.xLine1Start, d.xLine1End, d.xLine2Start, d.xLine2End, normal(), now))
    return;
  // The text pointer may be null, in which case just the arc point is carried.
  for (OdGePoint3d* p : {&m_data.arcPoint, text})
    if (p != nullptr)
      carryInAngle(was, before[1] - before[0], before[3] - before[2], *p, now, d.xLine1End - d.xLine1Start,
                   d.xLine2End - d.xLine2Start, normal(), *p);
}

// The arc point keeps its direction from where the lines cross, so the arc stays in its sector.
void OdDb2LineAngularDimension::carryLineToText(const OdDbDimBuildContext& ctx) {
  const DimPlane plane(normal(), m_data.arcPoint);
  const OdGePoint2d s1 = plane.to2d(m_data.xLine1Start), e1 = plane.to2d(m_data.xLine1End);
  const OdGePoint2d s2 = plane.to2d(m_data.xLine2Start), e2 = plane.to2d(m_data.xLine2End);
  OdGePoint2d c;
  OdGeVector2d r1, r2;
  Sector sec;
  // Only the crossing point c is used afterwards. Lines that give no sector leave the arc point
  // where it was.
  if (!sectorBetweenLines(s1, e1 - s1, s2, e2 - s2, OdGePoint2d::kOrigin, c, r1, r2, sec)) return;
  // The plane was built on the old arc point, so kOrigin passes that old position as the direction
  // to keep from c.
  m_data.arcPoint = plane.to3d(OdDbDimBuild::arcPointThroughUserText(ctx, plane, c, OdGePoint2d::kOrigin));
}
