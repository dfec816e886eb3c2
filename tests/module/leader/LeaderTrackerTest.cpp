// The leader previews: angle steps of the first two segments, the Free and Holding states, the
// draw-only preview and the annotative style.
#include "CoreFixture.h"
#include "KyElasticLeaderTracker.h"
#include "KyPreviewLeaderKyTracker.h"
#include "KyPreviewLeaderTracker.h"
#include "KyAnnotation.h"
#include "DbDimStyleTableRecord.h"
#include "DbLeader.h"
#include "Gi/GiRecorder.h"
#include <cmath>

using kytest::samePoint;

namespace {

OdGePoint3d polar(const OdGePoint3d& base, double degrees, double distance) {
  const double a = degrees * kytest::kPi / 180.0;
  return base + OdGeVector3d(std::cos(a), std::sin(a), 0.0) * distance;
}

OdDbLeaderPtr leaderThrough(std::initializer_list<OdGePoint3d> points) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  for (const OdGePoint3d& p : points) leader->appendVertex(p);
  return leader;
}

}  // namespace

class LeaderTrackerTest : public CoreFixture {
protected:
  std::unique_ptr<CKyElasticLeaderTracker> tracker(OdDbLeaderPtr leader, int first, int second) {
    return std::unique_ptr<CKyElasticLeaderTracker>(
        new CKyElasticLeaderTracker(nullptr, document(), leader, OdDbDatabasePtr(db()), first, second));
  }
};

TEST_F(LeaderTrackerTest, ConvertVertex_TurnsToTheNearestStepAtTheCursorsDistance) {
  struct Case {
    int code;
    double cursorDegrees;
    double expectedDegrees;
  } cases[] = {
      {3, 44.0, 30.0}, {3, 46.0, 60.0}, {3, 45.0, 60.0},  // half a step rounds up
      {1, 91.0, 180.0}, {1, 89.0, 0.0}, {5, 350.0, 360.0}, {2, 8.0, 15.0},
      {4, 200.0, 180.0}, {7, 100.0, 180.0},  // an unknown code steps like horizontal
      {0, 44.0, 44.0},
  };
  OdDbLeaderPtr leader = leaderThrough({OdGePoint3d(1, 2, 0)});
  auto t = tracker(leader, 0, 0);
  for (const Case& c : cases) {
    const OdGePoint3d got = t->convertVertex(polar(OdGePoint3d(1, 2, 0), c.cursorDegrees, 5.0), OdGePoint3d(1, 2, 0), c.code);
    EXPECT_TRUE(kytest::samePoint(got, polar(OdGePoint3d(1, 2, 0), c.expectedDegrees, 5.0)))
        << "code " << c.code << " at " << c.cursorDegrees;
  }
  const OdGePoint3d onBase(1, 2, 0);
  EXPECT_TRUE(kytest::samePoint(t->convertVertex(onBase, onBase, 3), onBase));
}

// The vertex being placed takes the constraint of its own segment in both states: a typed point
// (Free) on a one-vertex leader is the first segment's, on a two-vertex leader the second's.
TEST_F(LeaderTrackerTest, FreeState_ATypedPointTakesTheConstraintOfTheSegmentItEnds) {
  OdDbLeaderPtr leader = leaderThrough({OdGePoint3d(0, 0, 0)});
  auto t = tracker(leader, 3, 5);
  t->setValue(polar(OdGePoint3d(0, 0, 0), 44.0, 4.0));
  ASSERT_EQ(leader->numVertices(), 2);
  EXPECT_TRUE(kytest::samePoint(leader->vertexAt(1), polar(OdGePoint3d(0, 0, 0), 30.0, 4.0)));
  t->releaseLock();
  const OdGePoint3d second = leader->vertexAt(1);
  t->setValue(polar(second, 80.0, 2.0));
  ASSERT_EQ(leader->numVertices(), 3);
  EXPECT_TRUE(kytest::samePoint(leader->vertexAt(2), polar(second, 90.0, 2.0)));
  t->releaseLock();
  const OdGePoint3d third = leader->vertexAt(2);
  t->setValue(polar(third, 44.0, 2.0));
  EXPECT_TRUE(kytest::samePoint(leader->vertexAt(3), polar(third, 44.0, 2.0)));  // later segments are free
}

TEST_F(LeaderTrackerTest, HoldingState_MovesTheVertexItAppended_AndAnEqualTargetAppendsNothing) {
  OdDbLeaderPtr leader = leaderThrough({OdGePoint3d(0, 0, 0)});
  auto t = tracker(leader, 5, 0);
  t->setValue(OdGePoint3d(3, 0.2, 0));
  t->setValue(OdGePoint3d(0.1, 4, 0));
  ASSERT_EQ(leader->numVertices(), 2);
  EXPECT_TRUE(t->isHolding());
  EXPECT_TRUE(kytest::samePoint(leader->vertexAt(1), OdGePoint3d(0, std::hypot(0.1, 4.0), 0)));
  t->releaseLock();
  t->setValue(leader->vertexAt(1));
  EXPECT_EQ(leader->numVertices(), 2);
  EXPECT_FALSE(t->isHolding());
}

TEST_F(LeaderTrackerTest, Preview_LeavesTheLeader_AndAnAnnotativeStyleMakesTheLeaderAnnotative) {
  OdDbLeaderPtr leader = leaderThrough({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0)});
  CKyPreviewLeaderKyTracker preview(nullptr, document(), leader, OdDbDatabasePtr(db()));
  preview.inputTracker()->setValue(OdGePoint3d(9, 9, 0));
  EXPECT_EQ(leader->numVertices(), 2);
  EXPECT_FALSE(leader->isAnnotative());

  OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::cast(db()->getDIMSTYLE().openObject(OdDb::kForWrite).get());
  ASSERT_FALSE(style.isNull());
  CKyObjectAnnotationContext::SetAnnotative(style->objectId(), true, false);
  style.release();
  OdDbLeaderPtr annotative = leaderThrough({OdGePoint3d(0, 0, 0)});
  annotative->setDatabaseDefaults(db());
  CKyPreviewLeaderTracker drawOnly(nullptr, document(), annotative, OdDbDatabasePtr(db()), 0, 0);
  EXPECT_TRUE(annotative->isAnnotative());
}

// The display face draws the leader it is given as ghost geometry, with the draw mode off around the
// drawing and on again after it; updates and the normal overlay draw and change nothing.
TEST_F(LeaderTrackerTest, DisplayFace_DrawsTheLeaderWithTheDrawModeOffAroundIt) {
  OdDbLeaderPtr leader = leaderThrough({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0)});
  leader->setDatabaseDefaults(db());
  CKyPreviewLeaderKyTracker preview(nullptr, document(), leader, OdDbDatabasePtr(db()));
  OdGiRecorder own;
  own.draw(leader.get());
  ASSERT_FALSE(own.primitives().empty());

  OdGiRecorder recorder;
  CKyTrackerContext context(document(), nullptr, &recorder);
  CKyTracker& display = preview;
  display.Update(&context, nullptr);
  display.DrawTracker(&context, nullptr);
  EXPECT_TRUE(recorder.primitives().empty());
  display.DrawGGTracker(&context, nullptr);
  EXPECT_EQ(recorder.primitives().size(), own.primitives().size());
  EXPECT_TRUE(context.GetDrawMode());
  EXPECT_EQ(leader->numVertices(), 2);
  EXPECT_TRUE(samePoint(leader->lastVertex(), OdGePoint3d(4, 3, 0)));
}
