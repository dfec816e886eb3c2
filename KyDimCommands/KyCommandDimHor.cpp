/*
 * Runs the linear flow in horizontal mode for both the command and the dimension builder, so the
 * Horizontal, Vertical and Rotated options are not offered.
 */
#include "KyCommandDimHor.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

const OdString CKyCommandDimHor::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDimHor>().globalName); }

const OdString CKyCommandDimHor::localName() const {
  return CKyString(
      QCoreApplication::translate("CKyCommandDimHor", "HORIZONTALDIMENSION", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimHor::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimHor>().helpTopic; }

// Bypasses the base Execute, so neither the annotation scale box nor a rotation prompt comes
// first.
int CKyCommandDimHor::Execute(CKyCommandContext* context) { return ExecuteInternal(context, LIN_MODE_HORIZONTAL, nullptr); }

int CKyCommandDimHor::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteInternal(context, LIN_MODE_HORIZONTAL, filter);
}
