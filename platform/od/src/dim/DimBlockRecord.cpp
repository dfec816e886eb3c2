// The anonymous block of a dimension in the drawing: one block record per dimension, created at its
// first recompute and kept; each recompute replaces its contents, reusing entities of the same class.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "../db/DbDatabaseImpl.h"
#include "DbDimension.h"

namespace {
const OdChar kAnonymousDimBlock[] = L"*D";

OdDbBlockTableRecordPtr createDimBlock(OdDbDatabase* db, OdDbObjectId& id) {
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  if (table.isNull()) throw OdError(eWrongObjectType);
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(kAnonymousDimBlock);
  id = table->add(rec.get());
  return rec;
}

// A dimension's writes to its own block are not counted as edits of it; a rebuild that runs inside
// another (from a reactor) hands the block back when it ends.
class RebuildScope {
public:
  RebuildScope(OdDbDatabaseImpl* db, const OdDbObjectId& block) : m_db(db), m_previous(db->setRebuiltBlock(block)) {}
  ~RebuildScope() { m_db->setRebuiltBlock(m_previous); }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;

private:
  OdDbDatabaseImpl* m_db;
  OdDbObjectId m_previous;
};

OdDbObjectIdArray contentsOf(const OdDbBlockTableRecord* rec) {
  OdDbObjectIdArray ids;
  for (OdDbObjectIteratorPtr it = rec->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
  return ids;
}
}  // namespace

void OdDbDimension::syncBlockRecord() {
  OdDbDatabase* db = database();
  if (!db) return;
  OdDbBlockTableRecordPtr rec = dimBlock(OdDb::kForWrite);
  if (rec.isNull()) rec = createDimBlock(db, m_blockId);
  const RebuildScope scope(db->impl(), m_blockId);
  rec->m_inDimBlock = true;
  const OdDbObjectIdArray old = contentsOf(rec.get());
  const OdDbObjectId layerZero = db->getLayerZeroId();
  unsigned i = 0;
  for (const OdDbEntityPtr& piece : m_pieces) {
    OdDbEntityPtr reused;
    if (i < old.size()) reused = OdDbEntity::cast(old[i].openObject(OdDb::kForWrite).get());
    if (!reused.isNull() && reused->isA() == piece->isA()) {
      reused->copyFrom(piece.get());
      reused->setLayer(layerZero);
      reused->m_inDimBlock = true;
      ++i;
      continue;
    }
    // The contents differ from here on: the rest of the old entities go, the new ones are appended.
    for (unsigned j = i; j < old.size(); ++j)
      if (OdDbObjectPtr gone = old[j].openObject(OdDb::kForWrite)) gone->erase();
    i = old.size() + 1;
    OdDbEntityPtr copy = OdDbEntity::cast(piece->clone().get());
    copy->setLayer(layerZero);
    copy->m_inDimBlock = true;
    rec->appendOdDbEntity(copy.get());
  }
  for (unsigned j = i; j < old.size(); ++j)
    if (OdDbObjectPtr gone = old[j].openObject(OdDb::kForWrite)) gone->erase();
  rec.release();  // the record's close belongs to the rebuild too
  m_blockEditsAtSync = db->impl()->dimBlockEdits();
}
