#include "DbDimAssoc.h"
#include "DbArcDimension.h"
#include "DbDatabase.h"
#include "DbDiametricDimension.h"
#include "DbIdMapping.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DimAssocOwner.h"
#include "../db/DbDatabaseImpl.h"
#include <algorithm>
#include <iterator>
#include <utility>

ODRX_DEFINE_MEMBERS2(OdDbDimAssoc, OdDbObject, L"DIMASSOC")

OdDbDimAssoc::OdDbDimAssoc() {
  for (OdDbOsnapPointRefPtr& ref : m_refs) ref = OdDbOsnapPointRef::createObject();
}

OdDbObjectId OdDbDimAssoc::dimObjId() const { return m_dimObjId; }

void OdDbDimAssoc::setDimObjId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_dimObjId = id;
}

OdDbDimAssoc::RotatedDimType OdDbDimAssoc::rotatedDimType() const { return m_rotatedDimType; }

void OdDbDimAssoc::setRotatedDimType(RotatedDimType type) {
  assertWriteEnabled();
  m_rotatedDimType = type;
}

OdInt32 OdDbDimAssoc::assocFlag() const { return m_assocFlag; }

void OdDbDimAssoc::setAssocFlag(OdInt32 flags) {
  assertWriteEnabled();
  m_assocFlag = flags;
}

bool OdDbDimAssoc::isTransSpatial() const { return m_transSpatial; }

void OdDbDimAssoc::setTransSpatial(bool value) {
  assertWriteEnabled();
  m_transSpatial = value;
}

OdDbOsnapPointRefPtr OdDbDimAssoc::pointRef(int i) const {
  if (i < 0 || i >= kMaxPointRefs) return OdDbOsnapPointRefPtr();
  return m_refs[i];
}

OdResult OdDbDimAssoc::setPointRef(int i, const OdDbOsnapPointRefPtr& ref) {
  if (i < 0 || i >= kMaxPointRefs) return eInvalidIndex;
  assertWriteEnabled();
  const bool names = !ref.isNull() && ref->namesObject();
  if (names) ref->bind();
  m_refs[i] = ref;
  if (!isMultiLeaderRecord()) {
    const OdInt32 bit = 1 << i;
    m_assocFlag = names ? (m_assocFlag | bit) : (m_assocFlag & ~bit);
  }
  return eOk;
}

// Multileaders are not part of this library; their class is found by name when one is loaded.
bool OdDbDimAssoc::isMultiLeaderRecord() const {
  OdDbObjectPtr owner = m_dimObjId.openObject();
  return isMultiLeader(owner.get());
}

bool OdDbDimAssoc::isMultiLeader(const OdDbObject* owner) {
  // Dimensions and leaders are by far the most frequent owners: known without the name lookup.
  if (owner == nullptr || owner->isKindOf(OdDbDimension::desc()) || owner->isKindOf(OdDbLeader::desc())) return false;
  const OdRxClass* mleader = odrxFindClass(L"OdDbMLeader");
  return mleader != nullptr && owner->isKindOf(mleader);
}

void OdDbDimAssoc::modified(const OdDbObject* obj) {
  // The object's own changes (it is a reactor of its dimension too) and changes made while this
  // record moves its object are not followed: the first would undo the user's edit, the second loop.
  if (obj == nullptr || obj->isErased() || isErased() || m_updating) return;
  if (obj->objectId() == m_dimObjId) return;
  m_updating = true;
  try {
    update(obj->objectId());
  } catch (...) {
    m_updating = false;
    throw;
  }
  m_updating = false;
}

namespace {

// A radius or diameter dimension measures the circle whose centre slot 1 follows: its chord points
// go onto the circle's radius, in the directions they had. True when they moved.
bool followRadius(OdDbDimension* dim, double radius) {
  if (OdDbRadialDimensionPtr r = OdDbRadialDimension::cast(dim)) {
    OdGeVector3d dir = r->chordPoint() - r->center();
    OdGePoint3d chord = r->center() + dir.normal() * radius;
    if (dir.isZeroLength() || chord.isEqualTo(r->chordPoint())) return false;
    r->setChordPoint(chord);
  } else if (OdDbRadialDimensionLargePtr j = OdDbRadialDimensionLarge::cast(dim)) {
    OdGeVector3d dir = j->chordPoint() - j->center();
    OdGePoint3d chord = j->center() + dir.normal() * radius;
    if (dir.isZeroLength() || chord.isEqualTo(j->chordPoint())) return false;
    j->setChordPoint(chord);
  } else if (OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(dim)) {
    OdGePoint3d centre = d->chordPoint() + (d->farChordPoint() - d->chordPoint()) * 0.5;
    OdGeVector3d dir = d->chordPoint() - centre;
    OdGePoint3d chord = centre + dir.normal() * radius;
    if (dir.isZeroLength() || chord.isEqualTo(d->chordPoint())) return false;
    d->setChordPoint(chord);
    d->setFarChordPoint(centre - dir.normal() * radius);
  } else {
    return false;
  }
  return true;
}

bool isRadiusKind(const OdDbDimension* dim) {
  return dim->isKindOf(OdDbRadialDimension::desc()) || dim->isKindOf(OdDbRadialDimensionLarge::desc()) ||
         dim->isKindOf(OdDbDiametricDimension::desc());
}

}  // namespace

OdResult OdDbDimAssoc::update(const OdDbObjectId& changed) {
  // An edit command transforming the object together with its geometry moves it itself.
  if (rebindWhileItsObjectMoves(changed)) return eOk;
  OdDbObjectPtr target = m_dimObjId.openObject(OdDb::kForWrite);
  if (target.isNull()) return eNullObjectId;
  if (isMultiLeader(target.get())) return followOnMultiLeader(OdDbMLeader::cast(target.get()).get(), changed);
  OdDbDimension* dimension = OdDbDimension::cast(target.get()).get();
  if (dimension != nullptr && transformWithItsGeometry(dimension, changed)) return eOk;
  OdIntArray slots;
  OdGePoint3dArray points;
  slots.reserve(kMaxPointRefs);
  points.reserve(kMaxPointRefs);
  for (int i = 0; i < kMaxPointRefs; ++i) {
    if (!isAssociated(i) || !m_refs[i]->dependsOn(changed)) continue;
    OdGePoint3d p;
    if (!followedPoint(i, p)) continue;
    slots.append(i);
    points.append(p);
  }
  if (slots.isEmpty()) return eOk;
  if (OdDbDimensionPtr dim = OdDbDimension::cast(target.get())) return followOnDimension(dim, slots, points);
  if (OdDbLeaderPtr leader = OdDbLeader::cast(target.get())) {
    if (slots[0] == 0 && leader->numVertices() > 0 && !leader->vertexAt(0).isEqualTo(points[0]))
      leader->setVertexAt(0, points[0]);
  }
  return eOk;
}

// A multileader's flag bits name its leader lines, not the slots: each reference moves the arrowhead
// of an associated line that stands where the reference last put it.
OdResult OdDbDimAssoc::followOnMultiLeader(OdDbMLeader* mleader, const OdDbObjectId& changed) {
  if (mleader == nullptr) return eOk;
  OdIntArray lines;
  mleader->getLeaderLineIndexes(lines);
  for (int i = 0; i < kMaxPointRefs; ++i) {
    const OdDbOsnapPointRefPtr& ref = m_refs[i];
    if (ref.isNull() || !ref->namesObject() || !ref->dependsOn(changed)) continue;
    const OdGePoint3d old = ref->m_point;
    OdGePoint3d p;
    if (!followedPoint(i, p) || p.isEqualTo(old)) continue;
    for (int line : lines) {
      if (line >= 4 || (m_assocFlag & (1 << line)) == 0) continue;
      OdGePoint3d arrow;
      if (mleader->getFirstVertex(line, arrow) == eOk && arrow.isEqualTo(old, OdGeTol(kArrowheadTolerance))) {
        mleader->setFirstVertex(line, p);
        break;
      }
    }
  }
  return eOk;
}

// An arc-length dimension measures counter-clockwise about its normal from its first point to its
// second. Geometry mirrored on its own (a polyline keeps the order of its vertices) runs the other
// way round then: the two points, and their references, change places so that the dimension keeps
// measuring its arc and not the rest of the circle.
void OdDbDimAssoc::keepArcLengthOnItsArc(OdDbDimension* dim, const OdIntArray& slots, OdGePoint3dArray& points) {
  if (!dim->isKindOf(OdDbArcDimension::desc())) return;
  const OdDbArcDimension* arc = static_cast<const OdDbArcDimension*>(dim);
  OdIntArray::size_type first = 0, second = 0, centre = 0;
  if (!slots.find(0, first) || !slots.find(1, second)) return;
  const OdGePoint3d c = slots.find(2, centre) ? points[centre] : arc->centerPoint();
  const OdGeVector3d n = arc->normal();
  const OdGeVector3d v1 = (points[first] - c).orthoProject(n);
  const OdGeVector3d v2 = (points[second] - c).orthoProject(n);
  if (v1.isZeroLength() || v2.isZeroLength()) return;
  OdGeVector3d half = v1;
  half.rotateBy(v1.angleTo(v2, n) / 2.0, n);
  const OdDbOsnapPointRef* ref = m_refs[0].get();
  if (ref->liesOnCurve(c + half) || !ref->liesOnCurve(c - half)) return;
  assertWriteEnabled();
  std::swap(points[first], points[second]);
  std::swap(m_refs[0], m_refs[1]);
}

OdResult OdDbDimAssoc::followOnDimension(OdDbDimension* dim, const OdIntArray& slots, OdGePoint3dArray& points) {
  // An arc length's three slots: both ends and the centre.
  const OdInt32 arcSlots = kFirstPointRef | kSecondPointRef | kThirdPointRef;
  if ((m_assocFlag & arcSlots) == arcSlots) keepArcLengthOnItsArc(dim, slots, points);
  OdIntArray own;
  OdGePoint3dArray ownPoints;
  for (OdIntArray::size_type k = 0; k < slots.size(); ++k) {
    if (slots[k] >= dim->assocPointCount() || dim->assocPoint(slots[k]).isEqualTo(points[k])) continue;
    own.append(slots[k]);
    ownPoints.append(points[k]);
  }
  if (!own.isEmpty()) {
    OdResult res = dim->followAssocPoints(own, ownPoints);
    if (res != eOk) return res;
  }
  double radius = 0.0;
  const bool chordFree = (m_assocFlag & kFirstPointRef) == 0;
  if (isRadiusKind(dim) && chordFree && slots.contains(1) && m_refs[1]->circleRadius(radius) &&
      followRadius(dim, radius))
    dim->recomputeDimBlock(true);
  return eOk;
}

bool OdDbDimAssoc::isAssociated(int slot) const {
  const OdDbOsnapPointRef* ref = m_refs[slot].get();
  return (m_assocFlag & (1 << slot)) != 0 && ref != nullptr && ref->namesObject();
}

// Where the reference's point has gone. A point on geometry that the transformation set transforms
// is carried by the set's matrix, once in each set: so it keeps its place on a curve the edit turned
// or mirrored, where a curve parameter would not. Any other point is evaluated on the geometry as it
// now is. The reference keeps the point, so that the next change starts from there, and a carried
// one is tied again to its geometry as the edit left it.
bool OdDbDimAssoc::followedPoint(int slot, OdGePoint3d& point) {
  OdDbOsnapPointRef* ref = m_refs[slot].get();
  const bool carried = carriedBySet(ref);
  if (carried) {
    const OdDbTransformationSet& set = database()->impl()->transformationSet();
    if (m_carriedInSet != set.serial) {
      m_carriedInSet = set.serial;
      m_carriedSlots = 0;
    }
    point = (m_carriedSlots & (1 << slot)) != 0 ? ref->m_point : set.xform * ref->m_point;
    m_carriedSlots |= 1 << slot;
  } else if (!ref->evaluate(point)) {
    return false;
  }
  if ((carried || !point.isEqualTo(ref->m_point)) && (isWriteEnabled() || upgradeOpen() == eOk)) {
    assertWriteEnabled();
    ref->m_point = point;
    if (carried) ref->bind();
  }
  return true;
}

// The set's matrix works in the space its objects lie in: it carries a point whose paths begin at
// objects of the set, since those lie in the record's own space (a path through a paper-space
// viewport to a model-space entity that moves is evaluated instead). A perpendicular foot is found
// again from its last point, unless that goes with the set too.
bool OdDbDimAssoc::carriedBySet(const OdDbOsnapPointRef* ref) const {
  const OdDbDatabase* db = database();
  if (db == nullptr) return false;
  auto pathsInSet = [db](const OdDbOsnapPointRef* r) {
    const OdDbObjectIdArray& main = r->idPath().objectIds();
    const OdDbObjectIdArray& second = r->intIdPath().objectIds();
    return !main.isEmpty() && db->isInTransformationSet(main.first()) &&
           (second.isEmpty() || db->isInTransformationSet(second.first()));
  };
  if (!pathsInSet(ref)) return false;
  const OdDbOsnapPointRef* last = ref->m_lastPointRef.get();
  return ref->m_osnapType != OdDb::kOsModePerp || last == nullptr || (last->namesObject() && pathsInSet(last));
}

// A dimension whose every point lies on geometry the transformation set transforms, while the
// dimension is not in the set, is transformed by the set's matrix as if it had been selected with
// it: once, when the first of that geometry changes, and from then on it counts as in the set. A
// radius's or diameter's chord point lies on the curve its centre names. A dimension with a point
// of its own, or with geometry the edit leaves, follows point by point instead.
bool OdDbDimAssoc::transformWithItsGeometry(OdDbDimension* dim, const OdDbObjectId& changed) {
  OdDbDatabase* db = database();
  if (db == nullptr || db->impl()->transformationSet().ids.empty()) return false;
  bool notified = false;
  for (int slot = 0; slot < dim->assocPointCount() && slot < kMaxPointRefs; ++slot) {
    if (isAssociated(slot)) {
      if (!carriedBySet(m_refs[slot].get())) return false;
      notified = notified || m_refs[slot]->dependsOn(changed);
    } else if (slot != 0 || !isRadiusKind(dim) || !isAssociated(1)) {
      return false;
    }
  }
  if (!notified) return false;
  OdDbTransformationSet& set = db->impl()->transformationSet();
  set.ids.insert(m_dimObjId);
  if (dim->transformBy(set.xform) == eOk) return true;
  set.ids.erase(m_dimObjId);
  return false;
}

// --- the object transformed itself ------------------------------------------------------------------

// While the object is in the transformation set its geometry's changes move nothing: the object's
// own transform does. The references still take the geometry as it now is, so that which end of an
// arc a point stands at (a mirror swaps them) is right once both have been transformed, in either
// order. True when the object is in the set.
bool OdDbDimAssoc::rebindWhileItsObjectMoves(const OdDbObjectId& changed) {
  OdDbDatabase* db = database();
  if (db == nullptr || !db->isInTransformationSet(m_dimObjId)) return false;
  for (const OdDbOsnapPointRefPtr& ref : m_refs) {
    if (ref.isNull() || !ref->namesObject() || !ref->dependsOn(changed)) continue;
    if (!isWriteEnabled() && upgradeOpen() != eOk) break;
    assertWriteEnabled();
    ref->bind();
  }
  return true;
}

// The point's geometry is transformed with the object when an object of its path (the entity or a
// container) is in the transformation set; an intersection needs both of its entities there.
bool OdDbDimAssoc::movesWithItsObject(const OdDbOsnapPointRef* ref) const {
  OdDbDatabase* db = database();
  if (db == nullptr) return false;
  auto inSet = [db](const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids)
      if (db->isInTransformationSet(id)) return true;
    return false;
  };
  const OdDbObjectIdArray& second = ref->intIdPath().objectIds();
  return inSet(ref->idPath().objectIds()) && (second.isEmpty() || inSet(second));
}

// Where the object put the point of the slot: a dimension's definition point of the slot (a kind may
// exchange points under a mirror), a leader's first vertex, else the reference's point transformed.
OdGePoint3d OdDbDimAssoc::ownersPoint(const OdDbEntity* owner, int slot, const OdGeMatrix3d& xform) const {
  if (const OdDbDimension* dim = OdDbDimension::cast(owner).get()) {
    if (slot < dim->assocPointCount()) return dim->assocPoint(slot);
  } else if (const OdDbLeader* leader = OdDbLeader::cast(owner).get()) {
    if (slot == 0 && leader->numVertices() > 0) return leader->vertexAt(0);
  }
  return xform * m_refs[slot]->m_point;
}

// A multileader's flag bits name its lines: the line whose arrowhead the reference held loses its bit.
void OdDbDimAssoc::clearSlotLeft(OdDbEntity* owner, int slot, const OdGeMatrix3d& xform) {
  if (OdDbMLeader* mleader = isMultiLeader(owner) ? static_cast<OdDbMLeader*>(owner) : nullptr) {
    const OdGePoint3d arrowhead = xform * m_refs[slot]->m_point;
    OdIntArray lines;
    mleader->getLeaderLineIndexes(lines);
    for (int line : lines) {
      OdGePoint3d first;
      if (line >= kMaxPointRefs || (m_assocFlag & (1 << line)) == 0 || mleader->getFirstVertex(line, first) != eOk ||
          !first.isEqualTo(arrowhead, OdGeTol(1e-6)))
        continue;
      m_assocFlag &= ~(1 << line);
      break;
    }
  }
  setPointRef(slot, OdDbOsnapPointRefPtr());
}

// The record stops reacting to the objects that only the cleared references named.
void OdDbDimAssoc::dropReactorsOfClearedSlots(const OdDbObjectIdArray& cleared) {
  OdDbObjectIdArray needed;
  for (const OdDbOsnapPointRefPtr& ref : m_refs) {
    if (ref.isNull()) continue;
    needed.append(ref->idPath().objectIds());
    needed.append(ref->intIdPath().objectIds());
  }
  for (const OdDbObjectId& id : cleared) {
    if (needed.contains(id)) continue;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull() && object->hasPersistentReactor(objectId())) object->removePersistentReactor(objectId());
  }
}

void OdDbDimAssoc::followOwnTransform(OdDbEntity* owner, const OdGeMatrix3d& xform) {
  OdDbObjectIdArray cleared;
  for (int i = 0; i < kMaxPointRefs; ++i) {
    const OdDbOsnapPointRefPtr ref = m_refs[i];
    if (ref.isNull() || !ref->namesObject()) continue;
    assertWriteEnabled();
    if (movesWithItsObject(ref.get())) {
      // A placeholder last point (one that is no slot's reference) goes along too.
      const OdDbOsnapPointRef* last = ref->m_lastPointRef.get();
      if (last != nullptr && std::none_of(std::begin(m_refs), std::end(m_refs),
                                          [last](const OdDbOsnapPointRefPtr& r) { return r.get() == last; }))
        ref->m_lastPointRef->m_point = xform * last->m_point;
      ref->m_point = ownersPoint(owner, i, xform);
      ref->bind();
      continue;
    }
    cleared.append(ref->idPath().objectIds());
    cleared.append(ref->intIdPath().objectIds());
    clearSlotLeft(owner, i, xform);
  }
  if (cleared.isEmpty()) return;
  dropReactorsOfClearedSlots(cleared);
  goWhenNothingIsLeft(owner);
}

// Nothing of the record is left to follow: it goes, and its object lets go of it.
void OdDbDimAssoc::goWhenNothingIsLeft(OdDbObject* owner) {
  if (std::any_of(std::begin(m_refs), std::end(m_refs),
                  [](const OdDbOsnapPointRefPtr& r) { return !r.isNull() && r->namesObject(); }))
    return;
  if (owner != nullptr && owner->hasPersistentReactor(objectId())) owner->removePersistentReactor(objectId());
  erase();
}

OdResult OdDbDimAssoc::removePointRef(int i) {
  if (i < 0 || i >= kMaxPointRefs) return eInvalidIndex;
  const OdDbOsnapPointRefPtr ref = m_refs[i];
  if (ref.isNull()) return eOk;
  OdDbObjectIdArray cleared = ref->idPath().objectIds();
  cleared.append(ref->intIdPath().objectIds());
  setPointRef(i, OdDbOsnapPointRefPtr());
  dropReactorsOfClearedSlots(cleared);
  goWhenNothingIsLeft(m_dimObjId.openObject(OdDb::kForWrite).get());
  return eOk;
}

void odDbDimAssocOwnerTransformed(OdDbEntity* owner, const OdGeMatrix3d& xform) {
  if (owner == nullptr || owner->objectId().isNull()) return;
  const OdDbObjectIdArray reactors = owner->getPersistentReactors();
  for (const OdDbObjectId& id : reactors) {
    const OdRxClass* cls = id.objectClass();
    if (cls == nullptr || !cls->isDerivedFrom(OdDbDimAssoc::desc())) continue;
    OdDbDimAssocPtr record = OdDbDimAssoc::cast(id.openObject(OdDb::kForWrite).get());
    if (!record.isNull() && record->dimObjId() == owner->objectId()) record->followOwnTransform(owner, xform);
  }
}

namespace {

void translatePath(OdDbXrefFullSubentPath& path, const OdDbIdMapping& idMap) {
  for (OdDbObjectId& id : path.objectIds()) id = idMap.translate(id);
}

}  // namespace

void OdDbDimAssoc::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  m_dimObjId = idMap.translate(m_dimObjId);
  for (const OdDbOsnapPointRefPtr& ref : m_refs) {
    if (ref.isNull()) continue;
    translatePath(ref->m_idPath, idMap);
    translatePath(ref->m_intIdPath, idMap);
    // A last point that is another slot's reference is translated as that slot.
    OdDbOsnapPointRef* last = ref->m_lastPointRef.get();
    if (last != nullptr && std::none_of(std::begin(m_refs), std::end(m_refs),
                                        [last](const OdDbOsnapPointRefPtr& r) { return r.get() == last; })) {
      translatePath(last->m_idPath, idMap);
      translatePath(last->m_intIdPath, idMap);
    }
  }
}

void OdDbDimAssoc::copyFrom(const OdRxObject* other) {
  OdDbDimAssocPtr src = OdDbDimAssoc::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbObject::copyFrom(other);
  m_dimObjId = src->m_dimObjId;
  m_rotatedDimType = src->m_rotatedDimType;
  m_assocFlag = src->m_assocFlag;
  m_transSpatial = src->m_transSpatial;
  // The references are copied, so that a copy evaluates and changes on its own; a last-point
  // reference that is another slot's stays tied to that slot's copy.
  for (int i = 0; i < kMaxPointRefs; ++i) {
    m_refs[i] = src->m_refs[i].isNull() ? OdDbOsnapPointRefPtr() : OdDbOsnapPointRefPtr(src->m_refs[i]->clone());
  }
  for (int i = 0; i < kMaxPointRefs; ++i) {
    if (m_refs[i].isNull() || m_refs[i]->m_lastPointRef.isNull()) continue;
    const OdDbOsnapPointRef* last = m_refs[i]->m_lastPointRef.get();
    OdDbOsnapPointRefPtr copy(last->clone());
    for (int j = 0; j < kMaxPointRefs; ++j) {
      if (src->m_refs[j].get() == last) copy = m_refs[j];
    }
    m_refs[i]->m_lastPointRef = copy;
  }
}
