/*
 * Axis-aligned boxes in 3D and 2D, each held as a minimum and a maximum corner. A new box is
 * deliberately inverted, with its minimum far above its maximum, so that the first point added
 * sets both corners; a box inverted on some axis counts as invalid, or empty. Growth goes through
 * addPoint, while the tests and transforms check validity first, so the huge starting corners do
 * not leak into results. The 2D class repeats the 3D logic without z, and a change to one usually
 * belongs in the other.
 */
#include "Ge/GeExtents2d.h"
#include "Ge/GeExtents3d.h"
#include <cmath>

namespace {
// Corners of a new box: min above max, so that the first point added sets both.
const double kBig = 1.0e20;
}  // namespace

// ---- OdGeExtents3d ----

const OdGeExtents3d OdGeExtents3d::kInvalid;

OdGeExtents3d::OdGeExtents3d() : m_min(kBig, kBig, kBig), m_max(-kBig, -kBig, -kBig) {}

// Sorts the corners, so this constructor cannot produce an empty box; the default constructor or
// set() can.
OdGeExtents3d::OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) { comparingSet(min, max); }

OdGePoint3d OdGeExtents3d::center() const { return m_min + (m_max - m_min) * 0.5; }

// Stores the corners as given, without ordering them. A min above max on some axis makes the box
// invalid.
void OdGeExtents3d::set(const OdGePoint3d& min, const OdGePoint3d& max) {
  m_min = min;
  m_max = max;
}

// Orders each axis by itself, so two opposite corners in whatever arrangement will do: (3,0,5) and
// (1,2,4) give (1,0,4) and (3,2,5).
void OdGeExtents3d::comparingSet(const OdGePoint3d& pt1, const OdGePoint3d& pt2) {
  m_min.set(std::fmin(pt1.x, pt2.x), std::fmin(pt1.y, pt2.y), std::fmin(pt1.z, pt2.z));
  m_max.set(std::fmax(pt1.x, pt2.x), std::fmax(pt1.y, pt2.y), std::fmax(pt1.z, pt2.z));
}

// On a new box the corners stand at 1e20 and -1e20, so the first point within that range becomes
// both min and max. This works without a special case for the empty box.
OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point) {
  m_min.set(std::fmin(m_min.x, point.x), std::fmin(m_min.y, point.y), std::fmin(m_min.z, point.z));
  m_max.set(std::fmax(m_max.x, point.x), std::fmax(m_max.y, point.y), std::fmax(m_max.z, point.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const OdGePoint3dArray& points) {
  for (const OdGePoint3d& p : points) addPoint(p);
  return *this;
}

// An empty box must be skipped: adding its corners would stretch this box to 1e20 in each
// direction.
OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& extents) {
  if (extents.isValidExtents()) {
    addPoint(extents.m_min);
    addPoint(extents.m_max);
  }
  return *this;
}

void OdGeExtents3d::expandBy(const OdGeVector3d& vect) {
  if (!isValidExtents()) return;
  addPoint(m_min + vect);
  addPoint(m_max + vect);
}

// Equal corners pass, so a single point or a flat box is valid. Inversion on one axis is enough to
// fail.
bool OdGeExtents3d::isValidExtents() const {
  return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

// Boxes the images of the eight corners, so the result encloses the transformed box but may be
// larger than it. Turning a box and turning it back can therefore leave it grown. An empty box
// stays as it is.
void OdGeExtents3d::transformBy(const OdGeMatrix3d& xfm) {
  if (!isValidExtents()) return;
  OdGeExtents3d res;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick max or min for x, y and z: i = 5 takes max x, min y and max z.
    OdGePoint3d c((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
    res.addPoint(xfm * c);
  }
  *this = res;
}

bool OdGeExtents3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const {
  double t = tol.equalPoint();
  return isValidExtents() && point.x >= m_min.x - t && point.x <= m_max.x + t && point.y >= m_min.y - t &&
         point.y <= m_max.y + t && point.z >= m_min.z - t && point.z <= m_max.z + t;
}

// Two corners are enough because both boxes are aligned to the axes. An empty box is contained in
// nothing, and contains nothing.
bool OdGeExtents3d::contains(const OdGeExtents3d& extents, const OdGeTol& tol) const {
  return extents.isValidExtents() && contains(extents.m_min, tol) && contains(extents.m_max, tol);
}

// The boxes meet unless some axis separates them by more than the tolerance, so touching faces
// count as an intersection.
bool OdGeExtents3d::intersects(const OdGeExtents3d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents()) return false;
  double t = tol.equalPoint();
  return extents.m_min.x <= m_max.x + t && extents.m_max.x >= m_min.x - t && extents.m_min.y <= m_max.y + t &&
         extents.m_max.y >= m_min.y - t && extents.m_min.z <= m_max.z + t && extents.m_max.z >= m_min.z - t;
}

OdGeExtents2d OdGeExtents3d::convert2d() const {
  // The two-point constructor sorts its corners and would turn an empty box into a valid one
  // spanning -1e20 to 1e20, so the empty case is returned separately.
  if (!isValidExtents()) return OdGeExtents2d();
  return OdGeExtents2d(m_min.convert2d(), m_max.convert2d());
}

// Two invalid boxes are equal whatever their corners hold, and an invalid box never equals a valid
// one.
bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents()) return isValidExtents() == extents.isValidExtents();
  return m_min.isEqualTo(extents.m_min, tol) && m_max.isEqualTo(extents.m_max, tol);
}

// ---- OdGeExtents2d ----

const OdGeExtents2d OdGeExtents2d::kInvalid;

OdGeExtents2d::OdGeExtents2d() : m_min(kBig, kBig), m_max(-kBig, -kBig) {}

OdGeExtents2d::OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) { comparingSet(min, max); }

OdGePoint2d OdGeExtents2d::center() const { return m_min + (m_max - m_min) * 0.5; }

void OdGeExtents2d::set(const OdGePoint2d& min, const OdGePoint2d& max) {
  m_min = min;
  m_max = max;
}

void OdGeExtents2d::comparingSet(const OdGePoint2d& pt1, const OdGePoint2d& pt2) {
  m_min.set(std::fmin(pt1.x, pt2.x), std::fmin(pt1.y, pt2.y));
  m_max.set(std::fmax(pt1.x, pt2.x), std::fmax(pt1.y, pt2.y));
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& point) {
  m_min.set(std::fmin(m_min.x, point.x), std::fmin(m_min.y, point.y));
  m_max.set(std::fmax(m_max.x, point.x), std::fmax(m_max.y, point.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoints(const OdGePoint2dArray& points) {
  for (const OdGePoint2d& p : points) addPoint(p);
  return *this;
}

// As in 3D, an empty box adds nothing, because its corners are placeholders and not points.
OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& extents) {
  if (extents.isValidExtents()) {
    addPoint(extents.m_min);
    addPoint(extents.m_max);
  }
  return *this;
}

void OdGeExtents2d::expandBy(const OdGeVector2d& vect) {
  if (!isValidExtents()) return;
  addPoint(m_min + vect);
  addPoint(m_max + vect);
}

bool OdGeExtents2d::isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }

// Four corners here. A unit square turned by 45 degrees gets a box about 1.414 wide, so repeated
// turns can enlarge it.
void OdGeExtents2d::transformBy(const OdGeMatrix2d& xfm) {
  if (!isValidExtents()) return;
  OdGeExtents2d res;
  for (int i = 0; i < 4; ++i) res.addPoint(xfm * OdGePoint2d((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y));
  *this = res;
}

bool OdGeExtents2d::contains(const OdGePoint2d& point, const OdGeTol& tol) const {
  double t = tol.equalPoint();
  return isValidExtents() && point.x >= m_min.x - t && point.x <= m_max.x + t && point.y >= m_min.y - t &&
         point.y <= m_max.y + t;
}

bool OdGeExtents2d::contains(const OdGeExtents2d& extents, const OdGeTol& tol) const {
  return extents.isValidExtents() && contains(extents.m_min, tol) && contains(extents.m_max, tol);
}

bool OdGeExtents2d::intersects(const OdGeExtents2d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents()) return false;
  double t = tol.equalPoint();
  return extents.m_min.x <= m_max.x + t && extents.m_max.x >= m_min.x - t && extents.m_min.y <= m_max.y + t &&
         extents.m_max.y >= m_min.y - t;
}

// Validity is compared before the corners, so empty boxes match each other however they were made.
bool OdGeExtents2d::isEqualTo(const OdGeExtents2d& extents, const OdGeTol& tol) const {
  if (!isValidExtents() || !extents.isValidExtents()) return isValidExtents() == extents.isValidExtents();
  return m_min.isEqualTo(extents.m_min, tol) && m_max.isEqualTo(extents.m_max, tol);
}
