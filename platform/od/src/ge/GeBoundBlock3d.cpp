/*
 * Keeps a bounding block as a base corner and three edge vectors, so it can be a world-aligned box
 * or a turned, even skewed, one. The two-point set, extend and setToBox give the aligned form,
 * while the other set and transformBy can leave any form. World limits come from getMinMaxPoints;
 * isDisjoint and, unless the block is flat, contains work on the edges themselves. Edges may have
 * negative components or zero length, so the base need not be the lowest corner.
 */
#include "Ge/GeBoundBlock3d.h"
#include <cmath>

namespace {

// The comparison with zero is exact: (1, 1e-17, 0), as a rotation may leave behind, is not
// aligned, while a zero vector is.
bool alongWorldAxis(const OdGeVector3d& v) {
  int nonZero = (v.x != 0.0) + (v.y != 0.0) + (v.z != 0.0);
  return nonZero <= 1;
}

}  // namespace

OdGeBoundBlock3d::OdGeBoundBlock3d() : m_dir{OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0)} {}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                   const OdGeVector3d& dir3) {
  set(base, dir1, dir2, dir3);
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2) { set(point1, point2); }

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
  OdGePoint3d lo(std::fmin(point1.x, point2.x), std::fmin(point1.y, point2.y), std::fmin(point1.z, point2.z));
  OdGePoint3d hi(std::fmax(point1.x, point2.x), std::fmax(point1.y, point2.y), std::fmax(point1.z, point2.z));
  return set(lo, OdGeVector3d(hi.x - lo.x, 0.0, 0.0), OdGeVector3d(0.0, hi.y - lo.y, 0.0),
             OdGeVector3d(0.0, 0.0, hi.z - lo.z));
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                        const OdGeVector3d& dir3) {
  m_base = base;
  m_dir[0] = dir1;
  m_dir[1] = dir2;
  m_dir[2] = dir3;
  return *this;
}

void OdGeBoundBlock3d::get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const {
  base = m_base;
  dir1 = m_dir[0];
  dir2 = m_dir[1];
  dir3 = m_dir[2];
}

// Negative edge components go to the low corner and the others to the high one. With base x = 5
// and edge x components -2, 3 and 0, x runs from 3 to 8.
void OdGeBoundBlock3d::getMinMaxPoints(OdGePoint3d& point1, OdGePoint3d& point2) const {
  point1 = point2 = m_base;
  for (const OdGeVector3d& d : m_dir)
    for (unsigned i = 0; i < 3; ++i) {
      if (d[i] < 0.0) point1[i] += d[i]; else point2[i] += d[i];
    }
}

OdGePoint3d OdGeBoundBlock3d::center() const { return m_base + (m_dir[0] + m_dir[1] + m_dir[2]) * 0.5; }

// Works on the world limits, so a turned block comes back as the aligned box around it and the
// point, losing its own directions.
OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point) {
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  for (unsigned i = 0; i < 3; ++i) {
    lo[i] = std::fmin(lo[i], point[i]);
    hi[i] = std::fmax(hi[i], point[i]);
  }
  return set(lo, hi);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::swell(double distance) {
  for (OdGeVector3d& d : m_dir) {
    double len = d.length();
    if (len <= OdGeTolerance::kZeroLength) continue;
    // An edge of length 4 swollen by 1 becomes 6 long, and the base steps back a quarter of the
    // edge, which is 1. A shrink by more than half the length stops at zero, with the base at the
    // edge's middle.
    double grown = std::fmax(len + 2.0 * distance, 0.0);
    m_base -= d * ((grown - len) * 0.5 / len);
    d *= grown / len;
  }
  return *this;
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const {
  // Coordinates of the point in the block's system, each checked against [0, 1] widened by tol in length.
  OdGeMatrix3d m, inv;
  m.setCoordSystem(m_base, m_dir[0], m_dir[1], m_dir[2]);
  if (!m.inverse(inv, OdGeContext::gTol.equalPoint())) {
    // A flat block has no inverse, so the point is tested against the world limits instead.
    OdGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    for (unsigned i = 0; i < 3; ++i)
      if (point[i] < lo[i] - tol.equalPoint() || point[i] > hi[i] + tol.equalPoint()) return false;
    return true;
  }
  OdGePoint3d local = inv * point;
  for (unsigned i = 0; i < 3; ++i) {
    // Local coordinates count whole edges, so the tolerance is divided by the edge length: 0.01 on
    // an edge of 10 is 0.001.
    double slack = tol.equalPoint() / m_dir[i].length();
    if (local[i] < -slack || local[i] > 1.0 + slack) return false;
  }
  return true;
}

bool OdGeBoundBlock3d::isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol) const {
  // Separating axes: the faces of both blocks and the cross products of their edges.
  OdGeVector3d axes[15];
  int n = 0;
  for (const OdGeVector3d& d : m_dir) axes[n++] = d;
  for (const OdGeVector3d& d : block.m_dir) axes[n++] = d;
  for (const OdGeVector3d& a : m_dir)
    for (const OdGeVector3d& b : block.m_dir) axes[n++] = a.crossProduct(b);
  auto range = [](const OdGeBoundBlock3d& bb, const OdGeVector3d& ax, double& lo, double& hi) {
    lo = hi = bb.m_base.asVector().dotProduct(ax);
    for (const OdGeVector3d& d : bb.m_dir) {
      double p = d.dotProduct(ax);
      if (p < 0.0) lo += p; else hi += p;
    }
  };
  for (int i = 0; i < n; ++i) {
    OdGeVector3d ax = axes[i].normal(OdGeContext::gZeroTol);
    // Parallel edges have a zero cross product, which gives no axis to test. The other axes have
    // unit length, so the gaps below compare with tol as distances.
    if (ax.length() <= OdGeTolerance::kZeroLength) continue;
    double lo1, hi1, lo2, hi2;
    range(*this, ax, lo1, hi1);
    range(block, ax, lo2, hi2);
    if (lo2 > hi1 + tol.equalPoint() || lo1 > hi2 + tol.equalPoint()) return true;
  }
  return false;
}

bool OdGeBoundBlock3d::isBox() const {
  return alongWorldAxis(m_dir[0]) && alongWorldAxis(m_dir[1]) && alongWorldAxis(m_dir[2]);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox) {
  // A block that is already aligned keeps its base and the signs of its edges.
  if (!toBox || isBox()) return *this;
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  return set(lo, hi);
}

bool OdGeBoundBlock3d::isKindOf(OdGe::EntityId entType) const {
  return entType == OdGe::kBoundBlock3d || OdGeEntity3d::isKindOf(entType);
}

bool OdGeBoundBlock3d::transformBy(const OdGeMatrix3d& xfm) {
  // Refused before anything is changed, so a false result leaves the block as it was.
  if (xfm.isPerspective()) return false;
  OdGePoint3d b = xfm * m_base;
  for (OdGeVector3d& d : m_dir) d = xfm * d;
  m_base = b;
  return true;
}
