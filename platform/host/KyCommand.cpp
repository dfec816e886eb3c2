/*
 * Adapts the SDK's command interface to the host's: execute narrows the context to the host's
 * class, runs the command's own Execute and stores its return value in the context, where the
 * command line reads it.
 */
#include "KyCommand.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyUserIO.h"
#include <QCoreApplication>

ODRX_NO_CONS_DEFINE_MEMBERS(CKyCommand, OdEdCommand)

const OdChar* const CKyCommand::kDefaultGroup = L"KY_COMMANDS";

CKyCommand::CKyCommand() = default;
CKyCommand::~CKyCommand() = default;

const OdString CKyCommand::groupName() const { return OdString(kDefaultGroup); }

void CKyCommand::execute(OdEdCommandContext* context) {
  CKyCommandContext* ky = CKyCommandContext::cast(context).get();
  // A context of another class has no place for the result, so the command is refused before it
  // starts.
  if (!ky) throw OdError(eNotThatKindOfClass);
  ky->SetResult(Execute(ky));
}

void CKyCommand::Help(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (io)
    io->ShowMessage(CKyString(QCoreApplication::translate("CKyCommand", "Help topic %1.").arg(GetHelpId())));
}
