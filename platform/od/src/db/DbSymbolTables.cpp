/*
 * Stores the records of a drawing's symbol tables and finds them by name, ignoring case. A table
 * holds its record ids twice: m_ids in the order of adding, which iterators walk, and m_byName, an
 * index from upper-case name to ids. The index can fall behind a record whose name changed, so
 * find checks each candidate's current name and rebuilds the index when one no longer matches.
 * Renaming through a record tells the owning table. The concrete records mostly store fields,
 * which their setters write through assign and copyFrom copies level by level.
 */
#include "DbBlockTable.h"
#include "DbDatabase.h"
#include "DbDatabaseImpl.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbSymbolTable.h"
#include "DbSymbolTablesImpl.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbViewportTable.h"
#include <algorithm>

using OdDbSymTab::assign;

ODRX_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)
ODRX_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)

// ---------------------------------------------------------------------------------------------
// Walking ids

namespace {
// Objects that undo took out of the drawing keep their (erased) ids but are never walked.
bool inDrawing(const OdDbObjectId& id) { return id.stub() && id.stub()->object; }
// With skipErased an id must be live; without it an erased record passes too, as long as its stub
// still has an object.
bool passes(const OdDbObjectId& id, bool skipErased) { return skipErased ? id.isValid() : inDrawing(id); }
}  // namespace

// Places the cursor on the first acceptable id from either end. For three ids a backward start
// begins at 2; for an empty list it begins at -1, which is why the position is signed.
void OdDbIdCursor::start(bool atBeginning, bool skipErased) {
  m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  settle(atBeginning, skipErased);
}

void OdDbIdCursor::step(bool forward, bool skipErased) {
  // Stepping a finished cursor leaves it where it is, so repeated calls do not drift further out
  // of the list.
  if (done()) return;
  m_pos += forward ? 1 : -1;
  settle(forward, skipErased);
}

// Moves on in the walking direction until an id passes the filter or the list ends. With a live,
// an erased and a live id, a forward step from 0 lands on 1 and settles on 2 when erased ids are
// skipped.
void OdDbIdCursor::settle(bool forward, bool skipErased) {
  // Read through a const view: the ids stay shared with their owner (which copies them before it
  // changes them) instead of being copied for every walk.
  const OdDbObjectIdArray& ids = m_ids;
  while (!done() && !passes(ids[static_cast<unsigned>(m_pos)], skipErased)) m_pos += forward ? 1 : -1;
}

// Positions the cursor on a given id without applying the filter, so an erased id can be sought
// even in a walk that skips erased ones. A null or unknown id puts the position one past the last
// id.
bool OdDbIdCursor::seek(const OdDbObjectId& id) {
  OdDbObjectIdArray::size_type at = 0;
  if (id.isNull() || !m_ids.find(id, at)) {
    m_pos = static_cast<long>(m_ids.size());
    return false;
  }
  m_pos = static_cast<long>(at);
  return true;
}

OdDbObjectIteratorPtr OdDbObjectIterator::createOver(const OdDbObjectIdArray& ids, bool atBeginning, bool skipErased) {
  OdDbObjectIteratorPtr it = createObject();
  // The cursor must have its ids before start runs, because start works out its position from
  // their number.
  it->m_cursor = OdDbIdCursor(ids);
  it->start(atBeginning, skipErased);
  return it;
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErasedRecord) const {
  // The result code of a failed open is dropped here, as this form of openObject returns just the
  // pointer.
  return OdDbSymbolTableRecord::cast(getRecordId().openObject(mode, openErasedRecord).get());
}

// ---------------------------------------------------------------------------------------------
// Tables

namespace {
// Opens erased records as well, because the index keeps their names for searches that ask for
// erased ones.
OdDbSymbolTableRecordPtr peekRecord(const OdDbObjectId& id) {
  return OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
}
enum class NameCheck { kBears, kRenamed, kGone };
// Compares a record's current name with the one it is indexed under, ignoring case. kGone means no
// record could be opened, which rebuilding the index would not cure; kRenamed means the index
// itself is out of date.
NameCheck checkName(const OdDbObjectId& id, const OdString& name) {
  OdDbSymbolTableRecordPtr rec = peekRecord(id);
  if (rec.isNull()) return NameCheck::kGone;
  return rec->getName().iCompare(name) == 0 ? NameCheck::kBears : NameCheck::kRenamed;
}
}  // namespace

OdDbSymbolTable::OdDbSymbolTable() = default;

// The base table takes any symbol table record; the tables defined with KY_DEFINE_TABLE narrow
// this to their own record class, which add checks.
OdRxClass* OdDbSymbolTable::recordClass() const { return OdDbSymbolTableRecord::desc(); }

// Lets a derived table change the name a record is added under. add calls it before the duplicate
// check, so the final name is the one tested.
OdString OdDbSymbolTable::nameForNewRecord(const OdString& requested) { return requested; }

// Returns the first live record that still bears the name. stale is set when a candidate turns out
// to be renamed and is not reset here, so one flag can collect the findings of findLive and
// findErased.
OdDbObjectId OdDbSymbolTable::findLive(const OdString& upperName, bool& stale) const {
  auto it = m_byName.find(upperName);
  if (it == m_byName.end()) return OdDbObjectId();
  // One key can hold several ids, since a name freed by erasing a record may be used again by a
  // new one.
  for (const OdDbObjectId& id : it->second) {
    if (!id.isValid()) continue;
    const NameCheck check = checkName(id, upperName);
    if (check == NameCheck::kBears) return id;
    stale = stale || check == NameCheck::kRenamed;
  }
  return OdDbObjectId();
}

OdDbObjectId OdDbSymbolTable::findErased(const OdString& upperName, bool& stale) const {
  auto it = m_byName.find(upperName);
  if (it == m_byName.end()) return OdDbObjectId();
  // Searched from the back, so the id filed last wins: if a record is added, erased, added again
  // under the same name and erased again, the second one is found.
  for (auto id = it->second.rbegin(); id != it->second.rend(); ++id) {
    if (!id->isErased()) continue;
    const NameCheck check = checkName(*id, upperName);
    if (check == NameCheck::kBears) return *id;
    stale = stale || check == NameCheck::kRenamed;
  }
  return OdDbObjectId();
}

// Looks for a live record first and falls back to an erased one if asked. A miss that met no
// renamed candidate is final and costs no rebuild; a miss that did meet one rebuilds the index and
// searches once more.
OdDbObjectId OdDbSymbolTable::find(const OdString& name, bool getErasedRecord) const {
  const OdString key = odUpper(name);
  // Two rounds are enough, because the rebuilt index is keyed by current names; the limit also
  // keeps a lasting mismatch from looping.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool stale = false;
    OdDbObjectId id = findLive(key, stale);
    if (id.isNull() && getErasedRecord) id = findErased(key, stale);
    if (!id.isNull() || !stale) return id;
    rebuildIndex();  // a record changed its name behind the table's back
  }
  return OdDbObjectId();
}

// Refills the index from m_ids, opening each record, so its cost grows with the size of the table.
// Ids are filed in the order of adding, erased ones included, which keeps the preference in
// findErased; ids that no longer open are left out.
void OdDbSymbolTable::rebuildIndex() const {
  m_byName.clear();
  for (const OdDbObjectId& id : m_ids) {
    OdDbSymbolTableRecordPtr rec = peekRecord(id);
    if (!rec.isNull()) m_byName[odUpper(rec->getName())].push_back(id);
  }
}

// Moves an id from its old key to its new one without a full rebuild. It trusts the names passed
// in and does not read the record.
void OdDbSymbolTable::renamed(const OdDbObjectId& id, const OdString& oldName, const OdString& newName) const {
  const OdString oldKey = odUpper(oldName), newKey = odUpper(newName);
  // A change of case alone, such as Walls to WALLS, gives the same key and leaves the index as it
  // is.
  if (oldKey == newKey) return;
  auto it = m_byName.find(oldKey);
  if (it != m_byName.end()) {
    auto& ids = it->second;
    // The id is taken out wherever it stands, and an emptied list is dropped so the map does not
    // gather dead keys.
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) m_byName.erase(it);
  }
  m_byName[newKey].push_back(id);
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const {
  return find(name, getErasedRecord);
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErasedRecord) const {
  const OdDbObjectId id = find(name, getErasedRecord);
  // The same flag governs the search and the open; an erased record that find was allowed to
  // return would otherwise fail to open with eWasErased.
  return OdDbSymbolTableRecord::cast(id.openObject(mode, getErasedRecord).get());
}

bool OdDbSymbolTable::has(const OdString& name) const { return !find(name, false).isNull(); }

// True for a live object owned by this table. A table outside a drawing has a null id and is
// turned away first, since an object without an owner would otherwise seem to match it.
bool OdDbSymbolTable::has(const OdDbObjectId& id) const {
  if (!id.isValid() || objectId().isNull()) return false;
  OdDbObjectPtr obj = id.openObject();
  return !obj.isNull() && obj->ownerId() == objectId();
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
  OdDbSymbolTableIteratorPtr it = OdDbSymbolTableIterator::createObject();
  // The cursor takes the table's ids as they stand now, and walks them in the order of adding, not
  // by name.
  it->m_cursor = OdDbIdCursor(m_ids);
  it->start(atBeginning, skipDeleted);
  return it;
}

// Puts a new record into the table and the drawing. The checks throw before anything is changed,
// so a refused record keeps its name and stays out of both lists.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  if (!record) throw OdError(eNullObjectPointer);
  if (!record->isKindOf(recordClass())) throw OdError(eWrongObjectType);
  if (record->isDBRO()) throw OdError(eAlreadyInDb);
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  if (record->getName().isEmpty()) throw OdError(eInvalidSymbolTableName);
  assertWriteEnabled();
  const OdString name = nameForNewRecord(record->getName());
  // has looks at live records alone, so the name of an erased record can be taken again.
  if (has(name)) throw OdError(eDuplicateRecordName);
  // Written directly, as the name has just been checked and the table has not indexed this record
  // yet.
  record->m_name = name;
  const OdDbObjectId id = db->addOdDbObject(record, objectId());
  // Both lists must gain the id together: m_ids feeds iteration and rebuildIndex, m_byName feeds
  // find.
  m_ids.append(id);
  m_byName[odUpper(name)].push_back(id);
  return id;
}

void OdDbSymbolTable::copyFrom(const OdRxObject* other) {
  // The records stay with their own table: only what the table itself says is copied.
  OdDbObject::copyFrom(other);
}

void OdDbSymbolTable::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbObject::getReferencedIds(ids);
  // Erased records are left out, although m_ids still holds their ids.
  OdDbSymTab::appendLive(m_ids, ids);
}

// ---------------------------------------------------------------------------------------------
// Records

OdDbSymbolTableRecord::OdDbSymbolTableRecord() = default;

// Renames the record, reporting an empty or taken name by a result code, while a record not open
// for writing fails in assertWriteEnabled. A record without an owning table skips the duplicate
// check and the index update.
OdResult OdDbSymbolTableRecord::setName(const OdString& name) {
  assertWriteEnabled();
  if (name.isEmpty()) return eInvalidSymbolTableName;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject(OdDb::kForRead, true).get());
  if (!table.isNull()) {
    const OdDbObjectId holder = table->getAt(name);
    // Finding the record itself is no conflict, which allows a name to be given again or changed
    // in case.
    if (!holder.isNull() && holder != objectId()) return eDuplicateRecordName;
  }
  const OdString oldName = m_name;
  m_name = name;
  if (!table.isNull()) table->renamed(objectId(), oldName, name);
  return eOk;
}

// Reports a name that has already been changed, so m_name must hold the new name when this is
// called.
void OdDbSymbolTableRecord::tellTableOfRename(const OdString& oldName) const {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject(OdDb::kForRead, true).get());
  if (!table.isNull()) table->renamed(objectId(), oldName, m_name);
}

// A dependent name has a bar with text on both sides. In Site|Walls the bar is at 4 of 10
// characters, so it counts; |Walls has it at 0 and Site| at its last position, so neither does.
bool OdDbSymbolTableRecord::isDependent() const {
  const int bar = m_name.find(L'|');
  return bar > 0 && bar < m_name.getLength() - 1;
}

// A plain name counts as resolved. For Site|Walls the part before the bar, Site, must name a live
// block that comes from an external reference; without a database or a block table the answer is
// false.
bool OdDbSymbolTableRecord::isResolved() const {
  if (!isDependent()) return true;
  OdDbDatabase* db = database();
  if (!db) return false;
  OdDbBlockTablePtr blocks = odOpen<OdDbBlockTable>(db->getBlockTableId());
  if (blocks.isNull()) return false;
  OdDbBlockTableRecordPtr ref =
      OdDbBlockTableRecord::cast(blocks->getAt(m_name.left(m_name.find(L'|')), OdDb::kForRead).get());
  return !ref.isNull() && ref->isFromExternalReference();
}

// Takes over the source's name without a duplicate check. The index is told just when this record
// is in a drawing, as no table lists it before that.
void OdDbSymbolTableRecord::copyFrom(const OdRxObject* other) {
  OdDbObject::copyFrom(other);
  auto src = dynamic_cast<const OdDbSymbolTableRecord*>(other);
  if (!src || src->m_name == m_name) return;
  const OdString oldName = m_name;
  m_name = src->m_name;
  if (isDBRO()) tellTableOfRename(oldName);
}

// ---------------------------------------------------------------------------------------------
// The simple tables

#define KY_DEFINE_TABLE(Name)                                                          \
  ODRX_DEFINE_MEMBERS(OdDb##Name##Table, OdDbSymbolTable)                              \
  ODRX_DEFINE_MEMBERS(OdDb##Name##TableRecord, KY_RECORD_BASE_##Name)                  \
  OdDb##Name##Table::OdDb##Name##Table() = default;                                    \
  OdRxClass* OdDb##Name##Table::recordClass() const { return OdDb##Name##TableRecord::desc(); }

// KY_DEFINE_TABLE pastes the table's name onto KY_RECORD_BASE_ to pick the record's base class, so
// a new simple table needs a line here. View and Viewport share the camera fields of
// OdDbAbstractViewTableRecord.
#define KY_RECORD_BASE_Layer OdDbSymbolTableRecord
#define KY_RECORD_BASE_TextStyle OdDbSymbolTableRecord
#define KY_RECORD_BASE_Linetype OdDbSymbolTableRecord
#define KY_RECORD_BASE_RegApp OdDbSymbolTableRecord
#define KY_RECORD_BASE_UCS OdDbSymbolTableRecord
#define KY_RECORD_BASE_View OdDbAbstractViewTableRecord
#define KY_RECORD_BASE_Viewport OdDbAbstractViewTableRecord

ODRX_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
KY_DEFINE_TABLE(Layer)
KY_DEFINE_TABLE(TextStyle)
KY_DEFINE_TABLE(Linetype)
KY_DEFINE_TABLE(RegApp)
KY_DEFINE_TABLE(UCS)
KY_DEFINE_TABLE(View)
KY_DEFINE_TABLE(Viewport)

OdDbObjectId OdDbViewportTable::getActiveViewportId() const { return getAt(OdString(L"*Active")); }

// Layer

OdDbLayerTableRecord::OdDbLayerTableRecord() { m_color.setColorIndex(OdCmEntityColor::kACIforeground); }
// Like the other setters of these records, it goes through assign, which checks write access
// before the field changes.
void OdDbLayerTableRecord::setColor(const OdCmColor& color) { assign(this, m_color, color); }
void OdDbLayerTableRecord::setColorIndex(OdInt16 index) {
  // A fresh colour is built and assigned whole; setting the index on m_color directly would bypass
  // the write check in assign.
  OdCmColor c;
  c.setColorIndex(index);
  assign(this, m_color, c);
}
void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& linetype) { assign(this, m_linetype, linetype); }
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight weight) { assign(this, m_lineWeight, weight); }
void OdDbLayerTableRecord::setIsOff(bool off) { assign(this, m_off, off); }
void OdDbLayerTableRecord::setIsFrozen(bool frozen) { assign(this, m_frozen, frozen); }
void OdDbLayerTableRecord::setIsLocked(bool locked) { assign(this, m_locked, locked); }
void OdDbLayerTableRecord::setIsPlottable(bool plottable) { assign(this, m_plottable, plottable); }
void OdDbLayerTableRecord::setDescription(const OdString& text) { assign(this, m_description, text); }

// The base copies the name and common data first. A source of another record type leaves the
// layer's own fields alone. A new field must be added here, or copies will lose it.
void OdDbLayerTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbLayerTableRecord*>(other)) {
    m_color = src->m_color;
    m_linetype = src->m_linetype;
    m_lineWeight = src->m_lineWeight;
    m_off = src->m_off;
    m_frozen = src->m_frozen;
    m_locked = src->m_locked;
    m_plottable = src->m_plottable;
    m_description = src->m_description;
  }
}

void OdDbLayerTableRecord::getReferencedIds(OdDbObjectIdArray& ids) const {
  OdDbSymbolTableRecord::getReferencedIds(ids);
  // A layer without a linetype reports nothing, so receivers do not get a null id from it.
  if (!m_linetype.isNull()) ids.append(m_linetype);
}

// Points the linetype at its counterpart after cloning; it becomes null if the mapping has none.
void OdDbLayerTableRecord::translateIds(const OdDbIdMapping& idMap) {
  OdDbSymbolTableRecord::translateIds(idMap);
  OdDbSymTab::translate(idMap, m_linetype);
}

// Text style

OdDbTextStyleTableRecord::OdDbTextStyleTableRecord() = default;
void OdDbTextStyleTableRecord::setTextSize(double size) { assign(this, m_textSize, size); }
void OdDbTextStyleTableRecord::setPriorSize(double size) { assign(this, m_priorSize, size); }
void OdDbTextStyleTableRecord::setXScale(double factor) { assign(this, m_xScale, factor); }
void OdDbTextStyleTableRecord::setObliquingAngle(double angle) { assign(this, m_obliquingAngle, angle); }
void OdDbTextStyleTableRecord::setFileName(const OdString& name) { assign(this, m_fileName, name); }
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& name) { assign(this, m_bigFontFileName, name); }
void OdDbTextStyleTableRecord::setIsVertical(bool vertical) { assign(this, m_vertical, vertical); }
void OdDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) { assign(this, m_shapeFile, shapeFile); }

// Same pattern as the layer: the name through the base, then the style's own fields if the source
// is a text style.
void OdDbTextStyleTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbTextStyleTableRecord*>(other)) {
    m_textSize = src->m_textSize;
    m_priorSize = src->m_priorSize;
    m_xScale = src->m_xScale;
    m_obliquingAngle = src->m_obliquingAngle;
    m_fileName = src->m_fileName;
    m_bigFontFileName = src->m_bigFontFileName;
    m_vertical = src->m_vertical;
    m_shapeFile = src->m_shapeFile;
  }
}

// Linetype, regapp, UCS

OdDbLinetypeTableRecord::OdDbLinetypeTableRecord() = default;
void OdDbLinetypeTableRecord::setComments(const OdString& text) { assign(this, m_comments, text); }
void OdDbLinetypeTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbLinetypeTableRecord*>(other)) m_comments = src->m_comments;
}

OdDbRegAppTableRecord::OdDbRegAppTableRecord() = default;

OdDbUCSTableRecord::OdDbUCSTableRecord() = default;
// Origin and axes are separate fields, each stored as given; changing one does not adjust the
// others.
void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin) { assign(this, m_origin, origin); }
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis) { assign(this, m_xAxis, axis); }
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis) { assign(this, m_yAxis, axis); }
void OdDbUCSTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbUCSTableRecord*>(other)) {
    m_origin = src->m_origin;
    m_xAxis = src->m_xAxis;
    m_yAxis = src->m_yAxis;
  }
}

// Views and viewports

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord() = default;
void OdDbAbstractViewTableRecord::setCenterPoint(const OdGePoint2d& center) { assign(this, m_center, center); }
void OdDbAbstractViewTableRecord::setHeight(double height) { assign(this, m_height, height); }
void OdDbAbstractViewTableRecord::setWidth(double width) { assign(this, m_width, width); }
void OdDbAbstractViewTableRecord::setTarget(const OdGePoint3d& target) { assign(this, m_target, target); }
void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& direction) { assign(this, m_direction, direction); }
void OdDbAbstractViewTableRecord::setViewTwist(double angle) { assign(this, m_twist, angle); }
void OdDbAbstractViewTableRecord::setLensLength(double length) { assign(this, m_lensLength, length); }
void OdDbAbstractViewTableRecord::setPerspectiveEnabled(bool enabled) { assign(this, m_perspective, enabled); }

// Copies the camera fields for views and viewports alike, so the derived records need to handle
// just what they add.
void OdDbAbstractViewTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbAbstractViewTableRecord*>(other)) {
    m_center = src->m_center;
    m_height = src->m_height;
    m_width = src->m_width;
    m_target = src->m_target;
    m_direction = src->m_direction;
    m_twist = src->m_twist;
    m_lensLength = src->m_lensLength;
    m_perspective = src->m_perspective;
  }
}

OdDbViewTableRecord::OdDbViewTableRecord() = default;

OdDbViewportTableRecord::OdDbViewportTableRecord() = default;
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& corner) { assign(this, m_lowerLeft, corner); }
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& corner) { assign(this, m_upperRight, corner); }
void OdDbViewportTableRecord::setUcs(OdDb::OrthographicView view) { assign(this, m_ucsOrtho, view); }
// Completes a chain of copies: common object data, the name, the camera fields, and last the
// corners and the UCS setting of the viewport.
void OdDbViewportTableRecord::copyFrom(const OdRxObject* other) {
  OdDbAbstractViewTableRecord::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbViewportTableRecord*>(other)) {
    m_lowerLeft = src->m_lowerLeft;
    m_upperRight = src->m_upperRight;
    m_ucsOrtho = src->m_ucsOrtho;
  }
}
