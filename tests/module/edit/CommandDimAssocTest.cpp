// The associativity commands where kyshell's scenarios cannot reach: the kinds no creation command
// makes yet (radius, diameter, jogged radius, ordinate) and the leader, each related in the drawing
// and then following its geometry; the definition points a picked entity gives; the arc point of a
// three-point angular dimension; unrelate and verify on records that name intersections, cleared
// slots, erased geometry and leaders; an object erased before its turn.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimDisassociate.h"
#include "KyCommandDimReassociate.h"
#include "KyCommandDimRegen.h"
#include "KyConstraintUtils.h"
#include "KyDimReAssocVertexTracker.h"
#include "KyView.h"
#include "KySelectionSet.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbDiametricDimension.h"
#include "DbDimAssoc.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbPolyline.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include <algorithm>
#include <cmath>

using coretest::PointInfo;
using coretest::snapped;
using dimtest::samePoint;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The name recordOf looks up to reach an object's associativity record. Dimensions and leaders are
// both checked under it.
const OdString kAssoc(L"ACAD_DIMASSOC");

// A selection that gives one more object than was picked, first.
class StaleSelectionUserIO : public dimtest::SpyUserIO {
public:
  using dimtest::SpyUserIO::SpyUserIO;
  // Runs the scripted selection first, then puts the extra id in front of whatever it gave, so the
  // command meets that object before the picked ones. The result code passes through unchanged.
  int SSGet(int mode, CKySelectionSet* set, int flags, const CKyString& prompt, const CKyString& removePrompt,
            const OdResBuf* filter, const void* reserved, int singleObject, int pickFlags,
            const void* reserved2) override {
    const int rc = dimtest::SpyUserIO::SSGet(mode, set, flags, prompt, removePrompt, filter, reserved, singleObject,
                                             pickFlags, reserved2);
    OdDbObjectIdArray ids = set->GetObjectIds();
    ids.insertAt(0, extra);
    // The ids are written back through the implementation class, because the command reads the
    // same set after this call returns and must find the longer list in it.
    static_cast<CKySelectionSetImpl*>(set)->SetObjectIds(ids);
    return rc;
  }
  OdDbObjectId extra;
};

// A host whose first point prompt fails with an error of the SDK.
class FailingPromptUserIO : public dimtest::SpyUserIO {
public:
  using dimtest::SpyUserIO::SpyUserIO;
  int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
               const CKyString& invalidInput = CKyString(), bool flag = false,
               std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) override {
    // The flag is set before the throw, so just one prompt fails. That prompt takes no line from
    // the script, which leaves every scripted answer for the object handled next.
    if (!failed) {
      failed = true;
      throw OdError(eInvalidInput);
    }
    return dimtest::SpyUserIO::GetPoint(prompt, defaultPoint, basePoint, result, inputTracker, invalidInput, flag,
                                        displayTrackers, reserved);
  }
  bool failed = false;
};

// The highlight of one object as each point prompt begins.
class HighlightWatchUserIO : public dimtest::SpyUserIO {
public:
  using dimtest::SpyUserIO::SpyUserIO;
  int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
               const CKyString& invalidInput = CKyString(), bool flag = false,
               std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) override {
    // Read before the scripted answer is taken, so the value is the highlight while the user would
    // be looking at the prompt, not the one left after the answer.
    seen.push_back(GetDocument()->GetDatabase()->GetHighlightManager()->GetHighlight(watched));
    return dimtest::SpyUserIO::GetPoint(prompt, defaultPoint, basePoint, result, inputTracker, invalidInput, flag,
                                        displayTrackers, reserved);
  }
  OdDbObjectId watched;
  // One entry for each point prompt, in the order asked. The length therefore also tells how many
  // prompts the command put up.
  std::vector<int> seen;
};

// Each test builds geometry and a dimension or leader, runs a command with scripted picks, then
// reads back both the points and the associativity record. Ids are kept between steps rather than
// open objects, since a command or a reactor has to be able to open the same objects for writing.
class RelateTest : public DimCommandFixture {
protected:
  // The result is null for an object that has no record, and tests rely on that to show that
  // nothing was written.
  OdDbDimAssocPtr record(const OdDbObjectId& owner) const { return odOpen<OdDbDimAssoc>(recordOf(owner, kAssoc)); }
  // The ids from the outermost container down to the geometry, so a line seen through a viewport
  // gives the viewport, then the line. A missing record or an empty slot gives an empty array,
  // which fails a comparison instead of dereferencing null.
  static OdDbObjectIdArray refPath(const OdDbObjectId& owner, int slot) {
    OdDbDimAssocPtr rec = odOpen<OdDbDimAssoc>(recordOf(owner, kAssoc));
    OdDbOsnapPointRefPtr ref = rec.isNull() ? OdDbOsnapPointRefPtr() : rec->pointRef(slot);
    return ref.isNull() ? OdDbObjectIdArray() : ref->idPath().objectIds();
  }
  OdDbObjectId addRadial(const OdGePoint3d& centre, const OdGePoint3d& chord, OdDbObjectId block = OdDbObjectId()) {
    OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
    dim->setDatabaseDefaults(db());
    dim->setCenter(centre);
    dim->setChordPoint(chord);
    dim->setTextPosition(chord + OdGeVector3d(1, 0, 0));
    return add(dim, block);
  }
  // The vertices go in as listed. The first becomes vertex 0, the one the associativity tests
  // watch.
  OdDbObjectId addLeader(std::initializer_list<OdGePoint3d> vertices) {
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDatabaseDefaults(db());
    for (const OdGePoint3d& v : vertices) leader->appendVertex(v);
    return add(leader);
  }
  // "ALL" at the selection takes every dimension and leader.
  int relate(QStringList picks) {
    // Prepending twice builds the front in reverse: {"20,3"} becomes {"ALL", "", "20,3"}. The
    // empty line ends the selection, and what follows answers the point or entity prompts.
    picks.prepend("");
    picks.prepend("ALL");
    return run(relateCommand, picks);
  }
  static void scaleCircle(const OdDbObjectId& id, double radius) {
    odOpen<OdDbCircle>(id, OdDb::kForWrite)->setRadius(radius);
  }
  // The temporary pointer is released when the statement ends, which closes the object. A test can
  // then read on its next line how the dimension reacted to the move.
  static void moveBy(const OdDbObjectId& id, const OdGeVector3d& by) {
    odOpen<OdDbEntity>(id, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(by));
  }

  OdStaticRxObject<CKyCommandDimReassociate> relateCommand;
  OdStaticRxObject<CKyCommandDimDisassociate> unrelateCommand;
  OdStaticRxObject<CKyCommandDimRegen> verifyCommand;
};

}  // namespace

// --- the kinds without a creation command yet, and the leader ---------------------------------------

TEST_F(RelateTest, Radius_TakesTheCircleKeepsItsChordDirectionAndFollowsTheCircle) {
  // The old chord points straight up from the old centre. Carried over to the circle at (20,0)
  // with radius 3, that direction gives (20,3), although the old radius was 5.
  const OdDbObjectId circle = addCircle(OdGePoint3d(20, 0, 0), 3);
  const OdDbObjectId dim = addRadial(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 5, 0));
  ASSERT_EQ(relate({"20,3"}), kResultNormal);
  OdDbRadialDimensionPtr radial = odOpen<OdDbRadialDimension>(dim);
  EXPECT_TRUE(samePoint(radial->center(), OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(samePoint(radial->chordPoint(), OdGePoint3d(20, 3, 0)));
  // A full circle leaves no gap for an extension arc to bridge, so the limits expected here span
  // the whole turn, from 0 to 2 pi.
  EXPECT_DOUBLE_EQ(radial->extArcStartAngle(), 0.0);
  EXPECT_DOUBLE_EQ(radial->extArcEndAngle(), 2 * kPi);
  // Slot 0 (the chord point) lies on nothing; slot 1 is the centre.
  EXPECT_EQ(record(dim)->assocFlag(), 2);
  EXPECT_EQ(refPath(dim, 1), kytest::ids({circle}));
  // The dimension must be let go before the circle moves. Following the circle means writing to
  // the dimension, and an object still held open for reading cannot be opened for writing.
  radial.release();
  moveBy(circle, OdGeVector3d(0, 10, 0));
  EXPECT_TRUE(samePoint(odOpen<OdDbRadialDimension>(dim)->center(), OdGePoint3d(20, 10, 0)));
}

// A rejected pick must not use up the dimension's turn: the same dimension is asked again until a
// suitable entity comes, so one script line is spent on each attempt.
TEST_F(RelateTest, RadiusAndJogged_WrongPicksAreToldAndAskedAgain) {
  addLine(OdGePoint3d(0, 20, 0), OdGePoint3d(10, 20, 0));
  addCircle(OdGePoint3d(40, 0, 0), 2);
  const OdDbObjectId arc = addArc(OdGePoint3d(20, 0, 0), 3, 0, kPi);
  OdDbRadialDimensionLargePtr jogged = OdDbRadialDimensionLarge::createObject();
  jogged->setDatabaseDefaults(db());
  jogged->setCenter(OdGePoint3d(0, 0, 0));
  jogged->setChordPoint(OdGePoint3d(0, 5, 0));
  jogged->setOverrideCenter(OdGePoint3d(0, -5, 0));
  jogged->setJogPoint(OdGePoint3d(0, -2, 0));
  const OdDbObjectId dim = add(jogged);
  // Nothing, a line, a circle (not for the jogged kind), then the arc.
  ASSERT_EQ(relate({"0,-30", "5,20", "42,0", "20,3"}), kResultNormal);
  EXPECT_TRUE(printed("No entity selected"));
  // One message is for the line and one for the full circle. The pick in empty space has its own
  // message and is not counted here.
  EXPECT_EQ(out().filter("Entity selected is not an Arc or PolyLine Arc segment.").size(), 2);
  OdDbRadialDimensionLargePtr after = odOpen<OdDbRadialDimensionLarge>(dim);
  EXPECT_TRUE(samePoint(after->center(), OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(samePoint(after->chordPoint(), OdGePoint3d(20, 3, 0)));
  // The override centre moves by the same vector as the centre, here (20,0): (0,-5) becomes
  // (20,-5). The centre and chord come from the arc, but this point keeps its old offset.
  EXPECT_TRUE(samePoint(after->overrideCenter(), OdGePoint3d(20, -5, 0)));
  // The picked arc is a half circle, so the sweep between the two limits must be pi. The
  // difference is compared with a tolerance because it comes from floating-point angles.
  EXPECT_NEAR(after->extArcEndAngle() - after->extArcStartAngle(), kPi, 1e-9);
  EXPECT_EQ(refPath(dim, 1), kytest::ids({arc}));
}

TEST_F(RelateTest, Diameter_TakesAnArcAndEnterLeavesItAsItWas) {
  addArc(OdGePoint3d(20, 0, 0), 4, 0, kPi);
  OdDbDiametricDimensionPtr diameter = OdDbDiametricDimension::createObject();
  diameter->setDatabaseDefaults(db());
  // The two chord points are opposite each other about (0,0), which is the old centre. The
  // direction from there to the chord point is (-1,0).
  diameter->setChordPoint(OdGePoint3d(-5, 0, 0));
  diameter->setFarChordPoint(OdGePoint3d(5, 0, 0));
  const OdDbObjectId dim = add(diameter);
  // Enter at the pick means no change: the command still ends normally, and no record may be left
  // behind on the dimension.
  ASSERT_EQ(relate({""}), kResultNormal);
  EXPECT_TRUE(recordOf(dim, kAssoc).isNull());
  // The pick is at the top of the arc, yet the chord is not turned towards it. With centre (20,0),
  // radius 4 and the old direction (-1,0), the chord point is (16,0) and the far one (24,0).
  ASSERT_EQ(relate({"20,4"}), kResultNormal);
  OdDbDiametricDimensionPtr after = odOpen<OdDbDiametricDimension>(dim);
  // The chord keeps its direction from the centre; the far chord point lies opposite.
  EXPECT_TRUE(samePoint(after->chordPoint(), OdGePoint3d(16, 0, 0)));
  EXPECT_TRUE(samePoint(after->farChordPoint(), OdGePoint3d(24, 0, 0)));
  // The flag holds one bit for each slot, bit 0 for slot 0 and bit 1 for slot 1. A value of 2
  // means that slot 1 alone is associated.
  EXPECT_EQ(record(dim)->assocFlag(), 2);
}

TEST_F(RelateTest, Ordinate_TheFeaturePointTakesTheSecondSlot) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0));
  OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
  ordinate->setDatabaseDefaults(db());
  ordinate->setDefiningPoint(OdGePoint3d(3, 3, 0));
  ordinate->setLeaderEndPoint(OdGePoint3d(3, 8, 0));
  const OdDbObjectId dim = add(ordinate);
  // The pick is slightly short of the line's end, and the end snap takes it to (10,5). The feature
  // point has to land on the snapped point, not on the typed one.
  ASSERT_EQ(relate({"end 9.9,5"}), kResultNormal);
  EXPECT_TRUE(samePoint(odOpen<OdDbOrdinateDimension>(dim)->definingPoint(), OdGePoint3d(10, 5, 0)));
  EXPECT_EQ(record(dim)->assocFlag(), 2);
  EXPECT_EQ(refPath(dim, 1), kytest::ids({line}));
  // Moving the end shows that the record names the end of the line and not a fixed position: the
  // feature point must go from (10,5) to (12,6) without another command.
  odOpen<OdDbLine>(line, OdDb::kForWrite)->setEndPoint(OdGePoint3d(12, 6, 0));
  EXPECT_TRUE(samePoint(odOpen<OdDbOrdinateDimension>(dim)->definingPoint(), OdGePoint3d(12, 6, 0)));
}

TEST_F(RelateTest, Leader_FirstVertexFollowsAndASecondRelateReplacesTheRecord) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId leader = addLeader({OdGePoint3d(3, 3, 0), OdGePoint3d(6, 6, 0)});
  ASSERT_EQ(relate({"end 9.9,0"}), kResultNormal);
  EXPECT_TRUE(samePoint(odOpen<OdDbLeader>(leader)->vertexAt(0), OdGePoint3d(10, 0, 0)));
  // The id is noted before the second relate, because afterwards the leader leads to the new
  // record alone and the old one could no longer be looked up.
  const OdDbObjectId first = recordOf(leader, kAssoc);
  ASSERT_FALSE(first.isNull());
  ASSERT_EQ(relate({"end 0.1,0"}), kResultNormal);
  const OdDbObjectId second = recordOf(leader, kAssoc);
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first, second);
  // The old record is gone from the drawing and from the line's reactors.
  EXPECT_TRUE(first.isErased());
  EXPECT_FALSE(reactsTo(line, first));
  // The start is moved because the second relate picked that end, at 0.1,0. A leader still
  // following the first record would stay at (10,0).
  odOpen<OdDbLine>(line, OdDb::kForWrite)->setStartPoint(OdGePoint3d(-2, 0, 0));
  EXPECT_TRUE(samePoint(odOpen<OdDbLeader>(leader)->vertexAt(0), OdGePoint3d(-2, 0, 0)));
  // Unrelate cuts the leader's links too.
  ASSERT_EQ(run(unrelateCommand, {"ALL", ""}), kResultNormal);
  EXPECT_TRUE(printed("1 unrelated."));
  // If any link had survived the unrelate, the vertex would follow to (-4,0). It has to stay at
  // (-2,0), where the last update left it.
  odOpen<OdDbLine>(line, OdDb::kForWrite)->setStartPoint(OdGePoint3d(-4, 0, 0));
  EXPECT_TRUE(samePoint(odOpen<OdDbLeader>(leader)->vertexAt(0), OdGePoint3d(-2, 0, 0)));
}

TEST_F(RelateTest, AnObjectThatDoesNotOpenIsPassedOverWithAMessage) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId gone = addRotated(OdGePoint3d(0, -1, 0), OdGePoint3d(10, -1, 0), OdGePoint3d(5, -4, 0));
  const OdDbObjectId kept = addRotated(OdGePoint3d(0, -2, 0), OdGePoint3d(10, -2, 0), OdGePoint3d(5, -6, 0));
  // Erased before the command runs, so the ordinary selection would not return it. The stale host
  // set up below puts it back in front of the dimension that still exists.
  odOpen<OdDbEntity>(gone, OdDb::kForWrite)->erase();
  // A host whose selection still hands out an object erased meanwhile.
  auto stale = std::make_unique<StaleSelectionUserIO>(document(), &KyConsole());
  // The id has to be set before the host is handed to the document, since the move leaves this
  // pointer empty.
  stale->extra = gone;
  document()->SetUserIO(std::move(stale));
  // The script holds points for one dimension only. The erased object must be passed over without
  // a prompt, or it would take the first answer and the other dimension would be left short.
  ASSERT_EQ(relate({"end 0.1,0", "end 9.9,0"}), kResultNormal);
  EXPECT_TRUE(printed("Dimension not reassociated."));
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(kept)->xLine1Point(), OdGePoint3d(0, 0, 0)));
}

// An error while one object is related says what failed; that object keeps its points and the next
// one is related.
TEST_F(RelateTest, AnErrorWhileOneObjectIsRelatedIsReportedAndTheNextIsRelated) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId failed = addRotated(OdGePoint3d(0, -1, 0), OdGePoint3d(10, -1, 0), OdGePoint3d(5, -4, 0));
  const OdDbObjectId related = addRotated(OdGePoint3d(0, -2, 0), OdGePoint3d(10, -2, 0), OdGePoint3d(5, -6, 0));
  // The prompt that throws belongs to the first dimension handled, which this test expects to be
  // the one added first. Both scripted points are then still there for the second.
  document()->SetUserIO(std::make_unique<FailingPromptUserIO>(document(), &KyConsole()));
  ASSERT_EQ(relate({"end 0.1,0", "end 9.9,0"}), kResultNormal);
  EXPECT_TRUE(printed("Dimension not reassociated: eInvalidInput")) << out().join("\n").toStdString();
  // The failure comes before any point has been accepted, so the dimension must keep its old point
  // and, as the next check shows, gain no record.
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(failed)->xLine1Point(), OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(record(failed).isNull());
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(related)->xLine1Point(), OdGePoint3d(0, 0, 0)));
}

TEST_F(RelateTest, DynamicConstraintDimensionsAreLeftOutByTheHostsFilter) {
  // One object plays both parts: it is the utilities object the host installs and the filter those
  // utilities return. Returning an empty list stands for a selection made up entirely of
  // constraint dimensions.
  struct DropAll : CKyConstraintFilter, CKyConstraintUtils {
    OdDbObjectIdArray FilterObjects(const OdDbObjectIdArray&, CKyUserIO*, bool edit) override {
      edited = edit;
      return OdDbObjectIdArray();
    }
    CKyConstraintFilter* GetConstraintFilter() override { return this; }
    // Starts as true so that the later check for false proves two things: the command did call the
    // filter, and it passed false for the edit argument.
    bool edited = true;
  } utils;
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId dim = addRotated(OdGePoint3d(0, -1, 0), OdGePoint3d(10, -1, 0), OdGePoint3d(5, -4, 0));
  // The installed pointer refers to a local object, so it is taken out again right after the run
  // and before any check. The return code is kept in a variable for that reason.
  SetConstraintUtils(&utils);
  const int rc = relate({"end 0.1,0", "end 9.9,0"});
  SetConstraintUtils(nullptr);
  EXPECT_EQ(rc, kResultNormal);
  EXPECT_FALSE(utils.edited);
  // With everything filtered out the two scripted points go unused, and the dimension keeps the
  // point it was created with.
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(dim)->xLine1Point(), OdGePoint3d(0, -1, 0)));
}

TEST_F(RelateTest, TheObjectWorkedOnIsHighlightedOnlyWhenTheHostAsks) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId dim = addRotated(OdGePoint3d(0, -1, 0), OdGePoint3d(10, -1, 0), OdGePoint3d(5, -4, 0));
  CKyHostAppServices* host = GetKySystemServices()->GetHostAppServices();
  // The setting belongs to the host and outlives this test, so its value is kept and put back
  // after the loop.
  const OdInt16 saved = host->GetHighlight();
  for (OdInt16 setting : {0, 1}) {
    auto watch = std::make_unique<HighlightWatchUserIO>(document(), &KyConsole());
    watch->watched = dim;
    // The document takes ownership of the watcher below. This plain pointer stays usable until
    // another user interface replaces it, which happens at the next turn of the loop.
    HighlightWatchUserIO* seen = watch.get();
    document()->SetUserIO(std::move(watch));
    host->SetSetting(CKyString("HIGHLIGHT"), setting);
    // Two empty answers pass both point prompts without changing the dimension, so each setting
    // starts from the same state and exactly two highlights are recorded.
    ASSERT_EQ(relate({"", ""}), kResultNormal);
    EXPECT_EQ(seen->seen, std::vector<int>(2, setting == 1 ? 2 : 0)) << setting;
    // The highlight has to be gone once the command ends, whichever setting was in force.
    EXPECT_EQ(db()->GetHighlightManager()->GetHighlight(dim), 0) << setting;
  }
  host->SetSetting(CKyString("HIGHLIGHT"), saved);
}

TEST_F(RelateTest, TheMarkerOfAPaperDimensionIsLeftOutOfModelViews) {
  addViewport();
  // The marker is given just the dimension's id, and what matters here is the space that owns it.
  // The dimension therefore needs no points or defaults.
  const OdDbObjectId onPaper = add(OdDbRotatedDimension::createObject(), db()->getPaperSpaceId());
  const OdDbObjectId inModel = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0));
  CKyView paperView(document()), modelView(document());
  paperView.SetPaperSpace(true);
  db()->setTILEMODE(true);
  // Both markers stand at the origin, so position cannot explain a difference. Of the four
  // pairings, a paper dimension's marker in a model view is the one left out.
  const CKyDimReAssocVertexTracker paperMarker(OdGePoint3d(), onPaper), modelMarker(OdGePoint3d(), inModel);
  EXPECT_FALSE(paperMarker.DrawnIn(&modelView));
  EXPECT_TRUE(paperMarker.DrawnIn(&paperView));
  EXPECT_TRUE(modelMarker.DrawnIn(&modelView));
  EXPECT_TRUE(modelMarker.DrawnIn(&paperView));
}

// Both points re-picked on one end of a line seen through the viewport: the creation commands take
// two equal points, and so does relate, the rotated and the aligned kind alike: the points go to
// the end, the dimension line keeps its offset, the dimension measures 0, takes the viewport's
// factor and is associated at both points.
TEST_F(RelateTest, BothPointsOnOneLineEnd_RotatedAndAlignedAreRelatedAlike) {
  const OdDbObjectId viewport = addViewport();
  // The viewport shows model (5,0) at paper (100,100) at half size, so this line runs from
  // (100,100) to (105,100) on paper. The pick at 100.1,100 snaps to its left end.
  const OdDbObjectId line = addLine(OdGePoint3d(5, 0, 0), OdGePoint3d(15, 0, 0));
  // Lets a pick made on paper reach the model geometry behind the viewport. The expected record
  // paths, which start with the viewport, depend on it.
  db()->SetModelSpaceThroughViewports(true);
  for (bool aligned : {false, true}) {
    SCOPED_TRACE(aligned ? "aligned" : "rotated");
    OdDbDimensionPtr made;
    if (aligned) {
      OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
      d->setXLine1Point(OdGePoint3d(90, 90, 0));
      d->setXLine2Point(OdGePoint3d(95, 90, 0));
      d->setDimLinePoint(OdGePoint3d(92, 85, 0));
      made = d;
    } else {
      OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
      d->setXLine1Point(OdGePoint3d(90, 90, 0));
      d->setXLine2Point(OdGePoint3d(95, 90, 0));
      d->setDimLinePoint(OdGePoint3d(92, 85, 0));
      made = d;
    }
    made->setDatabaseDefaults(db());
    const OdDbObjectId dim = add(made, db()->getPaperSpaceId());
    // The pointer used for creation is released so that the command can open the dimension for
    // writing.
    made.release();
    // Both passes share one output list. Without clearing it, a message from the rotated pass
    // could fail the aligned one.
    ClearOut();
    ASSERT_EQ(relate({"end 100.1,100", "end 100.1,100"}), kResultNormal);
    EXPECT_FALSE(printed("Dimension not reassociated."));
    OdDbDimensionPtr after = odOpen<OdDbDimension>(dim);
    EXPECT_TRUE(samePoint(after->assocPoint(0), OdGePoint3d(100, 100, 0)));
    EXPECT_TRUE(samePoint(after->assocPoint(1), OdGePoint3d(100, 100, 0)));
    EXPECT_NEAR(after->measurement(), 0.0, 1e-9);
    // The factor undoes the viewport's scale: at half size, 1 / 0.5 = 2. It must be set even
    // though the measured length is 0 and no scaling can be seen in the value.
    EXPECT_DOUBLE_EQ(after->dimlfac(), 2.0);
    EXPECT_EQ(refPath(dim, 0), coretest::ids({viewport, line}));
    EXPECT_EQ(refPath(dim, 1), coretest::ids({viewport, line}));
    after.release();
    // The next pass selects with "ALL", so this dimension has to be erased or it would be asked
    // for points first. The read pointer is released above to allow the write.
    odOpen<OdDbDimension>(dim, OdDb::kForWrite)->erase();
  }
}

// --- definition points from a picked entity ----------------------------------------------------------

TEST_F(RelateTest, RotatedOnACircle_MeasuresAcrossItAlongTheDimensionsDirection) {
  // The points lie at the centre minus and plus the radius along the dimension's direction. At 270
  // degrees that direction is (0,-1), so the first point is (10,15) and the second (10,5), the
  // reverse of 90 degrees. The last case is off by a rounding error and must still count as a
  // right angle.
  const OdDbObjectId circle = addCircle(OdGePoint3d(10, 10, 0), 5);
  struct Case {
    double rotation;
    OdGePoint3d first, second;
  } cases[] = {
      {0.0, {5, 10, 0}, {15, 10, 0}},
      {kPi / 2, {10, 5, 0}, {10, 15, 0}},
      {3 * kPi / 2, {10, 15, 0}, {10, 5, 0}},
      {kPi / 2 + 1e-12, {10, 5, 0}, {10, 15, 0}},
  };
  for (const Case& c : cases) {
    const OdDbObjectId id = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 2, 0), c.rotation);
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(id);
    CKyCommandDimReassociate::CAssocPointInfoArray assoc;
    OdGePoint3dArray points;
    points.resize(2);
    // The UCS turned by a quarter does not change what the dimension measures along.
    const OdGeMatrix3d turned = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis);
    // Called directly, without running the command. The pick at (15,10) is the same for every
    // rotation, so the points can differ only through the dimension's own direction.
    ASSERT_EQ(relateCommand.GetDimPoints_Rotated(assoc, points, dim, coretest::entityAt({circle}),
                                                 OdGePoint3d(15, 10, 0), turned, context()),
              kResultNormal);
    EXPECT_TRUE(samePoint(points[0], c.first)) << c.rotation;
    EXPECT_TRUE(samePoint(points[1], c.second)) << c.rotation;
    ASSERT_EQ(assoc.size(), 2u);
    // In these directions the ends across the circle are its quadrant points, and they must be
    // recorded as such, also for the angle that misses 90 degrees by a hair.
    EXPECT_EQ(assoc[0].osnapMode, OdDb::kOsModeQuad);
  }
}

TEST_F(RelateTest, PolylineSegments_TheOneUnderThePickAlsoAtTheEndOfAnOpenPolyline) {
  // Four vertices give an open polyline three segments and a closed one four. The fourth runs from
  // the last vertex (20,10) back to the first (20,0), and its ends are expected in that order.
  const OdDbObjectId open = addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const OdDbObjectId closed = addPolyline({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, true);
  const OdDbObjectId id = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 2, 0));
  struct Case {
    OdDbObjectId polyline;
    OdGePoint3d pick, first, second;
    // Counted from zero here, while the edge id in the record counts from one. Segment 3 is
    // therefore checked as edge 4.
    int segment;
  } cases[] = {
      {open, {10, 5, 0}, {10, 0, 0}, {10, 10, 0}, 1},
      {open, {0, 10, 0}, {10, 10, 0}, {0, 10, 0}, 2},  // the very end: the last segment
      {open, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0},
      {closed, {20, 5, 0}, {20, 10, 0}, {20, 0, 0}, 3},  // the closing segment
  };
  for (const Case& c : cases) {
    CKyCommandDimReassociate::CAssocPointInfoArray assoc;
    OdGePoint3dArray points;
    points.resize(2);
    ASSERT_EQ(relateCommand.GetDimPoints_Rotated(assoc, points, odOpen<OdDbDimension>(id),
                                                 coretest::entityAt({c.polyline}), c.pick, OdGeMatrix3d(), context()),
              kResultNormal);
    EXPECT_TRUE(samePoint(points[0], c.first)) << c.pick.x << "," << c.pick.y;
    EXPECT_TRUE(samePoint(points[1], c.second)) << c.pick.x << "," << c.pick.y;
    // The ends are start and end snaps naming the segment, as the creation commands record them.
    ASSERT_EQ(assoc.size(), 2u);
    EXPECT_EQ(assoc[0].osnapMode, OdDb::kOsModeStart);
    EXPECT_EQ(assoc[1].osnapMode, OdDb::kOsModeEnd);
    for (const auto& record : assoc)
      EXPECT_EQ(record.mainEntity.subentId, OdDbSubentId(OdDb::kEdgeSubentType, c.segment + 1)) << c.pick.x;
  }
}

// A three-point angle related to a polyline's arc segment takes its centre and its ends, the ends as
// near points, all naming the segment.
TEST_F(RelateTest, ThreePointAngularOnAPolylineArcSegment_NearEndsNamingTheSegment) {
  // The third number is the bulge, the tangent of a quarter of the arc's angle. A bulge of 1 makes
  // a half circle from (10,0) to (10,10), with centre (10,5) and radius 5, passing through the
  // pick at (15,5).
  const OdDbObjectId pl = addPolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}});
  OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
  angular->setCenterPoint(OdGePoint3d(0, 0, 0));
  angular->setXLine1Point(OdGePoint3d(1, 0, 0));
  angular->setXLine2Point(OdGePoint3d(0, 1, 0));
  angular->setArcPoint(OdGePoint3d(1, 1, 0));
  CKyCommandDimReassociate::CAssocPointInfoArray assoc;
  OdGePoint3dArray points;
  points.resize(3);
  ASSERT_EQ(relateCommand.GetDimPoints_3PointAngular(assoc, points, angular, coretest::entityAt({pl}),
                                                     OdGePoint3d(15, 5, 0), OdGeMatrix3d(), context()),
            kResultNormal);
  EXPECT_TRUE(samePoint(points[0], OdGePoint3d(10, 5, 0)));
  ASSERT_EQ(assoc.size(), 3u);
  // The order is that of the points: the vertex of the angle first, then the two ends. All three
  // name edge 2, the second segment counted from one.
  const OdDb::OsnapMode modes[] = {OdDb::kOsModeCen, OdDb::kOsModeNear, OdDb::kOsModeNear};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(assoc[i].osnapMode, modes[i]) << i;
    EXPECT_EQ(assoc[i].mainEntity.subentId, OdDbSubentId(OdDb::kEdgeSubentType, 2)) << i;
  }
}

// Points that coincide measure no direction: the diameter through the pick stands in, never both
// points on the centre.
TEST_F(RelateTest, AlignedOnACircle_TheDiameterAlongTheOldDirectionOrThroughThePick) {
  const OdDbObjectId circle = addCircle(OdGePoint3d(0, 20, 0), 3);
  const struct {
    const char* what;
    std::vector<OdGePoint3d> old;
    OdGePoint3d first, second;
  } cases[] = {
      {"along the old direction", {{0, 0, 0}, {10, 0, 0}}, {-3, 20, 0}, {3, 20, 0}},
      {"two points that coincide", {{5, 5, 0}, {5, 5, 0}}, {0, 23, 0}, {0, 17, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old definition points go in through the same array that brings the new ones back. The
    // dimension pointer passed below is null, so the old direction can come from this array alone.
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : c.old) points.append(p);
    CKyCommandDimReassociate::CAssocPointInfoArray assoc;
    ASSERT_EQ(relateCommand.GetDimPoints_Aligned(assoc, points, OdDbDimensionPtr(), coretest::entityAt({circle}),
                                                 OdGePoint3d(0, 23, 0), OdGeMatrix3d(), context()),
              kResultNormal);
    ASSERT_EQ(points.size(), 2u);
    // Coinciding old points give no direction, so the pick at (0,23) becomes the first point and
    // the second lies across the centre (0,20), at (0,17).
    EXPECT_TRUE(samePoint(points[0], c.first));
    EXPECT_TRUE(samePoint(points[1], c.second));
  }
}

TEST(RelateArcPoint, KeepsTheSideTheDimensionShowed) {
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  const OdGePoint3d o(0, 0, 0), east(5, 0, 0), north(0, 5, 0), west(-5, 0, 0);
  struct Case {
    const char* what;
    OdGePoint3d start, end, oldArc, newStart, newEnd, want;
  } cases[] = {
      // A right angle shown on its short side stays there.
      {"minor", east, north, {2, 2, 0}, east, north, {2, 2, 0}},
      // Shown as its reflex angle, it stays reflex.
      {"reflex", east, north, {-2, -2, 0}, east, north, {-2, -2, 0}},
      // A straight angle keeps the side its arc point lay on, never the vertex.
      {"straight above", east, north, {2, 2, 0}, east, west, {0, std::sqrt(8.0), 0}},
      {"straight below", east, north, {-2, -2, 0}, east, west, {0, -std::sqrt(8.0), 0}},
  };
  for (const Case& c : cases) {
    // The old centre, ends and arc point come first, then the new centre, ends and the normal. The
    // distance from the vertex is kept: (2,2) is sqrt(8) away, so a straight angle gives (0,
    // sqrt(8)). The average of its ends (5,0) and (-5,0) is the vertex itself, so it cannot supply
    // the direction.
    const OdGePoint3d got = CKyCommandDimReassociate::arcPointKeepingSide(o, c.start, c.end, c.oldArc, o, c.newStart,
                                                                           c.newEnd, z);
    EXPECT_TRUE(samePoint(got, c.want)) << c.what;
  }
}

// --- unrelate and verify ---------------------------------------------------------------------------------

TEST_F(RelateTest, Unrelate_EveryReferencedObjectEverySlotAndErasedGeometryPassedOver) {
  const OdDbObjectId lineA = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineB = addLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
  const OdDbObjectId lineC = addLine(OdGePoint3d(0, 20, 0), OdGePoint3d(10, 20, 0));
  const OdDbObjectId lineD = addLine(OdGePoint3d(0, 30, 0), OdGePoint3d(10, 30, 0));
  const OdDbObjectId first = addRotated(OdGePoint3d(5, 0, 0), OdGePoint3d(10, 20, 0), OdGePoint3d(8, -8, 0));
  const OdDbObjectId second = addRotated(OdGePoint3d(0, 30, 0), OdGePoint3d(10, 30, 0), OdGePoint3d(5, 35, 0));
  {
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(first, OdDb::kForWrite);
    // Slot 0 is an intersection and depends on two lines, so lineA and lineB both carry a link to
    // the record. The unrelate has to visit both, not just the main entity.
    ASSERT_TRUE(CKyCommandAbstractDim::writeDimAssoc(
        dim, {snapped(OdDb::kOsModeIntersec, OdGePoint3d(5, 0, 0), {lineA}, -2, {lineB}),
              snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 20, 0), {lineC})}));
  }
  {
    // Both slots name one line, which is erased before the unrelate runs.
    OdDbDimensionPtr dim = odOpen<OdDbDimension>(second, OdDb::kForWrite);
    ASSERT_TRUE(CKyCommandAbstractDim::writeDimAssoc(
        dim, {snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 30, 0), {lineD}),
              snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 30, 0), {lineD})}));
  }
  const OdDbObjectId rec = recordOf(first, kAssoc);
  // The second slot's flag bit cleared, its reference kept.
  odOpen<OdDbDimAssoc>(rec, OdDb::kForWrite)->setAssocFlag(1);
  odOpen<OdDbEntity>(lineD, OdDb::kForWrite)->erase();
  ASSERT_EQ(run(unrelateCommand, {"ALL", ""}), kResultNormal);
  // The dimension whose line was erased still counts: its geometry is skipped, but its own link to
  // the record is cut.
  EXPECT_TRUE(printed("2 unrelated."));
  for (const OdDbObjectId& id : {lineA, lineB, lineC, first}) EXPECT_FALSE(reactsTo(id, rec));
  EXPECT_TRUE(recordOf(second, kAssoc).isNull() == false);
  EXPECT_FALSE(reactsTo(second, recordOf(second, kAssoc)));
  // The record stays where it was.
  EXPECT_FALSE(rec.isErased());
  EXPECT_EQ(recordOf(first, kAssoc), rec);
}

TEST_F(RelateTest, Verify_RelinksLostLinksOnceLeavesLeadersAndSaysWhatItFound) {
  // Verify takes no selection, hence the empty script. In a drawing without related dimensions it
  // must still end normally and say that there are none.
  ASSERT_EQ(run(verifyCommand, {}), kResultNormal);
  EXPECT_TRUE(printed("No related dimensions detected."));
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId dim = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, -3, 0));
  const OdDbObjectId leader = addLeader({OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0)});
  {
    OdDbDimensionPtr d = odOpen<OdDbDimension>(dim, OdDb::kForWrite);
    CKyCommandAbstractDim::writeDimAssoc(d, {snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 0, 0), {line}),
                                             snapped(OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0), {line})});
    OdDbLeaderPtr l = odOpen<OdDbLeader>(leader, OdDb::kForWrite);
    CKyCommandAbstractDim::writeDimAssocPL(l, {snapped(OdDb::kOsModeEnd, OdGePoint3d(0, 0, 0), {line})});
  }
  // The links on the line are made to the records, not to the dimension or leader, so the records'
  // ids are needed to remove and to count them.
  const OdDbObjectId dimRecord = recordOf(dim, kAssoc), leaderRecord = recordOf(leader, kAssoc);
  {
    OdDbLinePtr l = odOpen<OdDbLine>(line, OdDb::kForWrite);
    // The links go before the end is moved, while the line is still open. When it closes nothing
    // is notified, and the dimension is left at (10,0), as the next check confirms.
    l->removePersistentReactor(dimRecord);
    l->removePersistentReactor(leaderRecord);
    l->setEndPoint(OdGePoint3d(12, 0, 0));
  }
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(dim)->xLine2Point(), OdGePoint3d(10, 0, 0)));
  ASSERT_EQ(run(verifyCommand, {}), kResultNormal);
  EXPECT_TRUE(printed("All measurements of related dimensions verified."));
  // Putting the link back is not enough: verify must also bring the dimension up to the move it
  // missed, from 10 to 12.
  EXPECT_TRUE(samePoint(odOpen<OdDbRotatedDimension>(dim)->xLine2Point(), OdGePoint3d(12, 0, 0)));
  OdDbObjectIdArray reactors = odOpen<OdDbLine>(line)->getPersistentReactors();
  EXPECT_EQ(std::count(reactors.begin(), reactors.end(), dimRecord), 1);
  // The leader's record lost its link in the same way but is not linked again, since verify deals
  // with dimensions only.
  EXPECT_EQ(std::count(reactors.begin(), reactors.end(), leaderRecord), 0);
  // A second run finds the link already there and must not add another, so the count stays at 1.
  // The list is read again because the earlier one was taken before this run.
  ASSERT_EQ(run(verifyCommand, {}), kResultNormal);
  reactors = odOpen<OdDbLine>(line)->getPersistentReactors();
  EXPECT_EQ(std::count(reactors.begin(), reactors.end(), dimRecord), 1);
}
