// Break records of dimensions and multileaders: automatic breaks by crossing objects and two-point
// breaks on one line of the dimension, under "ACAD_BREAKDATA".
#include "CoreFixture.h"
#include "Db2dPolyline.h"
#include "Db3PointAngularDimension.h"
#include "Db3dPolyline.h"
#include "DbBreakData.h"
#include "DbHatch.h"
#include "DbMLeader.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "DbTable.h"
#include "DbXline.h"
#include <functional>

using namespace coretest;

namespace {

// Exercises the two static writers that record breaks on a dimension or multileader and reads the
// result back from the record stored under this key. The automatic writer takes crossing objects,
// adds a reference for those it accepts and makes the record a reactor of them; the manual writer
// takes two points, finds the line they break and makes the record a reactor of the broken object
// itself. The fixture holds one dimension plus the counter and the touched list, which both keep
// growing across calls within a test. Tests therefore compare differences or expect accumulated
// values.
const OdString kBreak(L"ACAD_BREAKDATA");

// Erases an object the first time the record it watches is changed.
class EraseOnFirstChange : public OdDbObjectReactor {
public:
  explicit EraseOnFirstChange(const OdDbObjectId& victim) : m_victim(victim) {}
  // The flag is set before the erase, so a notification raised during the erase returns at once
  // instead of starting a second one.
  void openedForModify(const OdDbObject*) override {
    if (m_done) return;
    m_done = true;
    OdDbObjectPtr victim = m_victim.openObject(OdDb::kForWrite);
    if (!victim.isNull()) victim->erase();
  }

private:
  // Kept as an id, not a pointer, so the victim is not held open while the code under test works
  // with it.
  OdDbObjectId m_victim;
  bool m_done = false;
};

class DimBreakTest : public CoreFixture {
protected:
  // Measures from (0,0) to (10,0) with the dimension line through (5,5). The extension lines
  // therefore stand at x = 0 and x = 10 and the dimension line runs at y = 5, which is where the
  // breakers of the tests cross it.
  void SetUp() override {
    CoreFixture::SetUp();
    dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 5, 0));
  }
  bool breakAuto(const OdDbObjectId& object, const OdDbObjectIdArray& breakers) {
    return CKyCommandAbstractDim::writeDimBreakAuto(object.openObject(OdDb::kForWrite), breakers, count, touched);
  }
  // Hands over two nearest-point snaps that name no entity, then reads the line index back from
  // the last reference, the one just added. -99 means that no reference was written; it has to
  // differ from -1, which is the valid index for a multileader.
  int breakManual(const OdDbObjectId& object, const OdGePoint3d& first, const OdGePoint3d& second) {
    CKyCommandAbstractDim::writeDimBreakManual(object.openObject(OdDb::kForWrite),
                                               {snapped(OdDb::kOsModeNear, first, {}), snapped(OdDb::kOsModeNear, second, {})},
                                               count);
    OdDbBreakPointRefPtrArray refs = references(object);
    return refs.isEmpty() ? -99 : refs.last()->lineIndex();
  }
  // Gives an empty array both when no record opens and when the record holds no references. A test
  // that must tell the two apart checks recordOf as well.
  static OdDbBreakPointRefPtrArray references(const OdDbObjectId& object) {
    OdDbBreakPointRefPtrArray refs;
    OdDbBreakDataPtr record = odOpen<OdDbBreakData>(recordOf(object, kBreak));
    if (!record.isNull()) record->getBreakPointRef(refs);
    return refs;
  }

  OdDbObjectId dimId;
  int count = 0;
  OdDbObjectIdArray touched;
};

}  // namespace

TEST_F(DimBreakTest, Auto_NoBreakerLeavesAnEmptyRecordAndTheCountersAlone) {
  EXPECT_TRUE(breakAuto(dimId, OdDbObjectIdArray()));
  const OdDbObjectId recordId = recordOf(dimId, kBreak);
  ASSERT_FALSE(recordId.isNull());
  EXPECT_EQ(odOpen<OdDbBreakData>(recordId)->dimObjId(), dimId);
  EXPECT_TRUE(references(dimId).isEmpty());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(touched.isEmpty());
  // A second call finds the record made by the first and keeps it, so the id must not change.
  EXPECT_TRUE(breakAuto(dimId, OdDbObjectIdArray()));
  EXPECT_EQ(recordOf(dimId, kBreak), recordId);
}

TEST_F(DimBreakTest, Auto_OneReferenceAndReactorPerBreakerAndOneCountPerCall) {
  const OdDbObjectId a = addLine(OdGePoint3d(2, -1, 0), OdGePoint3d(2, 8, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(4, -1, 0), OdGePoint3d(4, 8, 0));
  // Radius 1 round (7,5) crosses the dimension line at (6,5) and (8,5).
  const OdDbObjectId c = addCircle(OdGePoint3d(7, 5, 0), 1);
  ASSERT_TRUE(breakAuto(dimId, ids({a, b})));
  const OdDbObjectId recordId = recordOf(dimId, kBreak);
  OdDbBreakPointRefPtrArray refs = references(dimId);
  ASSERT_EQ(refs.size(), 2u);
  // References follow the order in which the breakers were passed: index 0 is a, index 1 is b.
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_EQ(refs[i]->pointType(), OdDbBreakPointRef::kDynamic);
    EXPECT_EQ(refs[i]->lineIndex(), -1);
    const OdDbXrefFullSubentPath path = refs[i]->getBreakPointId();
    EXPECT_EQ(path.objectIds(), ids({i == 0 ? a : b}));
    EXPECT_EQ(path.subentId(), OdDbSubentId(OdDb::kEdgeSubentType, 0));
    EXPECT_TRUE(path.xrefObjHandles().isEmpty());
  }
  EXPECT_TRUE(reactsTo(a, recordId));
  EXPECT_TRUE(reactsTo(b, recordId));
  // In an automatic break the breakers carry the reactor, not the dimension; a two-point break
  // does the opposite.
  EXPECT_FALSE(reactsTo(dimId, recordId));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(touched, ids({dimId}));

  // A later call appends to the record: 2 references plus 1 make 3. The counter rises by one per
  // call, not per breaker, and the dimension is not listed as touched a second time.
  ASSERT_TRUE(breakAuto(dimId, ids({c})));
  EXPECT_EQ(references(dimId).size(), 3u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(touched, ids({dimId}));
}

TEST_F(DimBreakTest, Auto_TwoDimensionsNeverBreakEachOther) {
  // Turned a quarter turn, its dimension line runs along x = 1 from y = -2 to y = 8 and crosses
  // that of dimId at (1,5).
  const OdDbObjectId other = addRotated(OdGePoint3d(3, -2, 0), OdGePoint3d(3, 8, 0), OdGePoint3d(1, 3, 0), 1.5707963267948966);
  ASSERT_TRUE(breakAuto(other, ids({dimId})));
  ASSERT_EQ(references(other).size(), 1u);
  // The record of the other dimension already names dimId, so the reverse break is dropped. The
  // call still succeeds, but adds no reference and leaves the counter at 1.
  ASSERT_TRUE(breakAuto(dimId, ids({other})));
  EXPECT_TRUE(references(dimId).isEmpty());
  EXPECT_EQ(count, 1);
}

TEST_F(DimBreakTest, Auto_WhichObjectsBreak) {
  struct BreakerCase {
    const char* name;
    // The entities come straight from createObject and get no geometry, so acceptance depends on
    // the kind of object and not on a real crossing.
    std::function<OdDbEntityPtr()> make;
    bool breaks;
  };
  const BreakerCase cases[] = {
      {"line", [] { return OdDbEntityPtr(OdDbLine::createObject().get()); }, true},
      {"circle", [] { return OdDbEntityPtr(OdDbCircle::createObject().get()); }, true},
      {"lightweight polyline", [] { return OdDbEntityPtr(OdDbPolyline::createObject().get()); }, true},
      {"multi-line text", [] { return OdDbEntityPtr(OdDbMText::createObject().get()); }, true},
      {"construction line", [] { return OdDbEntityPtr(OdDbXline::createObject().get()); }, true},
      {"ray", [] { return OdDbEntityPtr(OdDbRay::createObject().get()); }, true},
      {"multileader", [] { return OdDbEntityPtr(OdDbMLeader::createObject().get()); }, true},
      {"dimension", [] { return OdDbEntityPtr(OdDbRotatedDimension::createObject().get()); }, true},
      {"constraint-driven dimension",
       [] {
         OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
         // Same class as the accepted row above; this flag alone turns the dimension into one that
         // does not break.
         dim->setConstraintDynamic(true);
         return OdDbEntityPtr(dim.get());
       },
       false},
      {"table", [] { return OdDbEntityPtr(OdDbTable::createObject().get()); }, false},
      {"2d polyline", [] { return OdDbEntityPtr(OdDb2dPolyline::createObject().get()); }, false},
      {"3d polyline", [] { return OdDbEntityPtr(OdDb3dPolyline::createObject().get()); }, false},
      {"hatch", [] { return OdDbEntityPtr(OdDbHatch::createObject().get()); }, false},
  };
  for (const BreakerCase& c : cases) {
    // A new target per case keeps its record free of references from earlier rows, so the expected
    // size is exactly 1 or 0.
    const OdDbObjectId target = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 5, 0));
    const OdDbObjectId breaker = add(c.make());
    const int before = count;
    ASSERT_TRUE(breakAuto(target, ids({breaker}))) << c.name;
    EXPECT_EQ(references(target).size(), c.breaks ? 1u : 0u) << c.name;
    EXPECT_EQ(count - before, c.breaks ? 1 : 0) << c.name;
    EXPECT_EQ(reactsTo(breaker, recordOf(target, kBreak)), c.breaks) << c.name;
  }
}

// Whatever happens while a breaker is being recorded, each breaker ends with both its reference in
// the record and the record among its reactors, or with neither.
TEST_F(DimBreakTest, Auto_EachBreakerIsRecordedWhollyOrNotAtAll) {
  const OdDbObjectId a = addLine(OdGePoint3d(2, -1, 0), OdGePoint3d(2, 8, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(4, -1, 0), OdGePoint3d(4, 8, 0));
  OdDbBreakDataPtr record;
  OdDbObjectId recordId;
  // Creates the record ahead of the break, so that the eraser can be attached before any breaker
  // is written to it.
  ASSERT_TRUE(CKyCommandAbstractDim::getDimBreakDict(dimId.openObject(OdDb::kForWrite), record, recordId));
  OdSmartPtr<EraseOnFirstChange> eraser(new EraseOnFirstChange(a));
  record->addReactor(eraser);
  // Lets go of the record before the break command opens it for itself.
  record.release();

  // The first change to the record erases a while the breakers are still being processed. The
  // command has to survive this and go on to b.
  EXPECT_NO_THROW(breakAuto(dimId, ids({a, b})));
  const OdDbBreakPointRefPtrArray refs = references(dimId);
  std::vector<OdDbObjectId> referenced;
  for (const OdDbBreakPointRefPtr& ref : refs) referenced.push_back(ref->getBreakPointId().objectIds().first());
  for (const OdDbObjectId& breaker : {a, b}) {
    const bool hasReference = std::find(referenced.begin(), referenced.end(), breaker) != referenced.end();
    EXPECT_EQ(hasReference, reactsTo(breaker, recordId));
  }
  // The loop would also pass if neither breaker had been recorded. b is never erased, so it must
  // be there.
  EXPECT_TRUE(reactsTo(b, recordId));
}

TEST_F(DimBreakTest, GetDimBreakDict_ReplacesAnObjectUnderTheKeyThatIsNoBreakRecord) {
  {
    // The inner scope closes the dimension and its dictionary before the call below opens the
    // dimension again.
    OdDbObjectPtr dim = dimId.openObject(OdDb::kForWrite);
    dim->createExtensionDictionary();
    odOpen<OdDbDictionary>(dim->extensionDictionary(), OdDb::kForWrite)->setAt(kBreak, OdDbDictionary::createObject());
  }
  OdDbBreakDataPtr record;
  OdDbObjectId recordId;
  // The dimension is opened for reading here, yet the record that replaces the foreign dictionary
  // must come back open for writing.
  ASSERT_TRUE(CKyCommandAbstractDim::getDimBreakDict(dimId.openObject(), record, recordId));
  ASSERT_FALSE(record.isNull());
  EXPECT_TRUE(record->isWriteEnabled());
  EXPECT_EQ(recordOf(dimId, kBreak), recordId);
  EXPECT_EQ(record->dimObjId(), dimId);
}

// A two-point break finds the dimension's line closest to its first point. The block offsets an
// extension line from its definition point by DIMEXO x DIMSCALE; taking that offset back tells
// which extension line it is.
TEST_F(DimBreakTest, Manual_LineIndexOfTheClosestLineAtEveryScale) {
  struct ManualCase {
    const char* name;
    OdGePoint3d first;
    int index;
  };
  // Each first point lies 0.05 from its own line and at least 2 from the others: (0.05, 2.5) is
  // beside x = 0 and 2.5 below the dimension line, while (2, 5.05) is just above y = 5 and 2 away
  // from x = 0.
  const ManualCase cases[] = {
      {"first extension line", OdGePoint3d(0.05, 2.5, 0), 0},
      {"second extension line", OdGePoint3d(9.95, 2.5, 0), 1},
      {"dimension line", OdGePoint3d(2, 5.05, 0), 3},
  };
  const auto styleScale = [&](double scale) {
    odOpen<OdDbDimStyleTableRecord>(db()->getDIMSTYLE(), OdDb::kForWrite)->setDimscale(scale);
  };
  // The factor is the dimension's own, or its style's, changed after the dimension was drawn: the
  // line is found in the block as the dimension draws it now.
  for (bool byStyle : {false, true})
  for (double scale : {1.0, 2.0, 0.5}) {
    for (const ManualCase& c : cases) {
      // The previous pass left its own factor in the style. Going back to 1 makes sure the
      // dimension is drawn at 1 before the style changes under it.
      if (byStyle) styleScale(1.0);
      const OdDbObjectId dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 5, 0));
      if (byStyle)
        styleScale(scale);
      else
        odOpen<OdDbDimension>(dim, OdDb::kForWrite)->setDimscale(scale);
      const int before = count;
      // The second point is 0.5 higher whatever the line's direction, so for the dimension line it
      // moves away from it, to (2, 5.55). The index must follow the first point alone.
      EXPECT_EQ(breakManual(dim, c.first, c.first + OdGeVector3d(0, 0.5, 0)), c.index)
          << c.name << " at DIMSCALE " << scale << (byStyle ? " of the style" : "");
      EXPECT_EQ(count, before + 1);
      OdDbBreakPointRefPtr ref = references(dim).last();
      EXPECT_EQ(ref->pointType(), OdDbBreakPointRef::kStatic2Point);
      EXPECT_TRUE(samePoint(ref->breakPoint(), c.first));
      EXPECT_TRUE(samePoint(ref->breakPoint2(), c.first + OdGeVector3d(0, 0.5, 0)));
      EXPECT_TRUE(reactsTo(dim, recordOf(dim, kBreak)));
    }
  }
}

TEST_F(DimBreakTest, Manual_AngularDimensionsAndMultileaders) {
  OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
  angular->setCenterPoint(OdGePoint3d(20, 20, 0));
  angular->setXLine1Point(OdGePoint3d(30, 20, 0));
  angular->setXLine2Point(OdGePoint3d(20, 30, 0));
  angular->setArcPoint(OdGePoint3d(27, 27, 0));
  const OdDbObjectId angularId = add(angular);
  // The arc has radius 9.90, the distance from (20,20) to (27,27). The first point is 10.01 from
  // the centre, so about 0.11 off the arc but 0.5 off the horizontal extension line: the arc wins
  // and has index 3, like a straight dimension line.
  EXPECT_EQ(breakManual(angularId, OdGePoint3d(30, 20.5, 0), OdGePoint3d(30, 21, 0)), 3);

  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  leader->addLastVertex(line, OdGePoint3d(5, 5, 0));
  const OdDbObjectId leaderId = add(leader);
  // Both points lie on the leader line from (0,0) to (5,5), but a multileader has no numbered
  // dimension lines and its reference keeps -1.
  EXPECT_EQ(breakManual(leaderId, OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)), -1);
  EXPECT_TRUE(reactsTo(leaderId, recordOf(leaderId, kBreak)));
  EXPECT_EQ(count, 2);
}

// A two-point break needs both points: with fewer the object gets no record and the count stays.
TEST_F(DimBreakTest, Manual_FewerThanTwoPointsRecordNothing) {
  for (size_t given : {0u, 1u}) {
    CKyCommandAbstractDim::CAssocPointInfoArray points;
    if (given) points.push_back(snapped(OdDb::kOsModeNear, OdGePoint3d(0, 1, 0), {}));
    // Too few points count as success with nothing to do. Unlike an automatic break without
    // breakers, this does not even leave an empty record.
    EXPECT_TRUE(CKyCommandAbstractDim::writeDimBreakManual(dimId.openObject(OdDb::kForWrite), points, count));
    EXPECT_TRUE(recordOf(dimId, kBreak).isNull()) << given;
    EXPECT_EQ(count, 0) << given;
  }
}
