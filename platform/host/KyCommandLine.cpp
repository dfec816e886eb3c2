/*
 * Reads typed lines, finds the command or system variable they name, runs it and records how it
 * ended. Run passes each line either to Instrument, for lines starting with "!", or to
 * RunFromCommandLine, which adds the undo record, the run list and the clearing of the selection
 * around Execute. RunNested shares the lookup and Execute but does none of that bookkeeping. Words
 * typed after a name are pushed as answers before the run and popped after it, so pushes and pops
 * must stay paired.
 */
#include "KyCommandLine.h"
#include "KyUIContext.h"
#include "KyCommand.h"
#include "KyCommandContext.h"
#include "KyCommandDimExt.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KySelectionSet.h"
#include "KyScriptWidget.h"
#include "KySnapshots.h"
#include "KySysVars.h"
#include "KySystemServices.h"
#include "KyScript.h"
#include "KyUserIO.h"
#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CKyCommandLine", text); }

// U and UNDO start no record, so that they undo what came before them; neither do commands that
// change nothing in the drawing and say so with kNoUndoMarker.
bool startsNoUndoRecord(OdEdCommand* cmd) {
  const OdString name = cmd->globalName();
  return name.iCompare(L"_U") == 0 || name.iCompare(L"U") == 0 || name.iCompare(L"UNDO") == 0 ||
         name.iCompare(L"_UNDO") == 0 || (cmd->flags() & OdEdCommand::kNoUndoMarker) != 0;
}

// A command ends normally with its value, with nothing to do, or by Enter at its last prompt
// (-5005 with no keyword), as the commands that repeat until Enter end.
bool endedNormally(int result, const CKyUserIO* io) {
  if (result == kResultNormal || result == kResultNone) return true;
  return result == kResultKeyword && io && io->LastKeyword().isEmpty();
}

// SELECT makes the pick-first selection, so the selection it leaves must survive the command.
bool keepsPickfirst(const OdString& name) { return name.iCompare(L"SELECT") == 0 || name.iCompare(L"_SELECT") == 0; }

// Being local to the function, the lookup is constructed at its first use, so it can be set before
// this file's own statics would be ready.
CKyCommandLine::OffStackLookup& offStackLookup() {
  static CKyCommandLine::OffStackLookup lookup;
  return lookup;
}

}  // namespace

void CKyCommandLine::SetOffStackLookup(OffStackLookup lookup) { offStackLookup() = std::move(lookup); }

bool CKyCommandLine::StartsUndoRecord(OdEdCommand* command) { return command && !startsNoUndoRecord(command); }

CKyCommandLine::CKyCommandLine(CKyDocument* document, CKyConsole* console)
    : m_document(document), m_console(console), m_context(OdSmartPtr<CKyCommandContext>(new CKyCommandContext(document))) {
  GetKySystemServices()->SetCommandLine(this);
}

CKyCommandLine::~CKyCommandLine() {
  // Unregisters only itself: if another command line has been registered since, that one stays in
  // place.
  if (GetKySystemServices()->GetCommandLine() == this) GetKySystemServices()->SetCommandLine(nullptr);
}

// Tries the name as typed, then with its leading underscore removed or added, and last the
// off-stack lookup, which is given the underscore form. Typed "line" is looked up as "line" and
// "_line" on the stack, then as "_line" off it. The result is null when none knows the name, or at
// once when there is no command stack.
OdEdCommandPtr CKyCommandLine::Lookup(const CKyString& typed) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return OdEdCommandPtr();
  OdString name = typed.toOdString();
  OdEdCommandPtr cmd = stack->lookupCmd(name);
  // The length test keeps a lone "_" from being cut down to an empty name.
  if (cmd.isNull()) cmd = name.getLength() > 1 && name[0] == L'_' ? stack->lookupCmd(name.mid(1))
                                                                  : stack->lookupCmd(OdString(L"_") + name);
  if (cmd.isNull() && offStackLookup() && !name.isEmpty())
    cmd = offStackLookup()(CKyString(name[0] == L'_' ? name : OdString(L"_") + name));
  return cmd;
}

// Runs until the console has no more input and returns the result of the last command or variable.
// A cancel or an empty line at the command prompt changes nothing, so Enter here does not repeat
// the previous command.
int CKyCommandLine::Run() {
  QString raw;
  while (m_console->Read(tr("Command"), raw)) {
    QString typed = raw.trimmed();
    if (typed == QLatin1String("^C")) {
      m_console->PrintPrompt(tr("Command"), QStringLiteral("*Cancel*"));
      continue;
    }
    m_console->PrintPrompt(tr("Command"), typed);
    if (typed.isEmpty()) continue;
    if (typed.startsWith(QLatin1Char('!'))) {
      Instrument(typed);
      continue;
    }
    if (m_beforeCommand) m_beforeCommand(CKyString(typed));
    RunFromCommandLine(CKyString(typed));
  }
  return m_lastResult;
}

// Handles the instruments that make sense outside a prompt. A flags line with a bad number, a
// value outside 0 to 65535 or no database falls through to the usage message at the end, and the
// instruments left over are reported as answers without a prompt.
void CKyCommandLine::Instrument(const QString& typed) {
  const KyScript::Line line = KyScript::classify(typed);
  int flags = 0;
  CKyDatabase* db = m_document->GetDatabase();
  if (line.instrument == KyScript::Instrument::kCmdActive && KyScript::parseInteger(line.argument, flags) &&
      flags >= 0 && flags <= 0xFFFF && db) {
    // The flags are kept in the drawing, where CKyCommandContext reads them to tell whether a
    // script or macro is active.
    db->SetCommandActiveFlags(static_cast<OdUInt16>(flags));
    return;
  }
  if (line.instrument == KyScript::Instrument::kKeep) {
    m_console->PrintMessage(KySnapshots::Keep(db, line.argument));
    return;
  }
  if (line.instrument == KyScript::Instrument::kSame) {
    m_console->PrintMessage(KySnapshots::Same(db, line.argument));
    return;
  }
  if (line.instrument == KyScript::Instrument::kWidget) {
    m_console->PrintMessage(KyScriptWidget::Set(line.argument));
    return;
  }
  if (line.instrument == KyScript::Instrument::kCmdActive)
    m_console->PrintMessage(tr("\"!cmdactive\" takes the command-active flags, 0 to 65535."));
  else
    m_console->PrintMessage(tr("\"%1\" answers a prompt; there is none at the command prompt.").arg(typed));
}

int CKyCommandLine::RunFromCommandLine(const CKyString& typed) {
  // Blanks end an input as Enter does: words after the name answer the command's first prompts.
  QStringList words = typed.qstring().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // A line of blanks runs nothing and repeats the earlier result.
  if (words.isEmpty()) return m_lastResult;
  const QString word = words.takeFirst();
  OdEdCommandPtr cmd = Lookup(CKyString(word));
  const bool variable = cmd.isNull() && KySysVars::Exists(m_document, CKyString(word));
  if (cmd.isNull() && !variable) {
    m_console->PrintMessage(tr("Unknown command \"%1\".").arg(word.toUpper()));
    m_lastNormal = false;
    return m_lastResult = kResultError;
  }
  CKyDatabase* db = m_document->GetDatabase();
  // The record has to be open before the run so that the changes fall into it. Setting a variable
  // gets one as well, and the test of cmd is reached only when cmd is not null.
  if (db && (variable || !startsNoUndoRecord(cmd.get()))) db->startUndoRecord();
  m_console->Input().PushAnswers(words);
  m_lastResult = variable ? KySysVars::Prompt(m_document, CKyString(word)) : Execute(cmd.get());
  // Must be read before another prompt starts, since each prompt clears the last keyword on which
  // an ending by Enter is recognised.
  m_lastNormal = endedNormally(m_lastResult, m_document->GetUserIO());
  m_console->Input().PopAnswers();
  if (!variable) m_runs.push_back(CommandRun{CKyString(cmd->globalName()), m_lastResult});
  // The pick-first selection serves one command, so it is dropped even after a failure; only
  // SELECT leaves it for the next.
  if (variable || !keepsPickfirst(cmd->globalName())) m_document->GetSelectionSet()->Clear();
  return m_lastResult;
}

// Runs a command or variable from inside another. It starts no undo record of its own, leaves the
// selection and the last result alone and adds nothing to the run list, so the outer command stays
// the one that is accounted for.
int CKyCommandLine::RunNested(const CKyString& text) {
  QStringList words = text.qstring().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return kResultError;
  QString name = words.takeFirst();
  OdEdCommandPtr cmd = Lookup(CKyString(name));
  m_console->Input().PushAnswers(words);
  int rc = kResultError;
  if (!cmd.isNull())
    rc = Execute(cmd.get());
  else if (KySysVars::Exists(m_document, CKyString(name)))
    rc = KySysVars::Prompt(m_document, CKyString(name));
  else
    m_console->PrintMessage(tr("Unknown command \"%1\".").arg(name.toUpper()));
  m_console->Input().PopAnswers();
  return rc;
}

// Brackets the run on the command manager and in the menu registry, which finds the context menu
// of the innermost command through that bracket. The errors caught here become messages, so the
// closing calls below are still reached and the two stacks stay level.
int CKyCommandLine::Execute(OdEdCommand* command) {
  CKyCommandManager* manager = m_document->GetCommandManager();
  manager->Push(command);
  CKyUIContextRegistry::Instance().BeginCommand(CKyString(command->globalName()));
  int rc = kResultError;
  try {
    // The context is shared by all runs of this command line, so the result of an earlier command
    // must not show through when this one sets none.
    m_context->SetResult(kResultNormal);
    OdEdCommandStackPtr stack = odedRegCmds();
    if (stack.get())
      stack->executeCommand(command, m_context.get());
    else
      command->execute(m_context.get());
    // Read inside the try block, so a command that throws keeps the kResultError set above.
    rc = m_context->GetResult();
  } catch (const OdError& e) {
    m_console->PrintMessage(tr("Error: %1").arg(QString::fromUtf8(e.what())));
  } catch (const std::exception& e) {
    m_console->PrintMessage(tr("Error: %1").arg(QString::fromUtf8(e.what())));
  }
  CKyUIContextRegistry::Instance().EndCommand();
  manager->Pop();
  // Only the end of the outermost command resets the preview; a nested command ending at depth 1
  // or more would otherwise wipe the state the outer one is still using.
  if (manager->Depth() == 0)
    if (OdRxObject* ext = CKyCommand::desc()->findX(CKyCommandDimExt::desc())) CKyCommandDimExt::cast(ext)->reset();
  return rc;
}
