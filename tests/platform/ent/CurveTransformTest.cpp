// Transforms of curves: what each kind accepts, what it refuses (unchanged), and transformed copies.
#include "CurveTestUtil.h"
#include "Db2dPolyline.h"
#include "DbEllipse.h"
#include "DbSpline.h"
#include "Ge/GePlane.h"
#include "Gi/GiRecorder.h"
#include <cmath>

using namespace curvestest;

namespace {

// One matrix and what a circular curve must do with it. The mirrors flag matters only for the arc,
// since a circle looks the same from either direction.
struct XformCase {
  const char* name;
  OdGeMatrix3d xform;
  bool accepted;
  bool mirrors;  // the image runs the other way round: from the image of the end
};

// The mirror across z = 2 leaves the arc's outline as it is and only lifts it to z = 4. It still
// counts as a mirror: the normal is carried to -Z, and counter-clockwise about that the arc starts
// at the image of its old end.
std::vector<XformCase> xformCases() {
  return {
      {"rotation", OdGeMatrix3d::rotation(kPi / 3, OdGeVector3d::kZAxis, {1, 2, 0}), true, false},
      {"tilt", OdGeMatrix3d::rotation(kPi / 4, OdGeVector3d::kXAxis), true, false},
      {"uniform scale", OdGeMatrix3d::scaling(2.5, {1, 1, 0}), true, false},
      {"translation", OdGeMatrix3d::translation({3, -4, 5}), true, false},
      {"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis)), true, true},
      {"mirror across the plane", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis)),
       true, true},
      {"scaled mirror", OdGeMatrix3d::scaling(2.0) * OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(1, 1, 0))),
       true, true},
      {"non-uniform scale", OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)), false, false},
  };
}

class CircularTransform : public ::testing::TestWithParam<XformCase> {};

// The arc's points follow the matrix when it is accepted (a mirror, a uniform transform too, turning
// it round); the arc stays as it was otherwise.
TEST_P(CircularTransform, ArcFollowsOrRefusesUnchanged) {
  const XformCase& c = GetParam();
  // A sweep of 230 degrees, more than half a turn, so that the middle point tells the arc from the
  // rest of its circle, which has the same two ends.
  OdDbArcPtr arc = makeArc({1, 0, 0}, 2.0, 20, 250);
  OdGePoint3d start, end, mid;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // The end is taken as start plus sweep, which stays above the start however the end angle is
  // stored. The middle is at 20 + 115 = 135 degrees.
  arc->getPointAtParam(0.5 * (arc->startAngle() + arc->startAngle() + arc->totalAngle()), mid);
  OdResult res = arc->transformBy(c.xform);
  if (!c.accepted) {
    // Stretching along one axis would make an ellipse, which an arc can't hold. The checks that
    // follow show that centre, radius and start angle were not changed before the refusal.
    EXPECT_EQ(res, eCannotScaleNonUniformly);
    EXPECT_TRUE(near(arc->center(), {1, 0, 0}));
    EXPECT_DOUBLE_EQ(arc->radius(), 2.0);
    EXPECT_NEAR(arc->startAngle(), 20 * kPi / 180, 1e-12);
    return;
  }
  ASSERT_EQ(res, eOk);
  OdGePoint3d s2, e2, m2;
  arc->getStartPoint(s2);
  arc->getEndPoint(e2);
  arc->getPointAtParam(arc->startAngle() + 0.5 * arc->totalAngle(), m2);
  // Arcs run counter-clockwise about their normal, so a mirrored one must swap its ends to cover
  // the same points. The middle point below is the same either way and shows that the right part
  // of the circle is kept.
  EXPECT_TRUE(near(s2, c.xform * (c.mirrors ? end : start)));
  EXPECT_TRUE(near(e2, c.xform * (c.mirrors ? start : end)));
  EXPECT_TRUE(near(m2, c.xform * mid));
  EXPECT_NEAR(arc->totalAngle(), 230 * kPi / 180, 1e-12);
  // The normal stays on the side the old one was carried to.
  EXPECT_GT(arc->normal().dotProduct(c.xform * OdGeVector3d::kZAxis), 0.0);
}

TEST_P(CircularTransform, CircleFollowsOrRefusesUnchanged) {
  const XformCase& c = GetParam();
  OdDbCirclePtr circle = makeCircle({1, 2, 3}, 1.5);
  OdResult res = circle->transformBy(c.xform);
  if (!c.accepted) {
    EXPECT_EQ(res, eCannotScaleNonUniformly);
    EXPECT_TRUE(near(circle->center(), {1, 2, 3}));
    EXPECT_DOUBLE_EQ(circle->radius(), 1.5);
    EXPECT_TRUE(near(circle->normal(), OdGeVector3d::kZAxis));
    return;
  }
  ASSERT_EQ(res, eOk);
  EXPECT_TRUE(near(circle->center(), c.xform * OdGePoint3d(1, 2, 3)));
  // (2.5,2,3) is the centre plus the radius of 1.5 along X. If its image is its own closest point,
  // the new circle passes through it, which tests radius and plane together.
  OdGePoint3d onIt = c.xform * OdGePoint3d(2.5, 2, 3), closest;
  ASSERT_EQ(circle->getClosestPointTo(onIt, closest), eOk);
  EXPECT_TRUE(near(closest, onIt));
  EXPECT_GT(circle->normal().dotProduct(c.xform * OdGeVector3d::kZAxis), 0.0);
}

INSTANTIATE_TEST_SUITE_P(CurveMatrices, CircularTransform, ::testing::ValuesIn(xformCases()),
                         [](const ::testing::TestParamInfo<XformCase>& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           // The hyphen of "non-uniform scale" is not allowed in a test name
                           // either.
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// Whether a transformed circle is still one is a single answer: the geometry's, the entity's and
// what the drawing of a block reference shows agree, also for a scale uneven only by rounding.
TEST(CurveTransform, GeometryEntityAndDrawingAgreeOnWhatStaysACircle) {
  // The limit is a tolerance, not exact equality: a scale off by 1e-9 still gives a circle, a
  // factor of 2 does not. The shear fails because its Y axis (0.3,1,0) is no longer perpendicular
  // to X, even though the X axis keeps its length.
  struct Case {
    const char* name;
    OdGeMatrix3d xform;
    bool circular;
  } cases[] = {
      {"rotated and scaled", OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0), true},
      {"mirrored", OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1)), true},
      {"uneven by rounding", OdGeMatrix3d::scaling(OdGeScale3d(1, 1 + 1e-9, 1)), true},
      {"uneven", OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)), false},
      {"sheared", OdGeMatrix3d().setCoordSystem(OdGePoint3d(), {1, 0, 0}, {0.3, 1, 0}, {0, 0, 1}), false},
  };
  for (const Case& c : cases) {
    // Each of the three checks gets its own circle, because transformBy changes the object it is
    // called on.
    OdGeCircArc3d ge(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, 1.5);
    EXPECT_EQ(ge.transformBy(c.xform), c.circular) << c.name;
    OdDbCirclePtr circle = makeCircle({1, 2, 0}, 1.5);
    EXPECT_EQ(circle->transformBy(c.xform) == eOk, c.circular) << c.name;
    // Draws the circle the way a block reference does, under a pushed matrix. The pop has to match
    // the push, or the matrix would stay in force for whatever is drawn next.
    struct Reference : OdGiDrawable {
      OdGeMatrix3d xform;
      OdDbCirclePtr circle;
      bool subWorldDraw(OdGiWorldDraw* wd) const override {
        wd->geometry().pushModelTransform(xform);
        wd->geometry().draw(circle.get());
        wd->geometry().popModelTransform();
        return true;
      }
    } reference;
    reference.xform = c.xform;
    reference.circle = makeCircle({1, 2, 0}, 1.5);
    OdGiRecorder drawn;
    drawn.draw(&reference);
    ASSERT_EQ(drawn.primitives().size(), 1u) << c.name;
    // The recorder must hold exactly one primitive in both cases; only its kind tells whether the
    // circle survived the matrix.
    EXPECT_EQ(drawn.primitives()[0].kind == OdGiRecordedPrimitive::Kind::kCircle, c.circular) << c.name;
  }
}

TEST(CurveTransformedCopy, CircleUnderNonUniformScaleBecomesAnEllipse) {
  OdDbCirclePtr circle = makeCircle({1, 1, 0}, 2.0);
  // A colour other than the default shows that the entity's properties are carried over to an
  // object of another class.
  circle->setColorIndex(3);
  OdDbEntityPtr copy;
  ASSERT_EQ(circle->getTransformedCopy(OdGeMatrix3d::scaling(OdGeScale3d(3, 1, 1)), copy), eOk);
  OdDbEllipsePtr ellipse = OdDbEllipse::cast(copy.get());
  ASSERT_FALSE(ellipse.isNull());
  EXPECT_TRUE(near(ellipse->center(), {3, 1, 0}));
  // The radius of 2 grows to 6 along X and stays 2 along Y, so the ratio is 2/6 = 1/3, and the
  // centre moves from (1,1) to (3,1).
  EXPECT_NEAR(ellipse->majorAxis().length(), 6.0, 1e-9);
  EXPECT_NEAR(ellipse->radiusRatio(), 1.0 / 3.0, 1e-9);
  EXPECT_TRUE(ellipse->isClosed());
  EXPECT_EQ(ellipse->colorIndex(), 3);
  // The original is untouched.
  EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
}

TEST(CurveTransformedCopy, ArcUnderNonUniformScaleKeepsItsEnds) {
  OdDbArcPtr arc = makeArc({0, 0, 0}, 1.0, 0, 90);
  OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(1, 4, 1));
  OdDbEntityPtr copy;
  ASSERT_EQ(arc->getTransformedCopy(m, copy), eOk);
  OdDbEllipsePtr ellipse = OdDbEllipse::cast(copy.get());
  ASSERT_FALSE(ellipse.isNull());
  OdGePoint3d s, e, mid;
  ellipse->getStartPoint(s);
  ellipse->getEndPoint(e);
  EXPECT_TRUE(near(s, {1, 0, 0}));
  EXPECT_TRUE(near(e, {0, 4, 0}));
  // The stretched Y direction becomes the major axis, so the arc's start (1,0,0) now sits on the
  // minor axis. The parameters are therefore not those of the arc, and the test compares points
  // instead.
  EXPECT_NEAR(ellipse->majorAxis().length(), 4.0, 1e-9);
  // The image of the arc's middle lies on the copy, the image of a point off the sweep does not.
  double param;
  EXPECT_EQ(ellipse->getParamAtPoint(m * OdGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), param), eOk);
  EXPECT_EQ(ellipse->getParamAtPoint(m * OdGePoint3d(-1, 0, 0), param), eInvalidInput);
}

TEST(CurveTransformedCopy, MirroredArcRunsTheOtherWayRound) {
  OdDbArcPtr arc = makeArc({2, 0, 0}, 1.0, 0, 90);
  OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis));
  OdDbEntityPtr copy;
  ASSERT_EQ(arc->getTransformedCopy(mirror, copy), eOk);
  // A mirror keeps the circle round, so the copy is still an arc and the cast must succeed.
  OdDbArcPtr image = OdDbArc::cast(copy.get());
  ASSERT_FALSE(image.isNull());
  OdGePoint3d s, e;
  image->getStartPoint(s);
  image->getEndPoint(e);
  // (3,0)..(2,1) counter-clockwise mirrors to (-2,1)..(-3,0) counter-clockwise about +Z.
  EXPECT_TRUE(near(image->normal(), OdGeVector3d::kZAxis));
  EXPECT_TRUE(near(s, {-2, 1, 0}));
  EXPECT_TRUE(near(e, {-3, 0, 0}));
  EXPECT_NEAR(image->totalAngle(), kPi / 2, 1e-12);
}

TEST(CurveTransform, EllipseSplineAndLineTakeAnyAffineMap) {
  OdGeMatrix3d shear;
  // Adds half of y to x. The product below applies this shear first and the scale second: (2,3,4)
  // becomes (3.5,3,4) and then (7,3,12).
  shear(0, 1) = 0.5;
  OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 3)) * shear;
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  ASSERT_EQ(e->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0.0, kPi), eOk);
  OdGePoint3d q;
  e->getPointAtParam(kPi / 3, q);
  ASSERT_EQ(e->transformBy(m), eOk);
  double param;
  // Only the presence of the point is checked, not its parameter, because the axes of the sheared
  // ellipse are new ones.
  EXPECT_EQ(e->getParamAtPoint(m * q, param), eOk);
  // The ratio is minor to major, so the longer of the new axes has to be taken as the major one.
  EXPECT_LE(e->radiusRatio(), 1.0);

  OdDbLinePtr line = makeLine({1, 1, 1}, {2, 3, 4});
  ASSERT_EQ(line->transformBy(m), eOk);
  EXPECT_TRUE(near(line->endPoint(), m * OdGePoint3d(2, 3, 4)));

  OdDbSplinePtr s = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  fit.append({0, 0, 0});
  fit.append({1, 2, 0});
  fit.append({3, 1, 0});
  s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  ASSERT_EQ(s->transformBy(m), eOk);
  OdGePoint3d end;
  s->getEndPoint(end);
  EXPECT_TRUE(near(end, m * OdGePoint3d(3, 1, 0)));
}

TEST(CurveTransform, PolylineMirrorTurnsBulgesRoundAndKeepsItsPoints) {
  OdDbPolylinePtr pl = makePolyline({{0, 0, 0}, {4, 0, 0.5}, {4, 4, 0}});
  OdGePoint3d arcMid;
  // Taken before the transform, which changes the polyline in place.
  pl->getPointAtParam(1.5, arcMid);
  OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis));
  ASSERT_EQ(pl->transformBy(mirror), eOk);
  EXPECT_TRUE(near(pl->normal(), OdGeVector3d::kZAxis));
  // The normal stays +Z, so the turn to the other side has to show in the sign of the bulge; with
  // the old sign the arc would bow to the wrong side of its chord.
  EXPECT_DOUBLE_EQ(pl->getBulgeAt(1), -0.5);
  OdGePoint3d p, mid;
  pl->getPointAt(2, p);
  EXPECT_TRUE(near(p, {4, -4, 0}));
  pl->getPointAtParam(1.5, mid);
  EXPECT_TRUE(near(mid, mirror * arcMid));
}

TEST(CurveTransform, PolylineRefusesNonUniformScaleOnlyWithArcs) {
  OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  OdDbPolylinePtr straight = makePolyline({{0, 0, 0}, {1, 1, 0}});
  ASSERT_EQ(straight->transformBy(stretch), eOk);
  OdGePoint3d p;
  straight->getPointAt(1, p);
  EXPECT_TRUE(near(p, {2, 1, 0}));
  OdDbPolylinePtr bulged = makePolyline({{0, 0, 0}, {1, 1, 0.3}, {2, 0, 0}});
  // A straight segment stays straight under the stretch, but the arc would become part of an
  // ellipse, which a bulge can't describe.
  EXPECT_EQ(bulged->transformBy(stretch), eCannotScaleNonUniformly);
  bulged->getPointAt(2, p);
  // Had the stretch been applied before the refusal, this vertex would be at (4,0,0).
  EXPECT_TRUE(near(p, {2, 0, 0}));
}

TEST(CurveTransform, PolylineTiltedOutOfItsPlaneKeepsItsShape) {
  OdDbPolylinePtr pl = makePolyline({{1, 0, 0}, {3, 0, 1.0}, {3, 2, 0}});
  pl->setElevation(2.0);
  std::vector<OdGePoint3d> before;
  // The values cover both vertices and inner points of the straight and the half circle segment;
  // 1.25 is off the arc's middle and so also tests how the parameter runs along it.
  for (double t : {0.0, 0.5, 1.0, 1.25, 1.5, 2.0}) {
    OdGePoint3d q;
    pl->getPointAtParam(t, q);
    before.push_back(q);
  }
  // Scales by 1.5 first and then turns about a slanted axis, so the polyline needs a new normal
  // and elevation as well as new plane coordinates.
  OdGeMatrix3d m = OdGeMatrix3d::rotation(1.0, OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::scaling(1.5);
  ASSERT_EQ(pl->transformBy(m), eOk);
  size_t k = 0;
  for (double t : {0.0, 0.5, 1.0, 1.25, 1.5, 2.0}) {
    OdGePoint3d q;
    pl->getPointAtParam(t, q);
    // The same parameters are walked in the same order, so k pairs each new point with its old
    // one. The parameters carry over because they count vertices and not lengths.
    EXPECT_TRUE(near(q, m * before[k++], 1e-9)) << t;
  }
}

TEST(CurveTransform, HeavyPolylineMovesItsVertices) {
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0)}) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(p);
    pl->appendVertex(v);
  }
  ASSERT_EQ(pl->transformBy(OdGeMatrix3d::translation({1, 1, 0})), eOk);
  OdGePoint3d end;
  pl->getEndPoint(end);
  // The end point is read from the last vertex, so (2,2,0) moved by (1,1,0) shows that the
  // vertices themselves were moved.
  EXPECT_TRUE(near(end, {3, 3, 0}));
}

}  // namespace
