/*
 * Keeps a planar polyline as 2D vertices with bulges and widths, plus a normal, an elevation and a
 * thickness that place it in space. Geometric work is delegated: geometryOf() copies the current
 * state into an OdDbBulgePolyline, which counts segments, extracts lines and arcs, transforms,
 * explodes, draws and builds the curve chain. That copy is temporary, so only transformBy() writes
 * its results back into the vertices. Editing methods validate an index through vertexAt() before
 * they ask for write access.
 */
#include "DbPolyline.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "PolylineGeom.h"
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbPolyline, OdDbCurve, L"LWPOLYLINE")

namespace {
// Rebuilds the whole geometry on each call, at a cost that grows with the vertex count, so keep
// the result when several queries are needed. Widths and thickness are not carried over, so
// callers that need them must handle them separately.
OdDbBulgePolyline geometryOf(const OdDbPolyline& pl) {
  OdDbBulgePolyline g;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    OdGePoint2d p;
    pl.getPointAt(i, p);
    g.points.push_back(p);
    g.bulges.push_back(pl.getBulgeAt(i));
  }
  g.closed = pl.isClosed();
  g.normal = pl.normal();
  g.elevation = pl.elevation();
  return g;
}
}  // namespace

OdDbPolyline::OdDbPolyline() = default;

const OdDbPolyline::Vertex& OdDbPolyline::vertexAt(unsigned int index) const {
  if (index >= m_vertices.size()) throw OdError_InvalidIndex();
  return m_vertices[index];
}

OdDbPolyline::Vertex& OdDbPolyline::vertexAt(unsigned int index) {
  if (index >= m_vertices.size()) throw OdError_InvalidIndex();
  return m_vertices[index];
}

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth) {
  // An index equal to the vertex count is valid and appends; anything larger throws.
  if (index > m_vertices.size()) throw OdError_InvalidIndex();
  odDbFiniteOrThrow(bulge);
  assertWriteEnabled();
  Vertex v;
  v.point = point;
  v.bulge = bulge;
  // A negative width means that the caller gave none. With a constant width of 0.5, the widths -1
  // and 2 are stored as 0.5 and 2.
  v.startWidth = startWidth < 0.0 ? m_constantWidth : startWidth;
  v.endWidth = endWidth < 0.0 ? m_constantWidth : endWidth;
  m_vertices.insert(m_vertices.begin() + index, v);
}

void OdDbPolyline::removeVertexAt(unsigned int index) {
  // Called only for its range check, since erasing at or past the end would be undefined
  // behaviour.
  vertexAt(index);
  assertWriteEnabled();
  m_vertices.erase(m_vertices.begin() + index);
}

// With reuse set, this keeps the leading vertices and never adds any: of 5 vertices, numVerts 3
// keeps the first three and numVerts 8 keeps all five. Without reuse, numVerts is ignored and the
// list is emptied.
void OdDbPolyline::reset(bool reuse, unsigned int numVerts) {
  assertWriteEnabled();
  if (!reuse)
    m_vertices.clear();
  else if (numVerts < m_vertices.size())
    m_vertices.resize(numVerts);
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const {
  point = planeToWorld(vertexAt(index).point);
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const { point = vertexAt(index).point; }

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point) {
  vertexAt(index);
  assertWriteEnabled();
  m_vertices[index].point = point;
}

double OdDbPolyline::getBulgeAt(unsigned int index) const { return vertexAt(index).bulge; }

void OdDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  vertexAt(index);
  odDbFiniteOrThrow(bulge);
  assertWriteEnabled();
  m_vertices[index].bulge = bulge;
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  const Vertex& v = vertexAt(index);
  startWidth = v.startWidth;
  endWidth = v.endWidth;
}

void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  vertexAt(index);
  if (startWidth < 0.0 || endWidth < 0.0) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  m_vertices[index].startWidth = startWidth;
  m_vertices[index].endWidth = endWidth;
}

// The vertices decide the answer, and the stored default counts only while there are none. Mixed
// widths give 0.0, the same value as a uniform width of zero, so callers that must tell these
// apart can ask hasWidth().
double OdDbPolyline::getConstantWidth() const {
  if (m_vertices.empty()) return m_constantWidth;
  double w = m_vertices.front().startWidth;
  for (const Vertex& v : m_vertices)
    if (v.startWidth != w || v.endWidth != w) return 0.0;
  return w;
}

void OdDbPolyline::setConstantWidth(double width) {
  if (width < 0.0) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  // Besides overwriting the existing vertices, the value is kept as the default for vertices added
  // later with negative widths.
  m_constantWidth = width;
  for (Vertex& v : m_vertices) v.startWidth = v.endWidth = width;
}

unsigned int OdDbPolyline::numSegments() const { return geometryOf(*this).numSegments(); }

// Classifies a segment for the getters below and for onSegAt(). A single vertex has no segment but
// reports kPoint at index 0, and an index out of range yields kEmpty instead of an exception.
OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const {
  if (m_vertices.empty()) return kEmpty;
  if (m_vertices.size() == 1) return index == 0 ? kPoint : kEmpty;
  OdDbBulgePolyline g = geometryOf(*this);
  if (index >= g.numSegments()) return kEmpty;
  // Tested before the arc case, so a segment with coincident ends reports kCoincident even when
  // its bulge is not zero.
  if (g.isCoincident(index)) return kCoincident;
  return g.isArc(index) ? kArc : kLine;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const {
  SegType t = segType(index);
  if (t == kEmpty || t == kPoint) return eInvalidIndex;
  // kCoincident passes this check and is returned as a degenerate line, whereas the arc getters
  // answer eNotApplicable for it.
  if (t == kArc) return eNotApplicable;
  geometryOf(*this).lineSeg(index, line);
  return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const {
  SegType t = segType(index);
  if (t == kEmpty || t == kPoint) return eInvalidIndex;
  if (t == kArc) return eNotApplicable;
  geometryOf(*this).lineSeg(index, line);
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const {
  SegType t = segType(index);
  if (t == kEmpty || t == kPoint) return eInvalidIndex;
  if (t != kArc) return eNotApplicable;
  geometryOf(*this).arcSeg(index, arc);
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const {
  SegType t = segType(index);
  if (t == kEmpty || t == kPoint) return eInvalidIndex;
  if (t != kArc) return eNotApplicable;
  geometryOf(*this).arcSeg(index, arc);
  return eOk;
}

// Finds the closest place on the requested segment and accepts it only within the point tolerance
// of the chain. When the result is false, param is left untouched.
bool OdDbPolyline::onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const {
  SegType t = segType(index);
  if (t == kEmpty) return false;
  OdDbCurveChain chain;
  if (!buildChain(chain, false)) return false;
  OdGePoint3d world = planeToWorld(point);
  double ge = 0.0;
  // Segments are addressed by a marker one above their index, so index 0 searches for marker 1.
  int i = chain.closest(world, ge, static_cast<OdGsMarker>(index) + 1);
  // A polyline with one vertex has no numbered segment to match, so the search is repeated without
  // a marker.
  if (t == kPoint) i = chain.closest(world, ge);
  if (i < 0) return false;
  const OdDbCurvePiece& piece = chain[static_cast<size_t>(i)];
  if (piece.pointAt(ge).distanceTo(world) > chain.pointTol()) return false;
  // The search yields a parameter of the piece's own geometry; callers expect one that runs along
  // the whole entity.
  param = piece.entOf(ge);
  return true;
}

void OdDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  m_closed = closed;
}

// Compares each stored bulge exactly with zero, including that of the last vertex, whether or not
// the polyline is closed. An empty polyline counts as lines only.
bool OdDbPolyline::isOnlyLines() const {
  for (const Vertex& v : m_vertices)
    if (v.bulge != 0.0) return false;
  return true;
}

bool OdDbPolyline::hasWidth() const {
  for (const Vertex& v : m_vertices)
    if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
  return false;
}

void OdDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = odDbFiniteOrThrow(elevation);
}

void OdDbPolyline::setNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = odDbUnitOrThrow(normal);
  assertWriteEnabled();
  m_normal = n;
}

void OdDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = odDbFiniteOrThrow(thickness);
}

OdGePoint3d OdDbPolyline::planeToWorld(const OdGePoint2d& point) const {
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(point.x, point.y, m_elevation);
}

// Drops the coordinate along the normal, so a point off the plane is projected onto it and its
// height is lost.
OdGePoint2d OdDbPolyline::worldToPlane(const OdGePoint3d& point) const {
  return (OdGeMatrix3d::worldToPlane(m_normal) * point).convert2d();
}

OdResult OdDbPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  plane.set(planeToWorld(OdGePoint2d::kOrigin), m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& xform) {
  OdDbBulgePolyline g = geometryOf(*this);
  double widthScale = 1.0;
  // Works on the copy, so a transform that is refused returns its error with the entity unchanged.
  OdResult res = g.transformBy(xform, widthScale);
  if (res != eOk) return res;
  // Must be computed while m_normal still holds the old direction, as must the sign test further
  // down.
  double thickness = odDbTransformThickness(xform, m_normal, m_thickness);
  assertWriteEnabled();
  // Relies on the transformed geometry having kept the number and order of the vertices.
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    m_vertices[i].point = g.points[i];
    m_vertices[i].bulge = g.bulges[i];
    m_vertices[i].startWidth *= widthScale;
    m_vertices[i].endWidth *= widthScale;
  }
  // The default is scaled too, so that vertices added later match the scaled ones.
  m_constantWidth *= widthScale;
  // The transformed normal may point to the other side than the one thickness was measured on.
  m_thickness = g.normal.dotProduct(odDbTransformNormal(xform, m_normal)) < 0.0 ? -thickness : thickness;
  m_normal = g.normal;
  m_elevation = g.elevation;
  return eOk;
}

OdResult OdDbPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  // Thickness is passed on its own because the geometry copy does not hold it.
  geometryOf(*this).explode(*this, m_thickness, entitySet);
  return eOk;
}

bool OdDbPolyline::worldDraw(OdGiWorldDraw* wd) const {
  if (!m_vertices.empty()) geometryOf(*this).draw(wd);
  return true;
}

void OdDbPolyline::copyFrom(const OdRxObject* other) {
  const OdDbPolyline* src = odDbCopySource<OdDbPolyline>(other);
  OdDbCurve::copyFrom(other);
  m_vertices = src->m_vertices;
  m_closed = src->m_closed;
  m_elevation = src->m_elevation;
  m_normal = src->m_normal;
  m_thickness = src->m_thickness;
  m_constantWidth = src->m_constantWidth;
}

bool OdDbPolyline::buildChain(OdDbCurveChain& chain, bool extend) const {
  // An empty polyline has no curve to offer; the chain is left as it came and callers must check
  // the result.
  if (m_vertices.empty()) return false;
  geometryOf(*this).buildChain(chain, extend);
  return true;
}
