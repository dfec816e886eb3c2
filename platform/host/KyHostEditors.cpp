// The host's editors as dialogs (see KyHostEditors.h) and the colour dialog.
#include "KyHostEditors.h"
#include "KyDialogDriver.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyQtWidgets.h"
#include "KyScriptUserIO.h"
#include "CKyString.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "DbMText.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString hostTr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// The order of the setters matters. A new spin box rounds to 2 decimals and stops at 99.99, so
// setting the value first would turn 0.125 into 0.13 and 250 into 99.99. The box has no parent
// until it is added to a form.
QDoubleSpinBox* realBox(const char* name, double minimum, double maximum, double value) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setDecimals(6);
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

QLineEdit* lineEdit(const char* name, const QString& value) {
  auto* edit = new QLineEdit(value);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// The blocks a user can insert: every block of the drawing but the spaces and anonymous blocks.
QStringList insertableBlocks(OdDbDatabase* database) {
  QStringList names;
  OdDbBlockTablePtr table =
      database ? OdDbBlockTable::cast(database->getBlockTableId().openObject().get()) : OdDbBlockTablePtr();
  // A null database ends here too, with an empty list.
  if (table.isNull()) return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    const QString name = CKyString(block->getName()).qstring();
    // The spaces, such as *Model_Space, and the anonymous blocks have names that begin with an
    // asterisk.
    if (!name.startsWith(QLatin1Char('*'))) names << name;
  }
  return names;
}

QComboBox* blockList(const char* name, OdDbDatabase* database) {
  auto* combo = new QComboBox;
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  combo->addItems(insertableBlocks(database));
  // Filling the list selects its first entry. Clearing the text makes the user choose or type a
  // name, and leaves it empty if neither is done.
  combo->setEditText(QString());
  return combo;
}

// --- the tolerance frame's boxes --------------------------------------------------------------------

const char* const kBoxNames[] = {"symbol", "tolerance1", "tolerance2", "datum1", "datum2", "datum3"};
constexpr int kBoxes = 6;
constexpr int kRows = 2;
const QString kBoxSeparator = QStringLiteral("%%v");

// Rows are counted from 0 in the code and from 1 in the name: row 0, box 3 is "datum1_1" and row
// 1, box 0 is "symbol_2".
QString boxName(int row, int box) { return QStringLiteral("%1_%2").arg(QLatin1String(kBoxNames[box])).arg(row + 1); }

// The rows of a frame's text and the boxes of a row; rows past the second are kept as they are.
QStringList rowsOf(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')); }

// Shows one text in two ways, as a single line and as two rows of six boxes. The line is the
// master: the boxes are written back into it, and the result is read from it alone.
class ToleranceDialog : public CKyHostEditorDialog {
public:
  explicit ToleranceDialog(const QString& text)
      : CKyHostEditorDialog(QStringLiteral("CKyDlgTolerances"), hostTr("CKyDlgTolerances", "Geometric Tolerance"),
                            hostTr("CKyDlgTolerances", "Geometric Tolerance <%1>").arg(QString(text).replace(QLatin1String("\n"), QLatin1String("^J"))),
                            nullptr) {
    // A line edit holds a single line, so a line break is shown as ^J and turned back by
    // frameText. The replacement works on a copy because QString::replace changes the string it is
    // called on.
    m_text = lineEdit("text", QString(text).replace(QLatin1String("\n"), QLatin1String("^J")));
    addRow(hostTr("CKyDlgTolerances", "&Text:"), m_text, true);
    for (int r = 0; r < kRows; ++r)
      for (int b = 0; b < kBoxes; ++b) {
        // The temporary byte array lives until the end of this statement, long enough for lineEdit
        // to copy the name out of it.
        m_box[r][b] = lineEdit(boxName(r, b).toLatin1().constData(), QString());
        addRow(boxName(r, b), m_box[r][b]);
        QObject::connect(m_box[r][b], &QLineEdit::textChanged, [this] { boxesChanged(); });
      }
    QObject::connect(m_text, &QLineEdit::textChanged, [this] { textChanged(); });
    // The line received its text before its signal was connected, so the boxes have to be filled
    // once by hand.
    textChanged();
  }

  // The frame's text with real line breaks.
  QString frameText() const { return QString(m_text->text()).replace(QLatin1String("^J"), QLatin1String("\n")); }

private:
  void textChanged() {
    // Setting a box's text emits its change signal, which would call boxesChanged and rewrite the
    // line from half-filled boxes. The shared flag stops each handler from setting off the other.
    if (m_syncing) return;
    m_syncing = true;
    const QStringList rows = rowsOf(frameText());
    for (int r = 0; r < kRows; ++r) {
      // A row that is missing gives an empty list, which clears its boxes. "j%%v0.1" puts j into
      // the symbol box and 0.1 into the first tolerance, and empties the other four.
      const QStringList boxes = r < rows.size() ? rows[r].split(kBoxSeparator) : QStringList();
      for (int b = 0; b < kBoxes; ++b) {
        // A sixth box and the ones after it stay together in the last field.
        QString value = b < boxes.size() ? boxes[b] : QString();
        // With eight boxes in a row the last field shows boxes 6, 7 and 8 joined by the separator,
        // so that writing the row back loses nothing.
        if (b == kBoxes - 1 && boxes.size() > kBoxes) value = boxes.mid(b).join(kBoxSeparator);
        m_box[r][b]->setText(value);
      }
    }
    m_syncing = false;
  }

  void boxesChanged() {
    if (m_syncing) return;
    m_syncing = true;
    // Starts from the current text, so the rows past the second, which have no boxes, are carried
    // over unchanged.
    QStringList rows = rowsOf(frameText());
    for (int r = 0; r < kRows; ++r) {
      QStringList boxes;
      // Empty boxes at the end are dropped, but those in between keep their separators: j, 0.1,
      // nothing, A gives "j%%v0.1%%v%%vA", and A stays the fourth box.
      for (int b = 0; b < kBoxes; ++b) boxes << m_box[r][b]->text();
      while (!boxes.isEmpty() && boxes.last().isEmpty()) boxes.removeLast();
      const QString row = boxes.join(kBoxSeparator);
      while (rows.size() <= r) rows << QString();
      // An empty first row stays when the second has content, so the text then begins with ^J and
      // the second row does not move up.
      rows[r] = row;
    }
    while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    // Empty rows have been removed only at the end, so clearing all the boxes of a frame with no
    // further rows leaves an empty text.
    m_text->setText(rows.join(QLatin1String("^J")));
    m_syncing = false;
  }

  QLineEdit* m_text;
  QLineEdit* m_box[kRows][kBoxes];
  // True while one handler is writing to the other's controls; both return at once when they find
  // it set.
  bool m_syncing = false;
};

// --- colours --------------------------------------------------------------------------------------------

QString colorText(const OdCmColor& color) {
  if (color.isByLayer()) return QStringLiteral("BYLAYER");
  if (color.isByBlock()) return QStringLiteral("BYBLOCK");
  if (color.isByACI()) return QString::number(color.colorIndex());
  return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Ignores case and surrounding spaces. On false the colour has not been changed, because each form
// is checked in full before anything is set.
bool parseColor(const QString& text, OdCmColor& color, bool allowByLayer, bool allowByBlock) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0) {
    if (!allowByLayer) return false;
    color.setColorMethod(OdCmEntityColor::kByLayer);
    return true;
  }
  if (t.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0) {
    if (!allowByBlock) return false;
    color.setColorMethod(OdCmEntityColor::kByBlock);
    return true;
  }
  bool ok = false;
  const int index = t.toInt(&ok);
  if (ok) {
    // A lone integer is settled here and never tried as components: 7 is accepted, while 0 and 256
    // are refused.
    if (index < 1 || index > 255) return false;
    color.setColorIndex(static_cast<OdInt16>(index));
    return true;
  }
  // "255, 0, 0" passes, as each part is trimmed. Two parts, an empty part or a component of 256
  // makes the whole text fail.
  const QStringList rgb = t.split(QLatin1Char(','));
  if (rgb.size() != 3) return false;
  int c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = rgb[i].trimmed().toInt(&ok);
    if (!ok || c[i] < 0 || c[i] > 255) return false;
  }
  color.setRGB(static_cast<OdUInt8>(c[0]), static_cast<OdUInt8>(c[1]), static_cast<OdUInt8>(c[2]));
  return true;
}

}  // namespace

// --- the dialog base ------------------------------------------------------------------------------------

CKyHostEditorDialog::CKyHostEditorDialog(const QString& objectName, const QString& title, const QString& question,
                                         QWidget* parent)
    : QDialog(parent), m_form(new QFormLayout) {
  setObjectName(objectName);
  setWindowTitle(title);
  setModal(true);
  // The question travels as a dynamic property, so it can be read from the dialog without knowing
  // its class.
  setProperty(kQuestionProperty, question);
  auto* layout = new QVBoxLayout(this);
  // The form goes in above the buttons while still empty; rows added later by addRow appear there.
  layout->addLayout(m_form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CKyHostEditorDialog::~CKyHostEditorDialog() = default;

// The form takes ownership of the control through its parent. Of the controls marked plain only
// the first is noted, by its object name, so that name must be set before the call.
void CKyHostEditorDialog::addRow(const QString& label, QWidget* control, bool plain) {
  m_form->addRow(label, control);
  if (plain && !property(kPlainControlProperty).isValid()) setProperty(kPlainControlProperty, control->objectName());
}

// Runs the dialog modally and turns its outcome into a result code. A dialog that was not accepted
// counts as an error if kFailedProperty is true on it; an unset property reads as false and gives
// a cancel.
int CKyHostEditorDialog::run() {
  if (exec() == QDialog::Accepted) return kResultNormal;
  return property(kFailedProperty).toBool() ? kResultError : kResultCancel;
}

// Widgets need a QApplication. The cast gives null for a plain QCoreApplication, and also when
// there is no application object at all.
bool CKyHostEditorDialog::DialogsAvailable() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) && CKyDialogDriver::IsInstalled();
}

// Null when no document is active or when its input is of another kind, so callers have to check.
CKyScriptUserIO* CKyHostEditorDialog::ScriptInput() {
  CKyDocument* document = ACTIVE_DOCUMENT();
  return document ? dynamic_cast<CKyScriptUserIO*>(document->GetUserIO()) : nullptr;
}

// --- the editors ----------------------------------------------------------------------------------------

int KyHostEditors::EditNote(OdDbMText* note, const QString& objectName) {
  const QString contents = CKyString(note->contents()).qstring();
  CKyHostEditorDialog dialog(objectName, hostTr("CKyNoteEditor", "Text Editor"),
                             hostTr("CKyNoteEditor", "Edit text <%1>").arg(contents), nullptr);
  QLineEdit* text = lineEdit("contents", contents);
  dialog.addRow(hostTr("CKyNoteEditor", "&Text:"), text, true);
  QDoubleSpinBox* height = realBox("textHeight", 0.0, 1e9, note->textHeight());
  dialog.addRow(hostTr("CKyNoteEditor", "&Height:"), height);
  QDoubleSpinBox* width = realBox("width", 0.0, 1e9, note->width());
  dialog.addRow(hostTr("CKyNoteEditor", "&Width:"), width);
  const int rc = dialog.run();
  if (rc != kResultNormal) return rc;
  note->setContents(CKyString(text->text()).toOdString());
  // A text height of 0 keeps the note's present height, whereas a width of 0 is written like any
  // other.
  if (height->value() > 0.0) note->setTextHeight(height->value());
  note->setWidth(width->value());
  return rc;
}

int KyHostEditors::EditTolerance(OdDbFcf* frame) {
  ToleranceDialog dialog(CKyString(frame->text()).qstring());
  const int rc = dialog.run();
  // frameText has turned ^J back into real line breaks, the form in which the frame stores its
  // rows.
  if (rc == kResultNormal) frame->setText(CKyString(dialog.frameText()).toOdString());
  return rc;
}

// The three outputs are written only after OK. Since the list can be edited, the name may be empty
// or match no block of the drawing, and it is not checked here.
int KyHostEditors::ChooseBlock(OdDbDatabase* database, QString& name, double& scale, double& rotation) {
  CKyHostEditorDialog dialog(QStringLiteral("CKyInsertBlock"), hostTr("CKyInsertBlock", "Insert"),
                             hostTr("CKyInsertBlock", "Insert block"), nullptr);
  QComboBox* names = blockList("name", database);
  dialog.addRow(hostTr("CKyInsertBlock", "&Name:"), names, true);
  // The range lets through negative factors, and zero as well.
  QDoubleSpinBox* factor = realBox("scale", -1e9, 1e9, 1.0);
  dialog.addRow(hostTr("CKyInsertBlock", "&Scale:"), factor);
  QDoubleSpinBox* angle = realBox("rotation", -360.0, 360.0, 0.0);
  dialog.addRow(hostTr("CKyInsertBlock", "&Rotation:"), angle);
  const int rc = dialog.run();
  if (rc != kResultNormal) return rc;
  name = names->currentText().trimmed();
  scale = factor->value();
  // Handed on as entered, between -360 and 360, without any conversion.
  rotation = angle->value();
  return rc;
}

int KyHostEditors::ChooseUserArrow(OdDbDatabase* database, QString& name) {
  CKyHostEditorDialog dialog(QStringLiteral("CKyDlgDimStyleUserArrow"), hostTr("CKyQtArrowheadComboBox", "Select Custom Arrow Block"),
                             hostTr("CKyQtArrowheadComboBox", "Select from blocks"), nullptr);
  QComboBox* names = blockList("blockName", database);
  dialog.addRow(hostTr("CKyQtArrowheadComboBox", "&Select from blocks:"), names, true);
  const int rc = dialog.run();
  // Trimmed but not looked up: the caller may receive an empty name or one that the drawing does
  // not have.
  if (rc == kResultNormal) name = names->currentText().trimmed();
  return rc;
}

// --- the colour dialog ----------------------------------------------------------------------------------

CKyDlgColor::CKyDlgColor(OdCmColor& color, bool allowByLayer, bool allowByBlock, QWidget*)
    : m_color(color), m_allowByLayer(allowByLayer), m_allowByBlock(allowByBlock) {}

// Gets a text either from the dialog or from a line of script input, then puts both through the
// same parser. Anything but a normal result, or a text that the parser refuses, returns kRejected
// with the colour unchanged.
int CKyDlgColor::exec() {
  const QString question = hostTr("CKyDlgColor", "Select Color <%1>").arg(colorText(m_color));
  QString answer;
  if (CKyHostEditorDialog::DialogsAvailable()) {
    CKyHostEditorDialog dialog(QStringLiteral("CKyDlgColor"), hostTr("CKyDlgColor", "Select Color"), question, nullptr);
    QLineEdit* text = lineEdit("color", colorText(m_color));
    dialog.addRow(hostTr("CKyDlgColor", "&Color:"), text, true);
    QSpinBox* index = new QSpinBox;
    index->setObjectName(QStringLiteral("index"));
    index->setRange(1, 255);
    // A colour without a usable index shows 7. This happens before the signal is connected, so it
    // does not overwrite the text field, which may hold something like 255,0,0.
    index->setValue(m_color.isByACI() && m_color.colorIndex() >= 1 ? m_color.colorIndex() : 7);
    dialog.addRow(hostTr("CKyDlgColor", "&Index color:"), index);
    QPushButton* byLayer = new QPushButton(hostTr("CKyDlgColor", "By&Layer"));
    byLayer->setObjectName(QStringLiteral("byLayer"));
    // The button only mirrors the rule. A BYLAYER typed into the text field is held to the same
    // flag by parseColor.
    byLayer->setEnabled(m_allowByLayer);
    dialog.addRow(QString(), byLayer);
    QPushButton* byBlock = new QPushButton(hostTr("CKyDlgColor", "By&Block"));
    byBlock->setObjectName(QStringLiteral("byBlock"));
    byBlock->setEnabled(m_allowByBlock);
    dialog.addRow(QString(), byBlock);
    // The index box and the two buttons only write into the text field, which alone is read at the
    // end; typing there does not move the index box.
    QObject::connect(index, QOverload<int>::of(&QSpinBox::valueChanged), [text](int v) { text->setText(QString::number(v)); });
    QObject::connect(byLayer, &QPushButton::clicked, [text] { text->setText(QStringLiteral("BYLAYER")); });
    QObject::connect(byBlock, &QPushButton::clicked, [text] { text->setText(QStringLiteral("BYBLOCK")); });
    if (dialog.run() != kResultNormal) return kRejected;
    // Must be read inside this block, because the field is destroyed together with the dialog.
    answer = text->text();
  } else {
    CKyScriptUserIO* io = CKyHostEditorDialog::ScriptInput();
    CKyString line;
    if (!io || io->ReadDialogLine(CKyString(question), line) != kResultNormal) return kRejected;
    // An empty line accepts the current colour, which the question shows between angle brackets.
    answer = line.isEmpty() ? colorText(m_color) : line.qstring();
  }
  // Parsing into a copy means that m_color changes only once the answer has been accepted.
  OdCmColor chosen = m_color;
  if (!parseColor(answer, chosen, m_allowByLayer, m_allowByBlock)) return kRejected;
  m_color = chosen;
  return kAccepted;
}
