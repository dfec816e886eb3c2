/*
 * Implements a polyline whose vertices are separate objects held in m_vertices, while the normal,
 * elevation, thickness, closure and default widths they share sit on the polyline itself.
 * Transforming, exploding, drawing and chain building first gather both into a temporary
 * OdDbBulgePolyline, which does the geometric work; transformBy alone writes the result back.
 * Copying, id translation, closing and erasing cover the vertices as well as the base class.
 */
#include "Db2dPolyline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "DbIdMapping.h"
#include "PolylineGeom.h"

ODRX_DEFINE_MEMBERS2(OdDb2dPolyline, OdDbCurve, L"POLYLINE")

namespace {
// Points and bulges keep the order of vertices, which lets transformBy write results back by
// index. The z of a vertex is dropped, since the polyline's elevation stands for it. The cast
// relies on the list holding only OdDb2dVertex objects, the type appendVertex takes.
OdDbBulgePolyline geometryOf(const OdDb2dPolyline& pl, const std::vector<OdDbVertexPtr>& vertices) {
  OdDbBulgePolyline g;
  for (const OdDbVertexPtr& v : vertices) {
    auto* vertex = static_cast<const OdDb2dVertex*>(v.get());
    g.points.push_back(vertex->position().convert2d());
    g.bulges.push_back(vertex->bulge());
  }
  g.closed = pl.isClosed();
  g.normal = pl.normal();
  g.elevation = pl.elevation();
  return g;
}
}  // namespace

OdDb2dPolyline::OdDb2dPolyline() = default;

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex) { return m_vertices.append(this, vertex); }

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const {
  return OdDbObjectIterator::createOver(m_vertices.ids(this));
}

// Vertices are stored in the polyline's plane coordinates, so the elevation replaces the stored z
// before the turn into world coordinates.
OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const {
  OdGePoint3d p = vertex.position();
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(p.x, p.y, m_elevation);
}

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type) {
  assertWriteEnabled();
  m_polyType = type;
}

void OdDb2dPolyline::makeClosed() {
  assertWriteEnabled();
  m_closed = true;
}

void OdDb2dPolyline::makeOpen() {
  assertWriteEnabled();
  m_closed = false;
}

void OdDb2dPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = odDbFiniteOrThrow(elevation);
}

// Vertices keep their plane coordinates, so a new normal swings the whole polyline in world space.
void OdDb2dPolyline::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDb2dPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

void OdDb2dPolyline::setDefaultStartWidth(double width) {
  // Written as a negated comparison so that NaN is rejected along with negative widths.
  if (!(width >= 0.0)) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  m_defaultStartWidth = width;
}

void OdDb2dPolyline::setDefaultEndWidth(double width) {
  if (!(width >= 0.0)) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  m_defaultEndWidth = width;
}

OdResult OdDb2dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(0.0, 0.0, m_elevation), m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& xform) {
  // The transform runs on a copy, so a refusal returns before the polyline or its vertices have
  // changed.
  OdDbBulgePolyline g = geometryOf(*this, m_vertices.vertices(this));
  double widthScale = 1.0;
  OdResult res = g.transformBy(xform, widthScale);
  if (res != eOk) return res;
  // Needs the old m_normal, as does the sign test below, so both come before m_normal is replaced.
  double thickness = odDbTransformThickness(xform, m_normal, m_thickness);
  assertWriteEnabled();
  std::vector<OdDbVertexPtr> vertices = m_vertices.verticesForWrite(this);
  for (size_t i = 0; i < vertices.size() && i < g.points.size(); ++i) {
    auto* v = static_cast<OdDb2dVertex*>(vertices[i].get());
    v->setPosition(OdGePoint3d(g.points[i].x, g.points[i].y, g.elevation));
    v->setBulge(g.bulges[i]);
    v->setStartWidth(v->startWidth() * widthScale);
    v->setEndWidth(v->endWidth() * widthScale);
  }
  // The thickness was measured along the transformed old normal; if the geometry settled on the
  // opposite normal, the sign flips so that the extrusion still points the same way in world
  // space. Mirroring z with normal +Z turns 5 into -5; were g.normal -Z, it would be stored as 5
  // again.
  m_thickness = g.normal.dotProduct(odDbTransformNormal(xform, m_normal)) < 0.0 ? -thickness : thickness;
  m_normal = g.normal;
  m_elevation = g.elevation;
  m_defaultStartWidth *= widthScale;
  m_defaultEndWidth *= widthScale;
  return eOk;
}

OdResult OdDb2dPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  geometryOf(*this, m_vertices.vertices(this)).explode(*this, m_thickness, entitySet);
  return eOk;
}

bool OdDb2dPolyline::worldDraw(OdGiWorldDraw* wd) const {
  OdDbBulgePolyline g = geometryOf(*this, m_vertices.vertices(this));
  if (!g.points.empty()) g.draw(wd);
  return true;
}

void OdDb2dPolyline::copyFrom(const OdRxObject* other) {
  const OdDb2dPolyline* src = odDbCopySource<OdDb2dPolyline>(other);
  OdDbCurve::copyFrom(other);
  // The type check and the base copy come first; stopping here keeps the vertex list from being
  // copied onto itself.
  if (src == this) return;
  m_polyType = src->m_polyType;
  m_closed = src->m_closed;
  m_elevation = src->m_elevation;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
  m_defaultStartWidth = src->m_defaultStartWidth;
  m_defaultEndWidth = src->m_defaultEndWidth;
  m_vertices.copyFrom(src->m_vertices, src, this);
}

// Without vertices the chain is left untouched and false is returned.
bool OdDb2dPolyline::buildChain(OdDbCurveChain& chain, bool extend) const {
  OdDbBulgePolyline g = geometryOf(*this, m_vertices.vertices(this));
  if (g.points.empty()) return false;
  g.buildChain(chain, extend);
  return true;
}

void OdDb2dPolyline::translateIds(const OdDbIdMapping& idMap) {
  OdDbCurve::translateIds(idMap);
  for (const OdDbVertexPtr& v : m_vertices.verticesForWrite(this)) v->translateIds(idMap);
}

void OdDb2dPolyline::subClose() {
  m_vertices.makeResident(this);
  OdDbCurve::subClose();
}

// The flag is handed on, so erasing and unerasing both take the vertices along with the polyline.
OdResult OdDb2dPolyline::subErase(bool erasing) {
  m_vertices.eraseAll(this, erasing);
  return OdDbCurve::subErase(erasing);
}

// The change reaches the vertices only; the polyline itself is not passed to it.
void OdDb2dPolyline::applyToSubentities(const std::function<void(OdDbEntity&)>& change) {
  for (const OdDbVertexPtr& v : m_vertices.verticesForWrite(this)) change(*v);
}
