#include "KyCommandDimRotated.h"
#include <QCoreApplication>

const OdString CKyCommandDimRotated::globalName() const { return OdString(L"_ROTATEDDIMENSION"); }

const OdString CKyCommandDimRotated::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimRotated", "ROTATEDDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimRotated::GetHelpId() const { return 1442; }

int CKyCommandDimRotated::Execute(CKyCommandContext* context) {
  m_askForText = true;
  m_askRotation = true;
  return CKyCommandDimLinear::Execute(context);
}
