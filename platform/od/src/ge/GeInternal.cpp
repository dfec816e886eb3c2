/*
 * Numeric helpers behind the curve and line classes: bringing angles into range, boxing a
 * trigonometric curve, solving dense linear systems, and testing or clamping parameters. They hold
 * no state. The angle functions agree on one convention, an end above its start by at most a turn,
 * and the range tests turn a distance tolerance into a parameter tolerance by dividing by a length
 * or radius.
 */
#include "GeInternal.h"
#include <cmath>

namespace OdGeImpl {

double mapAngle(double angle, double start) {
  double d = std::fmod(angle - start, Oda2PI);
  if (d < 0.0) d += Oda2PI;
  // Adding 2π to a tiny negative remainder such as -1e-20 rounds to 2π itself, which would break
  // the half-open range, so it becomes 0.
  if (d >= Oda2PI) d = 0.0;
  return start + d;
}

double sweep(double start, double end) {
  double d = std::fmod(end - start, Oda2PI);
  if (d < 0.0) d += Oda2PI;
  // A zero remainder means a full turn, so both 0 to 0 and 0 to 2π sweep 2π.
  return d <= 0.0 ? Oda2PI : d;
}

void addTrigExtents(OdGeExtents3d& ext, const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                    double start, double end) {
  auto at = [&](double t) { return center + a * std::cos(t) + b * std::sin(t); };
  ext.addPoint(at(start));
  ext.addPoint(at(end));
  for (unsigned i = 0; i < 3; ++i) {
    if (std::fabs(a[i]) + std::fabs(b[i]) <= OdGeTolerance::kZeroLength) continue;
    // Coordinate i peaks where t = atan2(b, a) and bottoms out half a turn later. On a unit circle
    // from 0 to 3, y peaks at π/2, which is added, while 3π/2 lies past the end and is skipped.
    double t0 = std::atan2(b[i], a[i]);
    for (double t : {t0, t0 + OdaPI}) {
      double m = mapAngle(t, start);
      if (m <= end) ext.addPoint(at(m));
    }
  }
}

// Gauss-Jordan elimination with row pivoting. It overwrites a and leaves the solution in b; after
// a false return both may be partly reduced, so keep copies if they are still needed.
bool solveDense(std::vector<double>& a, std::vector<double>& b, int n, int nrhs) {
  double scale = 0.0;
  for (double v : a) scale = std::fmax(scale, std::fabs(v));
  if (scale <= OdGeTolerance::kZeroLength) return false;
  for (int col = 0; col < n; ++col) {
    int piv = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[piv * n + col])) piv = r;
    // The pivot is judged against the largest entry of the original matrix, so scaling the whole
    // system does not change the verdict.
    if (std::fabs(a[piv * n + col]) <= OdGeTolerance::kDefault * scale) return false;
    if (piv != col) {
      for (int c = 0; c < n; ++c) std::swap(a[col * n + c], a[piv * n + c]);
      for (int c = 0; c < nrhs; ++c) std::swap(b[col * nrhs + c], b[piv * nrhs + c]);
    }
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      double f = a[r * n + col] / a[col * n + col];
      if (f == 0.0) continue;
      // Columns before col are already zero in the pivot row, so the update can start at col.
      for (int c = col; c < n; ++c) a[r * n + c] -= f * a[col * n + c];
      for (int c = 0; c < nrhs; ++c) b[r * nrhs + c] -= f * b[col * nrhs + c];
    }
  }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < nrhs; ++c) b[r * nrhs + c] /= a[r * n + r];
  return true;
}

bool linearParamWithin(const OdGeInterval& interval, double t, double len, const OdGeTol& tol) {
  double slack = len > OdGeTolerance::kZeroLength ? tol.equalPoint() / len : 0.0;
  return (!interval.isBoundedBelow() || t >= interval.lowerBound() - slack) &&
         (!interval.isBoundedAbove() || t <= interval.upperBound() + slack);
}

double clampToInterval(const OdGeInterval& interval, double t) {
  if (interval.isBoundedBelow() && t < interval.lowerBound()) return interval.lowerBound();
  if (interval.isBoundedAbove() && t > interval.upperBound()) return interval.upperBound();
  return t;
}

bool arcAngleWithin(double angle, double start, double end, double radius, const OdGeTol& tol) {
  double a = mapAngle(angle, start);
  double slack = radius > OdGeTolerance::kZeroLength ? tol.equalPoint() / radius : 0.0;
  // The second test catches an angle just before the start, which mapAngle has moved to nearly a
  // turn after it.
  return a <= end + slack || a - Oda2PI >= start - slack;
}

}  // namespace OdGeImpl
