#include "KySetVarBase.h"
#include "KyCommandContext.h"
#include "KyInputResult.h"
#include "KySysVars.h"
#include "KyUserIO.h"
#include <QCoreApplication>

CKySetVarBase::CKySetVarBase() = default;
CKySetVarBase::~CKySetVarBase() = default;

int CKySetVarBase::SetVariable(const CKyString& name, CKyCommandContext* context, CKyUserIO* userIO, bool* refused) {
  if (refused) *refused = false;
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!userIO || !KySysVars::Exists(document, name)) return kResultError;
  CKyString upper = name;
  upper.makeUpper();
  userIO->SetKeywords(0, CKyKeywordArray());
  const CKyString current = KySysVars::ValueText(document, upper);
  const CKyString message(QCoreApplication::translate("KySysVars", "Enter new value for %1").arg(upper.qstring()));
  CKyString answer;
  const int rc = userIO->GetString(1, userIO->BuildPromptText(message, &current), CKyString(), answer);
  if (rc != kResultNormal) return rc;
  CKyString why;
  if (KySysVars::SetFromText(document, upper, answer, why)) return kResultNormal;
  if (refused) *refused = true;
  return kResultError;
}
