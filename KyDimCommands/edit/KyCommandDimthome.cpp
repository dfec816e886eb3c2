/*
 * Adds only a name, a help topic and a localized name to the static Home routine of
 * CKyCommandDimEdit, which does the prompting and the change; a change to that routine therefore
 * changes this command as well.
 */
#include "KyCommandDimthome.h"
#include "KyCommandDimEdit.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimthome::CKyCommandDimthome() = default;
CKyCommandDimthome::~CKyCommandDimthome() = default;

const OdString CKyCommandDimthome::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimthome>().globalName);
}

const OdString CKyCommandDimthome::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimthome", "RESETDIMENSIONTEXT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimthome::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimthome>().helpTopic; }

int CKyCommandDimthome::Execute(CKyCommandContext* context) { return CKyCommandDimEdit::executeOptionHOME(context); }
