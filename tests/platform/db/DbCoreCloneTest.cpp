/*
 * Checks how objects are copied within a drawing and into another, and which ids a purge would let
 * go. Small graphs of dictionary entries, layers and references are built first, then cloned, and
 * the id map filled by the clone is asked where each source object went. The copies are then
 * opened through those ids to see which references were kept, remapped or dropped. The last two
 * tests cover the error for ids of the wrong drawing and the filtering of a purge list.
 */
#include "DbCoreTestObjects.h"
#include "DbLayerTable.h"
#include "DbXrecord.h"

using namespace kydb;

namespace {

// Lists of this type stand in extra parentheses inside the EXPECT macros, because the preprocessor
// would otherwise split the braces at their commas.
typedef std::vector<std::string> Names;

OdDbObjectId newDictIn(OdDbDatabase* db, const OdString& name) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
  return nod->setAt(name, OdDbDictionary::createObject());
}

// The linetype is set explicitly so that a layer cloned to another drawing carries a reference
// that has to be remapped there.
OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name, OdInt16 color) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setColorIndex(color);
  layer->setLinetypeObjectId(db->getLinetypeContinuousId());
  return table->add(layer);
}

// The pair goes in with only its key and compute fills in the rest. A missing key fails the test
// but does not stop it, so a check that something was not mapped must call compute directly, as is
// done for C.
OdDbIdPair pairOf(const OdDbIdMapping& map, const OdDbObjectId& key) {
  OdDbIdPair pair(key);
  EXPECT_TRUE(map.compute(pair));
  return pair;
}

// In the source: A (value 1) references B, owns O, has an extension dictionary whose xrecord
// points at B, and is watched by reactor R; C stands beside them in the same dictionary.
class DbClone : public ::testing::Test {
protected:
  // B is added before A, and the name lists expected below rely on that order: B, A, C. A must
  // also exist before O, which is created with A's id.
  void SetUp() override {
    dict = newDictIn(src, L"KY_SRC");
    b = addToDict(dict, L"B", 2);
    a = addToDict(dict, L"A", 1);
    c = addToDict(dict, L"C", 3);
    o = addObject(src, 5, a);
    r = addReactor(src);
    KyDbTestObjectPtr obj = openObj(a, OdDb::kForWrite);
    obj->setRef(b);
    obj->setOwned(o);
    obj->addPersistentReactor(r);
    // This has to come before the xrecord is stored, since the dictionary opened for it below is
    // the one created here.
    obj->createExtensionDictionary();
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    x->setFromRbChain(OdResBuf::newRb(OdResBuf::kDxfHardPointerId, b));
    OdDbDictionary::cast(obj->extensionDictionary().safeOpenObject(OdDb::kForWrite).get())->setAt(L"X", x);
  }
  // The object the xrecord "X" of id's extension dictionary points at.
  static OdDbObjectId xrecordTarget(const OdDbObjectId& id) {
    OdDbDictionaryPtr ext = OdDbDictionary::cast(openObj(id)->extensionDictionary().safeOpenObject().get());
    OdDbXrecordPtr x = OdDbXrecord::cast(ext->getAt(L"X", OdDb::kForRead).get());
    return x->rbChain()->getObjectId();
  }

  OdDbDatabasePtr src = OdDbDatabase::createObject();
  OdDbObjectId dict, a, b, c, o, r;
};

TEST_F(DbClone, DeepClone_CopiesWhatTheObjectOwnsAndKeepsItsReferences) {
  // The mark comes after everything SetUp made, so the undo at the end takes back the clone and
  // the changed value but leaves B, A and C.
  src->startUndoRecord();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  src->deepCloneObjects(OdDbObjectIdArray{a}, dict, *map);

  const OdDbIdPair pa = pairOf(*map, a);
  const OdDbObjectId copy = pa.value();
  EXPECT_TRUE(pa.isCloned());
  EXPECT_TRUE(pa.isPrimary());
  // The copy goes into the dictionary that already holds A, so it gets the free name A$1 and is
  // appended at the end.
  EXPECT_EQ(entryNames(dict), (Names{"B", "A", "C", "A$1"}));
  EXPECT_EQ(valueOf(copy), 1);
  EXPECT_EQ(openObj(copy)->ref(), b);  // within the drawing a reference stays as it is

  const OdDbObjectId ownedCopy = openObj(copy)->owned();
  EXPECT_NE(ownedCopy, o);
  EXPECT_EQ(openObj(ownedCopy)->ownerId(), copy);
  EXPECT_EQ(valueOf(ownedCopy), 5);
  // O was reached through A's ownership and was not in the list passed in, so its pair is not
  // primary.
  EXPECT_FALSE(pairOf(*map, o).isPrimary());

  const OdDbObjectId extCopy = openObj(copy)->extensionDictionary();
  EXPECT_NE(extCopy, openObj(a)->extensionDictionary());
  EXPECT_EQ(extCopy.safeOpenObject()->ownerId(), copy);
  EXPECT_EQ(xrecordTarget(copy), b);
  EXPECT_TRUE(openObj(copy)->getPersistentReactors().isEmpty());  // R was not copied

  // Writing to the copy shows that it has its own data, as A still reads 1.
  setValue(copy, 9);
  EXPECT_EQ(valueOf(a), 1);

  src->undo();
  EXPECT_EQ(entryNames(dict), (Names{"B", "A", "C"}));
  // The ids outlive the undo; the objects behind them now count as erased.
  EXPECT_TRUE(copy.isErased());
  EXPECT_TRUE(ownedCopy.isErased());
}

TEST_F(DbClone, WblockClone_IntoAnotherDrawingFollowsAndRemapsReferences) {
  OdDbDatabasePtr dst = OdDbDatabase::createObject();
  const OdDbObjectId target = newDictIn(dst, L"KY_DST");
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  map->setDestDb(dst);
  src->wblockCloneObjects(OdDbObjectIdArray{a}, target, *map, OdDb::kDrcIgnore);

  const OdDbObjectId copy = pairOf(*map, a).value();
  EXPECT_EQ(copy.database(), dst.get());
  EXPECT_EQ(entryNames(target), (Names{"A"}));

  // B came along, into a dictionary of the same name made for it; C did not.
  const OdDbIdPair pb = pairOf(*map, b);
  // B is copied because A refers to it, and it is not primary because only A was requested.
  EXPECT_TRUE(pb.isCloned());
  EXPECT_FALSE(pb.isPrimary());
  EXPECT_EQ(openObj(copy)->ref(), pb.value());
  EXPECT_EQ(pb.value().database(), dst.get());
  EXPECT_EQ(valueOf(pb.value()), 2);
  const OdDbObjectId dictCopy = openObj(pb.value())->ownerId();
  EXPECT_EQ(entryNames(dictCopy), (Names{"B"}));
  EXPECT_EQ(OdDbDictionary::cast(dst->getNamedObjectsDictionaryId().safeOpenObject().get())->getAt(L"KY_SRC"), dictCopy);
  OdDbIdPair pc(c);
  // C shares B's dictionary, but nothing copied refers to it, so being a neighbour is not enough
  // to bring it along.
  EXPECT_FALSE(map->compute(pc));

  EXPECT_EQ(openObj(openObj(copy)->owned())->ownerId(), copy);
  EXPECT_EQ(xrecordTarget(copy), pb.value());
  EXPECT_EQ(openObj(copy)->getPersistentReactors().size(), 0u);

  // Every pair of the walk is one the lookup knows.
  int pairs = 0;
  for (OdDbIdMappingIterPtr it = map->newIterator(); !it->done(); it->next()) {
    OdDbIdPair p;
    ASSERT_TRUE(it->getMap(p));
    // A fresh pair holding only the key is used, so its value can come only from the lookup.
    OdDbIdPair q(p.key());
    EXPECT_TRUE(map->compute(q));
    EXPECT_EQ(q.value(), p.value());
    ++pairs;
  }
  // A, B, O, the extension dictionary and its xrecord make five, so the map must hold at least one
  // pair more.
  EXPECT_GT(pairs, 5);
}

TEST(DbCloneRecords, WblockClone_DuplicateRecordsByName) {
  // Colour tells whose data survived, and the id tells whose record it is. Ignore keeps the
  // destination's record with colour 5, replace keeps its id but gives it the source's colour 1,
  // and mangling adds a second record with colour 1.
  struct Case {
    OdDb::DuplicateRecordCloning drc;
    bool sameRecord;   // the reference lands on the destination's own "Walls"
    OdInt16 color;     // of the record the reference lands on
    bool cloned;
  };
  const Case cases[] = {
      {OdDb::kDrcIgnore, true, 5, false},
      {OdDb::kDrcReplace, true, 1, true},
      {OdDb::kDrcMangleName, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.drc));
    // Both drawings are new for each case, since a clone changes the destination's layers.
    OdDbDatabasePtr src = OdDbDatabase::createObject();
    OdDbDatabasePtr dst = OdDbDatabase::createObject();
    const OdDbObjectId walls = addLayer(src, L"Walls", 1);
    const OdDbObjectId doors = addLayer(src, L"Doors", 2);
    // The different case shows that names are matched without regard to it: "Walls" collides with
    // "WALLS".
    const OdDbObjectId dstWalls = addLayer(dst, L"WALLS", 5);
    const OdDbObjectId dict = newDictIn(src, L"KY_SRC");
    const OdDbObjectId obj1 = addToDict(dict, L"ONE", 1);
    const OdDbObjectId obj2 = addToDict(dict, L"TWO", 2);
    openObj(obj1, OdDb::kForWrite)->setRef(walls);
    openObj(obj2, OdDb::kForWrite)->setRef(doors);

    OdDbIdMappingPtr map = OdDbIdMapping::createObject();
    src->wblockCloneObjects(OdDbObjectIdArray{obj1, obj2}, newDictIn(dst, L"KY_DST"), *map, c.drc);
    const OdDbObjectId landed = openObj(pairOf(*map, obj1).value())->ref();
    EXPECT_EQ(landed == dstWalls, c.sameRecord);
    // Under ignore the source layer still has a pair in the map, though it is not marked as
    // cloned.
    EXPECT_EQ(pairOf(*map, walls).isCloned(), c.cloned);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(landed.safeOpenObject().get());
    EXPECT_EQ(layer->colorIndex(), c.color);
    EXPECT_EQ(layer->database(), dst.get());
    if (!c.sameRecord) {
      EXPECT_EQ(layer->getName(), OdString(L"$0$Walls"));
    }
    EXPECT_EQ(layer->linetypeObjectId(), dst->getLinetypeContinuousId());  // a standard record maps to its own

    // A name the destination lacks is simply copied.
    const OdDbObjectId doorsCopy = openObj(pairOf(*map, obj2).value())->ref();
    EXPECT_EQ(OdDbLayerTableRecord::cast(doorsCopy.safeOpenObject().get())->getName(), OdString(L"Doors"));
    EXPECT_EQ(doorsCopy.database(), dst.get());
  }
}

TEST(DbCloneRecords, CloningRefusesIdsOfAnotherDrawing) {
  OdDbDatabasePtr one = OdDbDatabase::createObject();
  OdDbDatabasePtr two = OdDbDatabase::createObject();
  const OdDbObjectId id = addObject(one, 1);
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // A deep clone stays within one drawing, so an owner in the other is refused. The second call
  // fails from the other side: the id does not belong to the drawing it is called on.
  EXPECT_EQ(errorOf([&] { one->deepCloneObjects(OdDbObjectIdArray{id}, two->getNamedObjectsDictionaryId(), *map); }),
            eWrongDatabase);
  EXPECT_EQ(errorOf([&] {
              two->wblockCloneObjects(OdDbObjectIdArray{id}, one->getNamedObjectsDictionaryId(), *map, OdDb::kDrcIgnore);
            }),
            eWrongDatabase);
}

TEST(DbPurge, KeepsOnlyWhatNothingLiveReferences) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId used = addLayer(db, L"Used", 1);
  const OdDbObjectId unused = addLayer(db, L"Unused", 2);
  const OdDbObjectId current = addLayer(db, L"Current", 3);
  const OdDbObjectId byErased = addLayer(db, L"ByErased", 4);
  const OdDbObjectId dict = newDictIn(db, L"KY_DATA");
  openObj(addToDict(dict, L"LIVE", 1), OdDb::kForWrite)->setRef(used);
  const OdDbObjectId gone = addToDict(dict, L"GONE", 2);
  openObj(gone, OdDb::kForWrite)->setRef(byErased);
  // The reference is set before erasing, so ByErased is still named by an object, but only by an
  // erased one.
  openObj(gone, OdDb::kForWrite)->erase();
  const OdDbObjectId lonely = addToDict(dict, L"LONELY", 3);
  db->setCLAYER(current);

  OdDbObjectIdArray ids{used, unused, current, byErased, db->getLayerZeroId(), lonely, gone};
  db->purge(ids);
  // The array is filtered in place and keeps its order. Used is held by LIVE, Current by the
  // header variable, layer zero cannot be purged and GONE is already erased. LONELY stays because
  // its dictionary entry does not count as a reference.
  EXPECT_EQ(ids, (OdDbObjectIdArray{unused, byErased, lonely}));
}

}  // namespace
