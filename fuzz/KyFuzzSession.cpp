/*
 * Sets up one Qt application, command stack and module for the session's lifetime, then replays
 * scripts against them. The constructor registers the host's commands, records the host settings
 * and loads the module, in that order. RunScript puts those settings back, feeds the lines through
 * the shared console and returns what was printed with a dump of the drawing. Console, settings
 * and command registry are shared, so scripts must run one at a time.
 */
#include "KyFuzzSession.h"
#include "KyCommandDimExt.h"
#include "KyCommandLine.h"
#include "KyConsole.h"
#include "KyDialogDriver.h"
#include "KyDump.h"
#include "KyModuleLoader.h"
#include "KyShellCommand.h"
#include "KySystemServices.h"
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <map>

struct KyFuzzSession::State {
  // QApplication keeps references to argc and argv, so they are declared before app and outlive
  // it.
  int argc = 1;
  char name[8] = "kyfuzz";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  std::vector<OdSmartPtr<CKyShellCommand>> commands;
  OdEdCommandStackPtr stack;
  CKyModuleLoader module;
  std::map<std::string, OdInt16> settings;  // the host settings as they were at the start
};

KyFuzzSession::KyFuzzSession(const std::string& programDir) : m_state(new State) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!QCoreApplication::instance()) m_state->app.reset(new QApplication(m_state->argc, m_state->argv));
  m_state->stack = OdEdCommandStack::createObject();
  odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, m_state->stack.get());
  for (const auto& cmd : kyShellCommands()) {
    m_state->stack->addCommand(cmd.get());
    m_state->commands.push_back(cmd);
  }
  CKyHostAppServices* services = GetKySystemServices()->GetHostAppServices();
  // Read before the module loads, so a setting changed by loading is put back too.
  for (const CKyString& name : services->SettingNames()) m_state->settings[name.toUtf8()] = services->GetSetting(name);
  m_state->module.Load(programDir, m_moduleError);
}

KyFuzzSession::~KyFuzzSession() {
  m_state->module.Unload();
  for (const auto& cmd : m_state->commands) m_state->stack->removeCmd(cmd.get());
  odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
}

bool KyFuzzSession::ModuleLoaded() const { return m_state->module.IsLoaded(); }

std::vector<std::string> KyFuzzSession::CommandNames() const {
  std::vector<std::string> names;
  for (const OdEdCommandPtr& cmd : m_state->stack->commands()) names.push_back(CKyString(cmd->globalName()).toUtf8());
  // The module's commands that the host reaches off the stack.
  for (const char* name : {"_DIM", "_DIM1", "_OLDDIMENSIONSTYLE"}) {
    OdEdCommandPtr cmd = CKyCommandLine::Lookup(CKyString(name));
    // A name the stack already gave is not listed twice.
    if (!cmd.isNull() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

KyFuzzSession::Run KyFuzzSession::RunScript(const QStringList& lines) {
  CKyHostAppServices* services = GetKySystemServices()->GetHostAppServices();
  for (const auto& s : m_state->settings) services->SetSetting(CKyString(s.first.c_str()), s.second);
  // A widget a script installed belongs to that script.
  SetHVDimensionWidget(nullptr);
  Run run;
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  // The sink refers to the local run, so it must be cleared before returning.
  KyConsole().SetSink([&run](const QString& line) { run.transcript << line; });
  KyConsole().Input().SetLines(lines);
  {
    // This block ends the command line and the dialog driver before the document closes; the dump
    // is taken inside it because it reads the command line's runs.
    CKyDialogDriver dialogs(&KyConsole());
    dialogs.Install();
    CKyCommandLine commandLine(document, &KyConsole());
    commandLine.Run();
    run.dump = kyDumpDrawing(document->GetDatabase(), &commandLine.CommandRuns());
  }
  KyConsole().SetSink(nullptr);
  KyConsole().Input().SetLines(QStringList());
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  return run;
}
