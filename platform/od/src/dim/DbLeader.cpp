#include "DbLeader.h"
#include "DbBlockReference.h"
#include "DbIdMapping.h"
#include "DbFcf.h"
#include "DbMText.h"
#include "DimBuild.h"
#include "Ge/GePlane.h"

using namespace OdDbDimGeom;

ODRX_DEFINE_MEMBERS2(OdDbLeader, OdDbEntity, L"LEADER")

namespace {
// A last segment closer than this to the annotation's direction needs no hook line (15 degrees).
const double kHookAngle = Oda::kPi / 12.0;

// Where an annotation is inserted and which way it reads; false for an object that is none.
bool annotationFrame(const OdDbObjectId& id, OdGePoint3d& location, OdGeVector3d& direction, bool& hooked) {
  OdDbObjectPtr obj = id.openObject();
  if (OdDbMTextPtr text = OdDbMText::cast(obj.get())) {
    location = text->location();
    direction = text->direction();
    hooked = true;
  } else if (OdDbFcfPtr frame = OdDbFcf::cast(obj.get())) {
    location = frame->location();
    direction = frame->direction();
    hooked = true;
  } else if (OdDbBlockReferencePtr ref = OdDbBlockReference::cast(obj.get())) {
    location = ref->position();
    direction = OdGeVector3d::kXAxis;
    hooked = false;
  } else {
    return false;
  }
  return true;
}
}  // namespace

OdDbLeader::OdDbLeader() = default;

OdGePoint3d OdDbLeader::vertexAt(int index) const {
  if (index < 0 || index >= numVertices()) throw OdError_InvalidIndex();
  return m_vertices[static_cast<unsigned>(index)];
}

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

OdGePoint3d OdDbLeader::firstVertex() const { return vertexAt(0); }
OdGePoint3d OdDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }

void OdDbLeader::setPlane(const OdGePlane& plane) {
  assertWriteEnabled();
  m_normal = plane.normal();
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

void OdDbLeader::attachAnnotation(const OdDbObjectId& annotation) {
  assertWriteEnabled();
  m_annotation = annotation;
}

void OdDbLeader::detachAnnotation() {
  assertWriteEnabled();
  m_annotation.setNull();
  m_hookLine = false;
}

void OdDbLeader::setAnnotationOffset(const OdGeVector3d& offset) {
  assertWriteEnabled();
  m_annotationOffset = offset;
}

OdResult OdDbLeader::evaluateLeader() {
  OdGePoint3d location;
  OdGeVector3d direction;
  bool hooked = false;
  if (m_annotation.isNull() || m_vertices.isEmpty() || !annotationFrame(m_annotation, location, direction, hooked))
    return eOk;
  assertWriteEnabled();
  const OdGePoint3d last = lastVertex();
  m_annotationOffset = location - last;
  OdGeVector3d dir = inPlane(direction, m_normal).normal();
  if (dir.isZeroLength()) dir = odgeArbitraryXAxis(m_normal);
  // The hook leads into the annotation from the side the annotation lies on.
  m_hookDirection = m_annotationOffset.dotProduct(dir) < 0.0 ? -dir : dir;
  m_hookLine = false;
  if (hooked && numVertices() >= 2) {
    const OdGeVector3d segment = inPlane(last - vertexAt(numVertices() - 2), m_normal);
    const double angle = segment.angleTo(m_hookDirection);
    m_hookLine = !segment.isZeroLength() && angle > kHookAngle;
  }
  return eOk;
}

void OdDbLeader::setAnnotative(bool annotative) {
  assertWriteEnabled();
  m_annotative = annotative;
}

// ---------------------------------------------------------------------------------------------
// Geometry

OdArray<OdDbEntityPtr> OdDbLeader::pieces() const {
  OdDbDimGraphics g;
  if (m_vertices.size() < 2) return g.pieces;
  const OdDbDimVarsImpl::Snapshot vars = OdDbDimVarsImpl::resolve(dimensionStyle(), dimVarOverrides());
  OdDbDimBuildContext ctx;
  OdDbDimBuild::readVars(vars, ctx);
  const DimPlane plane(m_normal, m_vertices[0]);
  for (unsigned i = 1; i < m_vertices.size(); ++i)
    OdDbDimBuild::addLine(g, ctx, plane, plane.to2d(m_vertices[i - 1]), plane.to2d(m_vertices[i]), DimPart::kDimLine);
  ctx.arrows.size = vars.asz * ctx.scale;  // leaders take DIMASZ whatever DIMTSZ says
  const OdGePoint2d last = plane.to2d(m_vertices.last());
  if (m_hookLine)
    OdDbDimBuild::addLine(g, ctx, plane, last, last + plane.to2d(m_hookDirection) * ctx.arrows.size, DimPart::kDimLine);
  OdGeVector2d dir;
  if (m_arrowHead && unit(plane.to2d(m_vertices[0]) - plane.to2d(m_vertices[1]), dir))
    OdDbDimBuild::addArrow(g, ctx, plane, plane.to2d(m_vertices[0]), dir, OdDbDimBuild::arrowKindOf(vars.ldrblk));
  return g.pieces;
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& xform) {
  OdGeVector3d n = xform * m_normal;
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  for (OdGePoint3d& p : m_vertices) p.transformBy(xform);
  m_normal = n.normalize();
  m_hookDirection = (xform * m_hookDirection).normal();
  m_annotationOffset = xform * m_annotationOffset;
  return eOk;
}

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& extents) const {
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
  m_annotation = idMap.translate(m_annotation);
}
