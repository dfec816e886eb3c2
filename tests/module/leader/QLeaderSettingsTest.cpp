// The quick-leader settings: their "AcadDim" record (defaults, entries in any order, missing and
// unknown entries, replacement, 16-bit entries), each document's own settings, and their exchange
// with "Format Leaders".
#include "CoreFixture.h"
#include "KyQtCommandQLeader.h"
#include "DbXrecord.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "DbObjectIterator.h"
#include "KyDocument.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "Ge/GeExtents3d.h"
#include "QtApplication.h"
#include <cmath>
#include <vector>

namespace {

typedef CKyQtCommandQLeader QL;

}  // namespace

class QLeaderSettingsTest : public CoreFixture {
protected:
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
  }
  OdSmartPtr<CKyDatabase> database() const { return OdSmartPtr<CKyDatabase>(db()); }
  OdDbDictionaryPtr named(OdDb::OpenMode mode = OdDb::kForRead) const {
    return OdDbDictionary::cast(db()->getNamedObjectsDictionaryId().openObject(mode).get());
  }
  OdDbObjectId recordId() const { return named()->getAt(OdString(QL::kRecordKey)); }
  // Files a record built from (code, value) pairs; code 40 takes the value as a double.
  void storeRecord(const std::vector<std::pair<int, int>>& entries, double width = 0.0) {
    OdResBufPtr first = OdResBuf::createObject();
    OdResBufPtr tail = first;
    for (const auto& e : entries) {
      OdResBufPtr rb = OdResBuf::newRb(e.first);
      if (e.first == 40)
        rb->setDouble(width);
      else if (e.first == 1)
        rb->setString(OdString(L"stray"));
      else
        rb->setInt16(static_cast<OdInt16>(e.second));
      tail = tail->setNext(rb.get());
    }
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->setFromRbChain(first.get());
    named(OdDb::kForWrite)->setAt(OdString(QL::kRecordKey), record.get());
  }
  OdStaticRxObject<CKyQtCommandQLeader> command;
};

TEST_F(QLeaderSettingsTest, NoRecord_GivesTheDefaults) {
  command.settings().m_annotationType = 3;
  command.settings().m_pointMaximum = 9;
  command.settings().m_promptForTextWidth = false;
  command.settings().m_lastAnnotationId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0));
  command.loadValuesFromDictionary(database());
  const QL::Settings& s = command.settings();
  EXPECT_EQ(s.m_annotationType, 0);
  EXPECT_EQ(s.m_annotationReuse, 0);
  EXPECT_EQ(s.m_rightTextPosition, 1);
  EXPECT_EQ(s.m_leftTextPosition, 3);
  EXPECT_EQ(s.m_leaderLine, 0);
  EXPECT_EQ(s.m_firstACSegment, 0);
  EXPECT_EQ(s.m_secondACSegment, 0);
  EXPECT_EQ(s.m_textWidth, 0.0);
  EXPECT_EQ(s.m_pointMaximum, 3);
  EXPECT_FALSE(s.m_noLimit);
  EXPECT_TRUE(s.m_promptForTextWidth);
  EXPECT_FALSE(s.m_alwaysLeftJustify);
  EXPECT_FALSE(s.m_frameText);
  EXPECT_FALSE(s.m_underlineBottomLine);
  EXPECT_TRUE(s.m_lastAnnotationId.isNull());
  EXPECT_TRUE(recordId().isNull());  // reading writes nothing
}

TEST_F(QLeaderSettingsTest, Save_WritesTheChainInItsOrder_AndReadsBackEverySetting) {
  const OdDbObjectId annotation = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0));
  QL::Settings& s = command.settings();
  s.m_annotationType = 2;
  s.m_annotationReuse = 1;
  s.m_rightTextPosition = 5;
  s.m_leftTextPosition = 0;
  s.m_leaderLine = 1;
  s.m_firstACSegment = 4;
  s.m_secondACSegment = 5;
  s.m_textWidth = 12.5;
  s.m_pointMaximum = 7;
  s.m_noLimit = true;
  s.m_promptForTextWidth = false;
  s.m_alwaysLeftJustify = true;
  s.m_frameText = true;
  s.m_underlineBottomLine = true;
  s.m_lastAnnotationId = annotation;
  command.saveValuesToDictionary(database());

  OdDbXrecordPtr record = OdDbXrecord::cast(recordId().openObject().get());
  ASSERT_FALSE(record.isNull());
  std::vector<int> codes;
  OdResBufPtr rb = record->rbChain();
  ASSERT_FALSE(rb.isNull());
  EXPECT_EQ(rb->restype(), OdResBuf::createObject()->restype());  // the empty first entry
  for (rb = rb->next(); !rb.isNull(); rb = rb->next()) codes.push_back(rb->restype());
  EXPECT_EQ(codes, (std::vector<int>{340, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 40}));

  const QL::Settings saved = s;
  s = QL::Settings();
  command.loadValuesFromDictionary(database());
  EXPECT_EQ(s.m_annotationType, saved.m_annotationType);
  EXPECT_EQ(s.m_annotationReuse, saved.m_annotationReuse);
  EXPECT_EQ(s.m_rightTextPosition, saved.m_rightTextPosition);
  EXPECT_EQ(s.m_leftTextPosition, saved.m_leftTextPosition);
  EXPECT_EQ(s.m_leaderLine, saved.m_leaderLine);
  EXPECT_EQ(s.m_firstACSegment, saved.m_firstACSegment);
  EXPECT_EQ(s.m_secondACSegment, saved.m_secondACSegment);
  EXPECT_EQ(s.m_textWidth, 12.5);  // the last entry
  EXPECT_EQ(s.m_pointMaximum, 7);
  EXPECT_TRUE(s.m_noLimit);
  EXPECT_FALSE(s.m_promptForTextWidth);
  EXPECT_TRUE(s.m_alwaysLeftJustify);
  EXPECT_TRUE(s.m_frameText);
  EXPECT_TRUE(s.m_underlineBottomLine);
  EXPECT_EQ(s.m_lastAnnotationId, annotation);
}

TEST_F(QLeaderSettingsTest, Read_EntriesInAnyOrder_UnknownCodesSkipped_MissingCodesKeepTheirValue) {
  // Ascending codes, a stray string entry, and no entry for 61 (reuse).
  storeRecord({{1, 0}, {40, 0}, {60, 3}, {62, 4}, {63, 2}, {64, 0}, {65, 1}, {66, 0}, {67, 6}, {68, 0},
               {69, 1}, {70, 2}, {71, 3}, {72, 1}, {999, 0}},
              4.0);
  command.settings().m_annotationReuse = 2;
  command.loadValuesFromDictionary(database());
  const QL::Settings& s = command.settings();
  EXPECT_EQ(s.m_annotationType, 3);
  EXPECT_EQ(s.m_annotationReuse, 2);  // kept
  EXPECT_EQ(s.m_rightTextPosition, 4);
  EXPECT_EQ(s.m_leftTextPosition, 2);
  EXPECT_EQ(s.m_leaderLine, 1);
  EXPECT_EQ(s.m_pointMaximum, 6);
  EXPECT_FALSE(s.m_promptForTextWidth);
  EXPECT_TRUE(s.m_alwaysLeftJustify);
  EXPECT_EQ(s.m_firstACSegment, 2);
  EXPECT_EQ(s.m_secondACSegment, 3);
  EXPECT_TRUE(s.m_frameText);
  EXPECT_EQ(s.m_textWidth, 4.0);
}

TEST_F(QLeaderSettingsTest, SaveTwice_LeavesOneRecord_AndAnotherKindUnderTheKeyIsReadAsNothing) {
  // Another kind of object under the key: reading changes nothing, saving replaces it.
  named(OdDb::kForWrite)->setAt(OdString(QL::kRecordKey), OdDbDictionary::createObject().get());
  command.settings().m_annotationType = 4;
  command.loadValuesFromDictionary(database());
  EXPECT_EQ(command.settings().m_annotationType, 4);

  command.saveValuesToDictionary(database());
  const OdDbObjectId firstSave = recordId();
  ASSERT_FALSE(OdDbXrecord::cast(firstSave.openObject().get()).isNull());
  command.settings().m_annotationType = 1;
  command.saveValuesToDictionary(database());
  const OdDbObjectId secondSave = recordId();
  EXPECT_NE(secondSave, firstSave);
  EXPECT_TRUE(firstSave.openObject().isNull());  // erased
  command.settings().m_annotationType = 0;
  command.loadValuesFromDictionary(database());
  EXPECT_EQ(command.settings().m_annotationType, 1);
}

TEST_F(QLeaderSettingsTest, PointMaximum_BeyondSixteenBitsIsKeptAtTheLargestTheEntryHolds) {
  // Cutting 70000 to its low 16 bits would give 4464, and 40000 would come back negative.
  for (OdInt32 maximum : {70000, 40000, 32767}) {
    command.settings().m_pointMaximum = maximum;
    command.saveValuesToDictionary(database());
    command.settings().m_pointMaximum = 3;
    command.loadValuesFromDictionary(database());
    EXPECT_EQ(command.settings().m_pointMaximum, 32767) << maximum;
  }
  // A stored entry with its top bit set is read as the signed value it holds.
  storeRecord({{67, -2}});
  command.loadValuesFromDictionary(database());
  EXPECT_EQ(command.settings().m_pointMaximum, -2);
}

TEST_F(QLeaderSettingsTest, EachDocumentKeepsItsOwnSettings) {
  CKyDocument* other = GetKySystemServices()->GetDocumentManager()->NewDocument();
  // This drawing's record lacks the reuse entry; the other drawing stores reuse 2.
  storeRecord({{60, 1}});
  command.selectDocument(document());
  EXPECT_EQ(command.settings().m_annotationType, 1);
  EXPECT_EQ(command.settings().m_annotationReuse, 0);

  command.selectDocument(other);
  command.settings().m_annotationReuse = 2;
  command.settings().m_annotationType = 3;
  command.saveValuesToDictionary(OdSmartPtr<CKyDatabase>(other->GetDatabase()));

  command.selectDocument(document());
  EXPECT_EQ(command.settings().m_annotationType, 1);
  EXPECT_EQ(command.settings().m_annotationReuse, 0);  // not the other drawing's 2
  command.selectDocument(other);
  EXPECT_EQ(command.settings().m_annotationType, 3);
  EXPECT_EQ(command.settings().m_annotationReuse, 2);
  EXPECT_FALSE(recordId().isNull());  // this drawing kept its own record
  GetKySystemServices()->GetDocumentManager()->CloseDocument(other);
}

// A closed document's settings and dialog page go with it: a document opened later, at its address
// or not, starts from the defaults, and the next document selected files nothing under the closed one.
TEST_F(QLeaderSettingsTest, AClosedDocumentIsForgotten) {
  CKyDocumentManager* documents = GetKySystemServices()->GetDocumentManager();
  CKyDocument* closing = documents->NewDocument();
  command.selectDocument(closing);
  command.settings().m_annotationType = 3;
  command.commandData(closing).activeTab = 1;
  documents->CloseDocument(closing);
  EXPECT_FALSE(command.remembers(closing));
  command.selectDocument(document());
  EXPECT_FALSE(command.remembers(closing));
  CKyDocument* next = documents->NewDocument();
  command.selectDocument(next);
  EXPECT_EQ(command.settings().m_annotationType, 0);
  EXPECT_EQ(command.commandData(next).activeTab, 0);
  documents->CloseDocument(next);
  documents->SetActiveDocument(document());
}

TEST_F(QLeaderSettingsTest, Dialog_ReceivesTheSettingsAndHandsThemBack) {
  QL::Settings& s = command.settings();
  s.m_annotationType = 3;
  s.m_annotationReuse = 1;
  s.m_rightTextPosition = 4;
  s.m_leftTextPosition = 2;
  s.m_leaderLine = 1;
  s.m_pointMaximum = 5;
  s.m_noLimit = true;
  s.m_promptForTextWidth = false;
  s.m_alwaysLeftJustify = true;
  s.m_firstACSegment = 3;
  s.m_secondACSegment = 5;
  s.m_frameText = false;
  s.m_textWidth = 8.0;
  CKyDlgQLeader dialog(database(), false, command.commandData(document()), nullptr);
  command.synchronizeSettings(&dialog, false);
  EXPECT_EQ(dialog.getAnnotationType(), 3);
  EXPECT_EQ(dialog.getLeaderLine(), 1);
  EXPECT_EQ(dialog.getPointMaximum(), 5.0);
  EXPECT_TRUE(dialog.noLimit());
  const QL::Settings given = s;
  s = QL::Settings();
  s.m_textWidth = 2.0;
  command.synchronizeSettings(&dialog, true);
  EXPECT_EQ(s.m_annotationType, given.m_annotationType);
  EXPECT_EQ(s.m_annotationReuse, given.m_annotationReuse);
  EXPECT_EQ(s.m_rightTextPosition, given.m_rightTextPosition);
  EXPECT_EQ(s.m_leftTextPosition, given.m_leftTextPosition);
  EXPECT_EQ(s.m_leaderLine, 1);
  EXPECT_EQ(s.m_pointMaximum, 5);
  EXPECT_TRUE(s.m_noLimit);
  EXPECT_FALSE(s.m_promptForTextWidth);
  EXPECT_TRUE(s.m_alwaysLeftJustify);
  EXPECT_EQ(s.m_firstACSegment, 3);
  EXPECT_EQ(s.m_secondACSegment, 5);
  EXPECT_EQ(s.m_textWidth, 2.0);  // not exchanged

  OdDbLeaderPtr leader = OdDbLeader::createObject();
  command.adjustLeader(leader);
  EXPECT_TRUE(leader->isSplined());
  s.m_leaderLine = 0;
  command.adjustLeader(leader);
  EXPECT_FALSE(leader->isSplined());
}

// The underline flag comes back from the dialog: once the user has chosen another left-hand
// attachment, the next open no longer forces the underline on.
TEST_F(QLeaderSettingsTest, Dialog_UnderlineFlagIsReadBack) {
  QL::Settings& s = command.settings();
  s.m_underlineBottomLine = true;
  s.m_leftTextPosition = 2;
  {
    CKyDlgQLeader dialog(database(), false, command.commandData(document()), nullptr);
    command.synchronizeSettings(&dialog, false);
    EXPECT_EQ(dialog.getLeftTextPosition(), 5);
    dialog.setLeftTextPosition(2);
    command.synchronizeSettings(&dialog, true);
  }
  EXPECT_FALSE(s.m_underlineBottomLine);
  EXPECT_EQ(s.m_leftTextPosition, 2);
  CKyDlgQLeader again(database(), false, command.commandData(document()), nullptr);
  command.synchronizeSettings(&again, false);
  EXPECT_EQ(again.getLeftTextPosition(), 2);
}

// Where a new note sits beside the end, by attachment code and side: the vertical mode and offset of
// the code, "Left justify" left on both sides (a note left of the end moved back by its width), and
// the middle of the whole text on the end for code 2.
TEST(QLeaderNotePlacement, TableOfCodesAndSides) {
  const double h = 0.2, w = 3.0, gap = 0.1;
  struct Case {
    int code;
    bool leftward, alwaysLeft;
    OdDb::TextHorzMode horizontal;
    OdDb::TextVertMode vertical;
    double dx, dy;
    int dimtad;
  } cases[] = {
      {0, false, false, OdDb::kTextLeft, OdDb::kTextTop, 0.0, 0.0, 0},
      {1, true, false, OdDb::kTextRight, OdDb::kTextTop, 0.0, 0.5 * h, 0},
      {2, false, false, OdDb::kTextLeft, OdDb::kTextVertMid, 0.0, 0.0, 0},
      {3, false, false, OdDb::kTextLeft, OdDb::kTextBottom, 0.0, -0.5 * h, 0},
      {4, true, false, OdDb::kTextRight, OdDb::kTextBottom, 0.0, 0.0, 0},
      {5, true, false, OdDb::kTextRight, OdDb::kTextBottom, 0.0, gap, 1},
      {5, false, true, OdDb::kTextLeft, OdDb::kTextBottom, 0.0, gap, 1},
      {1, true, true, OdDb::kTextLeft, OdDb::kTextTop, -w, 0.5 * h, 0},
      {9, false, false, OdDb::kTextLeft, OdDb::kTextTop, 0.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    const QL::NotePlacement p = QL::notePlacement(c.code, c.leftward, c.alwaysLeft, h, w, gap);
    EXPECT_EQ(p.horizontal, c.horizontal) << c.code << c.leftward << c.alwaysLeft;
    EXPECT_EQ(p.vertical, c.vertical) << c.code;
    EXPECT_DOUBLE_EQ(p.dx, c.dx) << c.code;
    EXPECT_DOUBLE_EQ(p.dy, c.dy) << c.code;
    EXPECT_EQ(p.dimtad, c.dimtad) << c.code;
  }
}

namespace {

int modelSpaceCount(CKyDatabase* db) {
  int n = 0;
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(db);
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++n;
  return n;
}

}  // namespace

// Reuse current of an empty frame opens the tolerance editor on the clone: a cancelled editor
// cancels the run and one left empty adds nothing, both leaving the drawing as it was; a filled
// frame goes to the new leader and becomes the recorded annotation.
TEST_F(QLeaderSettingsTest, ReuseCurrent_AnEmptyFrameIsFilledFirst_CancelOrEmptyAddsNothing) {
  OdDbFcfPtr empty = OdDbFcf::createObject();
  empty->setDatabaseDefaults(db());
  const OdDbObjectId emptyId = add(empty.get());
  QL command;
  command.settings().m_annotationReuse = 2;
  command.settings().m_lastAnnotationId = emptyId;
  command.saveValuesToDictionary(database());
  const int before = modelSpaceCount(db());

  Script({"0,0", "5,3", "10,3", "^C"});
  EXPECT_EQ(command.Execute(context()), -5002);
  EXPECT_EQ(modelSpaceCount(db()), before);
  Script({"0,0", "5,3", "10,3", ""});
  EXPECT_EQ(command.Execute(context()), 5000);
  EXPECT_EQ(modelSpaceCount(db()), before);

  Script({"0,0", "5,3", "10,3", "%%v0.1"});
  EXPECT_EQ(command.Execute(context()), 5100);
  EXPECT_EQ(modelSpaceCount(db()), before + 2);
  const OdDbObjectId recorded = command.settings().m_lastAnnotationId;
  ASSERT_NE(recorded, emptyId);
  OdDbFcfPtr frame = OdDbFcf::cast(recorded.openObject().get());
  ASSERT_FALSE(frame.isNull());
  EXPECT_EQ(frame->text(), OdString(L"%%v0.1"));
  EXPECT_TRUE(kytest::samePoint(frame->location(), OdGePoint3d(10, 3, 0)));
}

namespace {

// The last entity of the model space of that class.
template <class T>
OdSmartPtr<T> lastIn(CKyDatabase* db) {
  OdSmartPtr<T> found;
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(db);
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdSmartPtr<T> entity = T::cast(it->objectId().openObject().get())) found = entity;
  return found;
}

// Where the leader's drawn line ends: the end of its hook line when it draws one, its last vertex
// otherwise.
OdGePoint3d drawnEnd(const OdDbLeader* leader) {
  OdRxObjectPtrArray pieces;
  leader->explode(pieces);
  OdGePoint3d end = leader->lastVertex();
  for (const OdRxObjectPtr& piece : pieces)
    if (OdDbLinePtr line = OdDbLine::cast(piece.get())) end = line->endPoint();
  return end;
}

}  // namespace

// A new note stands a gap past the line the leader draws, its hook included, on the side away from
// the leader: the hook never runs into its text. Left justified it still ends there on a leftward
// leader; with the frame on the gap is negative, the frame's side drawn that gap around the text
// meeting the hook's end; a last segment along the note draws no hook.
TEST_F(QLeaderSettingsTest, Note_StandsAGapPastTheHookOnTheSideAwayFromTheLeader) {
  const struct {
    const char* name;
    QStringList vertices;
    bool leftJustify, frame, hooked;
  } cases[] = {{"rising to the right", {"0,0", "4,3", ""}, false, false, true},
               {"rising to the left", {"0,0", "-4,3", ""}, false, false, true},
               {"left justified, to the left", {"0,0", "-4,3", ""}, true, false, true},
               {"framed, to the left", {"0,0", "-4,3", ""}, false, true, true},
               {"along the note", {"0,0", "4,3", "8,3"}, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    command.settings().m_promptForTextWidth = false;
    command.settings().m_alwaysLeftJustify = c.leftJustify;
    command.settings().m_frameText = c.frame;
    command.saveValuesToDictionary(database());
    Script(QStringList(c.vertices) << "NOTE" << "");
    ASSERT_EQ(command.Execute(context()), 5100);
    OdDbLeaderPtr leader = lastIn<OdDbLeader>(db());
    OdDbMTextPtr note = lastIn<OdDbMText>(db());
    ASSERT_FALSE(leader.isNull() || note.isNull());
    EXPECT_EQ(leader->hasHookLine(), c.hooked);
    const bool leftward = leader->lastVertex().x < 0.0;
    const double gap = c.frame ? -std::fabs(db()->getDIMGAP()) : db()->getDIMGAP();
    OdGeExtents3d box;
    ASSERT_EQ(note->getGeomExtents(box), eOk);
    const double near = leftward ? box.maxPoint().x : box.minPoint().x;
    EXPECT_NEAR(near, drawnEnd(leader.get()).x + (leftward ? -gap : gap), 1e-9);
  }
}
