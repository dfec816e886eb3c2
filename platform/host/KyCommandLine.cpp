#include "KyCommandLine.h"
#include "KyCommand.h"
#include "KyCommandContext.h"
#include "KyCommandDimExt.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KySelectionSet.h"
#include "KySysVars.h"
#include "KySystemServices.h"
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

// SELECT makes the pick-first selection, so the selection it leaves must survive the command.
bool keepsPickfirst(const OdString& name) { return name.iCompare(L"SELECT") == 0 || name.iCompare(L"_SELECT") == 0; }

}  // namespace

CKyCommandLine::CKyCommandLine(CKyDocument* document, CKyConsole* console)
    : m_document(document), m_console(console), m_context(OdSmartPtr<CKyCommandContext>(new CKyCommandContext(document))) {
  GetKySystemServices()->SetCommandLine(this);
}

CKyCommandLine::~CKyCommandLine() {
  if (GetKySystemServices()->GetCommandLine() == this) GetKySystemServices()->SetCommandLine(nullptr);
}

OdEdCommandPtr CKyCommandLine::Lookup(const CKyString& typed) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return OdEdCommandPtr();
  OdString name = typed.toOdString();
  OdEdCommandPtr cmd = stack->lookupCmd(name);
  if (cmd.isNull()) cmd = name.getLength() > 1 && name[0] == L'_' ? stack->lookupCmd(name.mid(1))
                                                                  : stack->lookupCmd(OdString(L"_") + name);
  return cmd;
}

int CKyCommandLine::Run() {
  QString raw;
  while (m_console->Input().Next(raw)) {
    QString typed = raw.trimmed();
    if (typed == QLatin1String("^C")) {
      m_console->PrintPrompt(tr("Command"), QStringLiteral("*Cancel*"));
      continue;
    }
    m_console->PrintPrompt(tr("Command"), typed);
    if (typed.isEmpty()) continue;
    RunFromCommandLine(CKyString(typed));
  }
  return m_lastResult;
}

int CKyCommandLine::RunFromCommandLine(const CKyString& typed) {
  QString word = typed.qstring().trimmed().section(QLatin1Char(' '), 0, 0);
  OdEdCommandPtr cmd = Lookup(CKyString(word));
  if (cmd.isNull()) {
    if (KySysVars::Exists(m_document, CKyString(word))) return m_lastResult = RunVariable(CKyString(word));
    m_console->PrintMessage(tr("Unknown command \"%1\".").arg(word.toUpper()));
    return m_lastResult = kResultError;
  }
  CKyDatabase* db = m_document->GetDatabase();
  if (db && !startsNoUndoRecord(cmd.get())) db->startUndoRecord();
  m_lastResult = Execute(cmd.get());
  if (!keepsPickfirst(cmd->globalName())) m_document->GetSelectionSet()->Clear();
  return m_lastResult;
}

int CKyCommandLine::RunVariable(const CKyString& name) {
  CKyDatabase* db = m_document->GetDatabase();
  if (db) db->startUndoRecord();
  return KySysVars::Prompt(m_document, name);
}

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

int CKyCommandLine::Execute(OdEdCommand* command) {
  CKyCommandManager* manager = m_document->GetCommandManager();
  manager->Push(command);
  int rc = kResultError;
  try {
    m_context->SetResult(kResultNormal);
    OdEdCommandStackPtr stack = odedRegCmds();
    if (stack.get())
      stack->executeCommand(command, m_context.get());
    else
      command->execute(m_context.get());
    rc = m_context->GetResult();
  } catch (const OdError& e) {
    m_console->PrintMessage(tr("Error: %1").arg(QString::fromUtf8(e.what())));
  } catch (const std::exception& e) {
    m_console->PrintMessage(tr("Error: %1").arg(QString::fromUtf8(e.what())));
  }
  manager->Pop();
  if (manager->Depth() == 0)
    if (OdRxObject* ext = CKyCommand::desc()->findX(CKyCommandDimExt::desc())) CKyCommandDimExt::cast(ext)->reset();
  return rc;
}
