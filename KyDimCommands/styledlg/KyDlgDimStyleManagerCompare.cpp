/*
 * Shows two dimension styles' variables side by side in a table. Both combo boxes list the styles'
 * names; a change in either runs its slot, which settles the column count and calls
 * compareRecords. That method finds and opens the two records, has compareDimStyleRecords turn
 * them into rows of text, and rebuilds headers, rows and the summary label. The column count is
 * state shared by the slots, setupTable and the row filling, so it has to be right before
 * compareRecords runs. Copying reads the finished table, not the records.
 */
#include "KyDlgDimStyleManagerCompare.h"
#include "KySystemServices.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>

namespace {

// The variables' descriptions, in the variables' order; the last five variables have none.
const struct {
  // Compared without regard to letter case, so the capitals here are a matter of style, but the
  // whole name has to match.
  const wchar_t* name;
  // The macro only marks the literal for the translation tools; descriptionFor translates it at
  // lookup. The context string has to stay the class name, because tr() searches under that
  // context.
  const char* text;
} kDescriptions[] = {
    {L"DIMADEC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Angle precision")},
    {L"DIMALT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alternate UnitSystem")},
    {L"DIMALTD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt precision")},
    {L"DIMALTF", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt scale")},
    {L"DIMALTRND", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt roundoff")},
    {L"DIMALTTD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt tol precision")},
    {L"DIMALTTZ", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt tol zeroes")},
    {L"DIMALTU", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt UnitSystem")},
    {L"DIMALTZ", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt zeroes")},
    {L"DIMAPOST", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Alt prefix and suffix")},
    {L"DIMASZ", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Arrow size")},
    {L"DIMATFIT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Fit arrow and text")},
    {L"DIMAUNIT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Angle format")},
    {L"DIMAZIN", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Angle zero suppression")},
    {L"DIMBLK", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Arrow")},
    {L"DIMBLK1", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Arrow 1")},
    {L"DIMBLK2", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Arrow 2")},
    {L"DIMCEN", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Center mark size")},
    {L"DIMCLRD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line color")},
    {L"DIMCLRE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line color")},
    {L"DIMCLRT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text color")},
    {L"DIMDEC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Precision")},
    {L"DIMDLE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line ext")},
    {L"DIMDLI", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line spacing")},
    {L"DIMDSEP", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Decimal separator")},
    {L"DIMEXE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line extension")},
    {L"DIMEXO", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line offset")},
    {L"DIMFRAC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Fraction format")},
    {L"DIMGAP", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text offset")},
    {L"DIMJUST", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text pos hor")},
    {L"DIMLDRBLK", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Leader arrow")},
    {L"DIMLFAC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Length scale")},
    {L"DIMLIM", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol limits")},
    {L"DIMLUNIT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Length UnitSystem")},
    {L"DIMLWD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line lineweight")},
    {L"DIMLWE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line lineweight")},
    {L"DIMPOST", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text prefix and suffix")},
    {L"DIMRND", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Roundoff")},
    {L"DIMSAH", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Separate arrows")},
    {L"DIMSCALE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Overall scale")},
    {L"DIMSD1", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "No dim line 1")},
    {L"DIMSD2", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "No dim line 2")},
    {L"DIMSE1", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "No ext line 1")},
    {L"DIMSE2", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "No ext line 2")},
    {L"DIMSOXD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "No dim lines outside")},
    {L"DIMTAD", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text pos vert")},
    {L"DIMTDEC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol precision")},
    {L"DIMTFAC", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol text scale")},
    {L"DIMTIH", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text inside align")},
    {L"DIMTIX", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text inside")},
    {L"DIMTM", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol dev lower")},
    {L"DIMTMOVE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Fit text movement")},
    {L"DIMTOFL", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line forced")},
    {L"DIMTOH", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text outside align")},
    {L"DIMTOL", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol deviation")},
    {L"DIMTOLJ", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol pos vert")},
    {L"DIMTP", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol dev upper")},
    {L"DIMTSZ", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Stroke size")},
    {L"DIMTVP", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text pos vert")},
    {L"DIMTXSTY", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "TextStyle")},
    {L"DIMTXT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text height")},
    {L"DIMTZIN", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Tol zero suppression")},
    {L"DIMUPT", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "User-positioned text")},
    {L"DIMZIN", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Zero suppression")},
    {L"DIMFXL", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Fixed ext line length")},
    {L"DIMFXLON", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Fixed ext line enabled")},
    {L"DIMJOGANG", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Large rad dim jog angle")},
    {L"DIMTFILL", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text background enabled")},
    {L"DIMTFILLCLR", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Text background color")},
    {L"DIMARCSYM", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Arc len symbol")},
    {L"DIMLTYPE", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Dim line linetype")},
    {L"DIMLTEX1", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line 1 linetype")},
    {L"DIMLTEX2", QT_TRANSLATE_NOOP("CKyDlgDimStyleManagerCompare", "Ext line 2 linetype")},
};

// Opens for reading. The cast yields null for an object of another class, and
// compareDimStyleRecords answers a null record with an empty list, so callers need no test of
// their own.
OdSmartPtr<OdDbDimStyleTableRecord> openRecord(const OdDbObjectId& id) {
  return OdDbDimStyleTableRecord::cast(id.openObject().get());
}

QString productName() { return GetKySystemServices()->GetHostAppServices()->GetProductName().qstring(); }

}  // namespace

// Fills both boxes with signals blocked, sets the columns, then compares once explicitly. The
// style pointers are copied but not deleted by the dialog, and each later comparison reads them
// again, so the caller has to keep the objects alive as long as the dialog.
CKyDlgDimStyleManagerCompare::CKyDlgDimStyleManagerCompare(OdSmartPtr<CKyDatabase>,
                                                           std::vector<CKyDimStyleRecordInformation*> styles,
                                                           QString compareName, QString compareWithName, QWidget* parent)
    : CKyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_styleInfos(styles) {
  // The generated setup also connects slots by their names, so the two combo slots are live from
  // here on although no connect call for them appears below.
  ui.setupUi(this);
  const QStringList names = extractStyleNames(m_styleInfos);
  {
    // Adding the first item to an empty box moves its index from -1 to 0 and signals a change.
    // Unblocked, that would start a comparison while the second box is still empty.
    const QSignalBlocker block(ui.cbCompare);
    ui.cbCompare->addItems(names);
    // A name that is not in the list gives -1, which leaves the box without a selection instead of
    // falling back to the first style.
    ui.cbCompare->setCurrentIndex(ui.cbCompare->findText(compareName, Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  {
    const QSignalBlocker block(ui.cbCompareWith);
    ui.cbCompareWith->addItems(names);
    // Kept as a member because the slots and compareRecords recognise this entry by its text; it
    // has to be the very string that was put into the box.
    m_noneText = tr("<none>");
    ui.cbCompareWith->addItem(m_noneText);
    // Searched after the extra entry was added, so the caller may also pass the "none" text as the
    // second name.
    ui.cbCompareWith->setCurrentIndex(
        ui.cbCompareWith->findText(compareWithName, Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  // button() returns null when the form's box lacks that standard button, hence the test here and
  // for Close.
  if (QPushButton* help = ui.buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
  if (QPushButton* close = ui.buttonBox->button(QDialogButtonBox::Close))
    connect(close, &QPushButton::clicked, this, &CKyDlgDimStyleManagerCompare::on_closeButton_clicked);
  // Needed before the first comparison: setupTable cuts its labels to the column count, and cells
  // beyond it are skipped.
  ui.tblCompare->setColumnCount(4);
  compareRecords();
}

CKyDlgDimStyleManagerCompare::~CKyDlgDimStyleManagerCompare() = default;

// Compares the displayed texts, not the raw values, so two values that print alike count as equal.
// With DIMTXT "2.5" in one record and "3.5" in the other, the list gets {DIMTXT, 2.5, 3.5}; with
// "2.5" in both, it gets an entry only under showAll.
std::list<CompareEntry> CKyDlgDimStyleManagerCompare::compareDimStyleRecords(OdSmartPtr<OdDbDimStyleTableRecord> first,
                                                                             OdSmartPtr<OdDbDimStyleTableRecord> second,
                                                                             bool showAll) {
  std::list<CompareEntry> entries;
  if (first.isNull() || second.isNull()) return entries;
  // Places count from 1, and the upper bound is written out here: a variable added after place 78
  // stays out of the comparison until this number is raised.
  for (int place = 1; place <= 78; ++place) {
    CompareEntry e{dimVariableName(place), dimVariableText(first.get(), place).qstring(),
                   dimVariableText(second.get(), place).qstring()};
    if (showAll || e.value1 != e.value2) entries.push_back(e);
  }
  return entries;
}

// A linear search that stops at the first match. Translation happens here because the table holds
// only the source literals.
CKyString CKyDlgDimStyleManagerCompare::descriptionFor(CKyString variableName) const {
  for (const auto& d : kDescriptions)
    if (variableName.equalNoCase(CKyString(d.name))) return CKyString(tr(d.text));
  return CKyString(L"");
}

// A null entry gives an empty name instead of being skipped, so the positions in the result match
// those in the style list.
QStringList CKyDlgDimStyleManagerCompare::extractStyleNames(std::vector<CKyDimStyleRecordInformation*> styles) {
  QStringList names;
  for (const CKyDimStyleRecordInformation* info : styles) names << (info ? info->m_name : QString());
  return names;
}

void CKyDlgDimStyleManagerCompare::setupTable(QString compareName, QString compareWithName, bool showAll) {
  // With one style listed in full, the fourth heading stays empty, as no second value is written
  // under it.
  const QStringList headers{tr("Description"), tr("Variable"), compareName, showAll ? QString() : compareWithName};
  // Cut to the present columns: with three, the labels are Description, Variable and the first
  // style's name.
  QStringList shown = headers.mid(0, ui.tblCompare->columnCount());
  ui.tblCompare->setHorizontalHeaderLabels(shown);
  ui.tblCompare->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Rebuilds the table from nothing on each call, so no row of an earlier pair of styles can remain.
void CKyDlgDimStyleManagerCompare::compareRecords() {
  const QString first = ui.cbCompare->currentText();
  const QString second = ui.cbCompareWith->currentText();
  // The same style twice, or no second style, means a full listing of the first instead of a
  // comparison.
  const bool showAll = second == first || second == m_noneText;
  setupTable(first, second, showAll);
  // Removes the cells but keeps the headers that setupTable has just written; clear() would take
  // those too.
  ui.tblCompare->clearContents();
  ui.tblCompare->setRowCount(0);
  OdSmartPtr<OdDbDimStyleTableRecord> record1 = openRecord(findRecIdByName(m_styleInfos, first));
  // In a full listing the first record serves twice, so the "none" text is not looked up as a
  // style name.
  OdSmartPtr<OdDbDimStyleTableRecord> record2 = showAll ? record1 : openRecord(findRecIdByName(m_styleInfos, second));
  const std::list<CompareEntry> entries = compareDimStyleRecords(record1, record2, showAll);
  int row = 0;
  for (const CompareEntry& e : entries) {
    ui.tblCompare->insertRow(row);
    // Fills one cell of the current row; row is captured by reference and moves on only after the
    // row's cells are set.
    auto cell = [&](int column, const QString& text) {
      // The fourth column may be absent; writing outside the table is avoided here instead of at
      // each call.
      if (column >= ui.tblCompare->columnCount()) return;
      auto* item = new QTableWidgetItem(text);
      // Only descriptions can be selected, and no cell can be edited, as the editable flag is left
      // out. The table owns the item once setItem has taken it.
      item->setFlags(column == 0 ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemIsEnabled);
      ui.tblCompare->setItem(row, column, item);
    };
    cell(0, descriptionFor(CKyString(e.variable)).qstring());
    cell(1, e.variable);
    cell(2, e.value1);
    if (!showAll) cell(3, e.value2);
    ++row;
  }
  // Sorted once all rows exist, because the loop addresses rows by insertion order. The result is
  // alphabetical: DIMARCSYM, late in the variables' order, lands between DIMAPOST and DIMASZ.
  ui.tblCompare->sortItems(1, Qt::AscendingOrder);
  // The number shown is that of the list's entries, hence of the rows. The two-argument arg()
  // replaces both markers in one pass, so a product name containing "%2" would not be expanded.
  if (showAll)
    ui.lblOutput->setText(tr("All properties for DimensionStyle \"%1\"").arg(first));
  else if (entries.empty())
    ui.lblOutput->setText(tr("%1 found no differences:").arg(productName()));
  else
    ui.lblOutput->setText(tr("%1 found %2 differences:").arg(productName(), QString::number(entries.size())));
}

void CKyDlgDimStyleManagerCompare::on_cbCompare_currentIndexChanged(int) {
  const QString first = ui.cbCompare->currentText();
  const QString second = ui.cbCompareWith->currentText();
  if (QTableWidgetItem* header = ui.tblCompare->horizontalHeaderItem(2)) header->setText(first);
  // Brings the fourth column back after a full listing. With A in both boxes and three columns,
  // choosing B here gives B against A and four columns. Otherwise the count stays, and a fourth
  // column that exists is left blank by compareRecords.
  if (first != second && second != m_noneText) ui.tblCompare->setColumnCount(4);
  compareRecords();
}

void CKyDlgDimStyleManagerCompare::on_cbCompareWith_currentIndexChanged(int) {
  const QString first = ui.cbCompare->currentText();
  const QString second = ui.cbCompareWith->currentText();
  if (second == m_noneText || second == first) {
    // Shrinking drops the fourth column together with its header and cells.
    ui.tblCompare->setColumnCount(3);
  } else {
    ui.tblCompare->setColumnCount(4);
    // The column may have just been created and then has no header item, so a new one is made; the
    // table takes ownership of it.
    ui.tblCompare->setHorizontalHeaderItem(3, new QTableWidgetItem(second));
  }
  compareRecords();
}

void CKyDlgDimStyleManagerCompare::on_copyButton_clicked() {
  QString text;
  const int columns = ui.tblCompare->columnCount();
  // Turns the tab after the last cell into a line end. With three columns,
  // "Description\tVariable\tA\t" becomes "Description\tVariable\tA\n".
  auto endLine = [&text] {
    if (!text.isEmpty() && text.endsWith(QLatin1Char('\t'))) text[text.size() - 1] = QLatin1Char('\n');
  };
  for (int c = 0; c < columns; ++c) {
    // Null when no header was set. An empty text with its tab still goes out, so later columns
    // stay aligned.
    QTableWidgetItem* header = ui.tblCompare->horizontalHeaderItem(c);
    text += (header ? header->text() : QString()) + QLatin1Char('\t');
  }
  endLine();
  for (int r = 0; r < ui.tblCompare->rowCount(); ++r) {
    for (int c = 0; c < columns; ++c) {
      // Null for a cell that was not filled, such as the fourth column of a full listing; it is
      // copied as an empty field.
      QTableWidgetItem* item = ui.tblCompare->item(r, c);
      text += (item ? item->text() : QString()) + QLatin1Char('\t');
    }
    endLine();
  }
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Ends the dialog with the Accepted result; there is nothing to save or undo.
void CKyDlgDimStyleManagerCompare::on_closeButton_clicked() { accept(); }
