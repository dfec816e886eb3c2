// Object snaps of curve chains, from the geometry of each piece.
#include "CurveChain.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeLinearEnt3d.h"
#include <cmath>

namespace {
// Angle tolerance for "on the arc" tests of candidate points.
double angleTol() { return OdGeContext::gTol.equalVector() * 10.0; }

bool isFullTurn(const OdDbCurvePiece& p) { return p.geHi - p.geLo >= Oda2PI - angleTol(); }

// The candidate (on the piece's full circle or ellipse) lies within the piece's sweep.
bool withinSweep(const OdDbCurvePiece& p, double param) {
  double t = p.geLo + std::fmod(std::fmod(param - p.geLo, Oda2PI) + Oda2PI, Oda2PI);
  return t <= p.geHi + angleTol() || t >= p.geLo + Oda2PI - angleTol();
}

// Linear pieces never count as closed, and testing that first keeps the infinite bounds of rays
// and lines from being evaluated.
bool isCurvedClosed(const OdDbCurvePiece& p) {
  if (p.circArc() || p.ellipArc()) return isFullTurn(p);
  return !p.linear() && p.pointAt(p.geLo).isEqualTo(p.pointAt(p.geHi));
}

// A closed curve has no ends to offer, and an infinite bound is skipped, so a ray gives one point.
void addEnds(const OdDbCurvePiece& p, OdGePoint3dArray& out) {
  if (isCurvedClosed(p)) return;
  if (p.geLo > -kCurveInfinity) out.append(p.pointAt(p.geLo));
  if (p.geHi < kCurveInfinity) out.append(p.pointAt(p.geHi));
}

void addMid(const OdDbCurvePiece& p, OdGePoint3dArray& out) {
  if (!p.isBounded() || isCurvedClosed(p)) return;
  // Lines and circular arcs run at constant speed, so the middle parameter is also the middle of
  // the length; other curves need the half length measured.
  if (p.linear() || p.circArc()) {
    out.append(p.pointAt(0.5 * (p.geLo + p.geHi)));
    return;
  }
  out.append(p.pointAt(p.geAtLength(0.5 * p.lengthBetween(p.geLo, p.geHi))));
}

void addCenter(const OdDbCurvePiece& p, OdGePoint3dArray& out) {
  if (auto arc = p.circArc()) out.append(arc->center());
  if (auto ell = p.ellipArc()) out.append(ell->center());
}

void addQuadrants(const OdDbCurvePiece& p, OdGePoint3dArray& out) {
  if (auto arc = p.circArc()) {
    // The directions come from the normal alone, not from where the arc starts; paramOf then turns
    // each candidate into the arc's own angle for the sweep test.
    OdGeVector3d x = odgeArbitraryXAxis(arc->normal()), y = arc->normal().crossProduct(x);
    const OdGeVector3d dirs[4] = {x, y, -x, -y};
    for (const OdGeVector3d& d : dirs) {
      OdGePoint3d q = arc->center() + d * arc->radius();
      if (withinSweep(p, arc->paramOf(q))) out.append(q);
    }
  } else if (p.ellipArc()) {
    // For an ellipse the quarter-turn parameters are the ends of its axes.
    for (int k = 0; k < 4; ++k) {
      if (withinSweep(p, k * OdaPI2)) out.append(p.pointAt(k * OdaPI2));
    }
  }
}

// The line from last through the centre, seen in the arc's plane, meets the circle at right angles
// on the near and the far side. With last on the arc's axis no direction is preferred, so nothing
// is added.
void addArcPerpendiculars(const OdDbCurvePiece& p, const OdGeCircArc3d& arc, const OdGePoint3d& last,
                          OdGePoint3dArray& out) {
  OdGeVector3d u = (last - arc.center()).orthoProject(arc.normal());
  if (u.isZeroLength()) return;
  u.normalize();
  for (double sign : {1.0, -1.0}) {
    OdGePoint3d q = arc.center() + u * (sign * arc.radius());
    if (withinSweep(p, arc.paramOf(q))) out.append(q);
  }
}

// The radius to a tangent point makes an angle a with the direction to last, where cos a = radius
// / d. With radius 1 and d 2, a is 60° and the points lie 0.5 along u and ±0.866 along w. A point
// inside or on the circle is turned away first, which also keeps acos within its domain.
void addArcTangents(const OdDbCurvePiece& p, const OdGeCircArc3d& arc, const OdGePoint3d& last,
                    OdGePoint3dArray& out) {
  OdGeVector3d u = (last - arc.center()).orthoProject(arc.normal());
  double d = u.length();
  if (d <= arc.radius()) return;
  u /= d;
  OdGeVector3d w = arc.normal().crossProduct(u);
  double a = std::acos(arc.radius() / d);
  for (double sign : {1.0, -1.0}) {
    OdGePoint3d q = arc.center() + (u * std::cos(a) + w * (sign * std::sin(a))) * arc.radius();
    if (withinSweep(p, arc.paramOf(q))) out.append(q);
  }
}

void addRootPoints(const OdDbCurvePiece& p, const std::function<double(double)>& f, OdGePoint3dArray& out) {
  std::vector<double> roots;
  odDbRoots(f, p.geLo, p.geHi, odDbSampleCount(p), roots);
  for (double r : roots) out.append(p.pointAt(r));
}

void addPerpendiculars(const OdDbCurvePiece& p, const OdGePoint3d& last, OdGePoint3dArray& out, double tol) {
  if (p.linear()) {
    double t = p.closestGe(last), raw = t;
    OdGeVector3d v = p.derivAt(0.0);
    // raw is the unclamped foot of the perpendicular, t the nearest point on the piece; they
    // differ when the foot falls past an end. Multiplying by the derivative's length turns the gap
    // into a distance: for a segment from (0,0) to (10,0) over [0,1] and last (12,5), raw is 1.2,
    // t is 1 and the gap is 2, so no snap.
    if (v.lengthSqrd() > 0.0) raw = (last - p.pointAt(0.0)).dotProduct(v) / v.lengthSqrd();
    if (std::fabs(raw - t) * v.length() <= tol) out.append(p.pointAt(t));
  } else if (auto arc = p.circArc()) {
    addArcPerpendiculars(p, *arc, last, out);
  } else {
    addRootPoints(p, [&](double t) { return (p.pointAt(t) - last).dotProduct(p.derivAt(t)); }, out);
  }
}

void addTangents(const OdDbCurvePiece& p, const OdGePoint3d& last, const OdGeVector3d& normal, OdGePoint3dArray& out) {
  if (p.linear()) return;
  if (auto arc = p.circArc()) {
    addArcTangents(p, *arc, last, out);
  } else if (!normal.isZeroLength()) {
    // The product vanishes where the line from last runs along the curve's tangent, as seen in the
    // plane of normal; without a normal there is no such plane to test in.
    addRootPoints(p, [&](double t) { return (p.pointAt(t) - last).crossProduct(p.derivAt(t)).dotProduct(normal); },
                  out);
  }
}

void addNearest(const OdDbCurveChain& chain, OdGsMarker marker, const OdGePoint3d& pick, const OdGeVector3d& viewDir,
                OdGePoint3dArray& out) {
  double ge = 0.0;
  int i = chain.closestAlong(pick, viewDir, ge, marker);
  if (i >= 0) out.append(chain[static_cast<size_t>(i)].pointAt(ge));
}

void addPieceSnaps(const OdDbCurvePiece& p, OdDb::OsnapMode mode, const OdGePoint3d& last,
                   const OdGeVector3d& planeNormal, double tol, OdGePoint3dArray& out) {
  switch (mode) {
    case OdDb::kOsModeEnd: addEnds(p, out); break;
    case OdDb::kOsModeMid: addMid(p, out); break;
    case OdDb::kOsModeCen: addCenter(p, out); break;
    case OdDb::kOsModeQuad: addQuadrants(p, out); break;
    case OdDb::kOsModePerp: addPerpendiculars(p, last, out, tol); break;
    case OdDb::kOsModeTan: addTangents(p, last, planeNormal, out); break;
    default: break;
  }
}
}  // namespace

void odDbChainSnaps(const OdDbCurveChain& chain, OdDb::OsnapMode mode, OdGsMarker marker,
                    const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint, const OdGeVector3d& viewDir,
                    const OdGeVector3d& planeNormal, OdGePoint3dArray& snapPoints) {
  if (chain.isEmpty()) return;
  // A marker that no piece carries widens the search to the whole chain instead of giving nothing.
  if (!chain.usesMarker(marker)) marker = 0;
  double tol = chain.pointTol();
  OdGePoint3dArray found;
  if (mode == OdDb::kOsModeNear) {
    addNearest(chain, marker, pickPoint, viewDir, found);
  } else if (mode == OdDb::kOsModeStart) {
    if (chain[0].geLo > -kCurveInfinity) found.append(chain[0].pointAt(chain[0].geLo));
  } else {
    for (size_t i = 0; i < chain.size(); ++i) {
      if (marker == 0 || chain[i].marker == marker) addPieceSnaps(chain[i], mode, lastPoint, planeNormal, tol, found);
    }
  }
  // Points already in snapPoints are kept and compared too, so a vertex shared by two segments,
  // found as an end of both, is added once.
  for (const OdGePoint3d& p : found) {
    bool seen = false;
    for (const OdGePoint3d& q : snapPoints) seen = seen || q.distanceTo(p) <= tol;
    if (!seen) snapPoints.append(p);
  }
}
