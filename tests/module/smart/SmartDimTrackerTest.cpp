// The kind the switching preview chooses from the cursor, between two points of the working plane.
#include "KyHVElasticSmartDimTracker.h"
#include "Ge/GePoint2d.h"
#include <gtest/gtest.h>

namespace {

typedef CKyHVElasticSmartDimTracker T;

struct KindCase {
  OdGePoint2d cursor;
  T::DimType current;
  bool preferOrthogonal;
  T::DimType expected;
};

// Points (0,0) and (30,20): above them the horizontal band, beside them the vertical band, and the
// band across the segment between its perpendiculars, which overlaps both.
TEST(SmartDimTracker, TheCursorChoosesTheKindAndAKindStaysWhileItsOwnTestHolds) {
  const OdGePoint2d p1(0, 0), p2(30, 20);
  const KindCase cases[] = {
      {OdGePoint2d(15, 35), T::kNone, true, T::kHorizontal},   // both bands: orthogonal first
      {OdGePoint2d(15, 35), T::kNone, false, T::kAligned},     // both bands: aligned first
      {OdGePoint2d(45, 10), T::kNone, true, T::kVertical},
      {OdGePoint2d(-10, 25), T::kNone, true, T::kAligned},     // across the segment only
      {OdGePoint2d(15, 35), T::kAligned, true, T::kAligned},   // its own test still holds
      {OdGePoint2d(28, 45), T::kAligned, false, T::kHorizontal},
      {OdGePoint2d(60, 60), T::kVertical, true, T::kVertical}, // no test holds: unchanged
      {OdGePoint2d(60, 60), T::kNone, false, T::kNone},
  };
  for (const KindCase& c : cases)
    EXPECT_EQ(c.expected, T::chooseKind(p1, p2, c.cursor, c.current, c.preferOrthogonal))
        << c.cursor.x << "," << c.cursor.y << " from " << c.current;
}

TEST(SmartDimTracker, TwoEqualPointsGiveTheAlignedKind) {
  EXPECT_EQ(T::kAligned, T::chooseKind(OdGePoint2d(3, 3), OdGePoint2d(3, 3), OdGePoint2d(9, 1), T::kNone, true));
}

}  // namespace
