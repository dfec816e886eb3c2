// The smart placements beyond what the scenarios show: the bounding-box service's view of a run
// (which object each placement measures, balanced on every way out), the dimension widget's Enter,
// and the association entries of the one-entity placements.
#include "CommandDimLinearFixture.h"
#include "KyHVCommandSmartDim.h"
#include "KyCommandDimExt.h"
#include "KyRenderBaseGate.h"
#include "KyEntityDimensionInfoPE.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbXline.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include <cmath>
#include <algorithm>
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
  void Update() override { calls.push_back("update"); }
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
  // The line of the transcript right after the prompt answered with answer.
  QString lineAfter(const QString& answer) const {
    for (int i = 0; i + 1 < out().size(); ++i)
      if (out()[i].endsWith(QStringLiteral(": ") + answer)) return out()[i + 1];
    return QString();
  }
  int count(const QString& text) const {
    int n = 0;
    for (const QString& line : out()) n += line.contains(text) ? 1 : 0;
    return n;
  }
  OdStaticRxObject<CKyHVCommandSmartDim> smart;
};

// Lines, circles and a point entity that every placement can be reached on: picks lie away from
// the end and middle points the pickers' preview would mark.
class SmartPlacementsDrawing : public SmartPlacements {
protected:
  void SetUp() override {
    SmartPlacements::SetUp();
    a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));   // picked at 3,0
    b = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(20, 5, 0));   // parallel, picked at 3,5
    c = addLine(OdGePoint3d(30, 0, 0), OdGePoint3d(40, 10, 0)); // at 45 degrees, picked at 33,3
    c1 = addCircle(OdGePoint3d(60, 4, 0), 2.0);                  // picked at 60,6
    c2 = addCircle(OdGePoint3d(70, 4, 0), 2.0);                  // picked at 70,6
    p = addPoint(OdGePoint3d(5, 10, 0));
  }
  OdDbObjectId a, b, c, c1, c2, p;
};

struct PlacementCase {
  const char* what;
  QStringList lines;  // up to the placement prompt, the cursor moved
  OdRxClass* kind;
  double measurement;
};

const double kQuarterPi = 0.7853981633974483;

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

  // A service that is not active for this drawing hears only of the dimension added.
  boxes.calls.clear();
  boxes.m_active = nullptr;
  EXPECT_EQ(run(smart, {"3,4", "8,-8", "^C"}), kResultCancel);
  EXPECT_EQ(joined(boxes.calls), "add");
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

// Every linear placement prompt of a two-pick placement has the preview's rails on its list, bound
// to the measured entity and, as the prompt ends, to the dimension shown: the one placed.
TEST_F(SmartPlacementsDrawing, EveryLinearPlacementPromptHasRailsOnTheDimensionShown) {
  const struct {
    const char* what;
    QStringList lines;
    OdDbObjectId measured;
  } cases[] = {
      {"line first", {"3,0", "~5,-4", "5,-4"}, a},
      {"two parallel lines", {"3,0", "3,5", "~3,2", "3,2"}, b},
      {"a line and a circle", {"3,0", "60,6", "~50,-3", "50,-3"}, c1},
      {"point to point", {"end 0.1,0", "end 19.9,5", "~10,-3", "10,-3"}, b},
      {"point to point, aligned after the rotated copy", {"end 0.1,0", "end 19.9,5", "~-1,8", "-1,8"}, b},
      {"point to line", {"5,10", "3,0", "~5,5", "5,5"}, a},
      {"point to circle", {"5,10", "60,6", "~30,20", "30,20"}, c1},
      {"two circles", {"60,6", "70,6", "~65,-3", "65,-3"}, c2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    spy().rails.clear();
    QStringList lines = c.lines;
    lines << "^C";
    EXPECT_EQ(run(smart, lines), kResultCancel);
    std::vector<OdDbEntityPtr> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    const OdDbDimensionPtr placed = OdDbDimension::cast(made.front().get());
    [&] {
      // The placement prompt is the last one before the first prompt of the next cycle.
      ASSERT_GE(spy().rails.size(), 2u);
      const dimtest::RailsSeen& seen = spy().rails[spy().rails.size() - 2];
      ASSERT_EQ(seen.dimensions.size(), 1u);
      const OdDbDimensionPtr railed = seen.dimensions.front();
      ASSERT_FALSE(railed.isNull());
      EXPECT_EQ(railed->isA(), placed->isA());
      EXPECT_TRUE(dimtest::samePoint(dimtest::dimLinePointOf(railed.get()), dimtest::dimLinePointOf(placed.get())));
      EXPECT_NEAR(railed->measurement(), placed->measurement(), 1e-9);
      EXPECT_EQ(seen.entities.front(), kytest::ids({c.measured}));
    }();
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// --- the dimension widget ---------------------------------------------------------------------------

// A widget that accepts the preview at Enter only (the transcript's last answer is empty), so that
// the picks before reach the placement they lead to.
class EnterWidget : public CKyHVDimensionWidget {
public:
  explicit EnterWidget(const QStringList& transcript) : m_transcript(transcript) {}
  bool IsAccepted() const override { return !m_transcript.isEmpty() && m_transcript.back().endsWith(QLatin1Char(':')); }

private:
  const QStringList& m_transcript;
};

// Enter at every placement prompt places the preview as it stands when the host's dimension
// widget accepts it; without the widget's acceptance it asks for a point.
TEST_F(SmartPlacementsDrawing, EnterPlacesThePreviewInEveryPlacementOnlyWhenTheWidgetAccepts) {
  const PlacementCase cases[] = {
      {"line first", {"3,0", "~5,-4"}, OdDbAlignedDimension::desc(), 20.0},
      {"two parallel lines", {"3,0", "3,5", "~3,2"}, OdDbRotatedDimension::desc(), 5.0},
      {"two lines at an angle", {"3,0", "33,3", "~45,2"}, OdDb2LineAngularDimension::desc(), kQuarterPi},
      {"a line and a circle", {"3,0", "60,6", "~50,-3"}, OdDbRotatedDimension::desc(), 4.0},
      {"point to point", {"end 0.1,0", "end 19.9,5", "~10,-3"}, OdDbRotatedDimension::desc(), 20.0},
      {"point to line", {"5,10", "3,0", "~5,5"}, OdDbRotatedDimension::desc(), 10.0},
      {"point to circle", {"5,10", "60,6", "~30,20"}, OdDbRotatedDimension::desc(), 55.0},
      {"three points", {"end 0.1,0", "end 19.9,0", "end 39.9,10", "~30,3"}, OdDb3PointAngularDimension::desc(),
       std::atan2(10.0, 40.0)},
      {"two circles", {"60,6", "70,6", "~65,-3"}, OdDbRotatedDimension::desc(), 10.0},
      {"a circle", {"60,6", "~63,8"}, OdDbDiametricDimension::desc(), 4.0},
  };
  EnterWidget accepting(out());
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool accepts : {false, true}) {
      SetHVDimensionWidget(accepts ? &accepting : nullptr);
      ClearOut();
      QStringList lines = c.lines;
      lines << "" << "^C" << "^C" << "^C" << "^C" << "^C";
      EXPECT_EQ(run(smart, lines), kResultCancel);
      std::vector<OdDbEntityPtr> made = dimensions();
      if (!accepts) {
        EXPECT_TRUE(printed("Point required."));
        EXPECT_TRUE(made.empty());
        continue;
      }
      EXPECT_FALSE(printed("Point required."));
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made.front()->isA(), c.kind);
      EXPECT_NEAR(OdDbDimension::cast(made.front().get())->measurement(), c.measurement, 1e-9);
      made.front()->upgradeOpen();
      made.front()->erase(true);
    }
  }
}

// With the widget accepting, a pick of a point is the position of the preview shown, whatever it
// hits: a snapped third point makes no angle, the line picked first is no refused re-pick.
TEST_F(SmartPlacementsDrawing, AnAcceptedPickPlacesThePreviewWhateverItHits) {
  AcceptingWidget accepting;
  SetHVDimensionWidget(&accepting);
  const PlacementCase cases[] = {
      {"a snapped third point", {"end 0.1,0", "end 19.9,0", "~10,20", "end 39.9,10"}, OdDbRotatedDimension::desc(),
       20.0},
      {"the line picked first", {"3,0", "~5,-1", "5,0"}, OdDbAlignedDimension::desc(), 20.0},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    QStringList lines = c.lines;
    lines << "^C";
    EXPECT_EQ(run(smart, lines), kResultCancel);
    EXPECT_FALSE(printed("Cannot select the same entity."));
    std::vector<OdDbEntityPtr> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->isA(), c.kind);
    EXPECT_NEAR(OdDbDimension::cast(made.front().get())->measurement(), c.measurement, 1e-9);
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// --- pairs on a line along an axis -------------------------------------------------------------------

// Pairs that lie one above the other or side by side, each placement's own: a line, two points, two
// circles, a point and a circle, the ends of a half circle. Their switching preview measures them
// along that axis, placed at once or after cursor moves that cross the other regions, a cursor on
// the pair's own line beyond its ends included. In a UCS turned by 30 degrees about (800,0) the axes
// are the UCS's: a line along its X axis and two points off both axes.
class SmartAxisPairs : public SmartPlacements {
protected:
  const double kTurn = kytest::kPi / 6.0;
  const OdGePoint3d kOrigin{800, 0, 0};
  const OdGeVector3d kX{std::cos(kTurn), std::sin(kTurn), 0}, kY{-std::sin(kTurn), std::cos(kTurn), 0};
  OdGePoint3d turned(double x, double y) const { return kOrigin + kX * x + kY * y; }
  void turnUcs(bool turn) {
    if (turn)
      db()->setUCS(kOrigin, kX, kY);
    else
      db()->setUCS(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  }

  void SetUp() override {
    SmartPlacements::SetUp();
    addLine(turned(0, 0), turned(100, 0));
    addPoint(turned(0, 40));
    addPoint(turned(30, 60));
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0));
    addLine(OdGePoint3d(100, 0, 0), OdGePoint3d(110, 0, 0));
    addPoint(OdGePoint3d(200, 0, 0));
    addPoint(OdGePoint3d(200, 10, 0));
    addPoint(OdGePoint3d(300, 0, 0));
    addPoint(OdGePoint3d(310, 0, 0));
    addCircle(OdGePoint3d(400, 0, 0), 2.0);
    addCircle(OdGePoint3d(400, 20, 0), 2.0);
    addPoint(OdGePoint3d(400, -10, 0));
    addCircle(OdGePoint3d(500, 0, 0), 2.0);
    addCircle(OdGePoint3d(520, 0, 0), 2.0);
    addArc(OdGePoint3d(600, 0, 0), 5.0, 1.5 * kytest::kPi, 0.5 * kytest::kPi);  // ends (600,-5), (600,5)
    addArc(OdGePoint3d(700, 0, 0), 5.0, 0.0, kytest::kPi);                      // ends (705,0), (695,0)
  }
};

TEST_F(SmartAxisPairs, EachPlacementMeasuresAPairAlongItsAxisWhereverTheCursorWent) {
  const struct {
    const char* what;
    QStringList lines;
    double measurement;
    bool turned = false;  // in the turned UCS
  } cases[] = {
      {"a vertical line, placed in a corner", {"0,3", "20,20"}, 10.0},
      {"a vertical line, the cursor beyond its end", {"0,3", "~0.3,3", "~0,12", "0,15"}, 10.0},
      {"a horizontal line, placed on its line", {"103,0", "130,0"}, 10.0},
      {"a horizontal line, the cursor beyond its end", {"103,0", "~103,0.3", "~112,0", "115,0"}, 10.0},
      {"two points above each other, placed in a corner", {"200,0", "200,10", "215,20"}, 10.0},
      {"two points above each other, the cursor above them", {"200,0", "200,10", "~200.3,5", "~200,15", "200,18"},
       10.0},
      {"two points side by side, placed on their line", {"300,0", "310,0", "330,0"}, 10.0},
      {"two points side by side, the cursor beyond them", {"300,0", "310,0", "~305,0.3", "~320,0", "325,0"}, 10.0},
      {"two circles above each other, placed in a corner", {"400,2", "400,22", "415,40"}, 20.0},
      {"two circles above each other, the cursor above them", {"400,2", "400,22", "~400.5,10", "~400,30", "400,35"},
       20.0},
      {"two circles side by side, placed on their line", {"500,2", "520,2", "540,0"}, 20.0},
      {"two circles side by side, the cursor beyond them", {"500,2", "520,2", "~510,0.5", "~530,0", "535,0"}, 20.0},
      {"a point below a circle's centre, placed in a corner", {"400,-10", "402,0", "420,30"}, 10.0},
      {"a half circle's ends above each other, placed in a corner", {"604.3301270189,2.5", "LInear", "612,10"},
       10.0},
      {"a half circle's ends above each other, the cursor above them",
       {"604.3301270189,2.5", "LInear", "~600.3,0", "~600,8", "600,9"}, 10.0},
      {"a half circle's ends side by side, placed on their line", {"704.3301270189,2.5", "LInear", "720,0"}, 10.0},
      {"a half circle's ends above each other, locked with the cursor above them",
       {"604.3301270189,2.5", "LInear", "~600,8", "Lock", "~620,0", "620,0"}, 10.0},
      {"a line along the turned X axis, placed beyond its end", {"25,0", "110,-5"}, 100.0, true},
      {"a line along the turned X axis, the cursor beyond its end", {"25,0", "~110,-5", "~110,0", "115,0"}, 100.0,
       true},
      {"two points in the turned UCS, placed in a corner", {"0,40", "30,60", "45,75"}, 30.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    turnUcs(c.turned);
    QStringList lines = c.lines;
    lines << "^C";
    EXPECT_EQ(run(smart, lines), kResultCancel);
    std::vector<OdDbEntityPtr> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->isA(), OdDbRotatedDimension::desc());
    EXPECT_NEAR(OdDbDimension::cast(made.front().get())->measurement(), c.measurement, 1e-9);
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// --- circle or arc first ----------------------------------------------------------------------------------

// A kind keyword at the circle prompt, as a menu or a builder may send one the prompt does not list,
// counts only where the kind is offered: Angular and Arc length on a circle change nothing and the
// prompt comes again; offered, they switch the kind. The circle-first placement is handed no filter,
// also in a builder's run, so Arc length is offered there too.
TEST_F(SmartPlacements, ACircleFirstKindKeywordCountsOnlyWhereTheKindIsOffered) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  addArc(OdGePoint3d(20, 0, 0), 5.0, 0.0, 0.5 * kytest::kPi);
  const struct {
    const char* what;
    const char* pick;
    const char* keyword;
    bool filter;
    OdRxClass* made;
  } cases[] = {
      {"Angular on a circle", "3,4", "_ANGULAR", false, OdDbDiametricDimension::desc()},
      {"Arc length on a circle", "3,4", "_ARCLENGTH", false, OdDbDiametricDimension::desc()},
      {"Arc length on an arc in a builder's run", "24.3301270189,2.5", "_ARCLENGTH", true, OdDbArcDimension::desc()},
      {"Arc length on an arc", "24.3301270189,2.5", "_ARCLENGTH", false, OdDbArcDimension::desc()},
      {"Angular on an arc", "24.3301270189,2.5", "_ANGULAR", false, OdDb3PointAngularDimension::desc()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    // The first pick asks the script; the circle prompt answers the keyword, then asks again.
    spy().pickKeywords = {CKyString(), CKyString(c.keyword)};
    const QStringList lines = {c.pick, "~28,8", "28,8", "^C"};
    CKyRecordingCreationFilter filter;
    EXPECT_EQ(c.filter ? create(smart, filter, lines) : run(smart, lines), kResultCancel);
    std::vector<OdDbEntityPtr> made = dimensions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->isA(), c.made);
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// --- refusals -------------------------------------------------------------------------------------------

// A prompt that fails makes no dimension and is no pick at what an earlier prompt left behind: its
// placement ends, or the first prompt says so and asks again.
TEST_F(SmartPlacementsDrawing, AFailedPromptMakesNothingAndTakesNothingOfAnEarlierInput) {
  const struct {
    const char* what;
    QStringList lines;
    const char* next;  // what the transcript shows right after "!error"
  } cases[] = {
      {"the line's placement", {"3,0", "!error", "^C"}, "Specify entity to dimension or point"},
      {"the circle's placement", {"60,6", "~63,8", "!error", "^C"}, "Specify entity to dimension or point"},
      {"the second pick after a snapped point", {"end 0.1,0", "!error", "^C"}, "Specify entity to dimension or point"},
      {"the first pick after a snapped one", {"end 0.1,0", "^C", "!error", "^C"}, "No entity selected."},
      {"the point to point placement", {"end 0.1,0", "end 19.9,5", "!error", "^C"},
       "Specify entity to dimension or point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    EXPECT_EQ(run(smart, c.lines), kResultCancel);
    EXPECT_TRUE(dimensions().empty());
    EXPECT_TRUE(lineAfter(QStringLiteral("!error")).startsWith(QString::fromUtf8(c.next)))
        << lineAfter(QStringLiteral("!error")).toStdString();
  }
}

// A text lying over the geometry at the second pick does not hide it: the pick takes the line
// under the text; a text picked off the line, or over nothing, is refused, never taken for a click
// on empty space.
TEST_F(SmartPlacements, AnObjectThePickDoesNotTakeDoesNotHideWhatLiesUnderIt) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0));
  addLine(OdGePoint3d(0, 20, 0), OdGePoint3d(30, 20, 0));
  addCircle(OdGePoint3d(60, 0, 0), 2.0);
  addText(OdGePoint3d(11, 19.5, 0), "HELLO");  // over the second line
  addText(OdGePoint3d(50, 30, 0), "ALONE");
  const struct {
    const char* what;
    QStringList lines;
    double measurement;  // 0: nothing made, the pick refused
  } cases[] = {
      {"a line, then the text over a line", {"7,0", "12,20", "-5,10", "^C"}, 20.0},
      {"a circle, then the text over a line", {"60,2", "12,20", "50,25", "^C"}, 20.0},
      {"a line, then the text over a line, off the line", {"7,0", "12,20.3", "^C", "^C"}, 0.0},
      {"a line, then a text alone", {"7,0", "51,30.2", "^C", "^C"}, 0.0},
      {"a circle, then a text alone", {"60,2", "51,30.2", "^C", "^C"}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    EXPECT_EQ(run(smart, c.lines), kResultCancel);
    std::vector<OdDbEntityPtr> made = dimensions();
    if (c.measurement == 0.0) {
      EXPECT_TRUE(made.empty());
      EXPECT_TRUE(printed("Selected entity cannot be dimensioned."));
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->isA(), OdDbRotatedDimension::desc());
    EXPECT_NEAR(OdDbDimension::cast(made.front().get())->measurement(), c.measurement, 1e-9);
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// A second point equal to one already given is refused wherever it comes from: a plain pick at the
// text prompt of two points, the base point of a construction line, the same segment of a polyline
// picked twice, so that no dimension measures nothing.
TEST_F(SmartPlacementsDrawing, NoSecondPickRepeatsTheFirst) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(5, 10, 0));  // on the point entity
  xline->setUnitDir(OdGeVector3d(1, 1, 0).normal());
  add(xline);
  addPolyline({{0, -20, 0}, {20, -20, 0}, {20, -10, 0}});
  addPolyline({{40, -20, 1.0}, {50, -20, 0}});  // a half circle below (45,-20)
  const struct {
    const char* what;
    QStringList lines;
    const char* message;
    double measurement;  // of the dimension made after the refusal; 0: none
  } cases[] = {
      {"a plain pick on the first point", {"5,10", "end 19.9,0", "5,10", "^C", "^C", "^C"},
       "Cannot select the same point.", 0.0},
      {"a construction line through the first point", {"5,10", "8,13", "^C", "^C"}, "Cannot select the same point.",
       0.0},
      {"a polyline's line segment twice", {"5,-20", "7,-20", "~5,-24", "5,-24", "^C"}, "Cannot select the same entity.",
       20.0},
      {"a polyline's arc segment twice", {"42,-24", "48,-24", "~40,-30", "40,-30", "^C"},
       "Cannot select the same entity.", 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    EXPECT_EQ(run(smart, c.lines), kResultCancel);
    EXPECT_TRUE(printed(QString::fromUtf8(c.message)));
    std::vector<OdDbEntityPtr> made = dimensions();
    if (c.measurement == 0.0) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(OdDbDimension::cast(made.front().get())->measurement(), c.measurement, 1e-9);
    made.front()->upgradeOpen();
    made.front()->erase(true);
  }
}

// The point-to-circle placement asks its prompt again for a keyword that is neither Lock nor
// Unlock, as a menu may send.
TEST_F(SmartPlacementsDrawing, PointToCircle_AnotherKeywordAsksAgain) {
  spy().pointKeywords.push_back(CKyString("_RADIUS"));
  EXPECT_EQ(run(smart, {"5,10", "60,6", "~30,20", "30,20", "^C"}), kResultCancel);
  EXPECT_EQ(count(QStringLiteral("Specify another entity or point")), 1);
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_NEAR(theDimension()->measurement(), 55.0, 1e-9);
}

// --- what an entity publishes of itself -----------------------------------------------------------------

// The major axis of an ellipse as its dimensionable piece, an edge.
class MajorAxisPE : public CKyEntityDimensionInfoPE {
public:
  OdDbEntityPtr GetDimensionEntity(const OdDbEntityPtr& entity, const OdGePoint3d&,
                                   OdDbSubentId& subent) const override {
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity.get());
    if (ellipse.isNull()) return OdDbEntityPtr();
    OdDbLinePtr axis = OdDbLine::createObject();
    axis->setStartPoint(ellipse->center() - ellipse->majorAxis());
    axis->setEndPoint(ellipse->center() + ellipse->majorAxis());
    subent = OdDbSubentId(OdDb::kEdgeSubentType, 3);
    return axis;
  }
};

// An entity whose class publishes its dimensionable piece is smart-dimensioned by that piece, and
// the association names the piece.
TEST_F(SmartPlacements, AnEntityThatPublishesItsPieceIsDimensionedByIt) {
  OdStaticRxObject<MajorAxisPE> pe;
  OdDbEllipse::desc()->addX(CKyEntityDimensionInfoPE::desc(), &pe);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(5, 30, 0), OdGeVector3d::kZAxis, OdGeVector3d(5, 0, 0), 0.5);
  const OdDbObjectId id = add(ellipse.get());
  EXPECT_EQ(run(smart, {"7,32.3", "~7,25", "7,25", "^C"}), kResultCancel);
  OdDbEllipse::desc()->delX(CKyEntityDimensionInfoPE::desc());
  EXPECT_FALSE(printed("Selected entity cannot be dimensioned."));
  OdDbDimensionPtr dimension = theDimension();
  ASSERT_FALSE(dimension.isNull());
  EXPECT_NEAR(dimension->measurement(), 10.0, 1e-9);
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dimension.get());
  ASSERT_FALSE(assoc.isNull());
  for (int slot : {0, 1}) {
    OdDbOsnapPointRefPtr ref = assoc->pointRef(slot);
    ASSERT_FALSE(ref.isNull()) << slot;
    EXPECT_EQ(ref->idPath().objectIds(), kytest::ids({id})) << slot;
    EXPECT_EQ(ref->idPath().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, 3)) << slot;
  }
}

// --- the bounding-box service ------------------------------------------------------------------------------

// The placements from a point and the angle between two lines keep the service's protocol too:
// the point picked first is guarded for the whole second pick and its highlight is cleared; an
// angle between two lines tells the service its room before state 3.
TEST_F(SmartPlacementsDrawing, TheBoundingBoxServiceHearsThePointFlowsAndTheAngleOfTwoLines) {
  RecordingBoxes boxes(db());
  boxes.names = {{a, "a"}, {b, "b"}, {c, "c"}, {p, "p"}};
  SetKyDimBoundingBoxes(&boxes);
  const struct {
    const char* what;
    QStringList lines;
    const char* calls;
  } cases[] = {
      {"point, then point", {"5,10", "end 19.9,0", "~10,-3", "10,-3", "^C"},
       "begin p, begin a, state 0, mode 0, state 3, end a, end p, add, reset"},
      {"three points", {"end 0.1,0", "end 19.9,0", "end 39.9,10", "~10,5", "10,5", "^C"},
       "begin a, begin a, state 0, mode 0, begin c, state 0, mode 0, state 3, end c, end a, end a, add, reset"},
      {"two lines at an angle", {"3,0", "33,3", "~45,2", "45,2", "^C"},
       "begin a, state 0, mode 0, begin c, state 0, mode 0, update, state 3, end c, end a, add, reset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.calls.clear();
    EXPECT_EQ(run(smart, c.lines), kResultCancel);
    EXPECT_EQ(joined(boxes.calls), c.calls);
  }
  CKyHighlightManager* highlight = db()->GetHighlightManager();
  highlight->ChangeHighlight(kytest::ids({p}), 2, 0);
  EXPECT_EQ(run(smart, {"5,10", "^C", "^C"}), kResultCancel);
  EXPECT_EQ(highlight->GetHighlight(p) & 2, 0);
}

// --- the dimension builder's filter -----------------------------------------------------------------

namespace {

// Keeps the id of every dimension it is asked to accept.
class KeepingFilter : public CKyRecordingCreationFilter {
public:
  bool AcceptDimension(const OdDbObjectId& id) override {
    asked.push_back(id);
    return CKyRecordingCreationFilter::AcceptDimension(id);
  }
  std::vector<OdDbObjectId> asked;
};

bool has(const std::vector<std::string>& calls, const char* call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace

// Under the builder the filter only appends, gives the association mode and accepts: its mode, not
// the drawing's, decides the association, which the command writes itself; a refused dimension is
// erased after its association was written, the service hears nothing more of the cycle, and Undo
// is still offered.
TEST_F(SmartPlacementsDrawing, TheBuildersFilterAppendsGivesTheAssociationModeAndAccepts) {
  RecordingBoxes boxes(db());
  SetKyDimBoundingBoxes(&boxes);
  const struct {
    const char* what;
    int drawing;        // DIMASSOC
    OdInt16 filterMode; // the filter's association mode
    bool accept;
  } cases[] = {
      {"the filter's mode associates", 1, 2, true},
      {"the drawing's mode does not", 2, 1, true},
      {"refused after its association", 2, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    boxes.calls.clear();
    db()->setDIMASSOC(static_cast<OdInt16>(c.drawing));
    KeepingFilter filter;
    filter.associativity = c.filterMode;
    filter.accept = c.accept;
    EXPECT_EQ(create(smart, filter, {"end 0.1,0", "end 19.9,0", "10,-3", "^C"}), kResultCancel);
    const std::vector<CKyString> expected = {CKyString("AppendDimension"), CKyString("GetAssociativity"),
                                             CKyString("AcceptDimension")};
    EXPECT_EQ(filter.Operations(), expected);
    EXPECT_TRUE(filter.associations.empty());
    ASSERT_EQ(filter.asked.size(), 1u);
    OdDbDimensionPtr made = OdDbDimension::cast(filter.asked.front().openObject(OdDb::kForRead, true).get());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(assocOf(made.get()).isNull(), c.filterMode != 2);
    EXPECT_EQ(made->isErased(), !c.accept);
    EXPECT_EQ(printed("Selected entity cannot be dimensioned."), !c.accept);
    EXPECT_TRUE(printed("Specify entity to dimension or point [Undo]: *Cancel*"));
    EXPECT_EQ(has(boxes.calls, "add"), c.accept);
    EXPECT_EQ(has(boxes.calls, "reset"), c.accept);
    if (!made->isErased()) {
      made->upgradeOpen();
      made->erase(true);
    }
  }
}
