// The angular commands as the dimension builder's creator (what they ask of a recording creation
// filter, in which order, and what they do with its answers), and in classic DIM mode's two modes:
// the dimension text asked during the placement and the text position asked after it.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimA3P.h"
#include "KyCommandDimA4P.h"
#include "KyCommandDimAngular.h"
#include "KyDimensionCreationFilter.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbPolyline.h"
#include <cmath>

using dimtest::samePoint;

namespace {

typedef CKyRecordingCreationFilter::PickAnswer PickAnswer;
typedef CKyRecordingCreationFilter::PointAnswer PointAnswer;
typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

QStringList ops(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << n;
  return out;
}

QStringList operationsOf(const CKyRecordingCreationFilter& filter) {
  QStringList out;
  for (const CKyString& op : filter.Operations()) out << op.qstring();
  return out;
}

class AngularCommands : public DimCommandFixture {
protected:
  void SetUp() override {
    DimCommandFixture::SetUp();
    m_first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    m_second = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(6, 8, 0));
  }
  static PickAnswer picked(const OdDbObjectId& id, const OdGePoint3d& at, int result = kResultNormal) {
    PickAnswer answer;
    answer.result = result;
    answer.pickPoint = at;
    answer.entity.path.push_back(id);
    return answer;
  }
  static PickAnswer failed() {
    PickAnswer answer;
    answer.result = kResultError;
    return answer;
  }
  static PointAnswer typed(const OdGePoint3d& p) {
    PointAnswer answer;
    answer.info.point = p;
    return answer;
  }
  OdDb3PointAngularDimensionPtr theThreePoint() const {
    OdDbDimensionPtr d = theDimension();
    return d.isNull() ? OdDb3PointAngularDimensionPtr() : OdDb3PointAngularDimension::cast(d.get());
  }

  OdDbObjectId m_first, m_second;
  OdStaticRxObject<CKyCommandDimAngular> angular;
};

}  // namespace

TEST_F(AngularCommands, Creator_TwoLinesThroughTheFilter_StepsInOrderAndFourRecords) {
  CKyRecordingCreationFilter filter;
  filter.pickAnswers = {picked(m_first, OdGePoint3d(5, 0, 0)), picked(m_second, OdGePoint3d(3, 4, 0))};
  ASSERT_EQ(create(angular, filter, {"~8,3", "8,3"}), kResultNormal);

  EXPECT_EQ(operationsOf(filter), ops({"SelectCurve", "SelectCurve", "InitDimension", "SetKeywords", "SetKeywords",
                                      "AppendDimension", "WriteAssociation", "ShowMessage", "SetDimensionId"}));
  EXPECT_EQ(filter.calls[1].text.qstring(), QString("Specify second line"));
  EXPECT_EQ(filter.calls[7].text.qstring(), QString::fromUtf8("Dimension text : 53\u00b0"));
  ASSERT_EQ(filter.pickRequests.size(), 2u);
  const std::vector<OdRxClass*> first = {OdDbCircle::desc(),   OdDbArc::desc(),      OdDbLine::desc(),
                                         OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbPolyline::desc(),
                                         OdDbBlockReference::desc()};
  const std::vector<OdRxClass*> second = {OdDbLine::desc(), OdDb2dPolyline::desc(), OdDbPolyline::desc(),
                                          OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  EXPECT_EQ(filter.pickRequests[0].classes, first);
  EXPECT_EQ(filter.pickRequests[1].classes, second);
  for (const CKyRecordingCreationFilter::PickRequest& pick : filter.pickRequests) {
    EXPECT_EQ(pick.classCount, static_cast<int>(pick.classes.size()));
    EXPECT_EQ(pick.flags, 1);
  }
  ASSERT_EQ(filter.associations.size(), 1u);
  const std::vector<PointInfo>& points = filter.associations[0];
  ASSERT_EQ(points.size(), 4u);
  const OdDb::OsnapMode modes[] = {OdDb::kOsModeStart, OdDb::kOsModeEnd, OdDb::kOsModeStart, OdDb::kOsModeEnd};
  const OdDbObjectId owners[] = {m_first, m_first, m_second, m_second};
  const OdGePoint3d at[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(6, 8, 0)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i].osnapMode, modes[i]);
    EXPECT_EQ(points[i].mainEntity.path.last(), owners[i]);
    EXPECT_TRUE(samePoint(points[i].point, at[i]));
    EXPECT_EQ(points[i].lastPointRefIndex, -2);
  }
  OdDbDimensionPtr dim = theDimension();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(dim->isKindOf(OdDb2LineAngularDimension::desc()));
  EXPECT_EQ(filter.dimensionId, dim->objectId());
  EXPECT_TRUE(samePoint(OdDb2LineAngularDimension::cast(dim.get())->arcPoint(), OdGePoint3d(8, 3, 0)));
}

TEST_F(AngularCommands, Creator_TheDrawingsSettingDecidesTheAssociationNotTheFilters) {
  db()->setDIMASSOC(1);
  CKyRecordingCreationFilter filter;
  filter.associativity = 2;
  filter.pickAnswers = {picked(m_first, OdGePoint3d(5, 0, 0)), picked(m_second, OdGePoint3d(3, 4, 0))};
  ASSERT_EQ(create(angular, filter, {"8,3"}), kResultNormal);
  EXPECT_TRUE(filter.associations.empty());
  EXPECT_FALSE(operationsOf(filter).contains("GetAssociativity"));
}

// A filter's pick that fails without naming an entity is never opened as one: the first pick asks
// again without a message, the second after "Entity selected is not a Line.".
TEST_F(AngularCommands, Creator_AFailedFilterPickWithoutAnEntityIsAskedAgain) {
  CKyRecordingCreationFilter filter;
  filter.pickAnswers = {failed(), picked(m_first, OdGePoint3d(5, 0, 0)), failed(),
                        picked(m_second, OdGePoint3d(3, 4, 0))};
  ASSERT_EQ(create(angular, filter, {"8,3"}), kResultNormal);
  EXPECT_FALSE(printed("Entity selected is not a Line, Arc or Circle."));
  EXPECT_EQ(out().count("Entity selected is not a Line."), 1);
  EXPECT_FALSE(theDimension().isNull());
}

TEST_F(AngularCommands, Creator_EnterAtTheFirstPickRunsTheVertexDialogueThroughTheFilter) {
  CKyRecordingCreationFilter filter;
  PickAnswer enter;
  enter.result = kResultKeyword;
  filter.pickAnswers = {enter};
  filter.pointAnswers = {typed(OdGePoint3d(0, 0, 0)), typed(OdGePoint3d(10, 0, 0)), typed(OdGePoint3d(0, 10, 0))};
  ASSERT_EQ(create(angular, filter, {"7,7"}), kResultNormal);
  EXPECT_EQ(operationsOf(filter),
            ops({"SelectCurve", "GetPoint", "GetPoint", "GetPoint", "InitDimension", "SetKeywords", "SetKeywords",
                 "AppendDimension", "WriteAssociation", "ShowMessage", "SetDimensionId"}));
  EXPECT_EQ(filter.calls[1].text.qstring(), QString("Specify vertex position"));
  // The filter gets all three records, also those of typed points, the vertex the angle points'
  // last point.
  ASSERT_EQ(filter.associations.size(), 1u);
  ASSERT_EQ(filter.associations[0].size(), 3u);
  EXPECT_EQ(filter.associations[0][0].lastPointRefIndex, 2);
  EXPECT_EQ(filter.associations[0][1].lastPointRefIndex, 2);
  EXPECT_EQ(filter.associations[0][2].lastPointRefIndex, -1);
}

// A dimension arc through the vertex, or through the point where two lines cross, has no radius: the
// point is refused and asked again.
TEST_F(AngularCommands, APlacementOnTheVertexIsRefusedAndAskedAgain) {
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  ASSERT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "0,0", "5,5"}), kResultNormal);
  EXPECT_EQ(out().count("Invalid point input."), 1);
  OdDb3PointAngularDimensionPtr dim = theThreePoint();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->arcPoint(), OdGePoint3d(5, 5, 0)));

  OdStaticRxObject<CKyCommandDimA4P> fourPoint;
  ASSERT_EQ(run(fourPoint, {"5,0", "10,0", "0,5", "0,10", "0,0", "7,7"}), kResultNormal);
  EXPECT_EQ(out().count("Invalid point input."), 2);
  ASSERT_EQ(dimensions().size(), 2u);
  OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::cast(dimensions().back().get());
  ASSERT_FALSE(twoLine.isNull());
  EXPECT_TRUE(samePoint(twoLine->arcPoint(), OdGePoint3d(7, 7, 0)));
}

TEST_F(AngularCommands, ModesAreOffOnANewCommand) {
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  for (CKyCommandDimAngular* c : {static_cast<CKyCommandDimAngular*>(&angular),
                                  static_cast<CKyCommandDimAngular*>(&threePoint)}) {
    EXPECT_FALSE(c->askForText());
    EXPECT_FALSE(c->textPosition());
  }
}

// Classic DIM mode: no final message, the text asked once, then the text position; a picked
// position moves the text, which carries the arc (DIMTMOVE 0) onto its radius.
TEST_F(AngularCommands, ClassicModes_TextThenTextPosition) {
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  threePoint.setAskForText(true);
  threePoint.setTextPosition(true);
  ASSERT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "~7,7", "7,7", "Right", "~12,12", "12,12"}), kResultNormal);
  EXPECT_TRUE(printed("Specify dimension text <90\u00b0>: Right"));
  EXPECT_TRUE(printed("Enter Text position (or press ENTER): 12,12"));
  EXPECT_FALSE(out().join("\n").contains("Dimension text :"));
  OdDb3PointAngularDimensionPtr dim = theThreePoint();
  ASSERT_FALSE(dim.isNull());
  EXPECT_EQ(CKyString(dim->dimensionText()), CKyString("Right"));
  EXPECT_TRUE(samePoint(dim->arcPoint(), OdGePoint3d(12, 12, 0)));
  EXPECT_TRUE(samePoint(dim->textPosition(), OdGePoint3d(12, 12, 0)));
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  EXPECT_NEAR(dim->measurement(), dimtest::kHalfPi, 1e-12);
}

TEST_F(AngularCommands, ClassicModes_TextGivenBeforeThePickAndEnterEverywhere) {
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  threePoint.setAskForText(true);
  threePoint.setTextPosition(true);
  // Text chosen before the pick is the one text prompt; Enter at the text position keeps the text
  // where the placement put it.
  ASSERT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "Text", "", "~7,7", "7,7", ""}), kResultNormal);
  EXPECT_EQ(out().filter("Specify dimension text").size(), 1);
  OdDb3PointAngularDimensionPtr dim = theThreePoint();
  ASSERT_FALSE(dim.isNull());
  EXPECT_EQ(CKyString(dim->dimensionText()), CKyString("<>"));
  EXPECT_TRUE(dim->isUsingDefaultTextPosition());
}

TEST_F(AngularCommands, ClassicModes_CancelAtTheTextPositionAddsNothing) {
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  threePoint.setAskForText(true);
  threePoint.setTextPosition(true);
  EXPECT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "7,7", "Right", "^C"}), kResultCancel);
  EXPECT_TRUE(dimensions().empty());
  // Only the text position: the placement needs no text and the final message stays.
  OdStaticRxObject<CKyCommandDimA3P> positionOnly;
  positionOnly.setTextPosition(true);
  ASSERT_EQ(run(positionOnly, {"0,0", "10,0", "0,10", "7,7", "3,9"}), kResultNormal);
  EXPECT_TRUE(printed("Dimension text : 90\u00b0"));
  OdDb3PointAngularDimensionPtr dim = theThreePoint();
  ASSERT_FALSE(dim.isNull());
  EXPECT_TRUE(samePoint(dim->textPosition(), OdGePoint3d(3, 9, 0)));
}

// -1 is the angle as the dimension shows it, in its own units; any other value is the measured
// angle in the drawing's.
TEST_F(AngularCommands, FormattedMeasurement_TheDimensionsOwnUnitsForItsMeasurement) {
  db()->setDIMAUNIT(0);
  db()->setDIMADEC(2);
  OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::createObject();
  CKyCommandDimAngular::init3PAngularDimension(dim, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0));
  dim->setDimadec(0);
  dim->setDimaunit(3);
  EXPECT_EQ(angular.getFormattedMeasurement(dim, db(), -1.0), CKyString("2r"));
  EXPECT_EQ(angular.getFormattedMeasurement(dim, db(), 0.0), CKyString("90.00\u00b0"));
  EXPECT_TRUE(samePoint(dim->arcPoint(), OdGePoint3d(0, 1, 0)));
  EXPECT_EQ(CKyString(dim->dimensionText()), CKyString("<>"));
}

// A polyline (30,0)-(40,0)-(50,10), then a quarter turn about (50,20) to (60,20). An angle taken from
// its second segment and a line, or from its arc segment, names that segment: moving the polyline,
// or editing a vertex of the measured segment, keeps the dimension on it.
TEST_F(AngularCommands, OnAPolylineSegment_TheDimensionKeepsToThatSegment) {
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(30, 0));
  pl->addVertexAt(1, OdGePoint2d(40, 0));
  pl->addVertexAt(2, OdGePoint2d(50, 10), std::tan(dimtest::kHalfPi / 4));
  pl->addVertexAt(3, OdGePoint2d(60, 20));
  const OdDbObjectId polyline = add(pl);
  pl.release();
  struct Case {
    const char* name;
    QStringList script;
    int segment;
    double angle;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {"two lines", {"45,5", "5,0", "~47,2", "47,2"}, 1, dimtest::kHalfPi / 2},
      {"arc segment", {QString("%1,%2").arg(50 + 10 * h).arg(20 - 10 * h), "~60.6,9.4", "60.6,9.4"}, 2,
       dimtest::kHalfPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db()->startUndoRecord();
    ASSERT_EQ(run(angular, c.script), kResultNormal);
    OdDbDimensionPtr dim = theDimension();
    ASSERT_FALSE(dim.isNull());
    EXPECT_NEAR(dim->measurement(), c.angle, 1e-9);
    OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim);
    ASSERT_FALSE(assoc.isNull());
    EXPECT_EQ(assoc->pointRef(0)->idPath().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, c.segment + 1));
    const OdDbObjectId dimId = dim->objectId();
    dim.release();
    assoc.release();
    ASSERT_EQ(odOpen<OdDbPolyline>(polyline, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
    EXPECT_NEAR(odOpen<OdDbDimension>(dimId)->measurement(), c.angle, 1e-9);
    // The far end of the measured segment moves up: the line turns, the arc stays a quarter turn.
    OdGePoint2d end;
    odOpen<OdDbPolyline>(polyline)->getPointAt(static_cast<unsigned>(c.segment + 1), end);
    odOpen<OdDbPolyline>(polyline, OdDb::kForWrite)->setPointAt(static_cast<unsigned>(c.segment + 1),
                                                                 end + OdGeVector2d(0, 10));
    OdGePoint2d start;
    odOpen<OdDbPolyline>(polyline)->getPointAt(static_cast<unsigned>(c.segment), start);
    const OdGeVector2d leg = end + OdGeVector2d(0, 10) - start;
    EXPECT_NEAR(odOpen<OdDbDimension>(dimId)->measurement(),
                c.segment == 1 ? std::atan2(leg.y, leg.x) : c.angle, 1e-9);
    db()->undo();
  }
}

// In a UCS turned about Z or tilted out of the world plane, typed points are UCS points and the
// dimension lies in the UCS plane: its normal is the UCS Z axis and its block stays in that plane.
TEST_F(AngularCommands, UcsTurnedOrTilted_TheDimensionLiesInTheUcsPlane) {
  struct Case {
    const char* name;
    OdGePoint3d origin;
    OdGeVector3d x, y;
  };
  const double c = std::sqrt(0.75), s = 0.5;
  const Case cases[] = {
      {"turned by 30 degrees", OdGePoint3d(5, 5, 0), OdGeVector3d(c, s, 0), OdGeVector3d(-s, c, 0)},
      {"tilted upright", OdGePoint3d(0, 0, 2), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    db()->setUCS(k.origin, k.x, k.y);
    OdStaticRxObject<CKyCommandDimA3P> threePoint;
    ASSERT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "~-7,-7", "-7,-7"}), kResultNormal);
    std::vector<OdDbEntityPtr> all = dimensions();
    ASSERT_FALSE(all.empty());
    OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::cast(all.back().get());
    ASSERT_FALSE(dim.isNull());
    const OdGeVector3d z = k.x.crossProduct(k.y);
    EXPECT_TRUE(dim->normal().isEqualTo(z, OdGeTol(1e-9)));
    EXPECT_TRUE(samePoint(dim->centerPoint(), k.origin));
    EXPECT_TRUE(samePoint(dim->xLine2Point(), k.origin + k.y * 10.0));
    EXPECT_NEAR(dim->measurement(), 3 * dimtest::kHalfPi, 1e-9);  // the reflex side of the cursor
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(dim->explode(pieces), eOk);
    for (const OdRxObjectPtr& piece : pieces) {
      if (OdDbArcPtr arc = OdDbArc::cast(piece.get())) {
        EXPECT_TRUE(arc->normal().isParallelTo(z));
        EXPECT_TRUE(samePoint(arc->center(), k.origin, 1e-9));
      }
      if (OdDbLinePtr line = OdDbLine::cast(piece.get())) {
        EXPECT_NEAR((line->startPoint() - k.origin).dotProduct(z), 0.0, 1e-9);
        EXPECT_NEAR((line->endPoint() - k.origin).dotProduct(z), 0.0, 1e-9);
      }
    }
  }
}

// Two lines of model space picked on paper through a viewport that shows model (5,0) at paper
// (100,100) at half size: the dimension is made on paper, its records begin with the viewport and
// the association crosses the spaces.
TEST_F(AngularCommands, ThroughAViewport_TheLinesAreMeasuredOnPaper) {
  const OdDbObjectId viewport = addViewport();
  auto paper = [](double x, double y) { return OdGePoint3d(100 + (x - 5) * 0.5, 100 + y * 0.5, 0); };
  ASSERT_EQ(run(angular, {"101,100.05", "99,102", "~101.5,101", "101.5,101"}), kResultNormal);
  std::vector<OdDbEntityPtr> onPaper;
  OdDbBlockTableRecordPtr ps = odOpen<OdDbBlockTableRecord>(db()->getPaperSpaceId());
  for (OdDbObjectIteratorPtr it = ps->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(OdDb2LineAngularDimension::desc())) onPaper.push_back(it->entity());
  ASSERT_EQ(onPaper.size(), 1u);
  OdDb2LineAngularDimensionPtr dim = OdDb2LineAngularDimension::cast(onPaper[0].get());
  EXPECT_TRUE(samePoint(dim->xLine1Start(), paper(0, 0), 1e-6));
  EXPECT_TRUE(samePoint(dim->xLine1End(), paper(10, 0), 1e-6));
  EXPECT_TRUE(samePoint(dim->xLine2End(), paper(6, 8), 1e-6));
  EXPECT_TRUE(samePoint(dim->arcPoint(), OdGePoint3d(101.5, 101, 0), 1e-6));
  OdSmartPtr<OdDbDimAssoc> assoc = assocOf(dim);
  ASSERT_FALSE(assoc.isNull());
  EXPECT_TRUE(assoc->isTransSpatial());
  EXPECT_EQ(refPath(assoc, 0), coretest::ids({viewport, m_first}));
  EXPECT_EQ(refPath(assoc, 3), coretest::ids({viewport, m_second}));
}

// With the host's previews off no cursor reaches the dimension, yet the points given place the arc
// and then the text, which carries the arc onto its radius on the side the arc point chose.
TEST_F(AngularCommands, PreviewsOff_TheGivenPointsPlaceTheArcAndTheText) {
  GetKySystemServices()->GetHostAppServices()->SetDimPreview(false);
  OdStaticRxObject<CKyCommandDimA3P> threePoint;
  threePoint.setTextPosition(true);
  ASSERT_EQ(run(threePoint, {"0,0", "10,0", "0,10", "~1,1", "-7,-7", "~2,2", "3,9"}), kResultNormal);
  OdDb3PointAngularDimensionPtr dim = theThreePoint();
  ASSERT_FALSE(dim.isNull());
  const double diagonal = std::sqrt(90.0) * std::sqrt(0.5);
  EXPECT_TRUE(samePoint(dim->arcPoint(), OdGePoint3d(-diagonal, -diagonal, 0)));
  EXPECT_NEAR(dim->measurement(), 3 * dimtest::kHalfPi, 1e-9);
  EXPECT_TRUE(samePoint(dim->textPosition(), OdGePoint3d(3, 9, 0)));
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
}
