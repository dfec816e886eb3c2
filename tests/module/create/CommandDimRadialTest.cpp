// The radius, diameter and jogged-radius commands beyond what the scenarios show: the set-up of a
// dimension from a point on the centre, ask-for-text mode, the creation filter's view of a run and
// a document without an active view.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimCenter.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimRadius.h"
#include "KyCurvedEntityPick.h"
#include "KyDimCreationChannel.h"
#include "KyDimensionCreationFilter.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbPolyline.h"
#include "KyView.h"
#include "DbRadialDimensionLarge.h"
#include <cmath>

namespace {

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class RadialCommands : public DimCommandFixture {
protected:
  OdStaticRxObject<CKyCommandDimRadius> radius;
  OdStaticRxObject<CKyCommandDimDiameter> diameter;
  OdStaticRxObject<CKyCommandDimJogged> jogged;
};

}  // namespace

// A point on the centre gives no direction: the chord point stays on its side of the circle, or,
// with none yet, goes along the plane's X axis; never onto the centre or to NaN.
TEST(RadialSetUp, APointOnTheCentreKeepsTheChordPointOnTheCircle) {
  const OdGePoint3d c(10, 10, 0);
  OdDbRadialDimensionPtr r = OdDbRadialDimension::createObject();
  r->setCenter(c);
  r->setChordPoint(OdGePoint3d(10, 13, 0));
  CKyCommandDimDiameter::initRadialDimension(r, c, c, 2.0, 0.0, 1.0);
  EXPECT_TRUE(r->chordPoint().isEqualTo(OdGePoint3d(10, 12, 0))) << r->chordPoint().x << "," << r->chordPoint().y;

  OdDbRadialDimensionPtr fresh = OdDbRadialDimension::createObject();
  CKyCommandDimDiameter::initRadialDimension(fresh, OdGePoint3d::kOrigin, OdGePoint3d::kOrigin, 2.0, 0.0, 1.0);
  EXPECT_TRUE(fresh->chordPoint().isEqualTo(OdGePoint3d(2, 0, 0)));

  OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
  d->setChordPoint(OdGePoint3d(10, 13, 0));
  d->setFarChordPoint(OdGePoint3d(10, 7, 0));
  CKyCommandDimDiameter::initDiametricDimension(d, c, c, 2.0, 0.0, 1.0);
  EXPECT_TRUE(d->chordPoint().isEqualTo(OdGePoint3d(10, 12, 0)));
  EXPECT_TRUE(d->farChordPoint().isEqualTo(OdGePoint3d(10, 8, 0)));
  for (const OdGePoint3d& p : {r->chordPoint(), fresh->chordPoint(), d->chordPoint(), d->farChordPoint()})
    EXPECT_TRUE(finite(p));
}

// Like every other creation command, these ask nothing and create nothing without an active view.
TEST_F(RadialCommands, WithoutAnActiveViewNothingIsAskedOrCreated) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  std::unique_ptr<CKyView> view = document()->SetActiveView(nullptr);
  for (CKyCommand* command : std::initializer_list<CKyCommand*>{&radius, &diameter, &jogged}) {
    SCOPED_TRACE(command->globalName().c_str());
    EXPECT_EQ(run(*command, {"5,0", "0,20", "3,3", "4,4"}), kResultError);
    EXPECT_TRUE(dimensions().empty());
  }
  document()->SetActiveView(std::move(view));
}

// Classic DIM mode's objects ask the text before the position and print no final message.
TEST_F(RadialCommands, AskForTextAsksTheTextFirstAndPrintsNothingAtTheEnd) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  radius.m_askForText = true;
  ASSERT_EQ(run(radius, {"5,0", "Rad <>", "8,3"}), kResultNormal);
  EXPECT_EQ(theDimension()->dimensionText(), OdString(L"Rad <>"));
  EXPECT_TRUE(out().filter(QStringLiteral("Specify dimension text <R5.0000>")).size() == 1);
  EXPECT_FALSE(out().join(QStringLiteral("\n")).contains(QStringLiteral("Dimension Text :")));

  jogged.m_askForText = true;
  ASSERT_EQ(run(jogged, {"-5,0", "-20,-20", "", "-4,-3", ""}), kResultNormal);
  EXPECT_EQ(dimensions().size(), 2u);
  EXPECT_FALSE(out().join(QStringLiteral("\n")).contains(QStringLiteral("Dimension Text :")));
}

// Through the builder: the filter picks, sees the dimension after its set-up, receives the keyword
// list before the first prompt text and before every position prompt, appends, gets the two
// association entries, the message (also in ask-for-text mode) and then the id.
TEST_F(RadialCommands, TheCreationFilterTakesItsStepsInOrder) {
  const OdDbObjectId circle = addCircle(OdGePoint3d(0, 0, 0), 5.0);
  CKyRecordingCreationFilter filter;
  CKyRecordingCreationFilter::PickAnswer pick;
  pick.pickPoint = OdGePoint3d(5, 0, 0);
  pick.entity.path.push_back(circle);
  filter.pickAnswers.push_back(pick);
  radius.m_askForText = true;
  ASSERT_EQ(create(radius, filter, {"", "Angle", "30", "8,3"}), kResultNormal);
  std::vector<CKyString> ops = filter.Operations();
  const std::vector<CKyString> expected = {CKyString("SelectCurve"),     CKyString("InitDimension"),
                                           CKyString("SetKeywords"),     CKyString("SetKeywords"),
                                           CKyString("SetKeywords"),     CKyString("AppendDimension"),
                                           CKyString("WriteAssociation"), CKyString("ShowMessage"),
                                           CKyString("SetDimensionId")};
  ASSERT_EQ(ops.size(), expected.size());
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i].qstring(), expected[i].qstring()) << i;
  // The drawing SDK here has no 3D solids, so the pick admits six classes.
  ASSERT_EQ(filter.pickRequests.size(), 1u);
  const std::vector<OdRxClass*> classes = {OdDbArc::desc(),        OdDbCircle::desc(),   OdDbPolyline::desc(),
                                           OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  EXPECT_EQ(filter.pickRequests[0].classes, classes);
  EXPECT_EQ(filter.pickRequests[0].classCount, 6);
  EXPECT_EQ(filter.pickRequests[0].flags, 1);
  ASSERT_EQ(filter.associations.size(), 1u);
  ASSERT_EQ(filter.associations[0].size(), 2u);
  EXPECT_TRUE(filter.associations[0][0].mainEntity.path.isEmpty());
  EXPECT_EQ(filter.associations[0][1].osnapMode, OdDb::kOsModeCen);
  EXPECT_EQ(filter.associations[0][1].mainEntity.path.last(), circle);
  EXPECT_EQ(filter.dimensionId, theDimension()->objectId());
}

// No circle follows a non-uniformly scaled block reference: the centre mark refuses the pick as one
// that gives no circle and asks again, rather than marking the circle's place in the block.
TEST_F(RadialCommands, CenterMark_ACircleInANonUniformlyScaledBlockIsRefusedAndAskedAgain) {
  const OdDbObjectId block = addBlock(OdString(L"STRETCHED"));
  addCircle(OdGePoint3d(10, 0, 0), 1.0, block);
  const OdDbObjectId reference = addReference(block, OdGePoint3d(100, 0, 0));
  odOpen<OdDbBlockReference>(reference, OdDb::kForWrite)->setScaleFactors(OdGeScale3d(3, 1, 1));
  addCircle(OdGePoint3d(0, 50, 0), 2.0);
  OdStaticRxObject<CKyCommandDimCenter> center;
  ASSERT_EQ(run(center, {"133,0", "2,50"}), kResultNormal);
  EXPECT_EQ(out().count("Entity selected is not a Circle or Arc."), 1);
  const std::vector<OdDbEntityPtr> marks = entitiesOf(OdDbLine::desc());
  ASSERT_EQ(marks.size(), 2u);
  for (const OdDbEntityPtr& mark : marks) {
    OdDbLinePtr line = OdDbLine::cast(mark.get());
    const OdGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) * 0.5;
    EXPECT_TRUE(kytest::samePoint(middle, OdGePoint3d(0, 50, 0)));
  }
}

// A jog line on the curve's centre gives the chord point no direction and places no jog: the point
// is refused and asked again.
TEST_F(RadialCommands, Jogged_AJogLineOnTheCentreIsRefusedAndAskedAgain) {
  addCircle(OdGePoint3d(0, 0, 0), 5.0);
  ASSERT_EQ(run(jogged, {"5,0", "-20,-20", "0,0", "-4,-3", ""}), kResultNormal);
  EXPECT_EQ(out().count("Invalid point input."), 1);
  ASSERT_EQ(dimensions().size(), 1u);
  OdDbRadialDimensionLargePtr dim = OdDbRadialDimensionLarge::cast(dimensions().front().get());
  EXPECT_TRUE(kytest::samePoint(dim->chordPoint(), OdGePoint3d(-4, -3, 0)));
  EXPECT_TRUE(kytest::samePoint(dim->jogPoint(), OdGePoint3d(-12, -11.5, 0)));
}

// A picked 2D polyline vertex stands for its polyline, named with subentity (3, -1) by every command
// of the shared curve pick: the radius creator's association names it so, and the pick the jogged
// radius and the centre mark make hands on the same record with the segment's circle.
TEST_F(RadialCommands, A2dPolylineVertexStandsForItsPolylineWithSubentityVertexMinusOne) {
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  const OdDbObjectId polyline = add(pl);
  const double bulges[] = {1.0, 0.0};  // a half circle from (0,0) through (10,-10) to (20,0)
  const OdGePoint3d at[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0)};
  OdDbObjectId firstVertex;
  for (int i = 0; i < 2; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(at[i]);
    v->setBulge(bulges[i]);
    const OdDbObjectId id = odOpen<OdDb2dPolyline>(polyline, OdDb::kForWrite)->appendVertex(v);
    if (i == 0) firstVertex = id;
  }
  pl.release();
  const OdDbSubentId wholePolyline(OdDb::kVertexSubentType, -1);
  CKyRecordingCreationFilter::PickAnswer vertexPick;
  vertexPick.pickPoint = OdGePoint3d(10, -10, 0);
  vertexPick.entity.path.push_back(firstVertex);

  CKyRecordingCreationFilter filter;
  filter.pickAnswers.push_back(vertexPick);
  ASSERT_EQ(create(radius, filter, {"20,-20"}), kResultNormal);
  ASSERT_EQ(filter.associations.size(), 1u);
  ASSERT_EQ(filter.associations[0].size(), 2u);
  EXPECT_EQ(filter.associations[0][1].mainEntity.path.last(), polyline);
  EXPECT_EQ(filter.associations[0][1].mainEntity.subentId, wholePolyline);

  OdRxClass* classes[] = {OdDbArc::desc(),        OdDbCircle::desc(),   OdDbPolyline::desc(),
                          OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  for (CKyCurvedEntityPick::Use use : {CKyCurvedEntityPick::kRadius, CKyCurvedEntityPick::kCenterMark}) {
    SCOPED_TRACE(use);
    CKyRecordingCreationFilter pickFilter;
    pickFilter.pickAnswers.push_back(vertexPick);
    std::unique_ptr<CKyDimCreationChannel> channel = CKyDimCreationChannel::open(jogged, &pickFilter);
    CKyCurvedEntityPick pick(use, "CKyCommandDimJogged");
    ASSERT_EQ(pick.run(jogged, context(), io(), classes, 6, channel.get()), kResultNormal);
    EXPECT_EQ(pick.entity.path.last(), polyline);
    EXPECT_EQ(pick.entity.subentId, wholePolyline);
    EXPECT_TRUE(kytest::samePoint(pick.center, OdGePoint3d(10, 0, 0)));
    EXPECT_NEAR(pick.radius, 10.0, 1e-9);
  }
}
