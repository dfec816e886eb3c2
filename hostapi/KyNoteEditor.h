#pragma once
// The host's note editors and dimension-text helpers. An editor is a dialog with the note's contents
// (control "contents"), text height ("textHeight") and width ("width"); a plain script line answers
// the contents (an empty line keeps them), ^C cancels.
#include "CKyString.h"
#include "KyHostExport.h"
#include "DbMText.h"
#include "DbDatabase.h"
#include "Ge/GePlane.h"
#include <vector>

class CKyCommandContext;
class CKyDocument;
class CKyTracker;
class CKyUserIO;
class OdDbDimension;
class QWidget;

class KYHOST_EXPORT CKyUtils {
public:
  // The OLDNOTEEDITOR setting.
  static bool isOldNoteEditor();
  // Evaluates an expression typed at a text prompt; false when text is not an expression. Only plain
  // numeric expressions (+ - * / and parentheses) are evaluated here.
  static bool GetEvaluatedLispExpressionResult(const CKyString& text, CKyString& result);
  // A symbol name: 1 to kMaxNameLength characters, neither starting nor ending with a blank, without
  // control characters (tabs and escapes included) and without < > / \ " : ; ? * | , = `.
  static bool IsValidStyleName(const CKyString& name);
  static bool IsValidBlockName(const CKyString& name);
  static constexpr int kMaxNameLength = 255;
  // The size of one unit of the kind in metres; 0 for no unit.
  static double GetUnitScalingFactor(OdDb::UnitsValue units);
};

// The in-place note editor on note (not in the drawing): kResultNormal with the edited contents set
// on the note, kResultCancel when cancelled. The dimension commands open it in kNoteEditorDimensionMode
// with kNoteEditorNoFlags, the leader and multileader commands in kNoteEditorLeaderMode.
constexpr int kNoteEditorLeaderMode = 1;
constexpr int kNoteEditorDimensionMode = 2;
constexpr int kNoteEditorNoFlags = 0;
KYHOST_EXPORT int GetNoteEditor(CKyCommandContext* context, OdDbMText* note, int mode, int flags,
                                const CKyString& title, std::vector<CKyTracker*>* trackers,
                                const OdGePlane* plane, bool modal);

// The old (dialog) note editor; exec returns kAccepted when accepted.
class KYHOST_EXPORT CKyDlgMText {
public:
  static constexpr int kAccepted = 1;
  static constexpr int kRejected = 0;

  CKyDlgMText(CKyDocument* document, CKyUserIO* userIO, OdDbMText* note, int helpId, QWidget* parent,
              bool createNew);
  int exec();

private:
  CKyDocument* m_document;
  CKyUserIO* m_userIO;
  OdDbMText* m_note;
  int m_helpId;
};

class KYHOST_EXPORT CKyDimUtils {
public:
  // Puts the dimension's text (its user text with "<>" replaced by the measurement, or the
  // measurement) into the note, with the dimension's text height and style; without the tolerance,
  // limits and alternate units its style adds, which the style adds again to the text kept.
  static void SetMtextContents(OdDbDimension* dimension, CKyCommandContext* context, OdDbMText* note);
  // Removes every application's extended data from the object.
  static void RemoveXData(OdDbObject* object);
};
