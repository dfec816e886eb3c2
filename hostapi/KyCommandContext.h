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

  explicit CKyCommandContext(CKyDocument* document = nullptr);
  CKyDocument* GetDocument() const { return m_document; }
  // Set, or the drawing's command-active flags have bit 0x4 (a script runs) / 0x20 (a macro runs);
  // all clear in kyshell unless a script sets them ("!cmdactive N").
  bool IsScriptActive() const;
  bool IsMacroActive() const;
  // Non-zero when the command may open dialogs (the CMDDIA setting).
  int IsDialogAllowed() const;

  void SetScriptActive(bool active) { m_scriptActive = active; }
  void SetMacroActive(bool active) { m_macroActive = active; }
  // The result code of the last command run with this context.
  int GetResult() const { return m_result; }
  void SetResult(int result) { m_result = result; }

private:
  OdUInt16 DrawingFlags() const;

  CKyDocument* m_document;
  bool m_scriptActive = false;
  bool m_macroActive = false;
  int m_result = 0;
};
typedef OdSmartPtr<CKyCommandContext> CKyCommandContextPtr;

// The user-input service and the active view of a context's document; null without a document
// (commands then return kResultError).
KYHOST_EXPORT CKyUserIO* GetKyUserIO(OdEdCommandContext* context);
KYHOST_EXPORT CKyView* GetActiveKyView(OdEdCommandContext* context);
// A new selection set preloaded with the document's pick-first selection; owned by the caller (delete).
KYHOST_EXPORT CKySelectionSet* CreateKySelectionSet(OdEdCommandContext* context);
