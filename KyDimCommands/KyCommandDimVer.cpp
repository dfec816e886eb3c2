/*
 * Runs the linear flow in vertical mode, entered by the command itself or by the dimension builder
 * with its filter.
 */
#include "KyCommandDimVer.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

const OdString CKyCommandDimVer::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDimVer>().globalName); }

const OdString CKyCommandDimVer::localName() const {
  return CKyString(
      QCoreApplication::translate("CKyCommandDimVer", "VERTICALDIMENSION", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimVer::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimVer>().helpTopic; }

// This mode sets the initial rotation to 90 degrees minus the UCS X angle, so an angle of 30 gives
// 60.
int CKyCommandDimVer::Execute(CKyCommandContext* context) { return ExecuteInternal(context, LIN_MODE_VERTICAL, nullptr); }

int CKyCommandDimVer::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteInternal(context, LIN_MODE_VERTICAL, filter);
}
