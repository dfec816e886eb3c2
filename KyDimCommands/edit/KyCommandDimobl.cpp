/*
 * Hands its work to another command as a command string and translates the first item of the
 * result list into this command's own return value.
 */
#include "KyCommandDimobl.h"
#include "KyDimMemberTable.h"
#include "KyInputResult.h"
#include "KySystemServices.h"
#include "ResBuf.h"
#include <QCoreApplication>

namespace {
const char* const kContext = "CKyCommandDimobl";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
}  // namespace

CKyCommandDimobl::CKyCommandDimobl() { AddFlags(kCreationCommandFlags); }
CKyCommandDimobl::~CKyCommandDimobl() = default;

const OdString CKyCommandDimobl::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimobl>().globalName);
}

const OdString CKyCommandDimobl::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "OBLIQUEDIMENSION", kNameComment));
}

int CKyCommandDimobl::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimobl>().helpTopic; }

int CKyCommandDimobl::Execute(CKyCommandContext*) {
  // The space separates the command name from its answer, giving "_EDITDIMENSION _OBLIQUE"; the
  // global, underscored names keep it independent of the user's language.
  const CKyString text = CKyString("_EDITDIMENSION") + CKyString(" ") + CKyString("_OBLIQUE");
  const OdResBufPtr result = GetKySystemServices()->RunCommandString(text, false);
  // A host with nothing to run the command on hands back no result at all.
  if (result.isNull()) return kResultError;
  // kResultNone counts as success too, and an unknown result type as an error.
  switch (result->restype()) {
    case kResultNone:
    case kResultNormal: return kResultNormal;
    case kResultCancel: return kResultCancel;
    default: return kResultError;
  }
}
