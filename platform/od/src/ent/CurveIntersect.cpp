// Intersections of curve chains: lines and circular arcs exactly, through the geometry layer;
// elliptical arcs and splines by chords refined on the exact curves.
#include "CurveChain.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeLineSeg3d.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr int kRefineSteps = 40;
// Chords per curved piece when both pieces of a pair are sampled.
constexpr int kPairSamples = 256;

bool isExact(const OdDbCurvePiece& p) { return p.linear() || p.circArc(); }

// Points common to two exact pieces.
void exactPoints(const OdDbCurvePiece& a, const OdDbCurvePiece& b, const OdGeTol& tol, OdGePoint3dArray& out) {
  int n = 0;
  OdGePoint3d p1, p2;
  if (a.linear() && b.linear()) {
    if (a.linear()->intersectWith(*b.linear(), p1, tol)) out.append(p1);
    return;
  }
  if (a.circArc() && b.circArc()) {
    if (!a.circArc()->intersectWith(*b.circArc(), n, p1, p2, tol)) return;
  } else {
    const OdGeCircArc3d* arc = a.circArc() ? a.circArc() : b.circArc();
    const OdGeLinearEnt3d* line = a.linear() ? a.linear() : b.linear();
    if (!arc->intersectWith(*line, n, p1, p2, tol)) return;
  }
  if (n >= 1) out.append(p1);
  if (n >= 2) out.append(p2);
}

struct Chord {
  OdDbCurvePiece piece;  // a line segment
  double t0, t1;         // parameters of its ends on the sampled piece
};

std::vector<Chord> chordsOf(const OdDbCurvePiece& p, int n) {
  std::vector<Chord> chords;
  for (int i = 0; i < n; ++i) {
    double t0 = p.geLo + (p.geHi - p.geLo) * i / n, t1 = p.geLo + (p.geHi - p.geLo) * (i + 1) / n;
    Chord c;
    c.piece.curve.reset(new OdGeLineSeg3d(p.pointAt(t0), p.pointAt(t1)));
    c.piece.geLo = 0.0;
    c.piece.geHi = 1.0;
    c.t0 = t0;
    c.t1 = t1;
    chords.push_back(std::move(c));
  }
  return chords;
}

// Parameter on the sampled piece of a point found on one of its chords.
double paramOnChord(const Chord& c, const OdGePoint3d& q) {
  OdGeVector3d v = c.piece.pointAt(1.0) - c.piece.pointAt(0.0);
  double vv = v.lengthSqrd();
  double lambda = vv > 0.0 ? (q - c.piece.pointAt(0.0)).dotProduct(v) / vv : 0.0;
  return c.t0 + (c.t1 - c.t0) * std::min(1.0, std::max(0.0, lambda));
}

// Gauss-Newton on a(s) = b(t) from (s, t); true when the two meet within tol.
bool refine(const OdDbCurvePiece& a, const OdDbCurvePiece& b, double& s, double& t, double tol) {
  for (int i = 0; i < kRefineSteps; ++i) {
    OdGeVector3d r = a.pointAt(s) - b.pointAt(t);
    if (r.length() <= tol * 1.0e-3) break;
    OdGeVector3d da = a.derivAt(s), db = b.derivAt(t);
    double aa = da.lengthSqrd(), bb = db.lengthSqrd(), ab = da.dotProduct(db);
    double det = aa * bb - ab * ab;
    if (std::fabs(det) <= OdGeTolerance::kZeroLength) break;
    double ra = -da.dotProduct(r), rb = db.dotProduct(r);
    s = a.clampGe(s + (bb * ra + ab * rb) / det);
    t = b.clampGe(t + (ab * ra + aa * rb) / det);
  }
  return a.pointAt(s).distanceTo(b.pointAt(t)) <= tol;
}

// A curved piece against an exact one: chords of the curved piece meet the exact one, then each
// meeting is refined on both.
void sampledPoints(const OdDbCurvePiece& curved, const OdDbCurvePiece& other, const OdGeTol& tol,
                   OdGePoint3dArray& out) {
  bool bothCurved = !isExact(other);
  int n = bothCurved ? kPairSamples : odDbSampleCount(curved);
  std::vector<Chord> mine = chordsOf(curved, n);
  std::vector<Chord> theirs;
  if (bothCurved) theirs = chordsOf(other, kPairSamples);
  for (const Chord& c : mine) {
    OdGePoint3dArray found;
    std::vector<double> otherParams;
    if (!bothCurved) {
      exactPoints(c.piece, other, tol, found);
      for (const OdGePoint3d& q : found) otherParams.push_back(other.closestGe(q));
    } else {
      for (const Chord& d : theirs) {
        OdGePoint3dArray hit;
        exactPoints(c.piece, d.piece, tol, hit);
        for (const OdGePoint3d& q : hit) {
          found.append(q);
          otherParams.push_back(paramOnChord(d, q));
        }
      }
    }
    for (unsigned k = 0; k < found.size(); ++k) {
      double s = paramOnChord(c, found[k]), t = otherParams[k];
      if (refine(curved, other, s, t, tol.equalPoint())) out.append(curved.pointAt(s));
    }
  }
}

void piecePoints(const OdDbCurvePiece& a, const OdDbCurvePiece& b, const OdGeTol& tol, OdGePoint3dArray& out) {
  if (isExact(a) && isExact(b)) {
    exactPoints(a, b, tol, out);
  } else if (!isExact(a)) {
    if (a.isBounded()) sampledPoints(a, b, tol, out);
  } else if (b.isBounded()) {
    sampledPoints(b, a, tol, out);
  }
}

void appendDistinct(OdGePoint3dArray& points, const OdGePoint3d& p, double tol) {
  for (const OdGePoint3d& q : points) {
    if (q.distanceTo(p) <= tol) return;
  }
  points.append(p);
}
}  // namespace

void odDbIntersectChains(const OdDbCurveChain& a, const OdDbCurveChain& b, OdGePoint3dArray& points,
                         OdGsMarker markerA, OdGsMarker markerB) {
  double tolPoint = std::max(a.pointTol(), b.pointTol());
  OdGeTol tol(tolPoint, OdGeContext::gTol.equalVector());
  OdGePoint3dArray found;
  for (size_t i = 0; i < a.size(); ++i) {
    if (markerA != 0 && a[i].marker != markerA) continue;
    for (size_t j = 0; j < b.size(); ++j) {
      if (markerB != 0 && b[j].marker != markerB) continue;
      piecePoints(a[i], b[j], tol, found);
    }
  }
  // Neighbouring pieces meet at shared ends: such a point counts once.
  for (const OdGePoint3d& p : found) appendDistinct(points, p, tolPoint * 10.0);
}
