// Whether two picks denote the same geometry, and the piece of a picked entity that a dimension
// measures.
#include "CoreFixture.h"
#include "KyDimGeomUtils.h"
#include "Db2dPolyline.h"
#include "DbPolyline.h"
#include <cmath>
#include <functional>

using namespace coretest;

namespace {

OdDbEntityPtr line(const OdGePoint3d& a, const OdGePoint3d& b) {
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return OdDbEntityPtr(l.get());
}

OdDbEntityPtr arc(const OdGePoint3d& c, double r, double start, double end) {
  OdDbArcPtr a = OdDbArc::createObject();
  a->setCenter(c);
  a->setRadius(r);
  a->setStartAngle(start);
  a->setEndAngle(end);
  return OdDbEntityPtr(a.get());
}

OdDbEntityPtr circle(const OdGePoint3d& c, double r) {
  OdDbCirclePtr ci = OdDbCircle::createObject();
  ci->setCenter(c);
  ci->setRadius(r);
  return OdDbEntityPtr(ci.get());
}

const OdGeVector3d kPlan = OdGeVector3d::kZAxis;

class GeomUtilsTest : public CoreFixture {};

}  // namespace

TEST_F(GeomUtilsTest, SameEntity_GeometricComparisons) {
  const OdGePoint3d o(0, 0, 0), x(10, 0, 0), c(5, 5, 0);
  struct SameCase {
    const char* name;
    OdDbEntityPtr first, second;
    bool same;
  };
  const SameCase cases[] = {
      {"lines in opposite directions", line(o, x), line(x, o), true},
      {"lines with one end apart", line(o, x), line(o, OdGePoint3d(10, 1e-6, 0)), false},
      {"an arc and a circle alike", arc(c, 5, 0, kPi), circle(c, 5), false},
      {"a line and an arc", line(o, x), arc(c, 5, 0, kPi), false},
      {"circles 1e-11 apart in radius", circle(c, 5), circle(c, 5 + 1e-11), true},
      {"circles 0.001 apart in radius", circle(c, 5), circle(c, 5.001), false},
      {"the same arc", arc(c, 5, 0.5, 2.0), arc(c, 5, 0.5, 2.0), true},
      // Neither arc reaches the parameter 0, and both hold the parameter half-way to their end.
      {"arcs on one circle with the same end", arc(c, 5, kPi / 4, kPi), arc(c, 5, kPi / 3, kPi), false},
      {"arcs on one circle with the same end from 0", arc(c, 5, 0, kPi / 2), arc(c, 5, kPi / 4, kPi / 2), false},
      {"arcs on one circle with the same start", arc(c, 5, kPi / 4, kPi), arc(c, 5, kPi / 4, kPi / 2), false},
      {"arcs of one span on different circles", arc(c, 5, 0, 1), arc(c, 6, 0, 1), false},
  };
  const PointInfo none;
  for (const SameCase& k : cases) {
    EXPECT_EQ(kyIsSameEntity(k.first, none, k.second, none), k.same) << k.name;
    EXPECT_EQ(kyIsSameEntity(k.second, none, k.first, none), k.same) << k.name << " (swapped)";
  }
}

TEST_F(GeomUtilsTest, SameEntity_ObjectsOfTheDrawingAndPointRecords) {
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(10, 0, 0), OdGePoint3d(0, 0, 0));
  const OdDbObjectId elsewhere = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
  const PointInfo none;
  const PointInfo onA = snapped(OdDb::kOsModeNear, OdGePoint3d(5, 0, 0), {a});
  OdDbEntityPtr entityA = a.openObject();
  // Two objects of the drawing that coincide are the same geometry.
  EXPECT_TRUE(kyIsSameEntity(entityA, none, b.openObject(), none));
  EXPECT_FALSE(kyIsSameEntity(entityA, none, elsewhere.openObject(), none));
  // A standalone line with the same ends.
  EXPECT_TRUE(kyIsSameEntity(entityA, none, line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)), none));
  // One side given through its point record only.
  EXPECT_TRUE(kyIsSameEntity(entityA, none, OdDbEntityPtr(), onA));
  EXPECT_TRUE(kyIsSameEntity(OdDbEntityPtr(), onA, OdDbEntityPtr(), onA));
  EXPECT_FALSE(kyIsSameEntity(OdDbEntityPtr(), onA, OdDbEntityPtr(), snapped(OdDb::kOsModeNear, OdGePoint3d(), {elsewhere})));
  // A side that gives nothing is the same as nothing.
  EXPECT_FALSE(kyIsSameEntity(entityA, none, OdDbEntityPtr(), none));
}

TEST_F(GeomUtilsTest, Extract_SegmentOfAPolylineOrACopyMovedByTheTransform) {
  const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0));
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::createObject();
  const OdDbObjectId heavyId = add(heavy);
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)}) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(p);
    odOpen<OdDb2dPolyline>(heavyId, OdDb::kForWrite)->appendVertex(v);
  }
  OdDbObjectIteratorPtr it = odOpen<OdDb2dPolyline>(heavyId)->vertexIterator();
  ASSERT_FALSE(it->done());
  OdDbEntityPtr vertex = it->objectId().openObject();

  // A picked vertex stands for its polyline: the segment under the pick point, in pick coordinates.
  OdDbLinePtr segment = OdDbLine::cast(ExtractDimEntity(vertex, OdGePoint3d(110, 5, 0), shift, kPlan).get());
  ASSERT_FALSE(segment.isNull());
  EXPECT_TRUE(segment->objectId().isNull());
  EXPECT_TRUE(samePoint(segment->startPoint(), OdGePoint3d(110, 0, 0)));
  EXPECT_TRUE(samePoint(segment->endPoint(), OdGePoint3d(110, 10, 0)));

  // A lightweight polyline's arc segment.
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  light->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  light->addVertexAt(1, OdGePoint2d(10, 0));
  OdDbArcPtr piece = OdDbArc::cast(ExtractDimEntity(light, OdGePoint3d(105, -5, 0), shift, kPlan).get());
  ASSERT_FALSE(piece.isNull());
  EXPECT_TRUE(samePoint(piece->center(), OdGePoint3d(105, 0, 0)));
  EXPECT_NEAR(piece->radius(), 5.0, kTol);

  // A polyline without a segment gives nothing; a circle gives a moved copy.
  OdDbPolylinePtr single = OdDbPolyline::createObject();
  single->addVertexAt(0, OdGePoint2d(0, 0));
  EXPECT_TRUE(ExtractDimEntity(single, OdGePoint3d(100, 0, 0), shift, kPlan).isNull());
  const OdDbObjectId circleId = addCircle(OdGePoint3d(1, 2, 0), 3);
  OdDbCirclePtr copy = OdDbCircle::cast(ExtractDimEntity(circleId.openObject(), OdGePoint3d(), shift, kPlan).get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_TRUE(samePoint(copy->center(), OdGePoint3d(101, 2, 0)));
  EXPECT_TRUE(samePoint(odOpen<OdDbCircle>(circleId)->center(), OdGePoint3d(1, 2, 0)));
  EXPECT_TRUE(ExtractDimEntity(OdDbEntityPtr(), OdGePoint3d(), shift, kPlan).isNull());
}

// The angle step of the leader previews: the nearest multiple of the step from the plane's X axis
// about its normal (half a step goes up), at the point's distance; no step, a step that is no number
// and a point on the base leave the point as it is.
TEST_F(GeomUtilsTest, SnapToAngleStep_NearestMultipleInThePlane) {
  const double deg = kPi / 180.0;
  const OdGePoint3d base(1, 2, 0);
  const auto at = [&](double degrees, double distance) {
    return base + OdGeVector3d(std::cos(degrees * deg), std::sin(degrees * deg), 0.0) * distance;
  };
  const OdGePlane world;
  const struct {
    double cursor, step, expected;  // degrees
  } cases[] = {{44, 30, 30}, {46, 30, 60}, {45, 30, 60}, {91, 180, 180}, {89, 180, 0}, {350, 90, 360},
               {10, 0, 10},  {10, -15, 10}};
  for (const auto& c : cases)
    EXPECT_TRUE(samePoint(kySnapToAngleStep(at(c.cursor, 5), base, c.step * deg, world), at(c.expected, 5)))
        << c.cursor << " by " << c.step;
  EXPECT_TRUE(samePoint(kySnapToAngleStep(at(10, 5), base, std::nan(""), world), at(10, 5)));
  EXPECT_TRUE(samePoint(kySnapToAngleStep(base, base, 15 * deg, world), base));
  // A plane turned by 90 degrees about Z: its X axis is the world Y axis.
  const OdGePlane turned(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  EXPECT_TRUE(samePoint(kySnapToAngleStep(at(100, 5), base, 45 * deg, turned), at(90, 5)));
  EXPECT_TRUE(samePoint(kySnapToAngleStep(at(120, 5), base, 45 * deg, turned), at(135, 5)));
}
