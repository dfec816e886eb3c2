#pragma once
// Helpers shared by the geometry sources; not part of the SDK's interface.
#include "Ge/GeExtents3d.h"
#include "Ge/GeGbl.h"
#include "Ge/GeInterval.h"
#include "Ge/GeTol.h"
#include <vector>

namespace OdGeImpl {

// angle taken into [start, start + 2π).
double mapAngle(double angle, double start);
// The sweep of an arc from start to end, in (0, 2π].
double sweep(double start, double end);
// Whether angle lies on the arc of that radius from start to end (end above start), widened at either
// end by tol.equalPoint() along the arc.
bool arcAngleWithin(double angle, double start, double end, double radius, const OdGeTol& tol);
// Adds to ext the box of center + a cos t + b sin t for t in [start, end].
void addTrigExtents(OdGeExtents3d& ext, const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                    double start, double end);
// Solves the n x n system a x = b (row-major a, nrhs right-hand sides in b, row-major n x nrhs) in place;
// false when a is singular.
bool solveDense(std::vector<double>& a, std::vector<double>& b, int n, int nrhs);
// Point in [lo, hi] that minimises f, by golden-section search.
template <class F>
double goldenMin(F f, double lo, double hi, int iterations = 80) {
  const double g = 0.6180339887498949;
  double a = lo, b = hi;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = f(c), fd = f(d);
  for (int i = 0; i < iterations; ++i) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = f(c);
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = f(d);
    }
  }
  return 0.5 * (a + b);
}

// Linear entities, 2d and 3d: origin + t vector over their interval.
// Whether t lies in interval, widened at a bounded end by tol.equalPoint() along a vector of length len.
bool linearParamWithin(const OdGeInterval& interval, double t, double len, const OdGeTol& tol);
// t moved into interval.
double clampToInterval(const OdGeInterval& interval, double t);
// The parameter of the foot of point on the line; 0 for a zero vector.
template <class Point, class Vector>
double linearParamOf(const Point& origin, const Vector& vector, const Point& point) {
  double l2 = vector.lengthSqrd();
  if (l2 <= OdGeTolerance::kZeroLength) return 0.0;
  return (point - origin).dotProduct(vector) / l2;
}

}  // namespace OdGeImpl
