// Entity properties, drawing defaults, the open-for-write rule with undo, copies, explode and extents.
#include "CurveTestUtil.h"
#include "Db3dPolyline.h"
#include "DbEllipse.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTable.h"
#include "DbPoint.h"
#include "DbRay.h"
#include "DbSpline.h"
#include "DbSubentId.h"
#include "DbXline.h"
#include <cmath>
#include <functional>

using namespace curvestest;

namespace {

using odtest::errorOf;

// Tests what entities share whatever their kind: properties, defaults, write access, undo, clones,
// explode and extents. The helpers make entities outside a drawing, and several tests rely on
// that, since some calls answer differently before and after d.append. Errors come in two ways:
// some calls return a result code, others throw, and errorOf turns what a lambda throws into a
// code that can be compared. The clone and extents tests are driven by tables whose rows hold a
// factory, so a test builds its own entity.
class EntityInDrawing : public ::testing::Test {
protected:
  // The record gets its name before it goes into the table, which finds layers by name. Table and
  // record are closed on return, so the caller can go on with the id.
  OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(d.db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(name);
    return table->add(rec);
  }

  Drawing d;
};

TEST_F(EntityInDrawing, DatabaseDefaultsComeFromTheCurrentValues) {
  OdDbObjectId walls = addLayer(L"Walls");
  // The current values must be in place before setDatabaseDefaults, which reads them at the time
  // of the call.
  d.db->setCLAYER(walls);
  OdCmColor red;
  red.setColorIndex(1);
  d.db->setCECOLOR(red);
  d.db->setCELTYPE(d.db->getLinetypeContinuousId());
  d.db->setCELWEIGHT(OdDb::kLnWt050);
  OdDbLinePtr line = makeLine({0, 0, 0}, {1, 0, 0});
  // Sets a scale other than the default, so the 1.0 checked below shows that it was overwritten by
  // the drawing's current scale, which this test leaves alone.
  line->setLinetypeScale(3.0);
  line->setDatabaseDefaults(d.db);
  EXPECT_EQ(line->layerId(), walls);
  EXPECT_EQ(line->layer(), OdString(L"Walls"));
  EXPECT_EQ(line->colorIndex(), 1);
  EXPECT_EQ(line->linetypeId(), d.db->getLinetypeContinuousId());
  EXPECT_EQ(line->linetype().iCompare(L"Continuous"), 0);
  EXPECT_EQ(line->lineWeight(), OdDb::kLnWt050);
  EXPECT_DOUBLE_EQ(line->linetypeScale(), 1.0);
  // Without a drawing there are no defaults to take.
  EXPECT_EQ(errorOf([&] { makeLine({0, 0, 0}, {1, 0, 0})->setDatabaseDefaults(); }), eNoDatabase);
}

TEST_F(EntityInDrawing, LayerAndLinetypeByNameOrId) {
  addLayer(L"Dims");
  OdDbLinePtr line = makeLine({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(line->setLayer(OdString(L"Dims")), eNoDatabase);  // not in a drawing: no table to look in
  d.append(line);
  EXPECT_EQ(line->setLayer(OdString(L"dims")), eOk);  // letter case aside
  EXPECT_EQ(line->layer(), OdString(L"Dims"));
  // An unknown name throws, while the missing drawing above came back as a result. A caller has to
  // be ready for both.
  EXPECT_EQ(errorOf([&] { line->setLayer(OdString(L"Nowhere")); }), eKeyNotFound);
  // The failed call must leave the earlier layer in place.
  EXPECT_EQ(line->layer(), OdString(L"Dims"));
  // An id that leads to an object of another class is refused by result code, as is the null id
  // below.
  EXPECT_EQ(line->setLayer(d.db->getLinetypeContinuousId()), eWrongObjectType);
  EXPECT_EQ(line->setLayer(OdDbObjectId()), eNullObjectId);
  EXPECT_EQ(line->setLinetype(OdString(L"BYBLOCK")), eOk);
  EXPECT_EQ(line->linetypeId(), d.db->getLinetypeByBlockId());
  // Neither the refused layers nor the change of linetype touched the layer.
  EXPECT_EQ(line->layer(), OdString(L"Dims"));
}

TEST_F(EntityInDrawing, ChangesNeedAWriteOpenAndAreUndone) {
  OdDbObjectId id = d.append(makeLine({0, 0, 0}, {1, 0, 0}));
  {
    OdDbLinePtr read = OdDbLine::cast(id.safeOpenObject(OdDb::kForRead).get());
    // The refusal must come before anything is written, which the end point read at the close of
    // this block confirms.
    EXPECT_EQ(errorOf([&] { read->setEndPoint({5, 5, 0}); }), eNotOpenForWrite);
    EXPECT_EQ(errorOf([&] { read->setColorIndex(2); }), eNotOpenForWrite);
    EXPECT_EQ(errorOf([&] { read->transformBy(OdGeMatrix3d::translation({1, 0, 0})); }), eNotOpenForWrite);
    EXPECT_TRUE(near(read->endPoint(), {1, 0, 0}));
  }
  // Starts the record after the line was appended; otherwise undo would take the line itself away.
  d.db->startUndoRecord();
  {
    OdDbLinePtr line = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
    line->setEndPoint({5, 5, 0});
    line->setColorIndex(4);
    // The third change of the record: the end goes from (5,5,0) to (5,5,2), and the start moves
    // for the first time.
    line->transformBy(OdGeMatrix3d::translation({0, 0, 2}));
  }
  d.db->undo();
  OdDbLinePtr line = OdDbLine::cast(id.safeOpenObject(OdDb::kForRead).get());
  EXPECT_TRUE(near(line->endPoint(), {1, 0, 0}));
  // Just the transform had moved the start, so this checks that its undo works too.
  EXPECT_TRUE(near(line->startPoint(), {0, 0, 0}));
  // No colour was set when the line was made, so undo must lead back to ByLayer.
  EXPECT_TRUE(line->color().isByLayer());
}

// Every kind: a clone is equal in geometry and properties, and changing it leaves the original.
struct CloneCase {
  const char* name;
  // Builds a new curve at each call, so tests never share one.
  std::function<OdDbCurvePtr()> make;
};

// The list is evaluated when the tests are registered, but the lambdas put off making the curves
// until a test runs.
std::vector<CloneCase> cloneCases() {
  return {
      {"line", [] { return OdDbCurvePtr(makeLine({1, 2, 3}, {4, 5, 6}).get()); }},
      {"circle", [] { return OdDbCurvePtr(makeCircle({1, 2, 3}, 2.0, {0, 1, 1}).get()); }},
      {"arc", [] { return OdDbCurvePtr(makeArc({1, 2, 0}, 2.0, 30, 300).get()); }},
      {"polyline", [] { return OdDbCurvePtr(makePolyline({{0, 0, 0.4}, {3, 0, 0}, {3, 3, -1}}, true).get()); }},
      {"ellipse", [] {
         OdDbEllipsePtr e = OdDbEllipse::createObject();
         // Part of an ellipse, from 0.5 to 4.0, so the start and end parameters have to be copied
         // as well as the axes.
         e->set({1, 1, 1}, OdGeVector3d::kZAxis, {3, 0, 0}, 0.4, 0.5, 4.0);
         return OdDbCurvePtr(e.get());
       }},
      {"spline", [] {
         OdDbSplinePtr s = OdDbSpline::createObject();
         OdGePoint3dArray fit;
         fit.append({0, 0, 0});
         fit.append({1, 3, 0});
         fit.append({4, 1, 2});
         // The fit tolerance of zero makes the curve pass through the three points.
         s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
         return OdDbCurvePtr(s.get());
       }},
      {"3d polyline", [] {
         OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
         for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3), OdGePoint3d(4, 0, 1)}) {
           OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
           v->setPosition(p);
           // Neither the polyline nor its vertices are in a drawing, so the clone has to bring
           // copies of free vertices along.
           pl->appendVertex(v);
         }
         return OdDbCurvePtr(pl.get());
       }},
      {"ray", [] {
         OdDbRayPtr r = OdDbRay::createObject();
         r->setBasePoint({1, 1, 1});
         // A ray runs on without end, which is why the clone test has to cope with a missing end
         // parameter.
         r->setUnitDir({0, 1, 0});
         return OdDbCurvePtr(r.get());
       }},
  };
}

class EntityClone : public ::testing::TestWithParam<CloneCase> {};

TEST_P(EntityClone, CloneIsAFullIndependentCopy) {
  OdDbCurvePtr original = GetParam().make();
  // The properties are set to values other than the defaults before cloning; a clone that merely
  // took defaults would pass unnoticed otherwise.
  original->setColorIndex(5);
  original->setLineWeight(OdDb::kLnWt035);
  original->setLinetypeScale(2.0);
  OdDbCurvePtr copy = OdDbCurve::cast(original->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->isA(), original->isA());
  EXPECT_EQ(copy->colorIndex(), 5);
  EXPECT_EQ(copy->lineWeight(), OdDb::kLnWt035);
  EXPECT_DOUBLE_EQ(copy->linetypeScale(), 2.0);
  OdGePoint3d a, b;
  for (double f : {0.0, 0.3, 0.7}) {
    double s, e;
    ASSERT_EQ(original->getStartParam(s), eOk);
    // A curve without an end gets a made-up range of 10, so f = 0.3 is compared at s + 3.
    if (original->getEndParam(e) != eOk) e = s + 10.0;
    ASSERT_EQ(original->getPointAtParam(s + f * (e - s), a), eOk);
    ASSERT_EQ(copy->getPointAtParam(s + f * (e - s), b), eOk);
    EXPECT_TRUE(near(a, b));
  }
  // Taken before the copy moves, and compared with the same point read again afterwards.
  original->getStartPoint(a);
  ASSERT_EQ(copy->transformBy(OdGeMatrix3d::translation({10, 0, 0})), eOk);
  copy->setColorIndex(1);
  original->getStartPoint(b);
  EXPECT_TRUE(near(a, b));
  EXPECT_EQ(original->colorIndex(), 5);
}

INSTANTIATE_TEST_SUITE_P(CurveKinds, EntityClone, ::testing::ValuesIn(cloneCases()),
                         [](const ::testing::TestParamInfo<CloneCase>& info) {
                           // Test names may hold just letters, digits and underscores, so "3d
                           // polyline" becomes "3d_polyline". A new case name with another sign,
                           // such as a hyphen, would need replacing here too.
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(EntityCopyFrom, RefusesAnotherClass) {
  OdDbLinePtr line = makeLine({0, 0, 0}, {1, 0, 0});
  OdDbCirclePtr circle = makeCircle({0, 0, 0}, 1.0);
  // Copying from another class throws instead of converting, and the line keeps its end point.
  EXPECT_EQ(errorOf([&] { line->copyFrom(circle); }), eNotThatKindOfClass);
  EXPECT_TRUE(near(line->endPoint(), {1, 0, 0}));
}

TEST(EntityExplode, PolylineGivesLinesAndArcsWithItsProperties) {
  // Closed, so there are five segments: a line, a half circle, one of zero length, a clockwise
  // half circle and the closing line from (0,4) to (0,0). As the third gives no piece, piece 2
  // comes from segment 3.
  OdDbPolylinePtr pl = makePolyline({{0, 0, 0}, {4, 0, 1.0}, {4, 4, 0}, {4, 4, -1.0}, {0, 4, 0}}, true);
  pl->setColorIndex(6);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(pl->explode(pieces), eOk);
  // The zero-length segment from (4,4) to (4,4) gives nothing.
  ASSERT_EQ(pieces.size(), 4u);
  OdDbLinePtr first = OdDbLine::cast(pieces[0].get());
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(near(first->endPoint(), {4, 0, 0}));
  EXPECT_EQ(first->colorIndex(), 6);
  OdDbArcPtr bulge = OdDbArc::cast(pieces[1].get());
  ASSERT_FALSE(bulge.isNull());
  EXPECT_TRUE(near(bulge->center(), {4, 2, 0}));
  OdGePoint3d far;
  // An arc's parameter is its angle, so half the sweep past the start is the middle: from 270
  // degrees on by 90 to 0, which is (4 + 2, 2).
  bulge->getPointAtParam(bulge->startAngle() + bulge->totalAngle() / 2, far);
  EXPECT_TRUE(near(far, {6, 2, 0}));
  // The clockwise half circle from (4,4) to (0,4), as a counter-clockwise arc from (0,4).
  OdDbArcPtr back = OdDbArc::cast(pieces[2].get());
  ASSERT_FALSE(back.isNull());
  OdGePoint3d s, e;
  back->getStartPoint(s);
  back->getEndPoint(e);
  EXPECT_TRUE(near(s, {0, 4, 0}));
  EXPECT_TRUE(near(e, {4, 4, 0}));
  // The clockwise segment is turned round by swapping its ends, not by flipping the normal.
  EXPECT_TRUE(near(back->normal(), OdGeVector3d::kZAxis));
  OdGePoint3d backMid;
  // The ends alone would fit the upper half circle as well. The middle decides: clockwise about
  // (2,4) from (4,4) the path runs through (2,2).
  back->getPointAtParam(back->startAngle() + back->totalAngle() / 2, backMid);
  OdGePoint3d plMid;
  // The zero-length segment still takes up parameters 2 to 3, so 3.5 is the middle of the
  // clockwise one.
  pl->getPointAtParam(3.5, plMid);
  EXPECT_TRUE(near(backMid, plMid));
  EXPECT_FALSE(OdDbLine::cast(pieces[3].get()).isNull());
}

TEST(EntityExplode, SimpleCurvesHaveNothingToExplodeInto) {
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(makeLine({0, 0, 0}, {1, 0, 0})->explode(pieces), eNotApplicable);
  EXPECT_EQ(makeCircle({0, 0, 0}, 1.0)->explode(pieces), eNotApplicable);
  EXPECT_TRUE(pieces.isEmpty());
}

TEST_F(EntityInDrawing, ExplodeToBlockAppendsThePieces) {
  OdDbPolylinePtr pl = makePolyline({{0, 0, 0}, {1, 0, 0.5}, {1, 1, 0}});
  OdDbObjectIdArray ids;
  // The polyline is not in a drawing itself; its pieces are, and their ids come back in segment
  // order.
  ASSERT_EQ(pl->explodeToBlock(d.db->getModelSpaceId(), &ids), eOk);
  ASSERT_EQ(ids.size(), 2u);
  OdDbEntityPtr second = OdDbEntity::cast(ids[1].safeOpenObject().get());
  EXPECT_TRUE(second->isKindOf(OdDbArc::desc()));
  EXPECT_EQ(second->ownerId(), d.db->getModelSpaceId());
}

struct ExtentsCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
  // The opposite corners of the expected box, in world coordinates.
  OdGePoint3d min, max;
};

std::vector<ExtentsCase> extentsCases() {
  // The sine and cosine of 45 degrees. The arc of radius 2 from 45 to 135 degrees ends at height
  // 1.41 but reaches 2 at 90 degrees, so a box of its end points would be too low. Likewise the
  // arc from 300 to 60 degrees crosses 0 and reaches x = 2, while its ends lie at 1.5.
  const double s2 = std::sqrt(0.5);
  return {
      {"line", [] { return OdDbEntityPtr(makeLine({3, -1, 2}, {-1, 4, 0}).get()); }, {-1, -1, 0}, {3, 4, 2}},
      {"arc over a quadrant", [] { return OdDbEntityPtr(makeArc({0, 0, 0}, 2.0, 45, 135).get()); },
       {-2 * s2, 2 * s2, 0}, {2 * s2, 2, 0}},
      {"arc across zero", [] { return OdDbEntityPtr(makeArc({1, 1, 0}, 1.0, 300, 60).get()); },
       {1.5, 1 - std::sqrt(0.75), 0}, {2, 1 + std::sqrt(0.75), 0}},
      {"tilted circle", [] { return OdDbEntityPtr(makeCircle({0, 0, 0}, 1.0, {1, 0, 0}).get()); }, {0, -1, -1},
       {0, 1, 1}},
      {"polyline with a bulge", [] { return OdDbEntityPtr(makePolyline({{0, 0, 1.0}, {4, 0, 0}}).get()); },
       {0, -2, 0}, {4, 0, 0}},
      {"ellipse", [] {
         OdDbEllipsePtr e = OdDbEllipse::createObject();
         // The half axes are (3,3) and, at half the length, (-1.5,1.5). The box reaches the root
         // of the sum of their squares on each axis: 9 + 2.25 = 11.25.
         e->set({0, 0, 0}, OdGeVector3d::kZAxis, {3, 3, 0}, 0.5);
         return OdDbEntityPtr(e.get());
       },
       {-std::sqrt(11.25), -std::sqrt(11.25), 0}, {std::sqrt(11.25), std::sqrt(11.25), 0}},
      {"point", [] { return OdDbEntityPtr(new OdDbPoint(OdGePoint3d(1, 2, 3))); }, {1, 2, 3}, {1, 2, 3}},
  };
}

class EntityExtents : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(EntityExtents, BoxOfTheGeometry) {
  OdGeExtents3d ext;
  ASSERT_EQ(GetParam().make()->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), GetParam().min, 1e-9));
  EXPECT_TRUE(near(ext.maxPoint(), GetParam().max, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(EntityKinds, EntityExtents, ::testing::ValuesIn(extentsCases()),
                         [](const ::testing::TestParamInfo<ExtentsCase>& info) {
                           // The name becomes part of the test's name, so two cases in the table
                           // must not share one.
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST(EntityDefaults, NoSubentitiesAndNoCompoundTransform) {
  OdDbLinePtr line = makeLine({0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(line->subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, 1)).isNull());
  OdGeMatrix3d m = OdGeMatrix3d::translation({1, 2, 3});
  // Just the false answer is checked, not what the matrix holds afterwards.
  EXPECT_FALSE(line->getCompoundObjectTransform(m));
}

}  // namespace
