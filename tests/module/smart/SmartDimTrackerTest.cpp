// The kind the switching preview chooses from the cursor, between two points of the working plane,
// and the end/middle snap marker that it and the linear preview between two entities draw.
#include "SmartPickFixture.h"
#include "KyHVElasticLinearSmartDimTracker.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyInputPointManager.h"
#include "KyRenderBaseGate.h"
#include "KyTracker.h"
#include "KyView.h"
#include "DbAlignedDimension.h"
#include "DbLine.h"
#include "Ge/GePoint2d.h"
#include "Gi/GiRecorder.h"
#include <functional>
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

// --- the switching preview through its two channels --------------------------------------------------

class SwitchingPreview : public CoreFixture {
protected:
  // Between (0,0) and (30,20); a cursor at (15,35) chooses horizontal, at (45,10) vertical.
  std::unique_ptr<T> make(bool preferOrthogonal, T::DimType lock = T::kNone) {
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setDatabaseDefaults(db());
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
    rotated->setDatabaseDefaults(db());
    aligned->setXLine1Point(OdGePoint3d(0, 0, 0));
    aligned->setXLine2Point(OdGePoint3d(30, 20, 0));
    aligned->setDimLinePoint(OdGePoint3d(10, 30, 0));
    rotated->setXLine1Point(OdGePoint3d(0, 0, 0));
    rotated->setXLine2Point(OdGePoint3d(30, 20, 0));
    rotated->setDimLinePoint(OdGePoint3d(10, 30, 0));
    return std::unique_ptr<T>(new T(document(), aligned, rotated, lock, preferOrthogonal, OdDbObjectId()));
  }
  // One cursor event: at a point prompt the host moves the input tracker first, then updates the
  // display part; at an entity pick only the display part follows the cursor.
  void event(T& preview, const OdGePoint3d& at, bool modifier, bool pointPrompt) {
    document()->GetInputPointManager()->SetTypedPoint(at);
    if (pointPrompt) preview.setValue(at);
    CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
    CKyHitTestInfo hit(true, modifier);
    preview.displayTracker()->Update(&context, &hit);
  }
  OdGiRecorder recorder;
};

// The modifier key holds the kind chosen at the very event that pressed it, whichever channel
// moves the preview; the held kind stays across every region and goes with the key.
TEST_F(SwitchingPreview, TheModifierHoldsTheKindItsOwnEventChose) {
  for (bool pointPrompt : {true, false}) {
    SCOPED_TRACE(pointPrompt ? "at a point prompt" : "at an entity pick");
    std::unique_ptr<T> preview = make(true);
    if (!pointPrompt) preview->followCursorFromDisplay();
    event(*preview, OdGePoint3d(15, 35, 0), false, pointPrompt);
    EXPECT_EQ(preview->GetCurrentType(), T::kHorizontal);
    event(*preview, OdGePoint3d(45, 10, 0), true, pointPrompt);
    EXPECT_EQ(preview->GetCurrentType(), T::kVertical);
    event(*preview, OdGePoint3d(15, 35, 0), true, pointPrompt);
    EXPECT_EQ(preview->GetCurrentType(), T::kVertical);
    event(*preview, OdGePoint3d(15, 35, 0), false, pointPrompt);  // released: the next event chooses
    event(*preview, OdGePoint3d(15, 35, 0), false, pointPrompt);
    EXPECT_EQ(preview->GetCurrentType(), T::kHorizontal);

    // The first event already chooses, with the key down: something to lock.
    std::unique_ptr<T> fresh = make(true);
    if (!pointPrompt) fresh->followCursorFromDisplay();
    event(*fresh, OdGePoint3d(45, 10, 0), true, pointPrompt);
    EXPECT_EQ(fresh->GetCurrentType(), T::kVertical);
  }
}

// The display part draws the dimension shown, for the prompts that give the preview no input
// tracker; before the first cursor move that is the copy the construction chose, aligned unless
// the preview prefers the orthogonal kinds or is locked to one of them.
TEST_F(SwitchingPreview, TheDisplayPartDrawsTheDimensionShownFromTheStart) {
  const struct {
    bool preferOrthogonal;
    T::DimType lock;
    bool alignedShown;
  } cases[] = {{false, T::kNone, true}, {true, T::kNone, false}, {false, T::kHorizontal, false},
               {true, T::kAligned, true}, {false, T::kAligned, true}, {true, T::kVertical, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.preferOrthogonal ? "orthogonal first" : "aligned first") + " lock " +
                 std::to_string(c.lock));
    std::unique_ptr<T> preview = make(c.preferOrthogonal, c.lock);
    EXPECT_EQ(preview->getDimension()->isA() == OdDbAlignedDimension::desc(), c.alignedShown);
    EXPECT_EQ(preview->GetCurrentType(), c.lock);
    recorder.clear();
    CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
    CKyHitTestInfo hit;
    preview->displayTracker()->DrawGGTracker(&context, &hit);
    EXPECT_FALSE(recorder.primitives().empty());
  }
  // A cursor move shows the kind it chose, drawn the same way; a context that cannot draw gets nothing.
  std::unique_ptr<T> preview = make(false);
  preview->followCursorFromDisplay();
  event(*preview, OdGePoint3d(45, 10, 0), false, false);
  EXPECT_EQ(preview->getDimension()->isA(), OdDbRotatedDimension::desc());
  recorder.clear();
  CKyTrackerContext context(document(), document()->GetActiveView(), &recorder);
  CKyHitTestInfo hit;
  preview->displayTracker()->DrawGGTracker(&context, &hit);
  EXPECT_FALSE(recorder.primitives().empty());
  CKyTrackerContext blind(document(), document()->GetActiveView());
  preview->displayTracker()->DrawGGTracker(&blind, &hit);
  preview->displayTracker()->DrawGGTracker(nullptr, &hit);
}

// --- the snap marker of the previews --------------------------------------------------------------

using coretest::samePoint;

// Each preview with its display part, which the prompt draws.
struct Preview {
  std::unique_ptr<CKyElasticDimTracker> tracker;
  CKyTracker* display;
  std::function<void(CKyTrackerContext*, CKyOsnapPointNode&)> search;
};

// Three apertures are 1.875 units.
class SmartPreviewMarker : public SmartPickFixture {
protected:
  void SetUp() override {
    SmartPickFixture::SetUp();
    db()->setOSMODE(1);
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    addCircle(OdGePoint3d(20, 0, 0), 2.0);
  }

  Preview switching() {
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setDatabaseDefaults(db());
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
    rotated->setDatabaseDefaults(db());
    aligned->setXLine1Point(OdGePoint3d(0, 10, 0));
    aligned->setXLine2Point(OdGePoint3d(10, 10, 0));
    rotated->setXLine1Point(OdGePoint3d(0, 10, 0));
    rotated->setXLine2Point(OdGePoint3d(10, 10, 0));
    auto* t = new CKyHVElasticSmartDimTracker(document(), aligned, rotated, CKyHVElasticSmartDimTracker::kNone,
                                              false, OdDbObjectId());
    return {std::unique_ptr<CKyElasticDimTracker>(t), t->displayTracker(),
            [t](CKyTrackerContext* c, CKyOsnapPointNode& n) { t->GetClosestMidOsnapPoint(c, n); }};
  }
  Preview linear() {
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
    rotated->setDatabaseDefaults(db());
    rotated->setXLine1Point(OdGePoint3d(0, 10, 0));
    rotated->setXLine2Point(OdGePoint3d(10, 10, 0));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 10, 0));
    line->setEndPoint(OdGePoint3d(10, 10, 0));
    auto* t = new CKyHVElasticLinearSmartDimTracker(document(), rotated, line, OdDbEntityPtr(), OdDbObjectId());
    return {std::unique_ptr<CKyElasticDimTracker>(t), t->displayTracker(),
            [t](CKyTrackerContext* c, CKyOsnapPointNode& n) { t->GetClosestMidOsnapPoint(c, n); }};
  }
  std::vector<std::pair<const char*, Preview>> previews() {
    std::vector<std::pair<const char*, Preview>> all;
    all.emplace_back("switching", switching());
    all.emplace_back("linear", linear());
    return all;
  }

  // One cursor event as the host runs it for a display tracker: update, then draw.
  const std::vector<OdGiRecordedPrimitive>& redraw(const Preview& preview, const OdGePoint3d& cursor,
                                                   bool osnapAllowed = true, CKyView* view = nullptr) {
    document()->GetInputPointManager()->SetTypedPoint(cursor);
    recorder.clear();
    CKyTrackerContext context(document(), view ? view : document()->GetActiveView(), &recorder);
    CKyHitTestInfo hit(osnapAllowed);
    preview.display->Update(&context, &hit);
    preview.display->DrawTracker(&context, &hit);
    return recorder.primitives();
  }
  // The centre of what was drawn, and whether it is the end glyph (a closed square).
  static OdGePoint3d centreOf(const std::vector<OdGiRecordedPrimitive>& drawn) {
    OdGePoint3d low(1e300, 1e300, 0), high(-1e300, -1e300, 0);
    for (const OdGiRecordedPrimitive& p : drawn)
      for (const OdGePoint3d& q : p.points) {
        low.set(std::min(low.x, q.x), std::min(low.y, q.y), 0);
        high.set(std::max(high.x, q.x), std::max(high.y, q.y), 0);
      }
    return low + (high - low) * 0.5;
  }

  OdGiRecorder recorder;
};

struct MarkerCase {
  const char* what;
  OdGePoint3d cursor;
  OdInt16 osmode;
  bool osnapAllowed;
  bool drawn;
  OdGePoint3d at;
  size_t glyphPoints;  // 5 for the square of an end point, 4 for the triangle of a middle point
};

// The line (0,0)-(10,0) lies under the aperture (0.625) of every cursor that marks it; its end and
// middle points are marked strictly closer than three apertures (1.875) to the cursor, whatever
// running snaps are chosen, as long as snaps are on and allowed for the event.
TEST_F(SmartPreviewMarker, TheClosestEndOrMiddleIsMarkedCloserThanThreeApertures) {
  const MarkerCase cases[] = {
      {"near an end", OdGePoint3d(9.6, 0.2, 0), 1, true, true, OdGePoint3d(10, 0, 0), 5},
      {"near the middle", OdGePoint3d(5.3, -0.2, 0), 1, true, true, OdGePoint3d(5, 0, 0), 4},
      {"2.9 apertures from the end", OdGePoint3d(8.1875, 0, 0), 1, true, true, OdGePoint3d(10, 0, 0), 5},
      {"exactly 3 apertures from the end", OdGePoint3d(8.125, 0, 0), 1, true, false, OdGePoint3d(), 0},
      {"3.1 apertures from the end", OdGePoint3d(8.0625, 0, 0), 1, true, false, OdGePoint3d(), 0},
      {"2.9 apertures from the middle", OdGePoint3d(3.1875, 0.1, 0), 1, true, true, OdGePoint3d(5, 0, 0), 4},
      {"between end and middle", OdGePoint3d(2.5, 0.1, 0), 1, true, false, OdGePoint3d(), 0},
      {"outside the aperture", OdGePoint3d(10, 0.7, 0), 1, true, false, OdGePoint3d(), 0},
      {"on a circle, which has neither", OdGePoint3d(22, 0.1, 0), 1, true, false, OdGePoint3d(), 0},
      {"running snaps without end or middle", OdGePoint3d(9.6, 0.2, 0), 4, true, true, OdGePoint3d(10, 0, 0), 5},
      {"snaps off", OdGePoint3d(9.6, 0.2, 0), 0, true, false, OdGePoint3d(), 0},
      {"snaps suppressed", OdGePoint3d(9.6, 0.2, 0), 0x4001, true, false, OdGePoint3d(), 0},
      {"snaps not allowed for the event", OdGePoint3d(9.6, 0.2, 0), 1, false, false, OdGePoint3d(), 0},
  };
  for (auto& named : previews()) {
    for (const MarkerCase& c : cases) {
      db()->setOSMODE(c.osmode);
      const std::vector<OdGiRecordedPrimitive>& drawn = redraw(named.second, c.cursor, c.osnapAllowed);
      ASSERT_EQ(!drawn.empty(), c.drawn) << named.first << ": " << c.what;
      if (!c.drawn) continue;
      ASSERT_EQ(drawn.size(), 1u) << named.first << ": " << c.what;
      EXPECT_EQ(drawn[0].points.size(), c.glyphPoints) << named.first << ": " << c.what;
      EXPECT_TRUE(samePoint(centreOf(drawn), c.at, 1e-9)) << named.first << ": " << c.what;
    }
  }
}

// Nothing of a redraw's search stays: the next redraw away from the line draws nothing. A view that
// is not the active one, a host without a rendering gate and a context without drawing draw nothing,
// and the search leaves its node untouched in a view that is not the active one.
TEST_F(SmartPreviewMarker, NoMarkerOutlivesItsRedrawOrIsDrawnWithoutAnActiveViewAndAGate) {
  CKyView other(document());
  other.SetPixelsPerUnit(16.0);
  for (auto& named : previews()) {
    const Preview& preview = named.second;
    ASSERT_FALSE(redraw(preview, OdGePoint3d(9.6, 0.2, 0)).empty()) << named.first;
    EXPECT_TRUE(redraw(preview, OdGePoint3d(3, 5, 0)).empty()) << named.first;
    EXPECT_TRUE(redraw(preview, OdGePoint3d(9.6, 0.2, 0), true, &other).empty()) << named.first;

    CKyOsnapPointNode node;
    CKyTrackerContext inactive(document(), &other, &recorder);
    preview.search(&inactive, node);
    EXPECT_EQ(node.mode, -1) << named.first;
    CKyTrackerContext active(document(), document()->GetActiveView(), &recorder);
    preview.search(&active, node);
    EXPECT_EQ(node.mode, CKyOsnapPoint::kEndpoint) << named.first;
    EXPECT_TRUE(samePoint(node.point, OdGePoint3d(10, 0, 0))) << named.first;

    SetKyRenderBaseGateMissing(true);
    EXPECT_TRUE(redraw(preview, OdGePoint3d(9.6, 0.2, 0)).empty()) << named.first;
    SetKyRenderBaseGateMissing(false);

    CKyTrackerContext blind(document(), document()->GetActiveView());
    CKyHitTestInfo hit;
    preview.display->DrawTracker(&blind, &hit);
    preview.display->DrawTracker(nullptr, &hit);
  }
}

TEST_F(SmartPreviewMarker, TheHostSettingIsBackWhenThePreviewGoes) {
  CKyHostAppServices* app = GetKySystemServices()->GetHostAppServices();
  const OdInt16 before = app->GetAperture();
  for (int which = 0; which < 2; ++which) {
    {
      Preview preview = which == 0 ? switching() : linear();
      app->SetAperture(static_cast<OdInt16>(before + 7));
      redraw(preview, OdGePoint3d(9.6, 0.2, 0));
    }
    EXPECT_EQ(app->GetAperture(), before) << (which == 0 ? "switching" : "linear");
  }
}

}  // namespace
