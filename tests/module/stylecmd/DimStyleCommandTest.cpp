// The dimension style command's preset options (Status, Variables), its variable listing's columns
// and equality rule, and making a child style current.
#include "CoreFixture.h"
#include "KyCommandDimStyle.h"
#include "KyDimVariables.h"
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
  EXPECT_TRUE(lines[0].startsWith("DIMASZ            0.18"));
  EXPECT_TRUE(lines[1].startsWith("DIMTXT            0.18"));
  EXPECT_TRUE(lines[1].contains(QRegExp("0\\.18 +0\\.5 +$")));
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
