/*
 * Starts the inherited angular engine in its three-point kind, without a creation filter, so the
 * run skips the entity picks and opens with the vertex dialogue. Global name and help topic are
 * looked up by this class's type.
 */
#include "KyCommandDimA3P.h"
#include "KyDimMemberTable.h"
#include <QCoreApplication>

CKyCommandDimA3P::CKyCommandDimA3P() { AddFlags(kCreationCommandFlags); }

CKyCommandDimA3P::~CKyCommandDimA3P() = default;

const OdString CKyCommandDimA3P::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimA3P>().globalName);
}

const OdString CKyCommandDimA3P::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimA3P", "3POINTANGLEDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimA3P::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimA3P>().helpTopic; }

int CKyCommandDimA3P::Execute(CKyCommandContext* context) { return dimAng(context, DimAngType::kThreePoint, nullptr); }
