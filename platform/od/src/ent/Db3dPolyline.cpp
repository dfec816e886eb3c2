/*
 * Keeps a 3D polyline as vertex objects held by m_vertices plus a type and a closed flag, and
 * derives its geometry from them on demand. positions() feeds explode, worldDraw and buildChain,
 * so a moved vertex shows in all three with nothing to refresh. buildChain supplies the straight
 * pieces that the general queries of OdDbCurve work on, while transformBy and translateIds open
 * the vertices for writing and change them one by one.
 */
#include "Db3dPolyline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "DbIdMapping.h"
#include "DbLine.h"
#include "Ge/GeLineSeg3d.h"

ODRX_DEFINE_MEMBERS2(OdDb3dPolyline, OdDbCurve, L"POLYLINE")

OdDb3dPolyline::OdDb3dPolyline() = default;

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex) { return m_vertices.append(this, vertex); }

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const {
  return OdDbObjectIterator::createOver(m_vertices.ids(this));
}

void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type) {
  assertWriteEnabled();
  m_polyType = type;
}

void OdDb3dPolyline::makeClosed() {
  assertWriteEnabled();
  m_closed = true;
}

void OdDb3dPolyline::makeOpen() {
  assertWriteEnabled();
  m_closed = false;
}

OdGePoint3dArray OdDb3dPolyline::positions() const {
  OdGePoint3dArray pts;
  for (const OdDbVertexPtr& v : m_vertices.vertices(this))
    pts.append(static_cast<const OdDb3dPolylineVertex*>(v.get())->position());
  return pts;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& xform) {
  // The test comes before anything is opened for writing, so a refused matrix leaves the vertices
  // alone. Non-uniform scaling is fine here because straight segments stay straight.
  if (xform.isPerspective()) return eCannotScaleNonUniformly;
  assertWriteEnabled();
  for (const OdDbVertexPtr& v : m_vertices.verticesForWrite(this)) {
    auto* vertex = static_cast<OdDb3dPolylineVertex*>(v.get());
    vertex->setPosition(xform * vertex->position());
  }
  return eOk;
}

OdResult OdDb3dPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  OdGePoint3dArray pts = positions();
  unsigned n = pts.size();
  // A closed polyline has one more segment, from the last point to the first. Four points give 3
  // segments when open and 4 when closed, where (3 + 1) % 4 wraps to point 0.
  unsigned segments = n < 2 ? 0 : (m_closed ? n : n - 1);
  for (unsigned i = 0; i < segments; ++i) {
    const OdGePoint3d &a = pts[i], &b = pts[(i + 1) % n];
    // Coincident neighbours would give a line of zero length, so fewer lines than segments may
    // come out.
    if (a.isEqualTo(b)) continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(a);
    line->setEndPoint(b);
    entitySet.append(OdRxObjectPtr(line.get()));
  }
  return eOk;
}

bool OdDb3dPolyline::worldDraw(OdGiWorldDraw* wd) const {
  OdGePoint3dArray pts = positions();
  if (pts.isEmpty()) return true;
  // With two points the closing edge would only retrace the first one.
  if (m_closed && pts.size() > 2) pts.append(pts.first());
  wd->geometry().polyline(static_cast<OdInt32>(pts.size()), pts.getPtr(), nullptr, 1);
  return true;
}

void OdDb3dPolyline::copyFrom(const OdRxObject* other) {
  const OdDb3dPolyline* src = odDbCopySource<OdDb3dPolyline>(other);
  OdDbCurve::copyFrom(other);
  // Copying onto itself stops before the vertex list would be its own source.
  if (src == this) return;
  m_polyType = src->m_polyType;
  m_closed = src->m_closed;
  m_vertices.copyFrom(src->m_vertices, src, this);
}

bool OdDb3dPolyline::buildChain(OdDbCurveChain& chain, bool) const {
  OdGePoint3dArray pts = positions();
  unsigned n = pts.size();
  if (n == 0) return false;
  // A lone vertex still gives a chain, one piece without length at parameter 0.
  if (n == 1) {
    chain.add(new OdGeLineSeg3d(pts[0], pts[0]), 0.0, 1.0, 0.0, 0.0);
    return true;
  }
  unsigned segments = m_closed ? n : n - 1;
  for (unsigned i = 0; i < segments; ++i) {
    // Vertex i sits at parameter i: three vertices, open, span 0 to 2 with markers 1 and 2.
    double ent = static_cast<double>(i);
    chain.add(new OdGeLineSeg3d(pts[i], pts[(i + 1) % n]), 0.0, 1.0, ent, ent + 1.0, static_cast<OdGsMarker>(i) + 1);
  }
  chain.setClosed(m_closed);
  return true;
}

void OdDb3dPolyline::translateIds(const OdDbIdMapping& idMap) {
  OdDbCurve::translateIds(idMap);
  for (const OdDbVertexPtr& v : m_vertices.verticesForWrite(this)) v->translateIds(idMap);
}

void OdDb3dPolyline::subClose() {
  m_vertices.makeResident(this);
  OdDbCurve::subClose();
}

OdResult OdDb3dPolyline::subErase(bool erasing) {
  m_vertices.eraseAll(this, erasing);
  return OdDbCurve::subErase(erasing);
}

void OdDb3dPolyline::applyToSubentities(const std::function<void(OdDbEntity&)>& change) {
  for (const OdDbVertexPtr& v : m_vertices.verticesForWrite(this)) change(*v);
}
