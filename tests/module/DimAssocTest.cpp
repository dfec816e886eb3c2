// Association records of dimensions, leaders and multileaders: what is written under
// "ACAD_DIMASSOC", which objects the record reacts to, and that the drawing then moves the object
// with its geometry.
#include "CoreFixture.h"
#include "Db2dPolyline.h"
#include "DbDimAssoc.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "DbPolyline.h"

using namespace coretest;

namespace {

// Passes lists of snapped points to the static association writers, then finds the record through
// the extension dictionary of the dimension or leader and checks its references, its flag and the
// reactors on the geometry. Some tests go on to edit a line and expect the dimension's points to
// follow. The leader and multileader fixtures build on DimAssocTest, whose two lines and current
// dimension are the shared state. Tests that need a dimension without earlier references put a new
// one in dimId, because a later write to the same dimension builds on the record already there.
const OdString kAssoc(L"ACAD_DIMASSOC");

class DimAssocTest : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    lineA = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    lineB = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(8, 5, 0));
    dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, -3, 0));
  }
  // The dimension is open for write just for this call. The pointer closes it on return, so
  // callers can read the record and the dimension afresh. The result is the writer's own.
  bool write(const std::vector<PointInfo>& points) {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(dimId, OdDb::kForWrite);
    return CKyCommandAbstractDim::writeDimAssoc(dim, points);
  }
  OdDbDimAssocPtr record(const OdDbObjectId& owner) const { return odOpen<OdDbDimAssoc>(recordOf(owner, kAssoc)); }
  OdDbRotatedDimensionPtr dim() const { return odOpen<OdDbRotatedDimension>(dimId); }
  // An empty slot and a reference that names no object both come back as an empty array, so a test
  // that expects an empty path accepts either.
  static OdDbObjectIdArray refPath(const OdDbDimAssoc* rec, int slot) {
    OdDbOsnapPointRefPtr ref = rec->pointRef(slot);
    return ref.isNull() ? OdDbObjectIdArray() : ref->idPath().objectIds();
  }
  // The temporary pointer closes the line at the end of the statement, so the edit is complete
  // before the caller reads the dimension again.
  static void moveEnd(const OdDbObjectId& line, const OdGePoint3d& end) {
    odOpen<OdDbLine>(line, OdDb::kForWrite)->setEndPoint(end);
  }
  static void moveStart(const OdDbObjectId& line, const OdGePoint3d& start) {
    odOpen<OdDbLine>(line, OdDb::kForWrite)->setStartPoint(start);
  }
  // Both ends of line A, as the linear command records its two points.
  bool associateBothEnds() {
    // The last argument of snapped() is the list index of the point this one refers back to, and a
    // negative index means none. The first point has -1, and the second has 0 and so refers to the
    // first.
    return write({snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 0, 0), {lineA}, -1),
                  snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {lineA}, 0)});
  }

  OdDbObjectId lineA, lineB, dimId;
};

}  // namespace

// Flag 3 is bit 1 for the first point plus bit 2 for the second. The record is released before the
// line is moved and written again, so its id is saved first for the comparison at the end.
TEST_F(DimAssocTest, TwoPointsOnOneLine_ARecordThatMovesTheDimensionWithTheLine) {
  ASSERT_TRUE(associateBothEnds());
  OdDbDimAssocPtr rec = record(dimId);
  ASSERT_FALSE(rec.isNull());
  EXPECT_EQ(rec->dimObjId(), dimId);
  EXPECT_EQ(rec->rotatedDimType(), OdDbDimAssoc::kParallel);
  EXPECT_EQ(rec->assocFlag(), 3);
  EXPECT_EQ(refPath(rec, 0), ids({lineA}));
  EXPECT_EQ(refPath(rec, 1), ids({lineA}));
  // Compares the pointers themselves: the second reference must share the object in slot 0, not
  // hold an equal copy of it.
  EXPECT_EQ(rec->pointRef(1)->lastPointRef().get(), rec->pointRef(0).get());
  EXPECT_TRUE(rec->pointRef(0)->lastPointRef().isNull());
  EXPECT_TRUE(reactsTo(lineA, rec->objectId()));
  EXPECT_TRUE(reactsTo(dimId, rec->objectId()));
  const OdDbObjectId recordId = rec->objectId();
  rec.release();

  moveEnd(lineA, OdGePoint3d(12, 0, 0));
  EXPECT_TRUE(samePoint(dim()->xLine2Point(), OdGePoint3d(12, 0, 0)));
  // A second write reuses the record.
  ASSERT_TRUE(associateBothEnds());
  EXPECT_EQ(recordOf(dimId, kAssoc), recordId);
}

// A default point and a point with an empty path both count as nothing to associate. The writer
// has to find this out before it touches the dimension, since not even an extension dictionary may
// be left behind. A null dimension is refused as well, although its point is usable.
TEST_F(DimAssocTest, NothingToAssociate_ChangesNothing) {
  EXPECT_FALSE(write({}));
  EXPECT_FALSE(write({PointInfo(), snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 0, 0), {})}));
  EXPECT_TRUE(dim()->extensionDictionary().isNull());
  EXPECT_FALSE(CKyCommandAbstractDim::writeDimAssoc(OdDbDimensionPtr(), {snapped(OdDb::kOsModeEnd, OdGePoint3d(), {lineA})}));
}

// The record reacts to the entity itself, to the outermost block reference that holds it, or through
// a paper-space viewport to the viewport and what follows it in the path.
TEST_F(DimAssocTest, Reactors_OnTheEntityItsOutermostReferenceOrTheViewportAndTheNextObject) {
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(0, 20, 0));
  const OdDbObjectId vp = addViewport();
  // TILEMODE true makes model space current, so the dimensions and points below are made there
  // once the viewport exists.
  db()->setTILEMODE(true);
  struct PlacementCase {
    const char* name;
    OdDbObjectIdArray path;
    std::vector<OdDbObjectId> reacting, notReacting;
    bool transSpatial;
  };
  const PlacementCase cases[] = {
      {"entity", ids({lineB}), {lineB}, {}, false},
      {"nested", ids({ref, inner}), {ref}, {inner}, false},
      {"through a viewport", ids({vp, lineB}), {vp, lineB}, {}, true},
      {"through a viewport into a block", ids({vp, ref, inner}), {vp, ref}, {inner}, true},
  };
  for (const PlacementCase& c : cases) {
    // A new dimension for each case starts without a record, so no reference or reactor from the
    // case before can affect the checks.
    dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(4, -3, 0));
    PointInfo point = snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 5, 0), {}, -1);
    // snapped() takes its path as an initializer list, which cannot be filled from an array at run
    // time. The point is therefore made with an empty path and given the case's path here.
    point.mainEntity.path = c.path;
    ASSERT_TRUE(write({point})) << c.name;
    OdDbDimAssocPtr rec = record(dimId);
    ASSERT_FALSE(rec.isNull()) << c.name;
    EXPECT_EQ(refPath(rec, 0), c.path) << c.name;
    for (const OdDbObjectId& id : c.reacting) EXPECT_TRUE(reactsTo(id, rec->objectId())) << c.name;
    for (const OdDbObjectId& id : c.notReacting) EXPECT_FALSE(reactsTo(id, rec->objectId())) << c.name;
    EXPECT_EQ(rec->isTransSpatial(), c.transSpatial) << c.name;
  }
}

// The two entities are kept apart in the reference: the main one is in idPath and the crossing one
// in intIdPath. Both need the reactor, because moving either line moves the intersection.
TEST_F(DimAssocTest, Reactors_AlsoOnTheSecondEntityOfAnIntersection) {
  const OdDbObjectId cross = addLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
  ASSERT_TRUE(write({snapped(OdDb::kOsModeIntersec, OdGePoint3d(5, 0, 0), {lineA}, -1, {cross})}));
  OdDbDimAssocPtr rec = record(dimId);
  EXPECT_TRUE(reactsTo(lineA, rec->objectId()));
  EXPECT_TRUE(reactsTo(cross, rec->objectId()));
  EXPECT_EQ(rec->pointRef(0)->intIdPath().objectIds(), ids({cross}));
}

// Re-association of the second point only: the first slot keeps its reference, and the line it
// names keeps the record as a reactor, so the dimension goes on following both lines.
TEST_F(DimAssocTest, Reassociation_KeepsTheSlotsItIsNotGivenAndTheirReactors) {
  ASSERT_TRUE(associateBothEnds());
  // The default point in first place means "leave slot 0 alone", not "clear it". The new second
  // point still has index 0 as its last point, although that point is not given in this list. Line
  // A now serves slot 0 alone, so moving its start moves the dimension and moving its end does
  // not.
  ASSERT_TRUE(write({PointInfo(), snapped(OdDb::kOsModeEnd, OdGePoint3d(8, 5, 0), {lineB}, 0)}));
  OdDbDimAssocPtr rec = record(dimId);
  EXPECT_EQ(refPath(rec, 0), ids({lineA}));
  EXPECT_EQ(refPath(rec, 1), ids({lineB}));
  EXPECT_TRUE(reactsTo(lineA, rec->objectId()));
  EXPECT_TRUE(reactsTo(lineB, rec->objectId()));
  rec.release();

  moveStart(lineA, OdGePoint3d(-2, 0, 0));
  EXPECT_TRUE(samePoint(dim()->xLine1Point(), OdGePoint3d(-2, 0, 0)));
  moveEnd(lineB, OdGePoint3d(9, 5, 0));
  EXPECT_TRUE(samePoint(dim()->xLine2Point(), OdGePoint3d(9, 5, 0)));
  // The line the second point left no longer moves it.
  moveEnd(lineA, OdGePoint3d(20, 0, 0));
  EXPECT_TRUE(samePoint(dim()->xLine2Point(), OdGePoint3d(9, 5, 0)));
}

// A replaced reference takes the record off every object it was made a reactor of for it: the
// viewport and the entity behind it, and both entities of an intersection.
TEST_F(DimAssocTest, Reassociation_TakesTheOldReactorsOffEveryObjectTheyWereOn) {
  const OdDbObjectId vp = addViewport();
  db()->setTILEMODE(true);
  const OdDbObjectId cross = addLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
  struct OldCase {
    const char* name;
    PointInfo old;
    std::vector<OdDbObjectId> released;
  };
  const OldCase cases[] = {
      {"through a viewport", snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 0, 0), {vp, lineA}, -1), {vp, lineA}},
      {"intersection", snapped(OdDb::kOsModeIntersec, OdGePoint3d(5, 0, 0), {lineA}, -1, {cross}), {lineA, cross}},
  };
  for (const OldCase& c : cases) {
    dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(4, -3, 0));
    ASSERT_TRUE(write({c.old})) << c.name;
    const OdDbObjectId recordId = recordOf(dimId, kAssoc);
    // Proves that the reactors were there before the second write. Without this, the checks that
    // they are gone would also pass if they had never been added.
    for (const OdDbObjectId& id : c.released) ASSERT_TRUE(reactsTo(id, recordId)) << c.name;
    ASSERT_TRUE(write({snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 5, 0), {lineB}, -1)})) << c.name;
    for (const OdDbObjectId& id : c.released) EXPECT_FALSE(reactsTo(id, recordId)) << c.name;
    EXPECT_TRUE(reactsTo(lineB, recordId)) << c.name;
  }
}

// The index can name a point off all geometry, a point later in the list or no point at all. In
// the first case slot 1 gets a last-point reference that carries the coordinates 1,2 and an empty
// path, so the position is kept even though no object can be followed.
TEST_F(DimAssocTest, LastPointReferences_InTurnDeferredAndOutOfRange) {
  // Only the second point lies on geometry: its last-point reference carries the first point alone.
  ASSERT_TRUE(write({snapped(OdDb::kOsModeEnd, OdGePoint3d(1, 2, 0), {}, -1),
                     snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {lineA}, 0)}));
  OdDbDimAssocPtr rec = record(dimId);
  OdDbOsnapPointRefPtr last = rec->pointRef(1)->lastPointRef();
  ASSERT_FALSE(last.isNull());
  EXPECT_TRUE(samePoint(last->point(), OdGePoint3d(1, 2, 0)));
  EXPECT_TRUE(last->idPath().objectIds().isEmpty());
  rec.release();

  // The first point refers to the second: the second is written first.
  dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(4, -3, 0));
  // Slot 0 can share the reference of slot 1 only if that one exists already, so the order of
  // writing follows the indexes and not the list.
  ASSERT_TRUE(write({snapped(OdDb::kOsModePerp, OdGePoint3d(0, 5, 0), {lineB}, 1),
                     snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {lineA}, -2)}));
  rec = record(dimId);
  EXPECT_EQ(rec->pointRef(0)->lastPointRef().get(), rec->pointRef(1).get());
  EXPECT_TRUE(rec->pointRef(1)->lastPointRef().isNull());
  rec.release();

  // An index that names no point of the list counts as none.
  dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(8, 0, 0), OdGePoint3d(4, -3, 0));
  // The list has two points, so the valid indexes are 0 and 1. Index 5 is far outside and 2 is
  // just past the end. Both points must still be written with their own paths.
  ASSERT_TRUE(write({snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 5, 0), {lineB}, 5),
                     snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {lineA}, 2)}));
  rec = record(dimId);
  EXPECT_EQ(refPath(rec, 0), ids({lineB}));
  EXPECT_EQ(refPath(rec, 1), ids({lineA}));
  EXPECT_TRUE(rec->pointRef(0)->lastPointRef().isNull());
  EXPECT_TRUE(rec->pointRef(1)->lastPointRef().isNull());
}

// The point names line A, so it passes the test for something to associate, but its snap mode 0 is
// then refused. The result is still true and the record stays, with an empty slot and no reactor
// on the line. A true result therefore does not prove that a reference was written.
TEST_F(DimAssocTest, RefusedPoints_StillLeaveTheRecordOnTheDimension) {
  ASSERT_TRUE(write({snapped(static_cast<OdDb::OsnapMode>(0), OdGePoint3d(0, 0, 0), {lineA}, -1)}));
  OdDbDimAssocPtr rec = record(dimId);
  ASSERT_FALSE(rec.isNull());
  EXPECT_TRUE(refPath(rec, 0).isEmpty());
  EXPECT_TRUE(reactsTo(dimId, rec->objectId()));
  EXPECT_FALSE(reactsTo(lineA, rec->objectId()));
}

// Adds a leader whose first vertex lies on the end of line A at 10,0, the point the first
// association uses.
class LeaderAssocTest : public DimAssocTest {
protected:
  void SetUp() override {
    DimAssocTest::SetUp();
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->appendVertex(OdGePoint3d(10, 0, 0));
    leader->appendVertex(OdGePoint3d(15, 5, 0));
    leaderId = add(leader);
  }
  bool writeLeader(const std::vector<PointInfo>& points) {
    return CKyCommandAbstractDim::writeDimAssocPL(odOpen<OdDbLeader>(leaderId, OdDb::kForWrite), points);
  }
  OdDbObjectId leaderId;
};

// Each association of a leader makes a new record; the record it replaces is erased and reacts to
// nothing any more, so it cannot move the leader with the old geometry.
TEST_F(LeaderAssocTest, EachWriteMakesANewRecordAndRetiresTheOld) {
  EXPECT_FALSE(writeLeader({}));
  EXPECT_FALSE(writeLeader({PointInfo()}));
  ASSERT_TRUE(writeLeader({snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {lineA})}));
  const OdDbObjectId first = recordOf(leaderId, kAssoc);
  EXPECT_TRUE(reactsTo(lineA, first));
  EXPECT_TRUE(reactsTo(leaderId, first));

  // The same dictionary key now leads to the new record. This differs from a dimension, where a
  // second write keeps the record and its id, so code that holds the id of a leader's record must
  // look it up again after each write.
  ASSERT_TRUE(writeLeader({snapped(OdDb::kOsModeEnd, OdGePoint3d(8, 5, 0), {lineB})}));
  const OdDbObjectId second = recordOf(leaderId, kAssoc);
  ASSERT_NE(second, first);
  EXPECT_TRUE(first.isErased());
  EXPECT_FALSE(reactsTo(lineA, first));
  EXPECT_FALSE(reactsTo(leaderId, first));
  EXPECT_TRUE(reactsTo(lineB, second));
  EXPECT_TRUE(reactsTo(leaderId, second));
  EXPECT_EQ(refPath(record(leaderId), 0), ids({lineB}));
}

// Start and end snaps on both kinds of polyline are stored as near snaps, while a polyline
// midpoint and the end of a plain line keep their mode. The cases can share one leader because
// each write makes a new record, so slot 0 holds the current case.
TEST_F(LeaderAssocTest, PolylineEnds_AreWrittenAsNearPointSnaps) {
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(0, 10));
  pl->addVertexAt(1, OdGePoint2d(10, 10));
  const OdDbObjectId polyline = add(pl);
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::createObject();
  const OdDbObjectId heavyId = add(heavy);
  for (const OdGePoint3d& p : {OdGePoint3d(0, 30, 0), OdGePoint3d(10, 30, 0)}) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(p);
    odOpen<OdDb2dPolyline>(heavyId, OdDb::kForWrite)->appendVertex(v);
  }
  struct SnapCase {
    const char* name;
    OdDbObjectId entity;
    OdDb::OsnapMode mode, written;
    OdGePoint3d point;
  };
  const SnapCase cases[] = {
      {"polyline start", polyline, OdDb::kOsModeStart, OdDb::kOsModeNear, OdGePoint3d(0, 10, 0)},
      {"polyline end", polyline, OdDb::kOsModeEnd, OdDb::kOsModeNear, OdGePoint3d(10, 10, 0)},
      {"2d polyline end", heavyId, OdDb::kOsModeEnd, OdDb::kOsModeNear, OdGePoint3d(10, 30, 0)},
      {"polyline midpoint", polyline, OdDb::kOsModeMid, OdDb::kOsModeMid, OdGePoint3d(5, 10, 0)},
      {"line end", lineA, OdDb::kOsModeEnd, OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0)},
  };
  for (const SnapCase& c : cases) {
    // Kept in a named list so that it can be checked after the write: the changed snap mode
    // belongs in the record, and the caller's point must keep its own.
    const std::vector<PointInfo> points{snapped(c.mode, c.point, {c.entity})};
    ASSERT_TRUE(writeLeader(points)) << c.name;
    EXPECT_EQ(record(leaderId)->pointRef(0)->osnapType(), c.written) << c.name;
    EXPECT_EQ(points[0].osnapMode, c.mode) << c.name;
  }
}

class MLeaderAssocTest : public DimAssocTest {
protected:
  // A multileader whose leader lines got the indexes 0..last; only those listed stay.
  OdDbObjectId addMLeader(int last, std::vector<int> keep) {
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    for (int i = 0; i <= last; ++i) {
      int index = -1;
      leader->addLeaderLine(OdGePoint3d(20, 1.0 * i, 0), index);
    }
    for (int i = 0; i <= last; ++i)
      if (std::find(keep.begin(), keep.end(), i) == keep.end()) leader->removeLeaderLine(i);
    return add(leader);
  }
  bool writeML(const OdDbObjectId& leader, const OdDbObjectId& line, const OdGePoint3d& point) {
    return CKyCommandAbstractDim::writeDimAssocML(odOpen<OdDbMLeader>(leader, OdDb::kForWrite),
                                                  {snapped(OdDb::kOsModeEnd, point, {line})});
  }
};

TEST_F(MLeaderAssocTest, FlagBitOfTheLastLeaderLineAndTheFirstFreeSlot) {
  struct LineCase {
    const char* name;
    int last;
    std::vector<int> keep;
    bool result;
    OdInt32 flag;
  };
  const LineCase cases[] = {
      {"no leader line", 0, {}, true, 1},
      {"line 0", 0, {0}, true, 1},
      {"line 2", 2, {2}, true, 4},
      {"line 3 after 1", 3, {1, 3}, true, 8},
      {"line 4", 4, {4}, false, 0},
      {"line 7", 7, {7}, true, 0},
  };
  for (const LineCase& c : cases) {
    const OdDbObjectId leader = addMLeader(c.last, c.keep);
    EXPECT_EQ(writeML(leader, lineA, OdGePoint3d(10, 0, 0)), c.result) << c.name;
    OdDbDimAssocPtr rec = record(leader);
    // The refusal comes after the extension dictionary has been made, so the dictionary stays on
    // the multileader without a record in it. The checks below would need a record, so the case
    // ends here.
    if (!c.result) {
      EXPECT_TRUE(rec.isNull()) << c.name;
      EXPECT_FALSE(leader.openObject()->extensionDictionary().isNull()) << c.name;
      continue;
    }
    ASSERT_FALSE(rec.isNull()) << c.name;
    EXPECT_EQ(rec->assocFlag(), c.flag) << c.name;
    EXPECT_EQ(rec->dimObjId(), leader) << c.name;
    EXPECT_EQ(refPath(rec, 0), ids({lineA})) << c.name;
    EXPECT_TRUE(reactsTo(leader, rec->objectId())) << c.name;
    EXPECT_TRUE(reactsTo(lineA, rec->objectId())) << c.name;
  }
}

// A multileader keeps its record from write to write, unlike a leader. The first write sets bit 1
// and fills slot 0. The added line has index 1, so the second write adds bit 2, which makes 3, and
// puts line B in the next free slot without touching the first.
TEST_F(MLeaderAssocTest, SecondLeaderLine_GathersItsBitAndTheNextSlot) {
  const OdDbObjectId leader = addMLeader(0, {0});
  ASSERT_TRUE(writeML(leader, lineA, OdGePoint3d(10, 0, 0)));
  int index = -1;
  odOpen<OdDbMLeader>(leader, OdDb::kForWrite)->addLeaderLine(OdGePoint3d(20, 5, 0), index);
  ASSERT_TRUE(writeML(leader, lineB, OdGePoint3d(8, 5, 0)));
  OdDbDimAssocPtr rec = record(leader);
  EXPECT_EQ(rec->assocFlag(), 3);
  EXPECT_EQ(refPath(rec, 0), ids({lineA}));
  EXPECT_EQ(refPath(rec, 1), ids({lineB}));
}

// A slot that holds no reference at all (cleared) is as free as one whose reference names nothing.
TEST_F(MLeaderAssocTest, ClearedSlots_AreFree) {
  const OdDbObjectId leader = addMLeader(0, {0});
  {
    // Builds by hand a record whose slots are all null, a state the other tests do not reach. The
    // inner block closes the multileader, the dictionary and the record before writeML opens the
    // multileader for write again.
    OdDbObjectPtr object = leader.openObject(OdDb::kForWrite);
    object->createExtensionDictionary();
    OdDbDictionaryPtr dict = odOpen<OdDbDictionary>(object->extensionDictionary(), OdDb::kForWrite);
    OdDbDimAssocPtr rec = OdDbDimAssoc::createObject();
    rec->setDimObjId(leader);
    dict->setAt(kAssoc, rec);
    for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) rec->setPointRef(i, OdDbOsnapPointRefPtr());
  }
  ASSERT_TRUE(writeML(leader, lineA, OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(refPath(record(leader), 0), ids({lineA}));
}
