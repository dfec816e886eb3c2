// The arc-length command where kyshell's scenarios cannot reach: picks through a paper-space
// viewport, block references that mirror or stretch, 2D polylines, the exact right angle that
// decides the Leader entry, the leader points, classic DIM mode's text, a host that reports a
// keyword of several words whole, and the two operations smart dimensioning and leaders use.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimArc.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArcDimension.h"
#include "DbViewport.h"

using dimtest::samePoint;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A host that reports the keyword "_No leader" whole instead of its first word.
class WholeKeywordUserIO : public dimtest::SpyUserIO {
public:
  using dimtest::SpyUserIO::SpyUserIO;
  int GetPoint(const CKyString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
               OdGePoint3d& result, CKyEdInputTracker* inputTracker = nullptr,
               const CKyString& invalidInput = CKyString(), bool flag = false,
               std::vector<CKyTracker*>* displayTrackers = nullptr, const void* reserved = nullptr) override {
    const int r = dimtest::SpyUserIO::GetPoint(prompt, defaultPoint, basePoint, result, inputTracker, invalidInput,
                                               flag, displayTrackers, reserved);
    if (r == kResultKeyword && m_lastKeyword.equalNoCase(CKyString("_No"))) m_lastKeyword = CKyString("_No leader");
    return r;
  }
};

class ArcLengthCommand : public DimCommandFixture {
protected:
  // An arc of radius 10 about the origin, from 0 to 120 degrees.
  OdDbObjectId addWideArc() { return addArc(OdGePoint3d(0, 0, 0), 10, 0, 2 * kPi / 3); }
  OdDbArcDimensionPtr theArcDimension() const {
    OdDbDimensionPtr d = theDimension();
    return d.isNull() ? OdDbArcDimensionPtr() : OdDbArcDimensionPtr(OdDbArcDimension::cast(d.get()));
  }
  std::vector<OdDbEntityPtr> paperDimensions() const {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ps = odOpen<OdDbBlockTableRecord>(db()->getPaperSpaceId());
    for (OdDbObjectIteratorPtr it = ps->newIterator(); !it->done(); it->step())
      if (it->entity()->isKindOf(OdDbDimension::desc())) found.push_back(it->entity());
    return found;
  }
  // A line printed from line `from` of the transcript on.
  bool printedSince(int from, const QString& line) const { return out().mid(from).contains(line); }
  OdStaticRxObject<CKyCommandDimArc> command;
};

TEST_F(ArcLengthCommand, AnArcPickedThroughAViewportIsDimensionedOnPaperWithTheViewportsScale) {
  // Paper (100,100) shows model (5,0) at half size.
  const OdDbObjectId arc = addArc(OdGePoint3d(5, 0, 0), 10, 0, 2 * kPi / 3);
  const OdDbObjectId viewport = addViewport();
  ASSERT_EQ(run(command, {"104.330127019,102.5", "110,110"}), kResultNormal);
  ASSERT_EQ(paperDimensions().size(), 1u);
  OdDbArcDimensionPtr dim = OdDbArcDimension::cast(paperDimensions().front().get());
  EXPECT_TRUE(samePoint(dim->centerPoint(), OdGePoint3d(100, 100, 0)));
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(105, 100, 0)));
  EXPECT_DOUBLE_EQ(dim->dimlfac(), 2.0);
  EXPECT_NEAR(dim->measurement(), 5 * 2 * kPi / 3, 1e-9);
  // The message gives the value the dimension shows: the length on paper times the viewport's factor.
  EXPECT_TRUE(printed(QString::fromUtf8("Dimension Text : \u231220.9440")));
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
  ASSERT_FALSE(assoc.isNull());
  EXPECT_TRUE(assoc->isTransSpatial());
  for (int slot = 0; slot < 3; ++slot) {
    const OdDbObjectIdArray path = refPath(assoc.get(), slot);
    ASSERT_EQ(path.size(), 2u) << slot;
    EXPECT_EQ(path[0], viewport);
    EXPECT_EQ(path[1], arc);
  }
}

// A pick without a viewport leaves the drawing's linear factor on the dimension.
TEST_F(ArcLengthCommand, AModelPickKeepsTheDrawingsLinearFactor) {
  addWideArc();
  db()->setDIMLFAC(3.0);
  ASSERT_EQ(run(command, {"8.6602540378,5", "12,9"}), kResultNormal);
  EXPECT_DOUBLE_EQ(theArcDimension()->dimlfac(), 3.0);
}

TEST_F(ArcLengthCommand, BlockReferencesThatMirrorOrStretchAreRefusedAndAUniformOneIsFollowed) {
  const OdDbObjectId block = addBlock(L"HOOK");
  addArc(OdGePoint3d(0, 0, 0), 10, 0, 2 * kPi / 3);
  {
    OdDbArcPtr inBlock = OdDbArc::createObject();
    inBlock->setRadius(10);
    inBlock->setEndAngle(2 * kPi / 3);
    add(inBlock, block);
  }
  struct Case {
    OdGeScale3d scale;
    bool refused;
  } cases[] = {{OdGeScale3d(-1, 1, 1), true}, {OdGeScale3d(2, 1, 1), true}, {OdGeScale3d(2, 2, 2), false}};
  for (const Case& c : cases) {
    const int from = out().size();
    const OdDbObjectId ref = addReference(block, OdGePoint3d(100, 0, 0));
    odOpen<OdDbBlockReference>(ref, OdDb::kForWrite)->setScaleFactors(c.scale);
    // The arc's point at 30 degrees as the reference shows it.
    const OdGePoint3d pick(100 + 8.6602540378 * c.scale.sx, 5 * c.scale.sy, 0);
    const int r = run(command, {QString("%1,%2").arg(pick.x, 0, 'f', 10).arg(pick.y, 0, 'f', 10), "^C"});
    if (c.refused) {
      EXPECT_EQ(r, kResultCancel);
      EXPECT_TRUE(printedSince(from, "Mirrored or non-uniformly scaled block references are not permitted."));
    }
    odOpen<OdDbBlockReference>(ref, OdDb::kForWrite)->erase();
  }
  const int from = out().size();
  ASSERT_EQ(run(command, {"8.6602540378,5", "12,9"}), kResultNormal);
  EXPECT_FALSE(printedSince(from, "Mirrored or non-uniformly scaled block references are not permitted."));
}

// The association names the segment (its edge, numbered as the segment's marker), so that moving
// or editing the polyline keeps the dimension on the segment it measures.
TEST_F(ArcLengthCommand, TheArcSegmentOfA2dPolylineIsAssociatedAsStartPointsOfThatSegment) {
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  const OdDbObjectId id = add(pl);
  const double bulges[] = {0.0, 1.0, 0.0};  // a half circle from (20,0) to (20,20)
  const OdGePoint3d at[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(20, 20, 0)};
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(at[i]);
    v->setBulge(bulges[i]);
    odOpen<OdDb2dPolyline>(id, OdDb::kForWrite)->appendVertex(v);
  }
  ASSERT_EQ(run(command, {"30,10", "35,10"}), kResultNormal);
  OdDbArcDimensionPtr dim = theArcDimension();
  EXPECT_NEAR(dim->measurement(), 10 * kPi, 1e-9);
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
  ASSERT_FALSE(assoc.isNull());
  EXPECT_EQ(assoc->pointRef(0)->osnapType(), OdDb::kOsModeStart);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeStart);
  EXPECT_EQ(assoc->pointRef(2)->osnapType(), OdDb::kOsModeCen);
  EXPECT_EQ(refPath(assoc.get(), 0).last(), id);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(assoc->pointRef(slot)->idPath().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, 2));
  dim.release();
  assoc.release();
  pl.release();

  ASSERT_EQ(odOpen<OdDb2dPolyline>(id, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
  dim = theArcDimension();
  EXPECT_NEAR(dim->measurement(), 10 * kPi, 1e-9);
  EXPECT_TRUE(samePoint(dim->centerPoint(), OdGePoint3d(21, 10, 0)));
  dim.release();
  OdDbObjectIteratorPtr vertices = odOpen<OdDb2dPolyline>(id)->vertexIterator();
  vertices->step();
  odOpen<OdDb2dVertex>(vertices->objectId(), OdDb::kForWrite)->setPosition(OdGePoint3d(21, 4, 0));
  dim = theArcDimension();
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(21, 4, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(21, 20, 0)));
  EXPECT_NEAR(dim->measurement(), 8 * kPi, 1e-9);
}

// A quarter turn whose angles carry a rounding error (a start angle just below 2 pi, as an arc drawn
// through three points may store) is a quarter turn all the same.
TEST_F(ArcLengthCommand, OnlyArcsOfMoreThanARightAngleOfferLeader) {
  struct Case {
    double start, end;
    const char* prompt;
  } cases[] = {{0, kPi / 2, "Specify dimension position [Angle/Note/Partial/Text]:"},
               {2 * kPi - 1e-15, kPi / 2, "Specify dimension position [Angle/Note/Partial/Text]:"},
               {0, kPi / 2 + 1e-15, "Specify dimension position [Angle/Note/Partial/Text]:"},
               {0, kPi / 2 + 1e-9, "Specify dimension position [Angle/Leader/Note/Partial/Text]:"}};
  for (const Case& c : cases) {
    const int from = out().size();
    const OdDbObjectId arc = addArc(OdGePoint3d(0, 0, 0), 10, c.start, c.end);
    EXPECT_EQ(run(command, {"7.0710678119,7.0710678119", "^C"}), kResultCancel);
    EXPECT_TRUE(printedSince(from, QString(c.prompt) + " *Cancel*")) << c.start << " " << c.end;
    odOpen<OdDbArc>(arc, OdDb::kForWrite)->erase();
  }
}

TEST_F(ArcLengthCommand, TheLeaderPointsAreTheEndsOfTheMomentTheLeaderIsSwitchedOn) {
  addWideArc();
  struct Case {
    const char* name;
    QStringList answers;
    OdGePoint3d leader1, leader2;
  } cases[] = {
      {"leader alone", {"Leader"}, OdGePoint3d(10, 0, 0), OdGePoint3d(-5, 8.6602540378, 0)},
      {"partial, then leader", {"Partial", "10,0", "8.6602540378,5", "Leader"}, OdGePoint3d(10, 0, 0),
       OdGePoint3d(8.6602540378, 5, 0)},
      {"leader, then partial", {"Leader", "Partial", "10,0", "8.6602540378,5"}, OdGePoint3d(10, 0, 0),
       OdGePoint3d(-5, 8.6602540378, 0)},
  };
  for (const Case& c : cases) {
    QStringList lines{"8.6602540378,5"};
    lines << c.answers << "14,14";
    ASSERT_EQ(run(command, lines), kResultNormal) << c.name;
    OdDbArcDimensionPtr dim = OdDbArcDimension::cast(dimensions().back().get());
    EXPECT_TRUE(dim->hasLeader()) << c.name;
    EXPECT_TRUE(dim->leader1Point().isEqualTo(c.leader1, OdGeTol(1e-8))) << c.name;
    EXPECT_TRUE(dim->leader2Point().isEqualTo(c.leader2, OdGeTol(1e-8))) << c.name;
  }
}

TEST_F(ArcLengthCommand, AKeywordReportedWholeStillSwitchesTheLeaderOff) {
  addWideArc();
  document()->SetUserIO(std::make_unique<WholeKeywordUserIO>(document(), &KyConsole()));
  ASSERT_EQ(run(command, {"8.6602540378,5", "Leader", "no Leader", "14,14"}), kResultNormal);
  EXPECT_FALSE(theArcDimension()->hasLeader());
  EXPECT_TRUE(printed("Specify dimension position [Angle/no Leader/Note/Partial/Text]: no Leader"));
}

// An arc turning clockwise about the UCS normal (its own normal against it) gives its ends the other
// way round, so the dimension measures the arc and not the rest of its circle.
TEST_F(ArcLengthCommand, AnArcWhoseNormalOpposesTheUcsNormalMeasuresItsOwnLength) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 0, 0));
  arc->setNormal(-OdGeVector3d::kZAxis);
  arc->setRadius(10);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi / 2);
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  add(arc);
  const OdGeVector3d middle = ((start - OdGePoint3d::kOrigin) + (end - OdGePoint3d::kOrigin)).normal();
  const OdGePoint3d onArc = OdGePoint3d::kOrigin + middle * 10, beyond = OdGePoint3d::kOrigin + middle * 14;
  const QString pick = QString("%1,%2").arg(onArc.x, 0, 'f', 10).arg(onArc.y, 0, 'f', 10);
  const QString place = QString("%1,%2").arg(beyond.x, 0, 'f', 10).arg(beyond.y, 0, 'f', 10);
  ASSERT_EQ(run(command, {pick, place}), kResultNormal);
  EXPECT_NEAR(theArcDimension()->measurement(), 10 * kPi / 2, 1e-9);
  EXPECT_TRUE(samePoint(theArcDimension()->xLine1Point(), end));
  EXPECT_TRUE(printed(QString::fromUtf8("Dimension Text : \u231215.7080")));
}

TEST_F(ArcLengthCommand, ClassicModeAsksTheTextAfterThePositionAndPrintsNoMeasurement) {
  addWideArc();
  command.setAskForText(true);
  ASSERT_EQ(run(command, {"8.6602540378,5", "12,9", "Bend"}), kResultNormal);
  EXPECT_EQ(theArcDimension()->dimensionText(), OdString(L"Bend"));
  EXPECT_TRUE(printed(QString::fromUtf8("Specify dimension text <\u231220.9440>: Bend")));
  EXPECT_FALSE(printed("Dimension Text :"));
  EXPECT_EQ(run(command, {"8.6602540378,5", "12,9", "^C"}), kResultCancel);
  EXPECT_EQ(dimensions().size(), 1u);
  command.setAskForText(false);
}

TEST(ArcLengthOperations, InitArcDimensionSetsTheFourDefinitionPoints) {
  OdDbArcDimensionPtr dim = OdDbArcDimension::createObject();
  CKyCommandDimArc::initArcDimension(dim, OdGePoint3d(1, 2, 0), OdGePoint3d(3, 4, 0), OdGePoint3d(5, 6, 0),
                                     OdGePoint3d(7, 8, 0));
  EXPECT_TRUE(dim->centerPoint().isEqualTo(OdGePoint3d(1, 2, 0)));
  EXPECT_TRUE(dim->arcPoint().isEqualTo(OdGePoint3d(3, 4, 0)));
  EXPECT_TRUE(dim->xLine1Point().isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_TRUE(dim->xLine2Point().isEqualTo(OdGePoint3d(7, 8, 0)));
}

TEST(ArcLengthOperations, LeaderPointsLieOnTheRayThroughTheArcsMiddleOnThePointsSide) {
  OdStaticRxObject<CKyCommandDimArc> command;
  const OdGeCircArc3d quarter(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 10, 0, kPi / 2);
  const OdGeCircArc3d half(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 10, 0, kPi);
  const double d = 7.0710678118654755;
  struct Case {
    const char* name;
    const OdGeCircArc3d& arc;
    OdGePoint3d point, onArc, atPoint;
  } cases[] = {
      {"beside the arc", quarter, OdGePoint3d(20, 20, 0), OdGePoint3d(d, d, 0), OdGePoint3d(20, 20, 0)},
      {"across the centre", quarter, OdGePoint3d(0, -30, 0), OdGePoint3d(-d, -d, 0),
       OdGePoint3d(-21.213203435596427, -21.213203435596427, 0)},
      // Far out on the arc's side: still that side.
      {"far beside the arc", quarter, OdGePoint3d(500, 500, 0), OdGePoint3d(d, d, 0), OdGePoint3d(500, 500, 0)},
      // The ends opposite each other: the ray through the arc's middle, not the centre.
      {"a half circle", half, OdGePoint3d(0, 20, 0), OdGePoint3d(0, 10, 0), OdGePoint3d(0, 20, 0)},
  };
  for (const Case& c : cases) {
    OdGePoint3d onArc, atPoint;
    command.calculateLeaderPoints(c.arc, c.point, onArc, atPoint);
    EXPECT_TRUE(onArc.isEqualTo(c.onArc, OdGeTol(1e-9))) << c.name << ": " << onArc.x << "," << onArc.y;
    EXPECT_TRUE(atPoint.isEqualTo(c.atPoint, OdGeTol(1e-9))) << c.name << ": " << atPoint.x << "," << atPoint.y;
  }
}

}  // namespace
