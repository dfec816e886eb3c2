#pragma once
// The host's system services (never null): documents, host settings, running command text, the main
// window (null headless).
#include "CKyString.h"
#include <functional>
#include "KyHostExport.h"
#include "RxObject.h"
#include <map>
#include <memory>

class CKyCommandLine;
class CKyDocumentManager;
class CKyUIItemFactory;
class OdDbDatabase;
class OdResBuf;
class QWidget;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// Host settings, each a variable that SETVAR sets: DIMPREVIEW (dimension previews, 1), OLDNOTEEDITOR
// (0), EXPREVAL (expression evaluation at text prompts, 0), CMDDIA (dialogs allowed, 1), HIGHLIGHT
// (1), APERTURE (object-snap aperture in pixels, 10), PICKBOX (pick box in pixels, 5), EXPERT (which
// confirmations are skipped, 0..5, 0: none; 5 or more redefines a style without asking).
class KYHOST_EXPORT CKyHostAppServices {
public:
  CKyHostAppServices();

  bool GetDimPreview() const { return GetSetting(L"DIMPREVIEW") != 0; }
  void SetDimPreview(bool on) { SetSetting(L"DIMPREVIEW", on ? 1 : 0); }
  bool GetOldNoteEditor() const { return GetSetting(L"OLDNOTEEDITOR") != 0; }
  OdInt16 GetExprEval() const { return GetSetting(L"EXPREVAL"); }
  OdInt16 GetCmdDia() const { return GetSetting(L"CMDDIA"); }
  OdInt16 GetHighlight() const { return GetSetting(L"HIGHLIGHT"); }
  OdInt16 GetAperture() const { return GetSetting(L"APERTURE"); }
  void SetAperture(OdInt16 pixels) { SetSetting(L"APERTURE", pixels); }
  OdInt16 GetPickBox() const { return GetSetting(L"PICKBOX"); }
  OdInt16 GetExpert() const { return GetSetting(L"EXPERT"); }
  CKyString GetProductName() const { return CKyString("kyshell"); }

  // Any host setting by name (without regard to case); IsSetting tells whether the name is one.
  bool IsSetting(const CKyString& name) const;
  OdInt16 GetSetting(const CKyString& name) const;
  // Throws OdError_InvalidSysvarValue for an unknown name or a value out of the setting's range.
  void SetSetting(const CKyString& name, OdInt16 value);
  // Names in their fixed order.
  std::vector<CKyString> SettingNames() const;

  // A new drawing (a CKyDatabase) with the standard contents; measurement 0 English, 1 metric.
  OdSmartPtr<OdDbDatabase> createDatabase(bool defaultContents = true, int measurement = 0) const;

private:
  struct Setting {
    OdInt16 value, minimum, maximum;
  };
  std::map<QString, Setting> m_settings;
};

class KYHOST_EXPORT CKyMainFrame {
public:
  // Null headless: dialogs get no parent.
  QWidget* GetMainWindow() const { return nullptr; }
  bool IsCommandHistoryVisible() const { return m_historyVisible; }
  void ShowCommandHistory(bool show) { m_historyVisible = show; }

private:
  bool m_historyVisible = false;
};

class KYHOST_EXPORT CKySystemServices {
public:
  CKySystemServices();
  ~CKySystemServices();

  CKyDocumentManager* GetDocumentManager() const { return m_documents.get(); }
  CKyHostAppServices* GetHostAppServices() const { return m_appServices.get(); }
  CKyMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
  // The maker of context-menu entries and their definitions (KyUIContext.h).
  CKyUIItemFactory* GetUIItemFactory() const;

  // Runs the command named by the first word of text at once, nested in the running command; the
  // rest of the text, split at blanks, answers its prompts before the script does. The result
  // buffer's type is the command's result code (kResultError for a name that is no command). Null
  // when there is nothing to run it on: no command prompt and no active document.
  OdResBufPtr RunCommandString(const CKyString& text, bool echo = false);

  // Host side: the command prompt that runs command strings (kyshell's); without one a command
  // string runs on a command line of the active document made for it.
  void SetCommandLine(CKyCommandLine* commandLine) { m_commandLine = commandLine; }
  CKyCommandLine* GetCommandLine() const { return m_commandLine; }
  // While a context-menu entry is chosen at a prompt, its command text goes to the trap first: a
  // trap that takes the text (true) answers the waiting prompt with it instead of running it.
  using CommandStringTrap = std::function<bool(const CKyString& text)>;
  void SetCommandStringTrap(CommandStringTrap trap) { m_trap = std::move(trap); }

private:
  CKyCommandLine* m_commandLine = nullptr;
  CommandStringTrap m_trap;
  std::unique_ptr<CKyDocumentManager> m_documents;
  std::unique_ptr<CKyHostAppServices> m_appServices;
  std::unique_ptr<CKyMainFrame> m_mainFrame;
};

KYHOST_EXPORT CKySystemServices* GetKySystemServices();
