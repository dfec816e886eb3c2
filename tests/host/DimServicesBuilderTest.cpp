// The dimension builder running a creator with the recording creation filter: registration by
// type, the filter's scripted answers and its record of the creator's calls.
#include "ServicesTestUtil.h"
#include "DbRotatedDimension.h"
#include "KyCommandContext.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreationFilter.h"
#include "KyDimensionCreator.h"
#include "KyUserIO.h"

using namespace services;

namespace {

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

// A two-point creator that hands every step it can to the filter, the way the builder's creators do.
class TwoPointCreator : public CKyDimensionCreator {
public:
  // Counted before anything can fail, so a run that is cancelled or refused still shows that the
  // builder reached this creator.
  int runs = 0;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override {
    ++runs;
    CKyUserIO* io = GetKyUserIO(context);
    if (!io || !filter) return kResultError;
    CKyDocument* doc = context->GetDocument();
    CKyKeywordArray keywords;
    keywords.push_back(CKyString("_Entity"), CKyString("Entity"));
    // The filter may change the list in place; only when it returns true does the creator pass the
    // list to the user input.
    if (filter->AdjustKeywords(keywords)) io->SetKeywords(0, keywords);
    PointInfo first, second;
    // A marker set before the filter fills in the point. The first test looks for it in the
    // association list, to show that the filter leaves this member as the caller set it.
    first.lastPointRefIndex = -1;
    int rc = filter->GetPoint(doc, CKyString("Specify first point"), nullptr, CKyString("Invalid"), first, nullptr);
    // Leaving here or after the second point means that no dimension has been created yet, so a
    // cancelled prompt has nothing to clean up.
    if (rc != kResultNormal) return rc;
    // The first point goes along as the reference point for the second prompt.
    rc = filter->GetPoint(doc, CKyString("Specify second point"), &first.point, CKyString("Invalid"), second, nullptr);
    if (rc != kResultNormal) return rc;
    OdSmartPtr<CKyDatabase> db(doc->GetDatabase());
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db);
    // Comes after the database defaults, so that they cannot overwrite what the filter sets.
    filter->InitDimension(dim, db, OdGeMatrix3d());
    dim->setXLine1Point(first.point);
    dim->setXLine2Point(second.point);
    // The dimension line lies 2 units above the second point: (10,0,0) puts it through (10,2,0).
    dim->setDimLinePoint(second.point + OdGeVector3d(0, 2, 0));
    filter->SetKeywords(io, 0, keywords);
    // The dimension has no object id until it has been added to the database, so this must come
    // before SetDimensionId and AcceptDimension, which are given the id.
    filter->AppendDimension(dim, db);
    filter->WriteAssociation(dim, {first, second});
    filter->SetDimensionId(dim->objectId());
    filter->ShowMessage(io, CKyString("Dimension Text : 10"));
    return filter->AcceptDimension(dim->objectId()) ? kResultNormal : kResultError;
  }
};

// Registers a TwoPointCreator as the linear creator around each test. The builder keeps the bare
// pointer, not a copy, so the registration must end before the fixture's member is destroyed.
class DimServicesBuilderTest : public ServicesFixture {
protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    context = CKyCommandContextPtr(new CKyCommandContext(document()));
    CKyDimensionBuilder::SetCreator(&creator, CKyDimensionBuilder::kLinear);
  }
  void TearDown() override {
    CKyDimensionBuilder::RemoveCreator(CKyDimensionBuilder::kLinear);
    // The context was made on the fixture's document, so it is let go before the base class tears
    // down.
    context.release();
    ServicesFixture::TearDown();
  }
  // A scripted point with an end point snap. Without an entity id the main entity's path stays
  // empty, as for a point picked in free space.
  static CKyRecordingCreationFilter::PointAnswer answer(const OdGePoint3d& p, const OdDbObjectId& on = OdDbObjectId()) {
    CKyRecordingCreationFilter::PointAnswer a;
    a.info.point = p;
    a.info.osnapMode = OdDb::kOsModeEnd;
    if (!on.isNull()) a.info.mainEntity.path.append(on);
    return a;
  }

  TwoPointCreator creator;
  CKyCommandContextPtr context;
};

TEST_F(DimServicesBuilderTest, TheBuilderRunsTheCreatorAndTheFilterAnswersAndRecords) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  CKyRecordingCreationFilter filter;
  // The answers are used up in order, one for each GetPoint call. Both name the same line, as if
  // its two ends had been picked.
  filter.pointAnswers = {answer(OdGePoint3d(0, 0, 0), line), answer(OdGePoint3d(10, 0, 0), line)};
  // Drops earlier output, so that the message looked for at the end must come from this run.
  ClearOut();
  ASSERT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &filter), kResultNormal);

  const std::vector<CKyString> expected = {
      CKyString("AdjustKeywords"), CKyString("GetPoint"),        CKyString("GetPoint"),
      CKyString("InitDimension"),  CKyString("SetKeywords"),     CKyString("AppendDimension"),
      CKyString("WriteAssociation"), CKyString("SetDimensionId"), CKyString("ShowMessage"),
      CKyString("AcceptDimension")};
  // Compares the whole sequence, so an extra, missing or reordered call in the creator fails here.
  // A change to the order in TwoPointCreator needs the same change in this list.
  EXPECT_EQ(filter.Operations(), expected);
  // Calls are indexed from 0 in the order above: 1 is the first GetPoint and 8 is ShowMessage.
  EXPECT_EQ(filter.calls[1].text.toUtf8(), "Specify first point");
  EXPECT_EQ(filter.calls[8].text.toUtf8(), "Dimension Text : 10");
  // The dimension went into model space and its id was handed over.
  OdDbRotatedDimensionPtr dim = odOpen<OdDbRotatedDimension>(filter.dimensionId);
  ASSERT_FALSE(dim.isNull());
  EXPECT_EQ(dim->ownerId(), db()->getModelSpaceId());
  // The points lie at x 0 and x 10 and the dimension is not rotated, so it measures 10.
  EXPECT_NEAR(dim->measurement(), 10.0, kTol);
  // The association list arrives as the creator passed it, the caller's last-point index kept.
  ASSERT_EQ(filter.associations.size(), 1u);
  ASSERT_EQ(filter.associations[0].size(), 2u);
  EXPECT_TRUE(filter.associations[0][0].mainEntity.path == ids({line}));
  EXPECT_EQ(filter.associations[0][0].lastPointRefIndex, -1);
  EXPECT_TRUE(samePoint(filter.associations[0][1].point, OdGePoint3d(10, 0, 0)));
  ASSERT_EQ(filter.keywordLists.size(), 1u);
  EXPECT_EQ(filter.keywordLists[0].GetGlobal(0).toUtf8(), "_Entity");
  // Keywords and the message also reached the user input.
  EXPECT_EQ(io()->GetKeywords().size(), 1);
  EXPECT_TRUE(out().join('\n').contains("Dimension Text : 10"));
}

TEST_F(DimServicesBuilderTest, UnscriptedPromptsCancelAndScriptedResultsPassThrough) {
  // With no answers scripted, the first GetPoint returns kResultCancel and the creator stops,
  // which leaves just two recorded calls.
  CKyRecordingCreationFilter cancelled;
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &cancelled), kResultCancel);
  EXPECT_EQ(cancelled.Operations(), (std::vector<CKyString>{CKyString("AdjustKeywords"), CKyString("GetPoint")}));

  CKyRecordingCreationFilter keyword;
  CKyRecordingCreationFilter::PointAnswer enter;
  // The first prompt gets a normal point and the second a keyword result. The point stored with
  // that result must not lead to a dimension, so the id stays null, while the empty answer list
  // shows that both prompts were reached.
  enter.result = kResultKeyword;
  enter.info.point = OdGePoint3d(99, 99, 0);
  keyword.pointAnswers = {answer(OdGePoint3d(1, 1, 0)), enter};
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &keyword), kResultKeyword);
  EXPECT_TRUE(keyword.dimensionId.isNull());
  EXPECT_TRUE(keyword.pointAnswers.empty());

  // A refused dimension: the creator reports it; replaced keywords are set on the user input.
  CKyRecordingCreationFilter refusing;
  refusing.pointAnswers = {answer(OdGePoint3d(0, 0, 0)), answer(OdGePoint3d(4, 0, 0))};
  // AcceptDimension then returns false, which the creator turns into kResultError after it has
  // made all its other calls.
  refusing.accept = false;
  refusing.replaceKeywords = true;
  refusing.replacementKeywords.push_back(CKyString("_Angle"), CKyString("Angle"));
  // With forwarding off, the message must not reach the output. The replaced keywords are still
  // expected at the user input, because the creator sets them there itself after AdjustKeywords.
  refusing.forwardToUserIO = false;
  ClearOut();
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &refusing), kResultError);
  ASSERT_EQ(refusing.keywordLists.size(), 1u);
  EXPECT_EQ(refusing.keywordLists[0].GetGlobal(0).toUtf8(), "_Angle");
  EXPECT_EQ(io()->GetKeywords().GetGlobal(0).toUtf8(), "_Angle");
  EXPECT_FALSE(out().join('\n').contains("Dimension Text"));
}

TEST_F(DimServicesBuilderTest, CreatorsAreKeptByTypeUntilRemoved) {
  CKyRecordingCreationFilter filter;
  EXPECT_EQ(CKyDimensionBuilder::GetCreator(CKyDimensionBuilder::kLinear), &creator);
  EXPECT_EQ(CKyDimensionBuilder::GetCreator(CKyDimensionBuilder::kAligned), nullptr);
  // A type without a creator and a missing context both give kResultError, and the run count of 0
  // shows that the registered creator was not called for either.
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kAligned, context, &filter), kResultError);
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, nullptr, &filter), kResultError);
  EXPECT_EQ(creator.runs, 0);

  TwoPointCreator other;
  // A second creator for the same type takes the place of the first, which is not run any more.
  CKyDimensionBuilder::SetCreator(&other, CKyDimensionBuilder::kLinear);
  // The result is ignored on purpose: the filter has no answers, so the run is cancelled, but it
  // has been counted by then.
  CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &filter);
  EXPECT_EQ(other.runs, 1);
  EXPECT_EQ(creator.runs, 0);
  // Also needed because the replacement is a local of this test and must not stay registered after
  // it. TearDown later removes the same type again, when nothing is registered for it.
  CKyDimensionBuilder::RemoveCreator(CKyDimensionBuilder::kLinear);
  EXPECT_EQ(CKyDimensionBuilder::GetCreator(CKyDimensionBuilder::kLinear), nullptr);
  EXPECT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kLinear, context, &filter), kResultError);

  // The kinds are one bit each, as the module registers them.
  const int kinds[] = {CKyDimensionBuilder::kHorizontal, CKyDimensionBuilder::kVertical, CKyDimensionBuilder::kLinear,
                       CKyDimensionBuilder::kAligned,    CKyDimensionBuilder::kAngular,  CKyDimensionBuilder::kDiameter,
                       CKyDimensionBuilder::kRadius,     CKyDimensionBuilder::kSmart};
  // The values are listed and not worked out from the index because 32 is left out: kDiameter at
  // index 5 is 64, while 1 << 5 would be 32.
  const int bits[] = {1, 2, 4, 8, 16, 64, 128, 256};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kinds[i], bits[i]);
}

// Calls the filter directly, without builder or creator, for the prompts that TwoPointCreator does
// not use.
TEST_F(DimServicesBuilderTest, TheFilterAnswersPicksAndBothPointsAtOnce) {
  CKyRecordingCreationFilter filter;
  CKyRecordingCreationFilter::PickAnswer pick;
  pick.pickPoint = OdGePoint3d(3, 0, 0);
  pick.entity.path.append(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  filter.pickAnswers = {pick};
  OdGePoint3d at;
  CKyDimensionCalculator::CAssocEntityInfo entity;
  OdDbObjectId viewport;
  EXPECT_EQ(filter.SelectCurve(context, nullptr, 0, 0, CKyKeywordArray(), CKyString("Specify entity"), at, entity,
                               viewport, nullptr, 0),
            kResultNormal);
  EXPECT_TRUE(samePoint(at, OdGePoint3d(3, 0, 0)));
  EXPECT_TRUE(entity.path == pick.entity.path);
  // The only scripted pick was used by the first call, so the second is cancelled, as an
  // unscripted point prompt is.
  EXPECT_EQ(filter.SelectCurve(context, nullptr, 0, 0, CKyKeywordArray(), CKyString("again"), at, entity, viewport,
                               nullptr, 0),
            kResultCancel);

  PointInfo first, second;
  bool rotated = false;
  double rotation = 0.0;
  // Until a test sets a result, the prompt for both points counts as cancelled.
  EXPECT_EQ(filter.GetDimensionPoints(first, second, rotated, rotation), kResultCancel);
  filter.dimensionPoints.result = kResultNormal;
  filter.dimensionPoints.second.point = OdGePoint3d(5, 5, 0);
  filter.dimensionPoints.rotated = true;
  filter.dimensionPoints.rotation = 0.5;
  // The scripted values come back through the reference arguments; rotated and rotation started as
  // false and 0, so the checks below cannot pass on leftovers.
  EXPECT_EQ(filter.GetDimensionPoints(first, second, rotated, rotation), kResultNormal);
  EXPECT_TRUE(rotated);
  EXPECT_DOUBLE_EQ(rotation, 0.5);
  EXPECT_TRUE(samePoint(second.point, OdGePoint3d(5, 5, 0)));
  filter.associativity = 1;
  EXPECT_EQ(filter.GetAssociativity(), 1);
}

}  // namespace
