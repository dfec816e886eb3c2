/*
 * Checks that a command can be undone by trying it in a forked child before the session runs it.
 * The child dumps the drawing, runs the command and _U, dumps again, and reports through its exit
 * status. The parent waits for the child, so checks never overlap, and turns that status into the
 * counters that Report prints. The session's own drawing is not touched, as the child works on its
 * own copy of the memory.
 */
#include "KyUndoCheck.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyDump.h"
#include "KySysVars.h"
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first line where the two dumps differ, with the line before it for context.
QString firstDifference(const std::string& before, const std::string& after) {
  const QStringList a = QString::fromStdString(before).split(QLatin1Char('\n'));
  const QStringList b = QString::fromStdString(after).split(QLatin1Char('\n'));
  int i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const QString context = i > 0 ? a[i - 1].trimmed() + QStringLiteral(" ... ") : QString();
  return QStringLiteral("dump line %1: %2before %3, after _U %4")
      .arg(i + 1)
      .arg(context)
      .arg(i < a.size() ? a[i].trimmed() : QStringLiteral("(end)"))
      .arg(i < b.size() ? b[i].trimmed() : QStringLiteral("(end)"));
}

}  // namespace

CKyUndoCheck::CKyUndoCheck(CKyCommandLine* commandLine) : m_commandLine(commandLine) {}

bool CKyUndoCheck::Skipped(const CKyString& typed) const {
  const QStringList words = typed.qstring().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return true;
  // Only the first word decides; the rest of the typed line may be answers to the command's
  // prompts.
  OdEdCommandPtr cmd = CKyCommandLine::Lookup(CKyString(words.first()));
  if (cmd.isNull()) return !KySysVars::Exists(m_commandLine->GetDocument(), CKyString(words.first()));
  return !CKyCommandLine::StartsUndoRecord(cmd.get());
}

void CKyUndoCheck::BeforeCommand(const CKyString& typed) {
  if (Skipped(typed)) {
    ++m_skipped;
    return;
  }
  ++m_checked;
  const int lineNumber = KyConsole().Input().LineNumber();
  // Text still in the stdio buffers would be copied into the child by fork and could then be
  // printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    // A failed fork counts as a failure as well as a check, since nothing was verified.
    ++m_failed;
    std::fprintf(stderr, "undo check: line %d: %s: cannot fork\n", lineNumber, typed.toUtf8().c_str());
    return;
  }
  if (child == 0) {
    // The copy runs the command and _U with nothing printed, then ends without unwinding anything.
    KyConsole().SetSink([](const QString&) {});
    OdDbDatabase* db = m_commandLine->GetDocument()->GetDatabase();
    const std::string before = kyDumpDrawing(db);
    m_commandLine->RunFromCommandLine(typed);
    m_commandLine->RunFromCommandLine(CKyString("_U"));
    const std::string after = kyDumpDrawing(db);
    if (before == after) ::_exit(0);
    std::fprintf(stderr, "undo check: line %d: %s: %s\n", lineNumber, typed.toUtf8().c_str(),
                 firstDifference(before, after).toUtf8().constData());
    // _exit does not flush stdio, so the message is pushed out first.
    std::fflush(stderr);
    ::_exit(1);
  }
  int status = 0;
  // A signal can interrupt the wait before the child has ended; the wait is then repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  ++m_failed;
  // A child that found a difference has already printed its line, so only a death by signal is
  // reported here.
  if (WIFSIGNALED(status))
    std::fprintf(stderr, "undo check: line %d: %s: ended by signal %d\n", lineNumber, typed.toUtf8().c_str(),
                 WTERMSIG(status));
}

bool CKyUndoCheck::Report() const {
  // Failures are included in the checked count: five commands with two skipped and one failing
  // print 3 checked, 2 skipped, 1 failed.
  std::printf("undo check: %d commands checked, %d skipped, %d failed\n", m_checked, m_skipped, m_failed);
  return m_failed == 0;
}
