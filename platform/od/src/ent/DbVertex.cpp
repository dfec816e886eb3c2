/*
 * Implements polyline vertices and the list through which an owning entity holds them. While the
 * owner has no database the list keeps the vertex objects themselves in m_pending; once it has
 * one, makeResident adds them under the owner and the list goes on with their ids. The accessors
 * call makeResident first, so callers need not know which state the list is in. A vertex that
 * closes also touches its owning curve.
 */
#include "Db2dVertex.h"
#include "Db3dPolylineVertex.h"
#include "CurveUtil.h"
#include "DbCurve.h"
#include "DbDatabase.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity)
ODRX_DEFINE_MEMBERS2(OdDb2dVertex, OdDbVertex, L"VERTEX")
ODRX_DEFINE_MEMBERS2(OdDb3dPolylineVertex, OdDbVertex, L"VERTEX")

OdDbVertex::OdDbVertex() = default;

void OdDbVertex::subClose() {
  OdDbEntity::subClose();
  // New vertices and those being restored by undo leave the owner alone.
  if (isNewObject() || isUndoing()) return;
  OdDbObjectPtr owner = ownerId().openObject(OdDb::kForWrite);
  // Asserting write access on the curve registers the vertex's change with it as well.
  if (!owner.isNull() && owner->isKindOf(OdDbCurve::desc())) owner->assertWriteEnabled();
}

// ---- OdDb2dVertex ----

OdDb2dVertex::OdDb2dVertex() = default;

void OdDb2dVertex::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

void OdDb2dVertex::setBulge(double bulge) {
  odDbFiniteOrThrow(bulge);
  assertWriteEnabled();
  m_bulge = bulge;
}

void OdDb2dVertex::setStartWidth(double width) {
  // Zero is a valid width; negative values and NaN are refused.
  if (!(width >= 0.0)) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  m_startWidth = width;
}

void OdDb2dVertex::setEndWidth(double width) {
  if (!(width >= 0.0)) throw OdError(eNegativeValueNotAllowed);
  assertWriteEnabled();
  m_endWidth = width;
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  assertWriteEnabled();
  m_type = type;
}

void OdDb2dVertex::copyFrom(const OdRxObject* other) {
  const OdDb2dVertex* src = odDbCopySource<OdDb2dVertex>(other);
  OdDbVertex::copyFrom(other);
  m_position = src->m_position;
  m_bulge = src->m_bulge;
  m_startWidth = src->m_startWidth;
  m_endWidth = src->m_endWidth;
  m_type = src->m_type;
}

// ---- OdDb3dPolylineVertex ----

OdDb3dPolylineVertex::OdDb3dPolylineVertex() = default;

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type) {
  assertWriteEnabled();
  m_type = type;
}

void OdDb3dPolylineVertex::copyFrom(const OdRxObject* other) {
  const OdDb3dPolylineVertex* src = odDbCopySource<OdDb3dPolylineVertex>(other);
  OdDbVertex::copyFrom(other);
  m_position = src->m_position;
  m_type = src->m_type;
}

// ---- OdDbVertexList ----

OdDbObjectId OdDbVertexList::append(OdDbEntity* owner, OdDbVertex* vertex) {
  if (!vertex) throw OdError(eNullEntityPointer);
  // A vertex that already lives in a database cannot be given a second owner here.
  if (vertex->isDBRO()) throw OdError(eAlreadyInDb);
  owner->assertWriteEnabled();
  vertex->setPropertiesFrom(owner, false);
  OdDbDatabase* db = owner->database();
  if (!db) {
    // The list holds a reference until the owner reaches a database; until then there is no id to
    // return.
    m_pending.push_back(OdDbVertexPtr(vertex));
    return OdDbObjectId();
  }
  // Vertices appended earlier must get their ids first, or the new one would come ahead of them in
  // m_ids.
  makeResident(owner);
  OdDbObjectId id = db->addOdDbObject(vertex, owner->objectId());
  m_ids.append(id);
  return id;
}

void OdDbVertexList::makeResident(const OdDbEntity* owner) const {
  OdDbDatabase* db = owner->database();
  if (!db || m_pending.empty()) return;
  std::vector<OdDbVertexPtr> pending;
  // The list is emptied before anything is added, so a nested call during the adding finds nothing
  // pending and cannot add a vertex twice.
  pending.swap(m_pending);
  for (const OdDbVertexPtr& v : pending) {
    if (!v->isDBRO()) m_ids.append(db->addOdDbObject(v, owner->objectId()));
  }
}

std::vector<OdDbVertexPtr> OdDbVertexList::vertices(const OdDbEntity* owner) const {
  makeResident(owner);
  if (!owner->isDBRO()) return m_pending;
  std::vector<OdDbVertexPtr> out;
  for (const OdDbObjectId& id : m_ids) {
    OdDbVertexPtr v = OdDbVertex::cast(id.openObject(OdDb::kForRead).get());
    // Ids that do not open as a vertex are passed over, so the result can be shorter than m_ids.
    if (!v.isNull()) out.push_back(v);
  }
  return out;
}

// Works as vertices() does, but opens resident vertices for writing.
std::vector<OdDbVertexPtr> OdDbVertexList::verticesForWrite(const OdDbEntity* owner) const {
  makeResident(owner);
  if (!owner->isDBRO()) return m_pending;
  std::vector<OdDbVertexPtr> out;
  for (const OdDbObjectId& id : m_ids) {
    OdDbVertexPtr v = OdDbVertex::cast(id.openObject(OdDb::kForWrite).get());
    if (!v.isNull()) out.push_back(v);
  }
  return out;
}

OdDbObjectIdArray OdDbVertexList::ids(const OdDbEntity* owner) const {
  makeResident(owner);
  return owner->isDBRO() ? m_ids : OdDbObjectIdArray();
}

void OdDbVertexList::copyFrom(const OdDbVertexList& other, const OdDbEntity* otherOwner, OdDbEntity* owner) {
  // Undo brings back the same vertex objects instead of cloning: m_sourceIds holds the ids the
  // source list had when the copy was made.
  if (owner->isUndoing()) {
    m_ids = other.m_sourceIds;
    m_pending.clear();
    return;
  }
  // The source vertices are collected before this list is erased and cleared.
  std::vector<OdDbVertexPtr> source = other.vertices(otherOwner);
  // Erasing walks m_ids, so it must come before the clear.
  if (owner->isDBRO()) eraseAll(owner, true);
  m_ids.clear();
  m_pending.clear();
  for (const OdDbVertexPtr& v : source) m_pending.push_back(OdDbVertex::cast(v->clone().get()));
  // Kept for the undo branch above; a source outside a database has no ids to remember.
  m_sourceIds = otherOwner->isDBRO() ? other.ids(otherOwner) : OdDbObjectIdArray();
  makeResident(owner);
}

void OdDbVertexList::eraseAll(const OdDbEntity* owner, bool erasing) const {
  if (!owner->isDBRO()) return;
  for (const OdDbObjectId& id : m_ids) {
    // Erased vertices are opened too, because passing false has to reach them to bring them back.
    // Those already in the wanted state are skipped.
    OdDbObjectPtr v = id.openObject(OdDb::kForWrite, true);
    if (!v.isNull() && v->isErased() != erasing) v->erase(erasing);
  }
}
