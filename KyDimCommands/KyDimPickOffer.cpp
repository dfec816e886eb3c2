/*
 * Turns a pick on an entity into the line, circle or arc that a dimension can measure, or into a
 * status that says why it cannot. The entry point for a pick record opens the entity, narrows it
 * to the piece under the pick, hands that to the classifier and writes the subentity found back
 * into the record. The classifier works in the entity's own coordinates and stores the results in
 * the pick's. It keeps the untransformed circle and both matrices as well, because the diameter
 * queries compute there and map outwards. The remaining static helpers supply the view direction
 * and move a model space pick to paper space beforehand.
 */
#include "KyDimPickOffer.h"
#include "KyDimGeomUtils.h"
#include "KyGeomUtils.h"
#include "KyDocument.h"
#include "KyView.h"
#include "AbstractViewPE.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbGeConvert.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRasterImage.h"
#include "DbViewport.h"
#include "Ge/GeLine3d.h"
#include "Ge/GePlane.h"
#include <limits>

namespace {

typedef CKyDimPickOffer::CAssocEntityInfo CAssocEntityInfo;

// The entity a pick's record names: the picked subentity, or the polyline of a picked vertex;
// transform receives the pick's nesting times the compound-object transform of the path's last entity.
OdDbEntityPtr openPicked(const CAssocEntityInfo& picked, OdGeMatrix3d& transform) {
  OdDbEntityPtr entity = CAssocEntityInfo::subentPtr(picked.asFullPath(), OdDb::kForRead, false);
  OdDbEntityPtr leaf = picked.path.isEmpty() ? OdDbEntityPtr()
                                             : OdDbEntityPtr(OdDbEntity::cast(picked.path.last().openObject().get()));
  // A picked vertex of a 2D polyline gives way to the path's last entity, so the classifier meets
  // the polyline and can look for a segment.
  if (!entity.isNull() && entity->isKindOf(OdDb2dVertex::desc())) entity = leaf;
  OdGeMatrix3d compound;
  if (!leaf.isNull()) leaf->getCompoundObjectTransform(compound);
  // The right-hand matrix acts first: the compound-object transform, then the nesting. Without a
  // last entity the compound matrix keeps its initial identity.
  transform = picked.transform * compound;
  return entity;
}

// The piece of a composite entity that a dimension measures at localPick (in the entity's own
// coordinates), with picked's subentity id set to it; the entity itself when it offers no piece.
OdDbEntityPtr dimensionPiece(const OdDbEntityPtr& entity, const OdGePoint3d& localPick, CAssocEntityInfo& picked) {
  OdDbSubentId piece;
  OdDbEntityPtr part = kyDimensionPiece(entity, localPick, piece);
  // Without a piece the record's subentity id stays as the pick left it.
  if (part.isNull()) return entity;
  picked.subentId = piece;
  return part;
}

}  // namespace

// Only the status is set, so the geometry of a refused offer holds nothing but initial values.
CKyDimPickOffer CKyDimPickOffer::refused(Status status) {
  CKyDimPickOffer offer;
  offer.m_status = status;
  return offer;
}

CKyDimPickOffer CKyDimPickOffer::at(CAssocEntityInfo& picked, const OdGePoint3d& pick,
                                    const OdGeVector3d& viewDirection) {
  OdGeMatrix3d transform, toEntity;
  OdDbEntityPtr entity = openPicked(picked, transform);
  if (entity.isNull()) return refused(Status::kNothingOpens);
  // The piece is looked up with a local pick, so the inverse is needed here already. The
  // classifier tests it again because it can be called on its own.
  if (!transform.inverse(toEntity, OdGeContext::gTol.equalPoint())) return refused(Status::kSingularTransform);
  entity = dimensionPiece(entity, toEntity * pick, picked);
  CKyDimPickOffer offer = of(entity.get(), transform, pick, viewDirection);
  // Segments count from 0 and edge subentities from 1, so segment 2 becomes edge 3. An id that the
  // pick or the piece lookup has already set is kept.
  if (offer.m_segment >= 0 && picked.subentId.type() == OdDb::kNullSubentType)
    picked.subentId = OdDbSubentId(OdDb::kEdgeSubentType, offer.m_segment + 1);
  return offer;
}

CKyDimPickOffer CKyDimPickOffer::of(OdDbEntity* entity, const OdGeMatrix3d& transform, const OdGePoint3d& pick,
                                    const OdGeVector3d& viewDirection) {
  if (!entity) return refused(Status::kNothingOpens);
  CKyDimPickOffer offer;
  offer.m_transform = transform;
  offer.m_pick = pick;
  if (!transform.inverse(offer.m_toEntity, OdGeContext::gTol.equalPoint())) return refused(Status::kSingularTransform);
  const OdGePoint3d localPick = offer.m_toEntity * pick;
  // Set ahead of the branches: each failure below returns a fresh refused offer instead of this
  // partly filled one.
  offer.m_status = Status::kOffered;
  if (entity->isKindOf(OdDbCircle::desc())) {
    OdDbCirclePtr circle = entity;
    offer.m_localArc = OdGeCircArc3d(circle->center(), circle->normal(), circle->radius());
    offer.m_arc = offer.m_localArc;
    // A circle that the transform distorts is refused outright, whereas an arc still has two ends
    // to offer.
    if (!offer.m_arc.transformBy(transform)) return refused(Status::kNotCircular);
    offer.m_kind = Kind::kCircle;
    offer.m_source = Source::kCircle;
  } else if (entity->isKindOf(OdDbArc::desc())) {
    OdGeCircArc3d arc;
    if (!geConvertToGeObject(OdDbArcPtr(entity).get(), arc, true)) return refused(Status::kArcNotConvertible);
    offer.takeArc(arc, Source::kArc);
  } else if (entity->isKindOf(OdDbLine::desc())) {
    OdDbLinePtr line = entity;
    offer.takeLine(line->startPoint(), line->endPoint(), Source::kLine);
  } else if (entity->isKindOf(OdDbRasterImage::desc())) {
    OdGePoint3dArray vertices;
    OdDbRasterImagePtr(entity)->getVertices(vertices);
    if (vertices.isEmpty()) return refused(Status::kNoVertices);
    const int i = nearestEdge(vertices, localPick);
    // The remainder closes the outline: with four vertices, edge 3 runs from vertex 3 back to
    // vertex 0.
    offer.takeLine(vertices[i], vertices[(i + 1) % static_cast<int>(vertices.size())], Source::kRasterEdge);
  } else if (entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc())) {
    offer.takePolylineSegment(entity, seenOnPlane(entity, offer.m_toEntity, pick, viewDirection));
    // A segment number still below 0 is how the call above reports that it found none.
    if (offer.m_segment < 0) return refused(Status::kNoSegmentAtPick);
  } else {
    // A 3D polyline ends here too, unless a line or arc piece was taken from it beforehand.
    return refused(Status::kNotOffered);
  }
  return offer;
}

void CKyDimPickOffer::takeLine(const OdGePoint3d& localStart, const OdGePoint3d& localEnd, Source source) {
  m_kind = Kind::kLine;
  m_source = source;
  m_start = m_transform * localStart;
  m_end = m_transform * localEnd;
}

// The ends are points and transform exactly; the arc between them stays one only where the transform
// keeps its circle.
void CKyDimPickOffer::takeArc(const OdGeCircArc3d& localArc, Source source) {
  m_source = source;
  m_localArc = localArc;
  m_start = m_transform * localArc.startPoint();
  m_end = m_transform * localArc.endPoint();
  m_arc = localArc;
  if (m_arc.transformBy(m_transform)) {
    m_kind = Kind::kArc;
  } else {
    m_kind = Kind::kEllipticalArc;
    // Resets the arc after the failed transform, so no circle is stored for a curve that is an
    // ellipse here. The ends and the local arc stay valid.
    m_arc = OdGeCircArc3d();
  }
}

// The segment nearest the point the pick sees, and which of the polyline's segments it is (the one
// between the same two vertices).
void CKyDimPickOffer::takePolylineSegment(OdDbEntity* polyline, const OdGePoint3d& seen) {
  OdDbCurvePtr curve = OdDbCurve::cast(polyline);
  OdGeCircArc3d arc;
  OdGeLineSeg3d segment;
  bool isArc = false, isLine = false;
  // Returning early leaves the segment number negative, which the caller turns into a refusal.
  if (!CKyGeomUtils::GetSegmentAtPoint(curve, seen, arc, segment, isArc, isLine)) return;
  const OdGePoint3d a = isArc ? arc.startPoint() : segment.startPoint();
  const OdGePoint3d b = isArc ? arc.endPoint() : segment.endPoint();
  OdDbPolylinePtr light = CKyGeomUtils::ConvertToStdPolyline(polyline);
  for (unsigned int i = 0; !light.isNull() && i < light->numSegments(); ++i) {
    OdGePoint3d v, w;
    light->getPointAt(i, v);
    // The last segment of a closed polyline returns to the first vertex: with 4 vertices, segment
    // 3 ends at vertex 0.
    light->getPointAt(i + 1 == light->numVerts() ? 0 : i + 1, w);
    // Either order is accepted, so the match does not depend on the direction in which the segment
    // was returned.
    if ((v.isEqualTo(a) && w.isEqualTo(b)) || (v.isEqualTo(b) && w.isEqualTo(a))) {
      m_segment = static_cast<int>(i);
      break;
    }
  }
  if (m_segment < 0) return;
  if (isArc)
    takeArc(arc, Source::kPolylineSegment);
  else
    takeLine(a, b, Source::kPolylineSegment);
}

// The projection is taken in the polyline's own coordinates, where it lands on the same point as in
// the pick's.
OdGePoint3d CKyDimPickOffer::seenOnPlane(OdDbEntity* polyline, const OdGeMatrix3d& toEntity, const OdGePoint3d& pick,
                                         const OdGeVector3d& viewDirection) {
  const OdGePoint3d localPick = toEntity * pick;
  OdGeVector3d localView = viewDirection;
  // A direction takes only the linear part of the matrix, so the translation does not shift it.
  localView.transformBy(toEntity);
  // This value stands for an entity that is no curve or has no single plane. Otherwise the point
  // slides along the view, not square to the plane: on the plane z = 0, a local pick (3,4,10) seen
  // along (1,0,-1) lands on (13,4,0), not on (3,4,0).
  OdGePoint3d seen = localPick;
  OdGePlane plane;
  OdDb::Planarity planarity;
  OdDbCurvePtr curve = OdDbCurve::cast(polyline);
  // Seen edge-on the plane gives no such point: the pick stays where it is.
  if (!curve.isNull() && curve->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
    plane.project(localPick, localView, seen);
  return seen;
}

void CKyDimPickOffer::diameterAlong(const OdGeVector3d& direction, OdGePoint3d& first, OdGePoint3d& second) const {
  OdGeVector3d d = direction;
  d.transformBy(m_toEntity);
  // Normalised after the transform, which may change the length, so that one radius is stepped off
  // in the circle's own units. With radius 5 and a scale of 2, local ends at 5 and -5 come out at
  // 10 and -10. The ends lie on the circle only for a direction in its plane, and a zero direction
  // puts both at the centre.
  if (!d.isZeroLength()) d.normalize();
  const OdGePoint3d c = m_localArc.center();
  const double r = m_localArc.radius();
  first = m_transform * (c + d * r);
  second = m_transform * (c - d * r);
}

void CKyDimPickOffer::diameterThroughPick(OdGePoint3d& first, OdGePoint3d& second) const {
  first = m_transform * m_localArc.closestPointTo(m_toEntity * m_pick);
  // Mirrors the first end through the centre: from (3,4) about (0,0) to (-3,-4).
  second = first + 2.0 * (m_transform * m_localArc.center() - first);
}

OdSharedPtr<OdGeCurve3d> CKyDimPickOffer::curve() const {
  if (m_kind == Kind::kCircle) return OdSharedPtr<OdGeCurve3d>(new OdGeCircArc3d(m_arc));
  // Anything but a circle gives the straight segment between its ends, so an arc comes back as its
  // chord.
  return OdSharedPtr<OdGeCurve3d>(new OdGeLineSeg3d(m_start, m_end));
}

OdGeVector3d CKyDimPickOffer::viewDirection(CKyDocument* document, const CAssocEntityInfo& picked) {
  // A path that begins with a viewport belongs to a pick already mapped to paper space, which is
  // looked at along Z.
  if (!picked.path.isEmpty() && !OdDbViewport::cast(picked.path.first().openObject().get()).isNull())
    return OdGeVector3d::kZAxis;
  CKyView* view = document ? document->GetActiveView() : nullptr;
  return view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
}

bool CKyDimPickOffer::mapModelToPaper(const OdDbObjectId& viewportId, OdGePoint3d& pick, CAssocEntityInfo& picked) {
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
  OdAbstractViewPEPtr view = viewport.isNull() ? OdAbstractViewPEPtr() : OdAbstractViewPE::cast(viewport.get());
  if (view.isNull()) return false;
  const OdGeMatrix3d toPaper = CKyView::EyeToPaperSpace(viewportId) * view->worldToEye(viewport.get());
  pick = toPaper * pick;
  // The pick and the nesting transform must move together, or the inverse would no longer take the
  // pick to the entity. Putting the viewport first in the path marks the record as mapped. A
  // second call would map it twice, and a false return changes nothing.
  picked.transform = toPaper * picked.transform;
  picked.path.insertAt(0, viewportId);
  return true;
}

int CKyDimPickOffer::nearestEdge(const OdGePoint3dArray& vertices, const OdGePoint3d& p) {
  const int n = static_cast<int>(vertices.size());
  double best = std::numeric_limits<double>::max();
  int index = 0;
  for (int i = 0; i < n; ++i) {
    const OdGePoint3d& a = vertices[i];
    const OdGePoint3d& b = vertices[(i + 1) % n];
    // Two equal vertices define no line to measure from.
    if (a.isEqualTo(b)) continue;
    // Measures to the unbounded line through the edge. In the rectangle (0,0), (10,0), (10,6),
    // (0,6), the point (9,3) is 3, 1, 3 and 9 away, which gives edge 1. The first edge wins a tie,
    // and 0 is returned when no edge has length.
    const double distance = OdGeLine3d(a, b).distanceTo(p);
    if (distance < best) {
      best = distance;
      index = i;
    }
  }
  return index;
}
