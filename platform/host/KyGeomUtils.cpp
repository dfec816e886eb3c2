// Transforms of nested paths and segments of polylines.
#include "KyGeomUtils.h"
#include "AbstractViewPE.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbLine.h"
#include "DbViewport.h"
#include "KyCurvesHelper.h"
#include <cmath>
#include <limits>

namespace {

// A container's transform: a block reference's block transform, or for a viewport the way it shows
// model space on paper.
bool containerTransform(const OdDbEntity* container, OdGeMatrix3d& xform) {
  if (container->isKindOf(OdDbViewport::desc())) {
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(container);
    if (view.isNull()) return false;
    // The right-hand factor acts first: world to eye, then eye to paper.
    xform = view->eyeToPaper(container) * view->worldToEye(container);
    return true;
  }
  return container->getCompoundObjectTransform(xform);
}

// The segment of the polyline nearest point; -1 when it has none that is not degenerate.
int nearestSegment(const OdDbPolyline* polyline, const OdGePoint3d& point) {
  int best = -1;
  double bestDist = std::numeric_limits<double>::infinity();
  for (unsigned i = 0; i < polyline->numSegments(); ++i) {
    // Starting from the best distance so far means that a segment of another type, or one that
    // cannot be read, fails the strict comparison below. The same comparison keeps the earlier of
    // two segments equally near, as when the point lies on a shared vertex.
    double d = bestDist;
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    switch (polyline->segType(i)) {
      case OdDbPolyline::kLine:
        if (polyline->getLineSegAt(i, line) == eOk) d = line.distanceTo(point);
        break;
      case OdDbPolyline::kArc:
        if (polyline->getArcSegAt(i, arc) == eOk) d = arc.distanceTo(point);
        break;
      default:
        break;
    }
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Bulge of the segment from start to end through mid (its point halfway along): positive when the
// segment turns counter-clockwise about the normal.
double bulgeThrough(const OdGePoint3d& start, const OdGePoint3d& mid, const OdGePoint3d& end, const OdGeVector3d& normal) {
  // The bulge is twice the sagitta over the chord length. From (0,0) through (1,-1) to (2,0) with
  // normal +Z, right is (0,-1), the sagitta is 1 and the bulge 2 * 1 / 2 = 1, a counter-clockwise
  // half circle. With mid at (1,1) the sagitta is -1 and so is the bulge.
  const OdGeVector3d chord = end - start;
  const double length = chord.length();
  // Coincident ends have no chord direction, and the divisions below would be by zero.
  if (length <= OdGeContext::gTol.equalPoint()) return 0.0;
  const OdGeVector3d right = chord.crossProduct(normal) / length;
  const double sagitta = (mid - start).dotProduct(right);
  return std::fabs(sagitta) <= OdGeContext::gTol.equalPoint() ? 0.0 : 2.0 * sagitta / length;
}

// Rebuilds the polyline by sampling it at whole and half parameters, one unit of parameter to a
// segment. Returns null when the parameter range or a vertex cannot be read.
OdDbPolylinePtr fromHeavyPolyline(const OdDb2dPolyline* heavy) {
  double start = 0.0, end = 0.0;
  if (heavy->getStartParam(start) != eOk || heavy->getEndParam(end) != eOk) return OdDbPolylinePtr();
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  light->setPropertiesFrom(heavy);
  light->setNormal(heavy->normal());
  light->setElevation(heavy->elevation());
  light->setThickness(heavy->thickness());
  // The range is a difference of doubles; rounding keeps 3.9999999 from being cut down to 3
  // segments.
  const int segments = static_cast<int>(std::lround(end - start));
  // A closed polyline's last segment ends on its first vertex. A range of 4 therefore gives 4
  // vertices when closed and 5 when open.
  const int vertices = heavy->isClosed() ? segments : segments + 1;
  for (int i = 0; i < vertices; ++i) {
    OdGePoint3d p, mid, next;
    if (heavy->getPointAtParam(start + i, p) != eOk) return OdDbPolylinePtr();
    double bulge = 0.0;
    // The last vertex of an open polyline starts no segment and keeps bulge 0. So does a segment
    // whose middle or end cannot be read, which then becomes straight.
    if (i < segments && heavy->getPointAtParam(start + i + 0.5, mid) == eOk &&
        heavy->getPointAtParam(start + i + 1, next) == eOk)
      bulge = bulgeThrough(p, mid, next, heavy->normal());
    light->addVertexAt(static_cast<unsigned>(i), light->worldToPlane(p), bulge);
  }
  light->setClosed(heavy->isClosed());
  return light;
}

// The line is a new object outside any database that takes its general properties, such as layer
// and colour, from owner.
OdDbEntityPtr lineBetween(const OdDbEntity* owner, const OdGePoint3d& a, const OdGePoint3d& b) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setPropertiesFrom(owner);
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}

OdDbEntityPtr segmentOf3dPolyline(const OdDb3dPolyline* polyline, const OdGePoint3d& point) {
  OdGePoint3d on;
  double param = 0.0, end = 0.0;
  // An end parameter below 1 means there is not one whole segment to return.
  if (polyline->getClosestPointTo(point, on) != eOk || polyline->getParamAtPoint(on, param) != eOk ||
      polyline->getEndParam(end) != eOk || end < 1.0)
    return OdDbEntityPtr();
  // At the very end the parameter belongs to no further segment and is pulled back to the last
  // one. With an end of 3, parameter 1.4 gives segment 1, and parameter 3.0 gives min(3, 2) = 2.
  const double first = std::min(std::floor(param), end - 1.0);
  OdGePoint3d a, b;
  if (polyline->getPointAtParam(first, a) != eOk || polyline->getPointAtParam(first + 1.0, b) != eOk)
    return OdDbEntityPtr();
  return lineBetween(polyline, a, b);
}

}  // namespace

// Multiplies the container transforms from the outermost inwards, so that the innermost is applied
// first to a point. A container that cannot be opened or yields no transform is left out of the
// product.
OdGeMatrix3d CKyGeomUtils::GetTransform(const OdDbFullSubentPath& path) {
  OdGeMatrix3d xform;
  const OdDbObjectIdArray& ids = path.objectIds();
  // The last id is the entity itself, not a container. Writing i + 1 < size also keeps an empty
  // path from wrapping round, as size - 1 would in unsigned arithmetic.
  for (unsigned i = 0; i + 1 < ids.size(); ++i) {
    OdDbEntityPtr container = odOpen<OdDbEntity>(ids[i]);
    OdGeMatrix3d m;
    if (!container.isNull() && containerTransform(container, m)) xform.postMultBy(m);
  }
  return xform;
}

// On success exactly one of isArc and isLine is true and tells which of arc and line was filled.
// On failure both are false and neither output should be read.
bool CKyGeomUtils::GetSegmentAtPoint(const OdSmartPtr<OdDbCurve>& curve, const OdGePoint3d& point, OdGeCircArc3d& arc,
                                     OdGeLineSeg3d& line, bool& isArc, bool& isLine) {
  isArc = isLine = false;
  if (curve.isNull()) return false;
  if (OdDbLinePtr l = OdDbLine::cast(curve.get())) {
    // A line of no length has no direction, so it counts as no segment.
    if (l->startPoint().isEqualTo(l->endPoint())) return false;
    line.set(l->startPoint(), l->endPoint());
    return isLine = true;
  }
  if (OdDbArcPtr a = OdDbArc::cast(curve.get())) return isArc = KyCurvesHelper::ConvertToGeObject(a, arc);
  // A curve that is not a 2D polyline of either kind converts to null and ends here.
  OdDbPolylinePtr polyline = ConvertToStdPolyline(curve.get());
  if (polyline.isNull()) return false;
  const int i = nearestSegment(polyline, point);
  if (i < 0) return false;
  const unsigned segment = static_cast<unsigned>(i);
  if (polyline->segType(segment) == OdDbPolyline::kArc) return isArc = polyline->getArcSegAt(segment, arc) == eOk;
  return isLine = polyline->getLineSegAt(segment, line) == eOk;
}

// Returns a new line or arc that is not in the database, with the properties of the polyline, or
// null when no segment is found.
OdDbEntityPtr CKyGeomUtils::GetPolySegment(const OdDbEntityPtr& polyline, const OdGePoint3d& point) {
  if (polyline.isNull()) return OdDbEntityPtr();
  // Must come before the conversion, which gives null for a 3D polyline.
  if (OdDb3dPolylinePtr p3 = OdDb3dPolyline::cast(polyline.get())) return segmentOf3dPolyline(p3, point);
  OdDbPolylinePtr light = ConvertToStdPolyline(polyline);
  if (light.isNull()) return OdDbEntityPtr();
  OdGeCircArc3d arc;
  OdGeLineSeg3d line;
  bool isArc = false, isLine = false;
  if (!GetSegmentAtPoint(light, point, arc, line, isArc, isLine)) return OdDbEntityPtr();
  if (isLine) return lineBetween(polyline, line.startPoint(), line.endPoint());
  OdDbArcPtr dbArc;
  OdDbCirclePtr circle;
  // Only an arc is a valid answer here, so a conversion that leaves dbArc null is refused.
  if (!KyCurvesHelper::ConvertToDbObject(arc, dbArc, circle) || dbArc.isNull()) return OdDbEntityPtr();
  dbArc->setPropertiesFrom(polyline);
  return dbArc;
}

// The result is a separate object even for a light polyline, so the caller may change it without
// touching the drawing.
OdDbPolylinePtr CKyGeomUtils::ConvertToStdPolyline(const OdDbEntityPtr& polyline) {
  if (polyline.isNull()) return OdDbPolylinePtr();
  if (OdDbPolylinePtr light = OdDbPolyline::cast(polyline.get())) {
    OdDbPolylinePtr copy = OdDbPolyline::createObject();
    copy->copyFrom(light);
    return copy;
  }
  if (OdDb2dPolylinePtr heavy = OdDb2dPolyline::cast(polyline.get())) return fromHeavyPolyline(heavy);
  return OdDbPolylinePtr();
}
