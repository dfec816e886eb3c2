// The smart pickers' modifier reactor: what it keeps of the modifiers of one prompt, and how the
// pickers weigh a modifier's snap against the preview's end or middle marker and the prompt's answer.
#include "SmartPickFixture.h"
#include "KyHVCommandSmartDim.h"
#include "KyHVSmartDimReactor.h"
#include "KyInputPointManager.h"
#include "KyRenderBaseGate.h"
#include "KyTracker.h"
#include "KyView.h"
#include "DbLine.h"

using namespace coretest;

namespace {

class SmartDimReactor : public SmartPickFixture {
protected:
  void SetUp() override {
    SmartPickFixture::SetUp();
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    cross = addLine(OdGePoint3d(7, -5, 0), OdGePoint3d(7, 5, 0));
  }

  OdDbObjectId line, cross;
};

struct ReactorCase {
  const char* what;
  bool begin;
  // Overrides ended in turn, each with the snap record it produced.
  std::vector<std::pair<OdGePoint3d, CKyOsnapPoint::OsnapMode>> ends;
  bool gate;
  bool modifierOn;
  bool marked;
  OdGePoint3d point;
};

TEST_F(SmartDimReactor, KeepsTheSnapInForceWhenTheLastModifierEnded) {
  const OdGePoint3d none;
  const ReactorCase cases[] = {
      {"nothing happened", false, {}, true, false, false, none},
      {"a modifier begun", true, {}, true, true, false, none},
      {"an end snap", true, {{OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kEndpoint}}, true, true, true,
       OdGePoint3d(10, 0, 0)},
      {"a later middle snap replaces it", true,
       {{OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kEndpoint}, {OdGePoint3d(4.9, 0, 0), CKyOsnapPoint::kMidpoint}},
       true, true, true, OdGePoint3d(5, 0, 0)},
      {"a later snap to nothing clears it", true,
       {{OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kEndpoint}, {OdGePoint3d(30, 30, 0), CKyOsnapPoint::kEndpoint}},
       true, true, false, none},
      {"without a rendering gate", true, {{OdGePoint3d(9.8, 0.1, 0), CKyOsnapPoint::kEndpoint}}, false, true, false,
       none},
  };
  for (const ReactorCase& c : cases) {
    SetKyRenderBaseGateMissing(!c.gate);
    CKyHVSmartDimReactor reactor(document());
    if (c.begin) reactor.BeginModifier(nullptr);
    for (const auto& e : c.ends) {
      snapAt(e.first, e.second);
      reactor.EndModifier(nullptr, CKyString("end"));
    }
    EXPECT_EQ(reactor.isModifierOn(), c.modifierOn) << c.what;
    std::shared_ptr<CKyOsnapMarker> marker = reactor.getOsnapPoint();
    ASSERT_EQ(marker != nullptr, c.marked) << c.what;
    if (!marker) continue;
    EXPECT_TRUE(samePoint(marker->GetMarkerPoint(), c.point)) << c.what;
    EXPECT_EQ(marker->GetSubentPath(CKyOsnapInfo::kMainPath).objectIds(), ids({line})) << c.what;
    EXPECT_EQ(reactor.getOsnapPoint(), marker) << c.what << ": a shared copy of the one marker";
  }
  SetKyRenderBaseGateMissing(false);
  // A reactor on the stack is not counted: a smart pointer taking it does not free it.
  CKyHVSmartDimReactor reactor(document());
  { OdRxObjectPtr held(&reactor); }
  reactor.BeginModifier(nullptr);
  EXPECT_TRUE(reactor.isModifierOn());
}

class SmartDimModifierPickers : public SmartDimReactor {
protected:
  int pickCurveOrPoint(const QStringList& lines) {
    Script(lines);
    info = PointInfo();
    pickPoint = OdGePoint3d();
    std::vector<OdRxClass*> classes = {OdDbLine::desc()};
    std::vector<CKyTracker*> before = trackers;
    const size_t reactors = document()->GetInputPointManager()->GetInputContextReactors().size();
    const int r = smart.SelectCurveOrPoint(context(), classes.data(), 1, 0, CKyKeywordArray(), CKyString("Pick"),
                                           nullptr, pickPoint, info, snapped, viewportId, nullptr, &trackers);
    EXPECT_EQ(trackers, before) << "the tracker list is as it was";
    EXPECT_EQ(document()->GetInputPointManager()->GetInputContextReactors().size(), reactors)
        << "both reactors are detached";
    return r;
  }
  int pickPoint_(const QStringList& lines) {
    Script(lines);
    info = PointInfo();
    pickPoint = OdGePoint3d();
    std::vector<CKyTracker*> before = trackers;
    const int r = smart.SelectPoint(context(), CKyString("Point"), pickPoint, info, snapped, nullptr, &trackers);
    EXPECT_EQ(trackers, before) << "the tracker list is as it was";
    EXPECT_TRUE(document()->GetInputPointManager()->GetInputContextReactors().empty());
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

struct ModifierPickCase {
  const char* what;
  QStringList lines;
  int result;
  bool snapped;
  OdGePoint3d point;
  OdDb::OsnapMode mode;
};

const OdDb::OsnapMode kNoSnap = static_cast<OdDb::OsnapMode>(0);

// Both pickers: the modifier's snap beats the end or middle the preview marks at the answered point
// (a nearest snap at 4.6 lies where the preview marks the middle), a modifier that snapped to
// nothing leaves the answer as typed, and only a point answer is a point: Esc and Enter after a
// modifier stay what they are.
TEST_F(SmartDimModifierPickers, TheModifierSnapWinsAndOnlyAPointIsAPoint) {
  const ModifierPickCase curveCases[] = {
      {"nearest while the preview marks the middle", {"~4.9,0.1", "nea 4.6,0.05"}, kResultNormal, true,
       OdGePoint3d(4.6, 0, 0), OdDb::kOsModeNear},
      {"an end snap, the pick beside the line", {"end 9.8,0.5"}, kResultNormal, true, OdGePoint3d(10, 0, 0),
       OdDb::kOsModeEnd},
      {"a modifier that snapped to nothing, the pick on the line where the middle is marked",
       {"~4.9,0.1", "end 4.8,0.1"}, kResultNormal, false, OdGePoint3d(4.8, 0.1, 0), kNoSnap},
      {"a modifier that snapped to nothing, the pick on nothing", {"end 30,30"}, CKyCommandAbstractDim::kPickNothing,
       false, OdGePoint3d(), kNoSnap},
      {"no modifier near the middle", {"4.8,0.1"}, kResultNormal, true, OdGePoint3d(5, 0, 0), OdDb::kOsModeMid},
  };
  for (const ModifierPickCase& c : curveCases) {
    EXPECT_EQ(pickCurveOrPoint(c.lines), c.result) << c.what;
    EXPECT_EQ(snapped, c.snapped) << c.what;
    if (c.result != kResultNormal) continue;
    EXPECT_TRUE(samePoint(pickPoint, c.point)) << c.what;
    EXPECT_TRUE(samePoint(info.point, c.point)) << c.what;
    EXPECT_EQ(info.osnapMode, c.mode) << c.what;
    EXPECT_EQ(info.mainEntity.path, ids({line})) << c.what;
  }

  const ModifierPickCase pointCases[] = {
      {"nearest while the preview marks the middle", {"~4.9,0.1", "nea 4.6,0.05"}, kResultNormal, true,
       OdGePoint3d(4.6, 0, 0), OdDb::kOsModeNear},
      {"a failed modifier, then a point near the middle", {"end 30,30", "4.8,0.1"}, kResultNormal, false,
       OdGePoint3d(4.8, 0.1, 0), kNoSnap},
      {"a failed modifier, then Esc", {"end 30,30", "^C"}, kResultCancel, false, OdGePoint3d(), kNoSnap},
      {"a failed modifier, then Enter", {"end 30,30", ""}, kResultKeyword, false, OdGePoint3d(), kNoSnap},
  };
  for (const ModifierPickCase& c : pointCases) {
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

// An intersection modifier names both lines, so that the point can be associated with the crossing;
// without a rendering gate the modifier leaves no marker and the host's own snap still makes the pick.
TEST_F(SmartDimModifierPickers, AnIntersectionNamesBothLinesAndAMissingGateFallsBackToTheHostSnap) {
  for (bool gate : {true, false}) {
    SetKyRenderBaseGateMissing(!gate);
    for (bool point : {false, true}) {
      SCOPED_TRACE(std::string(gate ? "with" : "without") + " a gate, " + (point ? "point prompt" : "entity pick"));
      const QStringList lines{"int 7.1,0.1"};
      EXPECT_EQ(point ? pickPoint_(lines) : pickCurveOrPoint(lines), kResultNormal);
      EXPECT_TRUE(snapped);
      EXPECT_TRUE(samePoint(pickPoint, OdGePoint3d(7, 0, 0)));
      EXPECT_EQ(info.osnapMode, OdDb::kOsModeIntersec);
      EXPECT_EQ(info.mainEntity.path.size() + info.intersectEntity.path.size(), 2u);
      OdDbObjectIdArray both = info.mainEntity.path;
      both.append(info.intersectEntity.path);
      EXPECT_TRUE(both.contains(line) && both.contains(cross));
    }
  }
}

}  // namespace
