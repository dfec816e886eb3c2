#pragma once
// The host's own editors (note, tolerance frame, block insertion, colour, user arrow) as Qt dialogs.
// Under kyshell the dialog driver answers them like any module dialog, by their controls' object
// names; besides that, a line that is not a dialog instruction answers the editor's main control and
// presses OK, so one line still answers an editor as it did before the editors were dialogs. The
// transcript shows the editor's own question ("Geometric Tolerance <...>", "Edit text <...>").
//
// A process with no widget application or no dialog driver (the host's and module's unit tests)
// cannot show a dialog: there the editors take the next script line as that plain answer.
#include "KyHostExport.h"
#include <QDialog>

class QFormLayout;
class CKyScriptUserIO;
class OdDbDatabase;
class OdDbFcf;
class OdDbMText;

class KYHOST_EXPORT CKyHostEditorDialog : public QDialog {
public:
  CKyHostEditorDialog(const QString& objectName, const QString& title, const QString& question, QWidget* parent);
  ~CKyHostEditorDialog() override;

  // Adds a control under its label; the first control added with plain true is the main control.
  void addRow(const QString& label, QWidget* control, bool plain = false);
  QFormLayout* form() const { return m_form; }

  // Modal run: kResultNormal when accepted, kResultCancel when cancelled, kResultError when the
  // script failed it ("!error").
  int run();

  // Whether editors show as dialogs in this process.
  static bool DialogsAvailable();
  // The script's user input of the active document, for the line answer; null without one.
  static CKyScriptUserIO* ScriptInput();

  // The dynamic properties the dialog driver reads.
  static constexpr const char* kQuestionProperty = "kyQuestion";
  static constexpr const char* kPlainControlProperty = "kyPlainControl";
  // Set by the dialog driver on a dialog it rejects because the script failed it.
  static constexpr const char* kFailedProperty = "kyFailed";

private:
  QFormLayout* m_form;
};

// The editors' dialogs; each returns the result of its run (see run()) and, accepted, has written its
// result.
namespace KyHostEditors {
// The note's contents (one line, as stored), its text height and its wrapping width.
int EditNote(OdDbMText* note, const QString& objectName);
// The frame's text: the whole text, or the boxes of its first two rows (symbol, two tolerances,
// three datums), each box separated from the next by "%%v" and the rows by a line break.
int EditTolerance(OdDbFcf* frame);
// The name of a block of the drawing (or any name typed), with the scale and rotation (degrees) of
// the reference to insert.
int ChooseBlock(OdDbDatabase* database, QString& name, double& scale, double& rotation);
// The name of a block of the drawing for a user arrowhead.
int ChooseUserArrow(OdDbDatabase* database, QString& name);
}  // namespace KyHostEditors
