// The dimension calculator: spaces and associations of point records, point references and their
// inverse, the UCS angle, the linear factor and the dimension-line calculators.
#include "ServicesTestUtil.h"
#include "DbDimAssoc.h"
#include "DbOsnapPointRef.h"
#include "DbRotatedDimension.h"
#include "DbViewport.h"
#include "KyDimensionCalculator.h"
#include "KyGeomUtils.h"

using namespace services;

namespace {

typedef CKyDimensionCalculator Calc;
typedef Calc::CAssocPointInfo PointInfo;
typedef Calc::CAssocEntityInfo EntityInfo;

EntityInfo entityOf(const OdDbObjectIdArray& path, OdDbSubentId subent = OdDbSubentId()) {
  EntityInfo e;
  e.path = path;
  e.subentId = subent;
  e.transform = CKyGeomUtils::GetTransform(OdDbFullSubentPath(path, subent));
  return e;
}

PointInfo pointOn(const OdDbObjectIdArray& path, OdDb::OsnapMode mode = OdDb::kOsModeEnd,
                  const OdGePoint3d& p = OdGePoint3d()) {
  return PointInfo(mode, p, entityOf(path), EntityInfo(), OdGePoint3d(), -2);
}

class DimServicesCalculatorTest : public ServicesFixture {
protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    other = addLine(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
    const OdDbObjectId block = addBlock(L"B");
    blockLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), block);
    ref = addReference(block, OdGePoint3d(20, 0, 0), kPi / 2);
    const OdDbObjectId paper = db()->getPaperSpaceId();
    paperLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), paper);
    viewport1 = addViewport(paper, 0.5);
    viewport2 = addViewport(paper, 0.25);
  }
  OdDbObjectId addViewport(const OdDbObjectId& paper, double scale) {
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setCenterPoint(OdGePoint3d(100, 100, 0));
    vp->setWidth(50);
    vp->setHeight(50);
    vp->setCustomScale(scale);
    return add(vp, paper);
  }
  OdDbObjectId line, other, blockLine, ref, paperLine, viewport1, viewport2;
};

TEST_F(DimServicesCalculatorTest, SpacesOfPointRecords) {
  const PointInfo free;
  const PointInfo model = pointOn(ids({line})), model2 = pointOn(ids({other}));
  const PointInfo inBlock = pointOn(ids({ref, blockLine}));
  const PointInfo onPaper = pointOn(ids({paperLine}));
  const PointInfo through1 = pointOn(ids({viewport1, line})), through2 = pointOn(ids({viewport2, ref, blockLine}));
  struct Case {
    const char* name;
    PointInfo a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"two model-space entities", model, model2, true},
      {"model space and a block reference in it", model, inBlock, true},
      {"model and paper space", model, onPaper, false},
      {"model space directly and through a viewport", model, through1, false},
      {"through two viewports", through1, through2, true},
      {"paper space and through a viewport", onPaper, through1, false},
      {"a free point", free, model, false},
      {"two free points", free, free, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Calc::IsSameSpace(c.a, c.b), c.same) << c.name;
    EXPECT_EQ(Calc::IsSameSpace(c.b, c.a), c.same) << c.name;
  }
  // Associated: at least one point on geometry, all of those in one space.
  EXPECT_TRUE(Calc::IsAssociated({free, model}));
  EXPECT_TRUE(Calc::IsAssociated({model, free, inBlock}));
  EXPECT_TRUE(Calc::IsAssociated({through1, through2}));
  EXPECT_FALSE(Calc::IsAssociated({free, free}));
  EXPECT_FALSE(Calc::IsAssociated({}));
  EXPECT_FALSE(Calc::IsAssociated({model, free, onPaper}));
  // A path whose entity is gone lies nowhere.
  odOpen<OdDbEntity>(other, OdDb::kForWrite)->erase();
  EXPECT_FALSE(Calc::IsSameSpace(model, model2));
}

TEST_F(DimServicesCalculatorTest, PointReferencesAndCollectPointsRoundTrip) {
  // Slot 0: an end of the line; slot 1: the intersection with the other line, its last point slot 0;
  // slot 2: the end of the line inside the block reference; slot 3 left empty.
  PointInfo end = pointOn(ids({line}), OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0));
  end.lastPointRefIndex = -1;
  PointInfo cross(OdDb::kOsModeIntersec, OdGePoint3d(5, 0, 0), entityOf(ids({line})), entityOf(ids({other})),
                  OdGePoint3d(10, 0, 0), 0);
  PointInfo nested = pointOn(ids({ref, blockLine}), OdDb::kOsModeEnd, OdGePoint3d(20, 2, 0));
  const std::vector<PointInfo> written = {end, cross, nested};

  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  for (int i = 0; i < 4; ++i) assoc->setPointRef(i, OdDbOsnapPointRefPtr());
  for (int i = 0; i < 3; ++i) {
    const PointInfo& p = written[static_cast<size_t>(i)];
    OdDbOsnapPointRefPtr pointRef = OdDbOsnapPointRef::createObject();
    OdDbOsnapPointRefPtr last = p.lastPointRefIndex >= 0 ? assoc->pointRef(p.lastPointRefIndex) : OdDbOsnapPointRefPtr();
    ASSERT_TRUE(Calc::fillPointRef(pointRef, p, last)) << i;
    assoc->setPointRef(i, pointRef);
  }
  EXPECT_EQ(assoc->assocFlag(), 7);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeIntersec);
  EXPECT_TRUE(assoc->pointRef(1)->intIdPath().objectIds() == ids({other}));
  EXPECT_TRUE(assoc->pointRef(0)->intIdPath().objectIds().isEmpty());

  double factor = -1.0;
  const std::vector<PointInfo> read = Calc::CollectPoints(assoc, factor);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(factor, 0.0);
  for (size_t i = 0; i < written.size(); ++i) {
    const PointInfo& w = written[i];
    const PointInfo& r = read[i];
    EXPECT_EQ(r.osnapMode, w.osnapMode) << i;
    EXPECT_TRUE(samePoint(r.point, w.point)) << i;
    EXPECT_TRUE(r.mainEntity.path == w.mainEntity.path) << i;
    EXPECT_EQ(r.mainEntity.subentId, w.mainEntity.subentId) << i;
    EXPECT_TRUE(r.mainEntity.transform.isEqualTo(w.mainEntity.transform)) << i;
    EXPECT_TRUE(r.intersectEntity.path == w.intersectEntity.path) << i;
  }
  // The last-point reference comes back as the index of the slot that holds it.
  EXPECT_EQ(read[0].lastPointRefIndex, -2);
  EXPECT_EQ(read[1].lastPointRefIndex, 0);
  EXPECT_TRUE(samePoint(read[1].lastPoint, OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(read[3].mainEntity.path.isEmpty());
  EXPECT_TRUE(samePoint(CKyGeomUtils::GetTransform(OdDbFullSubentPath(read[2].mainEntity.path, OdDbSubentId())) *
                            OdGePoint3d(2, 0, 0),
                        OdGePoint3d(20, 2, 0)));

  EXPECT_TRUE(Calc::CollectPoints(OdDbDimAssocPtr(), factor).empty());
}

TEST_F(DimServicesCalculatorTest, CollectPointsTakesTheFactorOfTheFirstViewport) {
  PointInfo through = pointOn(ids({viewport2, line}), OdDb::kOsModeEnd, OdGePoint3d(10, 0, 0));
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  OdDbOsnapPointRefPtr pointRef = OdDbOsnapPointRef::createObject();
  ASSERT_TRUE(Calc::fillPointRef(pointRef, pointOn(ids({line})), OdDbOsnapPointRefPtr()));
  assoc->setPointRef(0, pointRef);
  pointRef = OdDbOsnapPointRef::createObject();
  ASSERT_TRUE(Calc::fillPointRef(pointRef, through, OdDbOsnapPointRefPtr()));
  assoc->setPointRef(1, pointRef);
  double factor = 0.0;
  const std::vector<PointInfo> read = Calc::CollectPoints(assoc, factor);
  EXPECT_DOUBLE_EQ(factor, 4.0);
  // The record's transform carries the entity onto paper through the viewport.
  EXPECT_TRUE(read[1].mainEntity.transform.isEqualTo(
      CKyGeomUtils::GetTransform(OdDbFullSubentPath(ids({viewport2, line}), OdDbSubentId()))));
  EXPECT_FALSE(read[1].mainEntity.transform.isEqualTo(OdGeMatrix3d()));
}

TEST_F(DimServicesCalculatorTest, FillPointRefRefusesWhatCannotBeReferenced) {
  OdDbOsnapPointRefPtr pointRef = OdDbOsnapPointRef::createObject();
  EXPECT_FALSE(Calc::fillPointRef(pointRef, PointInfo(), OdDbOsnapPointRefPtr()));
  EXPECT_FALSE(Calc::fillPointRef(pointRef, pointOn(ids({line}), static_cast<OdDb::OsnapMode>(0)), nullptr));
  EXPECT_FALSE(Calc::fillPointRef(pointRef, pointOn(ids({line}), static_cast<OdDb::OsnapMode>(15)), nullptr));
  EXPECT_FALSE(Calc::fillPointRef(pointRef, pointOn(ids({db()->getLayerZeroId()})), nullptr));
  OdDbOsnapPointRefPtr none;
  EXPECT_FALSE(Calc::fillPointRef(none, pointOn(ids({line})), nullptr));
  // A point snapped to a dimension's block ties nothing: no dimension follows another.
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(5, 3, 0));
  const OdDbObjectId dimension = add(dim);
  EXPECT_FALSE(Calc::fillPointRef(pointRef, pointOn(ids({dimension}), OdDb::kOsModeEnd, OdGePoint3d(0, 3, 0)), nullptr));
  PointInfo crossing = pointOn(ids({line}), OdDb::kOsModeIntersec, OdGePoint3d(0, 0, 0));
  crossing.intersectEntity = entityOf(ids({dimension}));
  EXPECT_FALSE(Calc::fillPointRef(pointRef, crossing, nullptr));
  EXPECT_FALSE(pointRef->namesObject());  // untouched by the refusals
  odOpen<OdDbEntity>(line, OdDb::kForWrite)->erase();
  EXPECT_FALSE(Calc::fillPointRef(pointRef, pointOn(ids({line})), nullptr));
  // The start point of the host (converted to 13) is a snap like any other.
  EXPECT_TRUE(Calc::fillPointRef(pointRef, pointOn(ids({other}), OdDb::kOsModeStart), nullptr));
  EXPECT_EQ(pointRef->osnapType(), OdDb::kOsModeStart);
}

TEST(DimServicesUcsAngle, HorizontalRotationOfRotatedUcss) {
  struct Case {
    const char* name;
    OdGeVector3d x, y;
    double expected;
  };
  const double a = 0.3;
  const std::vector<Case> cases = {
      {"world", OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0.0},
      {"turned 0.3 about Z", {std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, -a},
      {"turned a quarter", OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, -kPi / 2},
      {"turned -0.3", {std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, a},
      {"upside down about X", OdGeVector3d::kXAxis, -OdGeVector3d::kYAxis, kPi},
      // Z is the world Y axis: the plane's own X axis is -X, so X along Z is a quarter from it.
      {"standing, X up", OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -kPi / 2},
  };
  for (const Case& c : cases) {
    OdGeMatrix3d ucsToWorld;
    ucsToWorld.setCoordSystem(OdGePoint3d(3, 4, 5), c.x, c.y, c.x.crossProduct(c.y));
    const double u = Calc::calcUcsXAngle(ucsToWorld);
    EXPECT_NEAR(std::remainder(u - c.expected, 2 * kPi), 0.0, 1e-12) << c.name;
  }
}

TEST_F(DimServicesCalculatorTest, ARotatedDimensionAlongTheUcsXAxisMeasuresItsFullLength) {
  const double a = 0.7;
  const OdGeVector3d x(std::cos(a), std::sin(a), 0), y(-std::sin(a), std::cos(a), 0);
  OdGeMatrix3d ucsToWorld;
  ucsToWorld.setCoordSystem(OdGePoint3d(), x, y, x.crossProduct(y));
  const double u = Calc::calcUcsXAngle(ucsToWorld);
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setNormal(OdGeVector3d::kZAxis);
  dim->setHorizontalRotation(u);
  dim->setRotation(-u);  // horizontal in the UCS
  dim->setXLine1Point(OdGePoint3d());
  dim->setXLine2Point(OdGePoint3d() + x * 10.0);
  dim->setDimLinePoint(OdGePoint3d() + y * 3.0);
  EXPECT_NEAR(dim->measurement(), 10.0, 1e-9);
}

TEST_F(DimServicesCalculatorTest, LinearFactorOfContainersAndTheThresholdOfSetDimLFAC) {
  EXPECT_DOUBLE_EQ(Calc::GetDimLFAC(viewport1), 2.0);
  EXPECT_DOUBLE_EQ(Calc::GetDimLFAC(viewport2), 4.0);
  EXPECT_EQ(Calc::GetDimLFAC(ref), 0.0);
  EXPECT_EQ(Calc::GetDimLFAC(OdDbObjectId()), 0.0);

  struct Case {
    double factor;
    double expected;
  };
  for (const Case c : {Case{1e-10, 1.0}, Case{-1e-10, 1.0}, Case{0.0, 1.0}, Case{1e-11, 1.0}, Case{std::nan(""), 1.0},
                       Case{2.5, 2.5}, Case{-2.0, -2.0}, Case{1.1e-10, 1.1e-10}}) {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    Calc::SetDimLFAC(dim, c.factor);
    EXPECT_DOUBLE_EQ(dim->dimlfac(), c.expected) << c.factor;
    EXPECT_EQ(dim->dimVarOverrides().isEmpty(), c.expected == 1.0) << c.factor;
  }
  Calc::SetDimLFAC(nullptr, 2.0);
  // A dimension of the drawing opened for read is upgraded to take the factor.
  OdDbRotatedDimensionPtr inDrawing = OdDbRotatedDimension::createObject();
  const OdDbObjectId dimId = add(inDrawing);
  inDrawing.release();
  OdDbRotatedDimensionPtr reading = odOpen<OdDbRotatedDimension>(dimId);
  Calc::SetDimLFAC(reading, 3.0);
  reading.release();
  EXPECT_DOUBLE_EQ(odOpen<OdDbRotatedDimension>(dimId)->dimlfac(), 3.0);
}

TEST(DimServicesDimLine, RotatedAndAlignedDimensionLinesKeepTheirOffsetFromThePoints) {
  OdGePoint3d out;
  // Horizontal dimension 3 above its points, moved up by 5 and widened.
  ASSERT_TRUE(Calc::calcRotatedDimLinePoint(OdGePlane(), {0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {0, 5, 0}, {14, 5, 0}, 0.0,
                                            0.0, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(14, 8, 0)));
  // A vertical dimension (rotation a quarter) keeps its side and distance.
  ASSERT_TRUE(Calc::calcRotatedDimLinePoint(OdGePlane(), {0, 0, 0}, {0, 10, 0}, {-2, 10, 0}, {1, 1, 0}, {1, 6, 0},
                                            kPi / 2, 0.0, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(-1, 6, 0)));
  // Oblique extension lines at 60 degrees from the dimension line: the offset runs along them.
  ASSERT_TRUE(Calc::calcRotatedDimLinePoint(OdGePlane(), {0, 0, 0}, {10, 0, 0}, {11, std::sqrt(3.0), 0}, {0, 0, 0},
                                            {20, 0, 0}, 0.0, kPi / 3, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(21, std::sqrt(3.0), 0)));
  // An oblique angle that would lay the extension lines along the dimension line is drawn
  // perpendicular, as the dimension block does.
  ASSERT_TRUE(Calc::calcRotatedDimLinePoint(OdGePlane(), {0, 0, 0}, {10, 0, 0}, {10, 3, 0}, {0, 0, 0}, {1, 0, 0}, 0.0,
                                            kPi, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(1, 3, 0)));
  // A degenerate plane cannot place it.
  EXPECT_FALSE(Calc::calcRotatedDimLinePoint(OdGePlane(OdGePoint3d(), OdGeVector3d(), OdGeVector3d()), {0, 0, 0},
                                             {10, 0, 0}, {10, 3, 0}, {0, 0, 0}, {1, 0, 0}, 0.0, 0.0, out));

  // Aligned: the new points turned a quarter; the line stays 2 to the left of them.
  ASSERT_TRUE(Calc::calcAlignedDimLinePoint({0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 0, 0}, {0, 10, 0},
                                            OdGeVector3d::kZAxis, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(-2, 10, 0)));
  // Two equal new points keep the line's offset from the second point, as a rotated dimension does.
  ASSERT_TRUE(Calc::calcAlignedDimLinePoint({0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {3, 3, 0}, {3, 3, 0},
                                            OdGeVector3d::kZAxis, out));
  EXPECT_TRUE(samePoint(out, OdGePoint3d(3, 5, 0)));
}

TEST(DimServicesDimLine, TwoLineAngularArcPointTurnsWithTheFirstLine) {
  OdGePoint3d arc, second;
  // Lines along +X and +Y from the origin, arc point on the bisector at radius 5; the new lines meet
  // at (10,0), the first now along +Y.
  const double h = 5.0 / std::sqrt(2.0);
  const double r = Calc::calc2LineAngularDimLinePoint({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 0, 0},
                                                      {10, 10, 0}, {10, 0, 0}, {0, 0, 0}, {h, h, 0}, {h, h + 1, 0},
                                                      arc, second, OdGeVector3d::kZAxis);
  EXPECT_NEAR(r, 5.0, 1e-9);
  EXPECT_TRUE(samePoint(arc, OdGePoint3d(10 - h, h, 0), 1e-9));
  EXPECT_TRUE(samePoint(second, OdGePoint3d(10 - h - 1, h, 0), 1e-9));
  // Parallel new lines: the arc point stays.
  EXPECT_EQ(Calc::calc2LineAngularDimLinePoint({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0},
                                               {0, 1, 0}, {10, 1, 0}, {h, h, 0}, {h, h, 0}, arc, second,
                                               OdGeVector3d::kZAxis),
            0.0);
  EXPECT_TRUE(samePoint(arc, OdGePoint3d(h, h, 0)));
}

TEST_F(DimServicesCalculatorTest, RadialParametersFollowTheCircleTheyArePickedOn) {
  const OdDbObjectId circle = addCircle(OdGePoint3d(50, 0, 0), 4);
  OdGePoint3d chord, farChord, text;
  // The old dimension's chord point lay up and to the right of its centre.
  ASSERT_TRUE(Calc::calcRadDiaDimParams(circle, OdGeMatrix3d(), {0, 0, 0}, {3, 4, 0}, {6, 8, 0}, {50, 0, 0}, chord,
                                        farChord, text));
  EXPECT_TRUE(samePoint(chord, OdGePoint3d(50 + 2.4, 3.2, 0)));
  EXPECT_TRUE(samePoint(farChord, OdGePoint3d(50 - 2.4, -3.2, 0)));
  EXPECT_TRUE(samePoint(text, OdGePoint3d(50 + 2.4 + 3, 3.2 + 4, 0)));
  // Under a transform (the circle inside a reference scaled twice) the radius scales too.
  OdGeMatrix3d twice;
  twice.setToScaling(2.0);
  ASSERT_TRUE(Calc::calcRadDiaDimParams(circle, twice, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {100, 0, 0}, chord, farChord,
                                        text));
  EXPECT_TRUE(samePoint(chord, OdGePoint3d(108, 0, 0)));
  // An arc keeps the chord point on the arc: a direction outside it takes the arc's middle.
  const OdDbObjectId arcId = addArc(OdGePoint3d(0, 20, 0), 2, 0, kPi / 2);
  ASSERT_TRUE(Calc::calcRadDiaDimParams(arcId, OdGeMatrix3d(), {0, 0, 0}, {0, -1, 0}, {0, -1, 0}, {0, 20, 0}, chord,
                                        farChord, text));
  EXPECT_TRUE(samePoint(chord, OdGePoint3d(std::sqrt(2.0), 20 + std::sqrt(2.0), 0), 1e-9));
  EXPECT_FALSE(Calc::calcRadDiaDimParams(line, OdGeMatrix3d(), {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, chord,
                                         farChord, text));

  OdGePoint3d overrideCenter, jog;
  ASSERT_TRUE(Calc::calcJoggedDimParams(circle, OdGeMatrix3d(), kPi / 4, {0, 0, 0}, {4, 0, 0}, {5, 0, 0}, {10, 10, 0},
                                        {7, 5, 0}, {50, 0, 0}, chord, text, overrideCenter, jog));
  EXPECT_TRUE(samePoint(chord, OdGePoint3d(54, 0, 0)));
  EXPECT_TRUE(samePoint(text, OdGePoint3d(55, 0, 0)));
  EXPECT_TRUE(samePoint(overrideCenter, OdGePoint3d(60, 10, 0)));
  EXPECT_TRUE(samePoint(jog, OdGePoint3d(57, 5, 0)));
}

TEST_F(DimServicesCalculatorTest, RecordsAndTheirHelpers) {
  const PointInfo fresh;
  EXPECT_EQ(fresh.lastPointRefIndex, -2);
  EXPECT_EQ(static_cast<int>(fresh.osnapMode), 0);
  EXPECT_TRUE(fresh.mainEntity.transform.isEqualTo(OdGeMatrix3d()));
  const PointInfo given(OdDb::kOsModeMid, OdGePoint3d(1, 2, 3), entityOf(ids({ref, blockLine})), EntityInfo(),
                        OdGePoint3d(4, 5, 6), 7);
  EXPECT_EQ(given.lastPointRefIndex, 7);
  EXPECT_TRUE(samePoint(given.lastPoint, OdGePoint3d(4, 5, 6)));
  EXPECT_TRUE(given.parents() == ids({ref}));
  EXPECT_TRUE(entityOf(ids({line})).GetParentIds().isEmpty());
  EXPECT_TRUE(EntityInfo().GetParentIds().isEmpty());
  // The path and subentity of a record are read as a full subentity path.
  const EntityInfo e = entityOf(ids({ref, blockLine}), OdDbSubentId(OdDb::kEdgeSubentType, 3));
  EXPECT_TRUE(e.asFullPath().objectIds() == e.path);
  EXPECT_EQ(e.asFullPath().subentId().index(), 3);
  // subentPtr: null for an empty path, the entity for type 0 or a piece the entity cannot give.
  EXPECT_TRUE(EntityInfo::subentPtr(OdDbFullSubentPath(), OdDb::kForRead, false).isNull());
  EXPECT_EQ(EntityInfo::subentPtr(OdDbFullSubentPath(line, OdDbSubentId()), OdDb::kForRead, false)->objectId(), line);
  OdDbEntityPtr whole =
      EntityInfo::subentPtr(OdDbFullSubentPath(line, OdDbSubentId(OdDb::kEdgeSubentType, 9)), OdDb::kForRead, false);
  ASSERT_FALSE(whole.isNull());
  EXPECT_EQ(whole->objectId(), line);
}

}  // namespace
