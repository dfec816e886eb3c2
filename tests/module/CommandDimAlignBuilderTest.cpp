// The aligned command as the dimension builder's aligned creator: both points (and possibly a
// rotation) come from the creation filter, which also takes the keyword lists, the appending, the
// association, the message and the new id.
#include "CommandDimLinearFixture.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreationFilter.h"

using dimtest::samePoint;

namespace {

// Converts the names to the filter's string type, so a whole run can be compared at once, with the
// order and number of the calls included.
std::vector<CKyString> ops(std::initializer_list<const char*> names) {
  std::vector<CKyString> out;
  for (const char* n : names) out.push_back(CKyString(n));
  return out;
}

class AlignedCreator : public DimCommandFixture {
protected:
  // The points are 50 apart (30 and 40 along the axes). The flag decides whether the rotation
  // counts; with it false the dimension follows the two points.
  void givePoints(CKyRecordingCreationFilter& filter, bool rotated, double rotation = 0.0) const {
    filter.dimensionPoints.result = kResultNormal;
    filter.dimensionPoints.first.point = OdGePoint3d(0, 0, 0);
    filter.dimensionPoints.second.point = OdGePoint3d(30, 40, 0);
    filter.dimensionPoints.rotated = rotated;
    filter.dimensionPoints.rotation = rotation;
  }
  // A static object is not deleted when its last smart pointer goes, so it can be a member and be
  // handed over by address.
  OdStaticRxObject<CKyCommandDimAlign> aligned;
};

TEST_F(AlignedCreator, TwoGivenPointsAndARotationMakeARotatedDimension) {
  CKyDimensionBuilder::SetCreator(&aligned, CKyDimensionBuilder::kAligned);
  CKyRecordingCreationFilter filter;
  givePoints(filter, true, 0.5);
  // Lines that begin with "~" only move the cursor; the last one places the dimension line.
  KyConsole().Input().SetLines({"~60,20", "~15,60", "60,20"});
  ASSERT_EQ(CKyDimensionBuilder::CreateDimension(CKyDimensionBuilder::kAligned, context(), &filter), kResultNormal);
  // The registration outlives the test while the creator is a member of the fixture, so it has to
  // be taken back.
  CKyDimensionBuilder::RemoveCreator(CKyDimensionBuilder::kAligned);

  // The points come from a single call, so there is no GetPoint, and free points leave out
  // WriteAssociation. The new id is handed over last, after the message.
  EXPECT_EQ(filter.Operations(), ops({"GetDimensionPoints", "InitDimension", "SetKeywords", "SetKeywords",
                                      "SetKeywords", "AppendDimension", "ShowMessage", "SetDimensionId"}));
  OdDbRotatedDimensionPtr dim = theRotated();
  ASSERT_FALSE(dim.isNull());
  EXPECT_DOUBLE_EQ(dim->rotation(), 0.5);  // the cursor beside and above the points changed nothing
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(60, 20, 0)));
  EXPECT_EQ(filter.dimensionId, dim->objectId());
  EXPECT_TRUE(filter.associations.empty());  // free points: nothing to associate
  EXPECT_TRUE(out().contains("Specify dimension line position [Angle/Note/Text]: 60,20"));
}

TEST_F(AlignedCreator, WithoutARotationTheDimensionIsAligned) {
  CKyRecordingCreationFilter filter;
  givePoints(filter, false);
  ASSERT_EQ(create(aligned, filter, {"20,10"}), kResultNormal);
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::cast(theDimension().get());
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->dimLinePoint(), OdGePoint3d(20, 10, 0)));
  // The size is asserted first because the lists are indexed below.
  ASSERT_EQ(filter.keywordLists.size(), 3u);
  EXPECT_EQ(filter.keywordLists[0].size(), 3);
  EXPECT_EQ(filter.keywordLists[1].size(), 4);  // with Mtext, accepted but not shown
  EXPECT_EQ(CKyString(filter.keywordLists[1].GetGlobal(3)), CKyString("_Mtext"));
}

TEST_F(AlignedCreator, SnappedPointsAreAssociatedThroughTheFilterWhenTheDrawingSaysSo) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0));
  for (OdUInt8 setting : {OdUInt8(2), OdUInt8(1)}) {
    db()->setDIMASSOC(setting);
    CKyRecordingCreationFilter filter;
    // The filter says 2 in both passes, so only the drawing's DIMASSOC can explain a different
    // outcome.
    filter.associativity = 2;
    givePoints(filter, false);
    // One snapped point is enough to have the association written; the second point stays free.
    filter.dimensionPoints.first.mainEntity.path.push_back(line);
    filter.dimensionPoints.first.osnapMode = OdDb::kOsModeEnd;
    ASSERT_EQ(create(aligned, filter, {"20,10"}), kResultNormal);
    // Counts the calls that wrote an association, not the points in them.
    EXPECT_EQ(filter.associations.size(), setting == 2 ? 1u : 0u);
  }
}

TEST_F(AlignedCreator, AFilterThatGivesNoPointsEndsTheRunBeforeAnyPrompt) {
  CKyRecordingCreationFilter filter;
  filter.dimensionPoints.result = kResultCancel;
  EXPECT_EQ(create(aligned, filter, {"20,10"}), kResultCancel);
  // The run stops at the first call, before a dimension is initialised or a keyword list set.
  EXPECT_EQ(filter.Operations(), ops({"GetDimensionPoints"}));
  EXPECT_TRUE(out().isEmpty());
  EXPECT_TRUE(dimensions().empty());
}

TEST_F(AlignedCreator, TheMessageGoesToTheFilterAlsoWhenTheTextIsAsked) {
  aligned.setAskForText(true);
  CKyRecordingCreationFilter filter;
  // The message is then kept in the filter's record only, which lets the test tell the filter from
  // the console.
  filter.forwardToUserIO = false;
  givePoints(filter, false);
  ASSERT_EQ(create(aligned, filter, {"20,10", "Fifty"}), kResultNormal);
  // ShowMessage is the last call but one, since the aligned creator reports the id after it. The
  // message holds the measured 50, not the typed text.
  EXPECT_EQ(CKyString(filter.calls[filter.calls.size() - 2].text), CKyString("Dimension Text : 50.0000"));
  EXPECT_FALSE(printed("Dimension Text : 50.0000"));
  EXPECT_EQ(CKyString(theDimension()->dimensionText()), CKyString("Fifty"));
}

}  // namespace
