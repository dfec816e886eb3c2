// The host database's services, the system services and the command line of the host.
#include "HostFixture.h"
#include "Ge/GeGbl.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "KyCommand.h"
#include "KyCommandContext.h"
#include "KyShellCommand.h"
#include "KySelectionSet.h"
#include "KySetVarBase.h"
#include "KySysVars.h"
#include "KyNoteEditor.h"
#include "ResBuf.h"
#include <functional>
#include <vector>

namespace {

using Oda::kPi;

// One row of the linear table; units, precision and zin go to FormatLinear in this order.
struct LinearCase {
  const char* name;
  double value;
  // In the rows below, a zin of 4 hides a leading zero (0.5 gives .50), 8 hides trailing zeros
  // (12.5000 gives 12.5), 3 keeps zero inches after whole feet, and -1 hides nothing.
  int units, precision, zin;
  const wchar_t* expected;
};

// The angle is kept in degrees for easy reading and turned into radians just before the call,
// since FormatAngle takes radians.
struct AngleCase {
  const char* name;
  double degrees;
  int units, precision, zin;
  const wchar_t* expected;
};

}  // namespace

// With feet and inches, 30.5 is two feet (24) and 6.5 inches. Engineering units take precision as
// decimals, 6.50. Architectural and fractional units take it as a power of two, so 4 allows
// sixteenths, and 8/16 is reduced to 1/2. A precision of 12 gives the same eight decimals as 8
// would.
TEST(UnitsFormatter, LengthsForEveryLinearUnitCode) {
  const std::vector<LinearCase> cases = {
      {"scientific", 1234.5, 1, 2, 0, L"1.23E+03"},
      {"decimal", 12.5, 2, 4, 0, L"12.5000"},
      {"decimal, trailing zeros hidden", 12.5, 2, 4, 8, L"12.5"},
      {"decimal, leading zero hidden", 0.5, 2, 2, 4, L".50"},
      {"engineering", 30.5, 3, 2, 0, L"2'-6.50\""},
      {"architectural", 30.5, 4, 4, 0, L"2'-6 1/2\""},
      {"architectural, zero inches shown", 24.0, 4, 4, 3, L"2'-0\""},
      {"fractional", 12.5, 5, 4, 0, L"12 1/2"},
      {"windows desktop", 3.14159, 6, 3, 0, L"3.142"},
      {"-1, 8, -1: eight decimals, nothing hidden", 0.25, -1, 8, -1, L"0.25000000"},
      {"precision clamped to 8", 1.0 / 3.0, 2, 12, 0, L"0.33333333"},
  };
  CKyUnitsFormatter f;
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The string starts with old text so that a formatter which appends to its output, or leaves
    // it alone, fails the comparison.
    CKyString out("stale");
    f.FormatLinear(out, c.value, c.units, c.precision, c.zin);
    EXPECT_EQ(out.toStdWString(), std::wstring(c.expected));
  }
}

// Surveyor's bearings are measured from north or south: 30 degrees counterclockwise from east is
// 60 degrees from north towards east, hence N 60 E. A right angle is 100 grads, or 1.5708 radians.
TEST(UnitsFormatter, AnglesForEveryAngularUnitCode) {
  // The degrees-minutes-seconds text is split into two literals because a hex escape takes in
  // every hex digit after it. Joined, the 30 would become part of the character code. With
  // precision 2 the minutes are shown and the seconds are not.
  const std::vector<AngleCase> cases = {
      {"decimal degrees", 45.0, 0, 0, 0, L"45\x00B0"},
      {"decimal degrees, -1 suppresses nothing", 45.5, 0, 2, -1, L"45.50\x00B0"},
      {"degrees minutes seconds", 45.5, 1, 2, 0, L"45\x00B0" L"30'"},
      {"grads", 90.0, 2, 2, 0, L"100.00g"},
      {"radians", 90.0, 3, 4, 0, L"1.5708r"},
      {"surveyor's", 30.0, 4, 0, 0, L"N 60\x00B0 E"},
  };
  CKyUnitsFormatter f;
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKyString out;
    f.FormatAngle(out, c.degrees * kPi / 180.0, c.units, c.precision, c.zin, 0);
    EXPECT_EQ(out.toStdWString(), std::wstring(c.expected));
  }
}

class HostServicesTest : public HostFixture {};

// The same formatter pointer is used before and after the unit changes, so it has to read LUNITS
// and AUNITS at each call and not keep what it found when it was made. The first two expectations
// also fix the units of a fresh drawing: decimal with four places, and whole degrees.
TEST_F(HostServicesTest, CommandLineValuesFollowTheDrawingUnits) {
  CKyUnitsFormatter* f = db()->GetUnitsFormatter();
  EXPECT_EQ(f->FormatDrawingLength(2.5).toUtf8(), "2.5000");
  EXPECT_EQ(f->FormatDrawingAngle(kPi / 2).toUtf8(), "90");
  db()->setLUNITS(4);
  db()->setAUNITS(2);
  EXPECT_EQ(f->FormatDrawingLength(30.5).toStdWString(), L"2'-6 1/2\"");
  EXPECT_EQ(f->FormatDrawingAngle(kPi / 2).toUtf8(), "100g");
}

// The first undo record holds a dimension and a line, the second one more dimension. The list must
// follow the drawing both ways: appending puts a dimension on top, and undoing its record takes it
// off again.
TEST_F(HostServicesTest, LastDimListsAppendedDimensionsNewestFirstAndUndoTakesThemOff) {
  // Appending to the active block record is the only step that touches the list here; no command
  // runs and the test pushes nothing itself.
  auto appendDimension = [&](double y) {
    OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db());
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(10, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(5, y, 0));
    return GetActiveBlockTableRecord(db())->appendOdDbEntity(dim.get());
  };
  db()->startUndoRecord();
  OdDbObjectId first = appendDimension(2);
  // A line in the same record shows that entities of other kinds stay out of the list: the count
  // below is 2, not 3.
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(db());
  GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  db()->startUndoRecord();
  OdDbObjectId second = appendDimension(4);

  // The item is fetched once and read again after each undo, so undo has to change its contents in
  // place and not replace the object.
  CKyHistoryItem* lastDim = db()->GetHistory()->GetItem(CKyString(CKyDatabase::kLastDimHistory));
  ASSERT_EQ(lastDim->Count(), 2);
  EXPECT_EQ(lastDim->Top(), second);
  // Index 0 is the top, so At(1) is the dimension appended before the newest one.
  EXPECT_EQ(lastDim->At(1), first);
  db()->undo();
  EXPECT_EQ(lastDim->Count(), 1);
  EXPECT_EQ(lastDim->Top(), first);
  db()->undo();
  EXPECT_TRUE(lastDim->IsEmpty());
}

// Pushes and pops made by hand belong to the open undo record just as changes to the drawing do.
// Names are compared without regard to case, so both spellings must hand back the same object.
TEST_F(HostServicesTest, HistoryChangesAreUndoneWithTheirRecord) {
  CKyHistoryItem* item = db()->GetHistory()->GetItem(CKyString("lastdim"));
  EXPECT_EQ(item, db()->GetHistory()->GetItem(CKyString("LASTDIM")));
  OdDbObjectId ms = db()->getModelSpaceId(), ps = db()->getPaperSpaceId();
  db()->startUndoRecord();
  item->Push(ms);
  db()->startUndoRecord();
  item->Push(ps);
  item->Pop();
  // This second pop takes off ms, which was pushed under the earlier record. Undoing the later
  // record must therefore bring back ms but not ps, leaving a count of 1.
  item->Pop();
  EXPECT_TRUE(item->IsEmpty());
  db()->undo();
  EXPECT_EQ(item->Top(), ms);
  EXPECT_EQ(item->Count(), 1);
  db()->undo();
  EXPECT_TRUE(item->IsEmpty());
}

// One entry point serves host settings such as DIMPREVIEW and drawing variables such as DIMASZ. It
// returns false for an unknown value, a number out of range or text of the wrong kind, and on the
// refusal of 5 the test also wants a text in error.
TEST_F(HostServicesTest, SettingsAndVariablesAreSetFromText) {
  CKyHostAppServices* app = GetKySystemServices()->GetHostAppServices();
  CKyString error;
  EXPECT_TRUE(KySysVars::SetFromText(document(), CKyString("dimpreview"), CKyString("0"), error));
  EXPECT_FALSE(app->GetDimPreview());
  EXPECT_FALSE(KySysVars::SetFromText(document(), CKyString("DIMPREVIEW"), CKyString("5"), error));
  EXPECT_FALSE(error.isEmpty());
  // DIMPREVIEW is kept by the host services and not by the drawing, so it is turned on again here
  // for whatever runs afterwards.
  EXPECT_TRUE(KySysVars::SetFromText(document(), CKyString("DIMPREVIEW"), CKyString("1"), error));
  EXPECT_TRUE(KySysVars::SetFromText(document(), CKyString("DIMASZ"), CKyString("0.25"), error));
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.25);
  EXPECT_TRUE(KySysVars::SetFromText(document(), CKyString("ANGBASE"), CKyString("90"), error));
  // Angles are typed and shown in degrees but stored in radians: 90 is held as pi/2, and ValueText
  // turns it back into 90.
  EXPECT_NEAR(db()->getANGBASE(), kPi / 2, 1e-12);
  EXPECT_EQ(KySysVars::ValueText(document(), CKyString("ANGBASE")).toUtf8(), "90");
  EXPECT_FALSE(KySysVars::SetFromText(document(), CKyString("DIMASZ"), CKyString("big"), error));
  EXPECT_FALSE(KySysVars::SetFromText(document(), CKyString("DIMLAYER"), CKyString("NoSuchLayer"), error));
  // A refused layer name must leave the old value, here null, in place.
  EXPECT_TRUE(db()->GetDimLayerId().isNull());
  // The record is opened before the change so that the undo below covers the layer setting alone
  // and returns it to null.
  db()->startUndoRecord();
  EXPECT_TRUE(KySysVars::SetFromText(document(), CKyString("DIMLAYER"), CKyString("0"), error));
  EXPECT_EQ(db()->GetDimLayerId(), db()->getLayerZeroId());
  db()->undo();
  EXPECT_TRUE(db()->GetDimLayerId().isNull());
  EXPECT_FALSE(KySysVars::Exists(document(), CKyString("NOTAVARIABLE")));
}

// Style and block names: blanks at an end (a look-alike of another name), control characters (a
// tab, an escape), the reserved characters and more than 255 characters are refused.
TEST(HostUtils, StyleNamesAreRefusedWithBlanksAtAnEndOrControlCharacters) {
  // Each name goes through both the style check and the block check, which must agree. The last
  // two rows mark the length limit: 255 characters pass and 256 do not. The row before the "a<b"
  // row is the empty name, which is refused as well.
  const struct {
    QString name;
    bool valid;
  } cases[] = {{"Standard", true},          {"Copy of Standard", true}, {"Main$2", true},
               {"Standard ", false},        {" Standard", false},       {"a\tb", false},
               {"esc\x1b[1m", false},       {QString(QChar(0x7f)), false}, {"", false},
               {"a<b", false},              {QString(255, 'n'), true},  {QString(256, 'n'), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CKyUtils::IsValidStyleName(CKyString(c.name)), c.valid) << c.name.toStdString();
    EXPECT_EQ(CKyUtils::IsValidBlockName(CKyString(c.name)), c.valid) << c.name.toStdString();
  }
}

// --- commands run from the command line ---------------------------------------------------------------

namespace {

// A command whose dialogue is a test's lambda.
class LambdaCommand : public CKyCommand {
public:
  // The name is given with its leading underscore, as a global name. Tests pass lambdas that
  // capture their locals by reference, so the command must not be run after the test's body has
  // ended.
  LambdaCommand(const char* name, std::function<int(CKyCommandContext*)> body) : m_name(name), m_body(std::move(body)) {}
  const OdString globalName() const override { return m_name; }
  // The lambda's number becomes the command's result, and whatever it throws passes straight
  // through to the caller.
  int Execute(CKyCommandContext* ctx) override { return m_body(ctx); }

private:
  OdString m_name;
  std::function<int(CKyCommandContext*)> m_body;
};

}  // namespace

// Runs scripted lines through a real command line against the fixture's document. Each test has
// its own command stack, filled with the draw, edit and utility commands; a test adds its own
// commands with Add before it calls Run.
class CommandLineTest : public HostFixture {
protected:
  // The base set-up comes first. The new stack must be in the registry under
  // ODED_REGISTERED_COMMANDS before any script runs, since that is the place where registered
  // commands are looked for.
  void SetUp() override {
    HostFixture::SetUp();
    m_stack = OdEdCommandStack::createObject();
    odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, m_stack.get());
    for (auto group : {kyDrawCommands(), kyEditCommands(), kyUtilityCommands()})
      for (const auto& cmd : group) Add(cmd.get());
  }
  // Taken down in the opposite order: the registry lets go of the stack first, then the fixture
  // drops its commands, and the base part goes last.
  void TearDown() override {
    odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
    m_commands.clear();
    HostFixture::TearDown();
  }
  // The command is also kept in m_commands, so that a reference to it is held until TearDown
  // whatever the stack does with its own.
  void Add(OdEdCommand* cmd) {
    m_stack->addCommand(cmd);
    m_commands.push_back(cmd);
  }
  // Every call builds a new command line on the same document, so what carries over from one Run
  // to the next, such as undo records or the selection, is held by the document. An empty string
  // in lines is a bare Enter, which ends LINE or a selection.
  int Run(const QStringList& lines) {
    Script(lines);
    CKyCommandLine line(document(), &KyConsole());
    return line.Run();
  }
  int ModelSpaceCount() {
    int n = 0;
    OdDbBlockTableRecordPtr ms = odOpen<OdDbBlockTableRecord>(db()->getModelSpaceId());
    // The iterator skips erased entities by default, so an entity that was erased or whose
    // creation was undone is not counted.
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }

  OdEdCommandStackPtr m_stack;
  std::vector<OdEdCommandPtr> m_commands;
};

TEST_F(CommandLineTest, UndoRevertsOneCommandAtATimeAndNeverItself) {
  // The first LINE draws one segment and the second two, which makes three entities from two
  // commands. SETVAR is the third command, so the first U takes back only DIMASZ, from 0.5 to
  // 0.18.
  Run({"LINE", "0,0", "10,0", "", "LINE", "0,5", "10,5", "@0,5", "", "SETVAR", "DIMASZ", "0.5"});
  EXPECT_EQ(ModelSpaceCount(), 3);
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.5);
  Run({"_U"});
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.18);
  EXPECT_EQ(ModelSpaceCount(), 3);
  // A second U reaches past the first one: U records nothing of its own.
  Run({"U", "DUMP", "_U"});
  EXPECT_EQ(ModelSpaceCount(), 0);
  // The output is cleared so that the message found below can only come from the last U.
  ClearOut();
  Run({"_U"});
  EXPECT_TRUE(out().contains(QStringLiteral("Nothing to undo.")));
}

// The count of 2 takes back the newest two points and leaves the one at 1,1. All then goes back
// past the start of its own Run and removes that point too.
TEST_F(CommandLineTest, UndoAllAndACountedUndo) {
  Run({"POINT", "1,1", "POINT", "2,2", "POINT", "3,3"});
  Run({"UNDO", "2"});
  EXPECT_EQ(ModelSpaceCount(), 1);
  Run({"POINT", "4,4", "UNDO", "All"});
  EXPECT_EQ(ModelSpaceCount(), 0);
}

// While recording is blocked, records opened by the command are nested inside the command's own.
// An undo from inside steps back one nested record; an undo from outside takes all that is left in
// one go.
TEST_F(CommandLineTest, ACommandThatBlocksUndoIsUndoneAsOneStepFromOutside) {
  OdSmartPtr<LambdaCommand> series(new LambdaCommand("_SERIES", [](CKyCommandContext* ctx) {
    CKyDatabase* db = ctx->GetDocument()->GetDatabase();
    // The block must be lifted again before the command returns, or later commands would have
    // their records nested too.
    db->blockUndoRecording(true);
    for (int i = 0; i < 3; ++i) {
      db->startUndoRecord();
      OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      GetActiveBlockTableRecord(db)->appendOdDbEntity(line.get());
    }
    db->undo();  // from inside: the newest nested record only
    db->startUndoRecord();
    db->blockUndoRecording(false);
    return kResultNormal;
  }));
  Add(series.get());
  Run({"POINT", "0,0", "SERIES"});
  // One point and three lines, less the line undone from inside, make 3. The single U below
  // removes the two remaining lines together and leaves the point.
  EXPECT_EQ(ModelSpaceCount(), 3);
  Run({"_U"});
  EXPECT_EQ(ModelSpaceCount(), 1);
}

// SETVAR, a variable's name typed as a command, and the set-variable base of classic DIM mode each
// refuse a dimension value that cannot draw with a message and ask again.
TEST_F(CommandLineTest, EveryWayInRefusesAValueThatCannotDrawAndAsksAgain) {
  // 0 and -1 are each refused with a message and 0.5 is taken, so there are two messages and the
  // command still ends normally.
  EXPECT_EQ(Run({"SETVAR", "DIMTXT", "0", "-1", "0.5"}), kResultNormal);
  EXPECT_EQ(out().filter("Invalid value for DIMTXT").size(), 2);
  EXPECT_DOUBLE_EQ(db()->getDIMTXT(), 0.5);
  EXPECT_EQ(Run({"DIMLFAC", "0", "2"}), kResultNormal);
  EXPECT_EQ(out().filter("Invalid value for DIMLFAC: 0").size(), 1);
  EXPECT_DOUBLE_EQ(db()->getDIMLFAC(), 2.0);
  EXPECT_EQ(Run({"SETVAR", "DIMJOGANG", "45"}), kResultNormal);
  EXPECT_NEAR(db()->getDIMJOGANG(), kPi / 4, 1e-12);  // typed in degrees
  // The context lives on the stack and is not deleted by reference counting. It lets SetVariable
  // be called directly, without a command line around it.
  OdStaticRxObject<CKyCommandContext> context(document());
  // A layout block cannot serve as an arrowhead, so the first answer is refused; the dot then sets
  // DIMBLK to no block, which reads as a null id.
  Script({"*Model_Space", "."});
  EXPECT_EQ(CKySetVarBase().SetVariable(CKyString("DIMBLK"), &context, io()), kResultNormal);
  EXPECT_EQ(out().filter("Invalid value for DIMBLK: *Model_Space").size(), 1);
  EXPECT_TRUE(db()->getDIMBLK().isNull());
  EXPECT_EQ(Run({"EXPERT", "6", "5"}), kResultNormal);
  EXPECT_EQ(GetKySystemServices()->GetHostAppServices()->GetExpert(), 5);
  // EXPERT belongs to the host services, which outlive this drawing, so it is put back to 0 for
  // the tests that follow.
  GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("EXPERT"), 0);
}

TEST_F(CommandLineTest, UnknownCommandsAndVariablesByName) {
  // The unknown name uses up only its own line; DIMSCALE after it is read as a new entry and takes
  // 2.5 as its value. The lower-case _line shows that case does not matter in command names.
  Run({"FROB", "DIMSCALE", "2.5", "_line", "0,0", "1,1", ""});
  EXPECT_TRUE(out().contains(QStringLiteral("Unknown command \"FROB\".")));
  EXPECT_DOUBLE_EQ(db()->getDIMSCALE(), 2.5);
  EXPECT_EQ(ModelSpaceCount(), 1);
}

// The selection made by SELECT is stored in the document, so it is still there for a later Run.
// ERASE takes it without asking for objects and leaves none behind.
TEST_F(CommandLineTest, ThePickfirstSelectionLastsUntilTheNextCommandEnds) {
  Run({"LINE", "0,0", "10,0", "", "SELECT", "5,0", ""});
  EXPECT_EQ(document()->GetSelectionSet()->GetCount(), 1);
  Run({"ERASE"});
  EXPECT_EQ(ModelSpaceCount(), 0);
  EXPECT_EQ(document()->GetSelectionSet()->GetCount(), 0);
  // U brings the line back so that it can be selected again. POINT has no use for a selection, yet
  // its end clears it all the same.
  Run({"_U", "SELECT", "5,0", "", "POINT", "3,3"});
  EXPECT_EQ(document()->GetSelectionSet()->GetCount(), 0);
}

// The first word of the string names the command and the rest are its answers. An unknown name
// gives back a result buffer holding kResultError, not a null pointer.
TEST_F(CommandLineTest, RunCommandStringRunsNestedAndFeedsTheRestAsAnswers) {
  OdResBufPtr nested, unknown;
  OdSmartPtr<LambdaCommand> outer(new LambdaCommand("_OUTER", [&](CKyCommandContext*) {
    nested = GetKySystemServices()->RunCommandString(CKyString("_SETVAR DIMASZ 0.75"), false);
    unknown = GetKySystemServices()->RunCommandString(CKyString("_NOSUCHCOMMAND x"), false);
    // When the answers run out the nested command reads the script.
    OdResBufPtr point = GetKySystemServices()->RunCommandString(CKyString("POINT"), false);
    // The nested POINT finds no answer in its string and reads 7,7 from the script. Its result is
    // handed on as OUTER's own.
    return point->restype();
  }));
  Add(outer.get());
  EXPECT_EQ(Run({"OUTER", "7,7"}), kResultNormal);
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.75);
  EXPECT_EQ(nested->restype(), kResultNormal);
  EXPECT_EQ(unknown->restype(), kResultError);
  EXPECT_EQ(ModelSpaceCount(), 1);
  // The nested commands belong to the outer command's undo record.
  Run({"_U"});
  EXPECT_EQ(ModelSpaceCount(), 0);
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.18);
}

// With neither a command line nor an active document there is nothing to run on, and the caller
// gets a null pointer, which has to be tested before restype is read.
TEST(SystemServicesTest, RunCommandStringWithNothingToRunOnHandsBackNull) {
  CKySystemServices* services = GetKySystemServices();
  CKyCommandLine* line = services->GetCommandLine();
  CKyDocumentManager* documents = services->GetDocumentManager();
  CKyDocument* active = documents->GetActiveDocument();
  services->SetCommandLine(nullptr);
  documents->SetActiveDocument(nullptr);
  const OdResBufPtr result = services->RunCommandString(CKyString("POINT 1,1"), false);
  // Both are put back right after the call, before the check, because these services are shared
  // with every other test in the program.
  documents->SetActiveDocument(active);
  services->SetCommandLine(line);
  EXPECT_TRUE(result.isNull());
}

TEST_F(CommandLineTest, ACommandThatThrowsIsReportedAndTheShellGoesOn) {
  // The return type is written out because the body only throws; without it the lambda would
  // return void and would not fit the command's function type.
  OdSmartPtr<LambdaCommand> bad(new LambdaCommand("_BAD", [](CKyCommandContext*) -> int {
    throw OdError(eInvalidInput);
  }));
  Add(bad.get());
  // The error stays with the one command: the shell reports it, goes on to POINT and still returns
  // a normal result.
  EXPECT_EQ(Run({"BAD", "POINT", "1,1"}), kResultNormal);
  EXPECT_EQ(ModelSpaceCount(), 1);
  EXPECT_TRUE(std::any_of(out().begin(), out().end(), [](const QString& l) { return l.startsWith("Error: "); }));
}

TEST_F(CommandLineTest, WordsAfterACommandNameAnswerItsFirstPrompts) {
  // The first line is split at its blanks into a command and two answers. The next, @0,5, is
  // relative to 10,0 and gives 10,5, so there are two segments. A variable's name takes its value
  // from the same line in the same way.
  Run({"LINE 0,0 10,0", "@0,5", "", "DIMASZ 0.4"});
  EXPECT_EQ(ModelSpaceCount(), 2);
  EXPECT_DOUBLE_EQ(db()->getDIMASZ(), 0.4);
  // An answer taken from the command's own line is still echoed after its prompt, as if it had
  // been typed there.
  EXPECT_TRUE(out().contains(QStringLiteral("Specify first point: 0,0")));
}

// Each command run from the command prompt is listed with its result; nested runs and variables are not.
TEST_F(CommandLineTest, CommandRunsAreListedInOrderWithTheirResults) {
  Script({"LINE", "0,0", "10,0", "", "CIRCLE", "!error", "FROB", "DIMSCALE", "2", "POINT", "^C", "LINE", "!none"});
  // The line is built here and not through Run, because its list of runs is read after it has
  // finished.
  CKyCommandLine line(document(), &KyConsole());
  line.Run();
  std::vector<std::pair<std::string, int>> runs;
  // Names are listed in their global form, so LINE appears as _LINE. FROB and DIMSCALE leave no
  // entry.
  for (const auto& r : line.CommandRuns()) runs.emplace_back(r.name.toUtf8(), r.result);
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, int>>{
                      {"_LINE", kResultNormal}, {"_CIRCLE", kResultError}, {"_POINT", kResultCancel}, {"_LINE", kResultNone}}));
}

// The command-active flags are clear unless the script sets them; bits 0x4 and 0x20 read as a
// script and a macro running.
TEST_F(CommandLineTest, CmdActiveSetsTheCommandActiveFlagsThatCommandsRead) {
  std::vector<std::tuple<int, bool, bool>> seen;
  OdSmartPtr<LambdaCommand> probe(new LambdaCommand("_PROBE", [&](CKyCommandContext* ctx) {
    seen.emplace_back(ctx->GetDocument()->GetDatabase()->GetCommandActiveFlags(), ctx->IsScriptActive(),
                      ctx->IsMacroActive());
    return kResultNormal;
  }));
  Add(probe.get());
  // The flags keep their value from one command to the next until they are set again. 36 is 0x20 +
  // 0x4, so both script and macro read as active. The values x and 70000 are refused with a
  // message, and the probe after them still sees 36.
  Run({"PROBE", "!cmdactive 4", "PROBE", "!cmdactive 36", "PROBE", "!cmdactive x", "!cmdactive 70000", "PROBE",
       "!cmdactive 0", "PROBE"});
  EXPECT_EQ(seen, (std::vector<std::tuple<int, bool, bool>>{
                      {0, false, false}, {4, true, false}, {36, true, true}, {36, true, true}, {0, false, false}}));
  EXPECT_EQ(out().filter(QStringLiteral("takes the command-active flags, 0 to 65535.")).size(), 2);
  ClearOut();
  Run({"!error"});
  // The whole output is compared, which also shows that no command was started.
  EXPECT_EQ(out(), QStringList({"Command: !error", "\"!error\" answers a prompt; there is none at the command prompt."}));
}

// A module's commands that are on no stack are found by name, with or without the underscore.
TEST_F(CommandLineTest, CommandsOnNoStackAreReachedThroughTheOffStackLookup) {
  int runs = 0;
  OdSmartPtr<LambdaCommand> dim(new LambdaCommand("_DIM", [&](CKyCommandContext*) { return ++runs, kResultNormal; }));
  std::vector<std::string> asked;
  // The lookup is asked only after the stack has failed to find the name, so LINE does not show up
  // in asked. The name arrives with its underscore: DIM becomes _DIM, and _DIM is not given a
  // second one.
  CKyCommandLine::SetOffStackLookup([&](const CKyString& name) {
    asked.push_back(name.toUtf8());
    return name.qstring() == QLatin1String("_DIM") ? OdEdCommandPtr(dim.get()) : OdEdCommandPtr();
  });
  Run({"DIM", "_DIM", "LINE", "0,0", "1,1", "", "DIM1"});
  // The lookup is static and refers to locals of this test, so it must be cleared before they go.
  // Afterwards DIM is unknown again and runs stays at 2.
  CKyCommandLine::SetOffStackLookup(nullptr);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"_DIM", "_DIM", "_DIM1"}));
  EXPECT_TRUE(out().contains(QStringLiteral("Unknown command \"DIM1\".")));
  Run({"DIM"});
  EXPECT_EQ(runs, 2);
}

// A new drawing holds the multileader command's settings entry, empty, beside "LASTDIM".
TEST_F(HostServicesTest, ANewDrawingHoldsAnEmptyMultileaderSettingsEntry) {
  // FindItem comes first, with the name spelled out, so that the entry is shown to exist before
  // GetItem is called; the constant must then lead to the same object.
  CKyHistoryItem* settings = db()->GetHistory()->FindItem(CKyString("MLEADERCMDSETTINGS"));
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->IsEmpty());
  EXPECT_EQ(db()->GetHistory()->GetItem(CKyString(CKyDatabase::kMLeaderSettingsHistory)), settings);
}

// Close hooks see the document before it goes, whole; a removed hook is not called, and a hook may
// take itself out while it runs.
TEST(HostServices, CloseHooksSeeTheClosingDocumentOnce) {
  CKyDocumentManager* documents = GetKySystemServices()->GetDocumentManager();
  // Opening and closing documents can change which one is active, so the present one is remembered
  // and set again at the end.
  CKyDocument* const active = documents->GetActiveDocument();
  CKyDocument* closing = documents->NewDocument(CKyString("Closing"));
  std::vector<CKyDocument*> seen;
  bool hadDrawing = false;
  const int kept = documents->AddCloseHook([&](CKyDocument* d) {
    seen.push_back(d);
    // The hook is called while the document still has its database, so code that must let go of
    // drawing data can do it here.
    hadDrawing = d->GetDatabase() != nullptr;
  });
  const int removed = documents->AddCloseHook([&](CKyDocument* d) { seen.push_back(d); });
  documents->RemoveCloseHook(removed);
  // Declared before the hook is added, because the lambda needs its own number and that is known
  // only once AddCloseHook has returned.
  int self = 0;
  int selfCalls = 0;
  self = documents->AddCloseHook([&](CKyDocument*) {
    ++selfCalls;
    // The hook removes itself while the hooks are being called, so the manager must allow its list
    // to change during the round. Two documents are closed, yet selfCalls stays at 1.
    documents->RemoveCloseHook(self);
  });
  documents->CloseDocument(closing);
  CKyDocument* next = documents->NewDocument(CKyString("Next"));
  documents->CloseDocument(next);
  documents->RemoveCloseHook(kept);
  // The number is already gone at this second removal, which has to pass without effect.
  documents->RemoveCloseHook(kept);
  documents->SetActiveDocument(active);
  EXPECT_EQ(seen, (std::vector<CKyDocument*>{closing, next}));
  EXPECT_TRUE(hadDrawing);
  EXPECT_EQ(selfCalls, 1);
}
