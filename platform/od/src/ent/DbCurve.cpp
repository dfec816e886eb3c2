/*
 * Answers the general curve questions, such as points, parameters, distances, areas, snaps and
 * intersections, for any class that can describe itself as a chain of pieces. Each query calls the
 * virtual buildChain through chainOf, builds a fresh chain on the stack and works on that, so
 * nothing is cached between calls. Results in a piece's own parameter are turned into points by
 * that piece, while the public parameters are those of the chain. A curve without a chain mostly
 * yields eDegenerateGeometry, or simply no hits.
 */
#include "DbCurve.h"
#include "CurveChain.h"
#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)

namespace {
// Builds the curve's chain; false when it has no geometry.
bool chainOf(const OdDbCurve* curve, OdDbCurveChain& chain, bool extend = false) {
  // An empty chain counts as no geometry, so callers may use chain[0] and the last piece without a
  // further test.
  return curve->buildChain(chain, extend) && !chain.isEmpty();
}

// Needed when the two entities trade places in a call: extending this one becomes extending the
// argument. The symmetric modes stay as they are.
OdDb::Intersect swapped(OdDb::Intersect type) {
  switch (type) {
    case OdDb::kExtendThis: return OdDb::kExtendArg;
    case OdDb::kExtendArg: return OdDb::kExtendThis;
    default: return type;
  }
}

// Points spread over the chain (piece ends and interior samples), for the plane fit.
OdGePoint3dArray samplePoints(const OdDbCurveChain& chain) {
  OdGePoint3dArray pts;
  for (size_t i = 0; i < chain.size(); ++i) {
    const OdDbCurvePiece& p = chain[i];
    // Unbounded pieces are cut to a stretch of length 1 in their parameter: a range from 0 onward
    // is sampled over 0 to 1, one without any ends over -1 to 0.
    double lo = p.geLo > -kCurveInfinity ? p.geLo : -1.0, hi = p.geHi < kCurveInfinity ? p.geHi : lo + 1.0;
    // A straight piece is fixed by its two ends; a curved one gets at least 4 steps, which is 5
    // points.
    int n = p.linear() ? 1 : std::max(4, odDbSampleCount(p));
    for (int k = 0; k <= n; ++k) pts.append(p.pointAt(lo + (hi - lo) * k / n));
  }
  return pts;
}

// The plane through the points: kLinear when they lie on one line, kNonPlanar when off any plane.
OdDb::Planarity fitPlane(const OdGePoint3dArray& pts, double tol, OdGePlane& plane) {
  // The list must not be empty. The plane rests on three points far apart: the first, the one
  // farthest from it, and the one farthest from the line through both. Points close together would
  // let small errors tilt it.
  OdGePoint3d a = pts[0], b = a;
  for (const OdGePoint3d& p : pts)
    if (p.distanceTo(a) > b.distanceTo(a)) b = p;
  OdGeVector3d axis = b - a;
  OdGePoint3d c = a;
  double far = 0.0;
  if (!axis.isZeroLength()) {
    OdGeVector3d u = axis.normal();
    for (const OdGePoint3d& p : pts) {
      double d = ((p - a) - u * (p - a).dotProduct(u)).length();
      if (d > far) {
        far = d;
        c = p;
      }
    }
  }
  if (far <= tol) {
    // Many planes hold a line, so one containing the axis is picked; when all points coincide, the
    // Z axis serves as normal.
    OdGeVector3d normal = axis.isZeroLength() ? OdGeVector3d::kZAxis : axis.perpVector();
    plane.set(a, normal);
    return OdDb::kLinear;
  }
  // The third point lies off the axis by more than the tolerance here, so the cross product has a
  // direction.
  OdGeVector3d normal = axis.crossProduct(c - a).normal();
  plane.set(a, normal);
  for (const OdGePoint3d& p : pts)
    if (std::fabs((p - a).dotProduct(normal)) > tol) return OdDb::kNonPlanar;
  return OdDb::kPlanar;
}
}  // namespace

OdDbCurve::OdDbCurve() = default;

// A class that does not override this has no geometry for the queries below.
bool OdDbCurve::buildChain(OdDbCurveChain&, bool) const { return false; }

bool OdDbCurve::isClosed() const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain) || !chain.isBounded()) return false;
  if (chain.isClosed()) return true;
  const OdDbCurvePiece &first = chain[0], &last = chain[chain.size() - 1];
  // A curve whose chain is not marked closed still counts as closed when its ends meet within the
  // tolerance.
  return first.pointAt(first.geLo).distanceTo(last.pointAt(last.geHi)) <= chain.pointTol();
}

bool OdDbCurve::isPeriodic() const { return false; }

OdResult OdDbCurve::getStartParam(double& param) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  // A curve that runs back without limit has no start parameter to give.
  if (!(chain[0].geLo > -kCurveInfinity)) return eNotApplicable;
  param = chain.startParam();
  return eOk;
}

OdResult OdDbCurve::getEndParam(double& param) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  if (!(chain[chain.size() - 1].geHi < kCurveInfinity)) return eNotApplicable;
  param = chain.endParam();
  return eOk;
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const {
  double param;
  OdResult res = getStartParam(param);
  return res == eOk ? getPointAtParam(param, point) : res;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const {
  double param;
  OdResult res = getEndParam(param);
  return res == eOk ? getPointAtParam(param, point) : res;
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& point) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  return chain.pointAt(param, point) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  return chain.paramAtPoint(point, param) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getDistAtParam(double param, double& dist) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  // Distances count from the start, so only that end has to be finite; a curve unbounded at its
  // far end can still be measured.
  if (!(chain[0].geLo > -kCurveInfinity)) return eNotApplicable;
  return chain.distAt(param, dist) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getParamAtDist(double dist, double& param) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  if (!(chain[0].geLo > -kCurveInfinity)) return eNotApplicable;
  return chain.paramAtDist(dist, param) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
  double param;
  OdResult res = getParamAtPoint(point, param);
  return res == eOk ? getDistAtParam(param, dist) : res;
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  return chain.derivAt(param, firstDeriv) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& firstDeriv) const {
  double param;
  OdResult res = getParamAtPoint(point, param);
  return res == eOk ? getFirstDeriv(param, firstDeriv) : res;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain, extend)) return eDegenerateGeometry;
  double ge = 0.0;
  int i = chain.closest(givenPoint, ge);
  // A negative index means that no piece gave a closest point.
  if (i < 0) return eDegenerateGeometry;
  pointOnCurve = chain[static_cast<size_t>(i)].pointAt(ge);
  return eOk;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const {
  // Without a direction there is no line of projection to search along.
  if (direction.isZeroLength()) return eInvalidInput;
  OdDbCurveChain chain;
  if (!chainOf(this, chain, extend)) return eDegenerateGeometry;
  double ge = 0.0;
  int i = chain.closestAlong(givenPoint, direction, ge);
  if (i < 0) return eDegenerateGeometry;
  pointOnCurve = chain[static_cast<size_t>(i)].pointAt(ge);
  return eOk;
}

OdResult OdDbCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  // The fit allows a hundred times the point tolerance. A straight curve gives kLinear and
  // succeeds, so its plane is just one of many.
  planarity = fitPlane(samplePoints(chain), chain.pointTol() * 100.0, plane);
  return planarity == OdDb::kNonPlanar ? eNotApplicable : eOk;
}

bool OdDbCurve::isPlanar() const {
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  return getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

OdResult OdDbCurve::getArea(double& area) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eDegenerateGeometry;
  if (!chain.isBounded()) return eNotApplicable;
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (getPlane(plane, planarity) != eOk) return eNotApplicable;
  // The sign depends on which way the fitted normal happens to point, so only the size is kept.
  // The half shows that the helper's sum is twice the area.
  area = planarity == OdDb::kLinear ? 0.0 : 0.5 * std::fabs(odDbChainSignedArea(chain, plane.normal()));
  return eOk;
}

OdResult OdDbCurve::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                                   const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                   OdArray<OdGePoint3d>& snapPoints) const {
  OdDbCurveChain chain;
  // Having nothing to snap to is not an error; the list is left as it was.
  if (!chainOf(this, chain)) return eOk;
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGeVector3d normal;
  // The normal is filled only for tangent snaps on a truly planar curve, since the plane of a
  // straight one is arbitrary. In other cases it keeps its default value.
  if (mode == OdDb::kOsModeTan && getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
    normal = plane.normal();
  odDbChainSnaps(chain, mode, gsSelectionMark, pickPoint, lastPoint, odDbViewDirection(viewXform), normal,
                 snapPoints);
  return eOk;
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                                  OdGsMarker thisMarker, OdGsMarker otherMarker) const {
  if (!other) return eNullEntityPointer;
  // The class test makes the static_cast valid; a null result sends the call to the other entity.
  const OdDbCurve* curve = other->isKindOf(OdDbCurve::desc()) ? static_cast<const OdDbCurve*>(other) : nullptr;
  // Entities that are no curves (texts, block references) know how to meet a curve.
  if (!curve) return other->intersectWith(this, swapped(type), points, otherMarker, thisMarker);
  OdDbCurveChain mine, theirs;
  bool extendMine = type == OdDb::kExtendThis || type == OdDb::kExtendBoth;
  bool extendTheirs = type == OdDb::kExtendArg || type == OdDb::kExtendBoth;
  // A curve without geometry meets nothing, which counts as success with no points added.
  if (!chainOf(this, mine, extendMine) || !chainOf(curve, theirs, extendTheirs)) return eOk;
  odDbIntersectChains(mine, theirs, points, thisMarker, otherMarker);
  return eOk;
}

double OdDbCurve::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker) const {
  OdDbCurveChain chain;
  // Here -1 means that there is nothing to hit, as real distances are never negative.
  if (!chainOf(this, chain)) return -1.0;
  OdGeVector3d dir = viewDir.normal();
  double ge = 0.0;
  int i = chain.closestAlong(point, dir, ge);
  if (i < 0) return -1.0;
  const OdDbCurvePiece& piece = chain[static_cast<size_t>(i)];
  if (marker) *marker = piece.marker;
  OdGeVector3d off = piece.pointAt(ge) - point;
  // Taking out the part along the view leaves the distance as seen on screen: an offset of
  // (3,4,12) viewed along Z gives 5.
  return (off - dir * off.dotProduct(dir)).length();
}

OdResult OdDbCurve::getGeomExtents(OdGeExtents3d& extents) const {
  OdDbCurveChain chain;
  if (!chainOf(this, chain)) return eInvalidExtents;
  OdGeExtents3d ext = chain.extents();
  // The caller's box is replaced only by a valid one.
  if (!ext.isValidExtents()) return eInvalidExtents;
  extents = ext;
  return eOk;
}
