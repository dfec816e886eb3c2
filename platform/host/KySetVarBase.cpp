/*
 * Prompts for a system variable through KySysVars and returns that result; a missing userIO or
 * unknown name gives kResultError, while a null context means a null document.
 */
#include "KySetVarBase.h"
#include "KyCommandContext.h"
#include "KyInputResult.h"
#include "KySysVars.h"
#include "KyUserIO.h"

CKySetVarBase::CKySetVarBase() = default;
CKySetVarBase::~CKySetVarBase() = default;

int CKySetVarBase::SetVariable(const CKyString& name, CKyCommandContext* context, CKyUserIO* userIO) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!userIO || !KySysVars::Exists(document, name)) return kResultError;
  return KySysVars::Prompt(document, name, userIO);
}
