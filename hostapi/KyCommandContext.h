#pragma once
// The context the host hands to a command: its document, and whether a script or macro drives it.
#include "KyHostExport.h"
#include "Ed/EdCommand.h"

class CKyDocument;
class CKySelectionSet;
class CKyUserIO;
class CKyView;

class KYHOST_EXPORT CKyCommandContext : public OdEdCommandContext {
  ODRX_DECLARE_MEMBERS(CKyCommandContext);

  // The host's command-mode flags, one bit each; all clear unless the host (kyshell's "!cmdactive N")
  // sets them, so that a command takes its dialog path by default.
  enum CommandMode { kModeScript = 1, kModeMacro = 2, kModeNoDialogs = 4 };

  explicit CKyCommandContext(CKyDocument* document = nullptr);
  CKyDocument* GetDocument() const { return m_document; }
  bool IsScriptActive() const { return (m_mode & kModeScript) != 0; }
  bool IsMacroActive() const { return (m_mode & kModeMacro) != 0; }
  // Non-zero when the command may open dialogs: CMDDIA on and kModeNoDialogs clear.
  int IsDialogAllowed() const;

  void SetScriptActive(bool active) { SetMode(kModeScript, active); }
  void SetMacroActive(bool active) { SetMode(kModeMacro, active); }
  int GetCommandMode() const { return m_mode; }
  void SetCommandMode(int mode) { m_mode = mode; }
  // The result code of the last command run with this context.
  int GetResult() const { return m_result; }
  void SetResult(int result) { m_result = result; }

private:
  void SetMode(int bit, bool on) { m_mode = on ? (m_mode | bit) : (m_mode & ~bit); }

  CKyDocument* m_document;
  int m_mode = 0;
  int m_result = 0;
};
typedef OdSmartPtr<CKyCommandContext> CKyCommandContextPtr;

// The user-input service and the active view of a context's document; null without a document
// (commands then return kResultError).
KYHOST_EXPORT CKyUserIO* GetKyUserIO(OdEdCommandContext* context);
KYHOST_EXPORT CKyView* GetActiveKyView(OdEdCommandContext* context);
// A new selection set preloaded with the document's pick-first selection; owned by the caller (delete).
KYHOST_EXPORT CKySelectionSet* CreateKySelectionSet(OdEdCommandContext* context);
