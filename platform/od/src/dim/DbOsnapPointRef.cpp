/*
 * Ties a snapped point to the entity it was picked on and finds it again after that entity or its
 * containers change. bind() takes the stored point into the leaf entity's coordinates and records
 * an anchor: the start, the end or a curve parameter. evaluate() opens the same path afresh,
 * recomputes the point there from the snap type and the anchor, and maps it back to the space the
 * path starts in. Where no anchor settles the answer, the stored point picks the nearest
 * candidate. Both depend on place(), so a path that cannot be opened or inverted makes them return
 * false.
 */
#include "DbOsnapPointRef.h"
#include "AbstractViewPE.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbCurve.h"
#include "DbEllipse.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "DbViewport.h"
#include "../ent/CurveChain.h"
#include "Ge/GeCircArc3d.h"
#include <algorithm>
#include <cmath>

ODRX_DEFINE_MEMBERS(OdDbOsnapPointRef, OdRxObject)

OdDbOsnapPointRef::OdDbOsnapPointRef() = default;

void OdDbOsnapPointRef::copyFrom(const OdRxObject* other) {
  OdDbOsnapPointRefPtr src = OdDbOsnapPointRef::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  m_osnapType = src->m_osnapType;
  m_idPath = src->m_idPath;
  m_intIdPath = src->m_intIdPath;
  m_point = src->m_point;
  m_lastPointRef = src->m_lastPointRef;
  // The parameter has a meaning only together with the anchor kind, so the two are copied as a
  // pair.
  m_nearParam = src->m_nearParam;
  m_anchor = src->m_anchor;
}

// Containers count as well as the leaf: moving a block reference on either path moves the point,
// even though the curve inside it is unchanged.
bool OdDbOsnapPointRef::dependsOn(const OdDbObjectId& id) const {
  return m_idPath.objectIds().contains(id) || m_intIdPath.objectIds().contains(id);
}

namespace {

// An entity of a path with the transforms between its own coordinates and those of the space the
// path starts in (through its block references).
struct Placed {
  OdDbEntityPtr entity;
  // Stored points go in through toEntity and results come out through toSpace; the two are
  // inverses.
  OdGeMatrix3d toSpace;
  OdGeMatrix3d toEntity;
};

// A container's transform: a block reference's block transform, or for a paper-space viewport the
// way it shows model space on paper (trans-spatial references live in paper space).
bool containerTransform(const OdDbEntity* container, OdGeMatrix3d& xform) {
  if (!OdDbViewport::cast(container).isNull()) {
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(container);
    if (view.isNull()) return false;
    // The right-hand factor applies first: model space to eye coordinates, then eye coordinates to
    // paper.
    xform = view->eyeToPaper(container) * view->worldToEye(container);
    return true;
  }
  return container->getCompoundObjectTransform(xform);
}

// Fails when the leaf or a container is not an entity, or when the combined transform has no
// inverse. Callers must not use out after a false return, since it may be half filled.
bool place(const OdDbFullSubentPath& path, Placed& out) {
  out.entity = OdDbEntity::cast(path.leafId().openObject().get());
  if (out.entity.isNull()) return false;
  out.toSpace = OdGeMatrix3d::kIdentity;
  const OdDbObjectIdArray& ids = path.objectIds();
  if (ids.size() <= 1) {
    out.toEntity = OdGeMatrix3d::kIdentity;
    return true;
  }
  // The ids run from the outermost container to the leaf, and the leaf adds no transform. For the
  // path {A, B, line} the result is A's transform times B's, so a point of the line passes through
  // B first and A last.
  for (OdDbObjectIdArray::size_type i = 0; i + 1 < ids.size(); ++i) {
    OdDbEntityPtr container = OdDbEntity::cast(ids[i].openObject().get());
    OdGeMatrix3d m;
    if (container.isNull() || !containerTransform(container, m)) return false;
    out.toSpace.postMultBy(m);
  }
  return out.toSpace.inverse(out.toEntity, OdGeContext::gTol.equalPoint());
}

// A parameter brought onto the curve: wrapped round a closed curve, clamped to an open one.
double onCurve(const OdDbCurve* curve, double param) {
  double s = 0.0;
  double e = 0.0;
  // With no readable range, or an empty one, there is nothing to wrap or clamp to and the
  // parameter goes back unchanged.
  if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk || !(e > s)) return param;
  if (curve->isClosed()) {
    // fmod keeps the sign of its first operand, hence the correction for negatives. On a closed
    // range of 0 to 4, 4.5 becomes 0.5, -0.5 becomes 3.5, and 4 itself becomes 0.
    double wrapped = std::fmod(param - s, e - s);
    return s + (wrapped < 0.0 ? wrapped + (e - s) : wrapped);
  }
  // An anchor left past the end of a shortened open curve lands on that end: 2.5 on a range of 0
  // to 2 gives 2.
  return std::min(std::max(param, s), e);
}

bool pointAt(const OdDbCurve* curve, double param, OdGePoint3d& point) {
  return curve->getPointAtParam(onCurve(curve, param), point) == eOk;
}

// A curve of this component answers both queries off one chain; built once here rather than once
// for each (no curve overrides them), so a reference tied again while its geometry moves costs less.
bool paramNear(const OdDbCurve* curve, const OdGePoint3d& point, double& param) {
  OdDbCurveChain chain;
  // Without a usable chain the curve's own two queries do the same work: the closest point first,
  // then its parameter.
  if (!curve->buildChain(chain, false) || chain.isEmpty()) {
    OdGePoint3d on;
    return curve->getClosestPointTo(point, on) == eOk && curve->getParamAtPoint(on, param) == eOk;
  }
  double ge = 0.0;
  const int i = chain.closest(point, ge);
  return i >= 0 && chain.paramAtPoint(chain[static_cast<size_t>(i)].pointAt(ge), param);
}

// Of equally near points the first in the array wins. An empty array returns false and leaves best
// untouched.
bool nearestTo(const OdGePoint3d& target, const OdArray<OdGePoint3d>& points, OdGePoint3d& best) {
  if (points.isEmpty()) return false;
  best = points[0];
  for (const OdGePoint3d& p : points) {
    if (p.distanceTo(target) < best.distanceTo(target)) best = p;
  }
  return true;
}

// The arc segment of a polyline whose centre lies nearest the point; -1 when it has none.
int nearestArcSegment(const OdDbPolyline* pline, const OdGePoint3d& point) {
  int best = -1;
  double bestDist = 0.0;
  for (unsigned int i = 0; i < pline->numSegments(); ++i) {
    OdGeCircArc3d arc;
    // Straight segments yield no arc and are passed over.
    if (pline->getArcSegAt(i, arc) != eOk) continue;
    double d = arc.center().distanceTo(point);
    // The test for best < 0 lets the first arc in, as bestDist still holds its initial zero then.
    if (best < 0 || d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

// Polylines count their parameter by vertex: a midpoint snap is the middle of one segment.
bool isVertexIndexed(const OdDbCurve* curve) {
  return curve->isKindOf(OdDbPolyline::desc()) || curve->isKindOf(OdDb2dPolyline::desc()) ||
         curve->isKindOf(OdDb3dPolyline::desc());
}

// The circle of a polyline's arc segment (of any kind of polyline) through its ends and its middle.
bool segmentArc(const OdDbCurve* curve, int segment, OdGeCircArc3d& arc) {
  OdGePoint3d a, m, b;
  // Segment 2 is sampled at parameters 2, 2.5 and 3. On a closed polyline of four segments,
  // segment 3 ends at parameter 4, which pointAt() wraps to the first vertex.
  return segment >= 0 && pointAt(curve, segment, a) && pointAt(curve, segment + 0.5, m) &&
         pointAt(curve, segment + 1.0, b) && arc.set(a, m, b);
}

// Circles, arcs and ellipses have a single centre, so segment and old matter for polylines alone.
bool centreOf(const OdDbEntity* entity, int segment, const OdGePoint3d& old, OdGePoint3d& centre) {
  if (OdDbCirclePtr c = OdDbCircle::cast(entity)) {
    centre = c->center();
    return true;
  }
  if (OdDbArcPtr a = OdDbArc::cast(entity)) {
    centre = a->center();
    return true;
  }
  if (OdDbEllipsePtr el = OdDbEllipse::cast(entity)) {
    centre = el->center();
    return true;
  }
  OdGeCircArc3d arc;
  const OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (curve != nullptr && isVertexIndexed(curve) && segmentArc(curve, segment, arc)) {
    centre = arc.center();
    return true;
  }
  OdDbPolylinePtr pline = OdDbPolyline::cast(entity);
  if (pline.isNull()) return false;
  // The sign is tested before the cast, because -1 would turn into a huge unsigned index. If the
  // remembered segment is missing or no longer an arc, the arc whose centre is nearest the old
  // point takes over.
  if (segment < 0 || pline->getArcSegAt(static_cast<unsigned int>(segment), arc) != eOk) {
    segment = nearestArcSegment(pline, old);
    if (segment < 0 || pline->getArcSegAt(static_cast<unsigned int>(segment), arc) != eOk) return false;
  }
  centre = arc.center();
  return true;
}

// False for the other entity kinds, which lets evaluate() fall back to a point on the curve.
bool insertionOf(const OdDbEntity* entity, OdGePoint3d& point) {
  if (OdDbPointPtr p = OdDbPoint::cast(entity)) point = p->position();
  else if (OdDbBlockReferencePtr b = OdDbBlockReference::cast(entity)) point = b->position();
  else if (OdDbTextPtr t = OdDbText::cast(entity)) point = t->position();
  else if (OdDbMTextPtr m = OdDbMText::cast(entity)) point = m->location();
  else return false;
  return true;
}

// The midpoint of the segment the parameter lies on (a polyline), or of the whole curve.
bool midpointOf(const OdDbCurve* curve, double param, bool bound, const OdGePoint3d& old, OdGePoint3d& mid) {
  double s = 0.0;
  double e = 0.0;
  if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return false;
  // Other curves have one midpoint, at the middle of their parameter range, so neither the anchor
  // nor the old point is consulted.
  if (!isVertexIndexed(curve)) return curve->getPointAtParam(0.5 * (s + e), mid) == eOk;
  if (!bound && !paramNear(curve, old, param)) return false;
  // Parameter 2.3 on a range of 0 to 4 gives segment 2 and a midpoint at 2.5. Parameter 4 would
  // floor to a segment that does not exist, so it is held to 3 and gives 3.5; the inner max keeps
  // that limit from dropping below the start.
  double segment = std::min(std::floor(param), std::max(s, e - 1.0));
  return pointAt(curve, segment + 0.5, mid);
}

// The segment of a polyline that a path names: its edge subentity, numbered as the segment's
// marker (index + 1); -1 when the path names none of the curve's segments.
int namedSegment(const OdDbFullSubentPath& path, const OdDbCurve* curve) {
  const OdDbSubentId& piece = path.subentId();
  if (piece.type() != OdDb::kEdgeSubentType || piece.index() < 1 || !isVertexIndexed(curve)) return -1;
  double s = 0.0;
  double e = 0.0;
  if (curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk) return -1;
  const double segment = static_cast<double>(piece.index() - 1);
  // The segment must still fit in the curve. On a range of 0 to 3, index 3 gives segment 2, while
  // index 4 gives -1 and the callers treat the path as naming the whole curve.
  return s + segment + 1.0 <= e ? static_cast<int>(segment) : -1;
}

}  // namespace

// True means that the path was resolved, not that an anchor was found. A reference left unbound
// still evaluates, by nearness to the stored point.
bool OdDbOsnapPointRef::bind() {
  // Cleared before anything can fail, so that an anchor from an earlier path or point does not
  // survive.
  m_anchor = Anchor::kUnbound;
  m_nearParam = 0.0;
  Placed g;
  if (!place(m_idPath, g)) return false;
  OdGePoint3d local = g.toEntity * m_point;
  OdDbCurvePtr curve = OdDbCurve::cast(g.entity.get());
  // Texts, points and block references need no anchor: their position is read straight from the
  // entity.
  if (curve.isNull()) return true;
  OdGePoint3d s;
  OdGePoint3d e;
  double param = 0.0;
  const int segment = namedSegment(m_idPath, curve);
  switch (m_osnapType) {
    case OdDb::kOsModeStart:
    case OdDb::kOsModeEnd:
      if (segment >= 0) {
        // Start and end snaps alike stay on the end of the named segment the point stands at.
        if (pointAt(curve, segment, s) && s.isEqualTo(local)) anchorAt(segment);
        else if (pointAt(curve, segment + 1.0, e) && e.isEqualTo(local)) anchorAt(segment + 1.0);
        else if (paramNear(curve, local, param)) anchorAt(param);
      } else if (m_osnapType == OdDb::kOsModeStart) {
        // A start snap is taken at its word, without comparing the point. An end snap may stand at
        // either end of the curve, so the branches below compare positions, and on a closed curve,
        // where both ends match, the start wins.
        m_anchor = Anchor::kStart;
      } else if (curve->getStartPoint(s) == eOk && s.isEqualTo(local)) {
        m_anchor = Anchor::kStart;
      } else if (curve->getEndPoint(e) == eOk && e.isEqualTo(local)) {
        m_anchor = Anchor::kEnd;
      } else if (paramNear(curve, local, param)) {
        anchorAt(param);
      }
      break;
    case OdDb::kOsModeCen:
      if (segment >= 0) {
        // For a centre the parameter is just the segment number, which evaluate() casts back to an
        // integer.
        anchorAt(segment);
      } else if (OdDbPolylinePtr pline = OdDbPolyline::cast(curve.get())) {
        const int nearest = nearestArcSegment(pline, local);
        // Without any arc the reference stays unbound, and centreOf() searches again at
        // evaluation.
        if (nearest >= 0) anchorAt(nearest);
      }
      break;
    case OdDb::kOsModeMid:
      // Half a segment in keeps the value clear of the vertices; midpointOf() floors 2.5 back to
      // segment 2.
      if (segment >= 0) anchorAt(segment + 0.5);
      else if (paramNear(curve, local, param)) anchorAt(param);
      break;
    default:
      if (paramNear(curve, local, param)) anchorAt(param);
      break;
  }
  return true;
}

void OdDbOsnapPointRef::anchorAt(double param) {
  m_anchor = Anchor::kParam;
  m_nearParam = param;
}

// On failure result keeps its old value.
bool OdDbOsnapPointRef::evaluate(OdGePoint3d& result) const {
  Placed g;
  if (!place(m_idPath, g)) return false;
  // The stored point passes through the containers' present transforms, so it is comparable with
  // the entity's present geometry.
  const OdGePoint3d old = g.toEntity * m_point;
  const OdDbCurvePtr curve = OdDbCurve::cast(g.entity.get());
  const bool bound = m_anchor == Anchor::kParam;
  OdGePoint3d local;
  bool ok = false;
  switch (m_osnapType) {
    case OdDb::kOsModeIntersec:
    case OdDb::kOsModeApint:
    case OdDb::kOsModePar:  // the host's apparent intersection
      ok = evaluateIntersection(g.entity, g.toEntity, old, local);
      break;
    case OdDb::kOsModeStart:
    case OdDb::kOsModeEnd:
      ok = !curve.isNull() && evaluateEnd(curve, old, local);
      break;
    case OdDb::kOsModeMid:
      ok = !curve.isNull() && midpointOf(curve, m_nearParam, bound, old, local);
      break;
    case OdDb::kOsModeCen:
      // A parameter of 2.0 names segment 2; without one, -1 asks for the arc nearest the old
      // point.
      ok = centreOf(g.entity, bound ? static_cast<int>(m_nearParam) : -1, old, local);
      break;
    case OdDb::kOsModeNode:
    case OdDb::kOsModeIns:
      ok = insertionOf(g.entity, local) || (!curve.isNull() && evaluateOnCurve(curve, old, local));
      break;
    case OdDb::kOsModePerp:
      ok = !curve.isNull() && evaluatePerpendicular(curve, g.toEntity, old, local);
      break;
    default:
      ok = !curve.isNull() && evaluateOnCurve(curve, old, local);
      break;
  }
  if (!ok) return false;
  result = g.toSpace * local;
  return true;
}

bool OdDbOsnapPointRef::evaluateEnd(const OdDbCurve* curve, const OdGePoint3d& old, OdGePoint3d& local) const {
  OdGePoint3d s;
  OdGePoint3d e;
  switch (m_anchor) {
    case Anchor::kStart: return curve->getStartPoint(local) == eOk;
    case Anchor::kEnd: return curve->getEndPoint(local) == eOk;
    case Anchor::kParam: return pointAt(curve, m_nearParam, local);
    case Anchor::kUnbound: break;
  }
  if (curve->getStartPoint(s) != eOk || curve->getEndPoint(e) != eOk) return false;
  // Only an unbound reference gets here. At equal distances the start is chosen.
  local = s.distanceTo(old) <= e.distanceTo(old) ? s : e;
  return true;
}

bool OdDbOsnapPointRef::evaluateOnCurve(const OdDbCurve* curve, const OdGePoint3d& old, OdGePoint3d& local) const {
  // An anchored point keeps its parameter, and so travels with the curve; an unbound one is
  // projected from where it last was.
  if (m_anchor == Anchor::kParam) return pointAt(curve, m_nearParam, local);
  return curve->getClosestPointTo(old, local) == eOk;
}

bool OdDbOsnapPointRef::evaluatePerpendicular(const OdDbCurve* curve, const OdGeMatrix3d& toEntity,
                                              const OdGePoint3d& old, OdGePoint3d& local) const {
  if (m_lastPointRef.isNull()) return evaluateOnCurve(curve, old, local);
  // The foot of the perpendicular is found anew from the previous point, taken into the entity's
  // coordinates first. The last argument extends the curve, so the foot may lie beyond its ends.
  return curve->getClosestPointTo(toEntity * m_lastPointRef->point(), local, true) == eOk;
}

bool OdDbOsnapPointRef::evaluateIntersection(const OdDbEntity* main, const OdGeMatrix3d& toEntity,
                                             const OdGePoint3d& old, OdGePoint3d& local) const {
  Placed other;
  if (!place(m_intIdPath, other)) return false;
  // The second entity is brought into the main entity's coordinates when their containers differ.
  const OdGeMatrix3d toMain = toEntity * other.toSpace;
  OdDbEntityPtr second = other.entity;
  if (!toMain.isEqualTo(OdGeMatrix3d::kIdentity)) {
    OdDbEntityPtr copy;
    // A transformed copy is intersected, so the entity in the drawing stays as it is.
    if (other.entity->getTransformedCopy(toMain, copy) != eOk || copy.isNull()) return false;
    second = copy;
  }
  const OdDb::Intersect kind = m_osnapType == OdDb::kOsModeIntersec ? OdDb::kOnBothOperands : OdDb::kExtendBoth;
  OdArray<OdGePoint3d> points;
  if (main->intersectWith(second, kind, points) != eOk) return false;
  // Curves may cross several times; the crossing nearest the old point keeps the reference on the
  // one picked.
  return nearestTo(old, points, local);
}

bool OdDbOsnapPointRef::circleRadius(double& radius) const {
  Placed g;
  if (!place(m_idPath, g)) return false;
  double r = 0.0;
  if (OdDbCirclePtr c = OdDbCircle::cast(g.entity.get())) r = c->radius();
  else if (OdDbArcPtr a = OdDbArc::cast(g.entity.get())) r = a->radius();
  else if (OdDbCurvePtr curve = OdDbCurve::cast(g.entity.get())) {
    OdGeCircArc3d arc;
    // An unbound polyline reference gives -1, which segmentArc() refuses, so no radius is reported
    // for it.
    const int segment = m_anchor == Anchor::kParam ? static_cast<int>(m_nearParam) : -1;
    if (!isVertexIndexed(curve) || !segmentArc(curve, segment, arc)) return false;
    r = arc.radius();
  } else {
    return false;
  }
  // Block references scale uniformly here (a circle refuses anything else).
  radius = r * (g.toSpace * OdGeVector3d::kXAxis).length();
  return true;
}

bool OdDbOsnapPointRef::liesOnCurve(const OdGePoint3d& point) const {
  Placed g;
  if (!place(m_idPath, g)) return false;
  const OdDbCurvePtr curve = OdDbCurve::cast(g.entity.get());
  const OdGePoint3d local = g.toEntity * point;
  OdGePoint3d on;
  double param = 0.0;
  // The tolerance applies in the entity's own coordinates, after the containers' scale has been
  // taken out.
  const OdGeTol near(1e-6);
  if (curve.isNull() || curve->getClosestPointTo(local, on) != eOk || !on.isEqualTo(local, near)) return false;
  const int segment = namedSegment(m_idPath, curve);
  if (segment < 0) return true;
  // A point at a vertex lies on both of its segments.
  OdGePoint3d s, e;
  // Vertices are compared by position because a parameter cannot speak for both neighbours: on a
  // closed polyline of four segments the first vertex may report 0, outside the last segment's
  // range of 3 to 4.
  if ((pointAt(curve, segment, s) && s.isEqualTo(local, near)) ||
      (pointAt(curve, segment + 1.0, e) && e.isEqualTo(local, near)))
    return true;
  return curve->getParamAtPoint(on, param) == eOk && param >= segment && param <= segment + 1.0;
}
