// kyshell [--json] [--changes] [SCRIPT | -]: the headless host. Loads the dimensioning module, runs the command
// script and prints the command line as a user would see it.
#include "KyCommandLine.h"
#include "KyConsole.h"
#include "KyDialogDriver.h"
#include "KyDump.h"
#include "KyModuleLoader.h"
#include "KyScriptFile.h"
#include "KyShellCommand.h"
#include "KySnapshots.h"
#include "KyUndoCheck.h"
#include "KySystemServices.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Options {
  bool json = false;
  bool changes = false;    // --changes: the dumps write what the script changed (the scenario tests' form)
  bool undoCheck = false;  // --undo-check: each command is also run followed by _U in a forked copy
  QString script;  // empty or "-" for standard input
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--json")) {
      o.json = true;
    } else if (a == QLatin1String("--changes")) {
      o.changes = true;
    } else if (a == QLatin1String("--undo-check")) {
      o.undoCheck = true;
    } else if (a.startsWith(QLatin1String("--")) || !o.script.isEmpty()) {
      return false;
    } else {
      o.script = a;
    }
  }
  return true;
}

std::string programDir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The host's command stack, registered where the module's initApp looks for it, with the host's own
// commands on it.
OdEdCommandStackPtr makeCommandStack(std::vector<OdSmartPtr<CKyShellCommand>>& commands) {
  OdEdCommandStackPtr stack = OdEdCommandStack::createObject();
  odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, stack.get());
  for (const auto& cmd : kyShellCommands()) {
    stack->addCommand(cmd.get());
    commands.push_back(cmd);
  }
  return stack;
}

// Qt wants a private runtime directory even offscreen and complains on stderr without one.
void quietQtRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  std::string dir = "/tmp/kyshell-runtime-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

int exitStatus(int result) { return result == kResultNormal || result == kResultNone || result == 0 ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: kyshell [--json] [--changes] [--undo-check] [SCRIPT | -]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  quietQtRuntimeDir();
  QApplication app(argc, argv);
  QStringList lines;
  QString refusal;
  if (!kyReadScript(options.script, lines, refusal)) {
    std::fprintf(stderr, "kyshell: %s\n", refusal.toLocal8Bit().constData());
    return 2;
  }

  std::vector<OdSmartPtr<CKyShellCommand>> hostCommands;
  OdEdCommandStackPtr stack = makeCommandStack(hostCommands);
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  CKyModuleLoader module;
  std::string why;
  if (!module.Load(programDir(), why)) KyConsole().PrintLine(QString::fromStdString("kyshell: " + why + "; running the host's commands only."));

  KyConsole().Input().SetLines(lines);
  // "!keep" and "!same" compare the dump without the commands list, which grows as commands end,
  // numbered on its own.
  KySnapshots::SetDumper([](CKyDatabase* db) {
    return QString::fromStdString(kyDumpForScript(db, nullptr, CKyDumpBaseline::Numbers::kOwn));
  });
  // Taken once the module has loaded: what it sets up in the drawing belongs to every new drawing.
  std::optional<CKyDumpBaseline> baseline;
  if (options.changes) baseline.emplace(document->GetDatabase());
  CKyDialogDriver dialogs(&KyConsole());
  dialogs.Install();
  int result = 0;
  {
    CKyCommandLine commandLine(document, &KyConsole());
    CKyUndoCheck undoCheck(&commandLine);
    if (options.undoCheck) {
      KyConsole().SetSink([](const QString&) {});
      commandLine.SetBeforeCommand([&undoCheck](const CKyString& typed) { undoCheck.BeforeCommand(typed); });
    }
    result = commandLine.Run();
    if (options.undoCheck) result = undoCheck.Report() ? 0 : kResultError;
    if (options.json)
      KyConsole().PrintLine(QString::fromStdString(kyDumpForScript(document->GetDatabase(), &commandLine.CommandRuns())));
  }

  module.Unload();
  for (const auto& cmd : hostCommands) stack->removeCmd(cmd.get());
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
  return exitStatus(result);
}
