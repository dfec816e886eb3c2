/*
 * Point operations are mostly thin wrappers that build a matrix or ask a plane, then assign the
 * result back to the point and return it for chaining. Conversions between 2D and 3D go through
 * the plane's own parameters, so they follow its axis lengths and skew.
 */
#include "Ge/GeMatrix2d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include <cmath>

// ---- OdGePoint2d ----

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m) { return *this = m * *this; }

// The angle is in radians, and positive turns run from x towards y.
OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& wrtPoint) {
  OdGeVector2d v = *this - wrtPoint;
  return *this = wrtPoint + v.rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

OdGePoint3d OdGePoint2d::convert3d() const { return OdGePoint3d(x, y, 0.0); }
OdGePoint3d OdGePoint2d::convert3d(const OdGePlanarEnt& plane) const { return plane.evalPoint(*this); }

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }

// Compares the straight-line distance, not each coordinate, so the tolerance is a radius.
bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}

// ---- OdGePoint3d ----

OdGePoint3d::OdGePoint3d(const OdGePlanarEnt& plane, const OdGePoint2d& pt) { set(plane, pt); }

OdGePoint3d& OdGePoint3d::set(const OdGePlanarEnt& plane, const OdGePoint2d& pt) { return *this = plane.evalPoint(pt); }
OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p) { return *this = m * p; }
OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) { return *this = m * *this; }

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint) {
  return *this = OdGeMatrix3d::rotation(angle, axis, wrtPoint) * *this;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePlane& plane) { return *this = OdGeMatrix3d::mirroring(plane) * *this; }

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

// When the direction runs along the plane or has no length, the point is dropped perpendicularly
// instead, and the caller gets no sign of the switch. A degenerate plane yields its origin.
OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& direction) const {
  OdGePoint3d res;
  if (plane.project(*this, direction, res)) return res;
  return orthoProject(plane);
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const { return plane.closestPointTo(*this); }

// The height above the plane is lost, so converting back with convert3d gives the foot of the
// point on the plane.
OdGePoint2d OdGePoint3d::convert2d(const OdGePlanarEnt& plane) const { return plane.paramOf(*this); }

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
