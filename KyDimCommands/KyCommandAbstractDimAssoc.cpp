// Association records: what ties a dimension, leader or multileader to the geometry its points were
// snapped to. The record ("ACAD_DIMASSOC" in the object's extension dictionary) holds one point
// reference per definition point and is a persistent reactor of the referenced geometry, through
// which the drawing moves the object when the geometry changes.
#include "KyCommandAbstractDim.h"
#include "Db2dPolyline.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbDimension.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "DbOsnapPointRef.h"
#include "DbPolyline.h"
#include "DbViewport.h"
#include <algorithm>

namespace {

typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;
typedef CKyDimensionCalculator::CAssocPointInfo CAssocPointInfo;
typedef std::vector<CAssocPointInfo> CAssocPointInfoArray;

const OdChar* const kDimAssocKey = L"ACAD_DIMASSOC";
constexpr int kMaxSlots = OdDbDimAssoc::kMaxPointRefs;
// The multileader's last leader-line index that cannot be associated (its flag would be bit 4).
constexpr int kUnassociableLeaderLine = 4;
// What freeSlot answers when every slot holds a reference.
constexpr int kNoSlot = -1;

// The assocFlag bit of a slot (OdDbDimAssoc::kFirstPointRef for slot 0, and so on).
OdInt32 slotFlag(int slot) { return OdDbDimAssoc::kFirstPointRef << slot; }

OdDbObjectId leafOf(const OdDbObjectIdArray& path) { return path.isEmpty() ? OdDbObjectId() : path.last(); }

bool hasEntity(const CAssocPointInfo& point) { return !leafOf(point.mainEntity.path).isNull(); }

bool isViewport(const OdDbObjectId& id) { return !OdDbViewport::cast(id.openObject().get()).isNull(); }

// The objects an association record reacts to for one entity path: the entity itself when it has no
// containers, else its outermost container only; for a paper-space viewport in front, the viewport
// and the next object of the path (the outermost block reference inside it, or the entity).
OdDbObjectIdArray reactorTargets(const OdDbObjectIdArray& path) {
  OdDbObjectIdArray targets;
  const OdDbObjectId leaf = leafOf(path);
  if (leaf.isNull()) return targets;
  if (path.size() == 1) {
    targets.append(leaf);
    return targets;
  }
  targets.append(path[0]);
  if (isViewport(path[0])) targets.append(path.size() >= 3 ? path[1] : leaf);
  return targets;
}

// Objects that do not open for write (erased ones) are passed over.
void addReactorTo(const OdDbObjectId& id, const OdDbObjectId& recordId) {
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object.isNull() && !object->hasPersistentReactor(recordId)) object->addPersistentReactor(recordId);
}

void removeReactorFrom(const OdDbObjectId& id, const OdDbObjectId& recordId) {
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object.isNull() && object->hasPersistentReactor(recordId)) object->removePersistentReactor(recordId);
}

// Every object the record was made a reactor of for one reference.
OdDbObjectIdArray reactorTargetsOf(const OdDbOsnapPointRef* ref) {
  OdDbObjectIdArray targets = reactorTargets(ref->idPath().objectIds());
  targets.append(reactorTargets(ref->intIdPath().objectIds()));
  return targets;
}

bool contains(const OdDbObjectIdArray& ids, const OdDbObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool namesObject(const OdDbOsnapPointRefPtr& ref) { return !ref.isNull() && !ref->idPath().objectIds().isEmpty(); }

void ensureWriteEnabled(OdDbObject* object) {
  if (!object->isWriteEnabled()) object->upgradeOpen();
}

OdDbDictionaryPtr openExtensionDictionary(OdDbObject* object) {
  object->createExtensionDictionary();
  return object->extensionDictionary().safeOpenObject(OdDb::kForWrite);
}

// The record under the key of an existing extension dictionary, open for write; null when there is
// none, or the key holds something that is no association record.
OdDbDimAssocPtr findRecord(OdDbObject* object) {
  if (object->extensionDictionary().isNull()) return OdDbDimAssocPtr();
  OdDbDictionaryPtr dictionary = object->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  return OdDbDimAssoc::cast(dictionary->getAt(kDimAssocKey).openObject(OdDb::kForWrite).get());
}

OdDbDimAssocPtr newRecord(const OdDbObjectId& owner) {
  OdDbDimAssocPtr record = OdDbDimAssoc::createObject();
  record->setDimObjId(owner);
  record->setRotatedDimType(OdDbDimAssoc::kParallel);
  return record;
}

OdDbObjectId fileRecord(OdDbObject* object, OdDbDimAssoc* record) {
  return openExtensionDictionary(object)->setAt(kDimAssocKey, record);
}

// Start and end snaps on a polyline are written as near-point snaps: the reference then stays on
// the point of the segment when vertices are added or removed.
void applyPolylineRule(CAssocPointInfo& first) {
  if (first.osnapMode != OdDb::kOsModeStart && first.osnapMode != OdDb::kOsModeEnd) return;
  OdDbObjectPtr entity = leafOf(first.mainEntity.path).openObject();
  if (!OdDbPolyline::cast(entity.get()).isNull() || !OdDb2dPolyline::cast(entity.get()).isNull())
    first.osnapMode = OdDb::kOsModeNear;
}

// Takes the record off every object it reacts to for its references and off its owner, and erases it.
void retireRecord(OdDbDimAssoc* record, OdDbObject* owner) {
  const OdDbObjectId recordId = record->objectId();
  for (int i = 0; i < kMaxSlots; ++i) {
    OdDbOsnapPointRefPtr ref = record->pointRef(i);
    if (ref.isNull()) continue;
    for (const OdDbObjectId& id : reactorTargetsOf(ref)) removeReactorFrom(id, recordId);
  }
  if (owner->hasPersistentReactor(recordId)) owner->removePersistentReactor(recordId);
  record->erase();
}

bool slotIsReplaced(const CAssocPointInfoArray& points, int slot) {
  return slot >= static_cast<int>(points.size()) || hasEntity(points[static_cast<unsigned>(slot)]);
}

// Clears the associated slots that the new points replace. The record is taken off the objects it
// was made a reactor of for them, except those that a slot that stays still needs.
void clearReplacedSlots(OdDbDimAssoc* record, const CAssocPointInfoArray& points) {
  const OdDbObjectId recordId = record->objectId();
  bool cleared[kMaxSlots] = {};
  OdDbObjectIdArray stillNeeded;
  for (int i = 0; i < kMaxSlots; ++i) {
    OdDbOsnapPointRefPtr ref = record->pointRef(i);
    cleared[i] = slotIsReplaced(points, i) && (record->assocFlag() & slotFlag(i)) != 0 && !ref.isNull();
    if (!cleared[i] && !ref.isNull()) stillNeeded.append(reactorTargetsOf(ref));
  }
  for (int i = 0; i < kMaxSlots; ++i) {
    if (!cleared[i]) continue;
    OdDbOsnapPointRefPtr ref = record->pointRef(i);
    if (!ref->idPath().objectIds().isEmpty())
      for (const OdDbObjectId& id : reactorTargetsOf(ref))
        if (!contains(stillNeeded, id)) removeReactorFrom(id, recordId);
    record->setPointRef(i, OdDbOsnapPointRefPtr());
  }
}

// The last-point reference of a point whose last-point index is k: what slot k holds now, or a
// reference carrying only point k's position when slot k holds nothing.
OdDbOsnapPointRefPtr lastPointRef(const OdDbDimAssoc* record, const CAssocPointInfoArray& points, int k) {
  if (k < 0) return OdDbOsnapPointRefPtr();
  OdDbOsnapPointRefPtr held = record->pointRef(k);
  if (namesObject(held)) return held;
  OdDbOsnapPointRefPtr placeholder = OdDbOsnapPointRef::createObject();
  placeholder->setPoint(points[static_cast<unsigned>(k)].point);
  return placeholder;
}

// Makes the record a persistent reactor of the objects that stand for the entity; a record whose
// geometry is seen through a paper-space viewport is trans-spatial.
void AddReactor(const CAssocEntityInfo& entity, OdSmartPtr<OdDbDimAssoc> record) {
  const OdDbObjectIdArray targets = reactorTargets(entity.path);
  if (targets.isEmpty()) return;
  if (entity.path.size() > 1 && isViewport(entity.path[0])) record->setTransSpatial(true);
  for (const OdDbObjectId& id : targets) addReactorTo(id, record->objectId());
}

void writePoint(OdDbDimAssoc* record, const CAssocPointInfoArray& points, int slot, int lastIndex) {
  const CAssocPointInfo& point = points[static_cast<unsigned>(slot)];
  OdSmartPtr<OdDbOsnapPointRef> ref = OdDbOsnapPointRef::createObject();
  if (!CKyDimensionCalculator::fillPointRef(ref, point, lastPointRef(record, points, lastIndex))) return;
  record->setPointRef(slot, ref);
  AddReactor(point.mainEntity, record);
  AddReactor(point.intersectEntity, record);
}

// Writes the references in index order; a point whose last-point index is higher than its visit
// waits until that slot has been written. An index that names no point of the list counts as none.
void writePoints(OdDbDimAssoc* record, const CAssocPointInfoArray& points) {
  const int n = std::min(static_cast<int>(points.size()), kMaxSlots);
  std::vector<int> visits;
  for (int i = 0; i < n; ++i) visits.push_back(i);
  for (size_t j = 0; j < visits.size(); ++j) {
    const int idx = visits[j];
    const CAssocPointInfo& point = points[static_cast<unsigned>(idx)];
    if (!hasEntity(point)) continue;
    int k = point.lastPointRefIndex;
    if (k >= n) k = -1;
    if (k > static_cast<int>(j)) {
      visits.push_back(idx);
      continue;
    }
    writePoint(record, points, idx, k);
  }
}

// The multileader's flag bit for the last of its leader lines; false for the index that cannot be
// associated. Indexes beyond the four slots add no bit.
bool leaderLineFlag(const OdIntArray& indexes, OdInt32& flags) {
  const int last = indexes.isEmpty() ? 0 : indexes.last();
  if (last == kUnassociableLeaderLine) return false;
  if (last >= 0 && last < kMaxSlots) flags |= slotFlag(last);
  return true;
}

// The first slot free for a multileader's reference: one that holds no reference, or a reference
// that names nothing; kNoSlot when there is none.
int freeSlot(const OdDbDimAssoc* record) {
  for (int i = 0; i < kMaxSlots; ++i) {
    OdDbOsnapPointRefPtr ref = record->pointRef(i);
    if (ref.isNull() || ref->idPath().objectIds().isEmpty()) return i;
  }
  return kNoSlot;
}

}  // namespace

bool CKyCommandAbstractDim::writeDimAssoc(OdSmartPtr<OdDbDimension> dimension, CAssocPointInfoArray points) {
  if (dimension.isNull() || std::none_of(points.begin(), points.end(), hasEntity)) return false;
  ensureWriteEnabled(dimension.get());
  OdDbDimAssocPtr record = findRecord(dimension.get());
  OdDbObjectId recordId;
  if (record.isNull()) {
    record = newRecord(dimension->objectId());
    recordId = fileRecord(dimension.get(), record.get());
  } else {
    recordId = record->objectId();
  }
  clearReplacedSlots(record.get(), points);
  writePoints(record.get(), points);
  if (!dimension->hasPersistentReactor(recordId)) dimension->addPersistentReactor(recordId);
  return true;
}

bool CKyCommandAbstractDim::writeDimAssocPL(OdSmartPtr<OdDbLeader> leader, CAssocPointInfoArray points) {
  if (leader.isNull() || points.empty() || !hasEntity(points.front())) return false;
  ensureWriteEnabled(leader.get());
  // A leader gets a new record each time; the one it replaces must not go on reacting to the
  // geometry of the old association.
  if (OdDbDimAssocPtr old = findRecord(leader.get())) retireRecord(old.get(), leader.get());
  OdDbDimAssocPtr record = newRecord(leader->objectId());
  const OdDbObjectId recordId = fileRecord(leader.get(), record.get());
  applyPolylineRule(points.front());
  OdSmartPtr<OdDbOsnapPointRef> ref = OdDbOsnapPointRef::createObject();
  if (CKyDimensionCalculator::fillPointRef(ref, points.front(), OdDbOsnapPointRefPtr())) {
    record->setPointRef(0, ref);
    if (!leader->hasPersistentReactor(recordId)) leader->addPersistentReactor(recordId);
    AddReactor(points.front().mainEntity, record);
    AddReactor(points.front().intersectEntity, record);
  }
  return true;
}

bool CKyCommandAbstractDim::writeDimAssocML(OdSmartPtr<OdDbMLeader> multileader, CAssocPointInfoArray points) {
  if (multileader.isNull() || points.empty() || !hasEntity(points.front())) return false;
  ensureWriteEnabled(multileader.get());
  multileader->createExtensionDictionary();
  OdIntArray indexes;
  multileader->getLeaderLineIndexes(indexes);
  OdDbDimAssocPtr record = findRecord(multileader.get());
  if (record.isNull()) record = OdDbDimAssoc::createObject();
  OdInt32 flags = record->assocFlag();
  if (!leaderLineFlag(indexes, flags)) return false;
  record->setAssocFlag(flags);
  record->setDimObjId(multileader->objectId());
  record->setRotatedDimType(OdDbDimAssoc::kParallel);
  const OdDbObjectId recordId = fileRecord(multileader.get(), record.get());
  applyPolylineRule(points.front());
  OdSmartPtr<OdDbOsnapPointRef> ref = OdDbOsnapPointRef::createObject();
  if (!CKyDimensionCalculator::fillPointRef(ref, points.front(), OdDbOsnapPointRefPtr())) return true;
  const int slot = freeSlot(record.get());
  if (slot != kNoSlot) record->setPointRef(slot, ref);
  if (!multileader->hasPersistentReactor(recordId)) multileader->addPersistentReactor(recordId);
  AddReactor(points.front().mainEntity, record);
  AddReactor(points.front().intersectEntity, record);
  return true;
}
