/*
 * Represents a filled triangle or quadrilateral by four corners and a normal. The corners are
 * stored in crossing order, with the third opposite the first edge's start, so getOutline()
 * reorders them and drops repeats before drawing, snapping or picking. Extents, copying and the
 * digest use the stored corners directly.
 */
#include "DbSolid.h"
#include "ContentDigest.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"

ODRX_DEFINE_MEMBERS2(OdDbSolid, OdDbEntity, L"SOLID");

OdDbSolid::OdDbSolid() = default;

OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
    : m_points{p0, p1, p2, p3} {}

// A triangle is stored with its third corner doubled; getOutline() removes the repeat.
OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2)
    : OdDbSolid(p0, p1, p2, p2) {}

OdResult OdDbSolid::getPointAt(int index, OdGePoint3d& point) const {
  if (index < 0 || index > 3) return eInvalidIndex;
  point = m_points[index];
  return eOk;
}

OdResult OdDbSolid::setPointAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index > 3) return eInvalidIndex;
  assertWriteEnabled();
  m_points[index] = point;
  return eOk;
}

void OdDbSolid::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

void OdDbSolid::getOutline(OdGePoint3dArray& outline) const {
  outline.clear();
  // Corners 2 and 3 are swapped to walk around the edge without crossing it. A triangle stored as
  // A, B, C, C is visited as A, B, C, C and comes out as A, B, C.
  for (int i : {0, 1, 3, 2}) {
    const OdGePoint3d& p = m_points[i];
    if (outline.isEmpty() || !outline.last().isEqualTo(p)) outline.append(p);
  }
  // The loop compares neighbours only, so the last corner still has to be checked against the
  // first. A fully collapsed solid leaves one point.
  if (outline.size() > 1 && outline.first().isEqualTo(outline.last())) outline.removeLast();
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& xform) {
  // The normal follows the plane: the cross product of two turned in-plane axes.
  const OdGeVector3d a = m_normal.perpVector();
  // A mirror through the XY plane leaves both axes of a solid with normal (0,0,1) unchanged, so
  // the normal stays; transforming it directly would give (0,0,-1).
  const OdGeVector3d normal = (xform * a).crossProduct(xform * m_normal.crossProduct(a));
  assertWriteEnabled();
  for (OdGePoint3d& p : m_points) p = xform * p;
  // If the plane collapses, there is no new direction to take and the old normal is kept.
  if (!normal.isZeroLength()) m_normal = normal.normal();
  return eOk;
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const {
  // Collected in a fresh box so that earlier contents of the caller's extents do not enlarge the
  // result.
  OdGeExtents3d box;
  for (const OdGePoint3d& p : m_points) box.addPoint(p);
  extents = box;
  return eOk;
}

OdResult OdDbSolid::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                   const OdGeMatrix3d&, OdArray<OdGePoint3d>& snapPoints) const {
  OdGePoint3dArray outline;
  getOutline(outline);
  const unsigned n = outline.size();
  if (mode == OdDb::kOsModeEnd) snapPoints.append(outline);
  // A single remaining point has no edge, hence no midpoint.
  if (mode == OdDb::kOsModeMid && n > 1)
    for (unsigned i = 0; i < n; ++i) snapPoints.append(outline[i] + (outline[(i + 1) % n] - outline[i]) * 0.5);
  return eOk;
}

double OdDbSolid::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  if (marker) *marker = 0;
  OdGePoint3dArray outline;
  getOutline(outline);
  return OdOutline::projectedDistance(outline, true, point, viewDir);
}

bool OdDbSolid::worldDraw(OdGiWorldDraw* wd) const {
  OdGePoint3dArray outline;
  getOutline(outline);
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  const OdGiFillType fill = traits.fillType();
  traits.setFillType(kOdGiFillAlways);
  wd->geometry().polygon(static_cast<OdInt32>(outline.size()), outline.getPtr());
  // The traits outlive this call, so the caller's fill type is put back for whatever is drawn
  // next.
  traits.setFillType(fill);
  return true;
}

void OdDbSolid::copyFrom(const OdRxObject* other) {
  OdDbSolidPtr src = OdDbSolid::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  for (int i = 0; i < 4; ++i) m_points[i] = src->m_points[i];
  m_normal = src->m_normal;
}

bool OdDbSolid::digestOwnContents(OdDbContentDigest& digest) const {
  // Feeds the corners in stored order, so the same shape with its corners listed differently gives
  // the digest different input.
  for (const OdGePoint3d& p : m_points) digest.add(p);
  digest.add(m_normal);
  return true;
}
