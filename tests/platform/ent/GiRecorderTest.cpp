// The recording world draw: primitives of each curve, in world coordinates, with their traits.
#include "CurveTestUtil.h"
#include "DbEllipse.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbPoint.h"
#include "DbXline.h"
#include "Gi/GiRecorder.h"
#include <cmath>

using namespace curvestest;
using Kind = OdGiRecordedPrimitive::Kind;

namespace {

// A drawable that draws its children inside a model transform, with its own colour: a stand-in
// for a block reference.
class Group : public OdGiDrawable {
public:
  // Takes the children's coordinates to those of whatever draws the group.
  OdGeMatrix3d xform;
  // The colour that children set to ByBlock end up with.
  OdCmEntityColor color;
  // Holds references, so the children stay alive as long as the group does.
  std::vector<OdDbEntityPtr> children;

  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override {
    // The base traits class lacks setTrueColor, so the cast relies on being handed sub-entity
    // traits.
    static_cast<OdGiSubEntityTraits*>(traits)->setTrueColor(color);
    return 0;
  }
  bool subWorldDraw(OdGiWorldDraw* wd) const override {
    // Push and pop must pair up, or what is drawn after the group would be moved as well.
    wd->geometry().pushModelTransform(xform);
    for (const OdDbEntityPtr& e : children) wd->geometry().draw(e.get());
    wd->geometry().popModelTransform();
    // True says that the drawing is complete and needs no pass per viewport.
    return true;
  }
};

TEST(GiRecorder, CurvesDrawTheirPrimitives) {
  OdGiRecorder rec;
  rec.draw(makeLine({0, 0, 0}, {3, 4, 0}).get());
  rec.draw(makeCircle({1, 1, 0}, 2.0).get());
  rec.draw(makeArc({0, 0, 0}, 1.0, 90, 180).get());
  rec.draw(makePolyline({{0, 0, 0}, {2, 0, 0}, {4, 0, 1.0}, {4, 4, 0}, {0, 4, 0}}).get());
  const auto& p = rec.primitives();
  // One primitive each for the line, circle and arc, and three for the polyline. The assertion
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].kind, Kind::kPolyline);
  ASSERT_EQ(p[0].points.size(), 2u);
  EXPECT_TRUE(near(p[0].points[1], {3, 4, 0}));
  EXPECT_EQ(p[1].kind, Kind::kCircle);
  EXPECT_DOUBLE_EQ(p[1].radius, 2.0);
  EXPECT_EQ(p[2].kind, Kind::kCircularArc);
  // The arc starts at 90 degrees, so the vector from its centre points along Y; it then turns by
  // 180 - 90 degrees.
  EXPECT_TRUE(near(p[2].startVector, OdGeVector3d(0, 1, 0)));
  EXPECT_NEAR(p[2].sweepAngle, kPi / 2, 1e-12);
  // The polyline: its straight run (segments 0 and 1), the arc (segment 2), the straight rest;
  // markers are segment indices plus one.
  EXPECT_EQ(p[3].kind, Kind::kPolyline);
  // Two straight segments in a row are joined into one primitive with three points, which carries
  // the marker of the first.
  EXPECT_EQ(p[3].points.size(), 3u);
  EXPECT_EQ(p[3].marker, 1);
  EXPECT_EQ(p[4].kind, Kind::kCircularArc);
  EXPECT_TRUE(near(p[4].center, {4, 2, 0}));
  EXPECT_EQ(p[4].marker, 3);
  EXPECT_EQ(p[5].kind, Kind::kPolyline);
  // Segment 3, from (4,4) to (0,4): the marker counts the polyline's segments, not the primitives.
  EXPECT_EQ(p[5].marker, 4);
}

TEST(GiRecorder, UnboundedAndSampledCurves) {
  OdGiRecorder rec;
  OdDbXlinePtr x = OdDbXline::createObject();
  x->setBasePoint({1, 0, 0});
  x->setUnitDir({0, 1, 0});
  rec.draw(x.get());
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0.0, kPi);
  rec.draw(e.get());
  OdDbPoint pt(OdGePoint3d(5, 5, 5));
  rec.draw(&pt);
  const auto& p = rec.primitives();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].kind, Kind::kXline);
  // An xline is recorded as its base point and a second point one unit along its direction: (1,0)
  // + (0,1).
  EXPECT_TRUE(near(p[0].points[1], {1, 1, 0}));
  EXPECT_EQ(p[1].kind, Kind::kPolyline);
  EXPECT_TRUE(near(p[1].points.first(), {2, 0, 0}));
  EXPECT_TRUE(near(p[1].points.last(), {-2, 0, 0}));
  // The half ellipse has half axes 2 and 1. The sampled points must lie on it, though the chords
  // between them do not.
  for (const OdGePoint3d& q : p[1].points) EXPECT_NEAR(q.x * q.x / 4 + q.y * q.y, 1.0, 1e-9);
  EXPECT_EQ(p[2].points.size(), 1u);
}

TEST(GiRecorder, NestedDrawablesTakeTheModelTransformAndByBlockColour) {
  Drawing d;
  OdDbLinePtr byBlock = makeLine({0, 0, 0}, {1, 0, 0});
  byBlock->setColor(OdCmEntityColor(OdCmEntityColor::kByBlock));
  OdDbCirclePtr green = makeCircle({0, 0, 0}, 1.0);
  green->setColorIndex(3);
  Group group;
  // The right-hand factor acts first: (1,0,0) is scaled to (2,0,0) and then moved to (12,0,0). The
  // other order would give 22.
  group.xform = OdGeMatrix3d::translation({10, 0, 0}) * OdGeMatrix3d::scaling(2.0);
  group.color.setColorIndex(1);
  group.children = {OdDbEntityPtr(byBlock.get()), OdDbEntityPtr(green.get())};
  OdGiRecorder rec;
  EXPECT_TRUE(rec.draw(&group));
  const auto& p = rec.primitives();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(near(p[0].points[1], {12, 0, 0}));
  EXPECT_EQ(p[0].color.colorIndex(), 1);
  // Depth 1 means drawn from within one other drawable.
  EXPECT_EQ(p[0].depth, 1);
  EXPECT_TRUE(near(p[1].center, {10, 0, 0}));
  // A uniform scale leaves a circle a circle, so it stays one primitive and its radius doubles.
  EXPECT_DOUBLE_EQ(p[1].radius, 2.0);
  // A colour of its own is kept; the group's colour reaches just the ByBlock child.
  EXPECT_EQ(p[1].color.colorIndex(), 3);
  // After the group the recorder's traits are back as they were.
  EXPECT_TRUE(rec.subEntityTraits().trueColor().isByLayer());
}

TEST(GiRecorder, CircleUnderANonUniformTransformIsRecordedAsPoints) {
  Group group;
  // Stretching X alone turns the unit circle into the ellipse x²/9 + y² = 1, which no single
  // radius can describe.
  group.xform = OdGeMatrix3d::scaling(OdGeScale3d(3, 1, 1));
  group.children = {OdDbEntityPtr(makeCircle({0, 0, 0}, 1.0).get())};
  OdGiRecorder rec;
  rec.draw(&group);
  ASSERT_EQ(rec.primitives().size(), 1u);
  const OdGiRecordedPrimitive& p = rec.primitives()[0];
  EXPECT_EQ(p.kind, Kind::kPolyline);
  for (const OdGePoint3d& q : p.points) EXPECT_NEAR(q.x * q.x / 9 + q.y * q.y, 1.0, 1e-9);
}

TEST(GiRecorder, TraitsCarryTheEntityLayer) {
  Drawing d;
  OdDbObjectId layer;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(d.db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(L"Dims");
    layer = table->add(rec);
  }
  OdDbLinePtr line = makeLine({0, 0, 0}, {1, 0, 0});
  d.append(line);
  // Follows the append, since the layer's id belongs to the drawing.
  line->setLayer(layer);
  line->setLineWeight(OdDb::kLnWt050);
  OdGiRecorder rec;
  rec.draw(line.get());
  ASSERT_EQ(rec.primitives().size(), 1u);
  EXPECT_EQ(rec.primitives()[0].layer, layer);
  EXPECT_EQ(rec.primitives()[0].lineWeight, OdDb::kLnWt050);
}

}  // namespace
