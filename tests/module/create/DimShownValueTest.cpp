// The value a creation command offers and reports is the one its dimension shows, wherever that
// differs from the measurement in the drawing's units: DIMLFAC, a pick through a 1:2 viewport, the
// kind's child style, the kind's symbol. The note editor accepted unchanged keeps the measurement
// ("<>"), a prefix and suffix typed around the value stay around "<>", the Text option offers the
// value and the final message reports it, each command under each condition.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimA3P.h"
#include "KyCommandDimA4P.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimBaseline.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimOrdinate.h"
#include "KyCommandDimRadius.h"
#include "DbMText.h"
#include <QRegularExpression>
#include <algorithm>
#include <string>

namespace {

enum class Condition { kPlain, kFactor, kViewport, kChildStyles };

const char* nameOf(Condition c) {
  switch (c) {
    case Condition::kPlain: return "Plain";
    case Condition::kFactor: return "Dimlfac2";
    case Condition::kViewport: return "ThroughAHalfScaleViewport";
    case Condition::kChildStyles: return "ChildStyles";
  }
  return "";
}

// The value shown under each condition. The viewport's factor gives the model's value back, so
// there the value is the plain one but for the ordinate, which measures on paper.
struct Shown {
  const char* plain;
  const char* factor;
  const char* viewport;
  const char* child;
  const char* under(Condition c) const {
    switch (c) {
      case Condition::kPlain: return plain;
      case Condition::kFactor: return factor;
      case Condition::kViewport: return viewport;
      case Condition::kChildStyles: return child;
    }
    return "";
  }
};

void PrintTo(Condition c, std::ostream* os) { *os << nameOf(c); }

// The commands and what the tests read of the dimensions they make.
class ShownValueFixture : public DimCommandFixture {
protected:
  // The newest dimension of the space the commands draw in.
  OdDbDimensionPtr newest() const {
    OdDbDimensionPtr last;
    OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db()->GetActiveBlockId());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbDimensionPtr d = OdDbDimension::cast(it->entity().get())) last = d;
    return last;
  }
  static std::string blockText(const OdDbDimension* dimension) {
    OdRxObjectPtrArray pieces;
    dimension->explode(pieces);
    for (const OdRxObjectPtr& piece : pieces)
      if (OdDbMTextPtr text = OdDbMText::cast(piece.get())) return text->contents().toUtf8();
    return std::string();
  }
  static std::string textOf(const OdDbDimension* dimension) { return dimension->dimensionText().toUtf8(); }
  void erase(const OdDbDimensionPtr& dimension) {
    OdDbObjectPtr object = dimension->objectId().openObject(OdDb::kForWrite);
    object->erase();
  }
  bool printedStart(const QString& start) const {
    return std::any_of(out().begin(), out().end(), [&](const QString& l) { return l.startsWith(start); });
  }

  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimRotated> rotated;
  OdStaticRxObject<CKyCommandDimAlign> aligned;
  OdStaticRxObject<CKyCommandDimAngular> angular;
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  OdStaticRxObject<CKyCommandDimA4P> fourPoint;
  OdStaticRxObject<CKyCommandDimArc> arcLength;
  OdStaticRxObject<CKyCommandDimRadius> radius;
  OdStaticRxObject<CKyCommandDimDiameter> diameter;
  OdStaticRxObject<CKyCommandDimJogged> jogged;
  OdStaticRxObject<CKyCommandDimOrdinate> ordinate;
  OdStaticRxObject<CKyCommandDimBaseline> baseline;
  OdStaticRxObject<CKyCommandDimContinue> continued;
};

class ShownValue : public ShownValueFixture, public ::testing::WithParamInterface<Condition> {
protected:
  void SetUp() override {
    ShownValueFixture::SetUp();
    addCircle(OdGePoint3d(0, 0, 0), 5.0);
    addArc(OdGePoint3d(30, 0, 0), 10, 0, 2 * kytest::kPi / 3);
    addLine(OdGePoint3d(-30, -40, 0), OdGePoint3d(-20, -40, 0));
    addLine(OdGePoint3d(-30, 20, 0), OdGePoint3d(-20, 20, 0));
    addLine(OdGePoint3d(-30, 20, 0), OdGePoint3d(-30, 30, 0));
    addLine(OdGePoint3d(-8, -30, 0), OdGePoint3d(2, -30, 0));
    switch (GetParam()) {
      case Condition::kPlain: break;
      case Condition::kFactor: db()->setDIMLFAC(2.0); break;
      case Condition::kViewport: addViewport(); break;
      case Condition::kChildStyles: addChildStyles(); break;
    }
  }

  // The current style's children: the lengths of every kind at two decimals, angles in radians.
  void addChildStyles() {
    const OdString current = odOpen<OdDbDimStyleTableRecord>(db()->getDIMSTYLE())->getName();
    for (const char* child : {"$0", "$3", "$4", "$6"})
      odOpen<OdDbDimStyleTableRecord>(addDimStyle(current + OdString(child)), OdDb::kForWrite)->setDimdec(2);
    OdDbDimStyleTableRecordPtr angles = odOpen<OdDbDimStyleTableRecord>(addDimStyle(current + L"$2"), OdDb::kForWrite);
    angles->setDimaunit(3);
    angles->setDimadec(2);
  }

  // A script line in model coordinates, given on paper where the viewport shows model (5,0) at
  // (100,100) at half size.
  QString placed(const QString& line) const {
    if (GetParam() != Condition::kViewport) return line;
    static const QRegularExpression point(QStringLiteral("^(~?(?:end |cen )?)(-?[0-9.]+),(-?[0-9.]+)$"));
    const QRegularExpressionMatch m = point.match(line);
    if (!m.hasMatch()) return line;
    const double x = 100 + (m.captured(2).toDouble() - 5) / 2, y = 100 + m.captured(3).toDouble() / 2;
    return m.captured(1) + QString::number(x, 'f', 10) + "," + QString::number(y, 'f', 10);
  }
  int runPlaced(CKyCommand& command, const QStringList& lines) {
    QStringList script;
    for (const QString& line : lines) script << placed(line);
    return run(command, script);
  }
};

}  // namespace

TEST_P(ShownValue, TheNoteTheTextOptionAndTheMessageTakeTheValueTheDimensionShows) {
  struct Row {
    CKyCommand* command;
    // The command's answers before and after the options given at its placement prompt.
    QStringList before, after;
    Shown shown;
    const char* message;
  };
  const char* const kLength = "Dimension Text : ";
  const char* const kAngle = "Dimension text : ";
  const Shown kLine{"10.0000", "20.0000", "10.0000", "10.00"};
  const Shown kRightAngle{"90\u00b0", "90\u00b0", "90\u00b0", "1.57r"};
  const Row rows[] = {
      {&linear, {"end -29.9,-40", "end -20.1,-40"}, {"-25,-35"}, kLine, kLength},
      // Rotated asks the text after the placement (Enter keeps what the note left) and prints no
      // message.
      {&rotated, {"0", "end -29.9,-40", "end -20.1,-40"}, {"-25,-34", ""}, kLine, nullptr},
      {&aligned, {"end -29.9,-40", "end -20.1,-40"}, {"-25,-36"}, kLine, kLength},
      {&angular, {"-25,20", "-30,25", "~-27,23"}, {"-27,23"}, kRightAngle, kAngle},
      {&threePoint, {"-30,-20", "-20,-20", "-30,-10", "~-27,-17"}, {"-27,-17"}, kRightAngle, kAngle},
      {&fourPoint, {"40,-40", "50,-40", "40,-40", "40,-30", "~43,-37"}, {"43,-37"}, kRightAngle, kAngle},
      {&arcLength, {"38.6602540378,5"}, {"42,9"},
       {"\u231220.9440", "\u231241.8879", "\u231220.9440", "\u231220.94"}, kLength},
      {&radius, {"5,0"}, {"8,3"}, {"R5.0000", "R10.0000", "R5.0000", "R5.00"}, kLength},
      {&diameter, {"0,5"}, {"3,8"}, {"%%c10.0000", "%%c20.0000", "%%c10.0000", "%%c10.00"}, kLength},
      {&jogged, {"-5,0", "-20,-20"}, {"-4,-3", ""}, {"R5.0000", "R10.0000", "R5.0000", "R5.00"}, kLength},
      {&ordinate, {"end -7.9,-30"}, {"-4,-25"}, {"8.0000", "16.0000", "187.0000", "8.00"}, kLength},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command->globalName().c_str());
    const std::string shown = row.shown.under(GetParam());
    const QString value = QString::fromStdString(shown);

    // The editor's text accepted unchanged.
    ClearOut();
    ASSERT_EQ(runPlaced(*row.command, row.before + QStringList{"Note", ""} + row.after), kResultNormal);
    OdDbDimensionPtr made = newest();
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(printed("Edit text <" + value + ">:"));
    EXPECT_EQ(textOf(made), "<>");
    EXPECT_EQ(blockText(made), shown);
    if (row.message) {
      EXPECT_TRUE(printed(row.message + value));
    }
    erase(made);

    // A prefix and a suffix typed around the value.
    const QStringList typed{"Note", "2x " + value + " typ"};
    ASSERT_EQ(runPlaced(*row.command, row.before + typed + row.after), kResultNormal);
    made = newest();
    EXPECT_EQ(textOf(made), "2x <> typ");
    EXPECT_EQ(blockText(made), "2x " + shown + " typ");
    erase(made);

    // The old note editor, accepted unchanged.
    GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), 1);
    ASSERT_EQ(runPlaced(*row.command, row.before + QStringList{"Note", ""} + row.after), kResultNormal);
    GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), 0);
    EXPECT_EQ(textOf(newest()), "<>");
    EXPECT_EQ(blockText(newest()), shown);
    erase(newest());

    // The Text option's default.
    ClearOut();
    ASSERT_EQ(runPlaced(*row.command, row.before + QStringList{"Text", ""} + row.after), kResultNormal);
    EXPECT_TRUE(printedStart("Specify dimension text <" + value + ">:"));
    EXPECT_EQ(blockText(newest()), shown);
    erase(newest());
  }
}

// Baseline and continue report the value of each dimension they add as it shows it: the chain's
// factor, its child style, and an ordinate's distance without its sign.
TEST_P(ShownValue, BaselineAndContinueReportTheValueEachDimensionShows) {
  struct Chain {
    const char* name;
    CKyCommand* base;
    QStringList baseScript;
    CKyCommand* chain;
    QStringList chainScript;
    Shown shown;
  };
  const Chain chains[] = {
      {"baseline", &linear, {"end -29.9,-40", "end -20.1,-40", "-25,-35"}, &baseline, {"-10,-40"},
       {"20.0000", "40.0000", "20.0000", "20.00"}},
      {"continue", &linear, {"end -29.9,-40", "end -20.1,-40", "-25,-35"}, &continued, {"-15,-40"},
       {"5.0000", "10.0000", "5.0000", "5.00"}},
      {"ordinate", &ordinate, {"end -7.9,-30", "-4,-25"}, &baseline, {"-12,-30"},
       {"12.0000", "24.0000", "183.0000", "12.00"}},
      {"angular", &threePoint, {"-30,-20", "-20,-20", "-30,-10", "~-27,-17", "-27,-17"}, &baseline, {"-40,-20"},
       {"180\u00b0", "180\u00b0", "180\u00b0", "3.14r"}},
  };
  for (const Chain& c : chains) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(runPlaced(*c.base, c.baseScript), kResultNormal);
    ClearOut();
    runPlaced(*c.chain, c.chainScript);
    const OdDbDimensionPtr made = newest();
    const std::string shown = c.shown.under(GetParam());
    EXPECT_EQ(blockText(made), shown);
    EXPECT_TRUE(printed("Dimension Text : " + QString::fromStdString(shown)));
  }
}

// A value in architectural or fractional units under each DIMFRAC. The command line reads it as it
// is typed, its fraction inline: the Text option offers it, an answer typed so is the value and the
// dimension goes on following its geometry (scaled), and the messages report it. The note, an MText
// like the dimension's text, holds the fraction as the text stacks it and, accepted unchanged,
// keeps "<>".
using ShownFractions = ShownValueFixture;

TEST_F(ShownFractions, TheCommandLineWritesTheFractionAsTypedAndTheNoteAsTheTextStacksIt) {
  struct Row {
    const char* name;
    OdInt16 lunit, frac;
    const char* typed;    // 30 1/2 as the command line shows it and the user types it
    const char* stacked;  // as the dimension's text and the note hold it
    const char* scaled;   // 61, once the dimension is scaled by 2
  };
  const Row rows[] = {
      {"architectural, stacked", 4, 0, "2'-6 1/2\"", "2'-6\\S1/2;\"", "5'-1\""},
      {"architectural, diagonal", 4, 1, "2'-6 1/2\"", "2'-6\\S1#2;\"", "5'-1\""},
      {"architectural, not stacked", 4, 2, "2'-6 1/2\"", "2'-6 1/2\"", "5'-1\""},
      {"fractional, stacked", 5, 0, "30 1/2", "30\\S1/2;", "61"},
      {"fractional, diagonal", 5, 1, "30 1/2", "30\\S1#2;", "61"},
      {"fractional, not stacked", 5, 2, "30 1/2", "30 1/2", "61"},
  };
  addCircle(OdGePoint3d(0, -60, 0), 15.25);
  auto scaledText = [&](const OdDbDimensionPtr& made) {
    odOpen<OdDbDimension>(made->objectId(), OdDb::kForWrite)->transformBy(OdGeMatrix3d::scaling(2.0));
    return blockText(odOpen<OdDbDimension>(made->objectId()));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    db()->setDIMLUNIT(row.lunit);
    db()->setDIMFRAC(row.frac);
    const QString typed = QString::fromUtf8(row.typed);
    const std::string scaled = row.scaled;

    // Linear and continue: the Text answer typed as offered keeps the dimension's own text.
    ClearOut();
    ASSERT_EQ(run(linear, {"0,0", "30.5,0", "Text", typed, "15,5"}), kResultNormal);
    OdDbDimensionPtr made = newest();
    EXPECT_TRUE(printedStart("Specify dimension text <" + typed + ">:"));
    EXPECT_TRUE(printed("Dimension Text : " + typed));
    EXPECT_EQ(textOf(made), "");
    EXPECT_EQ(blockText(made), row.stacked);
    ClearOut();
    run(continued, {"61,0"});
    EXPECT_TRUE(printed("Dimension Text : " + typed));
    erase(newest());
    EXPECT_EQ(scaledText(made), scaled);
    erase(made);

    // Diameter: the answer equal to the default becomes "<>".
    ClearOut();
    ASSERT_EQ(run(diameter, {"0,-44.75", "Text", "%%c" + typed, "3,-40"}), kResultNormal);
    made = newest();
    EXPECT_TRUE(printedStart("Specify dimension text <%%c" + typed + ">:"));
    EXPECT_TRUE(printed("Dimension Text : %%c" + typed));
    EXPECT_EQ(textOf(made), "<>");
    EXPECT_EQ(scaledText(made), "%%c" + scaled);
    erase(made);

    // Either note editor holds the text's own form and, accepted unchanged, keeps "<>".
    for (int oldEditor : {0, 1}) {
      SCOPED_TRACE(oldEditor ? "old note editor" : "in-place note editor");
      GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), oldEditor);
      ClearOut();
      ASSERT_EQ(run(linear, {"0,0", "30.5,0", "Note", "", "15,10"}), kResultNormal);
      made = newest();
      EXPECT_TRUE(printed("Edit text <" + QString::fromUtf8(row.stacked) + ">:"));
      EXPECT_EQ(textOf(made), "<>");
      EXPECT_EQ(scaledText(made), scaled);
      erase(made);
    }
    GetKySystemServices()->GetHostAppServices()->SetSetting(CKyString("OLDNOTEEDITOR"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, ShownValue,
                         ::testing::Values(Condition::kPlain, Condition::kFactor, Condition::kViewport,
                                           Condition::kChildStyles),
                         [](const ::testing::TestParamInfo<Condition>& info) { return nameOf(info.param); });
