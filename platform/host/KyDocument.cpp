/*
 * Keeps the open documents, the state each one owns and which of them is active. The manager owns
 * the documents through unique pointers, and each document owns its database, view, selection
 * sets, command stack and user input. Closing runs the close hooks while the document is still
 * whole, then drops its grips, and only then destroys it. The free functions at the end lead from
 * the active document, or from a given database, to the block that new entities go into.
 */
#include "KyDocument.h"
#include "KyGripPointSet.h"
#include "DbBlockTableRecord.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyInputPointManager.h"
#include "KyScriptUserIO.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyView.h"
#include "Ed/EdCommand.h"
#include <algorithm>

OdSmartPtr<OdEdCommand> CKyCommandToken::GetCommand() const { return OdSmartPtr<OdEdCommand>(m_command); }

// Commands nest, and the innermost is at the back; null means that no command is running.
CKyCommandToken* CKyCommandManager::GetCurrentCommandToken() const {
  return m_tokens.empty() ? nullptr : m_tokens.back().get();
}

void CKyCommandManager::Push(OdEdCommand* command) { m_tokens.push_back(std::make_unique<CKyCommandToken>(command)); }

void CKyCommandManager::Pop() {
  if (!m_tokens.empty()) m_tokens.pop_back();
}

CKyDocument::CKyDocument(const CKyString& title)
    : m_title(title),
      m_database(OdSmartPtr<CKyDatabase>(new CKyDatabase())),
      m_inputPointManager(new CKyInputPointManager(this)),
      m_view(new CKyView(this)),
      m_pickfirst(new CKySelectionSetImpl()),
      m_aux(new CKySelectionSetImpl()),
      m_commands(new CKyCommandManager()),
      m_modeSwitch(new CKyModeSwitch()) {
  // Created in the body, when every member of the initializer list already exists.
  m_userIO.reset(new CKyScriptUserIO(this, &KyConsole()));
}

CKyDocument::~CKyDocument() = default;

CKyDatabase* CKyDocument::GetDatabase() const { return m_database.get(); }

// The caller owns the returned set. It starts with the valid ids of the pickfirst set and is
// marked as pickfirst only if it holds something.
CKySelectionSet* CKyDocument::CreateSelectionSet() const {
  CKySelectionSetImpl* set = new CKySelectionSetImpl();
  for (const OdDbObjectId& id : m_pickfirst->GetObjectIds())
    if (id.isValid()) set->Add(id);
  set->SetPickfirst(set->GetCount() > 0);
  return set;
}

// Both arguments are ignored; the result is a new empty set that the caller owns.
CKySelectionSet* CKyDocument::CreateSelectionSet(bool, int) const { return new CKySelectionSetImpl(); }

// After the swap, view holds the former view, whose ownership passes to the caller.
std::unique_ptr<CKyView> CKyDocument::SetActiveView(std::unique_ptr<CKyView> view) {
  m_view.swap(view);
  return view;
}

void CKyDocument::SetUserIO(std::unique_ptr<CKyUserIO> userIO) { m_userIO = std::move(userIO); }

CKyDocumentManager::CKyDocumentManager() = default;

CKyDocumentManager::~CKyDocumentManager() {
  // Cleared first, so that it does not point at a document that is being destroyed.
  m_active = nullptr;
  m_documents.clear();
}

CKyDocument* CKyDocumentManager::NewDocument(const CKyString& title) {
  m_documents.push_back(std::make_unique<CKyDocument>(title));
  m_active = m_documents.back().get();
  return m_active;
}

void CKyDocumentManager::CloseDocument(CKyDocument* document) {
  auto it = std::find_if(m_documents.begin(), m_documents.end(),
                         [document](const std::unique_ptr<CKyDocument>& d) { return d.get() == document; });
  if (it == m_documents.end()) return;
  // A hook may remove itself (or another) while it runs.
  const std::map<int, CloseHook> hooks = m_closeHooks;
  // The loop runs over a copy, and the count test skips a hook that an earlier one has removed.
  // Hooks added meanwhile wait for the next close.
  for (const auto& hook : hooks)
    if (m_closeHooks.count(hook.first)) hook.second(document);
  if (m_active == document) m_active = nullptr;
  // The grip sets are keyed by document address. Without this a later document allocated at the
  // same address would inherit the old grips.
  CKyGripPointSetEx::Release(document);
  m_documents.erase(it);
  // Only needed when the active document was the one closed: the most recently created of the rest
  // takes over.
  if (!m_active && !m_documents.empty()) m_active = m_documents.back().get();
}

// Keys only go up, so hooks run in the order they were added and a removed key is not handed out
// again.
int CKyDocumentManager::AddCloseHook(CloseHook hook) {
  const int key = m_nextCloseHook++;
  m_closeHooks.emplace(key, std::move(hook));
  return key;
}

void CKyDocumentManager::RemoveCloseHook(int key) { m_closeHooks.erase(key); }

CKyDocument* ACTIVE_DOCUMENT() { return GetKySystemServices()->GetDocumentManager()->GetActiveDocument(); }

// A null database means that of the active document. The result is null when there is none;
// otherwise the block is opened for writing.
OdSmartPtr<OdDbBlockTableRecord> GetActiveBlockTableRecord(OdDbDatabase* database) {
  if (!database) {
    CKyDocument* doc = ACTIVE_DOCUMENT();
    database = doc ? doc->GetDatabase() : nullptr;
  }
  if (!database) return OdSmartPtr<OdDbBlockTableRecord>();
  CKyDatabase* ky = CKyDatabase::cast(database).get();
  // A database that is not a CKyDatabase has no active block of its own, so TILEMODE chooses
  // between model space and paper space.
  OdDbObjectId space = ky ? ky->GetActiveBlockId()
                          : (database->getTILEMODE() ? database->getModelSpaceId() : database->getPaperSpaceId());
  return odOpen<OdDbBlockTableRecord>(space, OdDb::kForWrite);
}
