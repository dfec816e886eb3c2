// Every command of the module starts from the keywords it offers itself: its first prompt neither
// shows nor takes an option that the command before it left in force.
#include "CoreFixture.h"
#include "KyDimCommandsModule.h"
#include "KyGripPointSet.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "Ed/EdCommand.h"
#include "RxDictionary.h"
#include "QtApplication.h"
#include <string>

namespace {

// The option a command before left in force, and how it is typed.
const char* const kLeftGlobal = "_Zebra";
const char* const kLeftTyped = "Zebra";
// The drawing's command-active flag of a running script.
const OdUInt16 kScriptRunningFlag = 0x4;

// Whether any prompt of the run ended on the option left in force, and how many prompts ran.
class PromptWatch : public CKyInputContextReactor {
public:
  int prompts = 0;
  bool tookLeftOption = false;

  void EndGetPoint(int rc, CKyUserIO* io, const OdGePoint3d&) override { ended(rc, io); }
  void EndGetAngle(int rc, CKyUserIO* io, double) override { ended(rc, io); }
  void EndGetDistance(int rc, CKyUserIO* io, double) override { ended(rc, io); }
  void EndGetOrientation(int rc, CKyUserIO* io, double) override { ended(rc, io); }
  void EndGetString(int rc, CKyUserIO* io, const CKyString&) override { ended(rc, io); }
  void EndGetKeyword(int rc, CKyUserIO* io, const CKyString&) override { ended(rc, io); }
  void EndGetInteger(int rc, CKyUserIO* io, int) override { ended(rc, io); }
  void EndGetReal(int rc, CKyUserIO* io, double) override { ended(rc, io); }
  void EndGetColor(int rc, CKyUserIO* io, const OdCmColor&) override { ended(rc, io); }
  void EndEntsel(int rc, CKyUserIO* io, const OdDbObjectId&, const OdGePoint3d&) override { ended(rc, io); }
  void EndNentsel(int rc, CKyUserIO* io, const OdDbFullSubentPath&, const OdGePoint3d&) override { ended(rc, io); }
  void EndSSGet(int rc, CKyUserIO* io, CKySelectionSet*) override { ended(rc, io); }

private:
  void ended(int rc, CKyUserIO* io) {
    ++prompts;
    if (rc == kResultKeyword && io->LastKeyword().equalNoCase(CKyString(kLeftGlobal))) tookLeftOption = true;
  }
};

// What a run needs before its first command-line prompt; the commands not listed prompt at once.
enum class Before { kNothing, kHotGripOnADimension, kScriptRunning, kAsksNothing };
struct Row {
  const char* name;
  Before before;
  QStringList leadIn;  // the answers of the dialogs it opens first
};
const Row kRows[] = {
    {"_TOLERANCE", Before::kNothing, {"%%v0.05%%vA"}},
    {"_GRIPBASELINEDIMENSION", Before::kHotGripOnADimension, {}},
    {"_GRIPCONTINUEDIMENSION", Before::kHotGripOnADimension, {}},
    // Verifies every association of the drawing without a question.
    {"_VERIFYDIMENSIONS", Before::kAsksNothing, {}},
    // With a script running the style manager gives way to the command-line style command.
    {"_OLDDIMENSIONSTYLE", Before::kScriptRunning, {}},
};

const Row& rowOf(const std::string& name) {
  static const Row plain{"", Before::kNothing, {}};
  for (const Row& row : kRows)
    if (name == row.name) return row;
  return plain;
}

// A keyword list as the host shows it: "[A/B]"; the option shown names itself before "/" or "]".
bool showsLeftOption(const QString& line) {
  return line.contains(QString(kLeftTyped) + QLatin1Char('/')) || line.contains(QString(kLeftTyped) + QLatin1Char(']'));
}

}  // namespace

class FirstPromptKeywords : public CoreFixture {
protected:
  void SetUp() override {
    kytest::qtApplication();
    CoreFixture::SetUp();
    m_module = static_cast<CKyDimCommandsModule*>(odrxCreateModuleObject(nullptr, L"KyDimCommands"));
    // The commands that run another by name find it on the stack.
    m_stack = OdEdCommandStack::createObject();
    odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, m_stack.get());
    m_module->initApp();
    document()->GetInputPointManager()->AddInputContextReactor(&m_watch);
  }
  void TearDown() override {
    document()->GetInputPointManager()->RemoveInputContextReactor(&m_watch);
    CKyGripPointSetEx::GetInstance(document())->ClearActiveGrips();
    m_module->uninitApp();
    m_module->deleteModule();
    odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
    CoreFixture::TearDown();
  }

  void prepare(Before before) {
    CKyGripPointSetEx::GetInstance(document())->ClearActiveGrips();
    db()->SetCommandActiveFlags(before == Before::kScriptRunning ? kScriptRunningFlag : 0);
    if (before != Before::kHotGripOnADimension) return;
    const OdDbObjectId dimension = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
    CKyGripPointSetEx::GetInstance(document())->SetActiveGrip(dimension, 0);
  }

  CKyDimCommandsModule* m_module = nullptr;
  OdEdCommandStackPtr m_stack;
  OdStaticRxObject<PromptWatch> m_watch;
};

TEST_F(FirstPromptKeywords, NoCommandShowsOrTakesTheOptionsOfTheOneBefore) {
  for (const KyDimMemberRow& member : kydim::kMemberRows) {
    CKyCommand* command = m_module->member(member.position);
    ASSERT_NE(command, nullptr) << member.className;
    const std::string name = OdString(member.globalName).toUtf8();
    const Row& row = rowOf(name);
    prepare(row.before);
    // As a command that ended at one of its option prompts leaves them.
    CKyKeywordArray left;
    left.push_back(CKyString(kLeftGlobal), CKyString(kLeftTyped));
    document()->GetUserIO()->SetKeywords(0, left);
    m_watch.prompts = 0;
    m_watch.tookLeftOption = false;
    ClearOut();
    Script(QStringList(row.leadIn) << kLeftTyped << "^C" << "^C" << "^C");
    command->Execute(context());
    for (const QString& line : out()) EXPECT_FALSE(showsLeftOption(line)) << name << ": " << line.toStdString();
    EXPECT_FALSE(m_watch.tookLeftOption) << name;
    if (row.before == Before::kAsksNothing)
      EXPECT_EQ(m_watch.prompts, 0) << name;
    else
      EXPECT_GT(m_watch.prompts, 0) << name << " asked nothing";
  }
}
