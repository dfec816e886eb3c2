// The Entity option of the linear commands: the two points a picked entity gives, for every kind
// and orientation, and the option run through the pick prompt.
#include "CommandDimLinearFixture.h"
#include "DbEllipse.h"
#include "DbRasterImage.h"
#include "DbViewport.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyDimensionCreationFilter.h"
#include "Ge/GeCircArc3d.h"
#include <cmath>

using dimtest::kHalfPi;
using dimtest::samePoint;

namespace {

typedef CKyElasticDimLinearTracker::CurveType CurveType;
typedef CKyCommandDimLinear::LIN_MODE_DISABLE Mode;

// getConnectPoints reads the command's rotation; the test sets it as the Rotated option would.
class ConnectPointsCommand : public CKyCommandDimLinear {
public:
  // Sets the flag and the angle together, in radians. Nothing in this class clears them, so the
  // rotation holds for every later getConnectPoints call on the same command.
  void giveRotation(double angle) {
    m_hasRotation = true;
    m_rotation = angle;
  }
};

// What one getConnectPoints call gave. The defaults stand for a call that found nothing: not ok,
// no curve, and the plain curve type.
struct Connect {
  bool ok = false;
  OdGePoint3d first, second;
  OdSharedPtr<OdGeCurve3d> curve;
  CurveType type = CKyElasticDimLinearTracker::kCurve;
};

// Two ways to reach the same behaviour: connect() asks getConnectPoints directly for an entity
// that need not be in the drawing, while run() drives a whole command through its prompts. The
// commands are members, so a test that runs one twice also shows whether the first run leaves
// anything behind.
class LinearEntity : public DimCommandFixture {
protected:
  // The transform takes the entity's own coordinates to where the drawing shows it, and the pick
  // is given in those shown coordinates. The temporary smart pointer adds its own reference, so
  // the caller's pointer still owns the entity afterwards.
  Connect connect(OdDbEntity* entity, Mode mode, const OdGePoint3d& pick,
                  const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity) {
    Connect c;
    c.ok = command.getConnectPoints(OdDbEntityPtr(entity), mode, OdGeMatrix3d::kIdentity, transform, pick, c.first,
                                    c.second, c.curve, c.type);
    return c;
  }
  static OdDbCirclePtr circle(const OdGePoint3d& center, double radius) {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(center);
    c->setRadius(radius);
    return c;
  }
  OdStaticRxObject<ConnectPointsCommand> command;
  OdStaticRxObject<CKyCommandDimLinear> linear;
  OdStaticRxObject<CKyCommandDimHor> horizontal;
  OdStaticRxObject<CKyCommandDimAlign> aligned;
};

// The pick stays at (14,3), which lies on the circle, while the mode changes, so a difference in
// the points comes from the mode and not from the pick.
TEST_F(LinearEntity, ACircleSpansTheDiameterAlongTheDimensionLine) {
  OdDbCirclePtr c = circle(OdGePoint3d(10, 0, 0), 5);
  // The offset along each axis of a diameter end at 45 degrees: 5 * cos(45°) is about 3.54, so the
  // ends are near (6.46,-3.54) and (13.54,3.54).
  const double h = 5 * std::cos(kHalfPi / 2);
  struct Case {
    Mode mode;
    OdGePoint3d first, second;
  } cases[] = {
      {CKyCommandDimLinear::LIN_MODE_FREE, {10, 5, 0}, {10, -5, 0}},
      {CKyCommandDimLinear::LIN_MODE_HORIZONTAL, {5, 0, 0}, {15, 0, 0}},
      {CKyCommandDimLinear::LIN_MODE_VERTICAL, {10, -5, 0}, {10, 5, 0}},
  };
  for (const Case& k : cases) {
    Connect got = connect(c.get(), k.mode, OdGePoint3d(14, 3, 0));
    ASSERT_TRUE(got.ok);
    EXPECT_TRUE(samePoint(got.first, k.first)) << int(k.mode);
    EXPECT_TRUE(samePoint(got.second, k.second)) << int(k.mode);
    EXPECT_EQ(got.type, CKyElasticDimLinearTracker::kCircle);
    // The kCircle type is what tells a caller that the curve is an OdGeCircArc3d, and the cast
    // relies on it.
    OdGeCircArc3d* arc = static_cast<OdGeCircArc3d*>(got.curve.get());
    EXPECT_TRUE(samePoint(arc->center(), OdGePoint3d(10, 0, 0)));
    EXPECT_DOUBLE_EQ(arc->radius(), 5.0);
  }
  // The rotation comes after the table because it stays set on the command. The free mode, which
  // gave the vertical diameter before, now follows the 45 degree dimension line.
  command.giveRotation(kHalfPi / 2);
  Connect got = connect(c.get(), CKyCommandDimLinear::LIN_MODE_FREE, OdGePoint3d(14, 3, 0));
  EXPECT_TRUE(samePoint(got.first, OdGePoint3d(10 - h, -h, 0)));
  EXPECT_TRUE(samePoint(got.second, OdGePoint3d(10 + h, h, 0)));
}

// A block reference (or a viewport) may turn the circle: the diameter still lies along the
// dimension line as the drawing shows it, not along the circle's own axes.
TEST_F(LinearEntity, ACircleTurnedByItsBlockSpansTheDiameterAlongTheDimensionLine) {
  OdDbCirclePtr c = circle(OdGePoint3d(0, 0, 0), 5);
  // The right-hand factor acts first: the circle turns a quarter about the origin and then moves
  // to centre (100,0,0). Had the diameter been taken along the circle's own X axis, the turn would
  // carry (-5,0) to (0,-5), and the horizontal case would start at (100,-5) instead of (95,0).
  OdGeMatrix3d turned = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis);
  struct Case {
    Mode mode;
    OdGePoint3d first, second;
  } cases[] = {
      {CKyCommandDimLinear::LIN_MODE_HORIZONTAL, {95, 0, 0}, {105, 0, 0}},
      {CKyCommandDimLinear::LIN_MODE_VERTICAL, {100, -5, 0}, {100, 5, 0}},
  };
  for (const Case& k : cases) {
    Connect got = connect(c.get(), k.mode, OdGePoint3d(105, 0, 0), turned);
    ASSERT_TRUE(got.ok);
    EXPECT_TRUE(samePoint(got.first, k.first)) << int(k.mode);
    EXPECT_TRUE(samePoint(got.second, k.second)) << int(k.mode);
  }
}

TEST_F(LinearEntity, LinesArcsPolylineSegmentsAndImageEdgesGiveTheirEnds) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(4, 3, 0));
  OdGeMatrix3d moved;
  moved.setToTranslation(OdGeVector3d(100, 0, 0));
  // The pick is the middle of the line as moved, (2,1.5) plus 100 in X. The ends must come back
  // moved too, not in the line's own coordinates.
  Connect inBlock = connect(line.get(), CKyCommandDimLinear::LIN_MODE_FREE, OdGePoint3d(102, 1.5, 0), moved);
  EXPECT_TRUE(samePoint(inBlock.first, OdGePoint3d(100, 0, 0)));
  EXPECT_TRUE(samePoint(inBlock.second, OdGePoint3d(104, 3, 0)));
  EXPECT_EQ(inBlock.type, CKyElasticDimLinearTracker::kCurve);

  // The centre is left at the origin, so the quarter arc runs from (2,0) to (0,2). The pick at
  // (1.4,1.4) is about 1.98 from the centre, just inside the curve.
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(kHalfPi);
  Connect ofArc = connect(arc.get(), CKyCommandDimLinear::LIN_MODE_FREE, OdGePoint3d(1.4, 1.4, 0));
  EXPECT_TRUE(samePoint(ofArc.first, OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(samePoint(ofArc.second, OdGePoint3d(0, 2, 0)));

  // A bulge of 1 makes the second segment a half circle.
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(0, 0), 0);
  // The bulge belongs to the segment that starts at this vertex. Being positive, it turns
  // counterclockwise from (10,0) to (10,10) about (10,5), so its outermost point is (15,5), where
  // the pick falls. The expected points are the ends of that segment, not those of the whole
  // polyline.
  pl->addVertexAt(1, OdGePoint2d(10, 0), 1);
  pl->addVertexAt(2, OdGePoint2d(10, 10), 0);
  Connect ofSegment = connect(pl.get(), CKyCommandDimLinear::LIN_MODE_FREE, OdGePoint3d(15, 5, 0));
  ASSERT_TRUE(ofSegment.ok);
  EXPECT_TRUE(samePoint(ofSegment.first, OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(ofSegment.second, OdGePoint3d(10, 10, 0)));

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  // The origin and the two side vectors give the corners (0,0), (10,0), (10,5) and (0,5). The pick
  // at (9,2) is 1 from the right edge, 2 from the bottom, 3 from the top and 9 from the left, so
  // the right edge supplies the points.
  image->setOrientation(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 5, 0));
  Connect ofImage = connect(image.get(), CKyCommandDimLinear::LIN_MODE_FREE, OdGePoint3d(9, 2, 0));
  ASSERT_TRUE(ofImage.ok);
  EXPECT_TRUE(samePoint(ofImage.first, OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(ofImage.second, OdGePoint3d(10, 5, 0)));
}

TEST_F(LinearEntity, TheNearestImageEdgeWinsAndTiesKeepTheEarlierOne) {
  // The outline repeats its first corner to close itself: five points make four edges, and edge i
  // runs from point i to point i + 1.
  OdGePoint3dArray square;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                               OdGePoint3d(0, 10, 0), OdGePoint3d(0, 0, 0)})
    square.push_back(p);
  // The right edge, from (10,0) to (10,10), is 1 away; the others are at least 5 away.
  EXPECT_EQ(CKyCommandDimLinear::nearestEdge(square, OdGePoint3d(9, 5, 0)), 1);
  EXPECT_EQ(CKyCommandDimLinear::nearestEdge(square, OdGePoint3d(5, 5, 0)), 0);   // all four at 5
  EXPECT_EQ(CKyCommandDimLinear::nearestEdge(square, OdGePoint3d(1, 5, 0)), 3);   // not the repeated corner
}

TEST_F(LinearEntity, OtherEntitiesGiveNoPointsAndWriteNothing) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  OdDbTextPtr text = OdDbText::createObject();
  // The null entity stands beside the unsupported kinds because it has to be refused in the same
  // way.
  for (OdDbEntity* e : std::initializer_list<OdDbEntity*>{ellipse.get(), text.get(), nullptr}) {
    Connect c;
    // A value that no entity here could produce shows that a refusal leaves the caller's point
    // alone. The call is written out because connect() starts from a fresh Connect and could not
    // carry this value in.
    c.first = OdGePoint3d(7, 7, 7);
    c.ok = command.getConnectPoints(OdDbEntityPtr(e), CKyCommandDimLinear::LIN_MODE_FREE, OdGeMatrix3d::kIdentity,
                                    OdGeMatrix3d::kIdentity, OdGePoint3d(), c.first, c.second, c.curve, c.type);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(samePoint(c.first, OdGePoint3d(7, 7, 7)));
    EXPECT_TRUE(c.curve.isNull());
  }
}

TEST_F(LinearEntity, ALinePickedWithTheOptionIsAssociatedFromStartToEnd) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 40, 0));
  // The empty answer at the first point prompt chooses the Entity option, the next picks the line
  // at its middle, and the last places the dimension line. Placing it to the left gives a vertical
  // dimension, so the measurement is the 40 of height, not the 30 of width or the length of 50.
  ASSERT_EQ(run(linear, {"", "15,20", "-10,20"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  EXPECT_NEAR(dim->measurement(), 40.0, 1e-9);
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim.get());
  ASSERT_FALSE(assoc.isNull());
  EXPECT_EQ(assoc->pointRef(0)->osnapType(), OdDb::kOsModeStart);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeEnd);
  EXPECT_EQ(refPath(assoc.get(), 1).last(), line);
  EXPECT_TRUE(out().contains("Specify entity: 15,20"));
}

TEST_F(LinearEntity, ACircleMeasuresTheDiameterOnTheCursorsSide) {
  addCircle(OdGePoint3d(0, 0, 0), 5);
  struct Case {
    const char* place;
    double rotation;
    OdGePoint3d first, second;
  } cases[] = {
      {"12,1", kHalfPi, {0, -5, 0}, {0, 5, 0}},  // beside: vertical, across the top and bottom quadrants
      {"1,12", 0.0, {-5, 0, 0}, {5, 0, 0}},      // above: horizontal, across left and right
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(linear, {"", "5,0", c.place}), kResultNormal);
    // Each pass adds a dimension to the same drawing, so the newest is taken from the back;
    // theRotated() expects exactly one.
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(dimensions().back().get());
    EXPECT_NEAR(dim->rotation(), c.rotation, 1e-12) << c.place;
    EXPECT_TRUE(samePoint(dim->xLine1Point(), c.first)) << c.place;
    EXPECT_TRUE(samePoint(dim->xLine2Point(), c.second)) << c.place;
    EXPECT_EQ(assocOf(dim.get())->pointRef(0)->osnapType(), OdDb::kOsModeQuad);
  }
}

TEST_F(LinearEntity, HorizontalOnACircleTakesTheLeftAndRightQuadrants) {
  addCircle(OdGePoint3d(10, 0, 0), 5);
  ASSERT_EQ(run(horizontal, {"", "15,0", "12,20"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(15, 0, 0)));
}

TEST_F(LinearEntity, TheVerticalOptionTakesTheCirclesPointsAgain) {
  addCircle(OdGePoint3d(0, 0, 0), 5);
  // The cancelled run must leave no dimension, since theRotated() below accepts only the one from
  // the second run.
  ASSERT_EQ(run(linear, {"", "5,0", "Horizontal", "Vertical"}), kResultCancel);  // Vertical is no longer offered
  ASSERT_EQ(run(linear, {"", "5,0", "Vertical", "20,0"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  EXPECT_NEAR(dim->rotation(), kHalfPi, 1e-12);
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(0, -5, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(0, 5, 0)));
}

TEST_F(LinearEntity, ANestedLineIsMeasuredWhereItsBlockReferenceShowsIt) {
  const OdDbObjectId block = addBlock(L"Bracket");
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0), block);
  const OdDbObjectId reference = addReference(block, OdGePoint3d(100, 0, 0));
  // The pick and the expected points are in drawing coordinates: the line from (0,0) to (4,3)
  // appears from (100,0) to (104,3).
  ASSERT_EQ(run(linear, {"", "102,1.5", "102,10"}), kResultNormal);
  OdDbRotatedDimensionPtr dim = theRotated();
  EXPECT_TRUE(samePoint(dim->xLine1Point(), OdGePoint3d(100, 0, 0)));
  EXPECT_TRUE(samePoint(dim->xLine2Point(), OdGePoint3d(104, 3, 0)));
  OdDbObjectIdArray path = refPath(assocOf(dim.get()).get(), 0);
  // The path goes from the outside in, the reference first and the line last, so the association
  // names this showing of the line and not just the line in its block.
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], reference);
  EXPECT_EQ(path[1], line);
}

TEST_F(LinearEntity, AnotherEntityIsRefusedAndThePickAskedAgain) {
  addText(OdGePoint3d(0, 20, 0), "Note");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0));
  // The answers in turn: Enter for the option, a pick on the text, a pick on empty space, a pick
  // on the line, and the place of the dimension line.
  ASSERT_EQ(run(linear, {"", "0.3,20.3", "40,40", "10,0", "15,-10"}), kResultNormal);
  EXPECT_EQ(out().filter("Entity selected is not a Line, Arc or Circle.").size(), 2);  // before each new pick
  EXPECT_EQ(out().filter("Specify entity").size(), 3);  // the text, a miss, the line
  EXPECT_NEAR(theRotated()->measurement(), 30.0, 1e-9);
  EXPECT_EQ(run(linear, {"", "0.3,20.3", "^C"}), kResultCancel);
}

// A layout whose viewport shows model space at half size: paper (100,100) shows model (5,0).
class LinearThroughViewport : public LinearEntity {
protected:
  // With the viewport's view, model (x,y) falls on paper at (100 + (x - 5) / 2, 100 + y / 2), so
  // the model line shows from (97.5,100) to (102.5,100). The second line is drawn on the paper
  // itself and has no such scaling.
  void SetUp() override {
    LinearEntity::SetUp();
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    viewport = addViewport();
    paperLine = addLine(OdGePoint3d(130, 90, 0), OdGePoint3d(140, 90, 0), db()->getPaperSpaceId());
  }
  // The fixture's dimensions() looks only in model space, so dimensions made on the layout are
  // gathered here in drawing order, the newest last.
  std::vector<OdDbEntityPtr> paperDimensions() const {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr ps = odOpen<OdDbBlockTableRecord>(db()->getPaperSpaceId());
    for (OdDbObjectIteratorPtr it = ps->newIterator(); !it->done(); it->step())
      if (it->entity()->isKindOf(OdDbDimension::desc())) found.push_back(it->entity());
    return found;
  }
  OdDbObjectId line, viewport, paperLine;
};

TEST_F(LinearThroughViewport, ALinePickedThroughAViewportIsMeasuredOnPaperWithItsScale) {
  // The loop variable hides the fixture's own command member; both commands must treat the
  // viewport alike.
  for (CKyCommand* command : std::initializer_list<CKyCommand*>{&linear, &aligned}) {
    ASSERT_EQ(run(*command, {"", "101,100.1", "100,90"}), kResultNormal);
    OdDbDimensionPtr dim = OdDbDimension::cast(paperDimensions().back().get());
    // The points lie on paper, 5 units apart, and the factor of 2 brings that back to the model
    // line's length of 10.
    EXPECT_TRUE(samePoint(dim->assocPoint(0), OdGePoint3d(97.5, 100, 0)));
    EXPECT_TRUE(samePoint(dim->assocPoint(1), OdGePoint3d(102.5, 100, 0)));
    EXPECT_DOUBLE_EQ(dim->dimlfac(), 2.0);  // model units per paper unit
    OdDbObjectIdArray path = refPath(assocOf(dim.get()).get(), 0);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], viewport);
    EXPECT_EQ(path[1], line);
  }
}

// An entity that passes the pick but offers nothing (an ellipse whose dimension-info extension has
// no piece for it)
class NoPiecePE : public CKyEntityDimensionInfoPE {
public:
  // Gives a null piece for any pick, which is how the extension says that it has nothing to
  // dimension.
  OdDbEntityPtr GetDimensionEntity(const OdDbEntityPtr&, const OdGePoint3d&, OdDbSubentId&) const override {
    return OdDbEntityPtr();
  }
};

// A pick through the viewport that offers nothing leaves no factor behind: the paper-space line
// picked next is measured at DIMLFAC 1, not at the viewport's 2.
TEST_F(LinearThroughViewport, ARefusedPickThroughAViewportLeavesNoFactorForTheNextPick) {
  OdStaticRxObject<NoPiecePE> pe;
  OdDbEllipse::desc()->addX(CKyEntityDimensionInfoPE::desc(), &pe);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // A ratio of 1 gives it a round shape of radius 1, yet it is still an ellipse entity. On paper
  // its radius is 0.5 about (100,105), so the first pick at (100.5,105) falls on its edge.
  ellipse->set(OdGePoint3d(5, 10, 0), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 0), 1.0);  // paper (100,105)
  add(ellipse.get());
  for (CKyCommand* command : std::initializer_list<CKyCommand*>{&linear, &aligned}) {
    ASSERT_EQ(run(*command, {"", "100.5,105", "135,90", "135,80"}), kResultNormal);
    EXPECT_TRUE(printed("Entity selected is not a Line, Arc or Circle."));
    OdDbDimensionPtr dim = OdDbDimension::cast(paperDimensions().back().get());
    EXPECT_NEAR(dim->measurement(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(dim->dimlfac(), 1.0);
    EXPECT_EQ(refPath(assocOf(dim.get()).get(), 0).last(), paperLine);
  }
  // The extension hangs on the class descriptor, which outlives this test, so it must come off
  // before pe goes out of scope.
  OdDbEllipse::desc()->delX(CKyEntityDimensionInfoPE::desc());
}

// Snapped points as the creation filter gives them: on paper, or on the model through the viewport.
TEST_F(LinearThroughViewport, PointsInOneSpaceTakeTheViewportsScaleAndPointsInTwoAreNotAssociated) {
  // The first id of each path tells the space: onPaper starts at a paper-space line, the other two
  // at the viewport. The copy keeps the path and snap mode and changes only the point, to the
  // other end of the same model line.
  CKyRecordingCreationFilter::PointAnswer onPaper, throughViewport, alsoThrough;
  onPaper.info.point = OdGePoint3d(140, 90, 0);
  onPaper.info.osnapMode = OdDb::kOsModeEnd;
  onPaper.info.mainEntity.path.push_back(paperLine);
  throughViewport.info.point = OdGePoint3d(102.5, 100, 0);
  throughViewport.info.osnapMode = OdDb::kOsModeEnd;
  throughViewport.info.mainEntity.path.push_back(viewport);
  throughViewport.info.mainEntity.path.push_back(line);
  alsoThrough = throughViewport;
  alsoThrough.info.point = OdGePoint3d(97.5, 100, 0);

  CKyRecordingCreationFilter twoSpaces;
  // The filter answers both point prompts, so the script holds only the place of the dimension
  // line. No single factor suits a paper point and a model point together, and the expected factor
  // is 1.
  twoSpaces.pointAnswers = {onPaper, throughViewport};
  ASSERT_EQ(create(linear, twoSpaces, {"120,80"}), kResultNormal);
  EXPECT_TRUE(twoSpaces.associations.empty());
  EXPECT_DOUBLE_EQ(OdDbDimension::cast(paperDimensions().back().get())->dimlfac(), 1.0);

  CKyRecordingCreationFilter oneSpace;
  oneSpace.pointAnswers = {alsoThrough, throughViewport};
  ASSERT_EQ(create(linear, oneSpace, {"100,90"}), kResultNormal);
  EXPECT_EQ(oneSpace.associations.size(), 1u);
  EXPECT_DOUBLE_EQ(OdDbDimension::cast(paperDimensions().back().get())->dimlfac(), 2.0);
}

}  // namespace
