// The ordinate command beyond what the scenarios show: the measured text of its options follows the
// datum the preview shows, and its final message reports the value the dimension shows.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimOrdinate.h"
#include "DbOrdinateDimension.h"

namespace {

class OrdinateCommand : public DimCommandFixture {
protected:
  OdDbOrdinateDimensionPtr theOrdinate() const {
    OdDbDimensionPtr d = theDimension();
    return d.isNull() ? OdDbOrdinateDimensionPtr() : OdDbOrdinateDimensionPtr(OdDbOrdinateDimension::cast(d.get()));
  }
  OdStaticRxObject<CKyCommandDimOrdinate> ordinate;
};

}  // namespace

// After the cursor turned the leader to the other datum, the Note option offers that datum's value,
// and the value in the edited note stays the measurement ("<>") rather than becoming fixed text.
TEST_F(OrdinateCommand, TheNoteMeasuresTheDatumThePreviewShows) {
  ASSERT_EQ(run(ordinate, {"10,5", "~18,6", "Note", "5.0000 mm", "18,6"}), kResultNormal);
  EXPECT_TRUE(printed("Edit text <5.0000>: 5.0000 mm"));
  ASSERT_FALSE(theOrdinate().isNull());
  EXPECT_TRUE(theOrdinate()->isUsingYAxis());
  EXPECT_EQ(theOrdinate()->dimensionText(), OdString(L"<> mm"));
}

// The final message reports the value as the dimension shows it: the distance from the origin,
// without sign.
TEST_F(OrdinateCommand, TheMessageReportsTheValueTheDimensionShows) {
  ASSERT_EQ(run(ordinate, {"-10,5", "-10,12"}), kResultNormal);
  ASSERT_FALSE(theOrdinate().isNull());
  EXPECT_NEAR(theOrdinate()->measurement(), -10.0, 1e-9);
  EXPECT_TRUE(printed("Dimension Text : 10.0000"));
}

// Through a viewport at 1:2 the ordinate is made on paper with the viewport's factor, and the message
// reports its value as the dimension shows it, not the distance on paper.
TEST_F(OrdinateCommand, ThroughAViewportTheMessageReportsTheValueTheDimensionShows) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  addViewport();  // paper (100,100) shows model (5,0) at half size
  ASSERT_EQ(run(ordinate, {"end 102.4,100.1", "102.5,110"}), kResultNormal);
  OdDbBlockTableRecordPtr paper = odOpen<OdDbBlockTableRecord>(db()->getPaperSpaceId());
  OdDbOrdinateDimensionPtr dim;
  for (OdDbObjectIteratorPtr it = paper->newIterator(); dim.isNull() && !it->done(); it->step())
    dim = OdDbOrdinateDimension::cast(it->entity().get());
  ASSERT_FALSE(dim.isNull());
  EXPECT_NEAR(dim->measurement(), 102.5, 1e-9);
  EXPECT_DOUBLE_EQ(dim->dimlfac(), 2.0);
  EXPECT_TRUE(printed("Dimension Text : 205.0000"));
}
