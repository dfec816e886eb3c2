// Where a dimension's line, arc and text go when its definition points are picked again: each keeps
// its offset from the points it hangs on.
#include "Db2dPolyline.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbPolyline.h"
#include "KyDimensionCalculator.h"
#include "KyGeomUtils.h"
#include <cmath>
#include <limits>

namespace {

// A plane's own frame: the arbitrary-axis X and Y of its normal, as the dimensions use.
struct Frame {
  OdGeVector3d x, y, n;
  explicit Frame(const OdGeVector3d& normal) : n(normal.normal()) {
    x = odgeArbitraryXAxis(n);
    y = n.crossProduct(x);
  }
  OdGeVector3d at(double angle) const { return x * std::cos(angle) + y * std::sin(angle); }
  double angleOf(const OdGeVector3d& v) const { return std::atan2(v.dotProduct(y), v.dotProduct(x)); }
  double cross(const OdGeVector3d& a, const OdGeVector3d& b) const { return a.crossProduct(b).dotProduct(n); }
};

bool parallel(const Frame& f, const OdGeVector3d& a, const OdGeVector3d& b) {
  return std::fabs(f.cross(a.normal(), b.normal())) <= OdGeContext::gTol.equalVector();
}

// The intersection of the lines through a1, a2 and b1, b2 in the frame's plane.
bool meet(const Frame& f, const OdGePoint3d& a1, const OdGePoint3d& a2, const OdGePoint3d& b1, const OdGePoint3d& b2,
          OdGePoint3d& at) {
  const OdGeVector3d da = a2 - a1, db = b2 - b1;
  if (da.isZeroLength() || db.isZeroLength() || parallel(f, da, db)) return false;
  const double t = f.cross(b1 - a1, db) / f.cross(da, db);
  at = a1 + da * t;
  return true;
}

// A circle or arc to measure on: centre, radius and normal in world coordinates, and the sweep of an
// arc (start and end angles about the normal from the frame's X axis).
struct Round {
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d normal;
  bool isArc = false;
  double start = 0.0, end = 0.0;
};

bool roundOfArc(const OdGeCircArc3d& arc, const OdGeMatrix3d& xform, Round& out) {
  const OdGePoint3d c = xform * arc.center();
  // A point a quarter of the sweep on gives the arc's sense also for a full circle.
  const OdGePoint3d s = xform * arc.startPoint(), e = xform * arc.endPoint();
  const OdGePoint3d q = xform * arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) / 4.0);
  out.center = c;
  out.radius = s.distanceTo(c);
  out.normal = (s - c).crossProduct(q - c);
  if (out.normal.isZeroLength() || !(out.radius > OdGeContext::gTol.equalPoint())) return false;
  out.normal.normalize();
  const Frame f(out.normal);
  out.isArc = arc.endAng() - arc.startAng() < Oda2PI - OdGeContext::gTol.equalVector();
  out.start = f.angleOf(s - c);
  out.end = f.angleOf(e - c);
  return true;
}

bool roundOf(const OdDbObjectId& id, const OdGeMatrix3d& xform, const OdGePoint3d& near, Round& out) {
  OdDbEntityPtr entity = odOpen<OdDbEntity>(id);
  OdGeCircArc3d arc;
  if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get())) {
    arc.set(circle->center(), circle->normal(), circle->radius());
  } else if (OdDbArcPtr a = OdDbArc::cast(entity.get())) {
    const Frame f(a->normal());
    arc.set(a->center(), a->normal(), f.x, a->radius(), a->startAngle(), a->startAngle() + a->totalAngle());
  } else {
    // A polyline: the arc segment whose centre lies nearest the new centre.
    OdDbPolylinePtr polyline = CKyGeomUtils::ConvertToStdPolyline(entity);
    if (polyline.isNull()) return false;
    OdGeMatrix3d toEntity;
    if (!xform.inverse(toEntity, OdGeContext::gTol.equalPoint())) return false;
    const OdGePoint3d local = toEntity * near;
    double best = std::numeric_limits<double>::infinity();
    for (unsigned i = 0; i < polyline->numSegments(); ++i) {
      OdGeCircArc3d segment;
      if (polyline->getArcSegAt(i, segment) != eOk || segment.center().distanceTo(local) >= best) continue;
      best = segment.center().distanceTo(local);
      arc = segment;
    }
    if (!std::isfinite(best)) return false;
  }
  return roundOfArc(arc, xform, out);
}

bool withinSweep(const Round& r, double angle) {
  const double sweep = std::fmod(std::fmod(r.end - r.start, Oda2PI) + Oda2PI, Oda2PI);
  const double at = std::fmod(std::fmod(angle - r.start, Oda2PI) + Oda2PI, Oda2PI);
  return at <= sweep + OdGeContext::gTol.equalVector();
}

// The direction from the centre in which the chord point goes: the old one, put into the circle's
// plane, or for an arc that does not reach that far, the arc's middle.
OdGeVector3d chordDirection(const Round& r, const OdGePoint3d& oldCenter, const OdGePoint3d& oldChord) {
  const Frame f(r.normal);
  OdGeVector3d dir = (oldChord - oldCenter).orthoProject(r.normal);
  if (dir.isZeroLength(OdGeContext::gTol)) dir = f.x;
  dir.normalize();
  if (r.isArc && !withinSweep(r, f.angleOf(dir))) {
    const double sweep = std::fmod(std::fmod(r.end - r.start, Oda2PI) + Oda2PI, Oda2PI);
    dir = f.at(r.start + sweep / 2.0);
  }
  return dir;
}

}  // namespace

bool CKyDimensionCalculator::calcRotatedDimLinePoint(const OdGePlane& plane, const OdGePoint3d&, const OdGePoint3d& oldXLine2,
                                                     const OdGePoint3d& oldDimLine, const OdGePoint3d&,
                                                     const OdGePoint3d& newXLine2, double rotation, double oblique,
                                                     OdGePoint3d& newDimLine) {
  if (plane.normal().isZeroLength()) return false;
  const Frame f(plane.normal());
  const OdGeVector3d dir = f.at(rotation);
  // The extension lines, as the dimension block draws them: perpendicular, or turned by the oblique
  // angle from the dimension line unless that would lay them along it.
  OdGeVector3d ext = f.n.crossProduct(dir);
  if (oblique != 0.0 && !parallel(f, f.at(rotation + oblique), dir)) ext = f.at(rotation + oblique);
  const OdGeVector3d v = (oldDimLine - oldXLine2).orthoProject(f.n);
  const double det = f.cross(dir, ext);
  if (std::fabs(det) <= OdGeContext::gTol.equalVector()) return false;
  const double along = f.cross(v, ext) / det, out = f.cross(dir, v) / det;
  const OdGePoint3d p = newXLine2 + dir * along + ext * out;
  newDimLine = p - f.n * (p - plane.pointOnPlane()).dotProduct(f.n);
  return true;
}

bool CKyDimensionCalculator::calcAlignedDimLinePoint(const OdGePoint3d& oldXLine1, const OdGePoint3d& oldXLine2,
                                                     const OdGePoint3d& oldDimLine, const OdGePoint3d& newXLine1,
                                                     const OdGePoint3d& newXLine2, const OdGeVector3d& normal,
                                                     OdGePoint3d& newDimLine) {
  const Frame f(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal);
  const OdGeVector3d newDir = (newXLine2 - newXLine1).orthoProject(f.n);
  const OdGeVector3d v = oldDimLine - oldXLine2;
  OdGeVector3d oldDir = (oldXLine2 - oldXLine1).orthoProject(f.n);
  // Without a direction on either side the line keeps its offset from the second point, as a
  // rotated dimension's does: two equal points make a dimension that measures 0.
  if (newDir.isZeroLength(OdGeContext::gTol) || oldDir.isZeroLength(OdGeContext::gTol)) {
    newDimLine = newXLine2 + v;
    return true;
  }
  oldDir.normalize();
  const OdGeVector3d d = newDir.normal();
  const double along = v.dotProduct(oldDir), side = v.dotProduct(f.n.crossProduct(oldDir));
  newDimLine = newXLine2 + d * along + f.n.crossProduct(d) * side;
  return true;
}

double CKyDimensionCalculator::calc2LineAngularDimLinePoint(
    OdGePoint3d oldLine1Start, OdGePoint3d oldLine1End, OdGePoint3d oldLine2Start, OdGePoint3d oldLine2End,
    OdGePoint3d newLine1Start, OdGePoint3d newLine1End, OdGePoint3d newLine2Start, OdGePoint3d newLine2End,
    OdGePoint3d oldArcPoint, OdGePoint3d textPosition, OdGePoint3d& newArcPoint, OdGePoint3d& secondPoint,
    OdGeVector3d normal) {
  const Frame f(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal);
  newArcPoint = oldArcPoint;
  secondPoint = textPosition;
  OdGePoint3d oldVertex, newVertex;
  if (!meet(f, oldLine1Start, oldLine1End, oldLine2Start, oldLine2End, oldVertex) ||
      !meet(f, newLine1Start, newLine1End, newLine2Start, newLine2End, newVertex))
    return 0.0;
  // Turn about the vertex as the first line turned, then move with the vertex.
  const double turn = f.angleOf(newLine1End - newLine1Start) - f.angleOf(oldLine1End - oldLine1Start);
  OdGeMatrix3d move = OdGeMatrix3d::translation(newVertex - oldVertex) * OdGeMatrix3d::rotation(turn, f.n, oldVertex);
  newArcPoint = move * oldArcPoint;
  secondPoint = move * textPosition;
  return oldArcPoint.distanceTo(oldVertex);
}

bool CKyDimensionCalculator::calcRadDiaDimParams(const OdDbObjectId& curveId, const OdGeMatrix3d& curveTransform,
                                                 const OdGePoint3d& oldCenter, const OdGePoint3d& oldChordPoint,
                                                 const OdGePoint3d& oldTextPosition, const OdGePoint3d& newCenter,
                                                 OdGePoint3d& chordPoint, OdGePoint3d& farChordPoint,
                                                 OdGePoint3d& textPosition) {
  Round r;
  if (!roundOf(curveId, curveTransform, newCenter, r)) return false;
  const OdGeVector3d dir = chordDirection(r, oldCenter, oldChordPoint);
  chordPoint = r.center + dir * r.radius;
  farChordPoint = r.center - dir * r.radius;
  textPosition = chordPoint + (oldTextPosition - oldChordPoint);
  return true;
}

bool CKyDimensionCalculator::calcJoggedDimParams(const OdDbObjectId& curveId, const OdGeMatrix3d& curveTransform,
                                                 double, const OdGePoint3d& oldCenter, const OdGePoint3d& oldChordPoint,
                                                 const OdGePoint3d& oldTextPosition,
                                                 const OdGePoint3d& oldOverrideCenter, const OdGePoint3d& oldJogPoint,
                                                 const OdGePoint3d& newCenter, OdGePoint3d& chordPoint,
                                                 OdGePoint3d& textPosition, OdGePoint3d& overrideCenter,
                                                 OdGePoint3d& jogPoint) {
  OdGePoint3d farChord;
  if (!calcRadDiaDimParams(curveId, curveTransform, oldCenter, oldChordPoint, oldTextPosition, newCenter, chordPoint,
                           farChord, textPosition))
    return false;
  Round r;
  roundOf(curveId, curveTransform, newCenter, r);
  const OdGeVector3d shift = r.center - oldCenter;
  overrideCenter = oldOverrideCenter + shift;
  jogPoint = oldJogPoint + shift;
  return true;
}
