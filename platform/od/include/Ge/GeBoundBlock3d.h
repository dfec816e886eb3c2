#pragma once
// A box in a coordinate system: base + a*dir1 + b*dir2 + c*dir3 for a, b, c in [0, 1]. isBox() tells that
// the three directions run along the world axes.
#include "Ge/GeEntity3d.h"

class OdGeBoundBlock3d : public OdGeEntity3d {
public:
  OdGeBoundBlock3d();  // the unit box at the origin
  OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                   const OdGeVector3d& dir3);
  // The world box spanned by the two corners, in any order.
  OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGeBoundBlock3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
  OdGeBoundBlock3d& set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                        const OdGeVector3d& dir3);
  void get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const;
  // Corners of the world box around the block.
  void getMinMaxPoints(OdGePoint3d& point1, OdGePoint3d& point2) const;
  OdGePoint3d center() const;
  // Grows the block to take in the point (a non-box block becomes the world box around both).
  OdGeBoundBlock3d& extend(const OdGePoint3d& point);
  // Moves every face outwards by distance.
  OdGeBoundBlock3d& swell(double distance);
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isBox() const;
  // true: replaces the block with the world box around it.
  OdGeBoundBlock3d& setToBox(bool toBox);

  OdGe::EntityId type() const override { return OdGe::kBoundBlock3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEntity3d* copy() const override { return new OdGeBoundBlock3d(*this); }
  bool transformBy(const OdGeMatrix3d& xfm) override;
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override {
    return contains(point, tol);
  }

private:
  OdGePoint3d m_base;
  OdGeVector3d m_dir[3];
};
