// The aligned dimension command run by name: its two points, the Entity option, the placement
// options, cancelling and the settings of the drawing.
#include "CommandDimLinearFixture.h"
#include "DbMText.h"
#include "DbRasterImage.h"
#include <cmath>

using dimtest::samePoint;

namespace {

// Converts degrees as typed at the prompt to the radians that the dimension stores.
const double kDeg = 3.14159265358979323846 / 180.0;

class AlignedCommand : public DimCommandFixture {
protected:
  // Null both when there is no dimension and when the one found is of another class, so a test
  // that asserts on it also checks the kind.
  OdDbAlignedDimensionPtr theAligned() const {
    OdDbDimensionPtr d = theDimension();
    return d.isNull() ? OdDbAlignedDimensionPtr() : OdDbAlignedDimensionPtr(OdDbAlignedDimension::cast(d.get()));
  }
  OdStaticRxObject<CKyCommandDimAlign> aligned;
};

TEST_F(AlignedCommand, TwoPointsGiveAnAlignedDimensionStartingAtTheirMidpoint) {
  ASSERT_EQ(run(aligned, {"10,0", "10,20", "~20,10", "20,10"}), kResultNormal);
  ASSERT_EQ(spy().shownLinePoints.size(), 1u);
  // The preview starts at the midpoint of (10,0) and (10,20), before any cursor move has been
  // handled.
  EXPECT_TRUE(samePoint(spy().shownLinePoints[0], OdGePoint3d(10, 10, 0)));
  OdDbAlignedDimensionPtr dim = theAligned();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(10, 20, 0)));
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(20, 10, 0)));
  // The whole output is compared. The cursor move leaves no line in it, and the measurement is the
  // distance of 20 between the points.
  EXPECT_EQ(out(), QStringList({"Specify first extension line position [Entity] <Entity>: 10,0",
                                "Specify second extension line position [Entity]: 10,20",
                                "Specify dimension line position [Angle/Note/Text]: 20,10",
                                "Dimension Text : 20.0000"}));
}

TEST_F(AlignedCommand, EnterAtTheSecondPointEndsWithNothing) {
  // Enter means Entity only at the first prompt, where it is the default. Here it ends the run
  // with no result.
  EXPECT_EQ(run(aligned, {"0,0", ""}), kResultNone);
  // The second prompt lists Entity as well, but choosing it ends the run with the keyword result
  // instead of starting a pick.
  EXPECT_EQ(run(aligned, {"0,0", "Entity"}), kResultKeyword);
  EXPECT_TRUE(dimensions().empty());
}

TEST_F(AlignedCommand, ALinePickedWithTheOptionRunsFromStartToEnd) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0));
  // The pick is in the middle of the line, so the ends must come from the entity and not from the
  // point picked.
  ASSERT_EQ(run(aligned, {"Entity", "15,20", "0,20"}), kResultNormal);
  EXPECT_EQ(out().at(1), QString("Specify entity: 15,20"));  // no message before the first pick
  OdDbAlignedDimensionPtr dim = theAligned();
  EXPECT_NEAR(dim->measurement(), 50.0, 1e-9);
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
  ASSERT_FALSE(assoc.isNull());
  EXPECT_EQ(assoc->pointRef(0)->osnapType(), OdDb::kOsModeStart);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeEnd);
  // Both references name the same line and differ only in the snap type, start and end.
  EXPECT_EQ(refPath(assoc.get(), 0), refPath(assoc.get(), 1));
  EXPECT_EQ(refPath(assoc.get(), 0).last(), line);
}

TEST_F(AlignedCommand, ACircleGivesThePickedPointAndTheOppositeOne) {
  addCircle(OdGePoint3d(0, 0, 0), 5);
  // The empty first line takes the default, Entity. The pick lies 0.1 outside the circle and is
  // brought onto it, giving (5,0); the second point is the one across the centre, (-5,0).
  ASSERT_EQ(run(aligned, {"", "5.1,0", "0,8"}), kResultNormal);
  OdDbAlignedDimensionPtr dim = theAligned();
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(-5, 0, 0)));
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
  EXPECT_EQ(assoc->pointRef(0)->osnapType(), OdDb::kOsModeQuad);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeQuad);
}

TEST_F(AlignedCommand, AnImageGivesTheEdgeNearestThePick) {
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  // A square from (0,0) to (10,10). The pick at (9.9,5) is 0.1 from the right edge and 5 or more
  // from the others, so the edge from (10,0) to (10,10) is measured.
  image->setOrientation(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0));
  add(image);
  ASSERT_EQ(run(aligned, {"", "9.9,5", "20,5"}), kResultNormal);
  OdDbAlignedDimensionPtr dim = theAligned();
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(10, 10, 0)));
}

TEST_F(AlignedCommand, ATextIsRefusedAndEscapeAtThePickEndsTheCommand) {
  addText(OdGePoint3d(0, 0, 0), "Note");
  // The refused text does not end the command: it asks again, and only the escape does.
  EXPECT_EQ(run(aligned, {"", "0.3,0.3", "^C"}), kResultCancel);
  EXPECT_EQ(out(), QStringList({"Specify first extension line position [Entity] <Entity>:", "Specify entity: 0.3,0.3",
                                "Entity selected is not a Line, Arc or Circle.", "Specify entity: *Cancel*"}));
}

TEST_F(AlignedCommand, TheOptionsChangeTextAngleAndTextBeforeThePlacement) {
  // Each option returns to the placement prompt, so several can be given in a row before the
  // point.
  ASSERT_EQ(run(aligned, {"0,0", "30,40", "Angle", "30", "Text", "30.0000 mm", "~20,10", "20,10"}), kResultNormal);
  OdDbAlignedDimensionPtr dim = theAligned();
  EXPECT_NEAR(dim->textRotation(), 30 * kDeg, 1e-12);
  // The typed text stays as it is, because 30.0000 is not the measured 50.0000 and nothing in it
  // is replaced by angle brackets.
  EXPECT_EQ(CKyString(dim->dimensionText()), CKyString("30.0000 mm"));
  EXPECT_TRUE(out().contains("Specify dimension text <50.0000>: 30.0000 mm"));
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(20, 10, 0)));
}

TEST_F(AlignedCommand, TheHiddenMtextOptionOpensTheNoteEditor) {
  // The keyword is accepted although the prompt does not list it.
  ASSERT_EQ(run(aligned, {"0,0", "30,40", "Mtext", "<b>50.0000</b>", "20,10"}), kResultNormal);
  // The measured value inside the note becomes "<>", so the number still follows the dimension
  // while the markup around it is kept.
  EXPECT_EQ(CKyString(theAligned()->dimensionText()), CKyString("<b><></b>"));
  EXPECT_TRUE(out().contains("Specify dimension line position [Angle/Note/Text]: Mtext"));
  EXPECT_TRUE(out().contains("Edit text <50.0000>: <b>50.0000</b>"));
}

TEST_F(AlignedCommand, CancelAtEachPromptAddsNothing) {
  // Each script cancels at another prompt: first point, second point, placement, text angle and
  // text.
  const QStringList scripts[] = {
      {"^C"}, {"0,0", "^C"}, {"0,0", "30,0", "^C"}, {"0,0", "30,0", "Angle", "^C"}, {"0,0", "30,0", "Text", "^C"}};
  for (const QStringList& script : scripts) {
    EXPECT_EQ(run(aligned, script), kResultCancel) << script.join("|").toStdString();
    EXPECT_TRUE(dimensions().empty());
  }
}

TEST_F(AlignedCommand, AskForTextAsksAfterThePlacementAndPrintsNoMeasurement) {
  // The setting stays on the command object, so it holds for both runs below.
  aligned.setAskForText(true);
  ASSERT_EQ(run(aligned, {"0,0", "30,0", "15,-10", ""}), kResultNormal);
  EXPECT_TRUE(out().contains("Specify dimension text <30.0000>:"));
  EXPECT_TRUE(out().filter("Dimension Text :").isEmpty());
  EXPECT_TRUE(samePoint(theAligned()->dimLinePoint(), OdGePoint3d(15, -10, 0)));
  // The text is asked after the placement, yet a cancel there still adds nothing: the count stays
  // at the one dimension of the first run.
  EXPECT_EQ(run(aligned, {"0,0", "30,0", "15,-10", "^C"}), kResultCancel);
  EXPECT_EQ(dimensions().size(), 1u);
}

TEST_F(AlignedCommand, AssociationLayerAndExplodeFollowTheDrawingsSettings) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0));
  const OdDbObjectId layer = addLayer(L"Dims");
  // The layer is set by name in the drawing and is not made the current one, so the dimension can
  // only get it from this setting.
  db()->SetDimLayerName(CKyString("Dims"));
  db()->setDIMASSOC(1);
  // The "end" prefix forces an end snap, so the points could be associated. That nothing is
  // written is due to DIMASSOC being 1.
  ASSERT_EQ(run(aligned, {"end 0.1,0.1", "end 29.9,39.9", "20,10"}), kResultNormal);
  OdDbAlignedDimensionPtr dim = theAligned();
  EXPECT_TRUE(assocOf(dim.get()).isNull());
  EXPECT_EQ(dim->layerId(), layer);
  // The first dimension is removed so that the check for no dimensions after the exploded run is
  // about that run alone.
  OdDbObjectPtr(dim->objectId().openObject(OdDb::kForWrite))->erase();

  // Exploded, every piece lands on the layer for new dimensions, as the linear command's do.
  db()->setDIMASSOC(0);
  ASSERT_EQ(run(aligned, {"end 0.1,0.1", "end 29.9,39.9", "20,10"}), kResultNormal);
  EXPECT_TRUE(dimensions().empty());
  std::vector<OdDbEntityPtr> texts = entitiesOf(OdDbMText::desc());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(CKyString(texts[0]->layer()), CKyString("Dims"));
  for (const OdDbEntityPtr& piece : entitiesOf(OdDbLine::desc())) {
    // The measured line is of the same class as the pieces but was there before, on its own layer.
    if (piece->objectId() == line) continue;
    EXPECT_EQ(piece->layerId(), layer);
  }
  // The measurement is reported even though no dimension was kept.
  EXPECT_TRUE(printed("Dimension Text : 50.0000"));
}

}  // namespace
