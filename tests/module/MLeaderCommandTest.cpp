// The multileader command's pieces: the remembered settings' conversions, the overrides the
// completion gives back to the style, the text alignment helpers and the preview's angle steps.
#include "CoreFixture.h"
#include "KyCommandMLeader.h"
#include "KyElasticMLeaderTracker.h"
#include "KyInputResult.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbMLeaderStyle.h"
#include "Ge/GeExtents3d.h"
#include "ResBuf.h"
#include <cmath>

namespace {

const double kPi = 3.141592653589793;
double rad(double degrees) { return degrees * kPi / 180.0; }

OdGePoint3d polar(const OdGePoint3d& base, double degrees, double distance) {
  return base + OdGeVector3d(std::cos(rad(degrees)), std::sin(rad(degrees)), 0.0) * distance;
}

}  // namespace

class MLeaderCommandTest : public CoreFixture {
protected:
  OdStaticRxObject<CKyCommandMLeader> command;

  OdDbMLeaderPtr newMLeader() {
    OdDbMLeaderPtr ml = OdDbMLeader::createObject();
    ml->setDatabaseDefaults(db());
    return ml;
  }
};

TEST_F(MLeaderCommandTest, StoredSettings_AnglesFromWholeSteps_AndOutOfRangeTypes) {
  for (int steps : {0, 1, 3, 5, 12}) {
    CKyMLeaderCmdSettings stored;
    stored.SetLeaderStartAngle(static_cast<OdDbMLeaderStyle::SegmentAngleType>(steps));
    CKyCommandMLeader::MLeaderSettings back;
    CKyCommandMLeader::InitializeSettingsFromHistory(stored, back);
    EXPECT_DOUBLE_EQ(back.leaderStartAngle, steps * 15 * kPi / 180);
  }
  CKyMLeaderCmdSettings odd;
  odd.SetLeaderLineType(static_cast<OdDbMLeaderStyle::LeaderType>(5));
  odd.SetLeaderContentType(static_cast<OdDbMLeaderStyle::ContentType>(7));
  CKyCommandMLeader::MLeaderSettings s;
  s.leaderLineType = OdDbMLeaderStyle::kSplineLeader;
  CKyCommandMLeader::InitializeSettingsFromHistory(odd, s);
  EXPECT_EQ(s.leaderLineType, OdDbMLeaderStyle::kSplineLeader);
  EXPECT_EQ(s.leaderContentType, OdDbMLeaderStyle::kNoneContent);
}

// Every override the Options did not choose goes back to the style, each on its own (not the first
// of a chain), and the text attachment types always.
TEST_F(MLeaderCommandTest, Completion_ClearsEachOverrideTheOptionsLeftAlone) {
  struct Case {
    int bits;
    bool type, landing, length;  // overrides still set after the completion
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {3, true, true, false}, {7, true, true, true},
               {6, false, true, true}, {8, false, false, false}};
  for (const Case& c : cases) {
    OdDbMLeaderPtr ml = newMLeader();
    ml->setLeaderLineType(OdDbMLeaderStyle::kStraightLeader);
    ml->setEnableDogleg(false);
    ml->setDoglegLength(2.0);
    ml->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentTopOfTop, OdDbMLeaderStyle::kLeftLeader);
    ml->setTextAttachmentType(OdDbMLeaderStyle::kAttachmentTopOfTop, OdDbMLeaderStyle::kRightLeader);
    int line = 0;
    ml->addLeaderLine(OdGePoint3d(0, 0, 0), line);
    command.m_changedSettings = c.bits;
    const OdDbObjectId id = command.createMLeader(context(), ml, CKyCommandAbstractDim::CAssocPointInfo());
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(ml->isOverride(OdDbMLeader::kLeaderLineType), c.type) << c.bits;
    EXPECT_EQ(ml->isOverride(OdDbMLeader::kEnableDogleg), c.landing) << c.bits;
    EXPECT_EQ(ml->isOverride(OdDbMLeader::kDoglegLength), c.length) << c.bits;
    EXPECT_FALSE(ml->isOverride(OdDbMLeader::kTextLeftAttachmentType));
    EXPECT_FALSE(ml->isOverride(OdDbMLeader::kTextRightAttachmentType));
    // What is no longer overridden reads as the style has it.
    EXPECT_EQ(ml->enableDogleg(), c.landing ? false : true);
    EXPECT_DOUBLE_EQ(ml->doglegLength(), c.length ? 2.0 : 0.36);
  }
}

TEST_F(MLeaderCommandTest, ShiftConnectionPoint_ByAttachmentType) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextHeight(1.0);
  text->setContents(L"One\\PTwo");
  const double h = text->textHeight(), d = text->descent(), H = text->actualHeight();
  struct Case {
    short type;
    double offset;
  } cases[] = {{1, (h + d) * 0.5}, {2, H * 0.5}, {3, H - (h + d) * 0.5}, {4, H}, {5, H + std::max(0.2 * h - d, 0.0)},
               {6, 0.2 * h <= d ? h + d : 1.2 * h}, {7, h + d}, {8, 0.2 * h <= d ? h + d : 1.2 * h}, {0, 0.0},
               {9, 0.0}, {10, 0.0}};
  for (const Case& c : cases) {
    OdGePoint3d p(1, 1, 0);
    CKyCommandMLeader::shiftConnectionPointAttachment(p, OdGeVector3d::kYAxis, c.type, text.get());
    EXPECT_NEAR(p.y, 1.0 + c.offset, 1e-12) << c.type;
    EXPECT_DOUBLE_EQ(p.x, 1.0);
  }
}

// A leading paragraph code sets the horizontal mode and the box stays where it was, on either side.
TEST_F(MLeaderCommandTest, AdjustMTextPosition_KeepsTheBoxForEveryCode) {
  struct Case {
    const wchar_t* contents;
    OdDbMText::AttachmentPoint attachment;
    OdDb::TextHorzMode mode;
  } cases[] = {{L"{\\pxqr;Right", OdDbMText::kTopLeft, OdDb::kTextRight},
               {L"{\\PXQC;Centre", OdDbMText::kTopLeft, OdDb::kTextCenter},
               {L"{\\pxql;Left", OdDbMText::kTopRight, OdDb::kTextLeft},
               {L"{\\pxqc;Centre", OdDbMText::kTopRight, OdDb::kTextCenter},
               {L"{\\pxql;Same", OdDbMText::kTopLeft, OdDb::kTextLeft},
               {L"Plain", OdDbMText::kTopRight, OdDb::kTextRight}};
  for (const Case& c : cases) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setTextHeight(1.0);
    text->setContents(c.contents);
    text->setAttachment(c.attachment);
    text->setLocation(OdGePoint3d(10, 0, 0));
    const OdGePoint3dArray before = CKyCommandMLeader::getMTextExtents(text.get());
    const OdGeVector3d side = c.attachment == OdDbMText::kTopLeft ? OdGeVector3d::kXAxis : -OdGeVector3d::kXAxis;
    CKyCommandMLeader::adjustMTextPosition(text, side);
    EXPECT_EQ(text->horizontalMode(), c.mode);
    const OdGePoint3dArray after = CKyCommandMLeader::getMTextExtents(text.get());
    EXPECT_TRUE(kytest::samePoint(after[0], before[0])) << CKyString(c.contents).qstring().toStdString();
    EXPECT_TRUE(kytest::samePoint(after[2], before[2]));
  }
}

TEST_F(MLeaderCommandTest, Tracker_StepsTheMovingSegment_AlsoWithoutALimit) {
  OdDbMLeaderPtr ml = newMLeader();
  int line = 0;
  ml->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  ml->addLastVertex(line, OdGePoint3d(5, 0, 0));
  CKyElasticMLeaderTracker t(nullptr, document(), ml, OdDbDatabasePtr(db()), 1, rad(45), rad(90), 0);
  const OdGePoint3d base(5, 0, 0);
  EXPECT_TRUE(kytest::samePoint(t.convertVertex(polar(base, 22.5, 3), base, rad(45)), polar(base, 45, 3)));
  EXPECT_TRUE(kytest::samePoint(t.convertVertex(polar(base, 22.4, 3), base, rad(45)), polar(base, 0, 3)));
  EXPECT_TRUE(kytest::samePoint(t.convertVertex(base, base, rad(45)), base));
  EXPECT_TRUE(kytest::samePoint(t.convertVertex(polar(base, 10, 3), base, 0.0), polar(base, 10, 3)));
  // Landing first without a vertex limit: the moving arrowhead segment takes the first step.
  t.setValue(polar(base, 130, 4));
  OdGePoint3d arrow;
  ml->getFirstVertex(line, arrow);
  EXPECT_TRUE(kytest::samePoint(arrow, polar(base, 135, 4)));
}

TEST_F(MLeaderCommandTest, ToleranceRecord_HasItsFiveGroups) {
  OdDbMLeaderPtr ml = newMLeader();
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db());
  frame->setText(L"%%v0.05%%vA");
  CKyCommandMLeader::writeToleranceData(ml.get(), frame.get(), OdGePoint3d(1, 2, 0), 2);
  OdResBufPtr rb = ml->xData(L"AcDbMLeaderContent");
  ASSERT_FALSE(rb.isNull());
  const int codes[] = {1001, 1005, 1000, 1010, 1070};
  for (int code : codes) {
    ASSERT_FALSE(rb.isNull());
    EXPECT_EQ(rb->restype(), code);
    if (code == 1000) {
      EXPECT_EQ(rb->getString(), OdString(L"%%v0.05%%vA"));
    } else if (code == 1010) {
      EXPECT_TRUE(kytest::samePoint(rb->getPoint3d(), OdGePoint3d(1, 2, 0)));
    } else if (code == 1070) {
      EXPECT_EQ(rb->getInt16(), 2);
    }
    rb = rb->next();
  }
}

namespace {

// A line of a multileader from its arrowhead to the landing end given, its landing turned away from
// the arrowhead.
OdDbMLeaderPtr lineTo(OdDbMLeaderPtr ml, const OdGePoint3d& arrow, const OdGePoint3d& end) {
  int line = 0;
  ml->addLeaderLine(arrow, line);
  ml->addLastVertex(line, end);
  OdIntArray leaders;
  ml->getLeaderIndexes(leaders);
  ml->setDoglegDirection(leaders[0], end.x >= arrow.x ? OdGeVector3d::kXAxis : -OdGeVector3d::kXAxis);
  return ml;
}

}  // namespace

// A block content goes with its near side a landing offset beyond the landing end, scaled by its
// units or not, drawn at the multileader's scale or not, and whatever its base point, so the layout
// keeps the landing end where it was given.
TEST_F(MLeaderCommandTest, BlockContent_BesideTheLandingEndScaledOrNot) {
  OdDbBlockTableRecordPtr box = OdDbBlockTableRecord::createObject();
  box->setName(L"BOX");
  const OdDbObjectId boxId = odOpen<OdDbBlockTable>(db()->getBlockTableId(), OdDb::kForWrite)->add(box);
  addLine(OdGePoint3d(-1, -1, 0), OdGePoint3d(3, 1, 0), boxId);
  command.m_settings.leaderBlockName = CKyString("BOX");
  const struct {
    OdDb::UnitsValue block, drawing;
    double arrowX, scale, mleaderScale;
  } cases[] = {{OdDb::kUnitsUndefined, OdDb::kUnitsUndefined, 0.0, 1.0, 1.0},
               {OdDb::kUnitsUndefined, OdDb::kUnitsUndefined, 20.0, 1.0, 1.0},
               {OdDb::kUnitsMillimeters, OdDb::kUnitsCentimeters, 0.0, 0.1, 1.0},
               {OdDb::kUnitsMillimeters, OdDb::kUnitsCentimeters, 20.0, 0.1, 1.0},
               {OdDb::kUnitsUndefined, OdDb::kUnitsUndefined, 20.0, 1.0, 2.0},
               {OdDb::kUnitsMillimeters, OdDb::kUnitsCentimeters, 0.0, 0.1, 2.0}};
  for (const auto& c : cases) {
    odOpen<OdDbBlockTableRecord>(boxId, OdDb::kForWrite)->setBlockInsertUnits(c.block);
    db()->setINSUNITS(c.drawing);
    const OdGePoint3d end(10, 5, 0);
    OdDbMLeaderPtr ml = lineTo(newMLeader(), OdGePoint3d(c.arrowX, 0, 0), end);
    ml->setScale(c.mleaderScale);
    ml->setContentType(OdDbMLeaderStyle::kBlockContent);
    command.prepareBlockAttachment(context(), ml);
    EXPECT_NEAR(ml->blockScale().sx, c.scale, 1e-12);
    ml->updateLayout();
    OdGePoint3d kept;
    ml->getLastVertex(0, kept);
    EXPECT_TRUE(kytest::samePoint(kept, end)) << c.arrowX << " " << c.scale << " " << c.mleaderScale;
    // The box as drawn, 4 by 2 at its block scale times the multileader's, its near side a landing
    // offset from the end.
    OdGeExtents3d drawn;
    ASSERT_EQ(ml->getGeomExtents(drawn), eOk);
    const double size = 4.0 * c.scale * c.mleaderScale, reach = ml->landingOffset();
    const double nearSide = c.arrowX < end.x ? end.x + reach : end.x - reach;
    EXPECT_NEAR(c.arrowX < end.x ? drawn.maxPoint().x - size : drawn.minPoint().x + size, nearSide, 1e-9)
        << c.arrowX << " " << c.scale << " " << c.mleaderScale;
  }
}

// A frame goes with its near side, at the height of its tolerance attachment, a gap and a landing
// drawn at the multileader's scale beyond the landing end, on either side, so the layout keeps the
// landing end where it was given.
TEST_F(MLeaderCommandTest, ToleranceContent_KeepsTheLandingEndOnEitherSideScaledOrNot) {
  using Attachment = CKyCommandMLeader::ToleranceAttachment;
  const struct {
    double arrowX, scale;
    Attachment attachment;
  } cases[] = {{0.0, 1.0, CKyCommandMLeader::kToleranceMiddle}, {0.0, 2.0, CKyCommandMLeader::kToleranceBottom},
               {20.0, 1.0, CKyCommandMLeader::kToleranceTop}, {20.0, 2.0, CKyCommandMLeader::kToleranceMiddle}};
  for (const auto& c : cases) {
    command.m_settings.toleranceAttachment = c.attachment;
    const OdGePoint3d end(10, 5, 0);
    OdDbMLeaderPtr ml = lineTo(newMLeader(), OdGePoint3d(c.arrowX, 0, 0), end);
    ml->setScale(c.scale);
    ASSERT_TRUE(ml->isLandingActive());
    Script({"%%v0.05%%vA"});
    command.prepareToleranceAttachment(context(), ml);
    ml->updateLayout();
    OdGePoint3d kept;
    ml->getLastVertex(0, kept);
    EXPECT_TRUE(kytest::samePoint(kept, end)) << c.arrowX << " " << c.scale;
    OdDbFcfPtr frame = ml->toleranceContent();
    ASSERT_FALSE(frame.isNull());
    OdGePoint3dArray box;  // top left, top right, bottom right, bottom left
    frame->getBoundingPoints(box);
    const bool fromLeft = c.arrowX < end.x;
    const double reach = (ml->landingGap() + ml->doglegLength()) * c.scale;
    EXPECT_NEAR(fromLeft ? box[0].x : box[1].x, fromLeft ? end.x + reach : end.x - reach, 1e-9);
    const double meets = c.attachment == CKyCommandMLeader::kToleranceTop      ? box[0].y
                         : c.attachment == CKyCommandMLeader::kToleranceBottom ? box[3].y
                                                                               : (box[0].y + box[3].y) / 2;
    EXPECT_NEAR(meets, end.y, 1e-9) << c.attachment;
  }
}

namespace {

// A text multileader of one line from the arrowhead (0,0) to a landing end at (1,1).
OdDbMLeaderPtr textMultileader(OdDbMLeaderPtr ml) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextHeight(0.18);
  ml->setContentType(OdDbMLeaderStyle::kMTextContent);
  ml->setMText(text.get());
  return lineTo(ml, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
}

}  // namespace

// The previews as the host drives them, cursor move by cursor move (the "~x,y" lines of a prompt).
class MLeaderPreviewTest : public MLeaderCommandTest {
protected:
  // Moves the cursor over the points at a prompt that holds the tracker, then cancels it.
  void moveOver(CKyElasticMLeaderTracker& tracker, const QStringList& moves) {
    Script(QStringList(moves) << "^C");
    OdGePoint3d point;
    document()->GetUserIO()->GetPoint(CKyString("Move"), nullptr, nullptr, point, &tracker);
  }
  OdGePoint3d textLocation(const OdDbMLeader* ml) const {
    OdGePoint3d at;
    ml->getTextLocation(at);
    return at;
  }
};

// Arrowhead first: the text goes beside the cursor on the side it lies on; with the orthogonal mode
// on, a cursor straight above the previous vertex keeps the side the text had, without it the side
// follows the cursor.
TEST_F(MLeaderPreviewTest, ArrowheadFirst_TheTextKeepsItsSideAboveThePreviousVertexInOrtho) {
  for (bool ortho : {true, false}) {
    db()->setORTHOMODE(ortho);
    OdDbMLeaderPtr ml = textMultileader(newMLeader());
    CKyElasticMLeaderTracker tracker(nullptr, document(), ml, OdDbDatabasePtr(db()), 0, 0.0, 0.0, 0);
    const double offset = ml->landingOffset();
    moveOver(tracker, {"~4,3"});
    EXPECT_TRUE(kytest::samePoint(textLocation(ml), OdGePoint3d(4 + offset, 3, 0)));
    moveOver(tracker, {"~0,3"});
    EXPECT_TRUE(kytest::samePoint(textLocation(ml), OdGePoint3d(ortho ? offset : -offset, 3, 0))) << ortho;
  }
  db()->setORTHOMODE(false);
}

// With the text attached above or below the landing end the cursor moves the landing end itself.
TEST_F(MLeaderPreviewTest, ArrowheadFirst_VerticalAttachmentMovesTheLandingEnd) {
  OdDbMLeaderPtr ml = textMultileader(newMLeader());
  ml->setTextAttachmentDirection(OdDbMLeaderStyle::kAttachmentVertical);
  ml->setTextLocation(OdGePoint3d(7, 7, 0));
  CKyElasticMLeaderTracker tracker(nullptr, document(), ml, OdDbDatabasePtr(db()), 0, 0.0, 0.0, 0);
  moveOver(tracker, {"~4,3", "~5,2"});
  OdGePoint3d end;
  ml->getLastVertex(0, end);
  EXPECT_TRUE(kytest::samePoint(end, OdGePoint3d(5, 2, 0)));
  EXPECT_TRUE(kytest::samePoint(textLocation(ml), OdGePoint3d(7, 7, 0)));
}

// Content first: the arrowhead follows the cursor and a text takes the alignment of its side, left
// when its landing runs along its reading direction, right otherwise.
TEST_F(MLeaderPreviewTest, ContentFirst_TheTextTakesTheAlignmentOfItsSide) {
  for (const OdGeVector3d& dogleg : {OdGeVector3d::kXAxis, -OdGeVector3d::kXAxis}) {
    OdDbMLeaderPtr ml = textMultileader(newMLeader());
    ml->setDoglegDirection(0, dogleg);
    CKyElasticMLeaderTracker tracker(nullptr, document(), ml, OdDbDatabasePtr(db()), 2, 0.0, 0.0, 0);
    moveOver(tracker, {"~-4,-2"});
    OdGePoint3d arrow;
    ml->getFirstVertex(0, arrow);
    EXPECT_TRUE(kytest::samePoint(arrow, OdGePoint3d(-4, -2, 0)));
    EXPECT_EQ(ml->textAlignmentType(),
              dogleg.x > 0 ? OdDbMLeaderStyle::kLeftAlignment : OdDbMLeaderStyle::kRightAlignment);
  }
}

// The stored angle steps are whole multiples of 15 degrees: an angle written is kept as the multiple
// below it, towards zero.
TEST_F(MLeaderCommandTest, History_AnglesAreKeptAsTheWholeStepBelow) {
  const struct {
    double degrees, kept;
  } cases[] = {{45, 45}, {20, 15}, {89.99999999995, 75}, {14.99999999995, 0}, {180, 180}, {0, 0}};
  for (const auto& c : cases) {
    CKyCommandMLeader::MLeaderSettings written;
    written.leaderStartAngle = rad(c.degrees);
    written.leaderEndAngle = rad(c.degrees);
    Script({"^C"});
    ASSERT_EQ(command.Execute(context()), -5002);  // a run fills the history entry
    command.SaveSettingsInHistory(written);
    CKyMLeaderCmdSettings stored = *db()->GetHistory()->FindItem(CKyDatabase::kMLeaderSettingsHistory)
                                        ->TopValue<CKyMLeaderCmdSettings>();
    CKyCommandMLeader::MLeaderSettings read;
    CKyCommandMLeader::InitializeSettingsFromHistory(stored, read);
    EXPECT_DOUBLE_EQ(read.leaderStartAngle, rad(c.kept)) << c.degrees;
    EXPECT_DOUBLE_EQ(read.leaderEndAngle, rad(c.kept)) << c.degrees;
  }
}

namespace {

// The multileaders of the model space, in the order they were appended.
std::vector<OdDbMLeaderPtr> multileadersIn(OdDbDatabase* db) {
  std::vector<OdDbMLeaderPtr> found;
  OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbMLeaderPtr ml = OdDbMLeader::cast(it->objectId().openObject())) found.push_back(ml);
  return found;
}

}  // namespace

// Content first with no vertex limit, a frame at (30,-10) and its line drawn from there: Enter, as a
// prompt that fails, ends the line at the last point given and the multileader is appended; with no
// point given its content stays alone, a multileader without leader lines, and an empty frame shows
// nothing, so none is made. A keyword goes back to the drawing orders with nothing appended.
TEST_F(MLeaderCommandTest, ContentFirst_EnterEndsTheLineAtTheLastPointGiven_NoneGivenKeepsTheContent) {
  const struct {
    QStringList answers;  // the frame's text, then the arrowhead prompts
    int result;
    bool appended;
    int vertices;  // of its line, 0 for none
    OdGePoint3d arrowhead;
  } cases[] = {
      {{"%%v0.05%%vA", "33,-7", "36,-7", ""}, 5100, true, 3, OdGePoint3d(36, -7, 0)},
      {{"%%v0.05%%vA", "33,-7", "!error"}, 5100, true, 2, OdGePoint3d(33, -7, 0)},
      {{"%%v0.05%%vA", ""}, 5100, true, 0, OdGePoint3d()},
      {{"%%v0.05%%vA", "!error"}, 5100, true, 0, OdGePoint3d()},
      {{"", ""}, 5100, false, 0, OdGePoint3d()},
      {{"%%v0.05%%vA", "33,-7", "Landing line first"}, -5005, false, 0, OdGePoint3d()},
  };
  command.m_settings.leaderNumVerts = 0;
  command.m_settings.leaderStartOption = CKyCommandMLeader::kContentFirst;
  for (const auto& c : cases) {
    const size_t before = multileadersIn(db()).size();
    OdDbMLeaderPtr ml = newMLeader();
    ml->setContentType(OdDbMLeaderStyle::kToleranceContent);
    Script(QStringList("30,-10") << c.answers);
    EXPECT_EQ(command.contentFirst(context(), ml), c.result) << c.answers.join(' ').toStdString();
    const std::vector<OdDbMLeaderPtr> made = multileadersIn(db());
    ASSERT_EQ(made.size(), before + (c.appended ? 1 : 0)) << c.answers.join(' ').toStdString();
    if (!c.appended) continue;
    OdDbMLeaderPtr last = made.back();
    EXPECT_EQ(last->toleranceContent()->text(), OdString(L"%%v0.05%%vA"));
    OdIntArray lines;
    last->getLeaderLineIndexes(lines);
    ASSERT_EQ(lines.size(), c.vertices == 0 ? 0u : 1u) << c.answers.join(' ').toStdString();
    if (c.vertices == 0) continue;
    int vertices = 0;
    last->numVertices(lines[0], vertices);
    EXPECT_EQ(vertices, c.vertices);
    OdGePoint3d arrow;
    last->getFirstVertex(lines[0], arrow);
    EXPECT_TRUE(kytest::samePoint(arrow, c.arrowhead)) << c.answers.join(' ').toStdString();
  }
}
