// The override command's value prompt, the host validator's ranges and the apply and clearing steps
// on objects that do not open.
#include "CoreFixture.h"
#include "KyCommandDimOverride.h"
#include "KyDimVariables.h"
#include "KySetVarValidator.h"
#include "KyUserIO.h"
#include "DbBlockTableRecord.h"
#include "DbMText.h"
#include "DbLeader.h"

namespace {

class DimOverride : public CoreFixture {
protected:
  CKyUserIO* io() { return GetKyUserIO(context()); }
  int ask(const char* name, CKyResBufVariant& value) {
    return CKyCommandDimOverride::AutoPrompt(context(), io(), OdString(CKyString(name).toOdString()), value);
  }
  // The height of the first text of a dimension's block; 0 without one.
  static double blockTextHeight(const OdDbObjectId& dimId) {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(dimId);
    OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(dim->dimBlockId());
    if (block.isNull()) return 0.0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdDbMTextPtr text = odOpen<OdDbMText>(it->objectId())) return text->textHeight();
    return 0.0;
  }
};

// Enter at the on/off prompt gives nothing, as at the other value prompts, so the drawing's state
// is not collected over an object's own; an answer gives its state.
TEST_F(DimOverride, EnterAtOnOffCollectsNothing) {
  const struct {
    bool current;
    const char* answer;
    int result;
    bool expected;
  } cases[] = {{true, "", kResultKeyword, false}, {false, "", kResultKeyword, false},
               {false, "!none", kResultNone, false}, {false, "ON", kResultNormal, true},
               {true, "OFf", kResultNormal, false},  {false, "1", kResultNormal, true},
               {true, "0", kResultNormal, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    db()->setDIMTOFL(c.current);
    Script({c.answer});
    CKyResBufVariant value;
    EXPECT_EQ(ask("DIMTOFL", value), c.result);
    if (c.result == kResultNormal) {
      ASSERT_NE(value.resBuf(), nullptr);
      EXPECT_EQ(bool(value), c.expected);
    }
    EXPECT_EQ(db()->getDIMTOFL(), c.current);  // the prompt sets no variable of the drawing
  }
  // Through the command: Enter at the on/off prompt, then Enter, asks for no object.
  Script({"DIMTOFL", "", ""});
  OdStaticRxObject<CKyCommandDimOverride> command;
  EXPECT_EQ(command.Execute(context()), kResultNormal);
  EXPECT_TRUE(out().filter("Specify dimension:").isEmpty());
}

// Each variable keeps the range of the width its record stores it at: a signed 8-bit range would
// refuse 200 for DIMZIN, and a narrowing store would turn 40000 for DIMJUST into a negative number.
TEST_F(DimOverride, IntegersAreJudgedAndKeptAtTheirOwnWidth) {
  const CKySetVarValidator* validator = CKySetVarValidator::GetValidator();
  const struct {
    const char* name;
    int type;
    int value;
    bool valid;
  } cases[] = {{"DIMZIN", OdResBuf::kDxfInt8, 200, true},    {"DIMZIN", OdResBuf::kDxfInt8, 300, false},
               {"DIMZIN", OdResBuf::kDxfInt8, -1, false},    {"DIMJUST", OdResBuf::kRtShort, 40000, true},
               {"DIMJUST", OdResBuf::kRtShort, -1, false},   {"DIMADEC", OdResBuf::kRtShort, -1, true},
               {"DIMADEC", OdResBuf::kRtShort, 40000, false}};
  for (const auto& c : cases) {
    OdResBufPtr rb = OdResBuf::newRb(c.type);
    rb->setInt64(c.value);
    EXPECT_EQ(validator->IsValid(CKyString(c.name), rb.get(), db()), c.valid) << c.name << " " << c.value;
  }
  Script({"300", "200"});
  CKyResBufVariant zin;
  EXPECT_EQ(ask("DIMZIN", zin), kResultNormal);
  EXPECT_EQ(static_cast<unsigned char>(zin), 200);
  Script({"40000"});
  CKyResBufVariant just;
  EXPECT_EQ(ask("DIMJUST", just), kResultNormal);
  EXPECT_EQ(static_cast<unsigned short>(just), 40000);
  // The drawing's value is shown at its full width too.
  db()->setDIMJUST(40000);
  ClearOut();
  Script({"", "^C"});
  EXPECT_EQ(ask("DIMJUST", just), kResultKeyword);
  EXPECT_FALSE(out().filter("<40000>").isEmpty()) << out().join('\n').toStdString();
}

TEST_F(DimOverride, ARefusedValueIsAskedAgainUntilTheScriptEndsWithNothingChanged) {
  Script({"NOSUCH", "NOTEITHER"});
  CKyResBufVariant value;
  EXPECT_EQ(ask("DIMBLK", value), kResultCancel);
  EXPECT_EQ(value.resBuf(), nullptr);
  EXPECT_EQ(out().filter("Cannot set DIMBLK to that value.").size(), 2);
}

TEST_F(DimOverride, ObjectsThatDoNotOpenAreSkipped) {
  const OdDbObjectId erased = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  odOpen<OdDbDimension>(erased, OdDb::kForWrite)->erase();
  const OdDbObjectId line = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(9, 5, 0));
  const OdDbObjectId dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  const OdDbObjectIdArray selected = kytest::ids({erased, OdDbObjectId(), line, dim});

  DimOverrideMap values;
  values.emplace(CKyString("TXT"), CKyResBufVariant(OdResBuf::newRb(OdResBuf::kRtDouble, 0.5), db()));
  CKyCommandDimOverride::applyOverrides(selected, values);
  EXPECT_DOUBLE_EQ(odOpen<OdDbDimension>(dim)->dimtxt(), 0.5);
  // The block is drawn again with the new height.
  EXPECT_DOUBLE_EQ(blockTextHeight(dim), 0.5);

  CKyCommandDimOverride::clearOverrides(selected);
  EXPECT_DOUBLE_EQ(odOpen<OdDbDimension>(dim)->dimtxt(), 0.18);
  EXPECT_TRUE(odOpen<OdDbDimension>(dim)->dimVarOverrides().isEmpty());
  EXPECT_DOUBLE_EQ(blockTextHeight(dim), 0.18);
}

}  // namespace

namespace {

// One collected value reaches every selected object; each keeps its own style and other values.
TEST_F(DimOverride, ObjectsOfDifferentStylesEachKeepTheirOtherValues) {
  const OdDbObjectId narrow = addDimStyle(L"Narrow");
  const OdDbObjectId first = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  const OdDbObjectId second = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 8, 0), OdGePoint3d(-3, 4, 0));
  {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(first, OdDb::kForWrite);
    dim->setDimasz(0.5);
  }
  {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(second, OdDb::kForWrite);
    dim->setDimensionStyle(narrow);
    dim->setDimexe(0.7);
  }
  DimOverrideMap values;
  OdResBufPtr adec = OdResBuf::newRb(OdResBuf::kRtShort);
  adec->setInt64(3);
  values.emplace(CKyString("ADEC"), CKyResBufVariant(adec, db()));
  CKyCommandDimOverride::applyOverrides(kytest::ids({first, second}), values);

  OdDbDimensionPtr a = odOpen<OdDbDimension>(first), b = odOpen<OdDbDimension>(second);
  EXPECT_EQ(a->dimadec(), 3);
  EXPECT_EQ(b->dimadec(), 3);
  EXPECT_DOUBLE_EQ(a->dimasz(), 0.5);
  EXPECT_DOUBLE_EQ(b->dimasz(), 0.18);
  EXPECT_DOUBLE_EQ(a->dimexe(), 0.18);
  EXPECT_DOUBLE_EQ(b->dimexe(), 0.7);
  EXPECT_EQ(b->dimensionStyle(), narrow);
}

// Clearing gives a dimension without a style the drawing's standard style.
TEST_F(DimOverride, ClearingAStylelessDimensionGivesItTheStandardStyle) {
  const OdDbObjectId dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  {
    OdDbDimensionPtr d = odOpen<OdDbDimension>(dim, OdDb::kForWrite);
    d->setDimensionStyle(OdDbObjectId());
    d->setDimtxt(0.9);
  }
  CKyCommandDimOverride::clearOverrides(kytest::ids({dim}));
  OdDbDimensionPtr d = odOpen<OdDbDimension>(dim);
  EXPECT_EQ(d->dimensionStyle(), db()->getDimStyleStandardId());
  EXPECT_TRUE(d->dimVarOverrides().isEmpty());
  EXPECT_DOUBLE_EQ(d->dimtxt(), 0.18);
}

}  // namespace

namespace {

// The value prompt refuses what SETVAR refuses: a real beyond the drawing's reach, a value that
// cannot draw (a text height of 0, a jog of 45 radians); the jog angle is typed in degrees.
TEST_F(DimOverride, TheValuePromptRefusesWhatCannotDraw) {
  const struct {
    const char* name;
    QStringList answers;
    int refusals;
  } cases[] = {{"DIMGAP", {"-1e99", "-0.5"}, 1},   {"DIMTXT", {"0", "-1", "0.2"}, 2},
               {"DIMJOGANG", {"0", "100", "30"}, 2}, {"DIMLWD", {"7", "13"}, 1},
               {"DIMDEC", {"9", "3"}, 1},          {"DIMBLK", {"*Model_Space", "."}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearOut();
    Script(c.answers);
    CKyResBufVariant value;
    EXPECT_EQ(ask(c.name, value), kResultNormal);
    EXPECT_EQ(out().filter(QString("Cannot set %1 to that value.").arg(c.name)).size(), c.refusals);
  }
  const CKySetVarValidator* validator = CKySetVarValidator::GetValidator();
  EXPECT_FALSE(validator->IsValid(CKyString("DIMGAP"), OdResBuf::newRb(OdResBuf::kRtDouble, -1e99).get(), db()));
  EXPECT_TRUE(validator->IsValid(CKyString("DIMGAP"), OdResBuf::newRb(OdResBuf::kRtDouble, -1e50).get(), db()));
  Script({"30"});
  CKyResBufVariant jog;
  ask("DIMJOGANG", jog);
  EXPECT_NEAR(double(jog), 30.0 * kytest::kPi / 180.0, 1e-12);
}

// The colour prompt shows the drawing's colour; the text prompt shows the text as its default:
// Enter takes it, "." gives no text, and Enter at an empty text collects nothing.
TEST_F(DimOverride, TheColourAndTextPromptsShowTheirValues) {
  Script({"^C"});
  CKyResBufVariant color;
  EXPECT_EQ(ask("DIMCLRD", color), kResultCancel);
  EXPECT_FALSE(out().filter("Specify new value for dimension variable <BYBLOCK>").isEmpty()) << out().join('\n').toStdString();
  db()->setDIMPOST(L"<> mm");
  db()->setDIMAPOST(L"");
  const struct {
    const char* variable;
    const char* answer;
    int result;
    const char* prompt;
    const char* text;
  } cases[] = {{"DIMPOST", "", kResultNormal, " <<> mm>", "<> mm"},
               {"DIMPOST", ".", kResultNormal, " <<> mm>", ""},
               {"DIMPOST", "<> in", kResultNormal, " <<> mm>", "<> in"},
               {"DIMAPOST", "", kResultKeyword, "", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 %2").arg(c.variable, c.answer).toStdString());
    ClearOut();
    Script({c.answer});
    CKyResBufVariant post;
    EXPECT_EQ(ask(c.variable, post), c.result);
    const QString line = QString("Specify new value for dimension variable%1: %2").arg(c.prompt, c.answer);
    EXPECT_TRUE(out().contains(line.trimmed())) << out().join('\n').toStdString();
    if (c.text) {
      EXPECT_EQ(OdString(post), OdString(c.text));
    }
  }
}

}  // namespace
