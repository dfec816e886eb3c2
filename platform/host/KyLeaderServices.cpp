// Host services of the leader commands: block insertion, the tolerance dialog, the input tracker on
// a display list and the prefix-expression evaluator.
#include "KyInsertCommands.h"
#include "KyLispExpression.h"
#include "KyToleranceDialog.h"
#include "KyUserIOTracker.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyHostEditors.h"
#include "KyInputResult.h"
#include "KyInputPointManager.h"
#include "KyScriptUserIO.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "Ge/GeGbl.h"
#include "Ge/GeScale3d.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace {

QString tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// A prefix expression: (op a b ...) with numbers or nested expressions as arguments.
class Prefix {
public:
  explicit Prefix(const QString& text) : m_text(text) {}
  // kResultNormal, a list or kResultError.
  int evaluate(double& value) {
    const int rc = term(value);
    skipBlanks();
    // Text left after a complete term is an error, as in "(+ 1 2) 3"; a list result is passed on
    // without looking at the rest.
    return rc == kResultNormal && m_pos != m_text.size() ? kResultError : rc;
  }

private:
  void skipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos].isSpace()) ++m_pos;
  }
  // Stops at a blank or parenthesis without consuming it, so "2)" yields "2" and leaves the
  // bracket for term() to close on.
  QString word() {
    skipBlanks();
    const int start = m_pos;
    while (m_pos < m_text.size() && !m_text[m_pos].isSpace() && m_text[m_pos] != QLatin1Char('(') &&
           m_text[m_pos] != QLatin1Char(')'))
      ++m_pos;
    return m_text.mid(start, m_pos - start);
  }
  // Reads one number or one bracketed expression from m_pos and calls itself for each argument,
  // leaving m_pos just behind what it read when it succeeds.
  int term(double& value) {
    skipBlanks();
    if (m_pos >= m_text.size()) return kResultError;
    if (m_text[m_pos] == QLatin1Char('\'')) return CKyLispExpression::kResultList;
    if (m_text[m_pos] != QLatin1Char('(')) {
      bool ok = false;
      value = word().toDouble(&ok);
      return ok && std::isfinite(value) ? kResultNormal : kResultError;
    }
    ++m_pos;
    const QString op = word();
    if (op.compare(QLatin1String("list"), Qt::CaseInsensitive) == 0) return CKyLispExpression::kResultList;
    if (op.size() != 1 || !QStringLiteral("+-*/").contains(op)) return kResultError;
    std::vector<double> args;
    for (;;) {
      skipBlanks();
      if (m_pos >= m_text.size()) return kResultError;
      if (m_text[m_pos] == QLatin1Char(')')) {
        ++m_pos;
        break;
      }
      double a = 0.0;
      const int rc = term(a);
      // A list or error inside an argument ends the whole expression with that result: "(+ 1 (list
      // 2 3))" is a list.
      if (rc != kResultNormal) return rc;
      args.push_back(a);
    }
    if (args.empty()) return kResultError;
    value = args.front();
    const QChar o = op[0];
    // A lone argument skips the loop below, so the minus is applied here: "(- 5)" gives -5, while
    // "(/ 4)" stays 4.
    if (args.size() == 1 && o == QLatin1Char('-')) value = -value;
    // Folds from left to right: "(- 10 3 2)" goes from 10 to 7 to 5.
    for (size_t i = 1; i < args.size(); ++i) {
      if (o == QLatin1Char('+')) value += args[i];
      else if (o == QLatin1Char('-')) value -= args[i];
      else if (o == QLatin1Char('*')) value *= args[i];
      else if (args[i] == 0.0) return kResultError;
      else value /= args[i];
    }
    // Finite arguments can still overflow, for example in a product of two very large numbers.
    return std::isfinite(value) ? kResultNormal : kResultError;
  }

  QString m_text;
  int m_pos = 0;
};

}  // namespace

// Returns kResultNone for text that does not start as an expression, so the caller can treat it as
// ordinary input. The result is written for a number alone, with 12 significant digits: "(/ 1 3)"
// gives 0.333333333333.
int CKyLispExpression::Evaluate(const CKyString& text, CKyString& result) {
  const QString t = text.qstring().trimmed();
  if (!t.startsWith(QLatin1Char('(')) && !t.startsWith(QLatin1String("'("))) return kResultNone;
  double v = 0.0;
  const int rc = Prefix(t).evaluate(v);
  if (rc == kResultNormal) result = CKyString(QString::number(v, 'g', 12));
  return rc;
}

// Gets the block name, then the insertion point, and only then creates the reference, so a cancel
// or an unknown name leaves the drawing untouched. The output is set once the reference has been
// added to the active block table record.
int CKyInsertCommands::InsertBlock(CKyCommandContext* context, OdSmartPtr<OdDbBlockReference>& reference, bool) {
  CKyScriptUserIO* io = dynamic_cast<CKyScriptUserIO*>(GetKyUserIO(context));
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!io || !document) return kResultError;
  CKyDatabase* db = document->GetDatabase();
  CKyString name;
  double scale = 1.0, rotation = 0.0;
  if (CKyHostEditorDialog::DialogsAvailable()) {
    QString chosen;
    const int rc = KyHostEditors::ChooseBlock(db, chosen, scale, rotation);
    if (rc != kResultNormal) return rc;
    name = CKyString(chosen);
  } else {
    // The line answer carries just a name; scale and rotation keep their defaults of 1 and 0.
    const int rc = io->ReadDialogLine(CKyString(tr("CKyInsertBlock", "Insert block")), name);
    if (rc != kResultNormal) return rc;
  }
  if (name.isEmpty()) return kResultNone;
  OdSmartPtr<OdDbBlockTable> blocks = db->getBlockTableId().safeOpenObject();
  const OdDbObjectId blockId = blocks->getAt(name.toOdString());
  if (blockId.isNull()) {
    io->ShowMessage(CKyString(tr("CKyInsertBlock", "Block \"%1\" not found.").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d at;
  io->SetKeywords(0, CKyKeywordArray());
  const int rc = io->GetPoint(io->BuildPrompt(CKyString(tr("CKyInsertBlock", "Specify insertion point"))), nullptr,
                              nullptr, at);
  // Cancel is passed on; any other outcome without a point, including an error, is reported as
  // kResultNone.
  if (rc != kResultNormal) return rc == kResultCancel ? kResultCancel : kResultNone;
  OdSmartPtr<OdDbBlockReference> ref = OdDbBlockReference::createObject();
  ref->setDatabaseDefaults(db);
  ref->setBlockTableRecord(blockId);
  ref->setPosition(at);
  // A scale of 0 would make a reference of no size: it counts as 1.
  if (scale != 0.0 && scale != 1.0) ref->setScaleFactors(OdGeScale3d(scale, scale, scale));
  // The editor gives degrees and the reference takes radians: 90 becomes about 1.5708.
  if (rotation != 0.0) ref->setRotation(rotation * Oda::kPi / 180.0);
  GetActiveBlockTableRecord(db)->appendOdDbEntity(ref.get());
  reference = ref;
  return kResultNormal;
}

CKyDlgTolerances::CKyDlgTolerances(OdSmartPtr<OdDbFcf> frame, QWidget*) : m_frame(frame) {}

// Edits the frame in place through the editor dialog or, where dialogs cannot be shown, through
// one script line. Anything but a normal result counts as rejected.
int CKyDlgTolerances::exec() {
  if (m_frame.isNull()) return kRejected;
  if (CKyHostEditorDialog::DialogsAvailable())
    return KyHostEditors::EditTolerance(m_frame.get()) == kResultNormal ? kAccepted : kRejected;
  CKyDocument* document = ACTIVE_DOCUMENT();
  CKyScriptUserIO* io = document ? dynamic_cast<CKyScriptUserIO*>(document->GetUserIO()) : nullptr;
  if (!io) return kRejected;
  CKyString answer;
  QString current = CKyString(m_frame->text()).qstring();
  // The question and its answer are single lines, so line breaks are shown as "^J" and turned back
  // below: "A^JB" is stored as two rows.
  current.replace(QLatin1String("\n"), QLatin1String("^J"));
  if (io->ReadDialogLine(CKyString(tr("CKyDlgTolerances", "Geometric Tolerance <%1>").arg(current)), answer) !=
      kResultNormal)
    return kRejected;
  // An empty answer accepts the dialog and keeps the text as it was.
  if (!answer.isEmpty()) {
    QString text = answer.qstring();
    text.replace(QLatin1String("^J"), QLatin1String("\n"));
    m_frame->setText(CKyString(text).toOdString());
  }
  return kAccepted;
}

void CKyUserIOTracker::Update(CKyTrackerContext* context, CKyHitTestInfo*) {
  CKyInputPointManager* ipm = context ? context->GetInputPointManager() : nullptr;
  // Takes the computed point, so the tracked drawing follows a snap rather than the raw cursor.
  if (m_tracker && ipm) m_tracker->setValue(ipm->GetComputedPoint());
}

void CKyUserIOTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (m_tracker && context && context->CanDraw()) m_tracker->drawable()->subWorldDraw(context->GetWorldDraw());
}
