#include "DbLine.h"
#include "DbMLeader.h"
#include "DimAssocTestUtil.h"

using namespace assoctest;

namespace {

OdIntArray indexesOf(const OdDbMLeader* leader) {
  OdIntArray indexes;
  leader->getLeaderLineIndexes(indexes);
  return indexes;
}

std::vector<int> asVector(const OdIntArray& a) { return std::vector<int>(a.begin(), a.end()); }

}  // namespace

TEST(MLeader, LeaderLineIndexes_GrowAndAreNotReusedAfterRemoval) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int a = -1, b = -1, c = -1;
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(0, 0, 0), a), eOk);
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(1, 0, 0), b), eOk);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{0, 1}));
  ASSERT_EQ(leader->removeLeaderLine(a), eOk);
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(2, 0, 0), c), eOk);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{1, 2}));
  EXPECT_EQ(leader->removeLeaderLine(a), eInvalidIndex);
  OdGePoint3d first;
  EXPECT_EQ(leader->getFirstVertex(b, first), eOk);
  EXPECT_EQ(first, OdGePoint3d(1, 0, 0));
}

TEST(MLeader, Vertices_OutOfRangeAreRefusedAndTransformMovesEveryLine) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  ASSERT_EQ(leader->addLastVertex(line, OdGePoint3d(3, 4, 0)), eOk);
  OdGePoint3d p;
  EXPECT_EQ(leader->getVertex(line, 2, p), eInvalidIndex);
  EXPECT_EQ(leader->getVertex(line + 1, 0, p), eInvalidIndex);
  EXPECT_EQ(leader->setVertex(line, -1, p), eInvalidIndex);
  EXPECT_EQ(leader->addLastVertex(7, p), eInvalidIndex);

  ASSERT_EQ(leader->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))), eOk);
  ASSERT_EQ(leader->getVertex(line, 1, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(13, 4, 0));
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(leader->explode(pieces), eOk);
  EXPECT_EQ(pieces.size(), 1u);
  OdGeExtents3d ext;
  ASSERT_EQ(leader->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(13, 4, 0));
}

TEST(MLeader, Clone_KeepsLinesAndTheNextIndex) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int a = -1, b = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), a);
  leader->addLeaderLine(OdGePoint3d(1, 1, 0), b);
  leader->removeLeaderLine(b);
  OdDbMLeaderPtr copy = OdDbMLeader::cast(leader->clone().get());
  ASSERT_FALSE(copy.isNull());
  int c = -1;
  copy->addLeaderLine(OdGePoint3d(2, 2, 0), c);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{0}));
}

// The association record of a multileader keeps the flag bits it is given: one per leader line,
// whatever its point references hold.
TEST(MLeader, AssociationRecord_TakesItsBitsFromSetAssocFlagAlone) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  OdDbObjectId leaderId = appendToModelSpace(db, leader);
  OdDbObjectId lineId = appendToModelSpace(db, OdDbLine::createObject());
  OdDbObjectId recordId = associate(leaderId, {});
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId, OdDb::kForWrite);
  record->setAssocFlag(4);
  ASSERT_EQ(record->setPointRef(0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d())), eOk);
  EXPECT_EQ(record->assocFlag(), 4);
}
