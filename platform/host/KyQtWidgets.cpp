// The host's dialog base and widgets of its command framework.
#include "KyQtWidgets.h"
#include "KyDocument.h"
#include "KyHostEditors.h"
#include "KyScriptUserIO.h"
#include "DbBlockTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbBlockTableRecord.h"
#include <QCoreApplication>
#include <QFont>

namespace {

// The arrow dialog below uses this context too. getArrowId compares entry texts with these
// translations, so shown names and comparisons must go through the same function.
QString tr(const char* text) { return QCoreApplication::translate("CKyQtArrowheadComboBox", text); }

// One value for the whole process: it keeps the topic of whichever dialog asked for help last.
int g_lastHelpTopic = 0;

// The built-in arrowheads: shown name and block name.
struct Arrow {
  const char* name;
  const char* block;
};
// The order is that of the list on screen. The empty block name stands for the arrowhead that has
// no block and is stored as a null id.
const Arrow kArrows[] = {
    {"Closed filled", ""},     {"Closed blank", "_CLOSEDBLANK"}, {"Closed", "_CLOSED"},
    {"Dot", "_DOT"},           {"Architectural tick", "_ARCHTICK"}, {"Oblique", "_OBLIQUE"},
    {"Open", "_OPEN"},         {"Origin indicator", "_ORIGIN"},   {"Right angle", "_OPEN90"},
    {"Open 30", "_OPEN30"},    {"Dot small", "_DOTSMALL"},        {"Dot blank", "_DOTBLANK"},
    {"Box filled", "_BOXFILLED"}, {"Box blank", "_BOXBLANK"},     {"Integral", "_INTEGRAL"},
    {"None", "_NONE"},
};

// Gives an empty name when the id does not open as a block record.
OdString blockNameOf(const OdDbObjectId& id) {
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject().get());
  return rec.isNull() ? OdString() : rec->getName();
}

}  // namespace

CKyDialog::CKyDialog(QWidget* parent, bool modal, Qt::WindowFlags flags) : QDialog(parent, flags) { setModal(modal); }
CKyDialog::~CKyDialog() = default;
// Every result except Rejected keeps the arrow blocks that the lists created while the dialog was
// open; Rejected erases them again. The search reaches nested child widgets too.
void CKyDialog::done(int result) {
  QDialog::done(result);
  const bool keep = result != QDialog::Rejected;
  // The arrowhead list has no meta-object of its own: found among the combo boxes by its C++ type.
  for (QComboBox* combo : findChildren<QComboBox*>())
    if (auto* list = dynamic_cast<CKyQtArrowheadComboBox*>(combo)) list->settleMadeArrows(keep);
}

// Only notes the topic for LastHelpTopic; no help window is opened here.
void CKyDialog::Help() { g_lastHelpTopic = GetHelpId(); }
int CKyDialog::LastHelpTopic() { return g_lastHelpTopic; }

CKyQtTitleLabel::CKyQtTitleLabel(QWidget* parent) : QLabel(parent) {
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

CKyQtArrowheadComboBox::CKyQtArrowheadComboBox(QWidget* parent) : QComboBox(parent) {
  // Built-in entries carry their block name as item data, even when it is empty. An entry inserted
  // without data is recognised by that lack and read by its text instead.
  for (const Arrow& a : kArrows) addItem(tr(a.name), QString::fromLatin1(a.block));
  // Has to stay the last entry, because setCurrentValue leaves the last one out of its search.
  addItem(getUserArrowName().qstring(), QString());
}

// Until a database is set, getArrowId gives a null id for every entry.
void CKyQtArrowheadComboBox::setDB(OdDbDatabase* database) { m_db = database; }

CKyString CKyQtArrowheadComboBox::getUserArrowName() { return CKyString(tr("User Arrow...")); }

CKyString CKyQtArrowheadComboBox::arrowName(const OdDbObjectId& arrow) {
  if (arrow.isNull()) return CKyString(tr("Closed filled"));
  const OdString block = blockNameOf(arrow);
  // The entry with an empty block name is passed over, so an id whose block cannot be read gives
  // an empty text rather than "Closed filled". A block "_Dot" is shown as "Dot", and a user block
  // under its own name.
  for (const Arrow& a : kArrows)
    if (a.block[0] && CKyString(block).qstring().compare(QString::fromLatin1(a.block), Qt::CaseInsensitive) == 0)
      return CKyString(tr(a.name));
  return CKyString(block);
}

// A null id becomes an empty name and so selects "Closed filled". When no entry matches, the
// selection stays as it was.
void CKyQtArrowheadComboBox::setCurrentValue(const OdDbObjectId& arrow) {
  const QString block = arrow.isNull() ? QString() : CKyString(blockNameOf(arrow)).qstring();
  // Each entry by its own value: a built-in entry's block name (empty for "Closed filled"), an
  // inserted one's text, so that an inserted user block is never taken for "Closed filled".
  for (int i = 0; i < count() - 1; ++i) {
    const QString value = itemData(i).isValid() ? itemData(i).toString() : itemText(i);
    if (value.compare(block, Qt::CaseInsensitive) == 0) {
      setCurrentIndex(i);
      return;
    }
  }
}

// Although const, this can add a block to the drawing: a built-in arrowhead gets its block only
// when it is first asked for. A null id means "Closed filled", no selection, no database or the
// "User Arrow..." entry.
OdDbObjectId CKyQtArrowheadComboBox::getArrowId() const {
  const int i = currentIndex();
  if (!m_db || i < 0 || itemText(i) == getUserArrowName().qstring()) return OdDbObjectId();
  OdDbBlockTablePtr table = OdDbBlockTable::cast(m_db->getBlockTableId().openObject().get());
  QString block = itemData(i).isValid() ? itemData(i).toString() : itemText(i);
  if (itemData(i).isValid() && block.isEmpty()) return OdDbObjectId();
  if (!itemData(i).isValid()) {
    // An inserted entry names a block of the drawing, or shows the name of a built-in arrowhead.
    const OdDbObjectId named = table->getAt(CKyString(block).toOdString());
    // A block of the drawing goes before a built-in arrowhead shown under the same text. Only
    // without one is "Dot" turned into "_DOT".
    if (!named.isNull()) return named;
    for (const Arrow& a : kArrows)
      if (block == tr(a.name)) block = QString::fromLatin1(a.block);
  }
  if (block.isEmpty()) return OdDbObjectId();
  const OdString name = CKyString(block).toOdString();
  OdDbObjectId id = table->getAt(name);
  // A block that was already there is not noted as made, so cancelling the dialog leaves it alone.
  if (!id.isNull()) return id;
  // The table was opened for reading and must be writable before a record is added.
  table->upgradeOpen();
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(name);
  id = table->add(rec.get());
  // Noted so that settleMadeArrows can erase it if the dialog is rejected.
  m_madeArrows.push_back(id);
  return id;
}

void CKyQtArrowheadComboBox::settleMadeArrows(bool keep) {
  std::vector<OdDbObjectId> made;
  // The list is emptied whichever way the dialog ends, so a second call, or a later run of the
  // same dialog, does not touch these blocks again.
  made.swap(m_madeArrows);
  if (keep) return;
  for (const OdDbObjectId& id : made) {
    OdDbObjectPtr block = id.openObject(OdDb::kForWrite);
    if (!block.isNull()) block->erase(true);
  }
}

// Only the address of the caller's string is kept, so the string must live until exec has
// returned. The parent widget is not used.
CKyDlgDimStyleUserArrow::CKyDlgDimStyleUserArrow(OdDbDatabase* database, CKyString& blockName, QWidget*)
    : m_db(database), m_name(&blockName) {}

CKyDlgDimStyleUserArrow::CKyDlgDimStyleUserArrow(OdDbDatabase* database, QString& blockName, QWidget*)
    : m_db(database), m_qname(&blockName) {}

// Returns 1 with the chosen name written to the caller's string, or 0 with that string unchanged.
// The name comes from the host's editor when dialogs are available, otherwise from a line of the
// script.
int CKyDlgDimStyleUserArrow::exec() {
  CKyDocument* document = ACTIVE_DOCUMENT();
  // Stays null without a document or when its input is not scripted; the script branch below then
  // ends with 0.
  CKyScriptUserIO* io = document ? dynamic_cast<CKyScriptUserIO*>(document->GetUserIO()) : nullptr;
  CKyString answer;
  if (!m_db) return 0;
  if (CKyHostEditorDialog::DialogsAvailable()) {
    QString chosen;
    if (KyHostEditors::ChooseUserArrow(m_db, chosen) != kResultNormal) return 0;
    answer = CKyString(chosen);
  } else if (!io || io->ReadDialogLine(CKyString(tr("Select from blocks")), answer) != kResultNormal) {
    return 0;
  }
  if (answer.isEmpty()) return 0;
  OdDbBlockTablePtr table = OdDbBlockTable::cast(m_db->getBlockTableId().openObject().get());
  if (table.isNull()) return 0;
  // A block that cannot be an arrowhead (a layout's) is refused as DIMBLK refuses it.
  const OdDbObjectId block = table->getAt(answer.toOdString());
  // The null test comes first, so DIMBLK's rule is asked only about a block that exists.
  if (block.isNull() || !OdDbDimVars::accepts(m_db, OdDbDimVars::find(L"DIMBLK")->place, OdDbDimVarValue(block)))
    return 0;
  // Written only after every check has passed; whichever string the constructor was given receives
  // the name.
  if (m_name) *m_name = answer;
  if (m_qname) *m_qname = answer.qstring();
  return 1;
}
