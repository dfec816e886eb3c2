#pragma once
// Small geometric helpers of the text, block, image and viewport entities: angles in an entity's
// plane, which way a text reads, and distances to outlines as seen along a view direction (for picking).
#include "Ge/GeExtents3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3dArray.h"

namespace OdOutline {
// The direction at this angle from the X axis of the plane with this normal (arbitrary-axis frame).
OdGeVector3d directionInPlane(const OdGeVector3d& normal, double angle);
// The angle of dir (projected into the plane) from the plane's X axis, turning about the normal, in [0, 2π).
double angleInPlane(const OdGeVector3d& normal, const OdGeVector3d& dir);
// Whether dir, in the plane with this normal and seen from the side it points to, runs right to
// left or downwards: a text along it reads upside down, and one kept readable reads the other way.
bool readsBackwards(const OdGeVector3d& normal, const OdGeVector3d& dir);

// Distance from point to the closed polygon, both projected along viewDir onto a plane normal to it
// (a zero direction counts as +Z). Inside a filled polygon the distance is 0. Sets edge to the
// index of the nearest edge (from pts[i] to pts[i + 1], the last back to the first).
double projectedDistance(const OdGePoint3dArray& pts, bool filled, const OdGePoint3d& point,
                         const OdGeVector3d& viewDir, int* edge = nullptr);
// Distance from p to the segment ab.
double distanceToSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b);
// The point of segment ab nearest to p.
OdGePoint3d closestOnSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b);
// The box of the points; invalid for none.
OdGeExtents3d extentsOf(const OdGePoint3dArray& pts);
}  // namespace OdOutline
