// The snap-point preview of the smart pickers: which end or middle point it marks for a cursor
// position, what it keeps between events, the classes it lets through, and what the pickers make
// of its marker.
#include "SmartPickFixture.h"
#include "KyHVCommandSmartDim.h"
#include "KyHVElasticSmartDimOsnapPointTracker.h"
#include "KyInputPointManager.h"
#include "KyRenderBaseGate.h"
#include "KyTracker.h"
#include "KyView.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "Gi/GiRecorder.h"

using namespace coretest;

namespace {

typedef CKyHVElasticSmartDimOsnapPointTracker Tracker;

// Two apertures are 1.25 units.
class SmartOsnapPointTracker : public SmartPickFixture {
protected:
  void SetUp() override {
    SmartPickFixture::SetUp();
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    circle = addCircle(OdGePoint3d(20, 0, 0), 2.0);
  }
  // One mouse event at the cursor point, as the host hands it to a display tracker.
  void move(Tracker& tracker, const OdGePoint3d& cursor, bool osnapAllowed = true) {
    snapAt(cursor);
    CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
    CKyHitTestInfo hit(osnapAllowed);
    tracker.Update(&context, &hit);
  }
  size_t drawn(const Tracker& tracker, bool osnapAllowed = true) {
    recorder.clear();
    CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
    CKyHitTestInfo hit(osnapAllowed);
    tracker.DrawTracker(&context, &hit);
    return recorder.primitives().size();
  }

  OdDbObjectId line, circle;
  OdGiRecorder recorder;
  OdRxClass* lineAndCircle[2] = {OdDbLine::desc(), OdDbCircle::desc()};
  OdRxClass* circleAndArc[2] = {OdDbCircle::desc(), OdDbArc::desc()};
};

struct CursorCase {
  const char* what;
  OdGePoint3d cursor;
  bool marked;
  OdGePoint3d point;
  CKyOsnapPoint::OsnapMode mode;
};

// The line (0,0)-(10,0): its end and middle points count within two apertures (1.25) of the
// cursor, the entity itself must lie under the aperture (0.625).
TEST_F(SmartOsnapPointTracker, TheCursorMarksTheClosestEndOrMiddleWithinTwoApertures) {
  const CursorCase cases[] = {
      {"near an end", OdGePoint3d(9.6, 0.2, 0), true, OdGePoint3d(10, 0, 0), CKyOsnapPoint::kEndpoint},
      {"near the middle", OdGePoint3d(5.3, -0.2, 0), true, OdGePoint3d(5, 0, 0), CKyOsnapPoint::kMidpoint},
      {"nearer the middle than the end", OdGePoint3d(6.1, 0, 0), true, OdGePoint3d(5, 0, 0),
       CKyOsnapPoint::kMidpoint},
      {"between both", OdGePoint3d(2.5, 0.1, 0), false, OdGePoint3d(), CKyOsnapPoint::kNone},
      {"1.9 apertures from the end", OdGePoint3d(8.8125, 0, 0), true, OdGePoint3d(10, 0, 0),
       CKyOsnapPoint::kEndpoint},
      {"exactly 2 apertures from the end", OdGePoint3d(8.75, 0, 0), true, OdGePoint3d(10, 0, 0),
       CKyOsnapPoint::kEndpoint},
      {"2.1 apertures from the end", OdGePoint3d(8.6875, 0, 0), false, OdGePoint3d(), CKyOsnapPoint::kNone},
      {"outside the aperture", OdGePoint3d(10, 0.7, 0), false, OdGePoint3d(), CKyOsnapPoint::kNone},
      {"on a circle, which has neither", OdGePoint3d(22, 0.1, 0), false, OdGePoint3d(), CKyOsnapPoint::kNone},
  };
  for (const CursorCase& c : cases) {
    Tracker tracker(document(), lineAndCircle, 2, OdDbObjectId());
    move(tracker, c.cursor);
    std::shared_ptr<CKyOsnapMarker> marker = tracker.GetClosestOsnapPoint();
    ASSERT_EQ(marker != nullptr, c.marked) << c.what;
    if (!marker) continue;
    EXPECT_TRUE(samePoint(marker->GetMarkerPoint(), c.point)) << c.what;
    EXPECT_EQ(marker->GetOsnapMode(), c.mode) << c.what;
    EXPECT_EQ(marker->GetSubentPath(CKyOsnapInfo::kMainPath).objectIds(), ids({line})) << c.what;
  }
}

// The stale-marker fault: a marker made near an end must not stay behind once the cursor moved to
// where nothing is marked, or to an entity the pick does not take.
TEST_F(SmartOsnapPointTracker, TheMarkerGoesWhenTheCursorLeaves) {
  {
    Tracker tracker(document(), lineAndCircle, 2, OdDbObjectId());
    EXPECT_FALSE(tracker.GetClosestOsnapPoint()) << "no mouse event yet";
    move(tracker, OdGePoint3d(9.8, 0.1, 0));
    ASSERT_TRUE(tracker.GetClosestOsnapPoint());
    EXPECT_GT(drawn(tracker), 0u);
    for (const OdGePoint3d& away : {OdGePoint3d(3, 5, 0), OdGePoint3d(2.5, 0, 0)}) {
      move(tracker, OdGePoint3d(9.8, 0.1, 0));
      move(tracker, away);
      EXPECT_FALSE(tracker.GetClosestOsnapPoint()) << away.x << "," << away.y;
      EXPECT_EQ(drawn(tracker), 0u);
    }
  }
  // A class the pick does not take gets no marker; a marker follows the cursor to another line.
  const OdDbObjectId other = addLine(OdGePoint3d(11, 0, 0), OdGePoint3d(11, 10, 0));
  Tracker onlyCircles(document(), circleAndArc, 2, OdDbObjectId());
  move(onlyCircles, OdGePoint3d(9.8, 0.1, 0));
  EXPECT_FALSE(onlyCircles.GetClosestOsnapPoint());
  Tracker lines(document(), lineAndCircle, 1, OdDbObjectId());
  move(lines, OdGePoint3d(9.8, 0.1, 0));
  move(lines, OdGePoint3d(11.1, 9.7, 0));
  ASSERT_TRUE(lines.GetClosestOsnapPoint());
  EXPECT_EQ(lines.GetClosestOsnapPoint()->GetSubentPath(CKyOsnapInfo::kMainPath).objectIds(), ids({other}));
}

// Events for which snaps are not allowed, and a host without a rendering gate, change nothing: the
// marker of the last mouse move stays readable; it is not drawn for an event without snaps.
TEST_F(SmartOsnapPointTracker, EventsWithoutSnapsOrGateKeepTheLastMarker) {
  Tracker tracker(document(), lineAndCircle, 2, OdDbObjectId());
  move(tracker, OdGePoint3d(9.8, 0.1, 0));
  ASSERT_TRUE(tracker.GetClosestOsnapPoint());
  move(tracker, OdGePoint3d(3, 5, 0), false);
  ASSERT_TRUE(tracker.GetClosestOsnapPoint());
  EXPECT_EQ(drawn(tracker, false), 0u);
  EXPECT_GT(drawn(tracker, true), 0u);

  SetKyRenderBaseGateMissing(true);
  move(tracker, OdGePoint3d(5.1, 0.1, 0));
  ASSERT_TRUE(tracker.GetClosestOsnapPoint());
  EXPECT_TRUE(samePoint(tracker.GetClosestOsnapPoint()->GetMarkerPoint(), OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(drawn(tracker), 0u);
  // Nothing found still clears: there is no marker to keep for it.
  move(tracker, OdGePoint3d(3, 5, 0));
  EXPECT_FALSE(tracker.GetClosestOsnapPoint());
}

// The outermost object of the snapped path decides: a block reference for what lies in it, the
// viewport for what is seen through it (always allowed); no class list allows everything.
TEST_F(SmartOsnapPointTracker, TheOutermostObjectOfThePathMustBeOfAnAllowedClass) {
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(0, 30, 0));
  OdRxClass* withReference[2] = {OdDbLine::desc(), OdDbBlockReference::desc()};
  struct ClassCase {
    const char* what;
    OdRxClass** classes;
    int count;
    bool marked;
  } cases[] = {
      {"line only", lineAndCircle, 1, false},
      {"line and block reference", withReference, 2, true},
      {"a null list", nullptr, 2, true},
      {"a count of 0", circleAndArc, 0, true},
  };
  for (const ClassCase& c : cases) {
    Tracker tracker(document(), c.classes, c.count, OdDbObjectId());
    // A marker on the model-space line first: a refused snap point does not leave it behind.
    move(tracker, OdGePoint3d(9.8, 0.1, 0));
    ASSERT_TRUE(tracker.GetClosestOsnapPoint()) << c.what;
    move(tracker, OdGePoint3d(3.8, 30.1, 0));
    ASSERT_EQ(tracker.GetClosestOsnapPoint() != nullptr, c.marked) << c.what;
    if (!c.marked) continue;
    EXPECT_EQ(tracker.GetClosestOsnapPoint()->GetSubentPath(CKyOsnapInfo::kMainPath).objectIds(), ids({ref, inner}))
        << c.what;
    EXPECT_TRUE(samePoint(tracker.GetClosestOsnapPoint()->GetMarkerPoint(), OdGePoint3d(4, 30, 0))) << c.what;
  }

  // Paper (100,100) shows model (5,0) at half size: the line's end (10,0) lies at paper (102.5,100).
  const OdDbObjectId viewport = addViewport();
  Tracker circles(document(), circleAndArc, 2, OdDbObjectId());
  move(circles, OdGePoint3d(102.3, 100.1, 0));
  ASSERT_TRUE(circles.GetClosestOsnapPoint());
  EXPECT_TRUE(samePoint(circles.GetClosestOsnapPoint()->GetMarkerPoint(), OdGePoint3d(102.5, 100, 0), 1e-9));
  EXPECT_EQ(circles.GetClosestOsnapPoint()->GetSubentPath(CKyOsnapInfo::kMainPath).objectIds(),
            ids({viewport, line}));
}

TEST_F(SmartOsnapPointTracker, TheHostSettingIsBackWhenTheTrackerGoes) {
  CKyHostAppServices* app = GetKySystemServices()->GetHostAppServices();
  const OdInt16 before = app->GetAperture();
  {
    Tracker tracker(document(), lineAndCircle, 2, OdDbObjectId());
    app->SetAperture(static_cast<OdInt16>(before + 5));
  }
  EXPECT_EQ(app->GetAperture(), before);
}

// --- the pickers --------------------------------------------------------------------------------

class SmartOsnapPickers : public SmartOsnapPointTracker {
protected:
  int pickCurveOrPoint(const QStringList& lines) {
    Script(lines);
    std::vector<OdRxClass*> classes = {OdDbLine::desc(), OdDbCircle::desc()};
    std::vector<CKyTracker*> before = trackers;
    const int r = smart.SelectCurveOrPoint(context(), classes.data(), 2, 0, CKyKeywordArray(), CKyString("Pick"),
                                           nullptr, pickPoint, info, snapped, viewportId, nullptr, &trackers);
    EXPECT_EQ(trackers, before) << "the tracker list is as it was";
    return r;
  }
  int pickPoint_(const QStringList& lines) {
    Script(lines);
    std::vector<CKyTracker*> before = trackers;
    const int r = smart.SelectPoint(context(), CKyString("Point"), pickPoint, info, snapped, nullptr, &trackers);
    EXPECT_EQ(trackers, before) << "the tracker list is as it was";
    return r;
  }
  OdStaticRxObject<CKyHVCommandSmartDim> smart;
  CKyTracker other;
  std::vector<CKyTracker*> trackers{&other};
  OdGePoint3d pickPoint;
  PointInfo info;
  bool snapped = false;
  OdDbObjectId viewportId;
};

struct PickCase {
  const char* what;
  QStringList lines;
  int result;
  bool snapped;
  OdGePoint3d point;
  OdDb::OsnapMode mode;
};

TEST_F(SmartOsnapPickers, APickNearAnEndOrMiddleIsThatPointAndElseTheEntity) {
  const PickCase cases[] = {
      {"near an end", {"9.7,0.1"}, kResultNormal, true, OdGePoint3d(10, 0, 0), OdDb::kOsModeEnd},
      {"near the middle", {"4.6,-0.1"}, kResultNormal, true, OdGePoint3d(5, 0, 0), OdDb::kOsModeMid},
      {"away from both", {"2.5,0.1"}, kResultNormal, false, OdGePoint3d(2.5, 0.1, 0), static_cast<OdDb::OsnapMode>(0)},
      {"after passing an end", {"~9.9,0", "7.5,0.1"}, kResultNormal, false, OdGePoint3d(7.5, 0.1, 0),
       static_cast<OdDb::OsnapMode>(0)},
      {"Esc while an end is marked", {"~9.9,0", "^C"}, kResultCancel, false, OdGePoint3d(), OdDb::kOsModeEnd},
      {"Enter while an end is marked", {"~9.9,0", ""}, kResultKeyword, false, OdGePoint3d(), OdDb::kOsModeEnd},
  };
  for (const PickCase& c : cases) {
    info = PointInfo();
    pickPoint = OdGePoint3d();
    EXPECT_EQ(pickCurveOrPoint(c.lines), c.result) << c.what;
    EXPECT_EQ(snapped, c.snapped) << c.what;
    if (c.result != kResultNormal) continue;
    EXPECT_TRUE(samePoint(pickPoint, c.point)) << c.what;
    EXPECT_TRUE(samePoint(info.point, c.point)) << c.what;
    EXPECT_EQ(info.osnapMode, c.mode) << c.what;
    EXPECT_EQ(info.mainEntity.path, ids({line})) << c.what;
  }
}

TEST_F(SmartOsnapPickers, APointNearAnEndIsSnappedAndEnterOrEscStayWhatTheyAre) {
  const PickCase cases[] = {
      {"near an end", {"0.3,0.2"}, kResultNormal, true, OdGePoint3d(0, 0, 0), OdDb::kOsModeEnd},
      {"a plain point", {"3,4"}, kResultNormal, false, OdGePoint3d(3, 4, 0), static_cast<OdDb::OsnapMode>(0)},
      {"Enter while an end is marked", {"~9.9,0", ""}, kResultKeyword, false, OdGePoint3d(), OdDb::kOsModeEnd},
      {"Esc while an end is marked", {"~9.9,0", "^C"}, kResultCancel, false, OdGePoint3d(), OdDb::kOsModeEnd},
  };
  for (const PickCase& c : cases) {
    info = PointInfo();
    pickPoint = OdGePoint3d();
    EXPECT_EQ(pickPoint_(c.lines), c.result) << c.what;
    EXPECT_EQ(snapped, c.snapped) << c.what;
    if (c.result != kResultNormal) {
      EXPECT_TRUE(info.mainEntity.path.isEmpty()) << c.what << ": the record keeps what the caller put in it";
      continue;
    }
    EXPECT_TRUE(samePoint(pickPoint, c.point)) << c.what;
    EXPECT_EQ(info.osnapMode, c.mode) << c.what;
    EXPECT_EQ(info.mainEntity.path, c.snapped ? ids({line}) : OdDbObjectIdArray()) << c.what;
  }
}

}  // namespace
