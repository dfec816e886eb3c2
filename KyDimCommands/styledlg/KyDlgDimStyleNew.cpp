/*
 * Builds a new dimension style record from a chosen base style, a kind and a name, and runs the
 * style editor on it. The constructor fills the base list from m_styles, and the two combo slots
 * keep base, kind and shown name in step. Next checks the name, adds a copy, opens the editor,
 * then keeps or erases the copy by the editor's result. The name box holds the real name for a
 * whole style but just a caption for a sub-style, whose stored name is built separately.
 */
#include "KyDlgDimStyleNew.h"
#include "KyDatabase.h"
#include "KyDlgDimStyleModify.h"
#include "KyNoteEditor.h"
#include "KyStyleWidgets.h"
#include "KySystemServices.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "OdError.h"
#include <QPushButton>

namespace {
QString productName() { return GetKySystemServices()->GetHostAppServices()->GetProductName().qstring(); }
}  // namespace

CKyDlgDimStyleNew::CKyDlgDimStyleNew(OdSmartPtr<OdDbDatabase> database, CKyUserIO* userIO,
                                     std::vector<CKyDimStyleRecordInformation*> styles, QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_userIO(userIO),
      m_database(database),
      m_styles(styles) {
  ui.setupUi(this);
  m_nameEdited = false;
  // The names must be ready before the list is filled: adding the first row makes it current, and
  // the slot connected by name then builds a proposal from m_styleNames.
  m_styleNames = extractStyleNames(m_styles);
  ui.startWithCB->addItems(m_styleNames);
  showName(createNewStyleName(m_styleNames));
  if (QPushButton* help = ui.buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
  if (QPushButton* cancel = ui.buttonBox->button(QDialogButtonBox::Cancel))
    connect(cancel, &QPushButton::clicked, this, &CKyDlgDimStyleNew::on_cancelButton_clicked);
  for (const CKyDimStyleRecordInformation* info : m_styles)
    if (info && info->m_isSelected) {
      const int i = ui.startWithCB->findText(info->m_name, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (i >= 0) ui.startWithCB->setCurrentIndex(i);
    }
}

CKyDlgDimStyleNew::~CKyDlgDimStyleNew() = default;

QStringList CKyDlgDimStyleNew::extractStyleNames(std::vector<CKyDimStyleRecordInformation*> styles) {
  QStringList names;
  // A null entry still gives a row, with empty text, so that row i of the list stays entry i of
  // m_styles, as basedOnEntry needs.
  for (const CKyDimStyleRecordInformation* info : styles) names << (info ? info->m_name : QString());
  return names;
}

CKyDimStyleRecordInformation* CKyDlgDimStyleNew::basedOnEntry() const {
  const int i = ui.startWithCB->currentIndex();
  return i >= 0 && i < static_cast<int>(m_styles.size()) ? m_styles[i] : nullptr;
}

QString CKyDlgDimStyleNew::createNewStyleName(QStringList names) const {
  if (m_nameEdited) return ui.styleNameLE->text();
  const CKyDimStyleRecordInformation* entry = basedOnEntry();
  if (!entry) return ui.styleNameLE->text();
  // A sub-style lends its parent's name to the proposal. With base Standard the untranslated
  // proposal is "Copy of Standard"; if that is taken, n = 1 gives "Copy(1) of Standard", then n =
  // 2 gives "Copy(2) of Standard", until a name is free.
  const QString base = entry->m_isSubStyle ? entry->m_parentName : entry->m_name;
  QString candidate = tr("Copy of %1").arg(base);
  for (int n = 1; names.contains(candidate, Qt::CaseSensitive); ++n) candidate = tr("Copy(%1) of %2").arg(QString::number(n), base);
  return candidate;
}

CKyDimDlgDimStyleShared::SubType CKyDlgDimStyleNew::getCurrentSubType() const {
  return subTypeOfApplyIndex(ui.useForCB->currentIndex());
}

QString CKyDlgDimStyleNew::getCurrentInternalStyleName() const {
  const int index = ui.useForCB->currentIndex();
  if (index < 1 || index > 6) return ui.styleNameLE->text();
  const CKyDimStyleRecordInformation* entry = basedOnEntry();
  // The sub-style belongs to an override's parent, not to the override. A base that is itself a
  // sub-style was already moved to its parent's row by on_useForCB_currentIndexChanged, where the
  // list has one.
  const QString parent = entry && entry->m_isOverride ? entry->m_parentName : (entry ? entry->m_name : QString());
  return KyDimSubStyles::childName(parent, getCurrentSubType());
}

// The user's edits only: the dialog's own proposals and captions leave the flag alone.
void CKyDlgDimStyleNew::on_styleNameLE_textChanged(const QString&) {
  if (!m_showingName) m_nameEdited = true;
}

void CKyDlgDimStyleNew::showName(const QString& text) {
  // setText emits textChanged before it returns, so the flag is up just for that call; otherwise a
  // proposal would count as typing and stop later proposals.
  m_showingName = true;
  ui.styleNameLE->setText(text);
  m_showingName = false;
}

void CKyDlgDimStyleNew::on_startWithCB_currentIndexChanged(const QString&) {
  const CKyDimStyleRecordInformation* entry = basedOnEntry();
  ui.useForCB->setEnabled(!(entry && entry->m_isXref));
  ui.useForCB->setCurrentIndex(0);
  showName(createNewStyleName(m_styleNames));
}

void CKyDlgDimStyleNew::on_useForCB_currentIndexChanged(int index) {
  ui.styleNameLE->setEnabled(index == 0);
  if (index == 0) {
    showName(createNewStyleName(m_styleNames));
    return;
  }
  const CKyDimStyleRecordInformation* entry = basedOnEntry();
  QString parentText = ui.startWithCB->currentText();
  if (entry && (entry->m_isSubStyle || entry->m_isOverride)) {
    const int i = ui.startWithCB->findText(entry->m_parentName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
      // Without the blocker the row change would run on_startWithCB_currentIndexChanged, which
      // sets the kind back to row 0 and undoes the choice being handled.
      const QSignalBlocker block(ui.startWithCB);
      ui.startWithCB->setCurrentIndex(i);
    }
    parentText = entry->m_isOverride ? entry->m_parentName : ui.startWithCB->currentText();
  }
  showName(QStringLiteral("%1: %2").arg(parentText, m_subTypeNames[index]));
}

void CKyDlgDimStyleNew::warn(const QString& text) {
  CKyMessageBox::warning(this, productName(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void CKyDlgDimStyleNew::on_continueButton_clicked() {
  try {
    const bool whole = ui.useForCB->currentIndex() == 0;
    // A whole style's name may not look like a sub-style's, or the tree would take it for one.
    if (whole && (!CKyUtils::IsValidBlockName(CKyString(ui.styleNameLE->text())) ||
                  KyDimSubStyles::isChildName(ui.styleNameLE->text()))) {
      warn(tr("Invalid name."));
      return;
    }
    // This is the name to be stored, typed or built, so the duplicate test also catches a base
    // that already has a sub-style of the chosen kind.
    const QString name = getCurrentInternalStyleName();
    OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId());
    if (table->has(CKyString(name).toOdString())) {
      warn(tr("Duplicate name found."));
      return;
    }
    // Closes the table, since addCopy opens it for write and a reader left open would stand in the
    // way.
    table = nullptr;
    const OdDbObjectId basedOnId = findRecIdByName(m_styles, ui.startWithCB->currentText());
    if (basedOnId.isNull()) return;
    const OdDbObjectId created = addCopy(basedOnId, name);
    if (created.isNull()) return;
    // 1 is the result of an accepted dialog. After any other result the copy, which is already in
    // the drawing, has to be erased before this dialog closes.
    if (editNewStyle(created) == 1) {
      accept();
    } else {
      eraseStyle(created);
      reject();
    }
  } catch (const OdError& error) {
    warn(CKyString(error.description()).qstring());
  }
}

// The new style starts as a copy of the based-on style in the drawing (a reference's style
// included), so that the editor works on it and the based-on style is never written.
OdDbObjectId CKyDlgDimStyleNew::addCopy(const OdDbObjectId& basedOnId, const QString& name) {
  OdDbDimStyleTableRecordPtr basedOn = odOpen<OdDbDimStyleTableRecord>(basedOnId);
  if (basedOn.isNull()) return OdDbObjectId();
  OdDbDimStyleTableRecordPtr created = OdDbDimStyleTableRecord::cast(basedOn->clone().get());
  basedOn = nullptr;
  created->setName(CKyString(name).toOdString());
  OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(m_database->getDimStyleTableId(), OdDb::kForWrite);
  return table->add(created);
}

int CKyDlgDimStyleNew::editNewStyle(const OdDbObjectId& created) {
  try {
    // The cast is unchecked, so the database given to the constructor has to be a CKyDatabase. The
    // empty map hands the editor no preview records.
    CKyDlgDimStyleModify editor(OdSmartPtr<CKyDatabase>(static_cast<CKyDatabase*>(m_database.get())), m_userIO,
                                created, getCurrentSubType(), std::map<int, OdDbObjectId>(), 0, this);
    editor.setWindowTitle(tr("New DimensionStyle"));
    return editor.exec();
  } catch (...) {
    // A failure leaves no half-made style behind.
    eraseStyle(created);
    throw;
  }
}

void CKyDlgDimStyleNew::eraseStyle(const OdDbObjectId& id) {
  if (OdDbDimStyleTableRecordPtr record = odOpen<OdDbDimStyleTableRecord>(id, OdDb::kForWrite)) record->erase(true);
}

void CKyDlgDimStyleNew::on_cancelButton_clicked() { reject(); }
void CKyDlgDimStyleNew::on_helpButton_clicked() {}
