/*
 * Keeps a chain of vertices whose last point is tied to an annotation: a text, a tolerance frame
 * or a block reference. The vertices and flags are the stored state; pieces() builds drawable
 * entities from them on demand, and drawing, picking, snapping, extents and exploding work from
 * that list. evaluateFrom() derives the offset and the hook from the annotation, while modified()
 * goes the other way and moves the last vertex after the annotation. The vertex setters refresh
 * neither offset nor hook, so evaluateLeader() has to follow them when those must be current.
 */
#include "DbLeader.h"
#include "DbDatabase.h"
#include "DbBlockReference.h"
#include "DbIdMapping.h"
#include "DbFcf.h"
#include "DbMText.h"
#include "DimAssocOwner.h"
#include "DimBuild.h"
#include "../db/DbDatabaseImpl.h"
#include "Ge/GePlane.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbLeader, OdDbEntity, L"LEADER")

namespace {
// A last segment closer than this to the annotation's direction needs no hook line (15 degrees).
const double kHookAngle = Oda::kPi / 12.0;

// Where an annotation is inserted and which way it reads; false for an object that is none.
bool annotationFrame(const OdDbObject* obj, OdGePoint3d& location, OdGeVector3d& direction, bool& hooked) {
  if (OdDbMTextPtr text = OdDbMText::cast(obj)) {
    location = text->location();
    direction = text->direction();
    hooked = true;
  } else if (OdDbFcfPtr frame = OdDbFcf::cast(obj)) {
    location = frame->location();
    direction = frame->direction();
    hooked = true;
  } else if (OdDbBlockReferencePtr ref = OdDbBlockReference::cast(obj)) {
    location = ref->position();
    // World X stands in for a reading direction; the rotation of the reference is not looked at.
    // As hooked is false, the direction then decides nothing but the sign of the stored hook
    // direction.
    direction = OdGeVector3d::kXAxis;
    hooked = false;
  } else {
    return false;
  }
  return true;
}

// A leader's arrowhead, and its hook line, are DIMASZ long whatever DIMTSZ says.
double leaderArrowSize(const OdDbDimVarsImpl::Snapshot& vars, const OdDbDimBuildContext& ctx) {
  // ctx.scale must have been filled by readVars() before this is called.
  return vars.asz * ctx.scale;
}
}  // namespace

OdDbLeader::OdDbLeader() = default;

OdGePoint3d OdDbLeader::vertexAt(int index) const {
  if (index < 0 || index >= numVertices()) throw OdError_InvalidIndex();
  return m_vertices[static_cast<unsigned>(index)];
}

// The index is checked before the write assertion, so a bad index throws with the leader
// unchanged. The annotation offset is left as it was, which is why modified() calls evaluateFrom()
// right after this.
bool OdDbLeader::setVertexAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numVertices()) throw OdError_InvalidIndex();
  requireFinite(point);
  assertWriteEnabled();
  m_vertices[static_cast<unsigned>(index)] = point;
  return true;
}

bool OdDbLeader::appendVertex(const OdGePoint3d& point) {
  requireFinite(point);
  assertWriteEnabled();
  m_vertices.append(point);
  return true;
}

bool OdDbLeader::removeLastVertex() {
  if (m_vertices.isEmpty()) return false;
  assertWriteEnabled();
  m_vertices.removeLast();
  return true;
}

// On a leader without vertices both of these throw: lastVertex() then asks for index -1. Callers
// have to check for an empty leader first.
OdGePoint3d OdDbLeader::firstVertex() const { return vertexAt(0); }
OdGePoint3d OdDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }

void OdDbLeader::setPlane(const OdGePlane& plane) {
  assertWriteEnabled();
  m_normal = plane.normal();
  // pieces() draws in the plane through the first vertex with this normal, so the vertices are
  // brought into the new plane together with the change of normal.
  for (OdGePoint3d& p : m_vertices) p = p.orthoProject(plane);
}

void OdDbLeader::enableArrowHead() {
  assertWriteEnabled();
  m_arrowHead = true;
}

void OdDbLeader::disableArrowHead() {
  assertWriteEnabled();
  m_arrowHead = false;
}

void OdDbLeader::setToSplineLeader() {
  assertWriteEnabled();
  m_splined = true;
}

void OdDbLeader::setToStraightLeader() {
  assertWriteEnabled();
  m_splined = false;
}

// The annotation keeps a leader in the drawing among its persistent reactors, so that the leader's
// end follows it when it changes.
void OdDbLeader::followAnnotation(const OdDbObjectId& annotation, bool follow) {
  // Without an id of its own the leader has nothing to register, so the call does nothing;
  // attachAnnotation() still stores the annotation's id.
  if (objectId().isNull() || annotation.isNull()) return;
  OdDbObjectPtr obj = annotation.openObject(OdDb::kForWrite);
  if (obj.isNull()) return;
  if (follow)
    obj->addPersistentReactor(objectId());
  else
    obj->removePersistentReactor(objectId());
}

void OdDbLeader::attachAnnotation(const OdDbObjectId& annotation) {
  assertWriteEnabled();
  // Attaching the same annotation again must not touch its reactors. Otherwise the old annotation
  // is released while m_annotation still names it, and only then is the new one stored and
  // followed. Offset and hook wait for evaluateLeader().
  if (annotation == m_annotation) return;
  followAnnotation(m_annotation, false);
  m_annotation = annotation;
  followAnnotation(m_annotation, true);
}

void OdDbLeader::detachAnnotation() {
  assertWriteEnabled();
  followAnnotation(m_annotation, false);
  m_annotation.setNull();
  // A hook leads into an annotation, so it goes with it. The old offset stays behind, but
  // modified() returns early while the annotation id is null.
  m_hookLine = false;
}

void OdDbLeader::modified(const OdDbObject* obj) {
  OdDbEntity::modified(obj);
  OdGePoint3d location;
  OdGeVector3d direction;
  bool hooked = false;
  // The empty check protects lastVertex() below, which would throw. annotationFrame() comes last
  // because it fills the three locals and needs a non-null object.
  if (!obj || m_annotation.isNull() || obj->objectId() != m_annotation || m_vertices.isEmpty() ||
      !annotationFrame(obj, location, direction, hooked))
    return;
  // Transformed together with its annotation by one matrix, the leader is left to the command: it
  // moves once, whichever of the two goes first.
  if (const OdUInt64 set = sharedTransformationSet()) {
    annotationTransformed(set, obj);
    return;
  }
  // The stored offset is held fixed and the end follows: with offset (2, 0, 0), an annotation
  // moved to (13, 5, 0) puts the last vertex at (11, 5, 0).
  const OdGePoint3d end = location - m_annotationOffset;
  // An end that is already in place returns before upgradeOpen(), so a change that does not move
  // the annotation never opens the leader for writing.
  if (end.isEqualTo(lastVertex()) || !(isWriteEnabled() || upgradeOpen() == eOk)) return;
  setVertexAt(numVertices() - 1, end);
  // Taken from the new end, the offset comes out the same as before; what this call refreshes is
  // the hook, since the last segment now has another direction.
  evaluateFrom(obj);
}

void OdDbLeader::setAnnotationOffset(const OdGeVector3d& offset) {
  assertWriteEnabled();
  m_annotationOffset = offset;
}

// Here the end stays put and the offset adapts, the reverse of modified(). Having no annotation,
// no vertices or an annotation that does not open is not an error.
OdResult OdDbLeader::evaluateLeader() {
  if (m_annotation.isNull() || m_vertices.isEmpty()) return eOk;
  OdDbObjectPtr obj = m_annotation.openObject();
  if (obj.isNull()) return eOk;
  evaluateFrom(obj.get());
  return eOk;
}

// Needs at least one vertex, because lastVertex() throws on an empty leader. An object that is no
// annotation leaves everything as it was.
void OdDbLeader::evaluateFrom(const OdDbObject* obj) {
  OdGePoint3d location;
  OdGeVector3d direction;
  bool hooked = false;
  if (!annotationFrame(obj, location, direction, hooked)) return;
  assertWriteEnabled();
  const OdGePoint3d last = lastVertex();
  // The offset runs from the leader's end to the annotation, and its sign along the reading
  // direction picks the hook's side below: offset (-3, 0, 0) with direction (1, 0, 0) gives -3, so
  // the hook points along (-1, 0, 0).
  m_annotationOffset = location - last;
  // A direction square to the leader's plane projects to nothing; the arbitrary axis of the normal
  // then keeps the hook direction usable.
  OdGeVector3d dir = inPlane(direction, m_normal).normal();
  if (dir.isZeroLength()) dir = odgeArbitraryXAxis(m_normal);
  // The hook leads into the annotation from the side the annotation lies on.
  m_hookDirection = m_annotationOffset.dotProduct(dir) < 0.0 ? -dir : dir;
  m_hookLine = hooked && needsHook(m_hookDirection);
}

bool OdDbLeader::needsHook(const OdGeVector3d& hookDirection) const {
  if (numVertices() < 2) return false;
  const OdGeVector3d segment = inPlane(lastVertex() - vertexAt(numVertices() - 2), m_normal);
  // A last segment (10, 1, 0) lies about 5.7 degrees off a hook along X and gets none; (10, 5, 0)
  // lies about 26.6 degrees off and gets one. A segment of zero length has no angle to test.
  return !segment.isZeroLength() && segment.angleTo(hookDirection) > kHookAngle;
}

// Answers what hook the leader would have for a given direction without storing anything. A zero
// vector means no hook; otherwise the length is the one pieces() draws.
OdGeVector3d OdDbLeader::hookLineFor(const OdGeVector3d& towards) const {
  const OdGeVector3d along = inPlane(towards, m_normal);
  if (along.isZeroLength()) return OdGeVector3d();
  const OdGeVector3d dir = along.normal();
  if (!needsHook(dir)) return OdGeVector3d();
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  OdDbDimBuildContext ctx;
  OdDbDimBuild::readVars(vars, ctx);
  return dir * leaderArrowSize(vars, ctx);
}

bool OdDbLeader::hooksInto(const OdDbObject* annotation) {
  OdGePoint3d location;
  OdGeVector3d direction;
  bool hooked = false;
  return annotation && annotationFrame(annotation, location, direction, hooked) && hooked;
}

void OdDbLeader::setAnnotative(bool annotative) {
  assertWriteEnabled();
  m_annotative = annotative;
}

// ---------------------------------------------------------------------------------------------
// Geometry

OdArray<OdDbEntityPtr> OdDbLeader::pieces() const {
  OdDbDimGraphics g;
  // A single vertex makes no line, so the list stays empty and the leader draws nothing.
  if (m_vertices.size() < 2) return g.pieces;
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  OdDbDimBuildContext ctx;
  OdDbDimBuild::readVars(vars, ctx);
  const DimPlane plane(m_normal, m_vertices[0]);
  // A curve needs three points; a splined leader with two vertices is drawn as a straight segment.
  if (m_splined && m_vertices.size() >= 3) {
    OdArray<OdGePoint2d> points;
    for (const OdGePoint3d& p : m_vertices) points.append(plane.to2d(p));
    OdDbDimBuild::addSpline(g, ctx, plane, points, DimPart::kDimLine);
  } else {
    for (unsigned i = 1; i < m_vertices.size(); ++i)
      OdDbDimBuild::addLine(g, ctx, plane, plane.to2d(m_vertices[i - 1]), plane.to2d(m_vertices[i]), DimPart::kDimLine);
  }
  // This replaces the size readVars() left in ctx, and must come before the hook and the arrowhead
  // are built. With asz 0.18 and scale 2 the hook is 0.36 long.
  ctx.arrows.size = leaderArrowSize(vars, ctx);
  const OdGePoint2d last = plane.to2d(m_vertices.last());
  if (m_hookLine)
    OdDbDimBuild::addLine(g, ctx, plane, last, last + plane.to2d(m_hookDirection) * ctx.arrows.size, DimPart::kDimLine);
  // The arrowhead points from the second vertex out through the first. If unit() finds no
  // direction between them, no arrowhead is added.
  OdGeVector2d dir;
  if (m_arrowHead && unit(plane.to2d(m_vertices[0]) - plane.to2d(m_vertices[1]), dir))
    OdDbDimBuild::addArrow(g, ctx, plane, plane.to2d(m_vertices[0]), dir, OdDbDimBuild::arrowKindOf(vars.ldrblk));
  return g.pieces;
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_normal;
  // A matrix that flattens the normal is refused before anything has been changed.
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  for (OdGePoint3d& p : m_vertices) p.transformBy(xform);
  m_normal = n.normalize();
  m_hookDirection = (xform * m_hookDirection).normal();
  m_annotationOffset = xform * m_annotationOffset;
  // When leader and annotation move in one set, whichever comes second does the evaluation. If the
  // annotation has already reported this set, that is here; otherwise annotationTransformed() does
  // it later, told by the serial stored here.
  if (const OdUInt64 set = sharedTransformationSet()) {
    m_transformedInSet = set;
    if (m_annotationTransformedInSet == set) {
      OdDbObjectPtr annotation = m_annotation.openObject();
      if (!annotation.isNull()) evaluateFrom(annotation.get());
    }
  }
  odDbDimAssocOwnerTransformed(this, xform);
  return eOk;
}

// Returns 0 unless both the leader and its annotation belong to the database's current set;
// callers read 0 as no shared transformation.
OdUInt64 OdDbLeader::sharedTransformationSet() const {
  const OdDbDatabase* db = database();
  if (!db || m_annotation.isNull() || !db->isInTransformationSet(objectId()) || !db->isInTransformationSet(m_annotation))
    return 0;
  return db->impl()->transformationSet().serial;
}

// The matrix carries the annotation's insertion point, but a frame kept readable through a mirror
// stands elsewhere in the image of its box: once both have been transformed, in either order, the
// offset is taken again from the annotation as it now stands.
void OdDbLeader::annotationTransformed(OdUInt64 set, const OdDbObject* annotation) {
  m_annotationTransformedInSet = set;
  if (m_transformedInSet == set && (isWriteEnabled() || upgradeOpen() == eOk)) evaluateFrom(annotation);
}

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& extents) const {
  // The vertices are added on their own as well, so a leader with one vertex has extents although
  // pieces() is empty. The output is written only on success.
  if (m_vertices.isEmpty()) return eInvalidExtents;
  OdGeExtents3d result;
  for (const OdGePoint3d& p : m_vertices) result.addPoint(p);
  for (const OdDbEntityPtr& piece : pieces()) {
    OdGeExtents3d e;
    if (piece->getGeomExtents(e) == eOk) result.addExt(e);
  }
  extents = result;
  return eOk;
}

OdResult OdDbLeader::explode(OdRxObjectPtrArray& entitySet) const {
  for (const OdDbEntityPtr& piece : pieces()) {
    if (!layerId().isNull()) piece->setLayer(layerId());
    // Outside the leader there is nothing for a ByBlock colour or lineweight to inherit from, so
    // the leader's own values are put in.
    if (piece->color().isByBlock()) piece->setColor(color());
    if (piece->lineWeight() == OdDb::kLnWtByBlock) piece->setLineWeight(lineWeight());
    entitySet.append(OdRxObjectPtr(piece.get()));
  }
  return eOk;
}

OdResult OdDbLeader::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                    OdArray<OdGePoint3d>& snapPoints) const {
  for (const OdDbEntityPtr& piece : pieces())
    piece->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
  return eOk;
}

// Returns -1 when nothing is hit. The marker is the position of the nearest piece in pieces(), and
// is also 0 without a hit, so the distance must be checked first. On a tie the earlier piece
// stays.
double OdDbLeader::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  OdGsMarker index = 0, hit = 0;
  for (const OdDbEntityPtr& piece : pieces()) {
    const double d = piece->pickDistance(point, viewDir, nullptr);
    if (d >= 0.0 && (best < 0.0 || d < best)) {
      best = d;
      hit = index;
    }
    ++index;
  }
  if (marker) *marker = hit;
  return best;
}

bool OdDbLeader::worldDraw(OdGiWorldDraw* wd) const {
  if (!wd) return true;
  for (const OdDbEntityPtr& piece : pieces()) wd->geometry().draw(piece.get());
  return true;
}

void OdDbLeader::copyFrom(const OdRxObject* other) {
  OdDbEntity::copyFrom(other);
  const OdDbLeader* src = dynamic_cast<const OdDbLeader*>(other);
  // An object of another type passes on its entity data only. The two transformation set serials
  // are not among the members copied below.
  if (!src) return;
  copyStyleFrom(*src);
  m_vertices = src->m_vertices;
  m_normal = src->m_normal;
  m_arrowHead = src->m_arrowHead;
  m_splined = src->m_splined;
  m_hookLine = src->m_hookLine;
  m_hookDirection = src->m_hookDirection;
  m_annotation = src->m_annotation;
  m_annotationOffset = src->m_annotationOffset;
  m_annotative = src->m_annotative;
}

void OdDbLeader::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbDimStyledEntity::getReferencedIds(ids);
  if (!m_annotation.isNull()) ids.append(m_annotation);
}

void OdDbLeader::translateIds(const OdDbIdMapping& idMap) {
  OdDbDimStyledEntity::translateIds(idMap);
  // The annotation is part of the leader's references, so a copied leader points at whatever the
  // mapping gives for it.
  m_annotation = idMap.translate(m_annotation);
}
