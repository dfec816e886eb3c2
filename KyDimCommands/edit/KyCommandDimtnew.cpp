/*
 * Keeps no state and does no editing itself: Execute forwards the context to the static New
 * routine of CKyCommandDimEdit, while the row for this class in the member table supplies the
 * global name and help topic.
 */
#include "KyCommandDimtnew.h"
#include "KyCommandDimEdit.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimtnew::CKyCommandDimtnew() = default;
CKyCommandDimtnew::~CKyCommandDimtnew() = default;

const OdString CKyCommandDimtnew::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimtnew>().globalName);
}

const OdString CKyCommandDimtnew::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimtnew", "REPLACEDIMENSIONTEXT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimtnew::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimtnew>().helpTopic; }

int CKyCommandDimtnew::Execute(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionNEW(context); }
