// The host's trackers: the input tracker's working plane, the display trackers a prompt updates at
// each cursor event, the markers they draw and the tracker context.
#include "ServicesTestUtil.h"
#include "Gi/GiRecorder.h"
#include "KyBasePointTracker.h"
#include "KyDimRailTracker.h"
#include "KyTracker.h"
#include "KyUserIO.h"
#include "KyUserIOTracker.h"
#include "KyVertexTracker.h"
#include "CmColor.h"
#include "DbRotatedDimension.h"

using namespace services;

namespace {

class TrackerHostTest : public ServicesFixture {};

// Every point the prompt hands to an input tracker.
class ValueTracker : public CKyEdInputTracker {
public:
  // One entry for each call of setValue, in order, so its size also tells how many cursor events
  // arrived.
  std::vector<OdGePoint3d> values;
  void setValue(const OdGePoint3d& p) override { values.push_back(p); }
};

TEST_F(TrackerHostTest, TheWorkingPlaneIsTheXyPlaneOfTheCurrentUcs) {
  ValueTracker tracker;
  OdGePlane plane = tracker.GetWorkingPlane();
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d::kZAxis));
  // The new X and Y axes are the world's Y and Z, and Y x Z = X gives the normal. The plane passes
  // through the origin (1, 2, 3), so it is x = 1, and (1, 50, -7) lies in it whatever its y and z.
  db()->setUCS(OdGePoint3d(1, 2, 3), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  // The plane has to be asked for again, because the copy fetched earlier does not follow a change
  // of the UCS.
  plane = tracker.GetWorkingPlane();
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(1, 50, -7)), 0.0, kTol);
  EXPECT_TRUE(tracker.IsSuitableForContext(document()));
  EXPECT_TRUE(tracker.IsPreviewEnabled());
  tracker.EnablePreview(false);
  EXPECT_FALSE(tracker.IsPreviewEnabled());
}

TEST_F(TrackerHostTest, APromptFeedsItsTrackersEveryCursorPositionAndTheSnappedAnswer) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  CKyDimRailTracker rail(dim, ids({OdDbObjectId()}), false);
  // The prompt gets bare pointers, so the trackers must outlive the GetPoint call.
  std::vector<CKyTracker*> display = {&rail};
  ValueTracker input;
  // The entries with "~" only move the cursor; the last one answers the prompt with an endpoint
  // snap near (9.8, 0.1).
  Script({"~2,2", "~3,4", "end 9.8,0.1"});
  OdGePoint3d p;
  ASSERT_EQ(io()->GetPoint(CKyString("Specify point"), nullptr, nullptr, p, &input, CKyString(), false, &display),
            kResultNormal);
  ASSERT_EQ(input.values.size(), 3u);
  EXPECT_TRUE(samePoint(input.values[0], OdGePoint3d(2, 2, 0)));
  EXPECT_TRUE(samePoint(input.values[1], OdGePoint3d(3, 4, 0)));
  // The tracker receives the snapped end (10, 0, 0) and not the typed position. The rail on the
  // display list counts the same three events.
  EXPECT_TRUE(samePoint(input.values[2], OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(rail.GetUpdateCount(), 3);
  EXPECT_TRUE(samePoint(rail.GetLastCursor(), OdGePoint3d(10, 0, 0)));
  // The rail keeps its dimension; null ids do not count as measured entities.
  EXPECT_EQ(rail.GetDimension().get(), dim.get());
  EXPECT_TRUE(rail.GetEntities().isEmpty());
}

// An input tracker on a prompt's display list: it goes on getting the computed (snapped) cursor
// point and draws itself with the display trackers, into a context that can draw only.
TEST_F(TrackerHostTest, AUserIOTrackerHandsTheComputedPointOnAndDrawsTheTrackerItWraps) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // Counts its draws. The counter is mutable because subWorldDraw is const, and the returned value
  // is true on each call.
  struct Drawn : ValueTracker {
    mutable int draws = 0;
    bool subWorldDraw(OdGiWorldDraw*) const override { return ++draws > 0; }
  } wrapped;
  CKyUserIOTracker shown(&wrapped);
  EXPECT_EQ(shown.GetInputTracker(), &wrapped);
  std::vector<CKyTracker*> display = {&shown};
  Script({"~2,2", "end 9.8,0.1"});
  OdGePoint3d p;
  // The input tracker argument is null here, so the points can reach the wrapped tracker only
  // through the wrapper on the display list.
  ASSERT_EQ(io()->GetPoint(CKyString("Specify point"), nullptr, nullptr, p, nullptr, CKyString(), false, &display),
            kResultNormal);
  ASSERT_EQ(wrapped.values.size(), 2u);
  EXPECT_TRUE(samePoint(wrapped.values[0], OdGePoint3d(2, 2, 0)));
  EXPECT_TRUE(samePoint(wrapped.values[1], OdGePoint3d(10, 0, 0)));

  // The prompt may already have drawn the tracker, so the checks below compare with this count
  // instead of zero.
  const int drawn = wrapped.draws;
  OdGiRecorder recorder;
  CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
  shown.DrawTracker(&context, nullptr);
  EXPECT_EQ(wrapped.draws, drawn + 1);
  // A context built without a world draw, like a null context, must leave the wrapped tracker
  // undrawn.
  CKyTrackerContext blind(document(), document()->GetActiveView());
  shown.DrawTracker(&blind, nullptr);
  shown.DrawTracker(nullptr, nullptr);
  EXPECT_EQ(wrapped.draws, drawn + 1);
  // A wrapper around nothing has to accept both calls; getting past them is the whole check.
  CKyUserIOTracker empty(nullptr);
  empty.DrawTracker(&context, nullptr);
  empty.Update(&context, nullptr);
}

TEST_F(TrackerHostTest, APointAnsweringATextOrColourPromptIsStillAMouseEvent) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  ValueTracker input;
  Script({"end 9.8,0.1"});
  CKyString text;
  ASSERT_EQ(io()->GetString(1, CKyString("Enter text"), CKyString(), text, &input), kResultNormal);
  // The prompt returns the entry word for word as text, although the same entry was also evaluated
  // as a snapped point for the tracker.
  EXPECT_EQ(text.toUtf8(), "end 9.8,0.1");
  ASSERT_EQ(input.values.size(), 1u);
  EXPECT_TRUE(samePoint(input.values[0], OdGePoint3d(10, 0, 0)));
  // The snap found by that event can still be read from the input point manager after the prompt
  // has ended.
  ASSERT_NE(ipm()->GetOsnapInfo(0), nullptr);
  // A point that is no colour moves the cursor before the prompt asks again.
  Script({"3,4", "red"});
  OdCmColor colour;
  ASSERT_EQ(io()->GetColor(CKyString("Colour"), nullptr, colour), kResultNormal);
  EXPECT_TRUE(samePoint(ipm()->GetRawPoint(), OdGePoint3d(3, 4, 0)));
}

TEST_F(TrackerHostTest, RailsKeepWhatTheyAreBoundTo) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbRotatedDimensionPtr first = OdDbRotatedDimension::createObject(), second = OdDbRotatedDimension::createObject();
  CKyDimRailTracker rail(first, true);
  EXPECT_TRUE(rail.IsTextInsideHorizontal());
  EXPECT_TRUE(rail.GetEntities().isEmpty());
  // Replaces the dimension, the entities and the flag together. The null id is dropped, so one of
  // the two ids remains.
  rail.SetDimension(second, ids({line, OdDbObjectId()}), true);
  EXPECT_EQ(rail.GetDimension().get(), second.get());
  EXPECT_TRUE(rail.GetEntities() == ids({line}));
  EXPECT_TRUE(rail.GetFlag());
  CKyDimRailTracker empty;
  EXPECT_TRUE(empty.GetDimension().isNull());
  OdGiRecorder recorder;
  CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
  // Rails only carry what they are bound to: neither draw call adds a primitive, even with a
  // context that can draw.
  rail.DrawTracker(&context, nullptr);
  rail.DrawGGTracker(&context, nullptr);
  EXPECT_TRUE(recorder.primitives().empty());
}

TEST_F(TrackerHostTest, MarkersDrawAroundTheirPointAtTheViewsScale) {
  OdGiRecorder recorder;
  CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
  // A marker without a point draws nothing, which is not the same as a marker at the origin.
  CKyVertexTracker none;
  none.DrawTracker(&context, nullptr);
  EXPECT_TRUE(recorder.primitives().empty());

  CKyVertexTracker vertex(OdGePoint3d(2, 3, 0));
  vertex.DrawTracker(&context, nullptr);
  ASSERT_EQ(recorder.primitives().size(), 1u);
  // Refers into the recorder's own storage, so it has to be read before the recorder is cleared or
  // records more.
  const OdGiRecordedPrimitive& square = recorder.primitives()[0];
  // Four corners and the first one again to close the square.
  ASSERT_EQ(square.points.size(), 5u);
  // 5 pixels either way at 20 pixels a unit.
  EXPECT_TRUE(samePoint(square.points[0], OdGePoint3d(1.75, 2.75, 0)));
  EXPECT_TRUE(samePoint(square.points[2], OdGePoint3d(2.25, 3.25, 0)));
  vertex.SetPoint(OdGePoint3d(9, 9, 0));
  // A marker may have no point, so the result is tested before it is dereferenced.
  ASSERT_TRUE(vertex.GetPoint());
  EXPECT_TRUE(samePoint(*vertex.GetPoint(), OdGePoint3d(9, 9, 0)));

  // Starts the recording again so that the indices below count the base point's primitives alone.
  recorder.clear();
  CKyBasePointTracker base(OdGePoint3d(5, 5, 0));
  base.DrawTracker(&context, nullptr);
  ASSERT_EQ(recorder.primitives().size(), 2u);
  // The first of the two strokes ends 5 pixels to the right of the point: 5 / 20 = 0.25, so x =
  // 5.25.
  EXPECT_TRUE(samePoint(recorder.primitives()[0].points[1], OdGePoint3d(5.25, 5, 0)));
  EXPECT_TRUE(samePoint(base.GetBasePoint(), OdGePoint3d(5, 5, 0)));

  // Without a world draw there is nothing to draw into.
  CKyTrackerContext blind(document(), document()->GetActiveView());
  EXPECT_FALSE(blind.CanDraw());
  // These two calls have nothing to compare; they must simply return without a world draw and
  // without a context.
  vertex.DrawTracker(&blind, nullptr);
  base.DrawTracker(nullptr, nullptr);
}

TEST_F(TrackerHostTest, TheContextDrawsEntitiesAndKnowsItsDocument) {
  OdGiRecorder recorder;
  CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
  EXPECT_EQ(context.GetDocument(), document());
  EXPECT_EQ(context.GetInputPointManager(), ipm());
  EXPECT_TRUE(context.GetDrawMode());
  context.SetDrawMode(false);
  EXPECT_FALSE(context.GetDrawMode());
  OdDbLinePtr line = OdDbLine::createObject();
  // The start point stays at its default, the origin, so the recorded line runs from there to (4,
  // 0, 0).
  line->setEndPoint(OdGePoint3d(4, 0, 0));
  context.DrawEntity(line, false, 0);
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_TRUE(samePoint(recorder.primitives()[0].points[1], OdGePoint3d(4, 0, 0)));
  // A null entity is ignored, so the count stays at 1.
  context.DrawEntity(nullptr, true, 0);
  EXPECT_EQ(recorder.primitives().size(), 1u);
  // Headless every event is a mouse event with the modifier key up unless the host says otherwise.
  const CKyHitTestInfo hit;
  EXPECT_TRUE(hit.IsMouseEvent());
  EXPECT_FALSE(hit.IsKeyEvent());
  EXPECT_FALSE(hit.IsModifierKeyDown());
  // The second argument is the modifier key; the default constructor above leaves it up.
  EXPECT_TRUE(CKyHitTestInfo(false, true).IsModifierKeyDown());
}

}  // namespace
