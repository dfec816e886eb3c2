/*
 * Registers the static Rotate routine of CKyCommandDimEdit under a name of its own; name and help
 * topic are looked up by class type in the member table, so that table needs a row for this class.
 */
#include "KyCommandDimtrot.h"
#include "KyCommandDimEdit.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimtrot::CKyCommandDimtrot() = default;
CKyCommandDimtrot::~CKyCommandDimtrot() = default;

const OdString CKyCommandDimtrot::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimtrot>().globalName);
}

const OdString CKyCommandDimtrot::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimtrot", "ROTATEDIMENSIONTEXT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimtrot::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimtrot>().helpTopic; }

int CKyCommandDimtrot::Execute(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionROTATE(context); }
