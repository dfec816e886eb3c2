/*
 * Runs the classic prompt for a single input: Execute hands the base class's shared run repeat as
 * false. The global name and help topic come from this class's own row of the member table.
 */
#include "KyCommandDim1.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDim1::CKyCommandDim1() = default;
CKyCommandDim1::~CKyCommandDim1() = default;

const OdString CKyCommandDim1::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDim1>().globalName); }

const OdString CKyCommandDim1::localName() const {
  return CKyString(
      QCoreApplication::translate("CKyCommandDim1", "DIM1", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDim1::Execute(CKyCommandContext* context) { return CKyCommandDim::Execute(context, false); }

int CKyCommandDim1::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDim1>().helpTopic; }
