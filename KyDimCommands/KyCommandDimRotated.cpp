/*
 * Switches on the rotation and text prompts, then hands over to the linear command, which asks the
 * angle before the points.
 */
#include "KyCommandDimRotated.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

const OdString CKyCommandDimRotated::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDimRotated>().globalName); }

const OdString CKyCommandDimRotated::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimRotated", "ROTATEDDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimRotated::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimRotated>().helpTopic; }

int CKyCommandDimRotated::Execute(CKyCommandContext* context) {
  // Both flags must be set before the base call, which reads them; they stay set afterwards.
  m_askForText = true;
  m_askRotation = true;
  return CKyCommandDimLinear::Execute(context);
}
