/*
 * A thin command around the static Move routine of CKyCommandDimEdit: the global name and help
 * topic come from the member table row of this class, and Execute passes the context on and
 * returns the routine's result unchanged.
 */
#include "KyCommandDimtmove.h"
#include "KyCommandDimEdit.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimtmove::CKyCommandDimtmove() = default;
CKyCommandDimtmove::~CKyCommandDimtmove() = default;

const OdString CKyCommandDimtmove::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimtmove>().globalName);
}

const OdString CKyCommandDimtmove::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimtmove", "MOVEDIMENSIONTEXT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimtmove::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimtmove>().helpTopic; }

int CKyCommandDimtmove::Execute(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionMOVE(context); }
