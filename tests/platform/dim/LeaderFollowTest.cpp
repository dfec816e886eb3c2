// A spline leader draws one spline through its vertices; a leader in a drawing follows its
// annotation, keeping the offset, and lets go of it when detached.
#include "DbLeader.h"
#include "DbSpline.h"
#include "DimTestUtil.h"

using namespace dimtest;

TEST(LeaderFollow, SplineLeader_DrawsOneSplineThroughItsVertices_TwoVerticesStayALine) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(P(0, 0));
  leader->appendVertex(P(4, 3));
  leader->appendVertex(P(8, 3));
  leader->setToSplineLeader();
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(leader->explode(pieces), eOk);
  int splines = 0, lines = 0;
  for (const OdRxObjectPtr& p : pieces) {
    if (OdDbSpline::cast(p.get()).get()) ++splines;
    if (OdDbLine::cast(p.get()).get()) ++lines;
  }
  EXPECT_EQ(splines, 1);
  EXPECT_EQ(lines, 0);
  leader->removeLastVertex();
  pieces.clear();
  leader->explode(pieces);
  splines = 0;
  for (const OdRxObjectPtr& p : pieces)
    if (OdDbSpline::cast(p.get()).get()) ++splines;
  EXPECT_EQ(splines, 0);
}

TEST(LeaderFollow, TheLastVertexFollowsTheAnnotation_UntilDetached) {
  Drawing dwg;
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(dwg.db);
  note->setContents(L"NOTE");
  note->setLocation(P(8.5, 3));
  const OdDbObjectId noteId = dwg.append(note);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(P(0, 0));
  leader->appendVertex(P(8, 3));
  const OdDbObjectId leaderId = dwg.append(leader);
  leader->attachAnnotation(noteId);
  leader->evaluateLeader();
  leader.release();
  note.release();

  OdDbMTextPtr moved = OdDbMText::cast(noteId.safeOpenObject(OdDb::kForWrite).get());
  moved->setLocation(P(10.5, 5));
  moved.release();
  OdDbLeaderPtr after = OdDbLeader::cast(leaderId.safeOpenObject(OdDb::kForWrite).get());
  EXPECT_TRUE(after->lastVertex().isEqualTo(P(10, 5)));
  EXPECT_TRUE(after->firstVertex().isEqualTo(P(0, 0)));
  after->detachAnnotation();
  after.release();
  OdDbMTextPtr again = OdDbMText::cast(noteId.safeOpenObject(OdDb::kForWrite).get());
  EXPECT_FALSE(again->hasPersistentReactor(leaderId));
  again->setLocation(P(20, 20));
  again.release();
  EXPECT_TRUE(OdDbLeader::cast(leaderId.safeOpenObject().get())->lastVertex().isEqualTo(P(10, 5)));
}
