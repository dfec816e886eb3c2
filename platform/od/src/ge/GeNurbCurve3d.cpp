/*
 * Defines a rational B-spline curve in space, either from given knots, control points and weights
 * or by interpolating fit points. Interpolation picks parameters and knots, then solves a linear
 * system whose unknowns are the control points. Evaluation clamps the parameter, finds its knot
 * span and blends the degree + 1 control points that affect it. The closest-point search works
 * purely by evaluating the curve, so it inherits that clamping.
 */
#include "Ge/GeNurbCurve3d.h"
#include "GeInternal.h"
#include "OdError.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Non-zero basis functions N[0..p] of degree p at u in knot span `span`, and their first derivatives.
void basisFuns(int span, double u, int p, const OdGeDoubleArray& U, std::vector<double>& N, std::vector<double>* dN) {
  // The table is shared: ndu[r][j] with r <= j holds the r-th basis value of degree j, and
  // ndu[j][r] below the diagonal holds the knot differences that the derivatives need later.
  std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0));
  std::vector<double> left(p + 1), right(p + 1);
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];  // lower triangle: knot differences
      // Repeated knots can make the difference zero, and the B-spline recurrence counts such a
      // term as 0.
      double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  N.assign(p + 1, 0.0);
  // The last column is the full degree. With p = 1, knots {0, 0, 1, 1}, span 1 and u = 0.25, the
  // result is N = {0.75, 0.25}, and the slopes computed below are {-1, 1}.
  for (int j = 0; j <= p; ++j) N[j] = ndu[j][p];
  if (!dN) return;
  dN->assign(p + 1, 0.0);
  if (p == 0) return;
  // N'_{i,p} = p (N_{i,p-1} / (u_{i+p} - u_i) - N_{i+1,p-1} / (u_{i+p+1} - u_{i+1})).
  for (int r = 0; r <= p; ++r) {
    double d = 0.0;
    // The first function has no left neighbor of lower degree and the last has no right one, so
    // the index tests drop those terms.
    if (r >= 1 && ndu[p][r - 1] != 0.0) d += ndu[r - 1][p - 1] / ndu[p][r - 1];
    if (r <= p - 1 && ndu[p][r] != 0.0) d -= ndu[r][p - 1] / ndu[p][r];
    (*dN)[r] = p * d;
  }
}

}  // namespace

// Starts with no control points. getInterval and evalPoint handle that state themselves, but
// findSpan needs knots and must not be reached.
OdGeNurbCurve3d::OdGeNurbCurve3d() : m_degree(1), m_periodic(false) {}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic)
    : m_degree(degree), m_periodic(isPeriodic), m_knots(knots), m_controlPoints(controlPoints), m_weights(weights) {
  // The degree is tested first, so the unsigned casts after it never see a negative number. Degree
  // 3 with 4 control points needs exactly 4 + 3 + 1 = 8 knots.
  if (degree < 1 || controlPoints.size() < static_cast<unsigned>(degree) + 1 ||
      knots.size() != controlPoints.size() + static_cast<unsigned>(degree) + 1 ||
      (!weights.isEmpty() && weights.size() != controlPoints.size()))
    throw OdError(eInvalidInput, "inconsistent spline data");
  for (unsigned i = 1; i < knots.size(); ++i)
    if (knots[i] < knots[i - 1]) throw OdError(eInvalidInput, "spline knots must not decrease");
  // Writing the test as !(w > 0.0) also rejects NaN, which would slip past w <= 0.0.
  for (double w : weights)
    if (!(w > 0.0)) throw OdError(eInvalidInput, "spline weights must be positive");
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTol& fitTol)
    : m_degree(1), m_periodic(false) {
  interpolate(fitPoints, startTangentDefined ? &startTangent : nullptr, endTangentDefined ? &endTangent : nullptr,
              fitTol);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTol)
    : m_degree(1), m_periodic(false) {
  interpolate(fitPoints, nullptr, nullptr, fitTol);
}

void OdGeNurbCurve3d::interpolate(const OdGePoint3dArray& fitPoints, const OdGeVector3d* startTangent,
                                  const OdGeVector3d* endTangent, const OdGeTol& fitTol) {
  m_fitPoints.clear();
  // Each point is compared with the last one kept. Repeated neighbors would get the same parameter
  // and so produce identical rows in the system.
  for (const OdGePoint3d& p : fitPoints)
    if (m_fitPoints.isEmpty() || !m_fitPoints.last().isEqualTo(p, fitTol)) m_fitPoints.append(p);
  m_knots.clear();
  m_controlPoints.clear();
  m_weights.clear();
  const int n = static_cast<int>(m_fitPoints.size());
  if (n == 0) return;
  // One point becomes a degree 1 curve whose two control points coincide, so evaluation on [0, 1]
  // still works.
  if (n == 1) {
    m_degree = 1;
    m_controlPoints = {m_fitPoints[0], m_fitPoints[0]};
    m_knots = {0.0, 0.0, 1.0, 1.0};
    return;
  }
  if (startTangent && startTangent->isZeroLength()) startTangent = nullptr;
  if (endTangent && endTangent->isZeroLength()) endTangent = nullptr;
  // Chord-length parameters on [0, 1].
  std::vector<double> u(n, 0.0);
  double total = 0.0;
  for (int i = 1; i < n; ++i) total += m_fitPoints[i].distanceTo(m_fitPoints[i - 1]);
  // Points at distances 0, 3 and 4 along a line get parameters 0, 0.75 and 1. The last is then set
  // to exactly 1, since the running sum may miss it by rounding.
  for (int i = 1; i < n; ++i) u[i] = u[i - 1] + m_fitPoints[i].distanceTo(m_fitPoints[i - 1]) / total;
  u[n - 1] = 1.0;
  // Each defined end tangent adds one control point and one equation.
  std::vector<double> ext;
  if (startTangent) ext.push_back(0.0);
  ext.insert(ext.end(), u.begin(), u.end());
  if (endTangent) ext.push_back(1.0);
  const int m = static_cast<int>(ext.size());
  // Cubic when there are enough conditions, lower otherwise: two points alone give a straight
  // line, and two points with both tangents give a cubic.
  const int p = std::min(3, m - 1);
  m_degree = p;
  // The ends are repeated p + 1 times so the curve starts and ends on its outer control points.
  // Inner knots average p neighboring parameters: 0, 0.25, 0.5, 0.75, 1 without tangents gives the
  // single inner knot 0.5.
  for (int i = 0; i <= p; ++i) m_knots.append(0.0);
  for (int j = 1; j < m - p; ++j) {
    double s = 0.0;
    for (int i = j; i < j + p; ++i) s += ext[i];
    m_knots.append(s / p);
  }
  for (int i = 0; i <= p; ++i) m_knots.append(1.0);
  // Must come before addRow, because findSpan reads the control point count as well as the degree
  // and knots set above.
  m_controlPoints.resize(static_cast<unsigned>(m));

  std::vector<double> A(static_cast<size_t>(m) * m, 0.0), B(static_cast<size_t>(m) * 3, 0.0);
  std::vector<double> N, dN;
  int row = 0;
  auto addRow = [&](double param, bool derivative, const OdGeVector3d& rhs) {
    int span = findSpan(param);
    basisFuns(span, param, p, m_knots, N, &dN);
    // Only p + 1 basis functions are non-zero at a parameter, so only columns span - p to span are
    // filled.
    for (int k = 0; k <= p; ++k) A[static_cast<size_t>(row) * m + span - p + k] = derivative ? dN[k] : N[k];
    for (unsigned c = 0; c < 3; ++c) B[static_cast<size_t>(row) * 3 + c] = rhs[c];
    ++row;
  };
  // The given tangent supplies direction only. Its length is replaced by the total chord length,
  // which suits a parameter running from 0 to 1.
  if (startTangent) addRow(0.0, true, startTangent->normal() * total);
  for (int i = 0; i < n; ++i) addRow(u[i], false, m_fitPoints[i].asVector());
  if (endTangent) addRow(1.0, true, endTangent->normal() * total);
  if (!OdGeImpl::solveDense(A, B, m, 3)) {
    // A polyline through the fit points is still a curve through them.
    m_degree = 1;
    m_controlPoints = m_fitPoints;
    // Degree 1 needs n + 2 knots, so the first and last parameters are doubled. Each fit point
    // keeps the parameter it had.
    m_knots = {0.0};
    for (int i = 0; i < n; ++i) m_knots.append(u[i]);
    m_knots.append(1.0);
    return;
  }
  for (int i = 0; i < m; ++i)
    m_controlPoints[static_cast<unsigned>(i)].set(B[i * 3], B[i * 3 + 1], B[i * 3 + 2]);
}

int OdGeNurbCurve3d::findSpan(double u) const {
  const int n = numControlPoints() - 1;
  const int p = m_degree;
  // Spans are half-open, so the end of the domain would belong to none; it is assigned to the last
  // one.
  if (u >= m_knots[n + 1]) return n;
  if (u <= m_knots[p]) return p;
  int lo = p, hi = n + 1;
  // Keeps m_knots[lo] <= u < m_knots[hi]. With knots {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, degree 3 and u
  // = 0.5, mid = 4 moves lo to 4, so a value on a knot belongs to the span starting there.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (u < m_knots[mid]) hi = mid; else lo = mid;
  }
  return lo;
}

double OdGeNurbCurve3d::weightAt(int index) const {
  // An empty weight array means a non-rational curve.
  return m_weights.isEmpty() ? 1.0 : m_weights[static_cast<unsigned>(index)];
}

bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const {
  if (index < 0 || index >= numFitPoints()) return false;
  point = m_fitPoints[static_cast<unsigned>(index)];
  return true;
}

OdGePoint3d OdGeNurbCurve3d::startPoint() const {
  OdGeInterval i;
  getInterval(i);
  return evalPoint(i.lowerBound());
}

OdGePoint3d OdGeNurbCurve3d::endPoint() const {
  OdGeInterval i;
  getInterval(i);
  return evalPoint(i.upperBound());
}

bool OdGeNurbCurve3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kNurbCurve3d || entType == OdGe::kSplineEnt3d || OdGeCurve3d::isKindOf(entType);
}

bool OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& xfm) {
  // Affine maps carry over to the control points with knots and weights unchanged. A perspective
  // would also have to change the weights, so it is refused before anything is modified.
  if (xfm.isPerspective()) return false;
  for (OdGePoint3d& p : m_controlPoints) p.transformBy(xfm);
  for (OdGePoint3d& p : m_fitPoints) p.transformBy(xfm);
  return true;
}

void OdGeNurbCurve3d::getInterval(OdGeInterval& interval) const {
  if (m_controlPoints.isEmpty()) {
    interval.set(0.0, 0.0);
    return;
  }
  // The domain excludes the outer degree knots at each end, where fewer than degree + 1 basis
  // functions are available.
  interval.set(m_knots[static_cast<unsigned>(m_degree)], m_knots[m_controlPoints.size()]);
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const {
  if (m_controlPoints.isEmpty()) return OdGePoint3d::kOrigin;
  OdGeInterval i;
  getInterval(i);
  // Parameters outside the domain give the nearest end point rather than an extrapolation.
  double u = std::min(std::max(param, i.lowerBound()), i.upperBound());
  int span = findSpan(u);
  std::vector<double> N;
  basisFuns(span, u, m_degree, m_knots, N, nullptr);
  OdGeVector3d sum;
  double wsum = 0.0;
  for (int k = 0; k <= m_degree; ++k) {
    int idx = span - m_degree + k;
    double w = weightAt(idx) * N[k];
    sum += m_controlPoints[static_cast<unsigned>(idx)].asVector() * w;
    wsum += w;
  }
  if (std::fabs(wsum) <= OdGeTolerance::kZeroLength) return m_controlPoints[static_cast<unsigned>(span)];
  // Dividing by the summed weights makes the blend rational; without weights the sum is 1 up to
  // rounding.
  return OdGePoint3d::kOrigin + sum / wsum;
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  // The base class handles second and higher derivatives, since only first basis derivatives are
  // computed here.
  if (numDeriv >= 2 || m_controlPoints.isEmpty()) return OdGeCurve3d::evalPoint(param, numDeriv, derivatives);
  derivatives.clear();
  OdGeInterval i;
  getInterval(i);
  double u = std::min(std::max(param, i.lowerBound()), i.upperBound());
  int span = findSpan(u);
  std::vector<double> N, dN;
  basisFuns(span, u, m_degree, m_knots, N, &dN);
  // C = A / w, so C' = (A' - w' C) / w.
  OdGeVector3d a, da;
  double w = 0.0, dw = 0.0;
  for (int k = 0; k <= m_degree; ++k) {
    int idx = span - m_degree + k;
    OdGeVector3d p = m_controlPoints[static_cast<unsigned>(idx)].asVector();
    double wk = weightAt(idx);
    a += p * (wk * N[k]);
    da += p * (wk * dN[k]);
    w += wk * N[k];
    dw += wk * dN[k];
  }
  if (std::fabs(w) <= OdGeTolerance::kZeroLength) return OdGeCurve3d::evalPoint(param, numDeriv, derivatives);
  OdGeVector3d c = a / w;
  // c must already be divided by w, as the quotient rule uses the curve point and not the weighted
  // sum. With equal weights dw is about 0 and the term vanishes.
  if (numDeriv >= 1) derivatives.append((da - c * dw) / w);
  return OdGePoint3d::kOrigin + c;
}

double OdGeNurbCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  OdGeInterval i;
  getInterval(i);
  if (i.length() <= 0.0) return i.lowerBound();
  auto dist2 = [&](double t) { return evalPoint(t).distanceSqrdTo(point); };
  // The distance can have several minima, so the curve is sampled first to choose one. Ten control
  // points give 160 steps, and short curves still get 64.
  const int scan = std::max(64, 16 * numControlPoints());
  double step = i.length() / scan;
  int best = 0;
  double bestD = dist2(i.lowerBound());
  for (int k = 1; k <= scan; ++k) {
    double d = dist2(i.lowerBound() + step * k);
    // The strict comparison keeps the lowest parameter when samples are equally near.
    if (d < bestD) { bestD = d; best = k; }
  }
  // The refinement covers one step on either side of the best sample, cut off at the domain ends.
  double lo = std::max(i.lowerBound(), i.lowerBound() + step * (best - 1));
  double hi = std::min(i.upperBound(), i.lowerBound() + step * (best + 1));
  return OdGeImpl::goldenMin(dist2, lo, hi);
}

OdGePoint3d OdGeNurbCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}
