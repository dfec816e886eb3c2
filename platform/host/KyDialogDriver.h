#pragma once
// Drives the module's Qt dialogs from the script: while a modal dialog is open, "@name=value" sets
// the field, combo box or check box of that object name, "@name" clicks that button, an empty line
// presses OK and ^C cancels. When the script runs out the dialog is cancelled.
#include "KyHostExport.h"
#include <QObject>

class QDialog;
class CKyConsole;

class KYHOST_EXPORT CKyDialogDriver : public QObject {
public:
  explicit CKyDialogDriver(CKyConsole* console);
  // Watches every dialog of the application.
  void Install();
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Drive(QDialog* dialog);
  bool Apply(QDialog* dialog, const QString& line);

  CKyConsole* m_console;
};
