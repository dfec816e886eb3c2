// Geometry services of the host: transforms of nested paths, segments of polylines, arcs between
// the drawing and the geometry, and the curve extension.
#include "ServicesTestUtil.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbViewport.h"
#include "AbstractViewPE.h"
#include "KyCurvePE.h"
#include "KyCurvesHelper.h"
#include "KyDimensionCalculator.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyGeomUtils.h"

using namespace services;

namespace {

// (0,0) to (4,0) straight, a bulge-1 half circle to (8,0) below the chord, then (8,4).
const std::vector<Vertex> kSteps = {{0, 0, 0}, {4, 0, 1}, {8, 0, 0}, {8, 4, 0}};

// Builds a heavy polyline that is not in a drawing. The elevation goes both into the polyline and
// into the z of its vertices. A bulge belongs to the segment that starts at its vertex, so the
// last vertex's bulge has an effect only when the polyline is closed.
OdDb2dPolylinePtr heavyPolyline(const std::vector<Vertex>& vertices, bool closed, double elevation = 0.0) {
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  pl->setElevation(elevation);
  for (const Vertex& v : vertices) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(v.x, v.y, elevation));
    vertex->setBulge(v.bulge);
    pl->appendVertex(vertex);
  }
  if (closed) pl->makeClosed();
  return pl;
}

class DimServicesGeometryTest : public ServicesFixture {};

// Runs each case on the light and the heavy form of the same shape, so both must pick the same
// segment and report it in the direction of the polyline.
TEST_F(DimServicesGeometryTest, SegmentsOfPolylinesUnderAPoint) {
  struct Case {
    const char* name;
    OdGePoint3d point;
    bool isArc;
    OdGePoint3d start, end;
  };
  // The half circle has centre (6,0) and radius 2, so (6,-1.9) lies 0.1 from it. The far point
  // (100,4) is 92 from the vertex (8,4) but about 92.09 from the half circle, so the last segment
  // wins narrowly.
  const std::vector<Case> cases = {
      {"on the straight segment", {2, 0.2, 0}, false, {0, 0, 0}, {4, 0, 0}},
      {"on the bulge", {6, -1.9, 0}, true, {4, 0, 0}, {8, 0, 0}},
      {"near the last segment", {8.3, 3, 0}, false, {8, 0, 0}, {8, 4, 0}},
      {"far away takes the nearest", {100, 4, 0}, false, {8, 0, 0}, {8, 4, 0}},
  };
  OdDbPolylinePtr light = polyline(kSteps);
  OdDb2dPolylinePtr heavy = heavyPolyline(kSteps, false);
  for (const Case& c : cases) {
    // The casts give both list elements one type. The pointers are borrowed from light and heavy,
    // which outlive the loop.
    for (const OdDbCurve* curve : {static_cast<const OdDbCurve*>(light.get()), static_cast<const OdDbCurve*>(heavy.get())}) {
      OdGeCircArc3d arc;
      OdGeLineSeg3d line;
      // Both flags start as true, so the call has to clear the one that does not apply.
      bool isArc = true, isLine = true;
      ASSERT_TRUE(CKyGeomUtils::GetSegmentAtPoint(curve, c.point, arc, line, isArc, isLine)) << c.name;
      EXPECT_EQ(isArc, c.isArc) << c.name;
      EXPECT_EQ(isLine, !c.isArc) << c.name;
      // The flag tells which of the two outputs holds the segment, so the other one is not read.
      const OdGePoint3d s = c.isArc ? arc.startPoint() : line.startPoint();
      const OdGePoint3d e = c.isArc ? arc.endPoint() : line.endPoint();
      EXPECT_TRUE(samePoint(s, c.start, 1e-9)) << c.name;
      EXPECT_TRUE(samePoint(e, c.end, 1e-9)) << c.name;
      if (c.isArc) {
        // A bulge of 1 means a half turn, which puts the centre in the middle of the chord from
        // (4,0) to (8,0).
        EXPECT_TRUE(samePoint(arc.center(), OdGePoint3d(6, 0, 0), 1e-9)) << c.name;
      }
    }
  }
}

TEST_F(DimServicesGeometryTest, SegmentsOfOtherCurvesAndWhatHasNone) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(3, 0, 0));
  OdGeCircArc3d arc;
  OdGeLineSeg3d seg;
  bool isArc = false, isLine = false;
  // A plain line counts as its own single segment, even for a point that lies off it.
  ASSERT_TRUE(CKyGeomUtils::GetSegmentAtPoint(line, OdGePoint3d(1, 1, 0), arc, seg, isArc, isLine));
  EXPECT_TRUE(isLine && !isArc);
  EXPECT_TRUE(samePoint(seg.endPoint(), OdGePoint3d(3, 0, 0)));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  EXPECT_FALSE(CKyGeomUtils::GetSegmentAtPoint(circle, OdGePoint3d(), arc, seg, isArc, isLine));
  // The line query above left isLine true, so this shows that a refused curve also resets the
  // flags.
  EXPECT_FALSE(isArc || isLine);
  EXPECT_FALSE(CKyGeomUtils::GetSegmentAtPoint(OdDbCurvePtr(), OdGePoint3d(), arc, seg, isArc, isLine));
  // One vertex makes no segment, so there is nothing to return.
  EXPECT_FALSE(CKyGeomUtils::GetSegmentAtPoint(polyline({{1, 1, 0}}), OdGePoint3d(), arc, seg, isArc, isLine));

  // The arc segment query of the calculator answers only arcs of polylines.
  EXPECT_TRUE(CKyDimensionCalculator::getArcSegmentAtPoint(polyline(kSteps), OdGePoint3d(6, -2, 0), arc));
  // The radius is half of the chord of length 4.
  EXPECT_NEAR(arc.radius(), 2.0, kTol);
  EXPECT_FALSE(CKyDimensionCalculator::getArcSegmentAtPoint(polyline(kSteps), OdGePoint3d(2, 0, 0), arc));
  EXPECT_TRUE(CKyDimensionCalculator::getArcSegmentAtPoint(heavyPolyline(kSteps, false), OdGePoint3d(6, -2, 0), arc));
  OdDbArcPtr dbArc = OdDbArc::createObject();
  dbArc->setRadius(2);
  dbArc->setEndAngle(1);
  EXPECT_FALSE(CKyDimensionCalculator::getArcSegmentAtPoint(dbArc, OdGePoint3d(2, 0, 0), arc));
  EXPECT_FALSE(CKyDimensionCalculator::getArcSegmentAtPoint(nullptr, OdGePoint3d(), arc));
}

TEST_F(DimServicesGeometryTest, HeavyPolylinesConvertToLightOnesWithTheSameShape) {
  for (bool closed : {false, true}) {
    // The bulges 0.5 and -1 turn in opposite directions, so a lost sign would change the shape.
    // The elevation of 2 has to survive as well.
    OdDb2dPolylinePtr heavy = heavyPolyline({{0, 0, 0}, {4, 0, 0.5}, {4, 4, -1}, {0, 4, 0}}, closed, 2.0);
    OdDbPolylinePtr light = CKyGeomUtils::ConvertToStdPolyline(heavy);
    ASSERT_FALSE(light.isNull());
    EXPECT_EQ(light->isClosed(), closed);
    ASSERT_EQ(light->numVerts(), 4u);
    EXPECT_NEAR(light->elevation(), 2.0, kTol);
    const double bulges[] = {0, 0.5, -1, 0};
    for (unsigned i = 0; i < 4; ++i) EXPECT_NEAR(light->getBulgeAt(i), bulges[i], 1e-9) << closed << i;
    double a = 0.0, b = 0.0;
    // The end parameter equals the number of segments: 4 vertices give 4 when closed and 3 when
    // open. Comparing lengths up to there also covers the closing segment, which the sample points
    // below do not reach.
    ASSERT_EQ(heavy->getDistAtParam(closed ? 4.0 : 3.0, a), eOk);
    ASSERT_EQ(light->getDistAtParam(closed ? 4.0 : 3.0, b), eOk);
    EXPECT_NEAR(a, b, 1e-9) << closed;
    // These parameters fall in the middle of the straight first segment, a quarter into the 0.5
    // bulge and halfway along the -1 bulge.
    for (double t : {0.5, 1.25, 2.5}) {
      OdGePoint3d p, q;
      heavy->getPointAtParam(t, p);
      light->getPointAtParam(t, q);
      EXPECT_TRUE(samePoint(p, q, 1e-9)) << closed << " at " << t;
    }
  }
  // A lightweight polyline comes back as a copy outside the drawing; other entities give nothing.
  const OdDbObjectId id = addPolyline(kSteps);
  OdDbPolylinePtr copy = CKyGeomUtils::ConvertToStdPolyline(odOpen<OdDbEntity>(id));
  ASSERT_FALSE(copy.isNull());
  // A null id shows that the copy is not resident in the drawing, although its source is.
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(copy->numVerts(), 4u);
  EXPECT_TRUE(CKyGeomUtils::ConvertToStdPolyline(OdDbLine::createObject()).isNull());
  EXPECT_TRUE(CKyGeomUtils::ConvertToStdPolyline(OdDbEntityPtr()).isNull());
}

TEST_F(DimServicesGeometryTest, PolySegmentsAreStandaloneLinesAndArcs) {
  OdDbPolylinePtr light = polyline(kSteps);
  // Set so that the check on the arc below can show that a piece takes over the colour of its
  // polyline.
  light->setColorIndex(3);
  OdDbEntityPtr piece = CKyGeomUtils::GetPolySegment(light, OdGePoint3d(6.1, -1.9, 0));
  // The cast gives null for another class, so the assertion also checks that the bulge came back
  // as an arc.
  OdDbArcPtr arc = OdDbArc::cast(piece);
  ASSERT_FALSE(arc.isNull());
  EXPECT_TRUE(samePoint(arc->center(), OdGePoint3d(6, 0, 0)));
  OdGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  // The arc runs clockwise on the polyline; as an arc entity it runs counter-clockwise the other way.
  EXPECT_TRUE((samePoint(s, OdGePoint3d(4, 0, 0), 1e-9) && samePoint(e, OdGePoint3d(8, 0, 0), 1e-9)) ||
              (samePoint(s, OdGePoint3d(8, 0, 0), 1e-9) && samePoint(e, OdGePoint3d(4, 0, 0), 1e-9)));
  // The upper and lower half circles share the same two ends, so only the middle point tells them
  // apart: it must be (6,-2), below the chord.
  OdGePoint3d mid;
  arc->getPointAtParam(arc->startAngle() + arc->totalAngle() / 2, mid);
  EXPECT_TRUE(samePoint(mid, OdGePoint3d(6, -2, 0), 1e-9));
  EXPECT_EQ(arc->colorIndex(), 3);

  OdDbLinePtr line = OdDbLine::cast(CKyGeomUtils::GetPolySegment(light, OdGePoint3d(8, 2, 0)));
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(samePoint(line->startPoint(), OdGePoint3d(8, 0, 0)));

  OdDb3dPolylinePtr p3 = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 1), OdGePoint3d(3, 3, 2)}) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(p);
    p3->appendVertex(v);
  }
  // At y = 2 the second segment has z of about 1.67, so this point is close to it but not on it.
  // The heights of the ends must be kept.
  line = OdDbLine::cast(CKyGeomUtils::GetPolySegment(p3, OdGePoint3d(3, 2, 1.7)));
  ASSERT_FALSE(line.isNull());
  EXPECT_TRUE(samePoint(line->startPoint(), OdGePoint3d(3, 0, 1)));
  EXPECT_TRUE(samePoint(line->endPoint(), OdGePoint3d(3, 3, 2)));
  EXPECT_TRUE(CKyGeomUtils::GetPolySegment(OdDbCircle::createObject(), OdGePoint3d()).isNull());
}

TEST_F(DimServicesGeometryTest, TransformsOfNestedPathsThroughBlocksAndViewports) {
  const OdDbObjectId inner = addBlock(L"I");
  const OdDbObjectId circle = addCircle(OdGePoint3d(), 1, inner);
  const OdDbObjectId outer = addBlock(L"B");
  const OdDbObjectId innerRef = addReference(inner, OdGePoint3d(1, 1, 0), 0.0, outer);
  const OdDbObjectId outerRef = addReference(outer, OdGePoint3d(70, 0, 0), kPi / 2);
  const OdGeMatrix3d m = CKyGeomUtils::GetTransform(OdDbFullSubentPath(ids({outerRef, innerRef, circle}), OdDbSubentId()));
  // The innermost reference applies first: (1,0) moves by (1,1) to (2,1), the quarter turn makes
  // it (-1,2), and the shift by 70 gives (69,2).
  EXPECT_TRUE(samePoint(m * OdGePoint3d(1, 0, 0), OdGePoint3d(69, 2, 0)));
  EXPECT_TRUE(CKyGeomUtils::GetTransform(OdDbFullSubentPath(circle, OdDbSubentId())).isEqualTo(OdGeMatrix3d()));
  // An empty path gives the identity, just like a path that holds a single entity.
  EXPECT_TRUE(CKyGeomUtils::GetTransform(OdDbFullSubentPath()).isEqualTo(OdGeMatrix3d()));

  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(100, 100, 0));
  vp->setWidth(50);
  vp->setHeight(50);
  vp->setViewHeight(100);
  const OdDbObjectId vpId = add(vp, db()->getPaperSpaceId());
  const OdDbObjectId line = addLine(OdGePoint3d(), OdGePoint3d(10, 0, 0));
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  // The product works from right to left: model coordinates go to the eye system first and from
  // there to paper.
  const OdGeMatrix3d toPaper = view->eyeToPaper(vp) * view->worldToEye(vp);
  EXPECT_TRUE(CKyGeomUtils::GetTransform(OdDbFullSubentPath(ids({vpId, line}), OdDbSubentId())).isEqualTo(toPaper));
  // The viewport is 50 high and shows 100 units, a scale of 0.5, so 10 units become 5 to the right
  // of its centre at (100,100).
  EXPECT_TRUE(samePoint(toPaper * OdGePoint3d(10, 0, 0), OdGePoint3d(105, 100, 0)));
}

TEST_F(DimServicesGeometryTest, ArcsBetweenTheDrawingAndTheGeometry) {
  OdGeCircArc3d ge;
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(3);
  ASSERT_TRUE(KyCurvesHelper::ConvertToGeObject(circle, ge));
  // A circle becomes an arc that sweeps the full turn, and that full sweep is what turns it back
  // into a circle below.
  EXPECT_NEAR(ge.endAng() - ge.startAng(), 2 * kPi, kTol);
  EXPECT_FALSE(KyCurvesHelper::ConvertToGeObject(static_cast<const OdDbCircle*>(nullptr), ge));

  OdDbArcPtr arc;
  OdDbCirclePtr made;
  // The result 1 means an object was made. Just one of the two pointers is set, and the other
  // tells the caller which kind it is not.
  EXPECT_EQ(KyCurvesHelper::ConvertToDbObject(ge, arc, made), 1);
  ASSERT_FALSE(made.isNull());
  EXPECT_TRUE(arc.isNull());
  EXPECT_NEAR(made->radius(), 3.0, kTol);

  // An arc on a plane facing down keeps its points: angles are those of the plane's own axes.
  const OdGeCircArc3d down(OdGePoint3d(5, 0, 0), -OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  EXPECT_EQ(KyCurvesHelper::ConvertToDbObject(down, arc, made), 1);
  ASSERT_FALSE(arc.isNull());
  // The circle made by the earlier call must be cleared, or a caller who reuses the pointers would
  // see two results.
  EXPECT_TRUE(made.isNull());
  OdGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  EXPECT_TRUE(samePoint(s, down.startPoint(), 1e-9));
  EXPECT_TRUE(samePoint(e, down.endPoint(), 1e-9));
  EXPECT_TRUE(KyCurvesHelper::ConvertToGeObject(arc, ge));
  EXPECT_TRUE(samePoint(ge.startPoint(), down.startPoint(), 1e-9));

  // A zero radius yields 0 and no object, and the arc left from the call before is cleared too.
  const OdGeCircArc3d point(OdGePoint3d(), OdGeVector3d::kZAxis, 0.0);
  EXPECT_EQ(KyCurvesHelper::ConvertToDbObject(point, arc, made), 0);
  EXPECT_TRUE(arc.isNull() && made.isNull());
}

TEST_F(DimServicesGeometryTest, EveryCurveHasTheCurveExtensionAndNoClassTheDimensionInfo) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(2);
  arc->setEndAngle(kPi / 2);
  CKyCurvePEPtr pe = CKyCurvePE::cast(arc);
  ASSERT_FALSE(pe.isNull());
  OdGePoint3d on;
  // Without extension the answer has to be an end of the quarter arc; the check accepts either
  // end.
  EXPECT_EQ(pe->GetClosestPointTo(arc, OdGePoint3d(-3, -0.1, 0), on, false), eOk);
  EXPECT_TRUE(samePoint(on, OdGePoint3d(2, 0, 0)) || samePoint(on, OdGePoint3d(0, 2, 0)));
  // With extension the arc counts as its full circle, so the nearest point may lie outside the
  // quarter, here at (-2,0).
  EXPECT_EQ(pe->GetClosestPointTo(arc, OdGePoint3d(-3, 0, 0), on, true), eOk);
  EXPECT_TRUE(samePoint(on, OdGePoint3d(-2, 0, 0)));
  // A null curve is answered with an error code.
  EXPECT_EQ(pe->GetClosestPointTo(nullptr, OdGePoint3d(), on, false), eNullEntityPointer);
  for (OdRxObjectPtr o : {OdRxObjectPtr(OdDbLine::createObject()), OdRxObjectPtr(polyline(kSteps)),
                          OdRxObjectPtr(heavyPolyline(kSteps, false))})
    EXPECT_FALSE(CKyCurvePE::cast(o).isNull());
  // A block reference is not a curve, so the cast finds no extension on it.
  EXPECT_TRUE(CKyCurvePE::cast(OdDbBlockReference::createObject()).isNull());
  // Here the cast gives null even for a line, so code that asks for this extension has to cope
  // with not getting one.
  EXPECT_TRUE(CKyEntityDimensionInfoPE::cast(OdDbLine::createObject()).isNull());
  EXPECT_TRUE(CKyEntityDimensionInfoPE::cast(OdDbBlockReference::createObject()).isNull());
}

}  // namespace
