// "Find Differences in DimensionStyles" offscreen: the record comparison, the descriptions, the rows
// and summary line for two styles that differ, for one style twice and for "<none>", the columns as
// the lists change, and the clipboard's text.
#include "StyleDlgFixture.h"
#include "KyDlgDimStyleManagerCompare.h"
#include "KyStyleWidgets.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

// Exercises the style comparison at two levels: the static record comparison by itself, then the
// dialog that shows its result. SetUp makes two styles that differ in three variables, and the
// expected row counts and texts rest on those values. The dialog tests find the widgets by object
// name, change the second combo box and read the table, the summary label and the clipboard
// afterwards.
class DlgDimStyleManagerCompareTest : public StyleDlgFixture {
protected:
  void SetUp() override {
    StyleDlgFixture::SetUp();
    a = addDimStyle(L"A");
    b = addDimStyle(L"B");
    // These three values are the whole difference between the styles: one more here changes the
    // expected names, the three rows and the summary's count.
    style(b, OdDb::kForWrite)->setDimtxt(7.5);
    style(b, OdDb::kForWrite)->setDimasz(3.0);
    style(b, OdDb::kForWrite)->setDimadec(2);
    styles = {info("A", a), info("B", b)};
  }
  // The styles are chosen by name: the first goes to cbCompare, the second to cbCompareWith. The
  // caller owns the dialog.
  std::unique_ptr<CKyDlgDimStyleManagerCompare> dialog(const char* first, const char* second) {
    return std::unique_ptr<CKyDlgDimStyleManagerCompare>(
        new CKyDlgDimStyleManagerCompare(OdSmartPtr<CKyDatabase>(db()), styles, first, second, nullptr));
  }
  // A cell without an item reads "-", which keeps it apart from an item whose text is empty.
  static QStringList row(QTableWidget* t, int r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString("-"));
    return cells;
  }
  // A missing heading and an empty one both come back as an empty string here, unlike the cells in
  // row().
  static QStringList headers(QTableWidget* t) {
    QStringList h;
    for (int c = 0; c < t->columnCount(); ++c)
      h << (t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString());
    return h;
  }
  OdDbObjectId a, b;
  std::vector<CKyDimStyleRecordInformation*> styles;
};

TEST_F(DlgDimStyleManagerCompareTest, RecordComparisonIsByTextInListOrder) {
  typedef CKyDlgDimStyleManagerCompare D;
  EXPECT_TRUE(D::compareDimStyleRecords(style(a), style(a), false).empty());
  // The last argument asks for equal variables too, so one record set against itself gives the
  // full list instead of nothing.
  const std::list<CompareEntry> all = D::compareDimStyleRecords(style(a), style(a), true);
  ASSERT_EQ(all.size(), 78u);
  EXPECT_EQ(all.front().variable, QString("DIMADEC"));
  // By the alphabet DIMALTMZS would come before DIMASZ, yet it ends the list: the entries keep an
  // order of their own.
  EXPECT_EQ(all.back().variable, QString("DIMALTMZS"));
  const std::list<CompareEntry> diff = D::compareDimStyleRecords(style(a), style(b), false);
  QStringList names;
  for (const CompareEntry& e : diff) names << e.variable;
  EXPECT_EQ(names, QStringList({"DIMADEC", "DIMASZ", "DIMTXT"}));
  EXPECT_EQ(diff.back().value2, QString("7.50000000"));
  // A null record on either side gives an empty list, even when all variables are asked for.
  EXPECT_TRUE(D::compareDimStyleRecords(style(a), OdDbDimStyleTableRecordPtr(), true).empty());
  EXPECT_TRUE(D::compareDimStyleRecords(OdDbDimStyleTableRecordPtr(), style(a), true).empty());
  // Texts decide: a change below the texts' precision is no difference, letter case is one.
  style(b, OdDb::kForWrite)->setDimtxt(style(a)->dimtxt() + 1e-12);
  // Angle precision and arrow size go back to the first style's values, so that only the 1e-12 in
  // text height is left, too small to show in eight decimals.
  style(b, OdDb::kForWrite)->setDimadec(style(a)->dimadec());
  style(b, OdDb::kForWrite)->setDimasz(style(a)->dimasz());
  EXPECT_TRUE(D::compareDimStyleRecords(style(a), style(b), false).empty());
  style(a, OdDb::kForWrite)->setDimpost(L"mm");
  style(b, OdDb::kForWrite)->setDimpost(L"MM");
  EXPECT_EQ(D::compareDimStyleRecords(style(a), style(b), false).size(), 1u);
}

TEST_F(DlgDimStyleManagerCompareTest, DescriptionsByFullNameLetterCaseAside) {
  auto d = dialog("A", "B");
  // The whole name has to match: "ADEC" finds nothing although "DIMADEC" does. Two variables may
  // share a text, and DIMALTMZS has none although the comparison lists it.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"DIMADEC", "Angle precision"}, {"dimadec", "Angle precision"}, {"DimAdec", "Angle precision"},
               {"DIMTAD", "Text pos vert"},     {"DIMTVP", "Text pos vert"},   {"DIMTOLJ", "Tol pos vert"},
               {"DIMALT", "Alternate UnitSystem"}, {"DIMALTU", "Alt UnitSystem"}, {"DIMBLK1", "Arrow 1"},
               {"DIMLTEX2", "Ext line 2 linetype"}, {"DIMTXTDIRECTION", ""}, {"DIMALTMZS", ""},
               {"ADEC", ""},                       {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(d->descriptionFor(CKyString(c.name)).qstring(), QString(c.text)) << c.name;
}

TEST_F(DlgDimStyleManagerCompareTest, TwoStylesShowTheirDifferencesSortedByVariable) {
  auto d = dialog("A", "B");
  EXPECT_EQ(d->windowTitle(), QString("Find Differences in DimensionStyles"));
  EXPECT_EQ(d->GetHelpId(), 1435);
  auto* table = d->findChild<QTableWidget*>("tblCompare");
  auto* with = d->findChild<QComboBox*>("cbCompareWith");
  EXPECT_EQ(with->itemText(with->count() - 1), QString("<none>"));
  EXPECT_EQ(headers(table), QStringList({"Description", "Variable", "A", "B"}));
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(row(table, 0), QStringList({"Angle precision", "DIMADEC", "0", "2"}));
  EXPECT_EQ(row(table, 2), QStringList({"Text height", "DIMTXT", toString(style(a)->dimtxt()).qstring(), "7.50000000"}));
  EXPECT_EQ(d->findChild<QLabel*>("lblOutput")->text(), QString("kyshell found 3 differences:"));
  // Neither cell can be edited, and only the description cell can be selected.
  EXPECT_EQ(table->item(0, 0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  EXPECT_EQ(table->item(0, 1)->flags(), Qt::ItemIsEnabled);

  d->findChild<QPushButton*>("copyButton")->click();
  const QString copied = QGuiApplication::clipboard()->text();
  const QStringList lines = copied.split('\n');
  ASSERT_EQ(lines.size(), 5);  // header, three rows, and the end after the last line feed
  EXPECT_EQ(lines[0], QString("Description\tVariable\tA\tB"));
  EXPECT_EQ(lines[1], QString("Angle precision\tDIMADEC\t0\t2"));
  EXPECT_TRUE(copied.endsWith('\n'));

  // The same style twice: every variable, no fourth column, the all-properties line.
  with->setCurrentIndex(with->findText("A"));
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->rowCount(), 78);
  EXPECT_EQ(d->findChild<QLabel*>("lblOutput")->text(), QString("All properties for DimensionStyle \"A\""));
  // Going back to a different style has to restore the fourth column and its heading, and cut the
  // rows from 78 to 3.
  with->setCurrentIndex(with->findText("B"));
  EXPECT_EQ(headers(table), QStringList({"Description", "Variable", "A", "B"}));
  EXPECT_EQ(table->rowCount(), 3);
  with->setCurrentIndex(with->count() - 1);  // "<none>"
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->rowCount(), 78);
}

TEST_F(DlgDimStyleManagerCompareTest, OneStyleTwiceAndUnknownNames) {
  auto d = dialog("A", "A");
  auto* table = d->findChild<QTableWidget*>("tblCompare");
  // Opened on one style twice, the table keeps a fourth column with an empty heading; choosing the
  // same style in an open dialog leaves three columns.
  EXPECT_EQ(table->columnCount(), 4);
  EXPECT_EQ(headers(table), QStringList({"Description", "Variable", "A", ""}));
  EXPECT_EQ(table->rowCount(), 78);
  EXPECT_EQ(table->item(0, 3), nullptr);
  d->findChild<QPushButton*>("copyButton")->click();
  // The empty fourth cell still gets its separator in the copied text, so a row ends with a tab.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().split('\n')[1].endsWith('\t'));

  // A name that is not in the list leaves the first combo box without a selection; the table stays
  // empty and the summary reports no differences.
  auto unknown = dialog("Nope", "B");
  EXPECT_EQ(unknown->findChild<QComboBox*>("cbCompare")->currentIndex(), -1);
  EXPECT_EQ(unknown->findChild<QTableWidget*>("tblCompare")->rowCount(), 0);
  EXPECT_EQ(unknown->findChild<QLabel*>("lblOutput")->text(), QString("kyshell found no differences:"));
  // The entries are the caller's: the dialog leaves them as they were.
  EXPECT_EQ(styles[0]->m_name, QString("A"));
}
