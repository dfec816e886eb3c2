#include "DbArcDimension.h"
#include "DimBuild.h"
#include "DimSector.h"
#include <utility>

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbArcDimension, OdDbDimension, L"ARC_DIMENSION")

OdDbArcDimension::OdDbArcDimension() = default;

void OdDbArcDimension::setCenterPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.centerPoint = point;
}

void OdDbArcDimension::setXLine1Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine1Point = point;
}

void OdDbArcDimension::setXLine2Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.xLine2Point = point;
}

void OdDbArcDimension::setArcPoint(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.arcPoint = point;
}

void OdDbArcDimension::setIsPartial(bool partial) {
  dataChanged();
  m_data.isPartial = partial;
}

void OdDbArcDimension::setHasLeader(bool leader) {
  dataChanged();
  m_data.hasLeader = leader;
}

void OdDbArcDimension::setLeader1Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.leader1Point = point;
}

void OdDbArcDimension::setLeader2Point(const OdGePoint3d& point) {
  requireFinite(point);
  dataChanged();
  m_data.leader2Point = point;
}

double OdDbArcDimension::measurement() const {
  const DimPlane plane(normal(), m_data.centerPoint);
  const OdGeVector2d v1 = plane.to2d(m_data.xLine1Point).asVector();
  Sector sec;
  if (!measuredArc(v1, plane.to2d(m_data.xLine2Point).asVector(), sec)) return 0.0;
  return v1.length() * sec.sweep;
}

OdGePoint3d OdDbArcDimension::assocPoint(int slot) const {
  switch (slot) {
    case 0: return m_data.xLine1Point;
    case 1: return m_data.xLine2Point;
    case 2: return m_data.centerPoint;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbArcDimension::setAssocPoint(int slot, const OdGePoint3d& point) {
  switch (slot) {
    case 0: setXLine1Point(point); break;
    case 1: setXLine2Point(point); break;
    case 2: setCenterPoint(point); break;
    default: throw OdError_InvalidIndex();
  }
}

void OdDbArcDimension::copyFrom(const OdRxObject* other) {
  OdDbDimension::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbArcDimension*>(other)) m_data = src->m_data;
}

void OdDbArcDimension::transformPoints(const OdGeMatrix3d& xform) {
  for (OdGePoint3d* p : {&m_data.centerPoint, &m_data.xLine1Point, &m_data.xLine2Point, &m_data.arcPoint,
                         &m_data.leader1Point, &m_data.leader2Point})
    p->transformBy(xform);
  // The measured arc runs counter-clockwise about the normal; a mirror turns it round.
  if (xform.det() < 0.0) {
    std::swap(m_data.xLine1Point, m_data.xLine2Point);
    std::swap(m_data.leader1Point, m_data.leader2Point);
  }
}

void OdDbArcDimension::translateDependentPoints(const OdGeVector3d& offset) {
  m_data.arcPoint += offset;
  m_data.leader1Point += offset;
  m_data.leader2Point += offset;
}

// The arc point keeps its direction from the centre, so the arc stays on its side.
void OdDbArcDimension::carryLineToText(const OdDbDimBuildContext& ctx) {
  const DimPlane plane(normal(), m_data.centerPoint);
  m_data.arcPoint =
      plane.to3d(OdDbDimBuild::arcPointThroughUserText(ctx, plane, OdGePoint2d::kOrigin, plane.to2d(m_data.arcPoint)));
}

namespace {

// The arc from the first point counter-clockwise to the second about the centre, in a plane.
struct MeasuredArc {
  DimPlane plane;
  Sector sector;
  double radius = 0.0;
  bool valid = false;

  MeasuredArc(const OdGeVector3d& n, const OdGePoint3d& c, const OdGePoint3d& p1, const OdGePoint3d& p2)
      : plane(n, c) {
    const OdGeVector2d v1 = plane.to2d(p1).asVector();
    radius = v1.length();
    valid = measuredArc(v1, plane.to2d(p2).asVector(), sector);
  }
};

}  // namespace

// The arc point, the leader points and the text keep their place against the measured arc: their
// angle from its first end as a share of its sweep, their distance off the arc; an arc that has no
// sweep carries them with its centre.
void OdDbArcDimension::carryDependentPoints(const OdIntArray&, const OdGePoint3d* before, OdGePoint3d* text) {
  const MeasuredArc was(normal(), before[2], before[0], before[1]);
  const MeasuredArc now(normal(), m_data.centerPoint, m_data.xLine1Point, m_data.xLine2Point);
  for (OdGePoint3d* p : {&m_data.arcPoint, &m_data.leader1Point, &m_data.leader2Point, text}) {
    if (p == nullptr) continue;
    const OdGeVector2d v = was.plane.to2d(*p).asVector();
    if (!was.valid || !now.valid || !(v.length() > lengthTol())) {
      *p += m_data.centerPoint - before[2];
      continue;
    }
    const double share = ccwSweep(was.sector.start, angleOf(v)) / was.sector.sweep;
    const double off = (*p - before[2]).dotProduct(normal());
    *p = now.plane.to3d(OdGePoint2d::kOrigin + unitAt(now.sector.start + share * now.sector.sweep) *
                                                   (now.radius + v.length() - was.radius)) + normal() * off;
  }
}
