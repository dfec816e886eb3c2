/*
 * Exercises an association record directly, with no edit command involved: its initial state, its
 * slots and flag bits, how it lets go of geometry and of itself, its open-mode checks and its
 * cloning. The fixture gives each test a new database with one line in model space, and references
 * are built against that line. Some tests work on a free record that never enters the database.
 * Those on reactors and open modes need a resident one, so they append an owner and let
 * associate() file the record under it and add the reactors.
 */
#include "DbLeader.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "DimAssocTestUtil.h"

using namespace assoctest;

namespace {

// Multileaders are not part of the SDK's libraries; the record knows them by class name. This test
// registers an entity class of that name unless a library brought the real one.
class StandInMLeader : public OdDbEntity {
public:
  static OdRxClass* cls() {
    // The lookup comes first so that a class already registered under this name is used instead of
    // a second one being made. The static keeps the outcome for the whole run.
    static OdRxClass* c = odrxFindClass(L"OdDbMLeader") ? odrxFindClass(L"OdDbMLeader")
                                                        : odrxNewClass(L"OdDbMLeader", OdDbEntity::desc(), &create);
    return c;
  }
  OdRxClass* isA() const override { return cls(); }
  void copyFrom(const OdRxObject* other) override { OdDbEntity::copyFrom(other); }

private:
  static OdRxObjectPtr create() { return OdRxObjectPtr(new StandInMLeader()); }
};

OdDbEntityPtr newMultiLeader() { return OdDbEntity::cast(StandInMLeader::cls()->create().get()); }

class DimAssocRecord : public ::testing::Test {
protected:
  // Must stay declared before lineId, whose initializer appends to this database; members
  // initialize in declaration order.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId lineId = appendToModelSpace(db, line());

  static OdDbLinePtr line() {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(0, 0, 0));
    l->setEndPoint(OdGePoint3d(10, 0, 0));
    return l;
  }
  // Builds a new reference on every call, so no two slots share one by accident. The point is the
  // line's end, (10,0,0).
  OdDbOsnapPointRefPtr onLine() { return snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0)); }
};

TEST_F(DimAssocRecord, NewRecord_HasNoFlagAndAnEmptyReferenceInEverySlot) {
  OdDbDimAssocPtr record = OdDbDimAssoc::createObject();
  EXPECT_EQ(record->assocFlag(), 0);
  EXPECT_EQ(record->rotatedDimType(), OdDbDimAssoc::kUnknown);
  EXPECT_FALSE(record->isTransSpatial());
  EXPECT_TRUE(record->dimObjId().isNull());
  for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
    OdDbOsnapPointRefPtr ref = record->pointRef(i);
    ASSERT_FALSE(ref.isNull()) << i;
    EXPECT_TRUE(ref->idPath().objectIds().isEmpty());
    EXPECT_TRUE(ref->intIdPath().objectIds().isEmpty());
    EXPECT_FALSE(ref->namesObject());
  }
  // Slots must not share one empty reference, or a write through one would show in the other.
  EXPECT_NE(record->pointRef(0).get(), record->pointRef(1).get());
  EXPECT_TRUE(record->pointRef(-1).isNull());
  EXPECT_TRUE(record->pointRef(4).isNull());
  EXPECT_EQ(record->setPointRef(4, onLine()), eInvalidIndex);
  EXPECT_EQ(record->setPointRef(-1, onLine()), eInvalidIndex);
  // The rejected references name real geometry, so a bit set before the index check would show
  // here.
  EXPECT_EQ(record->assocFlag(), 0);
}

enum class Owner { kNone, kDimension, kLeader, kMultiLeader };
// kEmpty is a reference object that names nothing; kNull is no reference object at all.
enum class Ref { kNamed, kEmpty, kNull };

// Slot n owns the bit 1 << n. Before 9 (bits 0 and 3), naming slot 1 adds 2 and gives 11; before
// 3, emptying slot 1 takes 2 away and leaves 1.
struct FlagCase {
  const char* name;
  Owner owner;
  OdInt32 before;
  int slot;
  Ref ref;
  OdInt32 after;
};

TEST_F(DimAssocRecord, SetPointRef_FlagBitFollowsTheReferenceExceptOnAMultiLeader) {
  const FlagCase cases[] = {
      {"dimension, named reference sets its bit", Owner::kDimension, 0, 2, Ref::kNamed, 4},
      {"dimension, other bits stay", Owner::kDimension, 9, 1, Ref::kNamed, 11},
      {"dimension, empty reference clears the bit", Owner::kDimension, 3, 1, Ref::kEmpty, 1},
      {"dimension, clearing the slot clears the bit", Owner::kDimension, 3, 0, Ref::kNull, 2},
      {"leader, named reference", Owner::kLeader, 0, 0, Ref::kNamed, 1},
      {"leader, empty reference", Owner::kLeader, 1, 0, Ref::kEmpty, 0},
      {"no object yet counts as a dimension", Owner::kNone, 0, 3, Ref::kNamed, 8},
      {"multileader, named reference leaves the flag", Owner::kMultiLeader, 0, 0, Ref::kNamed, 0},
      {"multileader, cleared slot leaves the flag", Owner::kMultiLeader, 2, 1, Ref::kNull, 2},
      {"multileader, empty reference leaves the flag", Owner::kMultiLeader, 4, 2, Ref::kEmpty, 4},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbObjectId ownerId;
    if (c.owner == Owner::kDimension) ownerId = appendToModelSpace(db, OdDbRotatedDimension::createObject());
    if (c.owner == Owner::kLeader) ownerId = appendToModelSpace(db, OdDbLeader::createObject());
    if (c.owner == Owner::kMultiLeader) ownerId = appendToModelSpace(db, newMultiLeader());
    OdDbDimAssocPtr record = OdDbDimAssoc::createObject();
    // Set before the reference, since the owner's class decides whether setPointRef touches the
    // flag. For kNone the id is null.
    record->setDimObjId(ownerId);
    // Seeds bits whose slots name nothing, so a flag recomputed from all the slots would fail the
    // cases that expect other bits to stay.
    record->setAssocFlag(c.before);
    OdDbOsnapPointRefPtr ref = c.ref == Ref::kNamed ? onLine()
                               : c.ref == Ref::kEmpty ? OdDbOsnapPointRef::createObject()
                                                      : OdDbOsnapPointRefPtr();
    ASSERT_EQ(record->setPointRef(c.slot, ref), eOk);
    EXPECT_EQ(record->assocFlag(), c.after);
    // The slot holds the very object passed in, not a copy; for kNull both sides are null.
    EXPECT_EQ(record->pointRef(c.slot).get(), ref.get());
  }
}

// A reference removed for good (a multileader's removed line): the geometry no other slot names lets
// go of the record, and once the record names nothing it goes and its object lets go of it too.
TEST_F(DimAssocRecord, RemovePointRef_TheGeometryLetsGoAndAnEmptiedRecordGoes) {
  const OdDbObjectId otherId = appendToModelSpace(db, line());
  const OdDbObjectId ownerId = appendToModelSpace(db, newMultiLeader());
  // Slots 0 and 2 name the same line by its two ends and slot 1 names the other, so one removal
  // leaves a line still in use and another frees one.
  const OdDbObjectId recordId =
      associate(ownerId, {{0, onLine()}, {1, snapRef(OdDb::kOsModeEnd, pathOf({otherId}), OdGePoint3d(10, 0, 0))},
                          {2, snapRef(OdDb::kOsModeStart, pathOf({lineId}), OdGePoint3d(0, 0, 0))}});
  const auto reacts = [&](const OdDbObjectId& id) { return id.safeOpenObject()->hasPersistentReactor(recordId); };
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId, OdDb::kForWrite);
  EXPECT_EQ(record->removePointRef(4), eInvalidIndex);
  ASSERT_EQ(record->removePointRef(0), eOk);
  // A removed slot reads null, unlike a new record's slot, which holds an empty reference.
  EXPECT_TRUE(record->pointRef(0).isNull());
  EXPECT_TRUE(reacts(lineId));  // slot 2 names it still
  ASSERT_EQ(record->removePointRef(1), eOk);
  EXPECT_FALSE(reacts(otherId));
  EXPECT_TRUE(reacts(ownerId));
  EXPECT_FALSE(record->isErased());
  ASSERT_EQ(record->removePointRef(2), eOk);
  EXPECT_FALSE(reacts(lineId));
  EXPECT_FALSE(reacts(ownerId));
  // The pointer opened before the removals still answers after the record has erased itself.
  EXPECT_TRUE(record->isErased());
}

TEST_F(DimAssocRecord, Setters_OfAResidentRecordNeedItOpenForWrite) {
  OdDbObjectId dimId = appendToModelSpace(db, OdDbRotatedDimension::createObject());
  OdDbObjectId recordId = associate(dimId, {});
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId, OdDb::kForRead);
  // Only a thrown OdError counts: a setter that merely returned an error would yield eOk here and
  // fail the test.
  auto code = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  EXPECT_EQ(code([&] { record->setAssocFlag(1); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { record->setPointRef(0, onLine()); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { record->setDimObjId(OdDbObjectId()); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { record->setRotatedDimType(OdDbDimAssoc::kPerpendicular); }), eNotOpenForWrite);
  EXPECT_EQ(code([&] { record->setTransSpatial(true); }), eNotOpenForWrite);
  EXPECT_EQ(record->assocFlag(), 0);
  EXPECT_EQ(record->dimObjId(), dimId);
  EXPECT_FALSE(record->pointRef(0)->namesObject());
}

TEST_F(DimAssocRecord, Clone_CopiesReferencesAndKeepsLastPointTiesWithinTheCopy) {
  OdDbDimAssocPtr record = OdDbDimAssoc::createObject();
  record->setTransSpatial(true);
  record->setRotatedDimType(OdDbDimAssoc::kParallel);
  OdDbOsnapPointRefPtr first = snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(0, 0, 0));
  OdDbOsnapPointRefPtr second = onLine();
  second->setLastPointRef(first);
  record->setPointRef(0, first);
  record->setPointRef(1, second);

  OdDbDimAssocPtr copy = OdDbDimAssoc::cast(record->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->assocFlag(), 3);
  EXPECT_TRUE(copy->isTransSpatial());
  EXPECT_EQ(copy->rotatedDimType(), OdDbDimAssoc::kParallel);
  EXPECT_NE(copy->pointRef(1).get(), second.get());
  // The tie must lead to the copy's own slot 0; one still leading to the original's reference
  // would join the two records.
  EXPECT_EQ(copy->pointRef(1)->lastPointRef().get(), copy->pointRef(0).get());
  EXPECT_EQ(copy->pointRef(1)->idPath().leafId(), lineId);

  // Edits the copy's reference and flag, then checks that the original still has its point (0,0,0)
  // and flag 3, bits 1 and 2 from slots 0 and 1.
  copy->pointRef(0)->setPoint(OdGePoint3d(5, 5, 0));
  copy->setAssocFlag(0);
  EXPECT_EQ(record->pointRef(0)->point(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(record->assocFlag(), 3);
}

}  // namespace
