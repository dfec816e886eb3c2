// The host's note editors, answered by the script, and the dimension-text helpers.
#include "KyNoteEditor.h"
#include "DbDimension.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyHostEditors.h"
#include "KyInputResult.h"
#include "KyScriptUserIO.h"
#include "KySystemServices.h"
#include "ResBuf.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CKyNoteEditor", text); }

// The note editor: kResultNormal, kResultCancel when cancelled, kResultError when failed. As a
// dialog where dialogs can show, otherwise the next line answers its contents (an empty answer keeps
// them).
int editNote(CKyUserIO* userIO, OdDbMText* note, const char* objectName) {
  if (!note) return kResultError;
  if (CKyHostEditorDialog::DialogsAvailable()) return KyHostEditors::EditNote(note, QLatin1String(objectName));
  CKyScriptUserIO* io = dynamic_cast<CKyScriptUserIO*>(userIO);
  if (!io) return kResultError;
  CKyString current(note->contents());
  CKyString answer;
  const int rc = io->ReadDialogLine(CKyString(tr("Edit text <%1>").arg(current.qstring())), answer);
  if (rc == kResultNormal && !answer.isEmpty()) note->setContents(answer.toOdString());
  return rc;
}

// A number expression of + - * / and parentheses; false when the text is anything else.
class Expression {
public:
  explicit Expression(const QString& text) : m_text(text) {}
  bool evaluate(double& value) {
    if (!sum(value)) return false;
    skipBlanks();
    return m_pos == m_text.size();
  }

private:
  void skipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos].isSpace()) ++m_pos;
  }
  bool accept(QChar c) {
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }
  bool sum(double& v) {
    if (!product(v)) return false;
    for (;;) {
      double r = 0.0;
      if (accept(QLatin1Char('+'))) {
        if (!product(r)) return false;
        v += r;
      } else if (accept(QLatin1Char('-'))) {
        if (!product(r)) return false;
        v -= r;
      } else {
        return true;
      }
    }
  }
  bool product(double& v) {
    if (!factor(v)) return false;
    for (;;) {
      double r = 0.0;
      if (accept(QLatin1Char('*'))) {
        if (!factor(r)) return false;
        v *= r;
      } else if (accept(QLatin1Char('/'))) {
        if (!factor(r) || r == 0.0) return false;
        v /= r;
      } else {
        return true;
      }
    }
  }
  bool factor(double& v) {
    if (accept(QLatin1Char('-'))) {
      if (!factor(v)) return false;
      v = -v;
      return true;
    }
    if (accept(QLatin1Char('('))) return sum(v) && accept(QLatin1Char(')'));
    skipBlanks();
    int start = m_pos;
    while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.'))) ++m_pos;
    bool ok = false;
    v = m_text.mid(start, m_pos - start).toDouble(&ok);
    return ok && std::isfinite(v);
  }

  QString m_text;
  int m_pos = 0;
};

}  // namespace

bool CKyUtils::isOldNoteEditor() { return GetKySystemServices()->GetHostAppServices()->GetOldNoteEditor(); }

bool CKyUtils::GetEvaluatedLispExpressionResult(const CKyString& text, CKyString& result) {
  QString t = text.qstring().trimmed();
  // A plain number is no expression.
  bool plain = false;
  t.toDouble(&plain);
  if (t.isEmpty() || plain) return false;
  double v = 0.0;
  if (!Expression(t).evaluate(v)) return false;
  result = CKyString(QString::number(v, 'g', 12));
  return true;
}

bool CKyUtils::IsValidStyleName(const CKyString& name) {
  static const QRegularExpression invalid(QStringLiteral("[<>/\\\\\":;?*|,=`]"));
  const QString& n = name.qstring();
  // A blank at either end makes a look-alike of another name ("Standard "); a control character
  // (a tab, an escape) cannot be seen or typed back.
  if (n.isEmpty() || n.length() > kMaxNameLength || n.front().isSpace() || n.back().isSpace()) return false;
  for (QChar c : n)
    if (c.category() == QChar::Other_Control) return false;
  return !n.contains(invalid);
}

bool CKyUtils::IsValidBlockName(const CKyString& name) { return IsValidStyleName(name); }

int GetNoteEditor(CKyCommandContext* context, OdDbMText* note, int, int, const CKyString&,
                  std::vector<CKyTracker*>*, const OdGePlane*, bool) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !note) return kResultError;
  return editNote(io, note, "CKyNoteEditor");
}

CKyDlgMText::CKyDlgMText(CKyDocument* document, CKyUserIO* userIO, OdDbMText* note, int helpId, QWidget*, bool)
    : m_document(document), m_userIO(userIO), m_note(note), m_helpId(helpId) {}

int CKyDlgMText::exec() {
  CKyUserIO* io = m_userIO ? m_userIO : (m_document ? m_document->GetUserIO() : nullptr);
  return editNote(io, m_note, "CKyDlgMText") == kResultNormal ? kAccepted : kRejected;
}

void CKyDimUtils::SetMtextContents(OdDbDimension* dimension, CKyCommandContext*, OdDbMText* note) {
  if (!dimension || !note) return;
  // The text with the value as the dimension shows it, without the prefix, suffix, tolerance and
  // alternate units its style adds to it: the command finds that value in the edited text and puts
  // "<>" back in its place, and the style adds them again.
  note->setContents(dimension->editableText());
  // A text height of 0 or below is none: the note keeps the height it has.
  const double height = dimension->dimtxt() * (dimension->dimscale() > 0.0 ? dimension->dimscale() : 1.0);
  if (height > 0.0) note->setTextHeight(height);
  note->setTextStyle(dimension->dimtxsty());
}

void CKyDimUtils::RemoveXData(OdDbObject* object) {
  if (!object) return;
  OdResBufPtr xd = object->xData();
  for (OdResBufPtr rb = xd; rb.get(); rb = rb->next()) {
    if (rb->restype() != OdResBuf::kDxfRegAppName) continue;
    object->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, rb->getString()).get());
  }
}
