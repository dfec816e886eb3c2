// The linear, horizontal, vertical and rotated dimension commands run by name: orientation, the
// placement options, the text, cancelling, association, explode, layer and child style.
#include "CommandDimLinearFixture.h"
#include "DbMText.h"
#include "KyDimensionCalculator.h"
#include <cmath>

using dimtest::kHalfPi;
using dimtest::samePoint;

namespace {

// Runs the commands from scripted input and compares the result code, the echoed prompts and the
// dimensions left in the drawing. Script entries answer the prompts in order: a point, a number, a
// keyword, an empty string for Enter or ^C for cancel, so a script must follow the order in which
// its command asks. Runs within one test add to the same drawing. Tests therefore use theRotated()
// after their first run and dimensions().back() for the newest dimension after several.
const double kDeg = 3.14159265358979323846 / 180.0;

// gtest builds a new fixture for every test, so a setting made on one of these command objects
// ends with its test. OdStaticRxObject lets a reference-counted class live as a plain member that
// its count does not delete.
class LinearCommands : public DimCommandFixture {
protected:
  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimHor> horizontal;
  OdStaticRxObject<CKyCommandDimVer> vertical;
  OdStaticRxObject<CKyCommandDimRotated> rotated;
};

// At rotation 0 the measurement is the horizontal distance, 30, and not the 50 between the points.
// The transcript is compared whole, so a changed option list or prompt order fails here.
TEST_F(LinearCommands, TwoPointsGiveARotatedDimensionAndReportItsText) {
  EXPECT_EQ(run(linear, {"0,0", "30,40", "15,50"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(30, 40, 0)));
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(15, 50, 0)));
  EXPECT_DOUBLE_EQ(dim->rotation(), 0.0);
  EXPECT_EQ(out(), QStringList({"Specify first extension line position [Entity] <Entity>: 0,0",
                                "Specify second extension line position [Entity]: 30,40",
                                "Specify dimension line position [Angle/Horizontal/Note/Rotated/Text/Vertical]: 15,50",
                                "Dimension Text : 30.0000"}));
}

// Placed inside the box of the two points the preview keeps the orientation the points gave.
TEST_F(LinearCommands, TheFirstOrientationComesFromThePoints) {
  struct Case {
    const char *first, *second, *place;
    double rotation;
  } cases[] = {
      {"0,0", "30,40", "10,10", 0.0},        // any two points: horizontal
      {"10,0", "10,20", "10,5", kHalfPi},    // the same x: vertical
      {"0,5", "30,5", "40,5", 0.0},          // the same y: horizontal even beside the points
  };
  for (const Case& c : cases) {
    // A new command object for each case, so an orientation reached in one run cannot carry into
    // the next.
    OdStaticRxObject<CKyCommandDimLinear> command;
    ASSERT_EQ(run(command, {c.first, c.second, c.place}), kResultNormal) << c.first;
    std::vector<OdDbEntityPtr> all = dimensions();
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(all.back().get());
    EXPECT_NEAR(dim->rotation(), c.rotation, 1e-12) << c.first << " " << c.second;
  }
}

// The calculator gives the inverse UCS matrix the negative of the UCS turn: with a = 0.3, u is
// -0.3, so horizontal expects 0.3 and vertical pi/2 + 0.3. The last check ties u to a, because the
// expected values themselves come from the calculator.
TEST_F(LinearCommands, HorizontalAndVerticalFollowTheUcsAndOfferFewerOptions) {
  const double a = 0.3;
  db()->setUCS(OdGePoint3d(0, 0, 0), OdGeVector3d(std::cos(a), std::sin(a), 0), OdGeVector3d(-std::sin(a), std::cos(a), 0));
  const double u = CKyDimensionCalculator::calcUcsXAngle(document()->GetInputPointManager()->GetUcsMatrix().inverse());
  struct Case {
    CKyCommand* command;
    double rotation;
  } cases[] = {{&horizontal, -u}, {&vertical, kHalfPi - u}};
  for (const Case& c : cases) {
    ASSERT_EQ(run(*c.command, {"0,0", "10,10", "50,-40"}), kResultNormal);
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(dimensions().back().get());
    EXPECT_NEAR(dim->rotation(), c.rotation, 1e-12) << CKyString(c.command->globalName()).toUtf8();
    EXPECT_TRUE(out().contains("Specify dimension line position [Angle/Note/Text]: 50,-40"));
  }
  // Horizontal in that UCS runs along its X axis.
  EXPECT_NEAR(-u, a, 1e-12);
}

// Measured along 30 degrees, points 10 apart on the X axis give 10 * cos(30) = 8.6603, the default
// at the text prompt. A command that asked for the text does not report it again at the end.
TEST_F(LinearCommands, RotatedAsksTheRotationFirstAndTheTextLast) {
  EXPECT_EQ(run(rotated, {"30", "0,0", "10,0", "20,20", "Gap"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  ASSERT_FALSE(dim.isNull());
  EXPECT_NEAR(dim->rotation(), 30 * kDeg, 1e-12);  // the cursor above the points does not make it horizontal
  EXPECT_EQ(CKyString(dim->dimensionText()), CKyString("Gap"));
  EXPECT_EQ(out().first(), QString("Specify dimension line rotation <0>: 30"));
  EXPECT_TRUE(out().last().startsWith("Specify dimension text <8.6603>: Gap"));
  EXPECT_FALSE(out().filter("Dimension Text :").size());
}

TEST_F(LinearCommands, EnterAtTheRotationPromptTakesTheShownZero) {
  EXPECT_EQ(run(rotated, {"", "0,0", "10,10", "20,5", ""}), kResultNormal);
  EXPECT_NEAR(theRotated()->rotation(), 0.0, 1e-12);  // beside the points, yet not vertical
}

// A cancel inside Angle, Text or Rotated ends the whole command, but one in the note editor
// returns to the placement prompt, so the Note script needs two ^C entries.
TEST_F(LinearCommands, CancelAtAnyPromptAddsNothing) {
  struct Case {
    CKyCommand* command;
    QStringList script;
  } cases[] = {
      {&linear, {"^C"}},
      {&linear, {"0,0", "^C"}},
      {&linear, {"0,0", "10,0", "^C"}},
      {&linear, {"", "^C"}},                             // the entity pick
      {&linear, {"0,0", "10,0", "Angle", "^C"}},
      {&linear, {"0,0", "10,0", "Text", "^C"}},
      {&linear, {"0,0", "10,0", "Rotated", "^C"}},
      {&linear, {"0,0", "10,0", "Horizontal", "^C"}},    // the placement asked again
      {&rotated, {"^C"}},
      {&rotated, {"0", "0,0", "10,0", "5,5", "^C"}},     // the text after the placement
      {&horizontal, {"0,0", "10,0", "Note", "^C", "^C"}},  // the note editor, then the placement
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(*c.command, c.script), kResultCancel) << c.script.join("|").toStdString();
    EXPECT_TRUE(dimensions().empty()) << c.script.join("|").toStdString();
  }
}

// The script still holds a point after ^C. A single output line shows that the command stopped at
// the rotation prompt and left the point unread.
TEST_F(LinearCommands, CancellingTheRotationAsksNoPoint) {
  EXPECT_EQ(run(rotated, {"^C", "0,0"}), kResultCancel);
  EXPECT_EQ(out().size(), 1);
}

// Enter at the first prompt leads to the entity pick, but the keyword at the second one stops the
// run with its own result code.
TEST_F(LinearCommands, AKeywordAtTheSecondPointEndsTheCommand) {
  EXPECT_EQ(run(linear, {"0,0", "Entity"}), kResultKeyword);
  EXPECT_TRUE(dimensions().empty());
}

// Without the keyword, a cursor at 30,5 would turn the line vertical, as it lies beside the
// points. The shorter option list shows that the orientation can no longer be chosen.
TEST_F(LinearCommands, HorizontalFixesTheOrientationForTheRestOfTheRun) {
  EXPECT_EQ(run(linear, {"0,0", "10,10", "Horizontal", "~30,5", "30,5"}), kResultNormal);
  EXPECT_DOUBLE_EQ(theRotated()->rotation(), 0.0);  // beside the points, still horizontal
  EXPECT_TRUE(out().contains("Specify dimension line position [Angle/Note/Text]: 30,5"));
}

TEST_F(LinearCommands, VerticalAndRotatedOptionsTurnTheDimensionLine) {
  EXPECT_EQ(run(linear, {"0,0", "10,10", "Vertical", "5,30"}), kResultNormal);
  EXPECT_NEAR(OdDbRotatedDimensionPtr(dimensions().back())->rotation(), kHalfPi, 1e-12);
  EXPECT_EQ(run(linear, {"0,0", "10,10", "Rotated", "45", "30,0"}), kResultNormal);
  EXPECT_NEAR(OdDbRotatedDimensionPtr(dimensions().back())->rotation(), 45 * kDeg, 1e-12);
  EXPECT_TRUE(out().contains("Specify dimension line rotation: 45"));
}

TEST_F(LinearCommands, TheTextAngleOptionTurnsTheTextAndEnterKeepsIt) {
  EXPECT_EQ(run(linear, {"0,0", "10,0", "Angle", "30", "Angle", "", "5,5"}), kResultNormal);
  EXPECT_NEAR(theRotated()->textRotation(), 30 * kDeg, 1e-12);
  EXPECT_EQ(out().filter("Specify text angle").size(), 2);
}

// A measurement typed back in either case leaves the stored text empty, so the dimension goes on
// showing its live value. A stored copy would stay the same when the points move.
TEST_F(LinearCommands, TypedTextOverridesUnlessItIsTheMeasurementInAnotherCase) {
  db()->setDIMLUNIT(1);  // scientific: the measurement has a letter
  struct Case {
    const char* typed;
    const char* text;
  } cases[] = {{"3.0000e+01", ""}, {"3.0000E+01", ""}, {"30 mm", "30 mm"}, {"", ""}};
  for (const Case& c : cases) {
    ASSERT_EQ(run(linear, {"0,0", "30,0", "Text", c.typed, "5,5"}), kResultNormal) << c.typed;
    EXPECT_EQ(CKyString(OdDbDimensionPtr(dimensions().back())->dimensionText()), CKyString(c.text)) << c.typed;
  }
  // This line comes from the third of the four runs, so out() has to keep the output of earlier
  // runs.
  EXPECT_TRUE(out().contains("Specify dimension text <3.0000E+01>: 30 mm"));
}

// The measurement inside the note becomes <>, the placeholder a dimension fills with its current
// value, so the number stays live while the words around it are fixed.
TEST_F(LinearCommands, TheHiddenMtextOptionEditsTheTextAsANote) {
  EXPECT_EQ(run(linear, {"0,0", "30,0", "Mtext", "about 30.0000 mm", "5,5"}), kResultNormal);
  EXPECT_EQ(CKyString(theRotated()->dimensionText()), CKyString("about <> mm"));
  EXPECT_EQ(run(linear, {"0,0", "30,0", "Note", "^C", "5,5"}), kResultNormal);  // a cancelled note changes nothing
  EXPECT_EQ(CKyString(OdDbDimensionPtr(dimensions().back())->dimensionText()), CKyString(""));
}

// A drawing whose DIMTXT is 0 or below (set through the drawing itself: no prompt takes such a
// height) still edits a note and places its dimension, the note at its text style's height.
TEST_F(LinearCommands, ANoteWithoutATextHeightStillPlacesItsDimension) {
  for (double height : {0.0, -1.0}) {
    db()->setDIMTXT(height);
    EXPECT_EQ(run(linear, {"0,0", "30,0", "Note", "about 30.0000 mm", "15,-10"}), kResultNormal) << height;
    EXPECT_EQ(CKyString(OdDbDimensionPtr(dimensions().back())->dimensionText()), CKyString("about <> mm")) << height;
  }
}

// The empty entry answers the placement prompt and opens the text prompt. The placement is then
// asked again and takes 5,5.
TEST_F(LinearCommands, AskForTextTakesEnterAtThePlacementAsTheTextStep) {
  linear.setAskForText(true);
  EXPECT_EQ(run(linear, {"0,0", "30,0", "", "Thirty", "5,5"}), kResultNormal);
  EXPECT_EQ(CKyString(theRotated()->dimensionText()), CKyString("Thirty"));
  EXPECT_EQ(out().filter("Specify dimension text").size(), 1);  // not asked again after the placement
  EXPECT_TRUE(out().filter("Dimension Text :").isEmpty());
}

// The picks lie 0.1 off the line's ends and reach them through the end snap, which gives each
// point an entity to refer to. Flag 3 is bit 1 for the first point plus bit 2 for the second.
TEST_F(LinearCommands, AssociationIsWrittenAtSettingTwoOnly) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0));
  for (int setting : {2, 1}) {
    db()->setDIMASSOC(static_cast<OdUInt8>(setting));
    ASSERT_EQ(run(linear, {"end 0.1,0.1", "end 29.9,0.1", "15,-10"}), kResultNormal);
    OdDbDimensionPtr dim = OdDbDimension::cast(dimensions().back().get());
    OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
    if (setting == 2) {
      ASSERT_FALSE(assoc.isNull());
      EXPECT_EQ(assoc->assocFlag(), 3);
      EXPECT_EQ(refPath(assoc.get(), 0).last(), line);
      EXPECT_EQ(refPath(assoc.get(), 1).last(), line);
    } else {
      EXPECT_TRUE(assoc.isNull());
    }
  }
}

TEST_F(LinearCommands, SettingZeroAppendsTheExplodedPiecesWithTheMessage) {
  db()->setDIMASSOC(0);
  addLayer(L"Dims");
  db()->SetDimLayerName(CKyString("Dims"));
  EXPECT_EQ(run(linear, {"0,0", "30,0", "15,-10"}), kResultNormal);
  EXPECT_TRUE(dimensions().empty());
  // This takes entities of every class, so the layer check needs a drawing that was empty before
  // the run. The loop would pass on an empty list, which the MText check rules out.
  std::vector<OdDbEntityPtr> pieces = entitiesOf(OdDbEntity::desc());
  EXPECT_FALSE(entitiesOf(OdDbMText::desc()).empty());
  for (const OdDbEntityPtr& piece : pieces) EXPECT_EQ(CKyString(piece->layer()), CKyString("Dims"));
  EXPECT_TRUE(printed("Dimension Text : 30.0000"));
}

TEST_F(LinearCommands, NewDimensionsGoOnTheDimensionLayer) {
  const OdDbObjectId layer = addLayer(L"Dims");
  db()->SetDimLayerName(CKyString("Dims"));
  ASSERT_EQ(run(vertical, {"0,0", "0,30", "-10,15"}), kResultNormal);
  EXPECT_EQ(theRotated()->layerId(), layer);
}

// The name is compared with its case, so standard$0 is passed over and the parent style is used,
// as it is for a child with another suffix.
TEST_F(LinearCommands, TheLinearChildStyleIsTakenByItsExactName) {
  struct Case {
    const wchar_t* child;
    const char* taken;
  } cases[] = {{L"Standard$0", "Standard$0"}, {L"standard$0", "Standard"}, {L"Standard$2", "Standard"}};
  for (const Case& c : cases) {
    const OdDbObjectId child = addDimStyle(c.child);
    ASSERT_EQ(run(horizontal, {"0,0", "30,0", "15,-10"}), kResultNormal);
    OdDbDimensionPtr dim = OdDbDimension::cast(dimensions().back().get());
    OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(dim->dimensionStyle().openObject().get());
    EXPECT_EQ(CKyString(style->getName()), CKyString(c.taken));
    // Symbol names are unique without regard to case, so this child has to be gone before the next
    // case adds standard$0.
    OdDbObjectPtr(child.openObject(OdDb::kForWrite))->erase();
  }
}

}  // namespace
