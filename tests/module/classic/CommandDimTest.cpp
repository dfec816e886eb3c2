// Classic DIM mode with host commands of the test's own: U takes back exactly one sub-command
// whatever records it started, a variable's prompt ends with a value or says it set none, and TEXTSTYLE's
// command string has run to its end before the next "Dim" prompt.
#include "CoreFixture.h"
#include "KyCommandDim.h"
#include "KyCommandDim1.h"
#include "KyCommandLine.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "Ed/EdCommand.h"
#include <functional>

namespace {

class HostCommand : public CKyCommand {
public:
  HostCommand(const char* name, std::function<int(CKyCommandContext*)> body) : m_name(name), m_body(std::move(body)) {}
  const OdString globalName() const override { return m_name; }
  int Execute(CKyCommandContext* ctx) override { return m_body(ctx); }

private:
  OdString m_name;
  std::function<int(CKyCommandContext*)> m_body;
};

OdDbObjectId appendLine(CKyDatabase* db, double y) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return GetActiveBlockTableRecord(db)->appendOdDbEntity(line.get());
}

class ClassicDim : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    m_stack = OdEdCommandStack::createObject();
    odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, m_stack.get());
    install("_U", [](CKyCommandContext* ctx) {
      CKyDatabase* db = ctx->GetDocument()->GetDatabase();
      if (!db->hasUndo()) return kResultNone;
      db->undo();
      return kResultNormal;
    });
    // A chain as the baseline and continue commands make it: recording blocked, one record for
    // each line, and a last record started once recording is unblocked again.
    install("_ZOOM", [this](CKyCommandContext* ctx) {
      CKyDatabase* db = ctx->GetDocument()->GetDatabase();
      db->blockUndoRecording(true);
      for (int i = 0; i < 2; ++i) {
        db->startUndoRecord();
        m_chain.push_back(appendLine(db, ++m_nextY));
      }
      db->blockUndoRecording(false);
      db->startUndoRecord();
      return kResultNormal;
    });
    install("_REFRESH", [this](CKyCommandContext* ctx) {
      m_single.push_back(appendLine(ctx->GetDocument()->GetDatabase(), ++m_nextY));
      return kResultNormal;
    });
  }
  void TearDown() override {
    for (const auto& c : m_commands) m_stack->removeCmd(c.get());
    odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
    CoreFixture::TearDown();
  }
  // A host command that raises an SDK error when its name is m_failing.
  void install(const char* name, std::function<int(CKyCommandContext*)> body) {
    const std::string own = name;
    OdSmartPtr<HostCommand> command(new HostCommand(name, [this, own, body = std::move(body)](CKyCommandContext* ctx) {
      if (m_failing == own) throw OdError(eInvalidInput);
      return body(ctx);
    }));
    m_stack->addCommand(command.get());
    m_commands.push_back(command);
  }
  // Runs "_DIM" on the lines, inside a record of its own as the command line runs it.
  int runDim(const QStringList& lines) {
    Script(lines);
    db()->startUndoRecord();
    return m_dim.Execute(context());
  }
  static bool exists(const OdDbObjectId& id) { return !id.openObject().isNull(); }
  int countExisting(const std::vector<OdDbObjectId>& ids) const {
    int n = 0;
    for (const OdDbObjectId& id : ids) n += exists(id) ? 1 : 0;
    return n;
  }

  OdEdCommandStackPtr m_stack;
  std::vector<OdSmartPtr<HostCommand>> m_commands;
  OdStaticRxObject<CKyCommandDim> m_dim;
  std::vector<OdDbObjectId> m_chain, m_single;
  double m_nextY = 0.0;
  std::string m_failing;
};

TEST_F(ClassicDim, OneUTakesBackOneWholeSubCommand_AChainIncluded) {
  db()->startUndoRecord();
  const OdDbObjectId before = appendLine(db(), -5);
  EXPECT_EQ(runDim({"REDRAW", "ZOOM", "REDRAW", "U", "U", "EXIT"}), kResultNormal);
  // The second U took back the whole chain, not its last empty record.
  EXPECT_EQ(countExisting(m_single), 1);
  EXPECT_TRUE(exists(m_single.front()));
  EXPECT_EQ(countExisting(m_chain), 0);
  EXPECT_EQ(CKyCommandDim::_undoCounter, 1);
  EXPECT_TRUE(exists(before));
}

TEST_F(ClassicDim, UndoStopsAtWhatTheModeDid_AndTheHostsUndoTakesBackTheWholeRun) {
  db()->startUndoRecord();
  const OdDbObjectId before = appendLine(db(), -5);
  runDim({"ZOOM", "REDRAW", "ZOOM", "UNDO", "UNDO", "U", "EXIT"});
  EXPECT_EQ(countExisting(m_chain) + countExisting(m_single), 0);
  EXPECT_TRUE(exists(before));
  EXPECT_EQ(out().filter(QStringLiteral("Command has been completely undone.")).size(), 2);

  m_chain.clear();
  m_single.clear();
  runDim({"ZOOM", "REDRAW", "EXIT"});
  EXPECT_EQ(countExisting(m_chain) + countExisting(m_single), 3);
  db()->undo();  // the host's _U after the mode
  EXPECT_EQ(countExisting(m_chain) + countExisting(m_single), 0);
  EXPECT_TRUE(exists(before));
}

// An error of the host's command is dropped without a message and the mode goes on; the failed
// sub-command still counts for U, and a U whose host command failed keeps the count and the drawing.
TEST_F(ClassicDim, AnErrorOfAHostSubCommandIsDroppedWithoutAMessageAndTheModeGoesOn) {
  install("_SETVARIABLE", [](CKyCommandContext*) { return kResultNormal; });
  const struct {
    const char* host;
    QStringList inputs;
    int lines;  // what REDRAW made before the failing U
  } cases[] = {{"_REFRESH", {"REDRAW"}, 0}, {"_ZOOM", {"ZOOM"}, 0},         {"_SETVARIABLE", {"SETVAR"}, 0},
               {"_U", {"REDRAW", "U"}, 1},  {"_U", {"REDRAW", "UNDO"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputs.join(' ').toStdString());
    m_chain.clear();
    m_single.clear();
    ClearOut();
    m_failing = c.host;
    EXPECT_EQ(runDim(c.inputs + QStringList{"EXIT"}), kResultNormal);
    const QString printed = out().join('\n');
    EXPECT_TRUE(out().last().endsWith(QStringLiteral("Dim: EXIT"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("eInvalidInput"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("undone"))) << printed.toStdString();
    EXPECT_EQ(countExisting(m_chain) + countExisting(m_single), c.lines);
    EXPECT_EQ(CKyCommandDim::_undoCounter, 1);
  }
}

TEST_F(ClassicDim, ACancelledSubCommandIsTakenBackAlone) {
  // REDRAW, then a linear dimension cancelled at its second point: only the cancelled record goes,
  // so the count still reaches REDRAW.
  runDim({"REDRAW", "LINEAR", "0,0", "^C", "U", "U", "EXIT"});
  EXPECT_EQ(countExisting(m_single), 0);
  EXPECT_EQ(CKyCommandDim::_undoCounter, 0);
  EXPECT_EQ(out().filter(QStringLiteral("Command has been completely undone.")).size(), 1);
}

// A value the variable refuses (a typo, a text height that cannot draw) is refused by the host's
// prompt, which asks again; "Cannot set" is printed when the prompt ends without a value (a failure,
// nothing given), not after a value, a cancel or Enter.
TEST_F(ClassicDim, CannotSetIsPrintedWhenThePromptEndsWithoutAValue) {
  const struct {
    QStringList answers;
    bool cannotSet;
    double height;
  } cases[] = {{{"abc", "-1", "0", "0.5"}, false, 0.5}, {{"0.25"}, false, 0.25}, {{""}, false, 0.25},
               {{"^C"}, false, 0.25},                   {{"!error"}, true, 0.25}, {{"!none"}, true, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.join(' ').toStdString());
    ClearOut();
    runDim(QStringList{"txt"} + c.answers + QStringList{"EXIT"});
    EXPECT_EQ(out().filter(QStringLiteral("Cannot set DIMTXT to that value.")).size(), c.cannotSet ? 1 : 0);
    EXPECT_EQ(out().filter(QStringLiteral("Invalid value for DIMTXT")).size(), c.answers.size() - 1);
    // A cancel inside the variable's prompt does not end the mode: EXIT is still read.
    EXPECT_TRUE(out().last().endsWith(QStringLiteral("Dim: EXIT"))) << out().last().toStdString();
    EXPECT_DOUBLE_EQ(db()->getDIMTXT(), c.height);
  }
}

TEST_F(ClassicDim, TextStyleRunsItsCommandStringToTheEndBeforeTheNextPrompt) {
  // Were the command string queued, "Standard" would reach the "Dim" prompt as an unknown name.
  runDim({"TEXTSTYLE", "Standard", "EXIT"});
  const QStringList lines = out();
  const int asked = lines.indexOf(QStringLiteral("Enter new value for DIMTXSTY <Standard>: Standard"));
  const int next = lines.indexOf(QStringLiteral("Dim: EXIT"));
  ASSERT_GE(asked, 0) << lines.join('\n').toStdString();
  EXPECT_LT(asked, next);
  EXPECT_TRUE(lines.filter(QStringLiteral("Unknown command")).isEmpty());
}

TEST_F(ClassicDim, WithoutUserInputNothingIsAskedOrCounted) {
  CKyCommandDim::_undoCounter = 7;
  OdStaticRxObject<CKyCommandContext> bare(nullptr);
  EXPECT_EQ(m_dim.Execute(&bare), kResultError);
  EXPECT_EQ(CKyCommandDim::_undoCounter, 7);
  EXPECT_TRUE(out().isEmpty());
}

TEST_F(ClassicDim, Dim1HandlesOneInputOfAnyKind) {
  OdStaticRxObject<CKyCommandDim1> dim1;
  const QStringList inputs[] = {{"REDRAW"}, {"U"}, {""}, {"xyz"}, {"txt", "0.4"}};
  for (const QStringList& input : inputs) {
    Script(input + QStringList{"REDRAW"});
    EXPECT_EQ(dim1.Execute(context()), kResultNormal);
  }
  // Only the first REDRAW ran; U found nothing to undo in its own run; the others were one input.
  EXPECT_EQ(countExisting(m_single), 1);
  EXPECT_EQ(out().filter(QStringLiteral("Command has been completely undone.")).size(), 1);
  EXPECT_EQ(out().filter(QStringLiteral("Unknown command: XYZ")).size(), 1);
  EXPECT_DOUBLE_EQ(db()->getDIMTXT(), 0.4);
}

}  // namespace
