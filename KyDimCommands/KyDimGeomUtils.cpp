/*
 * Answers the geometric questions behind a pick: whether two picks denote the same geometry, which
 * piece of an entity a pick means, and where an angle step puts a point. The functions keep no
 * state between calls. Their point comparisons share the global tolerance, so coinciding always
 * means within that distance, not bit for bit. A piece is found in the entity's own coordinates
 * and then carried outwards by the transform as a new object, so the drawing's entity stays
 * unmodified.
 */
#include "KyDimGeomUtils.h"
#include "KyDimPickOffer.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyGeomUtils.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db3dPolyline.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "Ge/GeTol.h"
#include <cmath>

namespace {

// An arc is compared at its start, middle and end parameters.
constexpr int kArcPoints = 3;
typedef OdGePoint3d ArcPoints[kArcPoints];

bool same(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b, OdGeContext::gTol); }

OdDbEntityPtr sideEntity(const OdDbEntityPtr& entity, const CKyDimensionCalculator::CAssocPointInfo& point) {
  // A given entity wins over the path. An empty path opens a null id, which yields a null entity,
  // and the caller takes that as no match.
  if (!entity.isNull()) return entity;
  const OdDbObjectIdArray& path = point.mainEntity.path;
  return OdDbEntity::cast((path.isEmpty() ? OdDbObjectId() : path.last()).openObject().get());
}

bool sameLines(const OdDbLine* a, const OdDbLine* b) {
  return (same(a->startPoint(), b->startPoint()) && same(a->endPoint(), b->endPoint())) ||
         (same(a->startPoint(), b->endPoint()) && same(a->endPoint(), b->startPoint()));
}

// The points at the start, the middle and the end parameter; false when a query fails.
bool arcPoints(const OdDbArc* arc, ArcPoints& points) {
  double start = 0.0, end = 0.0;
  if (arc->getStartParam(start) != eOk || arc->getEndParam(end) != eOk) return false;
  // Halving the parameter interval gives the point that tells two arcs with common ends apart.
  const double params[kArcPoints] = {start, 0.5 * (start + end), end};
  for (int i = 0; i < kArcPoints; ++i)
    if (arc->getPointAtParam(params[i], points[i]) != eOk) return false;
  return true;
}

// An arc is fixed by its ends and its middle point, in either direction.
bool sameArcs(const OdDbArc* a, const OdDbArc* b) {
  ArcPoints pa, pb;
  if (!arcPoints(a, pa) || !arcPoints(b, pb)) return false;
  // Ends alone are ambiguous: the upper and lower halves of a unit circle both join (1,0) and
  // (-1,0), but their middles are (0,1) and (0,-1). The middle stays put when an arc runs the
  // other way, so it needs one test and the ends need two.
  if (!same(pa[1], pb[1])) return false;
  return (same(pa[0], pb[0]) && same(pa[2], pb[2])) || (same(pa[0], pb[2]) && same(pa[2], pb[0]));
}

bool sameCircles(const OdDbCircle* a, const OdDbCircle* b) {
  return same(a->center(), b->center()) && std::fabs(a->radius() - b->radius()) <= OdGeContext::gTol.equalPoint();
}

bool isPolyline(const OdDbEntity* entity) {
  return entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
         entity->isKindOf(OdDb3dPolyline::desc());
}

}  // namespace

bool kyIsSameEntity(OdSmartPtr<OdDbEntity> first, const CKyDimensionCalculator::CAssocPointInfo& firstPoint,
                    OdSmartPtr<OdDbEntity> second, const CKyDimensionCalculator::CAssocPointInfo& secondPoint) {
  // Two entities outside a drawing both have a null id, so equal ids count only when they are not
  // null.
  if (!first.isNull() && !second.isNull() && !first->objectId().isNull() && first->objectId() == second->objectId())
    return true;
  const OdDbEntityPtr a = sideEntity(first, firstPoint);
  const OdDbEntityPtr b = sideEntity(second, secondPoint);
  // Requiring the exact class also lets the casts below give b the type found for a.
  if (a.isNull() || b.isNull() || a->isA() != b->isA()) return false;
  if (const OdDbLine* line = dynamic_cast<const OdDbLine*>(a.get()))
    return sameLines(line, static_cast<const OdDbLine*>(b.get()));
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(a.get()))
    return sameArcs(arc, static_cast<const OdDbArc*>(b.get()));
  if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(a.get()))
    return sameCircles(circle, static_cast<const OdDbCircle*>(b.get()));
  // Other classes, polylines among them, match only through the id test above.
  return false;
}

OdSmartPtr<OdDbEntity> ExtractDimEntity(OdSmartPtr<OdDbEntity> entity, const OdGePoint3d& point,
                                        const OdGeMatrix3d& transform, const OdGeVector3d& viewDirection) {
  if (entity.isNull()) return OdDbEntityPtr();
  if (entity->isKindOf(OdDbVertex::desc())) {
    // A vertex has no segment of its own, so its owning polyline takes its place.
    entity = OdDbEntity::cast(entity->ownerId().openObject().get());
    if (entity.isNull()) return OdDbEntityPtr();
  }
  OdDbEntityPtr piece = entity;
  if (isPolyline(entity.get())) {
    OdGeMatrix3d toEntity;
    // The pick is in outer coordinates and the segments are in the polyline's, so a transform
    // without an inverse leaves no way to find the segment.
    if (!transform.inverse(toEntity, OdGeContext::gTol.equalPoint())) return OdDbEntityPtr();
    piece = CKyGeomUtils::GetPolySegment(entity, CKyDimPickOffer::seenOnPlane(entity, toEntity, point, viewDirection));
    if (piece.isNull()) return piece;
  }
  // The piece as the drawing shows it: a circle or arc through an unevenly scaled block reference
  // is an ellipse there, never the circle of the block left where the block has it.
  OdDbEntityPtr seen;
  if (piece->getTransformedCopy(transform, seen) != eOk) return OdDbEntityPtr();
  return seen;
}

OdSmartPtr<OdDbEntity> kyDimensionPiece(const OdSmartPtr<OdDbEntity>& entity, const OdGePoint3d& point,
                                        OdDbSubentId& subent) {
  // Cleared before the early return, so a caller that tests the type never reads an id left from
  // an earlier call.
  subent = OdDbSubentId();
  CKyEntityDimensionInfoPEPtr info = CKyEntityDimensionInfoPE::cast(entity.get());
  if (info.isNull()) return OdDbEntityPtr();
  return info->GetDimensionEntity(entity, point, subent);
}

OdGePoint3d kySnapToAngleStep(const OdGePoint3d& point, const OdGePoint3d& base, double step, const OdGePlane& plane) {
  const double distance = point.distanceTo(base);
  // The negated test also catches a step that is not a number, since such a comparison is false. A
  // point on base would leave no direction to normalise below.
  if (!(step > 0.0) || distance < OdGeContext::gTol.equalPoint()) return point;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  plane.get(origin, xAxis, yAxis);
  const OdGeVector3d normal = xAxis.crossProduct(yAxis).normal();
  const double angle = xAxis.angleTo((point - base).normal(), normal);
  // The remainder lies from 0 up to step. With a step of 45 degrees, 50 leaves 5 and turns back to
  // 45, while 70 leaves 25, more than 22.5, and goes on to 90. An angle of 350 goes to 360, the X
  // axis again.
  const double rest = angle - std::floor(angle / step) * step;
  const double snapped = rest < step / 2.0 ? angle - rest : angle - rest + step;
  return base + xAxis.rotateBy(snapped, normal).normal() * distance;
}

bool kyJoinsItsVertex(const OdGePoint3d& point, const OdGePoint3d& vertex) { return same(point, vertex); }
