#include "KyDialogDriver.h"
#include "KyConsole.h"
#include "KyHostEditors.h"
#include "KyScript.h"
#include "KyStyleWidgets.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace {

QString kyTr(const char* text) { return QCoreApplication::translate("CKyDialogDriver", text); }

bool truthy(const QString& v) {
  return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
         v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ||
         v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

QString plain(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('&'));
  return t;
}

// An entry by its text, "#index", or (when no entry has that text) a bare index. Emits what a
// user's choice emits, activated included.
bool setCombo(QComboBox* combo, const QString& value) {
  int i = -1;
  bool isIndex = false;
  if (value.startsWith(QLatin1Char('#'))) {
    i = value.mid(1).toInt(&isIndex);
    if (!isIndex) return false;
  } else {
    i = combo->findText(value, Qt::MatchFixedString);
    if (i < 0) {
      i = value.toInt(&isIndex);
      if (!isIndex) i = -1;
    }
  }
  if (i < 0 || i >= combo->count()) {
    if (!combo->isEditable() || value.startsWith(QLatin1Char('#'))) return false;
    combo->setEditText(value);
    return true;
  }
  combo->setCurrentIndex(i);
  emit combo->activated(i);
  emit combo->textActivated(combo->itemText(i));
  return true;
}

bool setTab(QTabWidget* tabs, const QString& value) {
  for (int i = 0; i < tabs->count(); ++i)
    if (plain(tabs->tabText(i)).compare(value, Qt::CaseInsensitive) == 0) {
      tabs->setCurrentIndex(i);
      return true;
    }
  bool ok = false;
  const int i = value.toInt(&ok);
  if (!ok || i < 0 || i >= tabs->count()) return false;
  tabs->setCurrentIndex(i);
  return true;
}

bool setTreeItem(QTreeWidget* tree, const QString& value) {
  const QList<QTreeWidgetItem*> found = tree->findItems(value, Qt::MatchFixedString | Qt::MatchRecursive, 0);
  if (found.isEmpty()) return false;
  tree->setCurrentItem(found.first());
  emit tree->itemClicked(found.first(), 0);
  return true;
}

bool setListItem(QListWidget* list, const QString& value) {
  const QList<QListWidgetItem*> found = list->findItems(value, Qt::MatchFixedString);
  if (found.isEmpty()) return false;
  list->setCurrentItem(found.first());
  emit list->itemClicked(found.first());
  return true;
}

// A check box, radio or tool button set as a user would: clicked when it must change. A slot that
// refuses the change (and turns the button back) has the last word: the button is not forced.
bool setChecked(QAbstractButton* b, const QString& value) {
  if (!b->isCheckable()) return false;
  if (b->isChecked() != truthy(value)) b->click();
  return true;
}

// Sets a widget's value from text; false when the widget takes no value or not this one.
bool setValue(QWidget* w, const QString& value) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(value);
    // An item view's in-place editor commits as the keyboard's Enter commits it.
    if (e->parentWidget() && qobject_cast<QAbstractItemView*>(e->parentWidget()->parentWidget())) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(e, &press);
    }
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) return setCombo(c, value);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return setChecked(b, value);
  if (auto* t = qobject_cast<QTreeWidget*>(w)) return setTreeItem(t, value);
  if (auto* l = qobject_cast<QListWidget*>(w)) return setListItem(l, value);
  bool ok = false;
  if (auto* s = qobject_cast<QSpinBox*>(w)) {
    int v = value.toInt(&ok);
    if (ok) s->setValue(v);
    return ok;
  }
  if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
    // A host unit box reads the text as it reads what is typed into it (an angle in the drawing's
    // angle units).
    double v = 0.0;
    if (auto* unit = dynamic_cast<CKyQtUnitSpinBox*>(d))
      ok = unit->valueOfText(value, v);
    else
      v = value.toDouble(&ok);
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
  if (auto* t = qobject_cast<QTabWidget*>(w)) return setTab(t, value);
  return false;
}

// The helper widgets Qt puts inside a control (a tab bar's scroll buttons...) are no controls.
bool isInnerPart(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  return p && (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
               qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
               (p->parentWidget() && qobject_cast<const QAbstractScrollArea*>(p->parentWidget())));
}

// Hidden as a user sees it: by itself or by a group it lies in, not by a page of a tab or stack
// that is not in front.
bool isHiddenInItsPage(const QWidget* w) {
  for (const QWidget* x = w; x && !x->isWindow(); x = x->parentWidget())
    if (x->isHidden() && !qobject_cast<const QStackedWidget*>(x->parentWidget())) return true;
  return false;
}

// What "@?" adds to a control's value when it is not enabled and shown: " (disabled)" (also
// through a disabled group), " (hidden)" or both.
QString stateOf(const QWidget* w) {
  QStringList states;
  if (!w->isEnabled()) states << QStringLiteral("disabled");
  if (isHiddenInItsPage(w)) states << QStringLiteral("hidden");
  return states.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(states.join(QStringLiteral(", ")));
}

// What "@?" shows of a control, with its state; false for widgets that are no controls.
bool describe(QWidget* w, QStringList& lines) {
  const QString name = w->objectName();
  const QString state = stateOf(w);
  auto add = [&](const QString& value) { lines << QStringLiteral("%1 = %2%3").arg(name, value, state); };
  if (auto* l = qobject_cast<QLabel*>(w)) add(plain(l->text()));
  else if (auto* g = qobject_cast<QGroupBox*>(w)) add(plain(g->title()));
  else if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->text());
  else if (auto* c = qobject_cast<QComboBox*>(w)) add(QStringLiteral("%1 (#%2)").arg(c->currentText()).arg(c->currentIndex()));
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->isCheckable() ? QString::number(b->isChecked() ? 1 : 0) : QStringLiteral("(button)"));
  else if (auto* sp = qobject_cast<QSpinBox*>(w)) add(QString::number(sp->value()));
  else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) add(d->text());
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) add(t->toPlainText());
  else if (auto* t = qobject_cast<QTextEdit*>(w)) add(t->toPlainText());
  else if (auto* t = qobject_cast<QTabWidget*>(w)) add(plain(t->tabText(t->currentIndex())));
  else if (auto* t = qobject_cast<QTreeWidget*>(w)) add(t->currentItem() ? t->currentItem()->text(0) : QString());
  else if (auto* l = qobject_cast<QListWidget*>(w)) add(l->currentItem() ? l->currentItem()->text() : QString());
  else if (auto* t = qobject_cast<QTableWidget*>(w)) {
    add(QStringLiteral("%1 x %2").arg(t->rowCount()).arg(t->columnCount()));
    for (int r = 0; r < t->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
      lines << QStringLiteral("%1[%2] = %3").arg(name).arg(r).arg(cells.join(QStringLiteral(" | ")));
    }
  } else {
    return false;
  }
  return true;
}

// "@?name": one control, a tree with every item (children by their place under their parent).
void describeFully(QWidget* w, QStringList& lines) {
  describe(w, lines);
  auto* t = qobject_cast<QTreeWidget*>(w);
  if (!t) return;
  const QString name = w->objectName();
  std::function<void(QTreeWidgetItem*, const QString&)> item = [&](QTreeWidgetItem* i, const QString& place) {
    lines << QStringLiteral("%1[%2] = %3%4").arg(name, place, i->text(0), i->isHidden() ? QStringLiteral(" (hidden)") : QString());
    for (int c = 0; c < i->childCount(); ++c) item(i->child(c), QStringLiteral("%1.%2").arg(place).arg(c));
  };
  for (int r = 0; r < t->topLevelItemCount(); ++r) item(t->topLevelItem(r), QString::number(r));
}

// "@name[row,column]=text": a table cell.
bool setCell(QDialog* dialog, const QString& cellName, const QString& value, QString& error) {
  const int open = cellName.indexOf(QLatin1Char('['));
  const QString name = cellName.left(open);
  auto* table = dialog->findChild<QTableWidget*>(name);
  const QStringList rc = cellName.mid(open + 1, cellName.size() - open - 2).split(QLatin1Char(','));
  bool okRow = false, okColumn = false;
  const int row = rc.size() == 2 ? rc[0].trimmed().toInt(&okRow) : -1;
  const int column = rc.size() == 2 ? rc[1].trimmed().toInt(&okColumn) : -1;
  if (!table || !okRow || !okColumn || row < 0 || column < 0 || row >= table->rowCount() ||
      column >= table->columnCount()) {
    error = kyTr("The dialog has no table cell \"%1\".").arg(cellName);
    return false;
  }
  if (!table->item(row, column)) table->setItem(row, column, new QTableWidgetItem());
  table->setCurrentCell(row, column);
  table->item(row, column)->setText(value);
  return true;
}

// "@widget" on a control that is no button opens its context menu where a right click on its
// current item would.
bool openContextMenu(QWidget* w) {
  if (w->contextMenuPolicy() != Qt::CustomContextMenu) return false;
  QPoint at = w->rect().center();
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
    if (view->currentIndex().isValid()) at = view->visualRect(view->currentIndex()).center();
    emit view->customContextMenuRequested(at);
    return true;
  }
  emit w->customContextMenuRequested(at);
  return true;
}

void pressOk(QDialog* dialog);

// A host editor's plain answer: its main control takes the line as typed, then OK.
void answerPlain(QDialog* dialog, const QString& control, const QString& value) {
  if (QWidget* w = dialog->findChild<QWidget*>(control)) setValue(w, value);
  pressOk(dialog);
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

// A message box answered as the Escape key answers it (a failure too: it has no other way out).
void pressEscape(QMessageBox* box) {
  QAbstractButton* escape = box->escapeButton() ? box->escapeButton() : box->button(QMessageBox::Cancel);
  if (escape) escape->click();
  else box->reject();
}

QString nameOf(QDialog* dialog) {
  return dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName();
}

}  // namespace

namespace {
int g_installed = 0;
}  // namespace

CKyDialogDriver::CKyDialogDriver(CKyConsole* console) : m_console(console) {}

CKyDialogDriver::~CKyDialogDriver() {
  if (m_installed) --g_installed;
}

void CKyDialogDriver::Install() {
  if (!QCoreApplication::instance() || m_installed) return;
  QCoreApplication::instance()->installEventFilter(this);
  m_installed = true;
  ++g_installed;
}

bool CKyDialogDriver::IsInstalled() { return g_installed > 0; }

bool CKyDialogDriver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (QMenu* menu = qobject_cast<QMenu*>(watched)) {
      QPointer<QMenu> guard(menu);
      QTimer::singleShot(0, this, [this, guard] {
        if (guard && guard->isVisible()) DriveMenu(guard);
      });
      return QObject::eventFilter(watched, event);
    }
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

// A context menu takes the next line: "@Entry" (or the entry's text) chooses it, ^C closes it.
void CKyDialogDriver::DriveMenu(QMenu* menu) {
  QPointer<QMenu> guard(menu);
  const QString prompt = kyTr("Menu");
  QString raw;
  const bool read = m_console->Read(prompt, raw);
  KyScript::Line line = KyScript::classify(raw);
  if (!read || line.kind == KyScript::LineKind::kCancel || line.kind == KyScript::LineKind::kEnter) {
    m_console->PrintPrompt(prompt, QStringLiteral("*Cancel*"));
    if (guard) guard->close();
    return;
  }
  QString wanted = line.text.trimmed();
  m_console->PrintPrompt(prompt, wanted);
  if (wanted.startsWith(QLatin1Char('@'))) wanted = wanted.mid(1);
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || plain(action->text()).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (!action->isEnabled()) {
      m_console->PrintMessage(kyTr("\"%1\" is disabled.").arg(wanted));
      if (guard) guard->close();
      return;
    }
    // Chosen as the keyboard chooses it, so that exec() returns the entry.
    menu->setActiveAction(action);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &press);
    return;
  }
  if (!guard) return;
  QStringList entries;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) entries << plain(action->text());
  m_console->PrintMessage(kyTr("The menu has no entry \"%1\" (%2).").arg(wanted, entries.join(QStringLiteral(", "))));
  guard->close();
}

// A message box shows its text; the next line answers it: Enter its default button, ^C Cancel (or
// Escape), "@Text" the button of that text.
void CKyDialogDriver::DriveMessageBox(QMessageBox* box) {
  QPointer<QMessageBox> guard(box);
  const QString prompt = kyTr("Message box");
  m_console->PrintMessage(kyTr("Message: %1").arg(box->text()));
  while (guard && guard->isVisible()) {
    QString raw;
    const bool read = m_console->Read(prompt, raw);
    KyScript::Line line = KyScript::classify(raw);
    if (!read || line.kind == KyScript::LineKind::kCancel) {
      m_console->PrintPrompt(prompt, QStringLiteral("*Cancel*"));
      pressEscape(box);
      return;
    }
    const QString typed = line.text.trimmed();
    m_console->PrintPrompt(prompt, typed);
    if (line.kind == KyScript::LineKind::kInstrument) {
      if (line.instrument == KyScript::Instrument::kError) {
        pressEscape(box);
        return;
      }
      m_console->PrintMessage(KyScript::dialogInstrumentRefusal(line));
      continue;
    }
    if (line.kind == KyScript::LineKind::kEnter) {
      QAbstractButton* def = box->defaultButton();
      if (!def && !box->buttons().isEmpty()) def = box->buttons().first();
      if (def) def->click();
      else box->accept();
      return;
    }
    const QString wanted = typed.startsWith(QLatin1Char('@')) ? typed.mid(1) : typed;
    for (QAbstractButton* b : box->buttons())
      if (plain(b->text()).compare(wanted, Qt::CaseInsensitive) == 0) {
        b->click();
        return;
      }
    QStringList names;
    for (QAbstractButton* b : box->buttons()) names << plain(b->text());
    m_console->PrintMessage(kyTr("The message box has no button \"%1\" (%2).").arg(wanted, names.join(QStringLiteral(", "))));
  }
}

void CKyDialogDriver::Drive(QDialog* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    DriveMessageBox(box);
    return;
  }
  QPointer<QDialog> guard(dialog);
  const QVariant question = dialog->property(CKyHostEditorDialog::kQuestionProperty);
  const QString prompt = question.isValid() ? question.toString() : kyTr("Dialog %1").arg(nameOf(dialog));
  const QString plainControl = dialog->property(CKyHostEditorDialog::kPlainControlProperty).toString();
  while (guard && guard->isVisible()) {
    QString raw;
    if (!m_console->Read(prompt, raw)) {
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
    const QString typed = line.text.trimmed();
    m_console->PrintPrompt(prompt, typed);
    if (line.kind == KyScript::LineKind::kInstrument && line.instrument == KyScript::Instrument::kError) {
      // A dialog fails as a prompt does; it can only be rejected, so the editors read the mark.
      guard->setProperty(CKyHostEditorDialog::kFailedProperty, true);
      guard->reject();
      return;
    }
    if (line.kind == KyScript::LineKind::kInstrument)
      m_console->PrintMessage(KyScript::dialogInstrumentRefusal(line));
    else if (line.kind == KyScript::LineKind::kEnter)
      pressOk(guard);
    else if (!plainControl.isEmpty() && !typed.startsWith(QLatin1Char('@')))
      answerPlain(guard, plainControl, line.text);
    else if (!Apply(guard, line.text.trimmed()))
      m_console->PrintMessage(kyTr("Dialog input is @name=value, @name, an empty line (OK) or ^C."));
    QCoreApplication::processEvents();
  }
}

bool CKyDialogDriver::Apply(QDialog* dialog, const QString& line) {
  if (!line.startsWith(QLatin1Char('@'))) return false;
  if (line == QLatin1String("@?")) {
    QStringList lines;
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && !isInnerPart(w))
        describe(w, lines);
    for (const QString& l : lines) m_console->PrintLine(QStringLiteral("  ") + l);
    return true;
  }
  if (line.startsWith(QLatin1String("@?"))) {
    QWidget* w = dialog->findChild<QWidget*>(line.mid(2).trimmed());
    QStringList lines;
    if (w) describeFully(w, lines);
    else lines << kyTr("The dialog has no widget named \"%1\".").arg(line.mid(2).trimmed());
    for (const QString& l : lines) m_console->PrintLine(QStringLiteral("  ") + l);
    return true;
  }
  int eq = line.indexOf(QLatin1Char('='));
  QString name = (eq < 0 ? line.mid(1) : line.mid(1, eq - 1)).trimmed();
  if (name.endsWith(QLatin1Char(']')) && name.contains(QLatin1Char('[')) && eq >= 0) {
    QString error;
    if (!setCell(dialog, name, line.mid(eq + 1), error)) m_console->PrintMessage(error);
    return true;
  }
  QWidget* w = dialog->findChild<QWidget*>(name);
  if (!w) {
    m_console->PrintMessage(kyTr("The dialog has no widget named \"%1\".").arg(name));
    return true;
  }
  if (!w->isEnabled()) {
    m_console->PrintMessage(kyTr("\"%1\" is disabled.").arg(name));
    return true;
  }
  if (eq < 0) {
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (button) {
      button->click();
      return true;
    }
    return openContextMenu(w);
  }
  if (!setValue(w, line.mid(eq + 1))) m_console->PrintMessage(kyTr("\"%1\" does not take that value.").arg(name));
  return true;
}
