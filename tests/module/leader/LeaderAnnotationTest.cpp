// The leader's annotation routines and the note the leader command places.
#include "CoreFixture.h"
#include "KyCommandAbstractLeader.h"
#include "KyCommandLeader.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbText.h"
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
  // The last entity of the class in model space, or null.
  template <class T>
  OdSmartPtr<T> lastInModelSpace() {
    OdSmartPtr<T> last;
    for (OdDbObjectIteratorPtr it = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId())->newIterator(); !it->done();
         it->step())
      if (OdSmartPtr<T> e = T::cast(it->objectId().openObject().get())) last = e;
    return last;
  }

  OdStaticRxObject<Routines> routines;
};

// An annotation at a leader's end is met at its edge: a frame or a note starts past the hook line
// the leader draws into it (DIMASZ 0.5 here), on the side away from the leader, a leftward leader's
// moved back by its width as well; a last segment along the plane's X axis draws no hook, and a
// block reference gets none.
TEST_F(LeaderAnnotationTest, AttachmentPoint_PastTheHookOnTheSideAwayFromTheLeader) {
  OdDbFcfPtr wide = frame("%%v0.05%%vA");
  OdGeExtents3d e;
  ASSERT_EQ(wide->getGeomExtents(e), eOk);
  const double width = e.maxPoint().x - e.minPoint().x;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  const double hook = 0.5;
  const struct {
    const char* name;
    OdGePoint3d previous;
    OdDbEntity* annotation;
    OdGePoint3d expected;
  } cases[] = {{"frame, leftward", {10, 0, 0}, wide.get(), {5 - hook - width, 3, 0}},
               {"frame, rightward", {0, 0, 0}, wide.get(), {5 + hook, 3, 0}},
               {"frame, vertical", {5, 0, 0}, wide.get(), {5 + hook, 3, 0}},
               {"frame, leftward along X", {10, 3, 0}, wide.get(), {5 - width, 3, 0}},
               {"frame, rightward along X", {0, 3, 0}, wide.get(), {5, 3, 0}},
               {"block reference, rightward", {0, 0, 0}, reference.get(), {5, 3, 0}}};
  for (const auto& c : cases) {
    OdDbLeaderPtr leader = leaderIn(OdGeVector3d::kZAxis, {c.previous, {5, 3, 0}});
    leader->setDimasz(hook);
    EXPECT_TRUE(samePoint(routines.getAttachmentPoint(leader, c.annotation), c.expected)) << c.name;
  }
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

// An annotation without extents is not thrown far away: it is not moved back by a width, only past
// the hook line; no annotation at all stays at the leader's end.
TEST_F(LeaderAnnotationTest, AttachmentPoint_WithoutExtentsIsNotMovedBack) {
  OdDbLeaderPtr leftward = leaderIn(OdGeVector3d::kZAxis, {{10, 0, 0}, {5, 3, 0}});
  leftward->setDimasz(0.5);
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leftward, OdDbEntityPtr()), OdGePoint3d(5, 3, 0)));
  OdDbFcfPtr empty = frame("");
  OdGeExtents3d e;
  ASSERT_NE(empty->getGeomExtents(e), eOk);
  EXPECT_TRUE(kytest::samePoint(routines.getAttachmentPoint(leftward, empty), OdGePoint3d(4.5, 3, 0)));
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
  OdDbMTextPtr note = lastInModelSpace<OdDbMText>();
  ASSERT_FALSE(note.isNull());
  EXPECT_NEAR(note->textHeight(), db()->getDIMTXT() / 0.5, 1e-9);
  EXPECT_TRUE(kytest::samePoint(note->location(), OdGePoint3d(5 + db()->getDIMGAP() / 0.5, 0, 0)));
}

// The note routine: width -1 counts as 0, typed lines join by paragraph breaks and the note then
// takes its actual width (an editor's note keeps its own). A note left without text is none (5000), Escape at any prompt or in the
// editor is a cancel, a failed text prompt is asked again; the routine never appends the note.
TEST_F(LeaderAnnotationTest, AttachMText_TextEmptyCancelAndFailedPrompts) {
  struct Case {
    QStringList script;
    int result;
    const char* contents;
    bool typed;
  } cases[] = {
      {{"one", "two", "three", ""}, 5100, "one\\Ptwo\\Pthree", true},
      {{"one", "^C"}, -5002, "", true},
      {{"", "^C"}, -5002, "", false},  // Enter opens the editor; Escape there
      {{"", ""}, 5000, "", false},     // the editor closed with nothing in it
      {{"Editor", "Hello"}, 5100, "Hello", false},
      {{"!error", "one", ""}, 5100, "one", true},
  };
  OdDbLeaderPtr leader = leaderIn(OdGeVector3d::kZAxis, {{0, 0, 0}, {5, 3, 0}});
  leader->setDatabaseDefaults(db());
  for (const Case& c : cases) {
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(db());
    double width = -1.0;
    Script(c.script);
    EXPECT_EQ(routines.attachMText(leader, context(), width, note, nullptr, false), c.result) << c.script.join("|").toStdString();
    EXPECT_EQ(width, 0.0);
    EXPECT_TRUE(note->objectId().isNull());
    if (c.result != 5100) continue;
    EXPECT_EQ(CKyString(note->contents()).qstring(), QString(c.contents));
    EXPECT_NEAR(note->width(), c.typed ? note->actualWidth() : 0.0, 1e-9);
    EXPECT_TRUE(samePoint(note->location(), OdGePoint3d(5, 3, 0)));
  }
}

// Classic DIM mode: its own prompts, no options, the formatted zero as the default text, the leader
// exploded into plain entities and the note beside them.
TEST_F(LeaderAnnotationTest, ClassicMode_ExplodesTheLeaderAndPlacesTheTypedText) {
  OdStaticRxObject<CKyCommandLeader> command;
  command.m_bDimMode = true;
  Script({"0,0", "5,3", "", ""});
  ASSERT_EQ(command.Execute(context()), 5100);
  EXPECT_TRUE(out().join("\n").contains("Specify leader start"));
  EXPECT_TRUE(out().join("\n").contains("To point"));
  int leaders = 0, lines = 0;
  OdDbMTextPtr note;
  for (OdDbObjectIteratorPtr it = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId())->newIterator(); !it->done();
       it->step()) {
    OdDbObjectPtr obj = it->objectId().openObject();
    if (OdDbLeader::cast(obj.get()).get()) ++leaders;
    if (OdDbLine::cast(obj.get()).get()) ++lines;
    if (OdDbMTextPtr m = OdDbMText::cast(obj.get())) note = m;
  }
  EXPECT_EQ(leaders, 0);
  EXPECT_EQ(lines, 1);
  ASSERT_FALSE(note.isNull());
  EXPECT_EQ(CKyString(note->contents()).qstring(), QString("0.0000"));
  // Beside the end, away from the leader, DIMGAP past it (no hook: the leader goes in as pieces).
  EXPECT_EQ(note->attachment(), OdDbMText::kMiddleLeft);
  EXPECT_TRUE(samePoint(note->location(), OdGePoint3d(5.09, 3, 0)));

  auto count = [this] {
    int n = 0;
    for (OdDbObjectIteratorPtr it = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId())->newIterator(); !it->done();
         it->step())
      ++n;
    return n;
  };
  const int before = count();
  Script({"0,0", "5,3", "", "^C"});
  EXPECT_EQ(command.Execute(context()), -5002);
  EXPECT_EQ(count(), before);
}

// A copied single-line text gets left and base-line alignment and its position at the attachment
// point, whatever its alignment was; the source stays where it is.
TEST_F(LeaderAnnotationTest, AttachCopy_TextTakesLeftBaseLineAlignmentAtTheEnd) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db());
  text->setTextString(L"Centred");
  text->setHeight(0.5);
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setVerticalMode(OdDb::kTextVertMid);
  text->setAlignmentPoint(OdGePoint3d(40, 20, 0));
  const OdDbObjectId source = add(text);
  text.release();
  Script({"40,20"});
  OdDbObjectId id;
  ASSERT_EQ(routines.attachCopy(leaderIn(OdGeVector3d::kZAxis, {{0, 0, 0}, {5, 3, 0}}), context(), id, nullptr), 5100);
  ASSERT_FALSE(id.isNull());
  EXPECT_NE(id, source);
  OdDbTextPtr copy = OdDbText::cast(id.openObject().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->horizontalMode(), OdDb::kTextLeft);
  EXPECT_EQ(copy->verticalMode(), OdDb::kTextBase);
  EXPECT_TRUE(kytest::samePoint(copy->position(), OdGePoint3d(5, 3, 0)));
  EXPECT_TRUE(kytest::samePoint(OdDbText::cast(source.openObject().get())->alignmentPoint(), OdGePoint3d(40, 20, 0)));
}

// A copied note stands where a typed one does: attached at its side towards the leader, a gap past
// the hook line beyond the end, so it is never drawn back over the leader; its row and its other
// properties are its own. (Kept at its own attachment, a note attached on its right, copied onto a
// rightward leader, ran back over the leader's last segment.)
TEST_F(LeaderAnnotationTest, CopiedNote_StandsBesideTheEndAttachedAtItsSideTowardsTheLeader) {
  const struct {
    OdDbMText::AttachmentPoint source;
    double arrowX;  // the leader runs from (arrowX, 0) to (5, 3)
    OdDbMText::AttachmentPoint becomes;
  } cases[] = {{OdDbMText::kTopRight, 0, OdDbMText::kTopLeft},
               {OdDbMText::kMiddleRight, 0, OdDbMText::kMiddleLeft},
               {OdDbMText::kBottomCenter, 0, OdDbMText::kBottomLeft},
               {OdDbMText::kTopLeft, 10, OdDbMText::kTopRight},
               {OdDbMText::kMiddleCenter, 10, OdDbMText::kMiddleRight}};
  double sourceY = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source * 100 + c.arrowX);
    sourceY += 10;  // each source apart, so a pick finds the one it aims at
    OdDbMTextPtr source = OdDbMText::createObject();
    source->setDatabaseDefaults(db());
    source->setContents(L"Copied");
    source->setTextHeight(0.4);
    source->setAttachment(c.source);
    source->setLocation(OdGePoint3d(40, sourceY, 0));
    OdGeExtents3d shown;
    ASSERT_EQ(source->getGeomExtents(shown), eOk);
    add(source);
    const OdGePoint3d pick = shown.minPoint() + (shown.maxPoint() - shown.minPoint()) * 0.5;
    Script({QString("%1,0").arg(c.arrowX), "5,3", "", "", "Copy annotation", QString("%1,%2").arg(pick.x).arg(pick.y)});
    OdStaticRxObject<CKyCommandLeader> command;
    ASSERT_EQ(command.Execute(context()), 5100);
    OdDbLeaderPtr leader = lastInModelSpace<OdDbLeader>();
    ASSERT_FALSE(leader.isNull());
    OdDbMTextPtr copy = OdDbMText::cast(leader->annotationObjId().openObject().get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->attachment(), c.becomes);
    EXPECT_EQ(copy->contents(), OdString(L"Copied"));
    EXPECT_NEAR(copy->textHeight(), 0.4, 1e-12);
    const double away = c.arrowX < 5 ? 1.0 : -1.0;
    const double past = db()->getDIMASZ() + db()->getDIMGAP();  // the hook, then the gap
    EXPECT_TRUE(samePoint(copy->location(), OdGePoint3d(5 + away * past, 3, 0)));
    OdGeExtents3d drawn;
    ASSERT_EQ(copy->getGeomExtents(drawn), eOk);
    EXPECT_GE(away > 0 ? drawn.minPoint().x : -drawn.maxPoint().x, away * (5 + away * past) - 1e-9);
  }
}
