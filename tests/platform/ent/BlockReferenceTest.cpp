// Block references: the block transform from position, scale, rotation and normal, explode into
// transformed copies, composition under transforms, extents, snaps, picks and drawing.
#include "DbBlockReference.h"
#include "Gi/GiRecorder.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// A block with its base point at (1, 0, 0) holding two lines from the base point: one to (3, 0, 0)
// and one to (1, 1, 0); its references are appended to model space.
class BlockFixture : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so a test may change the block without affecting the
  // others. Measured from the base point, the far ends of the lines are (2, 0, 0) and (0, 1, 0),
  // and the expected values below follow from these offsets.
  void SetUp() override {
    block = d.addBlock(L"B", OdGePoint3d(1, 0, 0));
    d.addLine(block, OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 0));
    d.addLine(block, OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  }

  // Builds a reference that is not yet in the database; a test that needs it there appends it
  // itself. The scale is checked because setScaleFactors can refuse its input, as it does for a
  // zero factor.
  OdDbBlockReferencePtr makeRef(const OdGePoint3d& position, const OdGeScale3d& scale, double rotation,
                                const OdGeVector3d& normal = OdGeVector3d::kZAxis) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(position);
    EXPECT_EQ(ref->setScaleFactors(scale), eOk);
    ref->setRotation(rotation);
    ref->setNormal(normal);
    return ref;
  }

  // Puts the reference into model space and returns its new id.
  OdDbObjectId appendRef(OdDbBlockReference* ref) { return d.append(d.db->getModelSpaceId(), ref); }

  Drawing d;
  OdDbObjectId block;
};

// One placement with its worked-out result. The position is where the block's base point lands,
// not the block's origin.
struct PlacementCase {
  const char* name;
  OdGePoint3d position;
  OdGeScale3d scale;
  double rotation;
  OdGeVector3d normal;
  OdGePoint3d end1, end2;  // where the lines' far ends (3, 0, 0) and (1, 1, 0) go
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BlockPlacement : public BlockFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BlockPlacement, BlockTransformAndExplodeAgree) {
  const PlacementCase c = GetParam();
  OdDbBlockReferencePtr ref = makeRef(c.position, c.scale, c.rotation, c.normal);
  // The transform takes the base point away, scales, turns and then moves to the position. In the
  // case "non-uniform scale turned", (3, 0, 0) becomes (2, 0, 0), then (4, 0, 0), then (0, 4, 0)
  // and ends at (1, 5, 0).
  const OdGeMatrix3d m = ref->blockTransform();
  EXPECT_TRUE(near(m * OdGePoint3d(1, 0, 0), c.position)) << c.name;
  EXPECT_TRUE(near(m * OdGePoint3d(3, 0, 0), c.end1)) << c.name;
  EXPECT_TRUE(near(m * OdGePoint3d(1, 1, 0), c.end2)) << c.name;
  OdGeMatrix3d compound;
  EXPECT_TRUE(ref->getCompoundObjectTransform(compound));
  EXPECT_TRUE(compound.isEqualTo(m));

  OdRxObjectPtrArray parts;
  ASSERT_EQ(ref->explode(parts), eOk);
  // The parts come back in the order in which the lines were added to the block, which the two
  // casts below rely on.
  ASSERT_EQ(parts.size(), 2u);
  OdDbLinePtr first = OdDbLine::cast(parts[0]), second = OdDbLine::cast(parts[1]);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  // Exploded parts are free copies that belong to no database; adding them to one is up to the
  // caller.
  EXPECT_FALSE(first->isDBRO());
  EXPECT_TRUE(near(first->startPoint(), c.position)) << c.name;
  EXPECT_TRUE(near(first->endPoint(), c.end1)) << c.name;
  EXPECT_TRUE(near(second->endPoint(), c.end2)) << c.name;

  OdGeExtents3d ext, expected;
  // The two lines share their start, so three mapped points bound the whole reference, whatever
  // the rotation.
  expected.addPoint(c.position).addPoint(c.end1).addPoint(c.end2);
  ASSERT_EQ(ref->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), expected.minPoint())) << c.name;
  EXPECT_TRUE(near(ext.maxPoint(), expected.maxPoint())) << c.name;
}

TEST_P(BlockPlacement, SetBlockTransformRecoversThePlacement) {
  const PlacementCase c = GetParam();
  OdDbBlockReferencePtr ref = makeRef(c.position, c.scale, c.rotation, c.normal);
  // The target starts with another position and rotation, and in some cases another scale, so a
  // value that setBlockTransform failed to set would show. The normal alone is the same from the
  // start.
  OdDbBlockReferencePtr other = makeRef(OdGePoint3d(7, 7, 7), OdGeScale3d(1, 1, 1), 1.0, c.normal);
  ASSERT_EQ(other->setBlockTransform(ref->blockTransform()), eOk);
  EXPECT_TRUE(other->blockTransform().isEqualTo(ref->blockTransform())) << c.name;
  EXPECT_TRUE(near(other->position(), c.position)) << c.name;
  EXPECT_TRUE(other->scaleFactors().isEqualTo(c.scale)) << c.name;
  // Rotations that differ by whole turns are equal: the remainder folds a difference of 2 * pi to
  // 0.
  EXPECT_NEAR(std::remainder(other->rotation() - c.rotation, 2 * M_PI), 0.0, kTol) << c.name;
}

// In the last case the normal points down. The arbitrary axis rule then takes (-1, 0, 0) as the
// plane's x axis and keeps y, so the offset (2, 0, 0) goes to (-2, 0, 0) although no scale factor
// is negative. The position is in world coordinates, so its z stays 4.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockPlacement,
    ::testing::Values(
        PlacementCase{"translation", OdGePoint3d(10, 5, 0), OdGeScale3d(1, 1, 1), 0.0, OdGeVector3d::kZAxis,
                      OdGePoint3d(12, 5, 0), OdGePoint3d(10, 6, 0)},
        PlacementCase{"rotation", OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), M_PI / 2, OdGeVector3d::kZAxis,
                      OdGePoint3d(0, 2, 0), OdGePoint3d(-1, 0, 0)},
        PlacementCase{"uniform scale", OdGePoint3d(0, 0, 0), OdGeScale3d(2, 2, 2), 0.0, OdGeVector3d::kZAxis,
                      OdGePoint3d(4, 0, 0), OdGePoint3d(0, 2, 0)},
        PlacementCase{"non-uniform scale turned", OdGePoint3d(1, 1, 0), OdGeScale3d(2, 3, 1), M_PI / 2,
                      OdGeVector3d::kZAxis, OdGePoint3d(1, 5, 0), OdGePoint3d(-2, 1, 0)},
        PlacementCase{"mirrored in x", OdGePoint3d(0, 0, 0), OdGeScale3d(-1, 1, 1), 0.0, OdGeVector3d::kZAxis,
                      OdGePoint3d(-2, 0, 0), OdGePoint3d(0, 1, 0)},
        PlacementCase{"seen from below", OdGePoint3d(0, 0, 4), OdGeScale3d(1, 1, 1), 0.0, -OdGeVector3d::kZAxis,
                      OdGePoint3d(-2, 0, 4), OdGePoint3d(0, 1, 4)}));

TEST_F(BlockFixture, TransformByComposesWithTheBlockTransform) {
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(2, 3, 0), OdGeScale3d(1, 2, 1), M_PI / 2);
  const OdGeMatrix3d before = ref->blockTransform();
  // The rightmost factor acts first: turn by 30 degrees, double the size, then shift. The scaling
  // is uniform, so the result can still be stored as position, scale and rotation.
  const OdGeMatrix3d xform = OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0)) * OdGeMatrix3d::scaling(2.0) *
                             OdGeMatrix3d::rotation(M_PI / 6, OdGeVector3d::kZAxis);
  ASSERT_EQ(ref->transformBy(xform), eOk);
  // The new matrix goes on the left because it acts on points that the block transform has already
  // placed.
  EXPECT_TRUE(ref->blockTransform().isEqualTo(xform * before));
  EXPECT_NEAR(ref->rotation(), M_PI / 2 + M_PI / 6, kTol);
  // Doubling applies to all three factors, and the ratio between x and y is kept.
  EXPECT_TRUE(ref->scaleFactors().isEqualTo(OdGeScale3d(2, 4, 2)));
}

TEST_F(BlockFixture, MirrorKeepsTheNormalAndNegatesTheXScale) {
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(2, 0, 0), OdGeScale3d(1, 1, 1), 0.0);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis));
  ASSERT_EQ(ref->transformBy(mirror), eOk);
  // A reflection could also be stored by turning the normal over. The test pins the other form:
  // the normal stays and the x factor turns negative.
  EXPECT_TRUE(near(ref->normal(), OdGeVector3d::kZAxis));
  EXPECT_TRUE(ref->scaleFactors().isEqualTo(OdGeScale3d(-1, 1, 1)));
  EXPECT_TRUE(near(ref->position(), OdGePoint3d(-2, 0, 0)));
}

TEST_F(BlockFixture, SkewingMatricesAreRefusedAndChangeNothing) {
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(2, 3, 0), OdGeScale3d(1, 1, 1), M_PI / 4);
  const OdGeMatrix3d before = ref->blockTransform();
  // The block is turned by 45 degrees, so its axes run along (1, 1) and (-1, 1). Stretching world
  // x by 2 makes them (2, 1) and (-2, 1), which are no longer perpendicular, and no scale and
  // rotation can express that.
  EXPECT_EQ(ref->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eInvalidInput);
  EXPECT_TRUE(ref->blockTransform().isEqualTo(before));
  // A zero factor would flatten the block and leave a transform that cannot be inverted.
  EXPECT_EQ(ref->setScaleFactors(OdGeScale3d(1, 0, 1)), eInvalidInput);
  EXPECT_TRUE(ref->scaleFactors().isEqualTo(OdGeScale3d(1, 1, 1)));
  // A vector without length gives no direction for the plane.
  EXPECT_EQ(errorOf([&] { ref->setNormal(OdGeVector3d()); }), eInvalidInput);
}

TEST_F(BlockFixture, SnapsAndPicksSeeTheNestedLinesThroughTheTransform) {
  // The first line now runs from (10, 0) to (10, 4): its offset (2, 0) is doubled and turned by a
  // quarter.
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(10, 0, 0), OdGeScale3d(2, 2, 2), M_PI / 2);
  OdGePoint3dArray ins, ends;
  ref->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(10, 0, 0), OdGePoint3d(), OdGeMatrix3d(), ins);
  ASSERT_EQ(ins.size(), 1u);
  EXPECT_TRUE(near(ins[0], OdGePoint3d(10, 0, 0)));
  ref->getOsnapPoints(OdDb::kOsModeEnd, 0, OdGePoint3d(10, 4, 0), OdGePoint3d(), OdGeMatrix3d(), ends);
  bool found = false;
  // The snap may offer more end points than the wanted one, so the list is searched and not
  // compared as a whole.
  for (const OdGePoint3d& p : ends) found = found || p.isEqualTo(OdGePoint3d(10, 4, 0));
  EXPECT_TRUE(found);

  OdGsMarker marker = 0;
  // Near the second line, which now runs from (10, 0) to (8, 0).
  EXPECT_NEAR(ref->pickDistance(OdGePoint3d(9, 0.1, 0), OdGeVector3d::kZAxis, &marker), 0.1, kTol);
  // The marker tells which entity of the block was hit, counted from 1 in block order.
  EXPECT_EQ(marker, 2);
  EXPECT_NEAR(ref->pickDistance(OdGePoint3d(10.3, 2, 0), OdGeVector3d::kZAxis, &marker), 0.3, kTol);
  EXPECT_EQ(marker, 1);
}

TEST_F(BlockFixture, DrawsTheBlockThroughItsTransform) {
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), M_PI / 2);
  OdGiRecorder rec;
  rec.draw(ref);
  ASSERT_EQ(rec.primitives().size(), 2u);
  const OdGiRecordedPrimitive& line = rec.primitives()[0];
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_TRUE(near(line.points[1], OdGePoint3d(0, 2, 0)));
  // The depth counts the nesting: the line is drawn one level inside the reference.
  EXPECT_EQ(line.depth, 1);
}

TEST_F(BlockFixture, ReferencesAreKnownToTheirBlock) {
  // The block finds its references through the database, so this one has to be appended first.
  const OdDbObjectId refId = appendRef(makeRef(OdGePoint3d(), OdGeScale3d(), 0.0));
  OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(block.safeOpenObject());
  OdDbObjectIdArray ids;
  b->getBlockReferenceIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], refId);
}

TEST_F(BlockFixture, ABlockHoldingItsOwnReferenceIsShownOnce) {
  // Were the nested reference expanded, its first line would reach past x = 5 and show in the
  // extents.
  OdDbBlockReferencePtr inner = makeRef(OdGePoint3d(5, 0, 0), OdGeScale3d(), 0.0);
  // This closes a cycle: drawing or measuring the block leads back to the same block, and without
  // a stop the descent would not end.
  d.append(block, inner);
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(), OdGeScale3d(), 0.0);
  OdGeExtents3d ext;
  ASSERT_EQ(ref->getGeomExtents(ext), eOk);
  // The nested reference to the block being shown adds nothing.
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(2, 1, 0)));
  OdGiRecorder rec;
  rec.draw(ref);
  // The two lines are the whole output; the inner reference ends the descent and leaves no
  // primitive of its own.
  EXPECT_EQ(rec.primitives().size(), 2u);
}

TEST_F(BlockFixture, CloneIsIndependent) {
  OdDbBlockReferencePtr ref = makeRef(OdGePoint3d(1, 2, 3), OdGeScale3d(2, 2, 2), 0.5);
  OdDbBlockReferencePtr copy = OdDbBlockReference::cast(ref->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->blockTransform().isEqualTo(ref->blockTransform()));
  // Both references point to the same block; cloning copies the reference and not the block's
  // content.
  EXPECT_EQ(copy->blockTableRecord(), block);
  copy->setPosition(OdGePoint3d(9, 9, 9));
  copy->setRotation(0.0);
  EXPECT_TRUE(near(ref->position(), OdGePoint3d(1, 2, 3)));
  // An exact comparison is fine here, as the value set is read back without any calculation.
  EXPECT_EQ(ref->rotation(), 0.5);
}

}  // namespace
