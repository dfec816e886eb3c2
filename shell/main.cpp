// kyshell [OPTIONS] [SCRIPT | -]: the headless host. Loads the dimensioning module, runs the command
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

const char kUsage[] =
    "usage: kyshell [--json] [--changes] [--png FILE] [--undo-check] [SCRIPT | -]\n"
    "       kyshell -h | --help\n"
    "Runs the command script SCRIPT, or standard input when it is - or missing (at a terminal each\n"
    "prompt is shown and its answer read, as on a command line), and prints each prompt with the\n"
    "answer it got.\n"
    "  --json        print the drawing as JSON at the end\n"
    "  --changes     DUMP and --json print only what the script changed in the new drawing\n"
    "  --png FILE    at the end, write a picture of the active space to FILE (800 x 600 pixels)\n"
    "  --undo-check  run silently; before each command, check in a copy of the session that the\n"
    "                command followed by _U leaves the drawing as it was\n"
    "  -h, --help    print this help and exit\n"
    "Exit status: 0 when the last command ended normally (5100, 5000, or Enter at its last prompt)\n"
    "or none ran, 1 when it did not, 2 for a bad command line, an unreadable script or a picture\n"
    "that cannot be written.\n";

struct Options {
  bool help = false;
  bool json = false;
  bool changes = false;    // --changes: the dumps write what the script changed (the scenario tests' form)
  bool undoCheck = false;  // --undo-check: each command is also run followed by _U in a forked copy
  QString picture;         // --png FILE
  QString script;  // empty or "-" for standard input
};

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      o.help = true;
    } else if (a == QLatin1String("--json")) {
      o.json = true;
    } else if (a == QLatin1String("--changes")) {
      o.changes = true;
    } else if (a == QLatin1String("--undo-check")) {
      o.undoCheck = true;
    } else if (a == QLatin1String("--png")) {
      if (++i == argc) return false;
      o.picture = QString::fromLocal8Bit(argv[i]);
      if (o.picture.isEmpty()) return false;
    } else if ((a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) || !o.script.isEmpty()) {
      return false;
    } else {
      o.script = a;
    }
  }
  return true;
}

// Typed at a terminal, the script is read a line at a time as its prompts ask; the undo check
// forks the session at each command, so it reads the whole script first.
bool readsFromTerminal(const Options& o) {
  return (o.script.isEmpty() || o.script == QLatin1String("-")) && !o.undoCheck && ::isatty(STDIN_FILENO);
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

// The offscreen platform warns each time a dialog's layout gives its window size limits, which
// it cannot pass on; that says nothing about the session.
QtMessageHandler g_qtMessages = nullptr;
void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  if (g_qtMessages) g_qtMessages(type, context, message);
}

// Qt wants a private runtime directory even offscreen and complains on stderr without one.
void quietQtRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  std::string dir = "/tmp/kyshell-runtime-" + std::to_string(::getuid());
  ::mkdir(dir.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  quietQtRuntimeDir();
  g_qtMessages = qInstallMessageHandler(quietOffscreenWarnings);
  QApplication app(argc, argv);
  QStringList lines;
  QString refusal;
  const bool terminal = readsFromTerminal(options);
  if (!terminal && !kyReadScript(options.script, lines, refusal)) {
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
  if (terminal) KyConsole().ReadFromTerminal(stdin, stdout);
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
  int status = 0;
  {
    CKyCommandLine commandLine(document, &KyConsole());
    CKyUndoCheck undoCheck(&commandLine);
    if (options.undoCheck) {
      KyConsole().SetSink([](const QString&) {});
      commandLine.SetBeforeCommand([&undoCheck](const CKyString& typed) { undoCheck.BeforeCommand(typed); });
    }
    commandLine.Run();
    status = commandLine.LastEndedNormally() ? 0 : 1;
    if (options.undoCheck) status = undoCheck.Report() ? 0 : 1;
    if (options.json)
      KyConsole().PrintLine(QString::fromStdString(kyDumpForScript(document->GetDatabase(), &commandLine.CommandRuns())));
    if (!options.picture.isEmpty() && !kyWritePicture(document->GetDatabase(), options.picture, 800, 600)) {
      std::fprintf(stderr, "kyshell: cannot write %s\n", options.picture.toLocal8Bit().constData());
      status = 2;
    }
  }

  module.Unload();
  for (const auto& cmd : hostCommands) stack->removeCmd(cmd.get());
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
  return status;
}
