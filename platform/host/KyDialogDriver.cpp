#include "KyDialogDriver.h"
#include "KyConsole.h"
#include "KyScript.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

QString kyTr(const char* text) { return QCoreApplication::translate("CKyDialogDriver", text); }

bool truthy(const QString& v) {
  return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
         v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ||
         v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

bool setCombo(QComboBox* combo, const QString& value) {
  int i = combo->findText(value, Qt::MatchFixedString);
  if (i < 0) {
    bool isIndex = false;
    i = value.toInt(&isIndex);
    if (!isIndex) i = -1;
  }
  if (i < 0 || i >= combo->count()) {
    if (!combo->isEditable()) return false;
    combo->setEditText(value);
    return true;
  }
  combo->setCurrentIndex(i);
  return true;
}

// Sets a widget's value from text; false when the widget takes no value or not this one.
bool setValue(QWidget* w, const QString& value) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(value);
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return setCombo(c, value);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (!b->isCheckable()) return false;
    b->setChecked(truthy(value));
    return true;
  }
  bool ok = false;
  if (auto* s = qobject_cast<QSpinBox*>(w)) {
    int v = value.toInt(&ok);
    if (ok) s->setValue(v);
    return ok;
  }
  if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
    double v = value.toDouble(&ok);
    if (ok) d->setValue(v);
    return ok;
  }
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(value);
    return true;
  }
  if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->setPlainText(value);
    return true;
  }
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    int i = value.toInt(&ok);
    if (ok && i >= 0 && i < t->count()) t->setCurrentIndex(i);
    return ok;
  }
  return false;
}

void pressOk(QDialog* dialog) {
  for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
      ok->click();
      return;
    }
  }
  dialog->accept();
}

QString nameOf(QDialog* dialog) {
  return dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName();
}

}  // namespace

CKyDialogDriver::CKyDialogDriver(CKyConsole* console) : m_console(console) {}

void CKyDialogDriver::Install() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

bool CKyDialogDriver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    QDialog* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isModal()) {
      QPointer<QDialog> guard(dialog);
      QTimer::singleShot(0, this, [this, guard] {
        if (guard) Drive(guard);
      });
    }
  }
  return QObject::eventFilter(watched, event);
}

void CKyDialogDriver::Drive(QDialog* dialog) {
  QPointer<QDialog> guard(dialog);
  const QString prompt = kyTr("Dialog %1").arg(nameOf(dialog));
  while (guard && guard->isVisible()) {
    QString raw;
    if (!m_console->Input().Next(raw)) {
      m_console->PrintPrompt(prompt, QStringLiteral("*Cancel*"));
      guard->reject();
      return;
    }
    KyScript::Line line = KyScript::classify(raw);
    if (line.kind == KyScript::LineKind::kCancel) {
      m_console->PrintPrompt(prompt, QStringLiteral("*Cancel*"));
      guard->reject();
      return;
    }
    m_console->PrintPrompt(prompt, line.text.trimmed());
    if (line.kind == KyScript::LineKind::kEnter)
      pressOk(guard);
    else if (!Apply(guard, line.text.trimmed()))
      m_console->PrintMessage(kyTr("Dialog input is @name=value, @name, an empty line (OK) or ^C."));
    QCoreApplication::processEvents();
  }
}

bool CKyDialogDriver::Apply(QDialog* dialog, const QString& line) {
  if (!line.startsWith(QLatin1Char('@'))) return false;
  int eq = line.indexOf(QLatin1Char('='));
  QString name = (eq < 0 ? line.mid(1) : line.mid(1, eq - 1)).trimmed();
  QWidget* w = dialog->findChild<QWidget*>(name);
  if (!w) {
    m_console->PrintMessage(kyTr("The dialog has no widget named \"%1\".").arg(name));
    return true;
  }
  if (eq < 0) {
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button) return false;
    button->click();
    return true;
  }
  if (!setValue(w, line.mid(eq + 1))) m_console->PrintMessage(kyTr("\"%1\" does not take that value.").arg(name));
  return true;
}
