// The tolerance frame's moving copy: it follows the cursor with the frame's own text and
// orientation, while the frame the tracker was built on stays where it is.
#include "CoreFixture.h"
#include "KyToleranceTracker.h"
#include "DbFcf.h"
#include "Ge/GeExtents3d.h"
#include "Gi/GiRecorder.h"

using kytest::samePoint;

class ToleranceTrackerTest : public CoreFixture {};

TEST_F(ToleranceTrackerTest, TheCopyFollowsTheCursor_TheFrameStays) {
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db());
  frame->setText(L"%%v0.05%%vA");
  frame->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis);
  frame->setLocation(OdGePoint3d(1, 1, 0));
  CKyToleranceTracker tracker(nullptr, document(), frame, OdDbDatabasePtr(db()));
  Script({"~3,4", "~5,6", "^C"});
  OdGePoint3d point;
  document()->GetUserIO()->GetPoint(CKyString("Specify position"), nullptr, nullptr, point, &tracker);
  EXPECT_TRUE(samePoint(frame->location(), OdGePoint3d(1, 1, 0)));
  ASSERT_FALSE(tracker.m_frame.isNull());
  EXPECT_TRUE(samePoint(tracker.m_frame->location(), OdGePoint3d(5, 6, 0)));
  EXPECT_EQ(tracker.m_frame->text(), frame->text());
  EXPECT_TRUE(tracker.m_frame->direction().isEqualTo(OdGeVector3d::kYAxis));
  // What the tracker draws is the copy, read along the frame's direction from the cursor.
  OdGiRecorder drawn;
  drawn.draw(&tracker);
  ASSERT_FALSE(drawn.primitives().empty());
  OdGeExtents3d extents;
  for (const OdGiRecordedPrimitive& p : drawn.primitives())
    for (const OdGePoint3d& q : p.points) extents.addPoint(q);
  EXPECT_NEAR(extents.minPoint().y, 6.0, 1e-9);
  EXPECT_GT(extents.maxPoint().y, 6.5);
}
