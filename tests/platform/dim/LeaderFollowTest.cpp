// A spline leader draws one spline through its vertices; a leader in a drawing follows its
// annotation, keeping the offset, and lets go of it when detached.
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbSpline.h"
#include "DimTestUtil.h"
#include "Ge/GePlane.h"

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

namespace {
// A leader from the origin to 8,3 attached to the annotation, which is added to the drawing at 8.5,3.
void withLeader(Drawing& dwg, OdDbEntity* annotation, OdDbObjectId& annotationId, OdDbObjectId& leaderId) {
  annotationId = dwg.append(annotation);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(P(0, 0));
  leader->appendVertex(P(8, 3));
  leaderId = dwg.append(leader);
  leader->attachAnnotation(annotationId);
  leader->evaluateLeader();
}

// A note at 8.5,3 in the drawing, then a leader from the origin to 8,3 attached to it.
void noteWithLeader(Drawing& dwg, OdDbObjectId& noteId, OdDbObjectId& leaderId) {
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(dwg.db);
  note->setContents(L"NOTE");
  note->setLocation(P(8.5, 3));
  withLeader(dwg, note, noteId, leaderId);
}

// A tolerance frame at 8.5,3, and the leader.
void frameWithLeader(Drawing& dwg, OdDbObjectId& frameId, OdDbObjectId& leaderId) {
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(dwg.db);
  frame->setText(L"%%v0.05%%vA");
  frame->setLocation(P(8.5, 3));
  withLeader(dwg, frame, frameId, leaderId);
}
}  // namespace

TEST(LeaderFollow, TheLastVertexFollowsTheAnnotation_UntilDetached) {
  Drawing dwg;
  OdDbObjectId noteId, leaderId;
  noteWithLeader(dwg, noteId, leaderId);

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

// A leader moved, turned or mirrored with its note or frame by one edit had its last vertex moved
// twice when the annotation went first: once following it, once by the edit. It moves once, in
// either order, and keeps the offset to the annotation as that now stands (a mirrored frame, kept
// readable, stands elsewhere in the image of its box than its location's image), so that it goes on
// following it.
TEST(LeaderFollow, TransformedWithItsAnnotation_TheLeaderMovesOnceInEitherOrder) {
  const OdGeMatrix3d edits[] = {OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)),
                                OdGeMatrix3d::rotation(Oda::kPi / 2, OdGeVector3d::kZAxis),
                                OdGeMatrix3d::mirroring(OdGePlane(P(20, 0), OdGeVector3d::kXAxis))};
  for (const OdGeMatrix3d& edit : edits) {
    for (bool frame : {false, true}) {
      for (bool annotationFirst : {true, false}) {
        SCOPED_TRACE(std::string(frame ? "a frame" : "a note") + (annotationFirst ? ", first" : ", second"));
        Drawing dwg;
        OdDbObjectId annotationId, leaderId;
        (frame ? frameWithLeader : noteWithLeader)(dwg, annotationId, leaderId);
        OdDbObjectIdArray both;
        both.append(annotationFirst ? annotationId : leaderId);
        both.append(annotationFirst ? leaderId : annotationId);
        {
          OdDbTransformationScope scope(dwg.db, both, edit);
          for (const OdDbObjectId& id : both)
            ASSERT_EQ(OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get())->transformBy(edit), eOk);
        }
        OdDbLeaderPtr after = OdDbLeader::cast(leaderId.safeOpenObject().get());
        EXPECT_TRUE(after->firstVertex().isEqualTo(edit * P(0, 0), OdGeTol(1e-9)));
        const OdGePoint3d end = edit * P(8, 3);
        EXPECT_TRUE(after->lastVertex().isEqualTo(end, OdGeTol(1e-9)))
            << after->lastVertex().x << "," << after->lastVertex().y;
        after.release();
        OdDbEntityPtr annotation = OdDbEntity::cast(annotationId.safeOpenObject(OdDb::kForWrite).get());
        ASSERT_EQ(annotation->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0))), eOk);
        annotation.release();
        EXPECT_TRUE(OdDbLeader::cast(leaderId.safeOpenObject().get())->lastVertex().isEqualTo(end + OdGeVector3d(0, 1, 0), OdGeTol(1e-9)));
      }
    }
  }
}
