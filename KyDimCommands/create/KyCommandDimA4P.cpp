/*
 * Starts the inherited angular engine in its four-point kind, without a creation filter, so the
 * run skips the entity picks and asks for two lines point by point. Global name and help topic are
 * looked up by this class's type.
 */
#include "KyCommandDimA4P.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimA4P::CKyCommandDimA4P() { AddFlags(kCreationCommandFlags); }

CKyCommandDimA4P::~CKyCommandDimA4P() = default;

const OdString CKyCommandDimA4P::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimA4P>().globalName);
}

const OdString CKyCommandDimA4P::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimA4P", "4POINTANGLEDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimA4P::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimA4P>().helpTopic; }

int CKyCommandDimA4P::Execute(CKyCommandContext* context) { return dimAng(context, DimAngType::kFourPoint, nullptr); }
