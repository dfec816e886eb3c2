/*
 * Treats a row of curve pieces as one curve with a single running parameter and answers queries
 * for points, derivatives, distances, nearest points and extents. Each piece maps its own Ge
 * parameter linearly to the entity's, so a query finds the piece, works in the Ge parameter and
 * converts back. Lines and circular arcs mostly have direct formulas; other curves go through the
 * sampling, bisection and Gauss-Legendre helpers, with odDbSampleCount setting how finely.
 * Distances are summed in the order the pieces were added, so that order must be the order of
 * travel.
 */
#include "CurveChain.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"
#include "Ge/GeLinearEnt3d.h"
#include "Ge/GeNurbCurve3d.h"
#include <algorithm>
#include <cmath>

namespace {
// Gauss-Legendre nodes and weights on [-1, 1], for lengths and areas of curved pieces.
constexpr int kGaussOrder = 8;
constexpr double kGaussX[kGaussOrder] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                         -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                         0.7966664774136267,  0.9602898564975363};
constexpr double kGaussW[kGaussOrder] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                         0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                         0.2223810344533745, 0.1012285362903763};
// Bisection steps that take any bracket down to the resolution of a double.
constexpr int kBisectionSteps = 200;

// Splits the range into equal pieces and applies the eight-point rule to each. The weights add up
// to 2, the length of [-1, 1], hence the final factor of half a piece: for f = 1 over [0, 3] in 3
// pieces the sum is 6 and the result 6 * 0.5 * 1 = 3.
double integrate(const std::function<double(double)>& f, double lo, double hi, int pieces) {
  double sum = 0.0, h = (hi - lo) / pieces;
  for (int i = 0; i < pieces; ++i) {
    double mid = lo + h * (i + 0.5);
    for (int k = 0; k < kGaussOrder; ++k) sum += kGaussW[k] * f(mid + 0.5 * h * kGaussX[k]);
  }
  return sum * 0.5 * h;
}

// The root of f in [a, b], where f(a) and f(b) differ in sign (or one is zero).
double bisect(const std::function<double(double)>& f, double a, double b, double fa) {
  for (int i = 0; i < kBisectionSteps; ++i) {
    double m = 0.5 * (a + b);
    // The midpoint meets an end once no double lies between a and b, so the loop normally stops
    // here well before its step limit.
    if (m <= a || m >= b) break;
    double fm = f(m);
    if (fm == 0.0) return m;
    // Only the sign of fa matters, and a always keeps the side whose sign it has.
    if ((fm < 0.0) == (fa < 0.0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return 0.5 * (a + b);
}

// A zero unitDir returns v unchanged, which lets the plain nearest-point search share the code of
// the search along a direction.
OdGeVector3d withoutAlong(const OdGeVector3d& v, const OdGeVector3d& unitDir) {
  return v - unitDir * v.dotProduct(unitDir);
}
}  // namespace

// Returns the best of n + 1 evenly spaced samples, not a refined minimum; on a tie the earliest
// wins. n must be at least 1.
double odDbMinimize(const std::function<double(double)>& f, double lo, double hi, int n) {
  int best = 0;
  double bestVal = f(lo);
  for (int i = 1; i <= n; ++i) {
    double v = f(lo + (hi - lo) * i / n);
    if (v < bestVal) {
      bestVal = v;
      best = i;
    }
  }
  return lo + (hi - lo) * best / n;
}

// Finds roots by a change of sign between neighbouring samples, so two roots inside one step, or a
// curve that only touches zero between samples, go unnoticed. n must be fine enough for the
// function.
void odDbRoots(const std::function<double(double)>& f, double lo, double hi, int n, std::vector<double>& roots) {
  double t0 = lo, f0 = f(lo);
  if (f0 == 0.0) roots.push_back(lo);
  for (int i = 1; i <= n; ++i) {
    double t1 = lo + (hi - lo) * i / n, f1 = f(t1);
    if (f1 == 0.0) {
      // A root exactly on a sample is added here once; the f0 != 0.0 test below keeps the next
      // step from bracketing it again.
      roots.push_back(t1);
    } else if (f0 != 0.0 && (f0 < 0.0) != (f1 < 0.0)) {
      roots.push_back(bisect(f, t0, t1, f0));
    }
    t0 = t1;
    f0 = f1;
  }
}

int odDbSampleCount(const OdDbCurvePiece& piece) {
  if (piece.linear()) return 1;
  if (piece.curve->isKindOf(OdGe::kNurbCurve3d)) {
    auto nurb = static_cast<const OdGeNurbCurve3d*>(piece.curve.get());
    // 10 control points give 160 samples, 3 are raised to 64 and 300 are held at 4000.
    return std::min(4000, std::max(64, 16 * nurb->numControlPoints()));
  }
  // Conics: enough to separate the two extremes of any quarter turn.
  double sweep = std::fabs(piece.geHi - piece.geLo);
  // A full turn gives 64 samples and a half turn 32; short sweeps still get 16.
  return std::max(16, static_cast<int>(std::ceil(64.0 * sweep / Oda2PI)));
}

// ---- OdDbCurvePiece ----

const OdGeLinearEnt3d* OdDbCurvePiece::linear() const {
  return curve->isKindOf(OdGe::kLinearEnt3d) ? static_cast<const OdGeLinearEnt3d*>(curve.get()) : nullptr;
}

const OdGeCircArc3d* OdDbCurvePiece::circArc() const {
  return curve->isKindOf(OdGe::kCircArc3d) ? static_cast<const OdGeCircArc3d*>(curve.get()) : nullptr;
}

const OdGeEllipArc3d* OdDbCurvePiece::ellipArc() const {
  return curve->isKindOf(OdGe::kEllipArc3d) ? static_cast<const OdGeEllipArc3d*>(curve.get()) : nullptr;
}

OdGeVector3d OdDbCurvePiece::derivAt(double ge) const {
  // A line's derivative is the same at every parameter, so it is taken as the difference over one
  // unit and ge is not used.
  if (linear()) return curve->evalPoint(1.0) - curve->evalPoint(0.0);
  OdGeVector3dArray d;
  curve->evalPoint(ge, 1, d);
  return d.isEmpty() ? OdGeVector3d() : d[0];
}

double OdDbCurvePiece::lengthBetween(double ge0, double ge1) const {
  // The order of the two parameters does not matter; the length is never negative.
  if (ge0 > ge1) std::swap(ge0, ge1);
  if (linear()) return derivAt(ge0).length() * (ge1 - ge0);
  // The arc's parameter is its angle in radians, so length is radius times angle.
  if (auto arc = circArc()) return arc->radius() * (ge1 - ge0);
  // The sample count is shared out by the part of the range covered: a quarter of a full ellipse,
  // 64 samples in all, is integrated in 16 pieces.
  int n = std::max(1, static_cast<int>(std::ceil(odDbSampleCount(*this) * (ge1 - ge0) / (geHi - geLo))));
  return integrate([this](double t) { return derivAt(t).length(); }, ge0, ge1, n);
}

double OdDbCurvePiece::geAtLength(double length) const {
  if (linear() || circArc()) {
    // Lines and circles run at constant speed, so one division is enough: on a circle of radius 2,
    // a length of 3 lies 1.5 radians past geLo.
    double speed = derivAt(geLo).length();
    return speed > 0.0 ? clampGe(geLo + length / speed) : geLo;
  }
  if (length <= 0.0) return geLo;
  // Length grows with t, so the root is bracketed by the whole piece, and f(geLo) is known to be
  // -length without evaluating it. A length beyond the piece keeps f negative and drives the
  // bracket to geHi.
  auto f = [&](double t) { return lengthBetween(geLo, t) - length; };
  return clampGe(bisect(f, geLo, geHi, -length));
}

double OdDbCurvePiece::closestGe(const OdGePoint3d& point) const {
  return closestGeAlong(point, OdGeVector3d());
}

// The distance is measured as seen along direction, which must be a unit vector, or zero for the
// ordinary distance in space.
double OdDbCurvePiece::closestGeAlong(const OdGePoint3d& point, const OdGeVector3d& direction) const {
  if (linear()) {
    OdGePoint3d o = pointAt(0.0);
    OdGeVector3d v = withoutAlong(derivAt(0.0), direction), w = withoutAlong(o - point, direction);
    double vv = v.lengthSqrd();
    // Seen end on, the line is a single point and all its parameters are equally near, so the
    // point nearest in space is taken instead; a line of no length gives geLo.
    if (vv <= OdGeTolerance::kZeroLength) {
      OdGeVector3d raw = derivAt(0.0);
      double rr = raw.lengthSqrd();
      return clampGe(rr <= OdGeTolerance::kZeroLength ? geLo : (point - o).dotProduct(raw) / rr);
    }
    // The minimum of |w + t·v|². For a line from (0, 0) with v = (4, 0) and the point (1, 3), w is
    // (-1, -3) and t = 4 / 16 = 0.25.
    return clampGe(-v.dotProduct(w) / vv);
  }
  // Squared distance seen along the direction and half its derivative.
  auto f = [&](double t) { return withoutAlong(pointAt(t) - point, direction).lengthSqrd(); };
  auto g = [&](double t) {
    return withoutAlong(pointAt(t) - point, direction).dotProduct(withoutAlong(derivAt(t), direction));
  };
  int n = odDbSampleCount(*this);
  double h = (geHi - geLo) / n;
  double t = odDbMinimize(f, geLo, geHi, n);
  double best = t, bestVal = f(t);
  std::vector<double> roots;
  // The best sample is refined only within one step to either side, where the derivative g changes
  // sign at a minimum. The window is cut at the ends of the piece.
  odDbRoots(g, std::max(geLo, t - h), std::min(geHi, t + h), 2, roots);
  for (double r : roots) {
    double v = f(r);
    // The sample stays the answer unless a root is strictly nearer, which keeps an end point when
    // the nearest place is an end of the piece.
    if (v < bestVal) {
      bestVal = v;
      best = r;
    }
  }
  return best;
}

// ---- OdDbCurveChain ----

void OdDbCurveChain::add(OdGeCurve3d* curve, double geLo, double geHi, double entLo, double entHi, OdGsMarker marker) {
  // A Ge range [0, 2] on entity range [5, 9] gives scale 2 and offset 5, so Ge 1 is entity 7. An
  // empty Ge range gets scale 0, which derivAt later refuses.
  double scale = geHi > geLo ? (entHi - entLo) / (geHi - geLo) : 0.0;
  addScaled(curve, geLo, geHi, scale, entLo - scale * geLo, marker);
}

void OdDbCurveChain::addScaled(OdGeCurve3d* curve, double geLo, double geHi, double scale, double offset,
                               OdGsMarker marker) {
  OdDbCurvePiece piece;
  // The piece takes ownership of the curve, so the caller must not delete it.
  piece.curve.reset(curve);
  piece.geLo = geLo;
  piece.geHi = geHi;
  piece.scale = scale;
  piece.offset = offset;
  piece.marker = marker;
  m_pieces.push_back(std::move(piece));
}

// The largest coordinate found at the piece ends, but at least 1. pointTol multiplies by it, so a
// chain lying out at 5000 is matched with 5000 times the base tolerance. An infinite start is
// replaced by the point at parameter 0, and an infinite end is skipped.
double OdDbCurveChain::magnitude() const {
  double m = 1.0;
  for (const OdDbCurvePiece& p : m_pieces) {
    OdGePoint3d a = p.pointAt(p.geLo > -kCurveInfinity ? p.geLo : 0.0);
    m = std::max({m, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    if (p.geHi < kCurveInfinity) {
      OdGePoint3d b = p.pointAt(p.geHi);
      m = std::max({m, std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
    }
  }
  return m;
}

double OdDbCurveChain::pointTol() const { return OdGeContext::gTol.equalPoint() * magnitude(); }

bool OdDbCurveChain::hasMarker(OdGsMarker marker) const {
  return std::any_of(m_pieces.begin(), m_pieces.end(), [marker](const OdDbCurvePiece& p) { return p.marker == marker; });
}

int OdDbCurveChain::pieceAt(double param) const {
  // The tolerance grows with the parameter, so a match may lie slightly outside the piece; callers
  // clamp the Ge parameter before evaluating. At a joint shared by two pieces the earlier one is
  // returned.
  double tol = OdGeContext::gTol.equalPoint() * std::max(1.0, std::fabs(param));
  for (size_t i = 0; i < m_pieces.size(); ++i) {
    if (param >= m_pieces[i].entLo() - tol && param <= m_pieces[i].entHi() + tol) return static_cast<int>(i);
  }
  return -1;
}

int OdDbCurveChain::closest(const OdGePoint3d& point, double& ge, OdGsMarker marker) const {
  return closestAlong(point, OdGeVector3d(), ge, marker);
}

int OdDbCurveChain::closestAlong(const OdGePoint3d& point, const OdGeVector3d& direction, double& ge,
                                 OdGsMarker marker) const {
  OdGeVector3d dir = direction.normal();
  int best = -1;
  double bestDist = kCurveInfinity;
  for (size_t i = 0; i < m_pieces.size(); ++i) {
    const OdDbCurvePiece& p = m_pieces[i];
    // Marker 0 searches every piece.
    if (marker != 0 && p.marker != marker) continue;
    double t = p.closestGeAlong(point, dir);
    double d = withoutAlong(p.pointAt(t) - point, dir).length();
    // On a tie the earlier piece stays. When no piece qualifies the result is -1 and ge is left as
    // it was.
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
      ge = t;
    }
  }
  return best;
}

bool OdDbCurveChain::pointAt(double param, OdGePoint3d& point) const {
  int i = pieceAt(param);
  if (i < 0) return false;
  const OdDbCurvePiece& p = m_pieces[static_cast<size_t>(i)];
  point = p.pointAt(p.clampGe(p.geOf(param)));
  return true;
}

bool OdDbCurveChain::derivAt(double param, OdGeVector3d& deriv) const {
  int i = pieceAt(param);
  if (i < 0) return false;
  const OdDbCurvePiece& p = m_pieces[static_cast<size_t>(i)];
  if (p.scale == 0.0) return false;
  // Chain rule: the derivative by the Ge parameter divided by the entity units per Ge unit. With
  // scale 2 the entity derivative is half the Ge one.
  deriv = p.derivAt(p.clampGe(p.geOf(param))) / p.scale;
  return true;
}

bool OdDbCurveChain::distAt(double param, double& dist) const {
  int i = pieceAt(param);
  // The test on i comes first, so front() is not reached for an empty chain. A chain that starts
  // at infinity has no distance from its start.
  if (i < 0 || !(m_pieces.front().geLo > -kCurveInfinity)) return false;
  dist = 0.0;
  for (size_t k = 0; k < static_cast<size_t>(i); ++k) dist += m_pieces[k].lengthBetween(m_pieces[k].geLo, m_pieces[k].geHi);
  const OdDbCurvePiece& p = m_pieces[static_cast<size_t>(i)];
  dist += p.lengthBetween(p.geLo, p.clampGe(p.geOf(param)));
  return true;
}

bool OdDbCurveChain::paramAtDist(double dist, double& param) const {
  double tol = pointTol();
  if (dist < -tol || !(m_pieces.front().geLo > -kCurveInfinity)) return false;
  double done = 0.0;
  for (const OdDbCurvePiece& p : m_pieces) {
    double len = p.geHi < kCurveInfinity ? p.lengthBetween(p.geLo, p.geHi) : kCurveInfinity;
    double rest = dist - done;
    // With pieces of length 3 and 5, a distance of 4 leaves a rest of 1 in the second. Pieces of
    // no length are passed over, and a piece with an infinite end takes whatever is left.
    if (rest <= len && len > 0.0) {
      // A distance slightly below zero, within the tolerance, counts as the start.
      param = p.entOf(p.geAtLength(std::max(0.0, rest)));
      return true;
    }
    done += len;
  }
  // A small overshoot past the last piece is taken as the end of the chain.
  if (dist > done + tol) return false;
  param = endParam();
  return true;
}

bool OdDbCurveChain::paramAtPoint(const OdGePoint3d& point, double& param) const {
  double ge = 0.0;
  int i = closest(point, ge);
  if (i < 0) return false;
  const OdDbCurvePiece& p = m_pieces[static_cast<size_t>(i)];
  // The nearest point always exists on a chain with pieces, so this check is what decides whether
  // the given point lies on it.
  if (p.pointAt(ge).distanceTo(point) > pointTol()) return false;
  param = p.entOf(ge);
  return true;
}

namespace {
// Extremes along each axis of center + a cos t + b sin t for t in [lo, hi].
void addConicExtents(OdGeExtents3d& ext, const OdGePoint3d& c, const OdGeVector3d& a, const OdGeVector3d& b,
                     double lo, double hi) {
  auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
  ext.addPoint(at(lo));
  ext.addPoint(at(hi));
  for (unsigned k = 0; k < 3; ++k) {
    // Along axis k the curve is a cosine wave that peaks at atan2(b, a) and repeats its extremes
    // every half turn. With a = 3 and b = 4 it reaches 5 above the centre at t0 and 5 below at t0
    // + π. Only extremes strictly inside the range are added, the ends being in already.
    double t0 = std::atan2(b[k], a[k]);
    for (int m = -4; m <= 4; ++m) {
      double t = t0 + m * OdaPI;
      if (t > lo && t < hi) ext.addPoint(at(t));
    }
  }
}

void addPieceExtents(OdGeExtents3d& ext, const OdDbCurvePiece& p) {
  if (auto arc = p.circArc()) {
    OdGeVector3d x = arc->refVec() * arc->radius();
    // Normal cross reference vector gives the axis a quarter turn on, so the angle runs the way
    // the arc's own parameter does.
    OdGeVector3d y = arc->normal().crossProduct(arc->refVec()) * arc->radius();
    addConicExtents(ext, arc->center(), x, y, p.geLo, p.geHi);
  } else if (auto ell = p.ellipArc()) {
    addConicExtents(ext, ell->center(), ell->majorAxis() * ell->majorRadius(), ell->minorAxis() * ell->minorRadius(),
                    p.geLo, p.geHi);
  } else {
    ext.addPoint(p.pointAt(p.geLo));
    ext.addPoint(p.pointAt(p.geHi));
    if (p.linear()) return;
    for (unsigned k = 0; k < 3; ++k) {
      std::vector<double> roots;
      // Other curves can turn back along an axis only where that coordinate's derivative is zero,
      // so the points at those roots join the two ends.
      odDbRoots([&](double t) { return p.derivAt(t)[k]; }, p.geLo, p.geHi, odDbSampleCount(p), roots);
      for (double r : roots) ext.addPoint(p.pointAt(r));
    }
  }
}
}  // namespace

OdGeExtents3d OdDbCurveChain::extents() const {
  OdGeExtents3d ext;
  if (!isBounded()) return ext;
  for (const OdDbCurvePiece& p : m_pieces) {
    // One unbounded piece discards what has been gathered, so the result is either the whole
    // chain's extents or the default ones.
    if (!p.isBounded()) return OdGeExtents3d();
    addPieceExtents(ext, p);
  }
  return ext;
}

// Gives the unit world direction that the view transform carries onto its Z axis. A transform that
// cannot be inverted falls back to the world Z axis.
OdGeVector3d odDbViewDirection(const OdGeMatrix3d& viewXform) {
  OdGeMatrix3d inv;
  if (!viewXform.inverse(inv, OdGeContext::gTol.equalPoint())) return OdGeVector3d::kZAxis;
  OdGeVector3d dir = inv * OdGeVector3d::kZAxis;
  return dir.isZeroLength() ? OdGeVector3d::kZAxis : dir.normal();
}

double odDbChainSignedArea(const OdDbCurveChain& chain, const OdGeVector3d& normal) {
  if (chain.isEmpty() || !chain.isBounded()) return 0.0;
  // Points are taken relative to the chain's start, which keeps the products small for geometry
  // far from the origin.
  const OdGePoint3d origin = chain[0].pointAt(chain[0].geLo);
  double twice = 0.0;
  for (size_t i = 0; i < chain.size(); ++i) {
    const OdDbCurvePiece& p = chain[i];
    auto f = [&](double t) { return (p.pointAt(t) - origin).crossProduct(p.derivAt(t)).dotProduct(normal); };
    // On a line, moving along the direction adds nothing to its cross product with that direction,
    // so the integrand is constant and one value times the range is exact.
    twice += p.linear() ? f(p.geLo) * (p.geHi - p.geLo) : integrate(f, p.geLo, p.geHi, odDbSampleCount(p));
  }
  return twice;
}
