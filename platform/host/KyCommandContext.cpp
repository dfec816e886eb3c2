#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"

ODRX_DEFINE_MEMBERS(CKyCommandContext, OdEdCommandContext)

CKyCommandContext::CKyCommandContext(CKyDocument* document) : m_document(document) {}

int CKyCommandContext::IsDialogAllowed() const {
  if (m_mode & kModeNoDialogs) return 0;
  return GetKySystemServices()->GetHostAppServices()->GetCmdDia();
}

namespace {

CKyDocument* documentOf(OdEdCommandContext* context) {
  CKyCommandContext* ky = context ? CKyCommandContext::cast(context).get() : nullptr;
  return ky ? ky->GetDocument() : nullptr;
}

}  // namespace

CKyUserIO* GetKyUserIO(OdEdCommandContext* context) {
  CKyDocument* doc = documentOf(context);
  return doc ? doc->GetUserIO() : nullptr;
}

CKyView* GetActiveKyView(OdEdCommandContext* context) {
  CKyDocument* doc = documentOf(context);
  return doc ? doc->GetActiveView() : nullptr;
}

CKySelectionSet* CreateKySelectionSet(OdEdCommandContext* context) {
  CKyDocument* doc = documentOf(context);
  return doc ? doc->CreateSelectionSet() : new CKySelectionSetImpl();
}
