/*
 * Gives commands their way from an SDK command context to the host's document, and from there to
 * its user input, active view and selection sets. The free functions accept a null or foreign
 * context, since documentOf turns both into a null document.
 */
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"

ODRX_DEFINE_MEMBERS(CKyCommandContext, OdEdCommandContext)

CKyCommandContext::CKyCommandContext(CKyDocument* document) : m_document(document) {}

int CKyCommandContext::IsDialogAllowed() const { return GetKySystemServices()->GetHostAppServices()->GetCmdDia(); }

// Without a document or a database the flags are 0, so the script and macro queries below then
// rest on the context's own members alone.
OdUInt16 CKyCommandContext::DrawingFlags() const {
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  return db ? db->GetCommandActiveFlags() : 0;
}

bool CKyCommandContext::IsScriptActive() const { return m_scriptActive || (DrawingFlags() & CKyDatabase::kScriptActiveFlag) != 0; }
bool CKyCommandContext::IsMacroActive() const { return m_macroActive || (DrawingFlags() & CKyDatabase::kMacroActiveFlag) != 0; }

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
  // Without a document the caller still gets a set, one that belongs to no document.
  return doc ? doc->CreateSelectionSet() : new CKySelectionSetImpl();
}
