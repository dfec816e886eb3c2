/*
 * Places the content of a block by position, scale, rotation and normal, and owns the attributes
 * attached to that placement. blockTransform combines the placement into one matrix and
 * setBlockTransform splits a matrix back into it. Extents, explode, snapping and picking go
 * through forEachNested, which hands out transformed copies of the block's entities, while
 * worldDraw pushes the matrix and draws the originals. Attributes are kept in the space of the
 * reference itself, so they are visited without the block matrix and must be moved, erased and
 * cloned along with it.
 */
#include "DbBlockReference.h"
#include "DbAttributeDefinition.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbIdMapping.h"
#include "Gi/GiWorldDraw.h"
#include "OutlineGeom.h"
#include <algorithm>
#include <cmath>
#include <vector>

ODRX_DEFINE_MEMBERS2(OdDbBlockReference, OdDbEntity, L"INSERT");

namespace {
// Blocks being expanded on this thread, so that a block holding a reference to itself (directly
// or through others) is shown once instead of recursing for ever.
thread_local std::vector<OdDbStub*> t_expanding;

class Expansion {
public:
  explicit Expansion(const OdDbObjectId& block) : m_block(block.stub()) {
    // Only a guard that added its block removes it again. Guards are scoped objects, so they end
    // in reverse order and pop_back takes off the right entry; a copied guard would pop twice,
    // hence the deleted copy operations.
    m_ok = std::find(t_expanding.begin(), t_expanding.end(), m_block) == t_expanding.end();
    if (m_ok) t_expanding.push_back(m_block);
  }
  ~Expansion() {
    if (m_ok) t_expanding.pop_back();
  }
  Expansion(const Expansion&) = delete;
  Expansion& operator=(const Expansion&) = delete;
  bool ok() const { return m_ok; }

private:
  OdDbStub* m_block;
  bool m_ok;
};

// Definitions of attributes that references fill in: not shown as part of the block.
bool isVariableDefinition(const OdDbEntity* ent) {
  const OdDbAttributeDefinition* def = dynamic_cast<const OdDbAttributeDefinition*>(ent);
  return def && !def->isConstant();
}

// Constant definitions pass unless they are flagged invisible, since their text belongs to the
// block's look.
bool isShown(const OdDbEntity* ent) {
  return ent->visibility() == OdDb::kVisible && !isVariableDefinition(ent) &&
         !(dynamic_cast<const OdDbAttributeDefinition*>(ent) &&
           static_cast<const OdDbAttributeDefinition*>(ent)->isInvisible());
}

bool perpendicular(const OdGeVector3d& a, const OdGeVector3d& b) {
  // This compares the cosine of the angle with the tolerance, multiplied out to avoid a division.
  // A zero vector would pass, so setBlockTransform rules those out first.
  return std::fabs(a.dotProduct(b)) <= OdGeContext::gTol.equalVector() * a.length() * b.length();
}
}  // namespace

OdDbBlockReference::OdDbBlockReference() = default;

void OdDbBlockReference::noteToBlock() const {
  // Without a database id there is nothing to register. A reference given its block before it has
  // an id is noted later, from subClose.
  if (!isDBRO() || m_block.isNull()) return;
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(m_block);
  if (!block.isNull()) block->noteBlockReference(objectId());
}

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& block) {
  assertWriteEnabled();
  m_block = block;
  noteToBlock();
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale) {
  const double tol = OdGeContext::gTol.equalPoint();
  // A factor near zero would flatten the block and leave a matrix that cannot be split again. Only
  // the size is tested, so negative factors, which mirror, are accepted.
  if (std::fabs(scale.sx) <= tol || std::fabs(scale.sy) <= tol || std::fabs(scale.sz) <= tol) return eInvalidInput;
  assertWriteEnabled();
  m_scale = scale;
  return eOk;
}

void OdDbBlockReference::setRotation(double angle) {
  assertWriteEnabled();
  m_rotation = angle;
}

void OdDbBlockReference::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const {
  OdGePoint3d origin;
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(m_block);
  if (!block.isNull()) origin = block->origin();
  // Applied from right to left: base point to zero, scale, rotate about Z, tilt into the plane,
  // move. With base point (1,0,0), scale 2, rotation 90°, normal Z and position (10,0,0), the
  // point (2,0,0) goes to (1,0,0), (2,0,0), (0,2,0) and finally (10,2,0).
  return OdGeMatrix3d::translation(m_position.asVector()) * OdGeMatrix3d::planeToWorld(m_normal) *
         OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(m_scale) *
         OdGeMatrix3d::translation(-origin.asVector());
}

OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& xform) {
  const OdGeVector3d c0 = xform.getCsXAxis(), c1 = xform.getCsYAxis(), c2 = xform.getCsZAxis();
  // All checks come before the first assignment, so a refused matrix leaves the placement as it
  // was. Sheared axes are refused because three factors and a rotation cannot express them.
  if (c0.isZeroLength() || c1.isZeroLength() || c2.isZeroLength() || xform.isPerspective()) return eInvalidInput;
  if (!perpendicular(c0, c1) || !perpendicular(c1, c2) || !perpendicular(c0, c2)) return eInvalidInput;
  OdGeVector3d normal = c0.crossProduct(c1).normal();
  double sx = c0.length();
  // The normal stays on its present side, and a mirroring goes into a negative X factor instead.
  // Mirroring X with normal Z gives c0 = (-1,0,0) and a cross product of (0,0,-1); both signs
  // flip, leaving normal Z, sx = -1 and, from c0 / sx = (1,0,0), rotation 0. The Y factor needs no
  // sign, because flipping both keeps the plane's Y axis along c1.
  if (normal.dotProduct(m_normal) < 0.0) {
    normal = -normal;
    sx = -sx;
  }
  const double sz = c2.dotProduct(normal) < 0.0 ? -c2.length() : c2.length();
  OdGePoint3d origin;
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(m_block);
  if (!block.isNull()) origin = block->origin();
  assertWriteEnabled();
  m_normal = normal;
  m_rotation = OdOutline::angleInPlane(normal, c0 / sx);
  m_scale = OdGeScale3d(sx, c1.length(), sz);
  // blockTransform sends the block's origin to the position, so the image of the origin is the
  // position to store.
  m_position = xform * origin;
  return eOk;
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  if (!attribute) throw OdError(eNullEntityPointer);
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  if (attribute->isDBRO()) throw OdError(eAlreadyInDb);
  // Undo of the attribute's creation takes it out; the list itself is not journalled.
  assertWriteEnabled(false);
  // The reference becomes the owner, which is how subentPtr tells an attribute from an entity of
  // the block.
  const OdDbObjectId id = db->addOdDbObject(attribute, objectId());
  m_attributes.append(id);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const {
  return OdDbObjectIterator::createOver(m_attributes);
}

// Strict mode, used by explode, stops at the first entity that cannot be transformed and does not
// filter by visibility. Otherwise hidden entities and failed copies are passed over.
OdResult OdDbBlockReference::forEachNested(const OdGeMatrix3d& xform, bool strict, const NestedVisitor& visit) const {
  Expansion guard(m_block);
  if (!guard.ok()) return eSelfReference;
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(m_block);
  if (block.isNull()) return eInvalidInput;
  int index = 0;
  // The index advances for skipped entities too, so it names a place in the block. If the second
  // of three is hidden, the visitor gets 0 and 2, and pickDistance reports markers 1 and 3.
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step(), ++index) {
    OdDbEntityPtr ent = it->entity();
    if (ent.isNull() || (!strict && !isShown(ent.get()))) continue;
    OdDbEntityPtr copy;
    const OdResult res = ent->getTransformedCopy(xform, copy);
    if (res != eOk || copy.isNull()) {
      // Success without a copy counts as a failure as well.
      if (strict) return res == eOk ? eInvalidInput : res;
      continue;
    }
    visit(index, *copy);
  }
  return eOk;
}

void OdDbBlockReference::forEachAttribute(const std::function<void(const OdDbAttribute&)>& visit) const {
  for (const OdDbObjectId& id : m_attributes) {
    OdDbAttributePtr attr = odOpen<OdDbAttribute>(id);
    if (!attr.isNull() && !attr->isInvisible() && attr->visibility() == OdDb::kVisible) visit(*attr);
  }
}

OdResult OdDbBlockReference::geomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& parentXform) const {
  OdGeExtents3d box;
  // The parent matrix stands on the left because it acts after the block's own placement.
  // Attributes are not measured here; getGeomExtents adds them.
  const OdResult res = forEachNested(parentXform * blockTransform(), false, [&](int, OdDbEntity& copy) {
    OdGeExtents3d part;
    if (copy.getGeomExtents(part) == eOk) box.addExt(part);
  });
  if (res != eOk) return res;
  if (!box.isValidExtents()) return eInvalidExtents;
  extents = box;
  return eOk;
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& xform) {
  // The placement is changed first: if it refuses the matrix, the attributes have not moved and
  // still fit the block.
  const OdResult res = setBlockTransform(xform * blockTransform());
  if (res != eOk) return res;
  for (const OdDbObjectId& id : m_attributes) {
    OdDbAttributePtr attr = odOpen<OdDbAttribute>(id, OdDb::kForWrite);
    if (!attr.isNull()) attr->transformBy(xform);
  }
  return eOk;
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeExtents3d box;
  // The result is ignored on purpose of the box test below: a block with nothing to measure may
  // still have attributes with extents.
  geomExtentsBestFit(box);
  forEachAttribute([&](const OdDbAttribute& attr) {
    OdGeExtents3d part;
    if (attr.getGeomExtents(part) == eOk) box.addExt(part);
  });
  if (!box.isValidExtents()) return eInvalidExtents;
  extents = box;
  return eOk;
}

OdResult OdDbBlockReference::explode(OdRxObjectPtrArray& entitySet) const {
  // Pieces are gathered aside so that a failure halfway adds nothing to the caller's array.
  OdRxObjectPtrArray pieces;
  const OdResult res = forEachNested(blockTransform(), true, [&](int, OdDbEntity& copy) {
    pieces.append(OdRxObjectPtr(&copy));
  });
  if (res != eOk) return res;
  entitySet.append(pieces);
  return eOk;
}

OdResult OdDbBlockReference::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                            OdArray<OdGePoint3d>& snapPoints) const {
  // For insertion points the reference answers for itself and its shown attributes; the insertion
  // points of nested entities are not offered.
  if (mode == OdDb::kOsModeIns) {
    snapPoints.append(m_position);
    forEachAttribute([&](const OdDbAttribute& attr) { snapPoints.append(attr.alignmentPoint()); });
    return eOk;
  }
  forEachNested(blockTransform(), false, [&](int, OdDbEntity& copy) {
    copy.getOsnapPoints(mode, 0, pickPoint, lastPoint, viewXform, snapPoints);
  });
  return eOk;
}

double OdDbBlockReference::pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                                        OdGsMarker* marker) const {
  double best = -1.0;
  OdGsMarker hit = 0;
  auto consider = [&](double d, OdGsMarker m) {
    // Negative distances mean no hit, and on a tie the earlier candidate stays. Distances -1, 3, 3
    // and 2 in turn end with 2.
    if (d >= 0.0 && (best < 0.0 || d < best)) {
      best = d;
      hit = m;
    }
  };
  forEachNested(blockTransform(), false,
                [&](int index, OdDbEntity& copy) { consider(copy.pickDistance(point, viewDir), index + 1); });
  forEachAttribute([&](const OdDbAttribute& attr) { consider(attr.pickDistance(point, viewDir), 0); });
  // Marker 0 stands for an attribute or no hit at all, which is why nested entities count from 1.
  if (marker) *marker = hit;
  return best;
}

OdDbEntityPtr OdDbBlockReference::subentPtr(const OdDbFullSubentPath& path) const {
  const OdDbObjectIdArray& ids = path.objectIds();
  unsigned start = 0;
  // The path may start with this reference or directly with its content. The reset is needed
  // because the search may have moved start for an object that is not in the database.
  if (ids.find(objectId(), start) && isDBRO()) ++start; else start = 0;
  if (start >= ids.size()) return OdDbEntityPtr();

  // outer: from the space of the reference holding the current level to this reference's space;
  // inner: from the current block's coordinates to this reference's space.
  OdGeMatrix3d outer, inner = blockTransform(), xform;
  OdDbObjectId block = m_block, holder = objectId();
  OdDbEntityPtr leaf;
  for (unsigned i = start; i < ids.size(); ++i) {
    OdDbEntityPtr ent = odOpen<OdDbEntity>(ids[i]);
    if (ent.isNull()) return OdDbEntityPtr();
    const bool last = i + 1 == ids.size();
    // An attribute belongs to the reference above it, not to that reference's block, so it needs
    // the matrix of the space holding the reference. With this reference placed by A and a nested
    // one by B, an entity in the nested block gets A * B, but an attribute of the nested reference
    // gets A.
    if (last && !holder.isNull() && ent->ownerId() == holder && OdDbAttribute::cast(ent.get()).get()) {
      xform = outer;
    } else if (ent->ownerId() != block) {
      return OdDbEntityPtr();
    } else if (last) {
      xform = inner;
    } else {
      OdDbBlockReferencePtr ref = OdDbBlockReference::cast(ent.get());
      if (ref.isNull()) return OdDbEntityPtr();
      // The old inner matrix must be saved before the nested placement is multiplied in.
      outer = inner;
      inner = inner * ref->blockTransform();
      block = ref->blockTableRecord();
      holder = ids[i];
    }
    if (last) leaf = ent;
  }

  OdDbEntityPtr piece = leaf;
  if (path.subentId().type() != OdDb::kNullSubentType) {
    // The leaf resolves the subentity in its own coordinates; the path's matrix is applied to the
    // result afterwards.
    piece = leaf->subentPtr(OdDbFullSubentPath(ids.last(), path.subentId()));
    if (piece.isNull()) return OdDbEntityPtr();
  }
  OdDbEntityPtr copy;
  if (piece->getTransformedCopy(xform, copy) != eOk) return OdDbEntityPtr();
  return copy;
}

bool OdDbBlockReference::getCompoundObjectTransform(OdGeMatrix3d& xform) const {
  xform = blockTransform();
  return true;
}

bool OdDbBlockReference::worldDraw(OdGiWorldDraw* wd) const {
  Expansion guard(m_block);
  // A block already being drawn is left out, but the attributes of this reference are still drawn
  // below.
  OdDbBlockTableRecordPtr block = guard.ok() ? odOpen<OdDbBlockTableRecord>(m_block) : OdDbBlockTableRecordPtr();
  if (!block.isNull()) {
    wd->geometry().pushModelTransform(blockTransform());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr ent = it->entity();
      if (!ent.isNull() && !isVariableDefinition(ent.get())) drawNested(wd, ent.get());
    }
    // The matrix must be gone before the attributes are drawn, as they already lie in the
    // reference's space.
    wd->geometry().popModelTransform();
  }
  for (const OdDbObjectId& id : m_attributes) {
    OdDbAttributePtr attr = odOpen<OdDbAttribute>(id);
    if (!attr.isNull()) wd->geometry().draw(attr.get());
  }
  return true;
}

// A constant attribute definition shows its value inside the reference, not its tag.
void OdDbBlockReference::drawNested(OdGiWorldDraw* wd, const OdDbEntity* ent) {
  const OdDbAttributeDefinition* def = dynamic_cast<const OdDbAttributeDefinition*>(ent);
  if (!def) {
    wd->geometry().draw(ent);
    return;
  }
  if (def->isInvisible()) return;
  OdDbTextPtr value = OdDbText::createObject();
  // The copy keeps the definition's text; drawing the definition directly would put its tag there.
  value->OdDbText::copyFrom(def);
  wd->geometry().draw(value.get());
}

void OdDbBlockReference::copyFrom(const OdRxObject* other) {
  OdDbBlockReferencePtr src = OdDbBlockReference::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbEntity::copyFrom(other);
  m_block = src->m_block;
  m_position = src->m_position;
  m_scale = src->m_scale;
  m_rotation = src->m_rotation;
  // The attribute list is not taken over, because those objects are owned by the source. Cloning
  // fills the list of the copy through listClonedAttributes.
  m_normal = src->m_normal;
}

void OdDbBlockReference::subClose() {
  OdDbEntity::subClose();
  noteToBlock();
}

OdResult OdDbBlockReference::subErase(bool erasing) {
  // If the base class refuses, the attributes stay in step with the reference.
  const OdResult res = OdDbEntity::subErase(erasing);
  if (res != eOk) return res;
  for (const OdDbObjectId& id : m_attributes) {
    // Erased attributes must be opened as well, or they could not be brought back; those already
    // in the wanted state are skipped.
    OdDbObjectPtr attr = id.openObject(OdDb::kForWrite, true);
    if (!attr.isNull() && attr->isErased() != erasing) attr->erase(erasing);
  }
  return eOk;
}

void OdDbBlockReference::applyToSubentities(const std::function<void(OdDbEntity&)>& change) {
  for (const OdDbObjectId& id : m_attributes) {
    OdDbAttributePtr attr = odOpen<OdDbAttribute>(id, OdDb::kForWrite);
    if (!attr.isNull()) change(*attr);
  }
}

void OdDbBlockReference::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbEntity::getReferencedIds(ids);
  if (!m_block.isNull()) ids.append(m_block);
  for (const OdDbObjectId& id : m_attributes)
    if (id.isValid()) ids.append(id);
}

OdDbObjectPtr OdDbBlockReference::deepClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary) const {
  OdDbObjectPtr copy = OdDbEntity::deepClone(idMap, owner, primary);
  listClonedAttributes(copy.get(), idMap);
  return copy;
}

OdDbObjectPtr OdDbBlockReference::wblockClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary) const {
  OdDbObjectPtr copy = OdDbEntity::wblockClone(idMap, owner, primary);
  listClonedAttributes(copy.get(), idMap);
  return copy;
}

// Cloning copies the attributes as owned objects; the copy of the reference lists them, in order.
void OdDbBlockReference::listClonedAttributes(OdDbObject* copy, const OdDbIdMapping& idMap) const {
  OdDbBlockReference* ref = dynamic_cast<OdDbBlockReference*>(copy);
  // A clone call may yield null, another class or this very object, and none of these has a list
  // to fill.
  if (!ref || ref == this) return;
  for (const OdDbObjectId& id : m_attributes) {
    OdDbIdPair pair(id);
    // The contains test keeps an attribute from being listed twice.
    if (id.isValid() && idMap.compute(pair) && pair.isCloned() && !ref->m_attributes.contains(pair.value()))
      ref->m_attributes.append(pair.value());
  }
}

void OdDbBlockReference::translateIds(const OdDbIdMapping& idMap) {
  OdDbEntity::translateIds(idMap);
  if (!m_block.isNull()) m_block = idMap.translate(m_block);
  // Attributes without a counterpart in the mapping drop out. The new list is built aside because
  // the old one is being walked.
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : m_attributes) {
    const OdDbObjectId copy = idMap.translate(id);
    if (!copy.isNull()) kept.append(copy);
  }
  m_attributes = kept;
}
