/*
 * Builds, combines, inverts and classifies 4x4 matrices for points and vectors in space, and
 * converts between matrices and per-axis scale factors. Points act as column vectors, with axes in
 * the first three columns and the translation in the fourth; a bottom row other than (0, 0, 0, 1)
 * makes the matrix a perspective. The setters mostly start from the identity, write the linear
 * part, and then choose the translation that holds a reference point in place. Plane and alignment
 * transforms are composed from coordinate-system matrices and their inverses, and the static
 * factories run the setters on temporaries.
 */
#include "Ge/GeMatrix3d.h"
#include "Ge/GeLine3d.h"
#include "Ge/GePlane.h"
#include "OdError.h"
#include <cmath>
#include <cstring>

namespace {

// Largest magnitude among the first n rows and columns.
double maxAbs(const double e[4][4], int n) {
  double m = 0.0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) m = std::fmax(m, std::fabs(e[r][c]));
  return m;
}

// Gauss-Jordan inverse of the leading n x n block with partial pivoting; false when a pivot falls below
// tol relative to the block's largest entry.
bool invertBlock(const double src[4][4], double dst[4][4], int n, double tol) {
  // Each row holds the source block on the left and the identity on the right. Row operations that
  // turn the left half into the identity turn the right half into the inverse. The fixed array
  // size limits n to 4.
  double a[4][8] = {};
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) a[r][c] = src[r][c];
    a[r][n + r] = 1.0;
  }
  // The limit is taken once from the original entries, not from the partly reduced rows. The
  // kZeroLength floor makes an all-zero block fail even when tol is 0.
  double limit = std::fmax(tol * maxAbs(src, n), OdGeTolerance::kZeroLength);
  for (int col = 0; col < n; ++col) {
    // The largest remaining entry in the column becomes the pivot, which limits rounding growth
    // and steps around a zero on the diagonal, as in a matrix that swaps x and y.
    int piv = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    if (std::fabs(a[piv][col]) <= limit) return false;
    if (piv != col)
      for (int c = 0; c < 2 * n; ++c) std::swap(a[col][c], a[piv][c]);
    // The pivot is copied because the loop overwrites a[col][col] with 1 partway through; dividing
    // by the array entry would leave the later columns unscaled. The copy f below serves the same
    // purpose.
    double p = a[col][col];
    for (int c = 0; c < 2 * n; ++c) a[col][c] /= p;
    for (int r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      double f = a[r][col];
      for (int c = 0; c < 2 * n; ++c) a[r][c] -= f * a[col][c];
    }
  }
  // dst is written only after every pivot has passed, and only inside the n x n block. The affine
  // inverse relies on this to keep the identity's bottom row.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) dst[r][c] = a[r][n + c];
  return true;
}

// The comparison is exact, unlike isPerspective. A bottom row that is off by even a tiny amount
// sends the inverse through the full 4x4 elimination rather than being dropped.
bool isAffine(const double e[4][4]) {
  return e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0;
}

OdGeVector3d column(const double e[4][4], int c) { return OdGeVector3d(e[0][c], e[1][c], e[2][c]); }

void setColumn(double e[4][4], int c, const OdGeVector3d& v) {
  e[0][c] = v.x;
  e[1][c] = v.y;
  e[2][c] = v.z;
}

// Orthonormal axes of a plane: the plane's first axis (or the arbitrary axis when it is zero), the normal
// crossed with it, and the normal.
void planeFrame(const OdGePlane& plane, OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z) {
  // The plane's second axis is received in v and discarded, since y is rebuilt from z and x to
  // make the frame right-handed.
  OdGeVector3d v;
  plane.getCoordSystem(origin, x, v);
  z = plane.normal();
  // Removing the part of x along z makes the two perpendicular even if the plane's axes are
  // skewed. An x axis parallel to the normal shrinks to zero here and is replaced on the next
  // line.
  x = x.orthoProject(z).normalize(OdGeContext::gZeroTol);
  if (x.isZeroLength(OdGeContext::gZeroTol)) x = odgeArbitraryXAxis(z);
  y = z.crossProduct(x);
}

}  // namespace

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() { return *this = OdGeMatrix3d(); }

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const {
  // A separate result lets either operand be the matrix that is being overwritten, as happens in
  // preMultBy and postMultBy.
  OdGeMatrix3d res;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[r][k] * m.entry[k][c];
      res.entry[r][c] = s;
    }
  return res;
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right) { return *this = *this * right; }
OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& m1, const OdGeMatrix3d& m2) { return *this = m1 * m2; }

bool OdGeMatrix3d::inverse(OdGeMatrix3d& result, double tol) const {
  OdGeMatrix3d inv;
  // With a perspective row the linear part and translation cannot be treated separately, so all
  // four rows are inverted together.
  if (!isAffine(entry)) {
    if (!invertBlock(entry, inv.entry, 4, tol)) return false;
    result = inv;
    return true;
  }
  // The linear part alone decides singularity, so that a far translation does not hide a small scale.
  if (!invertBlock(entry, inv.entry, 3, tol)) return false;
  // Undoing p' = L p + t gives p = L^-1 p' - L^-1 t, so the new translation is the inverted linear
  // part times the old one, negated. With scale 2 and x translation 10 it becomes -5.
  for (int r = 0; r < 3; ++r) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) s += inv.entry[r][k] * entry[k][3];
    inv.entry[r][3] = -s;
  }
  result = inv;
  return true;
}

OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTol& tol) const {
  OdGeMatrix3d res;
  if (!inverse(res, tol.equalPoint())) throw OdError(eInvalidInput, "singular matrix has no inverse");
  return res;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const { return inverse(OdGeContext::gTol); }
OdGeMatrix3d& OdGeMatrix3d::invert() { return *this = inverse(); }

// Runs the same inversion and drops the result, so a false answer means inverse with the same
// tolerance succeeds.
bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const {
  OdGeMatrix3d res;
  return !inverse(res, tol.equalPoint());
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt() {
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const { return OdGeMatrix3d(*this).transposeIt(); }

double OdGeMatrix3d::det() const {
  // Elimination works on a copy, reducing it to upper triangular form, where the determinant is
  // the product of the diagonal.
  double a[4][4];
  std::memcpy(a, entry, sizeof(a));
  double d = 1.0;
  for (int col = 0; col < 4; ++col) {
    int piv = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    // The pivot is the largest candidate, so an exact zero means the rest of the column is zero
    // and so is the determinant. No tolerance is applied, so a nearly singular matrix returns a
    // small number instead.
    if (a[piv][col] == 0.0) return 0.0;
    if (piv != col) {
      for (int c = 0; c < 4; ++c) std::swap(a[col][c], a[piv][c]);
      // Each row exchange reverses the sign of a determinant.
      d = -d;
    }
    d *= a[col][col];
    for (int r = col + 1; r < 4; ++r) {
      double f = a[r][col] / a[col][col];
      for (int c = col; c < 4; ++c) a[r][c] -= f * a[col][c];
    }
  }
  return d;
}

// Returns the length of the longest axis column, so diag(1, -3, 2) gives 3; the bottom row and the
// translation play no part.
double OdGeMatrix3d::scale() const {
  double s = 0.0;
  for (int c = 0; c < 3; ++c) s = std::fmax(s, column(entry, c).length());
  return s;
}

bool OdGeMatrix3d::isPerspective(const OdGeTol& tol) const {
  return std::fabs(entry[3][0]) > tol.equalPoint() || std::fabs(entry[3][1]) > tol.equalPoint() ||
         std::fabs(entry[3][2]) > tol.equalPoint() || std::fabs(entry[3][3] - 1.0) > tol.equalPoint();
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTol& tol) const {
  // The column tests below look only at the upper three rows, so a perspective has to be ruled out
  // first.
  if (isPerspective(tol)) return false;
  OdGeVector3d c[3] = {column(entry, 0), column(entry, 1), column(entry, 2)};
  for (const OdGeVector3d& v : c)
    if (v.length() <= OdGeTolerance::kZeroLength) return false;
  // All three pairs are needed: x and z can each be perpendicular to y without being perpendicular
  // to each other.
  return c[0].isPerpendicularTo(c[1], tol) && c[1].isPerpendicularTo(c[2], tol) && c[0].isPerpendicularTo(c[2], tol);
}

// Compares the other two axis lengths with the first, within a fraction of that first length.
// Mirrored matrices pass as well, because lengths carry no sign.
bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  double l0 = column(entry, 0).length();
  for (int c = 1; c < 3; ++c)
    if (std::fabs(column(entry, c).length() - l0) > tol.equalVector() * l0) return false;
  return true;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Only the translation entries use the point tolerance; the axes and the whole bottom row
      // use the vector tolerance.
      double t = (c == 3 && r < 3) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > t) return false;
    }
  return true;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
  // Resets the bottom row, which setColumn never touches. The axes are stored as given, so unequal
  // lengths or skewed directions become scale or shear in the matrix.
  setToIdentity();
  setColumn(entry, 0, xAxis);
  setColumn(entry, 1, yAxis);
  setColumn(entry, 2, zAxis);
  setColumn(entry, 3, origin.asVector());
  return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const {
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

OdGePoint3d OdGeMatrix3d::getCsOrigin() const { return OdGePoint3d(entry[0][3], entry[1][3], entry[2][3]); }
OdGeVector3d OdGeMatrix3d::getCsXAxis() const { return column(entry, 0); }
OdGeVector3d OdGeMatrix3d::getCsYAxis() const { return column(entry, 1); }
OdGeVector3d OdGeMatrix3d::getCsZAxis() const { return column(entry, 2); }
OdGeVector3d OdGeMatrix3d::translation() const { return column(entry, 3); }

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v) {
  setColumn(entry, 3, v);
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v) { return setToIdentity().setTranslation(v); }

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center) {
  setToIdentity();
  OdGeVector3d a = axis;
  // An axis without a direction defines no rotation, so the matrix stays the identity. Otherwise
  // this call also makes a unit length, which the formula below needs.
  if (a.normalizeGetLength() <= OdGeTolerance::kZeroLength) return *this;
  double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  // Rodrigues' formula, turning counter-clockwise when the axis points at the viewer. For a
  // quarter turn about z, c = 0, s = 1 and t = 1, so the first column becomes (0, 1, 0) and x is
  // carried to y.
  entry[0][0] = t * a.x * a.x + c;
  entry[0][1] = t * a.x * a.y - s * a.z;
  entry[0][2] = t * a.x * a.z + s * a.y;
  entry[1][0] = t * a.x * a.y + s * a.z;
  entry[1][1] = t * a.y * a.y + c;
  entry[1][2] = t * a.y * a.z - s * a.x;
  entry[2][0] = t * a.x * a.z - s * a.y;
  entry[2][1] = t * a.y * a.z + s * a.x;
  entry[2][2] = t * a.z * a.z + c;
  return setTranslation(center - *this * center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double scale, const OdGePoint3d& center) {
  return setToScaling(OdGeScale3d(scale), center);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& scale, const OdGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = scale[static_cast<unsigned>(i)];
  // With no translation set yet, *this * center is the scaled center, and the difference moves it
  // back. Scaling by 2 about (3, 1, 0) gives translation (-3, -1, 0).
  return setTranslation(center - *this * center);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
  setToIdentity();
  OdGeVector3d n = plane.normal();
  // Forms I - 2 n n^T, which reverses the part of a vector along the unit normal. For the plane z
  // = 5 this is diag(1, 1, -1), and a plane point at z = 5 yields the translation (0, 0, 10).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] -= 2.0 * n[static_cast<unsigned>(r)] * n[static_cast<unsigned>(c)];
  OdGePoint3d p = plane.pointOnPlane();
  return setTranslation(p - *this * p);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point) {
  // Negating three axes gives determinant -1, so this reverses handedness, whereas the same
  // operation in the plane is just a half turn.
  setToScaling(-1.0, point);
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line) {
  setToIdentity();
  OdGeVector3d d = line.direction();
  // Forms 2 d d^T - I, keeping the part along the unit direction and negating the rest. This
  // equals a half turn about the line, so handedness is kept.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      entry[r][c] = 2.0 * d[static_cast<unsigned>(r)] * d[static_cast<unsigned>(c)] - (r == c ? 1.0 : 0.0);
  OdGePoint3d p = line.pointOnLine();
  return setTranslation(p - *this * p);
}

OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlane& plane, const OdGeVector3d& dir) {
  setToIdentity();
  OdGeVector3d n = plane.normal();
  OdGeVector3d d = dir.normal();
  // A direction nearly parallel to the plane would make the division by dn blow up, so the
  // projection falls back to the normal. If dn is still zero after that, the normal itself is zero
  // and the identity is returned.
  if (std::fabs(d.dotProduct(n)) <= OdGeContext::gTol.equalVector()) d = n;
  double dn = d.dotProduct(n);
  if (std::fabs(dn) <= OdGeTolerance::kZeroLength) return *this;
  // p' = p - d ((p - p0) . n) / (d . n)
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] -= d[static_cast<unsigned>(r)] * n[static_cast<unsigned>(c)] / dn;
  // Adds back the constant term d (p0 . n) / (d . n). For the plane z = 2 and direction (1, 0, 1)
  // the translation is (2, 0, 2), and the point (0, 0, 5) lands on (-3, 0, 2). Reversing d changes
  // nothing, as its sign cancels.
  double k = plane.pointOnPlane().asVector().dotProduct(n) / dn;
  return setTranslation(d * k);
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                               const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                               const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis) {
  OdGeMatrix3d from, to, fromInv;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // Source axes that do not span space cannot be undone, so the result is the identity. The target
  // axes are not tested and may give a singular matrix.
  if (!from.inverse(fromInv, OdGeContext::gTol.equalPoint())) return setToIdentity();
  // fromInv acts first and turns a point into coordinates of the source system; to then places
  // those coordinates in the target system.
  return *this = to * fromInv;
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
  OdGeVector3d z = normal.normal(OdGeContext::gZeroTol);
  // A zero normal gives no orientation, so world axes are used unchanged.
  if (z.isZeroLength(OdGeContext::gZeroTol)) return setToIdentity();
  OdGeVector3d x = odgeArbitraryXAxis(z);
  return setCoordSystem(OdGePoint3d::kOrigin, x, z.crossProduct(x), z);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
  // Transposing inverts the matrix only because its axes are orthonormal and its origin is zero.
  // The plane overload has a translation, so it must use the real inverse.
  return setToPlaneToWorld(normal).transposeIt();
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane) {
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  planeFrame(plane, o, x, y, z);
  // Without a normal there is no frame to build, and only the plane's origin is kept.
  if (z.isZeroLength(OdGeContext::gZeroTol)) return setToTranslation(o.asVector());
  return setCoordSystem(o, x, y, z);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane) {
  setToPlaneToWorld(plane);
  OdGeMatrix3d inv;
  if (inverse(inv, OdGeContext::gTol.equalPoint())) *this = inv;
  return *this;
}

// The setter returns a reference to the temporary, but the by-value return type copies it before
// the temporary dies. The factories below depend on the same rule.
OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) { return OdGeMatrix3d().setToTranslation(v); }
OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToRotation(angle, axis, center);
}
OdGeMatrix3d OdGeMatrix3d::scaling(double scale, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToScaling(scale, center);
}
OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& scale, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToScaling(scale, center);
}
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) { return OdGeMatrix3d().setToMirroring(plane); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& point) { return OdGeMatrix3d().setToMirroring(point); }
OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLine3d& line) { return OdGeMatrix3d().setToMirroring(line); }
OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlane& plane, const OdGeVector3d& dir) {
  return OdGeMatrix3d().setToProjection(plane, dir);
}
OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                         const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                         const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis) {
  return OdGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) { return OdGeMatrix3d().setToWorldToPlane(normal); }
OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane) { return OdGeMatrix3d().setToWorldToPlane(plane); }
OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) { return OdGeMatrix3d().setToPlaneToWorld(normal); }
OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane) { return OdGeMatrix3d().setToPlaneToWorld(plane); }

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p) {
  const auto& e = m.entry;
  double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double z = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  // For an affine matrix w is exactly 1 and the division is skipped. With a perspective, (4, 6, 8)
  // and w = 2 give (2, 3, 4).
  double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  // A point sent to infinity by a perspective keeps its affine image rather than becoming inf.
  if (w != 1.0 && std::fabs(w) > OdGeTolerance::kZeroLength) return OdGePoint3d(x / w, y / w, z / w);
  return OdGePoint3d(x, y, z);
}

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v) {
  const auto& e = m.entry;
  // A vector is a difference of two points, so the translation cancels and is left out. The bottom
  // row is ignored too, with no division by w.
  return OdGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                      e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}

// ---- OdGeScale3d ----

OdGeMatrix3d& OdGeScale3d::getMatrix(OdGeMatrix3d& m) const { return m.setToScaling(*this); }

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& m) {
  // Lengths are never negative, so mirroring is lost: a matrix built from factors (-2, 1, 1) reads
  // back as (2, 1, 1).
  return set(m.getCsXAxis().length(), m.getCsYAxis().length(), m.getCsZAxis().length());
}

bool OdGeScale3d::isProportional(const OdGeTol& tol) const {
  // Both factors are compared with sx by an absolute tolerance, so sy and sz may differ from each
  // other by up to twice that amount.
  return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const {
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
         std::fabs(sz - s.sz) <= tol.equalVector();
}
