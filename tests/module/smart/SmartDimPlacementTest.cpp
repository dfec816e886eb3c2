// The smart placements beyond what the scenarios show: the bounding-box service's view of a run
// (which object each placement measures, balanced on every way out), the dimension widget's Enter,
// and the association entries of the one-entity placements.
#include "CommandDimLinearFixture.h"
#include "KyHVCommandSmartDim.h"
#include "KyCommandDimExt.h"
#include "KyRenderBaseGate.h"
#include "Db3PointAngularDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbLine.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include <string>

namespace {

// Records every call as one short line.
class RecordingBoxes : public CKyDimBoundingBoxes {
public:
  explicit RecordingBoxes(OdDbDatabase* active) : m_active(active) {}
  bool IsActive(OdDbDatabase* database) const override { return database && database == m_active; }
  void SetState(int state) override { calls.push_back("state " + std::to_string(state)); }
  void SetMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
  void AddDimension(const OdDbObjectId&) override { calls.push_back("add"); }
  void Reset() override { calls.push_back("reset"); }
  void Update() override {}
  void BeginAssocObject(const OdDbObjectId& object, const OdDbObjectId& viewport) override {
    calls.push_back((object.isNull() ? "begin null" : "begin " + name(object)) + through(viewport));
  }
  void EndAssocObject(const OdDbObjectId& object, const OdDbObjectId& viewport) override {
    calls.push_back("end " + name(object) + through(viewport));
  }
  std::map<OdDbObjectId, std::string> names;
  std::vector<std::string> calls;
  OdDbDatabase* m_active;

private:
  std::string name(const OdDbObjectId& id) const {
    auto it = names.find(id);
    return it == names.end() ? "?" : it->second;
  }
  std::string through(const OdDbObjectId& viewport) const {
    return viewport.isNull() ? std::string() : " through " + name(viewport);
  }
};

class AcceptingWidget : public CKyHVDimensionWidget {
public:
  bool IsAccepted() const override { return true; }
};

class SmartPlacements : public DimCommandFixture {
protected:
  void TearDown() override {
    SetKyDimBoundingBoxes(nullptr);
    SetHVDimensionWidget(nullptr);
    DimCommandFixture::TearDown();
  }
  OdStaticRxObject<CKyHVCommandSmartDim> smart;
};

// Keeps the point of every snap marker drawn.
class RecordingGate : public CKyRenderBaseGate {
public:
  void DrawOsnapMarker(const std::shared_ptr<CKyOsnapMarker>& marker, CKyTrackerContext*, int) override {
    if (marker) drawn.push_back(marker->GetMarkerPoint());
  }
  bool drew(const OdGePoint3d& point) const {
    for (const OdGePoint3d& p : drawn)
      if (p.isEqualTo(point)) return true;
    return false;
  }
  std::vector<OdGePoint3d> drawn;
};

std::string joined(const std::vector<std::string>& calls) {
  std::string all;
  for (const std::string& c : calls) all += (all.empty() ? "" : ", ") + c;
  return all;
}

}  // namespace

// Each placement tells the service what it measures before its first prompt and ends it on the
// way out, a cancelled prompt included; every prompt is preceded by state 0 and mode 0, an
// accepted placement ends with state 3, the loop adds the dimension and resets, also after a
// placement that made nothing.
TEST_F(SmartPlacements, TheBoundingBoxServiceKnowsWhatEachPlacementMeasures) {
  RecordingBoxes boxes(db());
  boxes.names[addCircle(OdGePoint3d(0, 0, 0), 5.0)] = "circle";
  boxes.names[addCircle(OdGePoint3d(20, 0, 0), 2.0)] = "small";
  SetKyDimBoundingBoxes(&boxes);
  // Circle first, its diameter placed in empty space; then circle to circle, cancelled, and the
  // circle prompt cancelled too.
  EXPECT_EQ(run(smart, {"3,4", "8,8", "5,0", "22,0", "^C", "^C", "^C"}), kResultCancel);
  EXPECT_EQ(joined(boxes.calls),
            "begin circle, state 0, mode 0, state 3, end circle, add, reset, "
            "begin circle, state 0, mode 0, begin small, state 0, mode 0, end small, state 0, mode 0, end circle, "
            "reset");
  EXPECT_EQ(dimensions().size(), 1u);

  // A service that is not active for this drawing hears nothing.
  boxes.calls.clear();
  boxes.m_active = nullptr;
  EXPECT_EQ(run(smart, {"3,4", "8,8", "^C"}), kResultCancel);
  EXPECT_TRUE(boxes.calls.empty()) << joined(boxes.calls);
}

// A circle picked through a paper-space viewport is measured on paper with the viewport's factor,
// and each placement tells the service the viewport it measures through, the second circle's too.
TEST_F(SmartPlacements, ACirclePickedThroughAViewportIsMeasuredOnPaperAndTheServiceHearsTheViewport) {
  RecordingBoxes boxes(db());
  // Paper (100,100) shows model (5,0) at half size: the circle lies on paper about (100,100), radius 2.
  boxes.names[addCircle(OdGePoint3d(5, 0, 0), 4.0)] = "circle";
  boxes.names[addCircle(OdGePoint3d(15, 0, 0), 2.0)] = "small";
  boxes.names[addViewport()] = "viewport";
  SetKyDimBoundingBoxes(&boxes);
  // The diameter placed on empty paper; then the centre distance to the small circle (paper
  // (105,100)), placed below.
  EXPECT_EQ(run(smart, {"102,100", "103,104", "102,100", "106,100", "102,90", "^C"}), kResultCancel);
  EXPECT_EQ(joined(boxes.calls),
            "begin circle through viewport, state 0, mode 0, state 3, end circle through viewport, add, reset, "
            "begin circle through viewport, state 0, mode 0, begin small through viewport, state 0, mode 0, "
            "state 3, end small through viewport, end circle through viewport, add, reset");
  std::vector<OdDbEntityPtr> placed;
  OdDbBlockTableRecordPtr paper = odOpen<OdDbBlockTableRecord>(db()->getPaperSpaceId());
  for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(OdDbDimension::desc())) placed.push_back(it->entity());
  ASSERT_EQ(placed.size(), 2u);
  OdDbDiametricDimensionPtr diameter = OdDbDiametricDimension::cast(placed[0].get());
  ASSERT_FALSE(diameter.isNull());
  EXPECT_NEAR(diameter->measurement(), 4.0, 1e-9);
  EXPECT_DOUBLE_EQ(diameter->dimlfac(), 2.0);
  EXPECT_TRUE(diameter->chordPoint().isEqualTo(OdGePoint3d(100, 100, 0) + OdGeVector3d(0.6, 0.8, 0) * 2.0));
  OdDbRotatedDimensionPtr distance = OdDbRotatedDimension::cast(placed[1].get());
  ASSERT_FALSE(distance.isNull());
  EXPECT_TRUE(distance->xLine1Point().isEqualTo(OdGePoint3d(100, 100, 0)));
  EXPECT_TRUE(distance->xLine2Point().isEqualTo(OdGePoint3d(105, 100, 0)));
  EXPECT_NEAR(distance->measurement(), 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(distance->dimlfac(), 2.0);
}

// With the host's dimension widget accepting, Enter at a placement prompt places the preview as it
// stands; without a widget it asks for a point.
TEST_F(SmartPlacements, EnterPlacesThePreviewOnlyWhenTheWidgetAccepts) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  EXPECT_EQ(run(smart, {"3,4", "~8,8", "", "^C", "^C"}), kResultCancel);
  EXPECT_TRUE(printed("Point required."));
  EXPECT_TRUE(dimensions().empty());

  AcceptingWidget widget;
  SetHVDimensionWidget(&widget);
  EXPECT_EQ(run(smart, {"3,4", "~8,8", "", "^C"}), kResultCancel);
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_TRUE(OdDbDiametricDimension::cast(dimensions().front().get()).get() != nullptr);
}

// The entries of a dimension accepted on one entity, by entity and dimension kind.
TEST(SmartAssociation, OneEntityEntriesByKind) {
  OdStaticRxObject<CKyHVCommandSmartDim> smart;
  CKyCommandAbstractDim::CAssocPointInfo pick;
  pick.osnapMode = OdDb::kOsModeMid;  // a line's own snap is not used
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(3);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(1, 2, 0));
  arc->setRadius(3);
  arc->setEndAngle(1.0);

  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(4, 2, 0));
  rotated->setXLine2Point(OdGePoint3d(-2, 2, 0));
  OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
  angular->setXLine1Point(OdGePoint3d(4, 2, 0));
  angular->setXLine2Point(OdGePoint3d(2, 4, 0));
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  OdDbArcDimensionPtr arcLength = OdDbArcDimension::createObject();
  arcLength->setXLine1Point(OdGePoint3d(4, 2, 0));
  arcLength->setXLine2Point(OdGePoint3d(2, 4, 0));

  struct Case {
    const char* what;
    OdDbDimensionPtr dimension;
    OdDbEntityPtr entity;
    std::vector<int> modes;
    std::vector<OdGePoint3d> points;
  } cases[] = {
      {"rotated on a line", rotated, line, {1, 1}, {OdGePoint3d(4, 2, 0), OdGePoint3d(-2, 2, 0)}},
      {"rotated on a circle", rotated, circle, {5, 5}, {OdGePoint3d(4, 2, 0), OdGePoint3d(-2, 2, 0)}},
      {"rotated on an arc", rotated, arc, {1, 1}, {OdGePoint3d(4, 2, 0), OdGePoint3d(-2, 2, 0)}},
      {"radius", radial, arc, {0, 3}, {OdGePoint3d(), OdGePoint3d(1, 2, 0)}},
      {"angle", angular, arc, {1, 1, 3}, {OdGePoint3d(4, 2, 0), OdGePoint3d(2, 4, 0), OdGePoint3d(1, 2, 0)}},
      {"arc length", arcLength, arc, {1, 1, 3}, {OdGePoint3d(4, 2, 0), OdGePoint3d(2, 4, 0), OdGePoint3d(1, 2, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKyCommandAbstractDim::CAssocPointInfoArray list;
    smart.FillAssocArray(c.dimension, c.entity, list, pick);
    ASSERT_EQ(list.size(), c.modes.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(static_cast<int>(list[i].osnapMode), c.modes[i]) << i;
      EXPECT_TRUE(list[i].point.isEqualTo(c.points[i])) << i;
    }
  }
}

// The preview of every placement prompt marks the end or middle point the cursor comes near while
// snaps are on: the switching preview of a line, the linear previews between two lines, from a line
// to a circle and from a point to a line, and the switching preview between two circles. The picks
// lie away from every end and middle, so only the placement prompt marks anything.
TEST_F(SmartPlacements, EachPlacementPromptMarksTheEndOrMiddleNearTheCursor) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
  addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(20, 5, 0));
  addCircle(OdGePoint3d(40, 0, 0), 2.0);
  addCircle(OdGePoint3d(50, 0, 0), 2.0);
  addPoint(OdGePoint3d(5, 10, 0));
  db()->setOSMODE(4);  // centre only: the marker still looks for ends and middles
  const struct {
    const char* what;
    QStringList lines;
    OdGePoint3d marked;
  } cases[] = {
      {"a line, then a position", {"3,0", "~0.1,0.1", "^C", "^C"}, OdGePoint3d(0, 0, 0)},
      {"two parallel lines", {"3,0", "3,5", "~19.9,5.1", "^C", "^C", "^C"}, OdGePoint3d(20, 5, 0)},
      {"a line and a circle", {"3,0", "40,2", "~10.1,-0.1", "^C", "^C", "^C"}, OdGePoint3d(10, 0, 0)},
      {"a point and a line", {"5,10", "3,0", "~10.1,0.1", "^C", "^C", "^C"}, OdGePoint3d(10, 0, 0)},
      {"two circles", {"40,2", "50,2", "~19.9,0.1", "^C", "^C", "^C"}, OdGePoint3d(20, 0, 0)},
  };
  RecordingGate gate;
  SetKyRenderBaseGate(&gate);
  for (const auto& c : cases) {
    gate.drawn.clear();
    run(smart, c.lines);
    EXPECT_TRUE(gate.drew(c.marked)) << c.what;
  }
  // Snaps off: no marker at all.
  db()->setOSMODE(0);
  gate.drawn.clear();
  run(smart, cases[1].lines);
  EXPECT_TRUE(gate.drawn.empty());
  SetKyRenderBaseGate(nullptr);
}
