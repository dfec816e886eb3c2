// The leader's annotation routines and the note the leader command places.
#include "CoreFixture.h"
#include "KyCommandAbstractLeader.h"
#include "KyCommandLeader.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "Ge/GePlane.h"

using kytest::samePoint;

namespace {

// The routines on their own, with a block insertion that a test scripts.
class Routines : public CKyCommandAbstractLeader {
public:
  const OdString globalName() const override { return L"_TESTLEADER"; }
  int Execute(CKyCommandContext*) override { return 0; }
  int InsertBlock(CKyCommandContext*, OdSmartPtr<OdDbBlockReference>& reference, bool) override {
    ++insertions;
    reference = nullptr;
    return insertResult;
  }
  int insertions = 0;
  int insertResult = 5100;
};

OdDbLeaderPtr leaderIn(const OdGeVector3d& normal, std::initializer_list<OdGePoint3d> points) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->setPlane(OdGePlane(OdGePoint3d::kOrigin, normal));
  for (const OdGePoint3d& p : points) leader->appendVertex(p);
  return leader;
}

OdDbFcfPtr frame(const char* text) {
  OdDbFcfPtr f = OdDbFcf::createObject();
  f->setText(OdString(text));
  return f;
}

}  // namespace

class LeaderAnnotationTest : public CoreFixture {
protected:
  OdStaticRxObject<Routines> routines;
};

TEST_F(LeaderAnnotationTest, AttachmentPoint_BackByTheWidthForALeftwardLeader_AtTheEndOtherwise) {
  OdDbFcfPtr wide = frame("%%v0.05%%vA");
  OdGeExtents3d e;
  ASSERT_EQ(wide->getGeomExtents(e), eOk);
  const double width = e.maxPoint().x - e.minPoint().x;
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leaderIn(OdGeVector3d::kZAxis, {{10, 0, 0}, {5, 3, 0}}), wide),
                        OdGePoint3d(5 - width, 3, 0)));
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leaderIn(OdGeVector3d::kZAxis, {{0, 0, 0}, {5, 3, 0}}), wide),
                        OdGePoint3d(5, 3, 0)));
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leaderIn(OdGeVector3d::kZAxis, {{5, 0, 0}, {5, 3, 0}}), wide),
                        OdGePoint3d(5, 3, 0)));
}

// A leader in a plane whose normal is not Z gets a world point in its own plane, not plane coordinates.
TEST_F(LeaderAnnotationTest, AttachmentPoint_OfATiltedLeaderIsAWorldPointInItsPlane) {
  const OdGeVector3d normal = OdGeVector3d(0, -1, 1).normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  const OdGeMatrix3d toWorld = toPlane.inverse();
  OdDbLeaderPtr leader = leaderIn(normal, {toWorld * OdGePoint3d(10, 0, 0), toWorld * OdGePoint3d(4, 2, 0)});
  const OdGePoint3d got = routines.getAttachmentPoint(leader, frame("%%v1"));
  const OdGePoint3d inPlane = toPlane * got;
  EXPECT_NEAR(inPlane.z, 0.0, 1e-9);
  EXPECT_NEAR(inPlane.y, 2.0, 1e-9);
  EXPECT_LT(inPlane.x, 4.0);
}

// An annotation without extents is not thrown far away: the attachment stays at the leader's end.
TEST_F(LeaderAnnotationTest, AttachmentPoint_WithoutExtentsStaysAtTheEnd) {
  OdDbLeaderPtr leftward = leaderIn(OdGeVector3d::kZAxis, {{10, 0, 0}, {5, 3, 0}});
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leftward, OdDbEntityPtr()), OdGePoint3d(5, 3, 0)));
  OdDbBlockReferencePtr unplaced = OdDbBlockReference::createObject();
  OdGeExtents3d e;
  if (unplaced->getGeomExtents(e) != eOk)
    EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leftward, unplaced), OdGePoint3d(5, 3, 0)));
}

// An insertion that completes without a reference ends the routine instead of running it for ever.
TEST_F(LeaderAnnotationTest, AttachBlock_AnInsertionWithoutAReferenceEndsWithNothingInserted) {
  OdDbObjectId id;
  EXPECT_EQ(routines.attachBlock(leaderIn(OdGeVector3d::kZAxis, {{0, 0, 0}, {5, 3, 0}}), context(), id), 5000);
  EXPECT_EQ(routines.insertions, 1);
  EXPECT_TRUE(id.isNull());
  routines.insertResult = -5002;
  EXPECT_EQ(routines.attachBlock(leaderIn(OdGeVector3d::kZAxis, {{0, 0, 0}, {5, 3, 0}}), context(), id), -5002);
}

// DIMSCALE 0 means the annotation scale, for the note's height and for its gap alike.
TEST_F(LeaderAnnotationTest, TypedNote_DimscaleZeroScalesHeightAndGapByTheAnnotationScale) {
  db()->setDIMSCALE(0.0);
  db()->setCANNOSCALE(0.5);
  Script({"0,0", "5,0", "", "Note", ""});
  OdStaticRxObject<CKyCommandLeader> command;
  ASSERT_EQ(command.Execute(context()), 5100);
  OdDbMTextPtr note;
  for (OdDbObjectIteratorPtr it = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId())->newIterator(); !it->done();
       it->step())
    if (OdDbMTextPtr m = OdDbMText::cast(it->objectId().openObject().get())) note = m;
  ASSERT_FALSE(note.isNull());
  EXPECT_NEAR(note->textHeight(), db()->getDIMTXT() / 0.5, 1e-9);
  EXPECT_TRUE(kytest::samePoint(note->location(), OdGePoint3d(5 + db()->getDIMGAP() / 0.5, 0, 0)));
}
