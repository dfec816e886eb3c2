/*
 * Builds, combines, inverts and classifies 3x3 matrices that move points and vectors of the plane.
 * Points act as column vectors, so the right-hand factor of a product is applied first and the
 * translation sits in the third column. The setters for rotation, scaling and mirroring write the
 * linear part first and then derive the translation that keeps a chosen point fixed. The static
 * factories run those setters on a temporary, while inversion and the singularity test share one
 * tolerance-based routine.
 */
#include "Ge/GeMatrix2d.h"
#include "Ge/GeLine2d.h"
#include "OdError.h"
#include <cmath>

namespace {
OdGeVector2d column(const double e[3][3], int c) { return OdGeVector2d(e[0][c], e[1][c]); }
}  // namespace

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() { return *this = OdGeMatrix2d(); }

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const {
  // The product is built in a separate matrix, so m may be *this. preMultBy, postMultBy and
  // setToProduct rely on that when they assign the result over an operand.
  OdGeMatrix2d res;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += entry[r][k] * m.entry[k][c];
      res.entry[r][c] = s;
    }
  return res;
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left) { return *this = left * *this; }
OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& right) { return *this = *this * right; }
OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& m1, const OdGeMatrix2d& m2) { return *this = m1 * m2; }

bool OdGeMatrix2d::inverse(OdGeMatrix2d& result, double tol) const {
  // Affine only: the last row of a plane transform is (0, 0, 1).
  double a = entry[0][0], b = entry[0][1], c = entry[1][0], d = entry[1][1];
  // The determinant grows with the square of the scale, so it is compared with tol * scale *
  // scale. A uniform scale of 0.001 gives dt = 1e-6 against a limit of tol * 1e-6, so smallness
  // alone does not fail this part of the test.
  double scale = std::fmax(std::fmax(std::fabs(a), std::fabs(b)), std::fmax(std::fabs(c), std::fabs(d)));
  double dt = a * d - b * c;
  if (scale <= OdGeTolerance::kZeroLength || std::fabs(dt) <= tol * scale * scale) return false;
  OdGeMatrix2d inv;
  inv.entry[0][0] = d / dt;
  inv.entry[0][1] = -b / dt;
  inv.entry[1][0] = -c / dt;
  inv.entry[1][1] = a / dt;
  // The inverse translation is -(L^-1 * t), so the four linear entries must be filled in first.
  // With scale 2 and an x translation of 10 it is -(0.5 * 10) = -5.
  inv.entry[0][2] = -(inv.entry[0][0] * entry[0][2] + inv.entry[0][1] * entry[1][2]);
  inv.entry[1][2] = -(inv.entry[1][0] * entry[0][2] + inv.entry[1][1] * entry[1][2]);
  // Assigned only on success: a failed call leaves result untouched, and result may be this same
  // matrix.
  result = inv;
  return true;
}

OdGeMatrix2d OdGeMatrix2d::inverse() const {
  OdGeMatrix2d res;
  if (!inverse(res, OdGeContext::gTol.equalPoint())) throw OdError(eInvalidInput, "singular matrix has no inverse");
  return res;
}

// A singular matrix throws before the assignment, so it keeps its old value.
OdGeMatrix2d& OdGeMatrix2d::invert() { return *this = inverse(); }

bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const {
  OdGeMatrix2d res;
  return !inverse(res, tol.equalPoint());
}

// Swaps across the diagonal of the whole 3x3, so a translation ends up in the bottom row, which
// the point and vector operators do not read.
OdGeMatrix2d& OdGeMatrix2d::transposeIt() {
  for (int r = 0; r < 3; ++r)
    for (int c = r + 1; c < 3; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::transpose() const { return OdGeMatrix2d(*this).transposeIt(); }

double OdGeMatrix2d::det() const {
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// Takes the longer of the two axis columns. Lengths drop the sign, so diag(-2, 1) gives 2.
double OdGeMatrix2d::scale() const { return std::fmax(column(entry, 0).length(), column(entry, 1).length()); }

bool OdGeMatrix2d::isScaledOrtho(const OdGeTol& tol) const {
  OdGeVector2d x = column(entry, 0), y = column(entry, 1);
  if (x.length() <= OdGeTolerance::kZeroLength || y.length() <= OdGeTolerance::kZeroLength) return false;
  return x.isPerpendicularTo(y, tol);
}

bool OdGeMatrix2d::isUniScaledOrtho(const OdGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  double lx = column(entry, 0).length();
  // The allowed difference is a fraction of the first axis length, so the answer does not depend
  // on the overall size.
  return std::fabs(column(entry, 1).length() - lx) <= tol.equalVector() * lx;
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The two translation entries are lengths and use the point tolerance; the rest use the
      // vector tolerance.
      double t = (c == 2 && r < 2) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t) return false;
    }
  return true;
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis) {
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const {
  origin.set(entry[0][2], entry[1][2]);
  xAxis = column(entry, 0);
  yAxis = column(entry, 1);
}

OdGeVector2d OdGeMatrix2d::translation() const { return column(entry, 2); }

OdGeMatrix2d& OdGeMatrix2d::setTranslation(const OdGeVector2d& v) {
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v) { return setToIdentity().setTranslation(v); }

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& center) {
  setToIdentity();
  double c = std::cos(angle), s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The translation is still zero here, so *this * center is the linear part alone. A quarter turn
  // about (1, 0) sends the center to (0, 1), giving translation (1, -1), which brings it back to
  // (1, 0).
  return setTranslation(center - *this * center);
}

OdGeMatrix2d& OdGeMatrix2d::setToScaling(double scale, const OdGePoint2d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = scale;
  return setTranslation(center - *this * center);
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& point) { return setToScaling(-1.0, point); }

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLine2d& line) {
  setToIdentity();
  OdGeVector2d d = line.direction();
  // This is 2 d d^T - I, a reflection only when d has unit length. For d = (1, 0) it gives diag(1,
  // -1), which flips y.
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = entry[1][0] = 2.0 * d.x * d.y;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  OdGePoint2d p = line.pointOnLine();
  return setTranslation(p - *this * p);
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v) { return OdGeMatrix2d().setToTranslation(v); }
OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& center) {
  return OdGeMatrix2d().setToRotation(angle, center);
}
OdGeMatrix2d OdGeMatrix2d::scaling(double scale, const OdGePoint2d& center) {
  return OdGeMatrix2d().setToScaling(scale, center);
}
OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& point) { return OdGeMatrix2d().setToMirroring(point); }
OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line) { return OdGeMatrix2d().setToMirroring(line); }

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p) {
  const auto& e = m.entry;
  return OdGePoint2d(e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]);
}

OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v) {
  const auto& e = m.entry;
  return OdGeVector2d(e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y);
}
