#pragma once
// Drives the module's Qt dialogs from the script: while a modal dialog is open, "@name=value" sets
// the control of that object name (line edit, spin box, check box 1/0, radio or tool button, combo
// box by entry text or #index, tab by page name, tree or list item by text), "@name[r,c]=text" a
// table cell, "@name" clicks that button (or opens that control's context menu), "@?" prints every
// named control with its value ("@?name" one control, a tree with every item), an empty line
// presses OK, ^C cancels and "!error" fails the dialog (rejected, and marked so for the host's
// editors). A dialog opened from another takes the lines that follow. A message box prints its
// text and takes one line (Enter its default button, ^C or "!error" Cancel, "@Text" that button); a
// context menu takes "@Entry". When the script runs out the dialog is cancelled. A host editor names
// its question (shown instead of "Dialog name") and its main control: there a line that is no
// instruction sets that control and presses OK.
#include "KyHostExport.h"
#include <QObject>

class QDialog;
class QMenu;
class QMessageBox;
class CKyConsole;

class KYHOST_EXPORT CKyDialogDriver : public QObject {
public:
  explicit CKyDialogDriver(CKyConsole* console);
  ~CKyDialogDriver() override;
  // Watches every dialog of the application.
  void Install();
  // Whether a driver watches the application's dialogs now.
  static bool IsInstalled();
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Drive(QDialog* dialog);
  void DriveMessageBox(QMessageBox* box);
  void DriveMenu(QMenu* menu);
  bool Apply(QDialog* dialog, const QString& line);

  CKyConsole* m_console;
  bool m_installed = false;
};
