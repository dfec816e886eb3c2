#pragma once
// The angle an angular or arc dimension measures: the sector between two directions from a centre
// that holds the arc point. Shared by the measurements and the builders.
#include "DimGeom.h"

namespace OdDbDimGeom {

struct Sector {
  double start = 0.0;  // angle of the first bounding direction
  double sweep = 0.0;  // counter-clockwise, in (0, 2π)
  bool reversed = false;  // the sector runs from the second direction to the first
};

// The sector from v1 to v2 (or from v2 to v1) that holds toArcPoint; the smaller one when toArcPoint is
// zero. False when either direction is zero or both are the same.
inline bool sectorThrough(const OdGeVector2d& v1, const OdGeVector2d& v2, const OdGeVector2d& toArcPoint,
                          Sector& out) {
  if (!(v1.length() > lengthTol()) || !(v2.length() > lengthTol())) return false;
  const double a1 = angleOf(v1), a2 = angleOf(v2);
  const double s = ccwSweep(a1, a2);
  if (s < angleTol() || Oda::kTwoPi - s < angleTol()) return false;
  const bool first = toArcPoint.length() > lengthTol() ? ccwSweep(a1, angleOf(toArcPoint)) <= s : s <= Oda::kPi;
  out.start = first ? a1 : a2;
  out.sweep = first ? s : Oda::kTwoPi - s;
  out.reversed = !first;
  return true;
}

// The arc an arc-length dimension measures: counter-clockwise from v1 to v2, wherever its arc point
// lies. False when either direction is zero or both are the same.
inline bool measuredArc(const OdGeVector2d& v1, const OdGeVector2d& v2, Sector& out) {
  if (!(v1.length() > lengthTol()) || !(v2.length() > lengthTol())) return false;
  out.start = angleOf(v1);
  out.sweep = ccwSweep(out.start, angleOf(v2));
  out.reversed = false;
  return out.sweep >= angleTol() && Oda::kTwoPi - out.sweep >= angleTol();
}

// The sector between two lines (through p1 along d1, through p2 along d2) that holds the arc point:
// its centre is their intersection and r1, r2 the directions of the lines that bound it. False for
// parallel or zero-length lines.
inline bool sectorBetweenLines(const OdGePoint2d& p1, const OdGeVector2d& d1, const OdGePoint2d& p2,
                               const OdGeVector2d& d2, const OdGePoint2d& arcPoint, OdGePoint2d& center,
                               OdGeVector2d& r1, OdGeVector2d& r2, Sector& out) {
  OdGeVector2d u1, u2;
  if (!unit(d1, u1) || !unit(d2, u2) || !intersectLines(p1, u1, p2, u2, center)) return false;
  const OdGeVector2d toArc = arcPoint - center;
  const bool atCenter = !(toArc.length() > lengthTol());
  for (double s1 : {1.0, -1.0}) {
    for (double s2 : {1.0, -1.0}) {
      Sector sec;
      if (!sectorThrough(u1 * s1, u2 * s2, atCenter ? u1 * s1 + u2 * s2 : toArc, sec)) continue;
      if (sec.sweep > Oda::kPi + angleTol()) continue;  // a sector between adjacent directions only
      r1 = u1 * s1;
      r2 = u2 * s2;
      out = sec;
      return true;
    }
  }
  return false;
}

}  // namespace OdDbDimGeom
