/*
 * Finds the space blocks by name, numbers anonymous blocks, and keeps for each block the entities
 * it owns and the references that insert it. Entities enter through appendObject, which makes the
 * block their owner in the database and then lists their ids; iteration, the attribute search and
 * getReferencedIds all read that list. References are only noted as they appear, and are checked
 * against the live objects when somebody asks for them.
 */
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbSymbolTablesImpl.h"
#include <algorithm>
#include <cwctype>
#include <unordered_set>

using OdDbSymTab::assign;

ODRX_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable)
ODRX_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

namespace {
const OdChar kModelSpace[] = L"*Model_Space";
const OdChar kPaperSpace[] = L"*Paper_Space";

// The model space name must match in full, the paper space name only as a prefix, so
// "*Paper_Space0" is a space too. Case is ignored in both.
bool isSpaceName(const OdString& name) {
  const OdString paper(kPaperSpace);
  return name.iCompare(kModelSpace) == 0 || name.left(paper.getLength()).iCompare(paper) == 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Block table

OdDbBlockTable::OdDbBlockTable() = default;

OdRxClass* OdDbBlockTable::recordClass() const { return OdDbBlockTableRecord::desc(); }

OdDbObjectId OdDbBlockTable::getModelSpaceId() const { return getAt(OdString(kModelSpace)); }

OdDbObjectId OdDbBlockTable::getPaperSpaceId() const { return getAt(OdString(kPaperSpace)); }

// Only a star and one letter ask for a number; other names come back unchanged. "*u" and "*U"
// share the counter of U: if it stands at 4 and "*U5" is taken, the result is "*U6" and the
// counter stays at 6 for the next call.
OdString OdDbBlockTable::nameForNewRecord(const OdString& requested) {
  if (requested.getLength() != 2 || requested[0] != L'*' || !std::iswalpha(requested[1])) return requested;
  const OdChar letter = static_cast<OdChar>(std::towupper(requested[1]));
  unsigned& counter = m_anonymousCounters[letter];
  OdString name;
  do {
    name = OdString::formatted(L"*%lc%u", letter, ++counter);
  } while (!getAt(name, true).isNull());
  return name;
}

void OdDbBlockTable::copyFrom(const OdRxObject* other) {
  OdDbSymbolTable::copyFrom(other);
  if (auto src = dynamic_cast<const OdDbBlockTable*>(other)) m_anonymousCounters = src->m_anonymousCounters;
}

// ---------------------------------------------------------------------------------------------
// Block table record

OdDbBlockTableRecord::OdDbBlockTableRecord() = default;

const OdChar* OdDbBlockTableRecord::modelSpaceStr() { return kModelSpace; }
const OdChar* OdDbBlockTableRecord::paperSpaceStr() { return kPaperSpace; }

// Lets the cloner's adopt append a copy it holds as a plain OdDbObject, not as an OdDbEntity.
OdDbObjectId odDbBlockAppend(OdDbBlockTableRecord* block, OdDbObject* obj) {
  if (!block) throw OdError(eNullObjectPointer);
  return block->appendObject(obj);
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  if (!entity) throw OdError(eNullEntityPointer);
  return appendObject(entity);
}

OdDbObjectId OdDbBlockTableRecord::appendObject(OdDbObject* obj) {
  if (!obj) throw OdError(eNullEntityPointer);
  if (obj->isDBRO()) throw OdError(eAlreadyInDb);
  // The block needs a database of its own first, since the new object is stored there with the
  // block's id as its owner.
  OdDbDatabase* db = database();
  if (!db) throw OdError(eMustFirstAddBlockToDb);
  // Undo of the entity's creation takes it out; the list itself is not journalled.
  assertWriteEnabled(false);
  const OdDbObjectId id = db->addOdDbObject(obj, objectId());
  m_entities.append(id);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const {
  return OdDbObjectIterator::createOver(m_entities, atBeginning, skipErased);
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) { assign(this, m_origin, origin); }
void OdDbBlockTableRecord::setComments(const OdString& text) { assign(this, m_comments, text); }
void OdDbBlockTableRecord::setBlockInsertUnits(OdDb::UnitsValue units) { assign(this, m_insertUnits, units); }
void OdDbBlockTableRecord::setPathName(const OdString& path) { assign(this, m_pathName, path); }
void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layout) { assign(this, m_layoutId, layout); }

bool OdDbBlockTableRecord::isAnonymous() const {
  const OdString name = getName();
  return !name.isEmpty() && name[0] == L'*' && !isSpaceName(name);
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const {
  // The class belongs to the entities; without them loaded no block can hold one.
  const OdRxClass* attdef = odrxFindClass(OdString(L"OdDbAttributeDefinition"));
  if (!attdef) return false;
  for (OdDbObjectIteratorPtr it = newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr obj = it->objectId().openObject();
    if (!obj.isNull() && obj->isKindOf(attdef)) return true;
  }
  return false;
}

// Ids are added here and not taken out when a reference is erased or changed, so readers must
// filter them through refersTo.
void OdDbBlockTableRecord::noteBlockReference(const OdDbObjectId& referenceId) const {
  if (!referenceId.isNull()) m_references.insert(referenceId);
}

namespace {
// A noted reference counts while it lives and still names the block among its references.
bool refersTo(const OdDbObjectId& ref, const OdDbObjectId& block) {
  OdDbObjectPtr obj = ref.openObject();
  if (obj.isNull()) return false;
  OdDbObjectIdArray used;
  obj->getReferencedIds(used);
  return std::find(used.begin(), used.end(), block) != used.end();
}
}  // namespace

void OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly, bool /*forceValidity*/) const {
  ids.clear();
  // Blocks still to be expanded wait in pending, and seenBlocks admits each one once, so nested or
  // circular references come to an end. If r1 in block B inserts this block and r2 in model space
  // inserts B, directOnly gives r1 alone, otherwise r1 and r2.
  std::unordered_set<OdDbObjectId> seenBlocks{objectId()};
  std::vector<OdDbBlockTableRecordPtr> pending{OdDbBlockTableRecordPtr(this)};
  while (!pending.empty()) {
    OdDbBlockTableRecordPtr block = pending.back();
    pending.pop_back();
    std::vector<OdDbObjectId> refs(block->m_references.begin(), block->m_references.end());
    // Sorting gives the references of one block a fixed order, whatever order m_references yields.
    std::sort(refs.begin(), refs.end());
    for (const OdDbObjectId& ref : refs) {
      if (!refersTo(ref, block->objectId())) continue;
      ids.append(ref);
      if (directOnly) continue;
      OdDbObjectPtr refObj = ref.openObject();
      OdDbBlockTableRecordPtr owner = odOpen<OdDbBlockTableRecord>(refObj->ownerId());
      if (!owner.isNull() && seenBlocks.insert(owner->objectId()).second) pending.push_back(owner);
    }
  }
}

void OdDbBlockTableRecord::copyFrom(const OdRxObject* other) {
  OdDbSymbolTableRecord::copyFrom(other);
  // m_entities and m_references are left out, because the entities listed there belong to the
  // source block. The cloner appends copies of them one by one.
  if (auto src = dynamic_cast<const OdDbBlockTableRecord*>(other)) {
    m_origin = src->m_origin;
    m_comments = src->m_comments;
    m_pathName = src->m_pathName;
    m_insertUnits = src->m_insertUnits;
    m_layoutId = src->m_layoutId;
  }
}

void OdDbBlockTableRecord::getReferencedIds(OdDbObjectIdArray& ids) const {
  // The cloner's ownedIds finds the entities to copy through the ids reported here.
  OdDbSymbolTableRecord::getReferencedIds(ids);
  OdDbSymTab::appendLive(m_entities, ids);
}

void OdDbBlockTableRecord::translateIds(const OdDbIdMapping& idMap) {
  // m_layoutId still holds the source's id after copyFrom and is mapped here; the entity list
  // needs no mapping, as appendObject filled it with the copies' own ids.
  OdDbSymbolTableRecord::translateIds(idMap);
  OdDbSymTab::translate(idMap, m_layoutId);
}
