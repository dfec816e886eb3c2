#pragma once
// Documents: one drawing each, with its user input, input-point manager, view, pick-first
// selection and running commands; and the document manager with the active document.
#include "CKyString.h"
#include "KyHostExport.h"
#include "RxObject.h"
#include "Ed/EdCommand.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CKyDatabase;
class CKyInputPointManager;
class CKySelectionSet;
class CKyUserIO;
class CKyView;
class OdDbDatabase;
class OdDbBlockTableRecord;

// A command running in a document.
class KYHOST_EXPORT CKyCommandToken {
public:
  explicit CKyCommandToken(OdEdCommand* command) : m_command(command) {}
  // The running command, or null.
  OdSmartPtr<OdEdCommand> GetCommand() const;

private:
  OdEdCommand* m_command;
};

// The commands running in a document, innermost last (a command may run another one nested).
class KYHOST_EXPORT CKyCommandManager {
public:
  CKyCommandToken* GetCurrentCommandToken() const;
  void Push(OdEdCommand* command);
  void Pop();
  int Depth() const { return static_cast<int>(m_tokens.size()); }

private:
  std::vector<std::unique_ptr<CKyCommandToken>> m_tokens;
};

// A flag the document keeps while an evaluation runs between Enter and Leave.
class KYHOST_EXPORT CKyModeSwitch {
public:
  bool& GetFlagRef() { return m_flag; }
  void Enter() { ++m_depth; }
  void Leave() { if (m_depth > 0) --m_depth; }
  bool IsInside() const { return m_depth > 0; }

private:
  bool m_flag = true;
  int m_depth = 0;
};

class KYHOST_EXPORT CKyDocument {
public:
  // A document on a new drawing with the standard contents.
  explicit CKyDocument(const CKyString& title = CKyString("Drawing1"));
  ~CKyDocument();
  CKyDocument(const CKyDocument&) = delete;
  CKyDocument& operator=(const CKyDocument&) = delete;

  const CKyString& GetTitle() const { return m_title; }
  CKyDatabase* GetDatabase() const;
  CKyUserIO* GetUserIO() const { return m_userIO.get(); }
  CKyInputPointManager* GetInputPointManager() const { return m_inputPointManager.get(); }
  CKyView* GetActiveView() const { return m_view.get(); }
  // The pick-first selection: what SELECT set, cleared after each command run from the command line.
  CKySelectionSet* GetSelectionSet() const { return m_pickfirst.get(); }
  CKySelectionSet* GetAuxSelectionSet() const { return m_aux.get(); }
  // A new set preloaded with the pick-first selection; the caller deletes it.
  CKySelectionSet* CreateSelectionSet() const;
  // A new empty set for a search (not preloaded); the two arguments are kept for callers and
  // change nothing here. The caller deletes it.
  CKySelectionSet* CreateSelectionSet(bool forSearch, int flags) const;
  CKyCommandManager* GetCommandManager() const { return m_commands.get(); }
  CKyModeSwitch* GetModeSwitch() const { return m_modeSwitch.get(); }

  // Host side: the user-input service that answers this document's prompts (the document owns it).
  void SetUserIO(std::unique_ptr<CKyUserIO> userIO);
  // Host side: the view that shows the document, or none (a document that is being opened or
  // closed has none); the previous view is handed back.
  std::unique_ptr<CKyView> SetActiveView(std::unique_ptr<CKyView> view);

private:
  CKyString m_title;
  OdSmartPtr<CKyDatabase> m_database;
  std::unique_ptr<CKyUserIO> m_userIO;
  std::unique_ptr<CKyInputPointManager> m_inputPointManager;
  std::unique_ptr<CKyView> m_view;
  std::unique_ptr<CKySelectionSet> m_pickfirst;
  std::unique_ptr<CKySelectionSet> m_aux;
  std::unique_ptr<CKyCommandManager> m_commands;
  std::unique_ptr<CKyModeSwitch> m_modeSwitch;
};

class KYHOST_EXPORT CKyDocumentManager {
public:
  CKyDocumentManager();
  ~CKyDocumentManager();
  // Null when no document is open.
  CKyDocument* GetActiveDocument() const { return m_active; }
  void SetActiveDocument(CKyDocument* document) { m_active = document; }
  // A new document, made active.
  CKyDocument* NewDocument(const CKyString& title = CKyString("Drawing1"));
  // Tells every close hook, then closes the document.
  void CloseDocument(CKyDocument* document);
  int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }

  // A hook called with each document right before it closes (the document is still whole), so that
  // what is kept per document goes with it. Returns the key that removes it; removing a key twice,
  // or one never given, does nothing.
  typedef std::function<void(CKyDocument*)> CloseHook;
  int AddCloseHook(CloseHook hook);
  void RemoveCloseHook(int key);

private:
  std::vector<std::unique_ptr<CKyDocument>> m_documents;
  CKyDocument* m_active = nullptr;
  std::map<int, CloseHook> m_closeHooks;
  int m_nextCloseHook = 1;
};

// The active document of the host, or null.
KYHOST_EXPORT CKyDocument* ACTIVE_DOCUMENT();
// The block table record of the active space of the drawing (the active document's drawing when
// null), opened for write; null without a drawing.
KYHOST_EXPORT OdSmartPtr<OdDbBlockTableRecord> GetActiveBlockTableRecord(OdDbDatabase* database = nullptr);
