#include "KyCommandDimHor.h"
#include <QCoreApplication>

const OdString CKyCommandDimHor::globalName() const { return OdString(L"_HORIZONTALDIMENSION"); }

const OdString CKyCommandDimHor::localName() const {
  return CKyString(
      QCoreApplication::translate("CKyCommandDimHor", "HORIZONTALDIMENSION", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimHor::GetHelpId() const { return 1402; }

int CKyCommandDimHor::Execute(CKyCommandContext* context) { return ExecuteInternal(context, LIN_MODE_HORIZONTAL, nullptr); }

int CKyCommandDimHor::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteInternal(context, LIN_MODE_HORIZONTAL, filter);
}
