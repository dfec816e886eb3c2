// The associated point prompt: what the input reactor captures of the object snap of an entered point.
#include "CoreFixture.h"
#include "KyDimInputReactor.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include <algorithm>
#include <string>

using namespace coretest;

namespace {

// The dimensionable piece of a line: the test decides which subentity it reports, and sees the point
// it is asked at.
class LinePiecePE : public CKyEntityDimensionInfoPE {
public:
  // Hands the entity back unchanged, so the subentity in reported is the one thing this extension
  // adds to the snap.
  OdDbEntityPtr GetDimensionEntity(const OdDbEntityPtr& entity, const OdGePoint3d& point,
                                   OdDbSubentId& subent) const override {
    askedAt = point;
    ++calls;
    subent = reported;
    return entity;
  }
  OdDbSubentId reported;
  // Mutable because the overridden method is const but has to note its calls.
  mutable OdGePoint3d askedAt;
  mutable int calls = 0;
};

class DimInputReactorTest : public CoreFixture {
protected:
  // Runs one prompt against the scripted input and returns its result code; what was captured of
  // the point lands in info.
  int ask(PointInfo& info) {
    return core.GetPoint_Associative(document(), CKyString("Specify first extension line origin"), nullptr,
                                     CKyString("\nInvalid point input."), info, nullptr, nullptr, false);
  }
  // Looks for any reactor still registered with the document's input point manager. After a prompt
  // the answer must be no, however the prompt ended.
  bool attached() const { return !document()->GetInputPointManager()->GetInputContextReactors().empty(); }

  AbstractDim core;
};

// Works on a copy, so two lists can be compared whatever order the snap reported its entities in.
std::vector<OdDbObjectId> sorted(std::vector<OdDbObjectId> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TEST_F(DimInputReactorTest, PlainPoint_IsNotAssociated) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // Set before the prompt, so that lastPoint can be told from the point entered: the record must
  // hold (1,2,3), not (5,5,0).
  db()->SetLastPoint(OdGePoint3d(1, 2, 3));
  Script({"5,5"});
  PointInfo info;
  ASSERT_EQ(ask(info), kResultNormal);
  EXPECT_TRUE(samePoint(info.point, OdGePoint3d(5, 5, 0)));
  EXPECT_TRUE(info.mainEntity.path.isEmpty());
  EXPECT_TRUE(info.intersectEntity.path.isEmpty());
  EXPECT_TRUE(samePoint(info.lastPoint, OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(info.osnapMode, 0);
  // -2 is the value of a new record, so a plain point leaves the index untouched.
  EXPECT_EQ(info.lastPointRefIndex, -2);
  EXPECT_FALSE(attached());
}

TEST_F(DimInputReactorTest, Snaps_RecordTheSnappedEntityAndForIntersectionsTheSecond) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId cross = addLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
  const OdDbObjectId circle = addCircle(OdGePoint3d(30, 0, 0), 2);
  // Seen from above it crosses the first line; it lies 3 units higher.
  const OdDbObjectId above = addLine(OdGePoint3d(8, -5, 3), OdGePoint3d(8, 5, 3));
  struct SnapCase {
    const char* line;
    int osmode;
    int mode;
    OdGePoint3d point;
    std::vector<OdDbObjectId> entities;  // main and second, in either order
    bool second;
  };
  // The first three rows name the snap in the input itself, the last relies on the running snap.
  // OSMODE and the recorded mode number snaps differently: 2048 set there is reported as 12. In
  // that row the lines cross only in plan, and the expected z of 0 puts the point on the lower
  // line, not on the one at z = 3.
  const SnapCase cases[] = {
      {"end 9.9,0.1", 0, OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {line}, false},
      {"cen 30.2,0.1", 0, OdDb::kOsModeCen, OdGePoint3d(30, 0, 0), {circle}, false},
      {"int 5.1,0.1", 0, OdDb::kOsModeIntersec, OdGePoint3d(5, 0, 0), {line, cross}, true},
      {"8.1,0.1", 2048, 12, OdGePoint3d(8, 0, 0), {line, above}, true},
  };
  for (const SnapCase& c : cases) {
    // Set for every row; 0 leaves the snap typed in the input as the only one at work.
    db()->setOSMODE(static_cast<OdInt16>(c.osmode));
    Script({c.line});
    PointInfo info;
    ASSERT_EQ(ask(info), kResultNormal) << c.line;
    EXPECT_EQ(info.osnapMode, c.mode) << c.line;
    ASSERT_EQ(info.mainEntity.path.size(), 1u) << c.line;
    std::vector<OdDbObjectId> found{info.mainEntity.path[0]};
    if (c.second) {
      ASSERT_EQ(info.intersectEntity.path.size(), 1u) << c.line;
      found.push_back(info.intersectEntity.path[0]);
      EXPECT_TRUE(samePoint(info.point, c.point, 1e-6)) << c.line;
    } else {
      EXPECT_TRUE(info.intersectEntity.path.isEmpty()) << c.line;
      // Without a second entity its transform must stay the identity.
      EXPECT_TRUE(info.intersectEntity.transform.isEqualTo(OdGeMatrix3d())) << c.line;
      EXPECT_TRUE(samePoint(info.point, c.point)) << c.line;
    }
    EXPECT_EQ(sorted(found), sorted(c.entities)) << c.line;
  }
}

TEST_F(DimInputReactorTest, NestedSnap_NamesTheBlockReferenceAndTheEntityWithTheBlockTransform) {
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(100, 0, 0));
  Script({"end 109.9,0.1"});
  PointInfo info;
  ASSERT_EQ(ask(info), kResultNormal);
  // The path runs from the outside in, the reference first and the line inside the block last. The
  // parents are the same path without its last entry.
  EXPECT_EQ(info.mainEntity.path, ids({ref, inner}));
  EXPECT_EQ(info.mainEntity.GetParentIds(), ids({ref}));
  EXPECT_EQ(info.parents(), ids({ref}));
  EXPECT_TRUE(info.mainEntity.transform.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))));
  // The line ends at (10,0) in the block, and the reference moves it by 100 to (110,0).
  EXPECT_TRUE(samePoint(info.point, OdGePoint3d(110, 0, 0)));
}

TEST_F(DimInputReactorTest, CancelAndKeyword_LeaveTheRecordAsItWasAndDetachTheReactor) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Angle"), CKyString("Angle"));
  for (const char* answer : {"^C", "Angle"}) {
    document()->GetUserIO()->SetKeywords(0, keywords);
    Script({answer});
    // Filled with values the prompt could not produce here, so any write to the record on cancel
    // or keyword would show.
    PointInfo info = snapped(OdDb::kOsModeMid, OdGePoint3d(5, 0, 0), {line}, 0);
    info.lastPoint = OdGePoint3d(9, 9, 9);
    const int rc = ask(info);
    EXPECT_EQ(rc, std::string(answer) == "^C" ? kResultCancel : kResultKeyword) << answer;
    EXPECT_EQ(info.mainEntity.path, ids({line})) << answer;
    EXPECT_EQ(info.osnapMode, OdDb::kOsModeMid) << answer;
    EXPECT_TRUE(samePoint(info.lastPoint, OdGePoint3d(9, 9, 9))) << answer;
    EXPECT_EQ(info.lastPointRefIndex, 0) << answer;
    EXPECT_FALSE(attached()) << answer;
  }
}

// An entity that knows its dimensionable pieces refines the snapped subentity, asked at the point in
// its own coordinates; a piece of type 0 leaves the snap record's subentity.
TEST_F(DimInputReactorTest, Refinement_ThroughTheEntityDimensionInfoExtension) {
  OdStaticRxObject<LinePiecePE> pe;
  // The extension is attached to the line class, so it answers for every line in the process until
  // it is taken off again.
  OdDbLine::desc()->addX(CKyEntityDimensionInfoPE::desc(), &pe);
  const OdDbObjectId block = addBlock(L"B");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), block);
  addReference(block, OdGePoint3d(100, 0, 0));
  for (OdDb::SubentType type : {OdDb::kNullSubentType, OdDb::kEdgeSubentType}) {
    // 7 is an index the snap would not give for a plain line, so finding it in the record proves
    // that it came from the extension.
    pe.reported = OdDbSubentId(type, type == OdDb::kNullSubentType ? 0 : 7);
    Script({"end 109.9,0.1"});
    PointInfo info;
    ASSERT_EQ(ask(info), kResultNormal);
    // The snapped point is (110,0) in the drawing; taken back through the reference's shift of 100
    // it is (10,0), the line's own end.
    EXPECT_TRUE(samePoint(pe.askedAt, OdGePoint3d(10, 0, 0))) << type;
    if (type == OdDb::kNullSubentType)
      EXPECT_EQ(info.mainEntity.subentId, OdDbSubentId()) << type;
    else
      EXPECT_EQ(info.mainEntity.subentId, OdDbSubentId(OdDb::kEdgeSubentType, 7)) << type;
    EXPECT_TRUE(info.intersectEntity.path.isEmpty());
  }
  // One call per prompt, and the extension is asked even when it then reports type 0.
  EXPECT_EQ(pe.calls, 2);
  // Taken off before pe goes out of scope, since the class would otherwise keep pointing to a
  // destroyed object.
  OdDbLine::desc()->delX(CKyEntityDimensionInfoPE::desc());
}

TEST_F(DimInputReactorTest, Records_DefaultsParentsAndSubentPointers) {
  const PointInfo fresh;
  EXPECT_EQ(fresh.lastPointRefIndex, -2);
  EXPECT_EQ(fresh.osnapMode, 0);
  const EntityInfo noEntity;
  EXPECT_TRUE(noEntity.transform.isEqualTo(OdGeMatrix3d()));
  EXPECT_EQ(noEntity.subentId, OdDbSubentId());

  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const PointInfo made(OdDb::kOsModeEnd, OdGePoint3d(1, 2, 3), entityAt({line}), EntityInfo(), OdGePoint3d(4, 5, 6), 7);
  EXPECT_EQ(made.osnapMode, OdDb::kOsModeEnd);
  EXPECT_TRUE(samePoint(made.point, OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(samePoint(made.lastPoint, OdGePoint3d(4, 5, 6)));
  EXPECT_EQ(made.lastPointRefIndex, 7);
  // The path holds just the line, so nothing is left once its last entry is dropped.
  EXPECT_TRUE(made.parents().isEmpty());
  // Parents are cut by position, not by value: of three equal ids the first two remain.
  EXPECT_EQ(entityAt({line, line, line}).GetParentIds(), ids({line, line}));

  // An empty path gives a null pointer, while a path with a null subentity gives the entity
  // itself.
  EXPECT_TRUE(EntityInfo::subentPtr(OdDbFullSubentPath(), OdDb::kForRead, false).isNull());
  EXPECT_EQ(EntityInfo::subentPtr(OdDbFullSubentPath(line, OdDbSubentId()), OdDb::kForRead, false)->objectId(), line);
  // A piece the line cannot give: the whole line.
  OdDbEntityPtr piece = EntityInfo::subentPtr(OdDbFullSubentPath(line, OdDb::kFaceSubentType, 3), OdDb::kForRead, false);
  ASSERT_FALSE(piece.isNull());
  EXPECT_EQ(piece->objectId(), line);
}
