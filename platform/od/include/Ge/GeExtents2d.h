/*
 * Keeps a box as its lowest and highest corner and answers size, containment and overlap questions
 * from those two points. Boxes grow from points or other boxes, starting from the invalid state.
 * Disjointness and the equality operators hold no logic of their own but forward to the
 * tolerance-based tests.
 */
#pragma once
// An axis-aligned box of the plane. A new box is invalid (min above max) until a point is added.
#include "Ge/GeMatrix2d.h"
#include "Ge/GePoint2dArray.h"

class OdGeExtents2d {
public:
  OdGeExtents2d();
  // The box spanned by the two corners, in any order.
  OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max);

  static const OdGeExtents2d kInvalid;

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  OdGePoint2d center() const;
  // Corners (1,2) and (4,6) give (3,4); with min above max the components turn negative, so check
  // isValidExtents() before taking this as a size.
  OdGeVector2d diagonal() const { return m_max - m_min; }
  void set(const OdGePoint2d& min, const OdGePoint2d& max);
  void comparingSet(const OdGePoint2d& pt1, const OdGePoint2d& pt2);
  OdGeExtents2d& addPoint(const OdGePoint2d& point);
  OdGeExtents2d& addPoints(const OdGePoint2dArray& points);
  OdGeExtents2d& addExt(const OdGeExtents2d& extents);
  void expandBy(const OdGeVector2d& vect);
  bool isValidExtents() const;
  void transformBy(const OdGeMatrix2d& xfm);
  bool contains(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersects(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const {
    return !intersects(extents, tol);
  }
  bool isEqualTo(const OdGeExtents2d& extents, const OdGeTol& tol = OdGeContext::gTol) const;
  // Equality within the default tolerance is not transitive, so boxes should not serve as exact
  // keys.
  bool operator==(const OdGeExtents2d& extents) const { return isEqualTo(extents); }
  bool operator!=(const OdGeExtents2d& extents) const { return !isEqualTo(extents); }

private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
