#pragma once
// An axis-aligned box of space. A new box is invalid (min above max) until a point is added.
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3dArray.h"

class OdGeExtents2d;

class OdGeExtents3d {
public:
  OdGeExtents3d();
  // The box spanned by the two corners, in any order.
  OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max);

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGePoint3d center() const;
  OdGeVector3d diagonal() const { return m_max - m_min; }
  // Sets the corners as given (not reordered).
  void set(const OdGePoint3d& min, const OdGePoint3d& max);
  // Sets the box spanned by the two corners, in any order.
  void comparingSet(const OdGePoint3d& pt1, const OdGePoint3d& pt2);
  OdGeExtents3d& addPoint(const OdGePoint3d& point);
  OdGeExtents3d& addPoints(const OdGePoint3dArray& points);
  // An invalid box adds nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& extents);
  void expandBy(const OdGeVector3d& vect);
  bool isValidExtents() const;
  // The box of the eight transformed corners; an invalid box stays invalid.
  void transformBy(const OdGeMatrix3d& xfm);
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  // The boxes share at least a point (touching counts); false when either is invalid.
  bool intersects(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const {
    return !intersects(extents, tol);
  }
  OdGeExtents2d convert2d() const;
  bool isEqualTo(const OdGeExtents3d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeExtents3d& extents) const { return isEqualTo(extents); }
  bool operator!=(const OdGeExtents3d& extents) const { return !isEqualTo(extents); }

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
