// The dimension style command's preset options (Status, Variables), its variable listing's columns
// and equality rule, and making a child style current.
#include "CoreFixture.h"
#include "KyCommandDimStyle.h"
#include "KyDimVariables.h"
#include "KyDlgDimStyleManagerCompare.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include <cmath>

namespace {

class DimStyleCommand : public CoreFixture {
protected:
  int run(int preset) {
    OdStaticRxObject<CKyCommandDimStyle> command;
    command.m_presetOption = preset;
    return command.Execute(context());
  }
  OdDbObjectId addStyle(const char* name) {
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    record->setName(CKyString(name).toOdString());
    db()->getDimstyleData(record.get());
    OdSmartPtr<OdDbDimStyleTable> table = odOpen<OdDbDimStyleTable>(db()->getDimStyleTableId(), OdDb::kForWrite);
    return table->add(record.get());
  }
  QStringList linesStartingWith(const QString& start) const {
    QStringList lines;
    for (const QString& line : out())
      if (line.startsWith(start)) lines << line;
    return lines;
  }
};

TEST_F(DimStyleCommand, Status_ListsAll78VariablesInThreeColumns) {
  EXPECT_EQ(run(CKyCommandDimStyle::kStatus), kResultNormal);
  const QStringList lines = linesStartingWith("DIM");
  ASSERT_EQ(lines.size(), kDimVariableCount);
  EXPECT_TRUE(lines.first().startsWith("DIMADEC           0"));
  EXPECT_TRUE(lines.last().startsWith("DIMALTMZS"));
  for (const QString& line : lines) {
    EXPECT_GE(line.size(), 108) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QString(54, ' '))) << line.toStdString();
  }
}

TEST_F(DimStyleCommand, OutsideThePresets_OnlyTheStartMessage) {
  EXPECT_EQ(run(9), kResultNormal);
  ASSERT_FALSE(out().isEmpty());
  EXPECT_TRUE(out().first().startsWith("Active DimensionStyle: Standard Annotative: No"));
  EXPECT_TRUE(linesStartingWith("DIM").isEmpty());
}

// Differences rest on the values: DIMASZ (place 11) before DIMTXT (place 61) whatever the order of
// the changes; a value that is not a number differs from itself.
TEST_F(DimStyleCommand, Variables_WithTilde_ListsOnlyTheDifferencesInListOrder) {
  addStyle("Plain");
  db()->setDIMTXT(0.5);
  db()->setDIMASZ(0.25);
  Script({"~plain", "plain"});
  EXPECT_EQ(run(CKyCommandDimStyle::kVariables), kResultNormal);
  const QStringList lines = linesStartingWith("DIM");
  ASSERT_EQ(lines.size(), 2 + kDimVariableCount);  // the differences, then the full listing
  EXPECT_EQ(linesStartingWith("Differences between PLAIN and Active settings: ").size(), 1);
  EXPECT_TRUE(lines[0].startsWith("DIMASZ            0.18000000"));
  EXPECT_TRUE(lines[1].startsWith("DIMTXT            0.18000000"));
  EXPECT_TRUE(lines[1].contains(QRegExp("0\\.18000000 +0\\.50000000 +$")));
}

// Every listing prints a style name or a value holding a placeholder ("%1") as it stands: the
// style list, the differences' heading and columns, and the full listing.
TEST_F(DimStyleCommand, Listings_ANameOrValueHoldingAPlaceholderIsPrintedAsItStands) {
  const OdDbObjectId big = addStyle("Big %1 %2");
  odOpen<OdDbDimStyleTableRecord>(big, OdDb::kForWrite)->setDimpost(L"%2 <> %1");
  Script({"?", "*", "~big %1 %2", "big %1 %2"});
  EXPECT_EQ(run(CKyCommandDimStyle::kVariables), kResultNormal);
  const QString all = out().join('\n');
  EXPECT_EQ(linesStartingWith("\tBig %1 %2").size(), 1) << all.toStdString();
  EXPECT_EQ(linesStartingWith("Differences between BIG %1 %2 and Active settings: ").size(), 1) << all.toStdString();
  EXPECT_EQ(linesStartingWith(QString(18, ' ') + QString("BIG %1 %2").leftJustified(36) + "Active settings").size(), 1)
      << all.toStdString();
  const QStringList posts = linesStartingWith("DIMPOST ");
  ASSERT_EQ(posts.size(), 2) << all.toStdString();  // the difference, then the full listing
  for (const QString& line : posts) EXPECT_EQ(line.mid(18, 36).trimmed().toStdString(), "%2 <> %1");
}

// The listing and the compare dialog show each value in the same words: one conversion per kind.
TEST_F(DimStyleCommand, TheListingAndTheCompareDialogShowOneValueInTheSameWords) {
  const OdDbObjectId styleId = addStyle("Varied");
  {
    OdDbDimStyleTableRecordPtr record = odOpen<OdDbDimStyleTableRecord>(styleId, OdDb::kForWrite);
    record->setDimasz(0.18);
    record->setDimjust(40000);
    record->setDimzin(200);
    record->setDimadec(-1);
    record->setDimpost(L"<> mm");
    record->setDimlwd(OdDb::kLnWt035);
    record->setDimtxsty(db()->getTextStyleStandardId());
    record->setDimsah(true);
  }
  OdDbDimStyleTableRecordPtr record = odOpen<OdDbDimStyleTableRecord>(styleId);
  const std::list<CompareEntry> shown =
      CKyDlgDimStyleManagerCompare::compareDimStyleRecords(record, record, true);
  ASSERT_EQ(shown.size(), static_cast<size_t>(kDimVariableCount));
  Script({"Varied"});
  EXPECT_EQ(run(CKyCommandDimStyle::kVariables), kResultNormal);
  const QStringList lines = linesStartingWith("DIM");
  ASSERT_EQ(lines.size(), kDimVariableCount);
  int i = 0;
  for (const CompareEntry& entry : shown) {
    SCOPED_TRACE(entry.variable.toStdString());
    EXPECT_EQ(lines[i].left(18).trimmed(), entry.variable);
    EXPECT_EQ(lines[i].mid(18, std::max(36, entry.value1.size())).trimmed(), entry.value1);
    ++i;
  }
  EXPECT_TRUE(lines[10].startsWith("DIMASZ            0.18000000"));
}

TEST_F(DimStyleCommand, SameValue_ExactNumbersAndCaseOfTexts) {
  OdDbDimStyleTableRecordPtr a = OdDbDimStyleTableRecord::createObject();
  OdDbDimStyleTableRecordPtr b = OdDbDimStyleTableRecord::createObject();
  const CKyDimVariable* scale = FindDimVariable(CKyString("DIMSCALE"));
  const CKyDimVariable* post = FindDimVariable(CKyString("DIMPOST"));
  EXPECT_TRUE(CKyCommandDimStyle::sameValue(a.get(), b.get(), scale->place()));
  b->setDimscale(1.0000000001);
  EXPECT_FALSE(CKyCommandDimStyle::sameValue(a.get(), b.get(), scale->place()));
  a->setDimscale(std::nan(""));
  EXPECT_FALSE(CKyCommandDimStyle::sameValue(a.get(), a.get(), scale->place()));
  a->setDimpost(OdString(L"mm"));
  b->setDimpost(OdString(L"MM"));
  EXPECT_FALSE(CKyCommandDimStyle::sameValue(a.get(), b.get(), post->place()));
}

// A child style whose parent exists makes the parent current; a name that only looks like one does not.
TEST_F(DimStyleCommand, SetDimStyle_AChildMakesItsParentCurrent) {
  const OdDbObjectId arch = addStyle("Arch");
  const struct {
    const char* name;
    bool parent;
  } cases[] = {{"Arch$2", true}, {"Arch$7", true}, {"Arch$5", false}, {"Arch$22", false}, {"None$4", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId child = addStyle(c.name);
    OdStaticRxObject<CKyCommandDimStyle> command;
    command.SetDIMSTYLE(odOpen<OdDbDimStyleTableRecord>(child), OdSmartPtr<CKyDatabase>(db()));
    EXPECT_EQ(db()->getDIMSTYLE(), c.parent ? arch : child);
  }
}

}  // namespace

namespace {

// The Save prompt hands the text as typed to the host's name check: a lone "~" asks for the
// differences of a style of no name ("Unknown DimensionStyle.") and the name is asked again; names
// with blanks at an end or control characters are refused, a name too long says so.
TEST_F(DimStyleCommand, Save_TheTypedTextGoesToTheNameCheck) {
  const struct {
    const char* typed;
    const char* message;
    bool askedAgain;
  } cases[] = {{"~", "Unknown DimensionStyle.", true},
               {"Standard ", "Invalid name.Style name contains invalid characters.", false},
               {" Plain", "Invalid name.Style name contains invalid characters.", false},
               {"a\tb", "Invalid name.Style name contains invalid characters.", false},
               {"esc\x1b[1m", "Invalid name.Style name contains invalid characters.", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearOut();
    Script({QString::fromUtf8(c.typed), ""});
    EXPECT_EQ(run(CKyCommandDimStyle::kSave), kResultNormal);
    EXPECT_EQ(out().filter(c.message).size(), 1) << out().join('\n').toStdString();
    EXPECT_EQ(out().filter("Specify new style name").size(), c.askedAgain ? 2 : 1);
    EXPECT_EQ(db()->getDIMSTYLE(), db()->getDimStyleStandardId());
    OdSmartPtr<OdDbDimStyleTable> table = odOpen<OdDbDimStyleTable>(db()->getDimStyleTableId());
    int records = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++records;
    EXPECT_EQ(records, 1);
  }
  ClearOut();
  Script({QString(256, QLatin1Char('n'))});
  EXPECT_EQ(run(CKyCommandDimStyle::kSave), kResultNormal);
  EXPECT_EQ(out().filter("Invalid name. A style name has at most 255 characters.").size(), 1);
  EXPECT_TRUE(out().filter("contains invalid characters").isEmpty());
}

// The host's EXPERT setting at 5 or more redefines an existing style without the question; at 4
// the question is asked, No by default.
TEST_F(DimStyleCommand, Save_TheExpertSettingSkipsTheRedefineQuestion) {
  CKyHostAppServices* settings = GetKySystemServices()->GetHostAppServices();
  const OdDbObjectId plain = addStyle("Plain");
  const struct {
    OdInt16 expert;
    QStringList script;
    bool asked;
    double height;
  } cases[] = {{4, {"plain", "Yes"}, true, 0.4}, {5, {"Plain"}, false, 0.5}, {4, {"Plain", "", "^C"}, true, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expert);
    settings->SetSetting(CKyString("EXPERT"), c.expert);
    db()->setDIMTXT(c.height);
    ClearOut();
    Script(c.script);
    run(CKyCommandDimStyle::kSave);
    EXPECT_EQ(out().filter("That name is already in use, redefine it?").size(), c.asked ? 1 : 0);
    EXPECT_DOUBLE_EQ(odOpen<OdDbDimStyleTableRecord>(plain)->dimtxt(), c.height);
  }
  settings->SetSetting(CKyString("EXPERT"), 0);
}

// Restore refuses a stored style with a value that cannot draw, and asks again; the current
// values stay as they were.
TEST_F(DimStyleCommand, Restore_AStyleThatCannotDrawIsRefused) {
  const OdDbObjectId broken = addStyle("Broken");
  odOpen<OdDbDimStyleTableRecord>(broken, OdDb::kForWrite)->setDimlfac(0.0);
  Script({"Broken", "Standard"});
  EXPECT_EQ(run(CKyCommandDimStyle::kRestore), kResultNormal);
  EXPECT_EQ(out().filter("Cannot set DIMLFAC to that value.").size(), 1) << out().join('\n').toStdString();
  EXPECT_EQ(db()->getDIMSTYLE(), db()->getDimStyleStandardId());
  EXPECT_DOUBLE_EQ(db()->getDIMLFAC(), 1.0);
}

// Restore from a picked dimension refuses a dynamic dimension, which the host's constraint filter
// keeps out of edits, and asks for another; the one picked then gives its style.
TEST_F(DimStyleCommand, Restore_ADynamicDimensionIsRefusedAndAnotherAskedFor) {
  const OdDbObjectId other = addStyle("Other");
  const OdDbObjectId dynamic = addRotated({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  odOpen<OdDbDimension>(dynamic, OdDb::kForWrite)->setConstraintDynamic(true);
  odOpen<OdDbDimension>(dynamic, OdDb::kForWrite)->setDimensionStyle(other);
  const OdDbObjectId plain = addRotated({0, 10, 0}, {10, 10, 0}, {5, 13, 0});
  odOpen<OdDbDimension>(plain, OdDb::kForWrite)->setDimensionStyle(other);
  odOpen<OdDbDimension>(plain, OdDb::kForWrite)->setDimtxt(0.5);
  coretest::DynamicDimensionFilter filter;
  Script({"", "5,3", "5,13"});
  EXPECT_EQ(run(CKyCommandDimStyle::kRestore), kResultNormal);
  EXPECT_EQ(out().filter("Style of dynamic dimension cannot be edited.").size(), 1) << out().join('\n').toStdString();
  EXPECT_EQ(db()->getDIMSTYLE(), other);
  EXPECT_DOUBLE_EQ(db()->getDIMTXT(), 0.5);
}

}  // namespace
