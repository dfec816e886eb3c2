/*
 * Turns plane points and bulges into lines and arcs, segment by segment. isCoincident() and
 * isArc() sort the segments, and bulgeArc() supplies the circle for the arcs; curve chain, explode
 * and drawing are all built on these. Segment i runs from point i to next(i) and takes its shape
 * from bulge i, so points and bulges must stay equally long. Coordinates are kept in the plane's
 * frame and pass through toWorld() and toPlane(), which depend on the normal.
 */
#include "PolylineGeom.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "DbArc.h"
#include "DbLine.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeRay3d.h"
#include <cmath>

namespace {
// Center, radius and signed sweep of the arc of a bulge between two plane points.
struct BulgeArc {
  OdGePoint2d center;
  double radius;
  double sweep;  // positive counter-clockwise
};

// The bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 0.5, the
// sweep is 4 * atan(0.5) = 2.21 - 0.36 = 1.85 radians, the radius 2 * 1.25 / 2 = 1.25 and the
// center (1, 0.75). Beyond a bulge of 1 the offset changes sign and the arc exceeds a half turn.
// The points must differ and the bulge must not be 0, since both are divided by; isArc() checks
// this.
BulgeArc bulgeArc(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge) {
  OdGeVector2d chord = p1 - p0;
  double len = chord.length();
  BulgeArc a;
  a.sweep = 4.0 * std::atan(bulge);
  a.radius = len * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  // The center lies off the chord's middle, to the left for a positive bulge.
  OdGeVector2d left = chord.perpVector() / len;
  a.center = p0 + chord * 0.5 + left * (0.25 * len * (1.0 - bulge * bulge) / bulge);
  return a;
}

double angle2d(const OdGeVector2d& v) { return odDbNormalizeAngle(std::atan2(v.y, v.x)); }
}  // namespace

unsigned OdDbBulgePolyline::numSegments() const {
  unsigned n = static_cast<unsigned>(points.size());
  // Four points make 3 segments when open and 4 when closed; fewer than two make none.
  return n < 2 ? 0 : (closed ? n : n - 1);
}

bool OdDbBulgePolyline::isCoincident(unsigned i) const {
  // next() wraps round, so for the last point of an open polyline this compares it with the first,
  // though no segment joins them.
  return points[i].isEqualTo(points[next(i)]);
}

bool OdDbBulgePolyline::isArc(unsigned i) const {
  // A bulge within tolerance counts as straight, as its radius would grow without limit.
  return std::fabs(bulges[i]) > OdGeContext::gTol.equalVector() && !isCoincident(i);
}

OdGePoint3d OdDbBulgePolyline::toWorld(const OdGePoint2d& p) const {
  return OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(p.x, p.y, elevation);
}

OdGePoint2d OdDbBulgePolyline::toPlane(const OdGePoint3d& p) const {
  // Drops the height above the plane; elevation puts it back in toWorld().
  return (OdGeMatrix3d::worldToPlane(normal) * p).convert2d();
}

void OdDbBulgePolyline::lineSeg(unsigned i, OdGeLineSeg3d& seg) const {
  seg.set(toWorld(points[i]), toWorld(points[next(i)]));
}

void OdDbBulgePolyline::lineSeg(unsigned i, OdGeLineSeg2d& seg) const { seg.set(points[i], points[next(i)]); }

void OdDbBulgePolyline::arcSeg(unsigned i, OdGeCircArc3d& arc) const {
  BulgeArc a = bulgeArc(points[i], points[next(i)], bulges[i]);
  // Reversing the normal lets a clockwise segment run with rising angles from its own start point.
  // The end angle is start plus sweep and may pass 2π.
  OdGeVector3d n = a.sweep > 0.0 ? normal : -normal;
  OdGePoint3d center = toWorld(a.center), start = toWorld(points[i]);
  OdGeVector3d x = odgeArbitraryXAxis(n);
  double startAngle = x.angleTo(start - center, n);
  arc.set(center, n, x, a.radius, startAngle, startAngle + std::fabs(a.sweep));
}

void OdDbBulgePolyline::arcSeg(unsigned i, OdGeCircArc2d& arc) const {
  BulgeArc a = bulgeArc(points[i], points[next(i)], bulges[i]);
  double start = angle2d(points[i] - a.center);
  bool cw = a.sweep < 0.0;
  // Angles of a clockwise arc are counted clockwise from the X axis, so a start at 90° becomes
  // 270°.
  if (cw) start = odDbNormalizeAngle(-start);
  arc.set(a.center, a.radius, start, start + std::fabs(a.sweep), OdGeVector2d::kXAxis, cw);
}

namespace {
// Segment i as an unbounded piece: a line segment beyond its ends (only towards the open end of the
// polyline), an arc round its whole circle.
void addExtended(const OdDbBulgePolyline& pl, OdDbCurveChain& chain, unsigned i, bool first, bool last) {
  double ent = static_cast<double>(i);
  OdGsMarker marker = static_cast<OdGsMarker>(i) + 1;
  if (pl.isArc(i)) {
    OdGeCircArc3d arc;
    pl.arcSeg(i, arc);
    // The scale and offset map the arc's angles to i to i + 1: for i = 2 and angles 1 to 3, the
    // scale is 0.5 and the offset 1.5, so 1 gives 2 and 3 gives 3.
    double lo = arc.startAng(), hi = arc.endAng(), scale = 1.0 / (hi - lo);
    // The first segment is extended backwards and the last forwards, each to exactly one full
    // turn. A lone segment is both, and starts at lo so that it does not cover two turns.
    double from = first ? hi - Oda2PI : lo, to = last ? lo + Oda2PI : hi;
    if (first && last) from = lo;
    arc.setAngles(from, to);
    chain.addScaled(new OdGeCircArc3d(arc), from, to, scale, ent - lo * scale, marker);
    return;
  }
  OdGePoint3d a = pl.toWorld(pl.points[i]), b = pl.toWorld(pl.points[pl.next(i)]);
  // A lone segment is open at both ends and becomes a whole line. Otherwise a ray leaves the inner
  // end fixed; for the first segment it runs backwards, so with i = 0 its t of 0, 1 and 2 gives
  // entity parameters 1, 0 and -1.
  if (first && last)
    chain.addScaled(new OdGeLine3d(a, b), -kCurveInfinity, kCurveInfinity, 1.0, ent, marker);
  else if (first)  // from the segment's end back through its start: ent = i + 1 - t
    chain.addScaled(new OdGeRay3d(b, a), 0.0, kCurveInfinity, -1.0, ent + 1.0, marker);
  else
    chain.addScaled(new OdGeRay3d(a, b), 0.0, kCurveInfinity, 1.0, ent, marker);
}

void addSegment(const OdDbBulgePolyline& pl, OdDbCurveChain& chain, unsigned i) {
  double ent = static_cast<double>(i);
  OdGsMarker marker = static_cast<OdGsMarker>(i) + 1;
  if (pl.isArc(i)) {
    OdGeCircArc3d arc;
    pl.arcSeg(i, arc);
    chain.add(new OdGeCircArc3d(arc), arc.startAng(), arc.endAng(), ent, ent + 1.0, marker);
  } else {
    OdGeLineSeg3d seg;
    pl.lineSeg(i, seg);
    chain.add(new OdGeLineSeg3d(seg), 0.0, 1.0, ent, ent + 1.0, marker);
  }
}
}  // namespace

void OdDbBulgePolyline::buildChain(OdDbCurveChain& chain, bool extend) const {
  // A single point has no segments; a piece of zero length keeps the chain from being empty, with
  // the parameter held at 0.
  if (points.size() == 1) {
    OdGePoint3d p = toWorld(points[0]);
    chain.add(new OdGeLineSeg3d(p, p), 0.0, 1.0, 0.0, 0.0);
    return;
  }
  unsigned n = numSegments();
  for (unsigned i = 0; i < n; ++i) {
    bool first = i == 0, last = i + 1 == n;
    // A closed polyline has no open end, and an end segment of zero length has no direction to go
    // on in.
    if (extend && !closed && (first || last) && !isCoincident(i))
      addExtended(*this, chain, i, first, last);
    else
      addSegment(*this, chain, i);
  }
  chain.setClosed(closed && n > 0);
}

void OdDbBulgePolyline::explode(const OdDbEntity& props, double thickness, OdRxObjectPtrArray& entities) const {
  for (unsigned i = 0; i < numSegments(); ++i) {
    // Must come before the arc test: isArc() is false for coincident ends, and the segment would
    // become a line of zero length.
    if (isCoincident(i)) continue;
    if (isArc(i)) {
      // Arcs run counter-clockwise about the polyline's normal: a clockwise segment from its end.
      BulgeArc a = bulgeArc(points[i], points[next(i)], bulges[i]);
      const OdGePoint2d& from = a.sweep > 0.0 ? points[i] : points[next(i)];
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setPropertiesFrom(&props);
      arc->setNormal(normal);
      arc->setCenter(toWorld(a.center));
      arc->setRadius(a.radius);
      arc->setStartAngle(angle2d(from - a.center));
      arc->setEndAngle(angle2d(from - a.center) + std::fabs(a.sweep));
      arc->setThickness(thickness);
      entities.append(OdRxObjectPtr(arc.get()));
    } else {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(&props);
      line->setNormal(normal);
      line->setStartPoint(toWorld(points[i]));
      line->setEndPoint(toWorld(points[next(i)]));
      line->setThickness(thickness);
      entities.append(OdRxObjectPtr(line.get()));
    }
  }
}

void OdDbBulgePolyline::draw(OdGiWorldDraw* wd) const {
  if (points.size() == 1) {
    OdGePoint3d p = toWorld(points[0]);
    wd->geometry().polyline(1, &p, &normal);
    return;
  }
  OdGiSubEntityTraits& traits = wd->subEntityTraits();
  const OdGsMarker before = traits.selectionMarker();
  // Straight segments in a row are gathered into one polyline call. The run carries the marker of
  // its first segment: after an arc at index 3, the next run starts with marker 5.
  std::vector<OdGePoint3d> run;
  OdGsMarker runMarker = 0;
  auto flush = [&]() {
    if (run.size() >= 2) wd->geometry().polyline(static_cast<OdInt32>(run.size()), run.data(), &normal, runMarker);
    run.clear();
  };
  for (unsigned i = 0; i < numSegments(); ++i) {
    if (!isArc(i)) {
      if (run.empty()) {
        run.push_back(toWorld(points[i]));
        runMarker = static_cast<OdGsMarker>(i) + 1;
      }
      run.push_back(toWorld(points[next(i)]));
      continue;
    }
    // The run before the arc is drawn first, which keeps the segments in order and lets the next
    // run start afresh.
    flush();
    OdGeCircArc3d arc;
    arcSeg(i, arc);
    // circularArc() takes no marker, so it goes through the traits and is put back afterwards.
    traits.setSelectionMarker(static_cast<OdGsMarker>(i) + 1);
    wd->geometry().circularArc(arc.center(), arc.radius(), arc.normal(), arc.startPoint() - arc.center(),
                               arc.endAng() - arc.startAng());
    traits.setSelectionMarker(before);
  }
  // Draws the straight segments after the last arc, or all of them if there are no arcs.
  flush();
}

OdResult OdDbBulgePolyline::transformBy(const OdGeMatrix3d& xform, double& widthScale) {
  double scale = 1.0;
  bool mirrored = false;
  bool similar = odDbIsPlaneSimilarity(xform, normal, scale, mirrored);
  bool hasArcs = false;
  // Looks at real segments only: the bulge at the last point of an open polyline does not stop a
  // non-uniform scale.
  for (unsigned i = 0; i < numSegments(); ++i) hasArcs = hasArcs || isArc(i);
  if (xform.isPerspective() || (!similar && hasArcs)) return eCannotScaleNonUniformly;
  OdGeVector3d n = odDbTransformNormal(xform, normal);
  if (n.isZeroLength()) return eCannotScaleNonUniformly;
  // A mirror reverses the turning sense within the plane: keep the normal on the side the old one
  // was carried to, and turn the bulges round.
  if (mirrored) n = -n;
  // The points must go to world coordinates before the normal and elevation change, because
  // toWorld() uses both.
  std::vector<OdGePoint3d> world;
  for (const OdGePoint2d& p : points) world.push_back(xform * toWorld(p));
  // With no points, the plane's origin stands in, so that the elevation still follows the
  // transform.
  if (world.empty()) world.push_back(xform * toWorld(OdGePoint2d()));
  normal = n;
  // The points share one plane, so the first gives the elevation for all; the new normal must
  // already be set here.
  elevation = (OdGeMatrix3d::worldToPlane(normal) * world.front()).z;
  for (size_t k = 0; k < points.size(); ++k) points[k] = toPlane(world[k]);
  if (mirrored)
    for (double& b : bulges) b = -b;
  widthScale = similar ? scale : 1.0;
  return eOk;
}
