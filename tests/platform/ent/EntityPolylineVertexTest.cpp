// Heavy polylines and the vertices they own: residence, ownership, iteration, copies, erase, undo.
#include "CurveTestUtil.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"

using namespace curvestest;

namespace {

// Tests polylines whose vertices are database objects of their own, from appending to undo.
// vertexAt makes a free vertex, makeResident builds the standard three-vertex polyline inside the
// drawing, and positionsOf opens a polyline by id and reads its vertices back in order. Tests
// therefore compare what the drawing holds, not a pointer they still keep. Inner blocks end the
// life of an open pointer, so that the object is closed before it is opened again, erased or
// undone. The sample's second segment is a half circle, from which the expected points follow.
OdDb2dVertexPtr vertexAt(double x, double y, double bulge = 0.0) {
  OdDb2dVertexPtr v = OdDb2dVertex::createObject();
  v->setPosition(OdGePoint3d(x, y, 0));
  v->setBulge(bulge);
  return v;
}

// Opens the polyline for reading itself, so a caller should have let go of a pointer that is open
// for writing. The points come in the order of the vertex iterator.
std::vector<OdGePoint3d> positionsOf(const OdDbObjectId& plId) {
  std::vector<OdGePoint3d> out;
  OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(plId.safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity().get());
    out.push_back(v->position());
  }
  return out;
}

class HeavyPolyline : public ::testing::Test {
protected:
  // A polyline in model space with three vertices appended while it is in the drawing.
  OdDbObjectId makeResident() {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
    // The polyline joins the drawing before it has vertices, so the appends below act on a
    // resident. The opposite order has a test of its own.
    OdDbObjectId id = d.append(pl);
    pl->appendVertex(vertexAt(0, 0));
    // A bulge belongs to the segment that starts at its vertex and is the tangent of a quarter of
    // the arc's angle. Here 1.0 gives a half circle from (4,0) to (4,4) about (4,2), with radius
    // 2.
    pl->appendVertex(vertexAt(4, 0, 1.0));
    pl->appendVertex(vertexAt(4, 4));
    // Handing back the id alone lets the pointer go, so tests can open the polyline in the mode
    // they need.
    return id;
  }

  Drawing d;
};

TEST_F(HeavyPolyline, VerticesAreOwnedByThePolylineInOrder) {
  OdDbObjectId id = makeResident();
  OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step(), ++n) {
    // The owner is the polyline, not the model space block that the polyline itself sits in.
    EXPECT_EQ(it->objectId().openObject()->ownerId(), id);
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(positionsOf(id), (std::vector<OdGePoint3d>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
  OdGePoint3d mid;
  // The whole part of the parameter is the segment and the rest the way along it: 1.5 is the
  // middle of the half circle, (4 + 2, 2).
  ASSERT_EQ(pl->getPointAtParam(1.5, mid), eOk);
  EXPECT_TRUE(near(mid, {6, 2, 0}));
}

TEST_F(HeavyPolyline, VerticesAppendedBeforeEnterTheDrawingWithIt) {
  OdDbObjectId id;
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
    // There is no drawing yet, so the vertex has no id to return; the polyline holds it until the
    // append below takes both in.
    EXPECT_TRUE(pl->appendVertex(vertexAt(1, 1)).isNull());
    pl->appendVertex(vertexAt(2, 1));
    id = d.append(pl);
  }
  EXPECT_EQ(positionsOf(id), (std::vector<OdGePoint3d>{{1, 1, 0}, {2, 1, 0}}));
  OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject().get());
  OdDbObjectIteratorPtr it = pl->vertexIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->objectId().openObject()->ownerId(), id);
}

TEST_F(HeavyPolyline, CloneOwnsCopiesOfTheVertices) {
  OdDbObjectId id = makeResident();
  OdDb2dPolylinePtr copy;
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject().get());
    copy = OdDb2dPolyline::cast(pl->clone().get());
  }
  // The copy is in no drawing yet, so it can be changed without being opened for writing.
  ASSERT_EQ(copy->transformBy(OdGeMatrix3d::translation({0, 10, 0})), eOk);
  OdGePoint3d end;
  copy->getEndPoint(end);
  EXPECT_TRUE(near(end, {4, 14, 0}));
  // Had the clone shared its vertices, the original would have moved up by 10 with it.
  EXPECT_EQ(positionsOf(id), (std::vector<OdGePoint3d>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
  // The copy joins the drawing with vertices of its own.
  OdDbObjectId copyId = d.append(copy);
  // Lets go of the last pointer to the copy, so that it is closed before positionsOf opens it.
  copy.release();
  EXPECT_EQ(positionsOf(copyId), (std::vector<OdGePoint3d>{{0, 10, 0}, {4, 10, 0}, {4, 14, 0}}));
  EXPECT_EQ(positionsOf(id).size(), 3u);
}

TEST_F(HeavyPolyline, ErasingThePolylineErasesItsVertices) {
  OdDbObjectId id = makeResident();
  OdDbObjectIdArray vertexIds;
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject().get());
    // The ids are gathered before the erase; an id can still be asked isErased() when its object
    // is gone.
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step()) vertexIds.append(it->objectId());
  }
  ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
  for (const OdDbObjectId& v : vertexIds) EXPECT_TRUE(v.isErased());
  // The second argument allows an erased object to be opened, without which it could not be
  // restored; erase(false) brings it back.
  ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite, true)->erase(false), eOk);
  for (const OdDbObjectId& v : vertexIds) EXPECT_FALSE(v.isErased());
}

TEST_F(HeavyPolyline, UndoTakesAnAppendedVertexAndAMovedOneBack) {
  OdDbObjectId id = makeResident();
  // The record starts after makeResident, so undo stops at the three original vertices.
  d.db->startUndoRecord();
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    pl->appendVertex(vertexAt(0, 4));
    // This changes the vertices as well as the polyline, in the same record as the append, so a
    // single undo must take back both.
    ASSERT_EQ(pl->transformBy(OdGeMatrix3d::translation({1, 0, 0})), eOk);
  }
  EXPECT_EQ(positionsOf(id).size(), 4u);
  d.db->undo();
  EXPECT_EQ(positionsOf(id), (std::vector<OdGePoint3d>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
}

TEST_F(HeavyPolyline, PropertiesGoToTheVerticesWithDoSubents) {
  OdDbObjectId id = makeResident();
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    pl->setColorIndex(2, true);
    // The second argument decides whether the vertices follow. With false the lineweight stays on
    // the polyline and the vertices keep ByLayer.
    pl->setLineWeight(OdDb::kLnWt030, false);
  }
  OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step()) {
    EXPECT_EQ(it->entity()->colorIndex(), 2);
    EXPECT_EQ(it->entity()->lineWeight(), OdDb::kLnWtByLayer);
  }
}

TEST_F(HeavyPolyline, ExplodeAndTheLightweightGeometryAgree) {
  OdDbObjectId id = makeResident();
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::cast(id.safeOpenObject().get());
  // Each triple is x, y and bulge, with the numbers of makeResident; the two must be kept in step.
  OdDbPolylinePtr light = makePolyline({{0, 0, 0}, {4, 0, 1.0}, {4, 4, 0}});
  // Covers the straight segment (0 and 0.5), the inside of the arc (1.25 and 1.75) and the last
  // vertex (2).
  for (double t : {0.0, 0.5, 1.25, 1.75, 2.0}) {
    OdGePoint3d a, b;
    heavy->getPointAtParam(t, a);
    light->getPointAtParam(t, b);
    EXPECT_TRUE(near(a, b)) << t;
  }
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(heavy->explode(pieces), eOk);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_FALSE(OdDbArc::cast(pieces[1].get()).isNull());
}

class ModifiedCounter : public OdDbObjectReactor {
public:
  void modified(const OdDbObject*) override { ++count; }
  int count = 0;
};

TEST_F(HeavyPolyline, ChangingAVertexTellsThePolylinesReactors) {
  OdDbObjectId id = makeResident();
  // The reactor lives on the stack, so the polyline must drop it before this test returns; the
  // last line does that.
  OdStaticRxObject<ModifiedCounter> counter;
  OdDbObjectId second;
  {
    OdDb2dPolylinePtr pl = OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get());
    pl->addReactor(&counter);
    OdDbObjectIteratorPtr it = pl->vertexIterator();
    it->step();
    second = it->objectId();
  }
  // Forgets whatever attaching the reactor and closing the polyline may have notified, so that
  // just the vertex change is counted.
  counter.count = 0;
  // The vertex is opened, moved and closed within this statement. The polyline is not opened here,
  // yet its reactor must hear of the change once.
  OdDb2dVertex::cast(second.safeOpenObject(OdDb::kForWrite).get())->setPosition({5, 0, 0});
  EXPECT_EQ(counter.count, 1);
  OdGePoint3d p;
  OdDb2dPolyline::cast(id.safeOpenObject().get())->getPointAtParam(1.0, p);
  EXPECT_TRUE(near(p, {5, 0, 0}));
  OdDb2dPolyline::cast(id.safeOpenObject(OdDb::kForWrite).get())->removeReactor(&counter);
}

TEST(HeavyPolylineRules, ResidentVerticesCannotBeAppendedTwice) {
  Drawing d;
  OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
  // With the polyline resident, the first append makes the vertex resident too, which is what the
  // second append refuses.
  d.append(pl);
  OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
  pl->appendVertex(v);
  EXPECT_THROW(pl->appendVertex(v), OdError);
  EXPECT_THROW(pl->appendVertex(nullptr), OdError);
}

}  // namespace
