// The linear, horizontal and vertical commands as the dimension builder's creators: what they ask
// of the creation filter, in which order, and what they do with the answers.
#include "CommandDimLinearFixture.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreationFilter.h"
#include <algorithm>

using dimtest::kHalfPi;
using dimtest::samePoint;

namespace {

typedef CKyRecordingCreationFilter::PointAnswer PointAnswer;
typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

std::vector<CKyString> ops(std::initializer_list<const char*> names) {
  std::vector<CKyString> out;
  for (const char* n : names) out.push_back(CKyString(n));
  return out;
}

// Takes the global names, which begin with an underscore, in list order, so order is part of what
// is compared.
QStringList globals(const CKyKeywordArray& keywords) {
  QStringList out;
  for (const CKyKeyword& k : keywords) out << k.global.qstring();
  return out;
}

// The three commands share one drawing with a line from (0,0) to (30,40), whose ends serve as the
// snapped points. One drawing per test also means that dimensions from earlier passes of a loop
// are still there.
class LinearCreators : public DimCommandFixture {
protected:
  void SetUp() override {
    DimCommandFixture::SetUp();
    m_line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0));
  }
  // The point of an end snap on the line.
  PointAnswer snapped(const OdGePoint3d& p) const {
    // An answer needs both the snap mode and the entity's path to describe a point on something;
    // the coordinates alone do not.
    PointAnswer answer;
    answer.info.point = p;
    answer.info.osnapMode = OdDb::kOsModeEnd;
    answer.info.mainEntity.path.push_back(m_line);
    return answer;
  }
  // The same answer without entity and snap mode, which leaves nothing to associate.
  static PointAnswer free(const OdGePoint3d& p) {
    PointAnswer answer;
    answer.info.point = p;
    return answer;
  }

  OdDbObjectId m_line;
  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimHor> horizontal;
  OdStaticRxObject<CKyCommandDimVer> vertical;
};

TEST_F(LinearCreators, SnappedFilterPointsAreAssociatedThroughTheFilter) {
  CKyRecordingCreationFilter filter;
  // The answers are used up in order, one for each GetPoint call.
  filter.pointAnswers = {snapped(OdGePoint3d(0, 0, 0)), snapped(OdGePoint3d(30, 40, 0))};
  ASSERT_EQ(create(linear, filter, {"15,50"}), kResultNormal);

  // The two points are asked one by one, after the keywords could be adjusted. The association is
  // written once the dimension is appended, and the message comes last, after the id.
  EXPECT_EQ(filter.Operations(), ops({"AdjustKeywords", "GetPoint", "GetPoint", "InitDimension", "SetKeywords",
                                      "SetKeywords", "AppendDimension", "WriteAssociation", "SetDimensionId",
                                      "ShowMessage"}));
  EXPECT_EQ(CKyString(filter.calls[1].text), CKyString("Specify first extension line position [Entity] <Entity>"));
  EXPECT_EQ(CKyString(filter.calls[2].text), CKyString("Specify second extension line position [Entity]"));
  // The placement at (15,50) is above both points, so the dimension is horizontal and measures the
  // 30 along X, not the 50 between the points.
  EXPECT_EQ(CKyString(filter.calls.back().text), CKyString("Dimension Text : 30.0000"));
  ASSERT_EQ(filter.keywordLists.size(), 2u);
  EXPECT_EQ(globals(filter.keywordLists[0]),
            QStringList({"_Angle", "_Horizontal", "_Note", "_Rotated", "_Text", "_Vertical"}));
  EXPECT_EQ(globals(filter.keywordLists[1]),
            QStringList({"_Angle", "_Horizontal", "_Note", "_Rotated", "_Text", "_Vertical", "_Mtext"}));

  // The second point takes the first point's reference as its last point.
  ASSERT_EQ(filter.associations.size(), 1u);
  const std::vector<PointInfo>& points = filter.associations[0];
  ASSERT_EQ(points.size(), 2u);
  // The first point has no point before it, which -1 marks. The 0 of the second is the index of
  // the first.
  EXPECT_EQ(points[0].lastPointRefIndex, -1);
  EXPECT_EQ(points[1].lastPointRefIndex, 0);
  EXPECT_EQ(points[1].mainEntity.path.last(), m_line);

  OdDbRotatedDimensionPtr dim = theRotated();
  ASSERT_FALSE(dim.isNull());
  EXPECT_EQ(filter.dimensionId, dim->objectId());
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(15, 50, 0)));
  EXPECT_TRUE(assocOf(dim.get()).isNull());  // the filter wrote it, not the command
}

TEST_F(LinearCreators, TheDrawingsSettingDecidesTheAssociationNotTheFilters) {
  struct Case {
    OdUInt8 drawing;
    OdInt16 filterMode;
    bool written;
  } cases[] = {{2, 0, true}, {1, 2, false}};
  for (const Case& c : cases) {
    db()->setDIMASSOC(c.drawing);
    CKyRecordingCreationFilter filter;
    filter.associativity = c.filterMode;
    filter.pointAnswers = {snapped(OdGePoint3d(0, 0, 0)), snapped(OdGePoint3d(30, 40, 0))};
    ASSERT_EQ(create(horizontal, filter, {"15,50"}), kResultNormal);
    EXPECT_EQ(filter.associations.size(), c.written ? 1u : 0u) << int(c.drawing);
    const std::vector<CKyString> names = filter.Operations();
    // The filter's own setting is not merely overruled; it is never asked for.
    EXPECT_EQ(std::count(names.begin(), names.end(), CKyString("GetAssociativity")), 0);
  }
}

TEST_F(LinearCreators, EachCreatorOrientsByItsKind) {
  struct Case {
    CKyDimensionBuilder::DimensionType type;
    CKyDimensionCreator* creator;
    double rotation;
  } cases[] = {{CKyDimensionBuilder::kHorizontal, &horizontal, 0.0},
               {CKyDimensionBuilder::kVertical, &vertical, kHalfPi},
               {CKyDimensionBuilder::kLinear, &linear, kHalfPi}};  // beside the points: the preview turns it
  for (const Case& c : cases) {
    CKyDimensionBuilder::SetCreator(c.creator, c.type);
    CKyRecordingCreationFilter filter;
    filter.pointAnswers = {free(OdGePoint3d(0, 0, 0)), free(OdGePoint3d(30, 40, 0))};
    // The point (50,20) is right of both points and between their heights, which turns the linear
    // dimension upright. The horizontal one keeps 0 at the same place.
    KyConsole().Input().SetLines({"50,20"});
    ASSERT_EQ(CKyDimensionBuilder::CreateDimension(c.type, context(), &filter), kResultNormal);
    CKyDimensionBuilder::RemoveCreator(c.type);
    // Earlier passes leave their dimensions in the drawing, so the newest is taken from the end of
    // the list.
    EXPECT_NEAR(OdDbRotatedDimensionPtr(dimensions().back())->rotation(), c.rotation, 1e-12) << int(c.type);
    EXPECT_TRUE(filter.associations.empty());
  }
}

TEST_F(LinearCreators, TheEntityOptionPicksThroughTheFilter) {
  CKyRecordingCreationFilter filter;
  filter.pointAnswers = {PointAnswer{kResultKeyword, {}}};  // Enter at the first point
  CKyRecordingCreationFilter::PickAnswer pick;
  pick.pickPoint = OdGePoint3d(15, 20, 0);
  pick.entity.path.push_back(m_line);
  filter.pickAnswers = {pick};
  // The placement left of the line at half its height makes the dimension vertical, so it measures
  // the 40 along Y.
  ASSERT_EQ(create(linear, filter, {"-10,20"}), kResultNormal);
  // One SelectCurve call stands in place of the second GetPoint, since the line gives both points.
  EXPECT_EQ(filter.Operations(), ops({"AdjustKeywords", "GetPoint", "SelectCurve", "InitDimension", "SetKeywords",
                                      "SetKeywords", "AppendDimension", "WriteAssociation", "SetDimensionId",
                                      "ShowMessage"}));
  EXPECT_EQ(CKyString(filter.calls[2].text), CKyString("Specify entity"));
  ASSERT_EQ(filter.pickRequests.size(), 1u);
  EXPECT_EQ(filter.pickRequests[0].classCount, 8);
  EXPECT_EQ(filter.pickRequests[0].flags, 0);
  const std::vector<PointInfo>& points = filter.associations.at(0);
  // The pick was at the middle of the line, yet the points are recorded as its start and end
  // snaps.
  EXPECT_EQ(points[0].osnapMode, OdDb::kOsModeStart);
  EXPECT_EQ(points[1].osnapMode, OdDb::kOsModeEnd);
  OdDbRotatedDimensionPtr dim = theRotated();
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(30, 40, 0)));
  EXPECT_NEAR(dim->measurement(), 40.0, 1e-9);
}

TEST_F(LinearCreators, APickThroughSomethingThatIsNoViewportIsRefused) {
  CKyRecordingCreationFilter filter;
  filter.pointAnswers = {PointAnswer{kResultKeyword, {}}};
  CKyRecordingCreationFilter::PickAnswer bogus, good;
  bogus.pickPoint = good.pickPoint = OdGePoint3d(15, 20, 0);
  bogus.entity.path.push_back(m_line);
  // The id is valid but belongs to a line, so it cannot be the viewport the pick went through. The
  // second answer is the same pick without it.
  bogus.viewportId = m_line;
  good.entity.path.push_back(m_line);
  filter.pickAnswers = {bogus, good};
  ASSERT_EQ(create(linear, filter, {"15,50"}), kResultNormal);
  // The refusal uses the message for a wrong kind of entity, and the pick is asked again.
  EXPECT_TRUE(printed("Entity selected is not a Line, Arc or Circle."));
  // The path holds the line alone, with no viewport put before it.
  EXPECT_EQ(filter.associations.at(0)[0].mainEntity.path.size(), 1u);
}

TEST_F(LinearCreators, AdjustedKeywordsAreSetOnTheUserInput) {
  CKyRecordingCreationFilter filter;
  // The list below takes the place of the command's own, and "_Smart" is a keyword the command
  // does not offer itself.
  filter.replaceKeywords = true;
  filter.replacementKeywords.push_back(CKyString("_Entity"), CKyString("Entity"));
  filter.replacementKeywords.push_back(CKyString("_Smart"), CKyString("Smart"));
  // Cancelling at the first point stops the run before a later prompt can set other keywords, so
  // the adjusted ones can still be read.
  filter.pointAnswers = {PointAnswer{kResultCancel, {}}};
  EXPECT_EQ(create(linear, filter, {}), kResultCancel);
  EXPECT_EQ(globals(io()->GetKeywords()), QStringList({"_Entity", "_Smart"}));
}

TEST_F(LinearCreators, TheFinalMessageGoesToTheFilterAlsoWhenTheTextIsAsked) {
  linear.setAskForText(true);
  CKyRecordingCreationFilter filter;
  filter.forwardToUserIO = false;
  filter.pointAnswers = {free(OdGePoint3d(0, 0, 0)), free(OdGePoint3d(30, 0, 0))};
  ASSERT_EQ(create(linear, filter, {"15,-10", "Gap"}), kResultNormal);
  // The message is the last call here, and it gives the measured length even though the dimension
  // carries the typed text "Gap".
  EXPECT_EQ(CKyString(filter.calls.back().text), CKyString("Dimension Text : 30.0000"));
  EXPECT_FALSE(printed("Dimension Text : 30.0000"));
  EXPECT_EQ(CKyString(theRotated()->dimensionText()), CKyString("Gap"));
}

TEST_F(LinearCreators, AFilterPromptResultOtherThanAPointEndsTheRun) {
  for (int result : {kResultCancel, kResultError, kResultNone}) {
    CKyRecordingCreationFilter filter;
    // The first point is good and the second answer fails, so the run is stopped halfway. The
    // filter's result is returned unchanged.
    filter.pointAnswers = {free(OdGePoint3d(0, 0, 0)), PointAnswer{result, {}}};
    EXPECT_EQ(create(vertical, filter, {"15,-10"}), result);
  }
  // Checked after the loop, so it covers the three runs together.
  EXPECT_TRUE(dimensions().empty());
}

}  // namespace
