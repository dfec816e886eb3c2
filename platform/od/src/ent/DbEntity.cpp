/*
 * Holds the properties that drawing entities share, and gives default answers for geometric
 * operations to classes that have none of their own. The property setters call assertWriteEnabled,
 * store the value and, with doSubents, repeat the call through applyToSubentities, which does
 * nothing at this level. Layer and linetype are kept as object ids; the overloads taking a name
 * find the id in the database's symbol table and go on to the id overload. copyFrom,
 * setPropertiesFrom and digestContents list the same fields, so a new property has to be added to
 * all three.
 */
#include "DbEntity.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbIdMapping.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTableRecord.h"
#include "DbSymbolTable.h"
#include "ContentDigest.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

namespace {
OdString recordName(const OdDbObjectId& id) {
  // The second argument lets an erased record open, so its name can still be reported; an id that
  // yields no symbol table record gives an empty string.
  OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
  return rec.isNull() ? OdString() : rec->getName();
}

// eOk when id names a live record of the class.
OdResult checkRecord(const OdDbObjectId& id, OdRxClass* cls) {
  // A null id gets its own code, and a failed open hands back its own result, so the caller can
  // tell the cases apart.
  if (id.isNull()) return eNullObjectId;
  OdDbObjectPtr obj;
  OdResult res = id.openObject(obj, OdDb::kForRead);
  if (res != eOk) return res;
  return obj->isKindOf(cls) ? eOk : eWrongObjectType;
}

OdDbObjectId recordByName(const OdDbObjectId& tableId, const OdString& name) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
  // A missing table and an unknown name both end as a null id and throw, so the overloads taking a
  // name can throw as well as return a code.
  OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  if (id.isNull()) throw OdError(eKeyNotFound, name);
  return id;
}
}  // namespace

OdDbEntity::OdDbEntity() = default;

OdString OdDbEntity::layer() const { return recordName(m_layer); }

OdResult OdDbEntity::setLayer(const OdDbObjectId& layer, bool doSubents) {
  // Checked before the entity is touched, so a refused id leaves the old layer in place.
  OdResult res = checkRecord(layer, OdDbLayerTableRecord::desc());
  if (res != eOk) return res;
  assertWriteEnabled();
  m_layer = layer;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setLayer(layer, true); });
  return eOk;
}

OdResult OdDbEntity::setLayer(const OdString& layerName, bool doSubents) {
  OdDbDatabase* db = database();
  // A name means something only within a database's table, so an entity without a database has to
  // be given an id instead.
  if (!db) return eNoDatabase;
  return setLayer(recordByName(db->getLayerTableId(), layerName), doSubents);
}

OdResult OdDbEntity::setColor(const OdCmColor& c, bool doSubents) {
  assertWriteEnabled();
  m_color = c;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setColor(c, true); });
  return eOk;
}

OdResult OdDbEntity::setColorIndex(OdInt16 index, bool doSubents) {
  // The colour is complete before setColor runs, so a bad index throws with the entity unchanged.
  OdCmColor c;
  c.setColorIndex(index);  // throws OdError(eOutOfRange) for no colour index
  return setColor(c, doSubents);
}

OdString OdDbEntity::linetype() const { return recordName(m_linetype); }

OdResult OdDbEntity::setLinetype(const OdDbObjectId& lt, bool doSubents) {
  OdResult res = checkRecord(lt, OdDbLinetypeTableRecord::desc());
  if (res != eOk) return res;
  assertWriteEnabled();
  m_linetype = lt;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setLinetype(lt, true); });
  return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& name, bool doSubents) {
  OdDbDatabase* db = database();
  if (!db) return eNoDatabase;
  return setLinetype(recordByName(db->getLinetypeTableId(), name), doSubents);
}

OdResult OdDbEntity::setLinetypeScale(double s, bool doSubents) {
  // Refuses zero, negative values and NaN, which a plain s <= 0.0 would let through.
  if (!(s > 0.0)) return eInvalidInput;
  assertWriteEnabled();
  m_ltScale = s;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setLinetypeScale(s, true); });
  return eOk;
}

OdResult OdDbEntity::setLineWeight(OdDb::LineWeight w, bool doSubents) {
  assertWriteEnabled();
  m_lineWeight = w;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setLineWeight(w, true); });
  return eOk;
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility v, bool doSubents) {
  assertWriteEnabled();
  m_visibility = v;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setVisibility(v, true); });
  return eOk;
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
  // A null db falls back to the entity's own database, and the resolved pointer is what goes down
  // to subentities, which need not have one themselves.
  if (!db) db = database();
  if (!db) throw OdError(eNoDatabase);
  assertWriteEnabled();
  m_layer = db->getCLAYER();
  m_color = db->getCECOLOR();
  m_linetype = db->getCELTYPE();
  m_ltScale = 1.0;
  m_lineWeight = db->getCELWEIGHT();
  m_visibility = OdDb::kVisible;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setDatabaseDefaults(db, true); });
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* other, bool doSubents) {
  if (!other) throw OdError(eNullEntityPointer);
  assertWriteEnabled();
  // Ids are taken over as they stand, without translation, so they go on naming records of the
  // other entity's database.
  m_layer = other->m_layer;
  m_linetype = other->m_linetype;
  m_color = other->m_color;
  m_ltScale = other->m_ltScale;
  m_lineWeight = other->m_lineWeight;
  m_visibility = other->m_visibility;
  if (doSubents) applyToSubentities([&](OdDbEntity& e) { e.setPropertiesFrom(other, true); });
}

// With no subentities to visit, doSubents has no effect for a class that keeps this version.
void OdDbEntity::applyToSubentities(const std::function<void(OdDbEntity&)>&) {}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d&) { return eNotApplicable; }

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  // The matrix is applied to a clone, so this entity stays as it was, and copy is assigned only
  // once the transform has succeeded.
  OdDbEntityPtr result = OdDbEntity::cast(clone().get());
  if (result.isNull()) return eNotApplicable;
  OdResult res = result->transformBy(xform);
  if (res != eOk) return res;
  copy = result;
  return eOk;
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbEntity::explodeToBlock(OdDbObjectId blockId, OdDbObjectIdArray* ids) {
  OdRxObjectPtrArray pieces;
  // Exploding comes first, so the block is not opened for write when the entity cannot be
  // exploded.
  OdResult res = explode(pieces);
  if (res != eOk) return res;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
  if (block.isNull()) return eInvalidInput;
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbEntityPtr ent = OdDbEntity::cast(piece.get());
    // Pieces that are not entities are passed over, so ids may gain fewer entries than there are
    // pieces; what it already held is kept.
    if (ent.isNull()) continue;
    OdDbObjectId id = block->appendOdDbEntity(ent);
    if (ids) ids->append(id);
  }
  return eOk;
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                    const OdGeMatrix3d&, OdArray<OdGePoint3d>&) const {
  // Having no snap points is a normal answer, hence eOk with the array untouched.
  return eOk;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity*, OdDb::Intersect, OdArray<OdGePoint3d>&, OdGsMarker,
                                   OdGsMarker) const {
  return eNotApplicable;
}

// A negative value means there is nothing to pick, since a real distance is zero or more.
double OdDbEntity::pickDistance(const OdGePoint3d&, const OdGeVector3d&, OdGsMarker*) const { return -1.0; }

OdDbEntityPtr OdDbEntity::subentPtr(const OdDbFullSubentPath&) const { return OdDbEntityPtr(); }

bool OdDbEntity::getCompoundObjectTransform(OdGeMatrix3d&) const { return false; }

bool OdDbEntity::worldDraw(OdGiWorldDraw*) const { return true; }

OdUInt32 OdDbEntity::subSetAttributes(OdGiDrawableTraits* traits) const {
  // Traits of another kind cannot take these properties and are left as they are.
  auto* t = dynamic_cast<OdGiSubEntityTraits*>(traits);
  if (!t) return 0;
  t->setTrueColor(m_color);
  t->setLayer(m_layer);
  t->setLineType(m_linetype);
  t->setLineTypeScale(m_ltScale);
  t->setLineWeight(m_lineWeight);
  return 0;
}

void OdDbEntity::copyFrom(const OdRxObject* other) {
  // The class test must come before the static_cast below; a null source gets the same error.
  if (!other || !other->isKindOf(OdDbEntity::desc())) throw OdError(eNotThatKindOfClass);
  OdDbObject::copyFrom(other);
  const OdDbEntity* src = static_cast<const OdDbEntity*>(other);
  if (src == this) return;
  m_layer = src->m_layer;
  m_linetype = src->m_linetype;
  m_color = src->m_color;
  m_ltScale = src->m_ltScale;
  m_lineWeight = src->m_lineWeight;
  m_visibility = src->m_visibility;
}

bool OdDbEntity::digestContents(OdDbContentDigest& digest) const {
  // Extended data is not part of the digest, so an entity that carries some gives no digest rather
  // than one that ignores it.
  if (hasXData()) return false;
  digest.add(isA());
  digest.add(m_layer.stub());
  digest.add(m_linetype.stub());
  digest.add(m_color);
  digest.add(m_ltScale);
  // Visibility takes the low byte and the weight the bits above: weight 25 with visibility 1 gives
  // 25 * 256 + 1 = 6401. Widening through a signed type keeps negative weights distinct.
  digest.add(static_cast<OdUInt64>(static_cast<OdInt64>(m_lineWeight)) << 8 | static_cast<OdUInt64>(m_visibility));
  return digestOwnContents(digest);
}

// A class takes part in digests by overriding this to add its own fields and return true.
bool OdDbEntity::digestOwnContents(OdDbContentDigest&) const { return false; }

void OdDbEntity::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  if (!m_layer.isNull()) ids.append(m_layer);
  if (!m_linetype.isNull()) ids.append(m_linetype);
}

void OdDbEntity::translateIds(const OdDbIdMapping& idMap) {
  OdDbObject::translateIds(idMap);
  // These are the ids getReferencedIds reports at this level; a reference added there needs
  // translating here too.
  m_layer = idMap.translate(m_layer);
  m_linetype = idMap.translate(m_linetype);
}
