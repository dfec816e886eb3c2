// Faults of the linear and aligned commands that are mended: placement with previews off, a
// rotation that outlived its run, a dimension line sent to the origin by an option, a retried pick
// that kept the failed pick's containers, a failed rotation prompt taken as 0, and a note over a
// preview the cursor turned that froze its value.
#include "CommandDimLinearFixture.h"
#include "KyDimensionCreationFilter.h"

using dimtest::samePoint;

namespace {

const double kDeg = 3.14159265358979323846 / 180.0;

typedef CKyRecordingCreationFilter::PointAnswer PointAnswer;

PointAnswer freePoint(const OdGePoint3d& p) {
  PointAnswer answer;
  answer.info.point = p;
  return answer;
}

class LinearFaults : public DimCommandFixture {
protected:
  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimRotated> rotated;
  OdStaticRxObject<CKyCommandDimAlign> aligned;
};

TEST_F(LinearFaults, WithPreviewsOffTheGivenPointStillPlacesTheDimensionLine) {
  GetKySystemServices()->GetHostAppServices()->SetDimPreview(false);
  ASSERT_EQ(run(linear, {"0,0", "30,40", "15,50"}), kResultNormal);
  OdDbRotatedDimensionPtr rotatedDim = theRotated();
  EXPECT_TRUE(samePoint(rotatedDim->dimLinePoint(), OdGePoint3d(15, 50, 0)));
  OdDbObjectPtr(rotatedDim->objectId().openObject(OdDb::kForWrite))->erase();

  ASSERT_EQ(run(aligned, {"0,0", "30,40", "20,10"}), kResultNormal);
  EXPECT_TRUE(samePoint(dimtest::dimLinePointOf(theDimension().get()), OdGePoint3d(20, 10, 0)));
}

TEST_F(LinearFaults, ARotationOfOneRunDoesNotFreezeTheBuildersNextRun) {
  ASSERT_EQ(run(linear, {"0,0", "30,40", "Rotated", "30", "15,50"}), kResultNormal);
  EXPECT_NEAR(OdDbRotatedDimensionPtr(dimensions().back())->rotation(), 30 * kDeg, 1e-12);

  CKyRecordingCreationFilter filter;
  filter.pointAnswers = {freePoint(OdGePoint3d(0, 0, 0)), freePoint(OdGePoint3d(30, 40, 0))};
  ASSERT_EQ(create(linear, filter, {"~10,50", "10,50"}), kResultNormal);
  // Above the points the preview turns it horizontal again.
  EXPECT_NEAR(OdDbRotatedDimensionPtr(dimensions().back())->rotation(), 0.0, 1e-12);
}

TEST_F(LinearFaults, TheRotatedCommandKeepsTheRotationItAskedFor) {
  ASSERT_EQ(run(rotated, {"30", "0,0", "30,40", "10,50", ""}), kResultNormal);
  EXPECT_NEAR(theRotated()->rotation(), 30 * kDeg, 1e-12);
}

// An orientation option of the linear command, and a keyword of the aligned one, leaves the
// dimension line where it was: the linear dimension's own (at its second point until placed), the
// aligned one's where the cursor last took the preview, or at the middle of its points.
TEST_F(LinearFaults, AnOrientationOptionKeepsTheDimensionLineWhereItWas) {
  const struct {
    CKyCommand* command;
    QStringList script;
    OdGePoint3d line;
  } cases[] = {
      {&linear, {"0,0", "30,40", "Horizontal"}, OdGePoint3d(30, 40, 0)},
      {&linear, {"0,0", "30,40", "Vertical"}, OdGePoint3d(30, 40, 0)},
      {&linear, {"0,0", "30,40", "Rotated", "30"}, OdGePoint3d(30, 40, 0)},
      {&linear, {"0,0", "30,40", "~45,20", "Horizontal"}, OdGePoint3d(30, 40, 0)},
      {&aligned, {"0,0", "30,40", "~20,10", "Angle", "30"}, OdGePoint3d(20, 10, 0)},
      {&aligned, {"0,0", "30,40", "~20,10", "Text", ""}, OdGePoint3d(20, 10, 0)},
      {&aligned, {"0,0", "30,40", "Note", ""}, OdGePoint3d(15, 20, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.join("|").toStdString());
    spy().shownLinePoints.clear();
    ASSERT_EQ(run(*c.command, c.script + QStringList({"45,20"})), kResultNormal);
    // The preview of the prompt after the option starts from the dimension line it had.
    ASSERT_EQ(spy().shownLinePoints.size(), 2u);
    EXPECT_TRUE(samePoint(spy().shownLinePoints[1], c.line))
        << spy().shownLinePoints[1].x << "," << spy().shownLinePoints[1].y;
  }
}

TEST_F(LinearFaults, AnAlignedOptionWithPreviewsOffKeepsTheDimensionLineAtTheMidpoint) {
  GetKySystemServices()->GetHostAppServices()->SetDimPreview(false);
  ASSERT_EQ(run(aligned, {"0,0", "30,40", "Text", "", "20,10"}), kResultNormal);
  ASSERT_EQ(spy().shownLinePoints.size(), 2u);
  EXPECT_TRUE(samePoint(spy().shownLinePoints[1], OdGePoint3d(15, 20, 0)));
}

TEST_F(LinearFaults, TheBuildersRotatedDimensionKeepsItsPlacementThroughTheTextStep) {
  aligned.setAskForText(true);
  CKyRecordingCreationFilter filter;
  filter.dimensionPoints.result = kResultNormal;
  filter.dimensionPoints.first.point = OdGePoint3d(0, 0, 0);
  filter.dimensionPoints.second.point = OdGePoint3d(30, 40, 0);
  filter.dimensionPoints.rotated = true;
  filter.dimensionPoints.rotation = 0.5;
  ASSERT_EQ(create(aligned, filter, {"~5,20", "5,20", ""}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(5, 20, 0)));
}

// Picks as the host's pick does: a pick with containers gives its whole path, one without keeps
// the leading ids of the record passed in and replaces its last id.
class LastIdPickFilter : public CKyRecordingCreationFilter {
public:
  int SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                  const CKyKeywordArray& keywords, const CKyString& prompt, OdGePoint3d& pickPoint,
                  CAssocEntityInfo& entity, OdDbObjectId& viewportId, std::vector<CKyTracker*>* trackers,
                  int flags) override {
    CAssocEntityInfo picked;
    const int r = CKyRecordingCreationFilter::SelectCurve(context, classes, classCount, keywordFlags, keywords, prompt,
                                                          pickPoint, picked, viewportId, trackers, flags);
    if (r != kResultNormal) return r;
    if (picked.path.size() > 1 || entity.path.isEmpty())
      entity.path = picked.path;
    else
      entity.path.last() = picked.path.last();
    entity.subentId = picked.subentId;
    entity.transform = picked.transform;
    return r;
  }
};

TEST_F(LinearFaults, ARetriedPickNamesOnlyTheNewEntity) {
  const OdDbObjectId block = addBlock(L"Label");
  const OdDbObjectId text = addText(OdGePoint3d(0, 0, 0), "A", block);
  const OdDbObjectId reference = addReference(block, OdGePoint3d(50, 0, 0));
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0));

  LastIdPickFilter filter;
  filter.pointAnswers = {PointAnswer{kResultKeyword, {}}};  // Enter: the Entity option
  CKyRecordingCreationFilter::PickAnswer onText, onLine;
  onText.pickPoint = OdGePoint3d(50.2, 0.2, 0);
  onText.entity.path.push_back(reference);
  onText.entity.path.push_back(text);
  onLine.pickPoint = OdGePoint3d(10, 0, 0);
  onLine.entity.path.push_back(line);
  filter.pickAnswers = {onText, onLine};

  ASSERT_EQ(create(linear, filter, {"15,-10"}), kResultNormal);
  EXPECT_TRUE(printed("Entity selected is not a Line, Arc or Circle."));
  ASSERT_EQ(filter.associations.size(), 1u);
  for (const CKyDimensionCalculator::CAssocPointInfo& p : filter.associations[0]) {
    ASSERT_EQ(p.mainEntity.path.size(), 1u);
    EXPECT_EQ(p.mainEntity.path.first(), line);
  }
}

TEST_F(LinearFaults, AFailedRotationPromptEndsTheCommand) {
  spy().angleResults = {kResultError};
  EXPECT_EQ(run(rotated, {"0,0", "30,0", "15,-10", ""}), kResultError);
  EXPECT_TRUE(out().filter("extension line").isEmpty());

  spy().angleResults = {kResultError};
  EXPECT_EQ(run(linear, {"0,0", "30,0", "Rotated", "15,-10"}), kResultError);
  EXPECT_TRUE(dimensions().empty());
}

}  // namespace

// The cursor turned the preview upright before Note: the editor offers the vertical distance the
// preview shows, and that value accepted unchanged stays the measurement.
TEST_F(LinearFaults, ANoteOverAPreviewTheCursorTurnedKeepsItsMeasurement) {
  ASSERT_EQ(run(linear, {"0,0", "10,5", "~15,2", "Note", "", "15,2"}), kResultNormal);
  EXPECT_TRUE(printed("Edit text <5.0000>:"));
  EXPECT_EQ(theRotated()->dimensionText(), OdString(L"<>"));
  EXPECT_TRUE(printed("Dimension Text : 5.0000"));
}
