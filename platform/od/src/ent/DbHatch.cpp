/*
 * Keeps a hatch as loops of 2D vertices, with a bulge for the edge leaving each vertex, in a plane
 * given by a normal and an elevation. planeToWorld takes loop coordinates to world space for
 * drawing, picking, extents and transforms. Drawing and picking follow arcs as chords from
 * chordsOf, while the extents use the exact arcs. A loop closes from its last vertex to its first,
 * and appendLoop sees to it that bulges and vertices match in number, which the edge loops rely
 * on.
 */
#include "DbHatch.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include <cmath>

ODRX_DEFINE_MEMBERS2(OdDbHatch, OdDbEntity, L"HATCH");

namespace {
constexpr double kChordStep = M_PI / 180.0;  // arcs are followed in steps of at most one degree

// The arc of a bulged segment in the plane: centre, radius, start angle and signed sweep.
struct BulgeArc {
  OdGePoint2d center;
  double radius = 0.0, start = 0.0, sweep = 0.0;
};

// Divides by both the chord length and the bulge, so call it only for edges that isArc accepts.
BulgeArc arcOf(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge) {
  const OdGeVector2d chord = p1 - p0;
  const double c = chord.length();
  const OdGeVector2d left(-chord.y / c, chord.x / c);
  BulgeArc arc;
  // The bulge is the tangent of a quarter of the sweep, positive for anticlockwise. From (0,0) to
  // (2,0) with bulge 0.5 the centre lies 2 * 0.75 / 2 = 0.75 to the left of the middle, at (1,
  // 0.75), with radius 1.25.
  arc.center = p0 + chord * 0.5 + left * (c * (1.0 - bulge * bulge) / (4.0 * bulge));
  arc.radius = arc.center.distanceTo(p0);
  arc.start = std::atan2(p0.y - arc.center.y, p0.x - arc.center.x);
  arc.sweep = 4.0 * std::atan(bulge);
  return arc;
}

bool isArc(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge) {
  return std::fabs(bulge) > OdGeContext::gTol.equalVector() && !p0.isEqualTo(p1);
}

// Whether angle a lies on the sweep from start.
bool onSweep(double a, double start, double sweep) {
  double d = (a - start) / (2.0 * M_PI);
  d = (d - std::floor(d)) * 2.0 * M_PI;  // in [0, 2π)
  // A negative sweep runs back from start, so it covers offset 0 and those from 2π + sweep up: for
  // -π/2, from 3π/2 on.
  return sweep >= 0.0 ? d <= sweep : (d == 0.0 || d >= 2.0 * M_PI + sweep);
}
}  // namespace

OdDbHatch::OdDbHatch() = default;

void OdDbHatch::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
}

void OdDbHatch::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  assertWriteEnabled();
  m_patternType = type;
  m_patternName = name;
}

void OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges) {
  // Two vertices are enough, because two bulged edges can enclose a full circle.
  if (vertices.size() < 2 || (!bulges.isEmpty() && bulges.size() != vertices.size())) throw OdError(eInvalidInput);
  assertWriteEnabled();
  Loop loop;
  loop.type = loopType;
  loop.vertices = vertices;
  // Absent bulges become zeros, one for each vertex, so later code can index them without a check.
  loop.bulges = bulges.isEmpty() ? OdGeDoubleArray().resize(vertices.size(), 0.0) : bulges;
  m_loops.push_back(loop);
}

void OdDbHatch::getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const {
  if (index < 0 || index >= numLoops()) throw OdError_InvalidIndex();
  const Loop& loop = m_loops[static_cast<size_t>(index)];
  loopType = loop.type;
  vertices = loop.vertices;
  bulges = loop.bulges;
}

void OdDbHatch::removeLoopAt(int index) {
  if (index < 0 || index >= numLoops()) throw OdError_InvalidIndex();
  assertWriteEnabled();
  // Loops behind the removed one move down by one, and so do the markers pickDistance reports for
  // them.
  m_loops.erase(m_loops.begin() + index);
}

OdGeMatrix3d OdDbHatch::planeToWorld() const {
  // The shift is applied first, along the plane's own Z axis, and the result is then turned into
  // world space.
  return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, m_elevation));
}

OdGePoint3dArray OdDbHatch::chordsOf(const Loop& loop) const {
  const OdGeMatrix3d toWorld = planeToWorld();
  OdGePoint3dArray pts;
  const unsigned n = loop.vertices.size();
  for (unsigned i = 0; i < n; ++i) {
    const OdGePoint2d& p0 = loop.vertices[i];
    const OdGePoint2d& p1 = loop.vertices[(i + 1) % n];
    pts.append(toWorld * OdGePoint3d(p0.x, p0.y, 0.0));
    if (!isArc(p0, p1, loop.bulges[i])) continue;
    const BulgeArc arc = arcOf(p0, p1, loop.bulges[i]);
    // Rounding up keeps each step within one degree: a sweep of 10.5° takes 11 steps. The inner
    // loop adds just the points between, since the next edge adds the end vertex.
    const int steps = static_cast<int>(std::ceil(std::fabs(arc.sweep) / kChordStep));
    for (int k = 1; k < steps; ++k) {
      const double a = arc.start + arc.sweep * k / steps;
      pts.append(toWorld * OdGePoint3d(arc.center.x + arc.radius * std::cos(a), arc.center.y + arc.radius * std::sin(a), 0.0));
    }
  }
  return pts;
}

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& xform) {
  // Maps loop coordinates straight to their new world place. It is worked out from the old normal
  // and elevation, so it must be taken before those are overwritten.
  const OdGeMatrix3d m = xform * planeToWorld();
  const OdGeVector3d a = m.getCsXAxis(), b = m.getCsYAxis();
  const OdGeVector3d normal = a.crossProduct(b);
  // A matrix that flattens the hatch plane to a line or a point leaves no normal to store.
  if (normal.isZeroLength()) return eInvalidInput;
  bool hasArcs = false;
  for (const Loop& loop : m_loops)
    for (double bulge : loop.bulges) hasArcs = hasArcs || bulge != 0.0;
  const double tol = OdGeContext::gTol.equalVector();
  // Circles stay circles only if the plane's axes keep equal lengths and a right angle. Scaling X
  // alone by 2 gives lengths 2 and 1, which loops with straight edges can take but bulged ones
  // cannot.
  const bool uniform = std::fabs(a.length() - b.length()) <= tol * a.length() &&
                       std::fabs(a.dotProduct(b)) <= tol * a.length() * b.length();
  if (hasArcs && !uniform) return eCannotScaleNonUniformly;
  // Bulges keep their sign: the new normal turns over with a mirror, so the arcs' sense about it stays.
  const OdGeVector3d n = normal.normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  assertWriteEnabled();
  m_normal = n;
  // The whole image lies in one plane, so the height of a single point gives the elevation for
  // all.
  m_elevation = (toPlane * (m * OdGePoint3d::kOrigin)).z;
  for (Loop& loop : m_loops)
    for (OdGePoint2d& p : loop.vertices) {
      const OdGePoint3d q = toPlane * (m * OdGePoint3d(p.x, p.y, 0.0));
      p.set(q.x, q.y);
    }
  return eOk;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const {
  const OdGeMatrix3d toWorld = planeToWorld();
  const OdGeVector3d u = toWorld.getCsXAxis(), v = toWorld.getCsYAxis();
  OdGeExtents3d box;
  for (const Loop& loop : m_loops) {
    const unsigned n = loop.vertices.size();
    for (unsigned i = 0; i < n; ++i) {
      const OdGePoint2d& p0 = loop.vertices[i];
      const OdGePoint2d& p1 = loop.vertices[(i + 1) % n];
      box.addPoint(toWorld * OdGePoint3d(p0.x, p0.y, 0.0));
      if (!isArc(p0, p1, loop.bulges[i])) continue;
      // Each world coordinate of the arc is extreme where its derivative vanishes.
      const BulgeArc arc = arcOf(p0, p1, loop.bulges[i]);
      const OdGePoint3d c = toWorld * OdGePoint3d(arc.center.x, arc.center.y, 0.0);
      for (unsigned k = 0; k < 3; ++k) {
        // Coordinate k varies as u[k] cos a + v[k] sin a, with its extremes at this angle and the
        // opposite one. For x in the XY plane these are 0 and π, for y they are π/2 and -π/2.
        const double t = std::atan2(v[k], u[k]);
        for (double a : {t, t + M_PI})
          if (onSweep(a, arc.start, arc.sweep)) box.addPoint(c + (u * std::cos(a) + v * std::sin(a)) * arc.radius);
      }
    }
  }
  // Without loops the box stays empty, and the caller's extents are not changed.
  if (!box.isValidExtents()) return eInvalidExtents;
  extents = box;
  return eOk;
}

double OdDbHatch::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  double best = -1.0;
  int insideCount = 0;
  for (size_t i = 0; i < m_loops.size(); ++i) {
    const OdGePoint3dArray pts = chordsOf(m_loops[i]);
    const double edge = OdOutline::projectedDistance(pts, false, point, viewDir);
    // Distance zero to the filled loop but not to its edge means the point is strictly inside.
    if (OdOutline::projectedDistance(pts, true, point, viewDir) == 0.0 && edge > 0.0) ++insideCount;
    if (best < 0.0 || edge < best) {
      // Markers count from 1 and name the loop with the nearest edge, even when the solid fill
      // gives the result.
      best = edge;
      if (marker) *marker = static_cast<OdGsMarker>(i + 1);
    }
  }
  // Even-odd rule: inside an outer loop alone the count is 1 and the fill is hit; inside a hole as
  // well it is 2, and the edge distance is returned.
  if (isSolidFill() && insideCount % 2 == 1) return 0.0;
  return best;
}

bool OdDbHatch::worldDraw(OdGiWorldDraw* wd) const {
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  // Kept so that the caller's fill type can be put back after the loops are drawn.
  const OdGiFillType fill = traits.fillType();
  if (isSolidFill()) traits.setFillType(kOdGiFillAlways);
  for (const Loop& loop : m_loops) {
    OdGePoint3dArray pts = chordsOf(loop);
    if (isSolidFill()) {
      wd->geometry().polygon(static_cast<OdInt32>(pts.size()), pts.getPtr());
    } else {
      // A polyline does not close itself, so the first point is repeated at the end.
      pts.append(pts.first());
      wd->geometry().polyline(static_cast<OdInt32>(pts.size()), pts.getPtr());
    }
  }
  traits.setFillType(fill);
  return true;
}

void OdDbHatch::copyFrom(const OdRxObject* other) {
  OdDbHatchPtr src = OdDbHatch::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_elevation = src->m_elevation;
  m_normal = src->m_normal;
  m_patternType = src->m_patternType;
  m_patternName = src->m_patternName;
  m_loops = src->m_loops;
}
