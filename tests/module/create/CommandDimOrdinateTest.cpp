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
