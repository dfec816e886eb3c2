/*
 * Starts a radial dimension through the inherited dimRadiusDiameter, with false as its second
 * argument in both entry points. The interactive run first shows the annotation scale box and
 * passes no filter, while CreateDimension goes straight to the engine with the caller's filter.
 * Global name and help topic come from the command's row in the member table.
 */
#include "KyCommandDimRadius.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimMemberTable.h"
#include "KyDocument.h"
#include <QCoreApplication>

CKyCommandDimRadius::CKyCommandDimRadius() { AddFlags(kCreationCommandFlags); }

CKyCommandDimRadius::~CKyCommandDimRadius() = default;

const OdString CKyCommandDimRadius::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimRadius>().globalName);
}

const OdString CKyCommandDimRadius::localName() const {
  return CKyString(QCoreApplication::translate("CKyCommandDimRadius", "RADIUSDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimRadius::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimRadius>().helpTopic; }

int CKyCommandDimRadius::Execute(CKyCommandContext* context) {
  showAnnotationScaleBox(context);
  return dimRadiusDiameter(context, false, nullptr);
}

int CKyCommandDimRadius::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return dimRadiusDiameter(context, false, filter);
}
