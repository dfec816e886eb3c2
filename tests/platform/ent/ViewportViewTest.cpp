// Paper-space viewports: the view extension that carries model points to the paper points where a
// viewport shows them, and the viewport as an entity of paper space.
#include "AbstractViewPE.h"
#include "DbViewport.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// One row of the table below. The direction points from the target towards the viewer and may have
// any length but zero, the twist is in radians, and viewCenter is in eye coordinates, not model
// ones.
struct ViewCase {
  const char* name;
  OdGeVector3d direction;
  OdGePoint3d target;
  double twist;
  OdGePoint2d viewCenter;
  OdGePoint3d model;  // a model point and where the viewport at (150, 100), 50 high, 100 model units high, shows it
  OdGePoint3d paper;
};

// Gives the rows one paper rectangle, so they differ in the view alone. A paper height of 50 over
// a view height of 100 gives the scale 0.5 that the tests expect.
OdDbViewportPtr makeViewport(const ViewCase& c) {
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(150, 100, 0));
  vp->setWidth(80);
  vp->setHeight(50);
  vp->setViewHeight(100);
  vp->setViewDirection(c.direction);
  vp->setViewTarget(c.target);
  vp->setTwistAngle(c.twist);
  vp->setViewCenter(c.viewCenter);
  return vp;
}

class ViewportView : public ::testing::TestWithParam<ViewCase> {};

// Checks the forward mapping against the table first, then that the inverse matrices undo it, so a
// pair of matching but wrong matrices cannot pass.
TEST_P(ViewportView, ModelPointsGoToThePaperPointsTheViewportShows) {
  const ViewCase c = GetParam();
  OdDbViewportPtr vp = makeViewport(c);
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  ASSERT_FALSE(view.isNull());
  // The right-hand matrix acts first: model to eye, then eye to paper. For the plan row, x = 60
  // lies 10 right of the view center 50, and 150 + 10 * 0.5 = 155.
  const OdGeMatrix3d toPaper = view->eyeToPaper(vp) * view->worldToEye(vp);
  const OdGePoint3d paper = toPaper * c.model;
  // Depth is dropped because the table gives positions on the sheet only. The unflattened point is
  // kept, since the way back needs its z to recover a model point such as z = -7.
  EXPECT_TRUE(near(OdGePoint3d(paper.x, paper.y, 0), c.paper)) << c.name;
  // The target lies in the eye plane, at the eye origin.
  EXPECT_TRUE(near(view->worldToEye(vp) * c.target, OdGePoint3d::kOrigin)) << c.name;
  // And back: paper to eye to model.
  const OdGePoint3d back = view->eyeToWorld(vp) * (view->paperToEye(vp) * paper);
  EXPECT_TRUE(near(back, c.model)) << c.name;
  EXPECT_TRUE((view->worldToEye(vp) * view->eyeToWorld(vp)).isEqualTo(OdGeMatrix3d::kIdentity)) << c.name;
  EXPECT_NEAR(view->paperScale(vp), 0.5, kTol);
}

// The twisted row turns the model offset (10, 0) into (0, 10) in the eye, hence y = 105. From the
// right, world Y runs to the right and Z up, so (7, 10, 4) lands at +5, +2, and the direction of
// length 3 must not change the scale. From below, X stays to the right and Y points down, hence y
// = 95.
INSTANTIATE_TEST_SUITE_P(
    Table, ViewportView,
    ::testing::Values(
        ViewCase{"plan", OdGeVector3d::kZAxis, OdGePoint3d(0, 0, 0), 0.0, OdGePoint2d(50, 50), OdGePoint3d(60, 50, 0),
                 OdGePoint3d(155, 100, 0)},
        ViewCase{"plan, model below the target plane", OdGeVector3d::kZAxis, OdGePoint3d(0, 0, 0), 0.0,
                 OdGePoint2d(50, 50), OdGePoint3d(50, 40, -7), OdGePoint3d(150, 95, 0)},
        ViewCase{"twisted", OdGeVector3d::kZAxis, OdGePoint3d(50, 50, 0), M_PI / 2, OdGePoint2d(0, 0),
                 OdGePoint3d(60, 50, 0), OdGePoint3d(150, 105, 0)},
        ViewCase{"from the right", OdGeVector3d(3, 0, 0), OdGePoint3d(0, 0, 0), 0.0, OdGePoint2d(0, 0),
                 OdGePoint3d(7, 10, 4), OdGePoint3d(155, 102, 0)},
        ViewCase{"from below", -OdGeVector3d::kZAxis, OdGePoint3d(0, 0, 0), 0.0, OdGePoint2d(0, 0),
                 OdGePoint3d(10, 10, 0), OdGePoint3d(155, 95, 0)}));

TEST(Viewport, ViewExtensionIsForViewportsOnly) {
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_TRUE(OdAbstractViewPE::cast(line).isNull());
  OdDbViewportPtr vp = OdDbViewport::createObject();
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  ASSERT_FALSE(view.isNull());
  // The extension takes the entity anew on each call, so a view obtained from a viewport can still
  // be handed a line, and it must refuse it with an error.
  EXPECT_EQ(errorOf([&] { view->worldToEye(line); }), eNotThatKindOfClass);
}

TEST(Viewport, ViewPropertiesComeFromTheViewport) {
  ViewCase c{"", OdGeVector3d(0, -1, 0), OdGePoint3d(1, 2, 3), 0.0, OdGePoint2d(4, 5), OdGePoint3d(), OdGePoint3d()};
  OdDbViewportPtr vp = makeViewport(c);
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  EXPECT_TRUE(near(view->target(vp), OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(view->direction(vp), OdGeVector3d(0, -1, 0)));
  EXPECT_TRUE(near(view->upVector(vp), OdGeVector3d::kZAxis));
  EXPECT_NEAR(view->fieldHeight(vp), 100.0, kTol);
  // The width follows from the paper shape: 100 * 80 / 50 = 160.
  EXPECT_NEAR(view->fieldWidth(vp), 160.0, kTol);
  EXPECT_EQ(view->viewCenter(vp).x, 4.0);
  EXPECT_FALSE(view->isPerspective(vp));
  EXPECT_TRUE(near(view->paperCenter(vp), OdGePoint3d(150, 100, 0)));
  // Setting the scale changes the view height and not the paper size: 50 / 2.0 = 25.
  vp->setCustomScale(2.0);
  EXPECT_NEAR(vp->viewHeight(), 25.0, kTol);
}

// A number is a position among the viewports that are on, so it can change when another viewport
// is switched off. It is no lasting identifier.
TEST(Viewport, NumbersCountTheViewportsOnInTheirLayout) {
  Drawing d;
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(d.append(d.db->getPaperSpaceId(), OdDbViewport::createObject()));
  auto number = [](const OdDbObjectId& id) { return OdDbViewport::cast(id.safeOpenObject())->number(); };
  EXPECT_EQ(number(ids[0]), 1);
  EXPECT_EQ(number(ids[2]), 3);
  // The temporary pointer opened for writing is released at the end of this statement, before the
  // reads below open the objects again.
  OdDbViewport::cast(ids[1].safeOpenObject(OdDb::kForWrite))->setOff();
  EXPECT_EQ(number(ids[1]), -1);
  // Switching off the second viewport moves the third from 3 to 2.
  EXPECT_EQ(number(ids[2]), 2);
  // A viewport that belongs to no layout has no position to count, so it gets -1 as well.
  EXPECT_EQ(OdDbViewport::createObject()->number(), -1);
}

TEST(Viewport, IsARectangleOfPaper) {
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(10, 10, 0));
  vp->setWidth(8);
  vp->setHeight(4);
  OdGeExtents3d ext;
  ASSERT_EQ(vp->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(6, 8, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(14, 12, 0)));
  // Picked on its border, not inside.
  EXPECT_NEAR(vp->pickDistance(OdGePoint3d(10, 12.1, 0), OdGeVector3d::kZAxis), 0.1, kTol);
  // From the center the nearest borders are the top and bottom ones, half the height of 4 away.
  EXPECT_NEAR(vp->pickDistance(OdGePoint3d(10, 10, 0), OdGeVector3d::kZAxis), 2.0, kTol);

  ASSERT_EQ(vp->transformBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d(10, 10, 0))), eOk);
  EXPECT_EQ(vp->width(), 16.0);
  // The paper height is now 8, so a scale of 4.0 means a view height of 2: scaling the entity
  // enlarges the picture and leaves the view height alone.
  EXPECT_NEAR(vp->customScale(), 4.0, kTol);
  // Even a pure rotation within the paper plane is turned down, with the same code as an uneven
  // scale.
  EXPECT_EQ(vp->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)), eCannotScaleNonUniformly);
  EXPECT_EQ(errorOf([&] { vp->setViewHeight(0.0); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { vp->setViewDirection(OdGeVector3d()); }), eInvalidInput);
}

// Changes the copy after cloning and reads the original again, so view data shared between the two
// would show up.
TEST(Viewport, CloneIsIndependent) {
  ViewCase c{"", OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0), 0.25, OdGePoint2d(2, 2), OdGePoint3d(), OdGePoint3d()};
  OdDbViewportPtr vp = makeViewport(c);
  OdDbViewportPtr copy = OdDbViewport::cast(vp->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->twistAngle(), 0.25);
  EXPECT_TRUE(near(copy->viewTarget(), OdGePoint3d(1, 1, 0)));
  copy->setViewTarget(OdGePoint3d(9, 9, 9));
  copy->setOff();
  EXPECT_TRUE(near(vp->viewTarget(), OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(vp->isOn());
}

}  // namespace
