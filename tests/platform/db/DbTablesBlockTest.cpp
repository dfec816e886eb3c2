/*
 * Checks how a block table record holds its objects: the order and ownership of appended ones,
 * walks, erase and undo, refused appends, cloning, and the list of references to a block. Each
 * test starts from a fresh database, fills a block through append and reads it back as a list of
 * ids through contents. Both helpers open the block by id and let go of it on return, so the next
 * call can open it again in whatever mode it needs.
 */
#include "../../../platform/od/src/db/DbSymbolTablesImpl.h"
#include "DbBlockTable.h"
#include "DbTablesTestUtil.h"

using namespace kytest;

namespace {

// A plain drawing object standing in for an entity; with a target it refers to a block the way a
// block reference does.
class KyTablesThing : public OdDbObject {
  ODRX_DECLARE_MEMBERS(KyTablesThing);
  OdDbObjectId target;
  // Adds target after the base class's ids, and nothing when it is null. The reference test relies
  // on this being read from the current target: once target changes, the old block is no longer
  // among the ids.
  void getReferencedIds(OdDbObjectIdArray& ids) const override {
    OdDbObject::getReferencedIds(ids);
    if (!target.isNull()) ids.append(target);
  }
};
ODRX_DEFINE_MEMBERS(KyTablesThing, OdDbObject)

class DbTablesBlock : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  OdDbObjectId append(const OdDbObjectId& blockId, const OdDbObjectId& target = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(blockId, OdDb::kForWrite);
    OdSmartPtr<KyTablesThing> thing = KyTablesThing::createObject();
    // Set before the append, while the object is in no database yet and needs no write open.
    thing->target = target;
    return odDbBlockAppend(block, thing);
  }
  std::vector<OdDbObjectId> contents(const OdDbObjectId& blockId, bool forward = true, bool skipErased = true) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(blockId);
    // The same two flags go to newIterator and to each step, so the start and the rest of the walk
    // agree on direction and on erased objects.
    for (OdDbObjectIteratorPtr it = block->newIterator(forward, skipErased); !it->done(); it->step(forward, skipErased))
      ids.push_back(it->objectId());
    return ids;
  }
};

TEST_F(DbTablesBlock, Append_ObjectsFollowInOrderOwnedByTheBlock) {
  const OdDbObjectId ms = db->getModelSpaceId();
  std::vector<OdDbObjectId> added;
  for (int i = 0; i < 5; ++i) added.push_back(append(ms));
  EXPECT_EQ(contents(ms), added);
  EXPECT_EQ(contents(ms, false), std::vector<OdDbObjectId>(added.rbegin(), added.rend()));
  for (const OdDbObjectId& id : added) {
    EXPECT_EQ(id.database(), db.get());
    EXPECT_EQ(id.safeOpenObject()->ownerId(), ms);
  }
  EXPECT_TRUE(contents(db->getPaperSpaceId()).empty());
}

TEST_F(DbTablesBlock, AWalk_SeesTheContentsAsTheyWereWhenItStarted) {
  const OdDbObjectId ms = db->getModelSpaceId();
  const OdDbObjectId a = append(ms), b = append(ms);
  // The block pointer is a temporary that ends with this statement. The walk lives on without it,
  // and the appends below can open the block for write.
  OdDbObjectIteratorPtr walk = openAs<OdDbBlockTableRecord>(ms)->newIterator();
  // Changes of the block while the walk runs: an append before the first step, an erase and
  // another append after it.
  const OdDbObjectId c = append(ms);
  std::vector<OdDbObjectId> seen{walk->objectId()};
  eraseObject(b);
  const OdDbObjectId d = append(ms);
  // Stepping with skipErased false still reports b, erased after the walk began, while c and d
  // stay out because they came later. The walk gives a, b; a new one gives a, c, d.
  for (walk->step(true, false); !walk->done(); walk->step(true, false)) seen.push_back(walk->objectId());
  EXPECT_EQ(seen, (std::vector<OdDbObjectId>{a, b}));
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a, c, d}));
}

TEST_F(DbTablesBlock, EraseAndUndo_KeepTheOrder) {
  const OdDbObjectId ms = db->getModelSpaceId();
  const OdDbObjectId a = append(ms), b = append(ms), c = append(ms), d = append(ms);
  db->startUndoRecord();
  eraseObject(b);
  eraseObject(d);
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a, c}));
  // With erased objects included, b and d show up in their old places: erasing marks them and does
  // not move the others.
  EXPECT_EQ(contents(ms, true, false), (std::vector<OdDbObjectId>{a, b, c, d}));
  // Both erases belong to one record, so a single undo brings both back.
  db->undo();
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a, b, c, d}));
}

TEST_F(DbTablesBlock, UndoOfAppend_TakesTheObjectOutOfTheBlock) {
  const OdDbObjectId ms = db->getModelSpaceId();
  const OdDbObjectId a = append(ms);
  db->startUndoRecord();
  const OdDbObjectId undone = append(ms);
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a, undone}));
  db->undo();
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a}));
  // Even a walk that includes erased objects misses the undone one: undoing an append removes the
  // entry, where an erase would leave it behind.
  EXPECT_EQ(contents(ms, true, false), (std::vector<OdDbObjectId>{a}));
  const OdDbObjectId next = append(ms);
  EXPECT_EQ(contents(ms), (std::vector<OdDbObjectId>{a, next}));
}

TEST_F(DbTablesBlock, Append_RefusesWhatCannotEnterTheBlock) {
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  OdDbBlockTableRecordPtr ms = openAs<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
  // Appended through the pointer already held, since the append helper would open the same block
  // for write a second time.
  const OdDbObjectId resident = odDbBlockAppend(ms, KyTablesThing::createObject());
  OdDbObjectPtr residentObj = resident.safeOpenObject();
  OdSmartPtr<KyTablesThing> fresh = KyTablesThing::createObject();

  EXPECT_EQ(errorOf([&] { ms->appendOdDbEntity(nullptr); }), eNullEntityPointer);
  EXPECT_EQ(errorOf([&] { odDbBlockAppend(loose, fresh); }), eMustFirstAddBlockToDb);
  EXPECT_EQ(errorOf([&] { odDbBlockAppend(ms, residentObj); }), eAlreadyInDb);
  // The write open ends here, so that the next append meets a block that is open for read only.
  ms.release();
  OdDbBlockTableRecordPtr readOnly = openAs<OdDbBlockTableRecord>(db->getModelSpaceId());
  EXPECT_EQ(errorOf([&] { odDbBlockAppend(readOnly, fresh); }), eNotOpenForWrite);
  // Two of the refused appends were given fresh, and it must still be outside the database.
  EXPECT_FALSE(fresh->isDBRO());
  EXPECT_EQ(contents(db->getModelSpaceId()), (std::vector<OdDbObjectId>{resident}));
}

TEST_F(DbTablesBlock, Clone_CopiesTheBlocksDataButNotItsEntities) {
  const OdDbObjectId ms = db->getModelSpaceId();
  append(ms);
  {
    // The inner scope ends the write open before the block is opened again for cloning.
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(ms, OdDb::kForWrite);
    block->setOrigin(OdGePoint3d(1, 2, 3));
    block->setComments(L"main");
    block->setBlockInsertUnits(OdDb::kUnitsMillimeters);
  }
  OdDbBlockTableRecordPtr copy = OdDbBlockTableRecordPtr(openAs<OdDbBlockTableRecord>(ms)->clone().get());
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_EQ(copy->getName(), OdString(L"*Model_Space"));
  EXPECT_EQ(copy->origin(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(copy->comments(), OdString(L"main"));
  EXPECT_EQ(copy->blockInsertUnits(), OdDb::kUnitsMillimeters);
  EXPECT_TRUE(copy->newIterator()->done());
}

TEST_F(DbTablesBlock, BlockReferenceIds_LiveReferencesThatStillReferToTheBlock) {
  const OdDbObjectId blocks = db->getBlockTableId(), ms = db->getModelSpaceId();
  const OdDbObjectId door = addRecord<OdDbBlockTableRecord>(blocks, L"Door");
  const OdDbObjectId house = addRecord<OdDbBlockTableRecord>(blocks, L"House");
  const OdDbObjectId direct = append(ms, door), moved = append(ms, door), erased = append(ms, door);
  const OdDbObjectId nested = append(house, door), houseRef = append(ms, house);
  {
    OdDbBlockTableRecordPtr doorBlock = openAs<OdDbBlockTableRecord>(door);
    // The things are plain objects, so the test registers the references itself. The id direct is
    // noted twice and expected once in the result.
    for (const OdDbObjectId& id : {direct, moved, erased, nested, direct}) doorBlock->noteBlockReference(id);
    openAs<OdDbBlockTableRecord>(house)->noteBlockReference(houseRef);
  }
  // Still noted with door but now pointing at house, so door's list must drop it, as it drops the
  // erased one.
  openAs<KyTablesThing>(moved, OdDb::kForWrite)->target = house;
  eraseObject(erased);

  OdDbObjectIdArray ids;
  openAs<OdDbBlockTableRecord>(door)->getBlockReferenceIds(ids);
  EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()), (std::vector<OdDbObjectId>{direct, nested}));
  // With false, indirect references count too: house contains nested, a reference to door, so
  // houseRef, which places house, is added. The thing moved also targets house but was never noted
  // there and stays out.
  openAs<OdDbBlockTableRecord>(door)->getBlockReferenceIds(ids, false);
  EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()), (std::vector<OdDbObjectId>{direct, nested, houseRef}));
}

}  // namespace
