// Full subentity paths and the nested entities they name inside block references.
#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbSubentId.h"
#include "DbViewport.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// Checks that full subentity paths compare by value and that a block reference can follow such a
// path down to an entity in a nested block. The fixture builds a line inside two levels of
// references, and nested() hands a list of ids to the outer reference, which returns a transformed
// copy or null. The tests then compare that copy with coordinates worked out by hand from the two
// placements. Blocks have to be filled from the inside out, because a reference needs the id of
// the block it shows.
TEST(SubentPath, EqualityComparesTheIdsAndThePiece) {
  Drawing d;
  const OdDbObjectId a = d.addLine(d.db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = d.addLine(d.db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(0, 1, 0));
  OdDbObjectIdArray ab;
  ab.append(a);
  // The order matters: the last id is the leaf, so b is what leafId() must return below.
  ab.append(b);
  const OdDbFullSubentPath p(ab, OdDbSubentId(OdDb::kEdgeSubentType, 2));
  EXPECT_EQ(p, OdDbFullSubentPath(ab, OdDbSubentId(OdDb::kEdgeSubentType, 2)));
  EXPECT_NE(p, OdDbFullSubentPath(ab, OdDbSubentId(OdDb::kEdgeSubentType, 3)));
  EXPECT_NE(p, OdDbFullSubentPath(ab, OdDbSubentId(OdDb::kVertexSubentType, 2)));
  // This path ends in the same leaf with the same edge, yet differs because the ids leading to it
  // count too.
  EXPECT_NE(p, OdDbFullSubentPath(b, OdDbSubentId(OdDb::kEdgeSubentType, 2)));
  EXPECT_EQ(p.leafId(), b);
  EXPECT_TRUE(OdDbFullSubentPath().leafId().isNull());

  OdHandleArray handles;
  handles.append(OdDbHandle(0x2A));
  const OdDbXrefFullSubentPath x(ab, handles, OdDbSubentId(OdDb::kEdgeSubentType, 0));
  EXPECT_EQ(x, OdDbXrefFullSubentPath(ab, handles, OdDbSubentId(OdDb::kEdgeSubentType, 0)));
  // The handles take part in the comparison: equal ids and an equal subentity are not enough.
  EXPECT_NE(x, OdDbXrefFullSubentPath(ab, OdHandleArray(), OdDbSubentId(OdDb::kEdgeSubentType, 0)));
}

// A host record laid out as an id path, a subentity id and more, read as a full path.
struct HostRecord {
  OdDbObjectIdArray path;
  OdDbSubentId subentId;
  OdGeMatrix3d transform;
};

TEST(SubentPath, RecordsWithTheSameFieldsReadAsAFullPath) {
  Drawing d;
  HostRecord rec;
  rec.path.append(d.addLine(d.db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 0, 0)));
  rec.subentId = OdDbSubentId(OdDb::kEdgeSubentType, 7);
  const void* start = &rec;
  const OdDbFullSubentPath* path = static_cast<const OdDbFullSubentPath*>(start);
  EXPECT_EQ(path->objectIds().size(), 1u);
  EXPECT_EQ(path->leafId(), rec.path[0]);
  EXPECT_EQ(path->subentId().type(), OdDb::kEdgeSubentType);
  EXPECT_EQ(path->subentId().index(), 7);
}

// Model space holds an outer reference (at (10, 0), scale 2) to block Outer, which holds an inner
// reference (at (5, 0), turned 90 degrees) to block Inner, which holds a line from (0, 0) to (1, 0).
class NestedBlocks : public ::testing::Test {
protected:
  void SetUp() override {
    inner = d.addBlock(L"Inner");
    line = d.addLine(inner, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    outer = d.addBlock(L"Outer");
    // The inner reference goes into Outer, not model space, so its position (5, 0) is in Outer's
    // coordinates and gets scaled and moved by the outer reference.
    innerRef = d.append(outer, reference(inner, OdGePoint3d(5, 0, 0), 1.0, M_PI / 2));
    outerRef = d.append(d.db->getModelSpaceId(), reference(outer, OdGePoint3d(10, 0, 0), 2.0, 0.0));
  }

  static OdDbBlockReferencePtr reference(const OdDbObjectId& block, const OdGePoint3d& at, double scale,
                                         double rotation) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    ref->setScaleFactors(OdGeScale3d(scale));
    ref->setRotation(rotation);
    return ref;
  }

  OdDbEntityPtr nested(const OdDbObjectIdArray& ids) {
    // The outer reference is asked whatever the ids hold, so a path that omits it or starts
    // elsewhere is still resolved from there. The default subentity id names no edge or vertex,
    // only the entity at the path's end.
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(outerRef.safeOpenObject());
    return ref->subentPtr(OdDbFullSubentPath(ids, OdDbSubentId()));
  }

  Drawing d;
  OdDbObjectId inner, outer, line, innerRef, outerRef;
};

TEST_F(NestedBlocks, SubentPtrGivesATransformedCopyOfTheNestedEntity) {
  OdDbEntityPtr ent = nested({outerRef, innerRef, line});
  OdDbLinePtr copy = OdDbLine::cast(ent);
  ASSERT_FALSE(copy.isNull());
  // The copy belongs to no database, so changing it could not alter the drawing.
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_TRUE(near(copy->startPoint(), OdGePoint3d(20, 0, 0)));
  // The end (1, 0) turns to (0, 1), moves to (5, 1) in Outer, doubles to (10, 2) and moves to (20,
  // 2).
  EXPECT_TRUE(near(copy->endPoint(), OdGePoint3d(20, 2, 0)));
  // The drawing's line is untouched.
  OdDbLinePtr original = OdDbLine::cast(line.safeOpenObject());
  EXPECT_TRUE(near(original->endPoint(), OdGePoint3d(1, 0, 0)));
}

TEST_F(NestedBlocks, PathsMayLeaveOutTheReferenceOrStartWithAViewport) {
  OdDbEntityPtr withoutSelf = nested({innerRef, line});
  ASSERT_FALSE(withoutSelf.isNull());
  EXPECT_TRUE(near(OdDbLine::cast(withoutSelf)->endPoint(), OdGePoint3d(20, 2, 0)));

  OdDbViewportPtr vp = OdDbViewport::createObject();
  const OdDbObjectId vpId = d.append(d.db->getPaperSpaceId(), vp);
  OdDbEntityPtr throughViewport = nested({vpId, outerRef, innerRef, line});
  ASSERT_FALSE(throughViewport.isNull());
  EXPECT_TRUE(near(OdDbLine::cast(throughViewport)->startPoint(), OdGePoint3d(20, 0, 0)));

  OdDbEntityPtr innerLevel = nested({outerRef, innerRef});
  ASSERT_FALSE(OdDbBlockReference::cast(innerLevel).isNull());
  // A reference at the end of the path is itself the entity copied, so only the outer placement
  // moves it: 5 x 2 + 10 = 20.
  EXPECT_TRUE(near(OdDbBlockReference::cast(innerLevel)->position(), OdGePoint3d(20, 0, 0)));
}

TEST_F(NestedBlocks, PathsThatDoNotLeadThroughTheBlocksNameNothing) {
  const OdDbObjectId stray = d.addLine(d.db->getModelSpaceId(), OdGePoint3d(), OdGePoint3d(1, 1, 0));
  // The line lies in Inner, so a path that skips the inner reference does not reach it from Outer.
  EXPECT_TRUE(nested({outerRef, line}).isNull());
  EXPECT_TRUE(nested({outerRef, stray}).isNull());
  // A line is no reference, so nothing can follow it in a path.
  EXPECT_TRUE(nested({outerRef, innerRef, line, line}).isNull());
  // The reference's own id alone names nothing nested in it.
  EXPECT_TRUE(nested({outerRef}).isNull());
  EXPECT_TRUE(nested({outerRef, OdDbObjectId(), line}).isNull());
}

TEST_F(NestedBlocks, AttributesOfANestedReferenceAreInItsSpace) {
  OdDbAttributePtr attr = OdDbAttribute::createObject();
  attr->setTextString(L"v");
  attr->setPosition(OdGePoint3d(1, 1, 0));
  {
    // The inner scope lets go of the reference opened for writing before nested() reads through
    // it.
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(innerRef.safeOpenObject(OdDb::kForWrite));
    ref->appendAttribute(attr);
  }
  OdDbTextPtr copy = OdDbText::cast(nested({outerRef, innerRef, attr->objectId()}));
  ASSERT_FALSE(copy.isNull());
  // Only the outer reference's transform applies: (1, 1) of Outer lies at (12, 2).
  EXPECT_TRUE(near(copy->position(), OdGePoint3d(12, 2, 0)));
}

TEST_F(NestedBlocks, CompoundTransformsComposeAlongThePath) {
  OdGeMatrix3d outerXform, innerXform;
  OdDbEntity::cast(outerRef.safeOpenObject())->getCompoundObjectTransform(outerXform);
  OdDbEntity::cast(innerRef.safeOpenObject())->getCompoundObjectTransform(innerXform);
  // Each matrix covers just its own reference's step, and the inner one stands on the right
  // because it applies first. The other order would give (5, 12) instead of (20, 2).
  EXPECT_TRUE(near((outerXform * innerXform) * OdGePoint3d(1, 0, 0), OdGePoint3d(20, 2, 0)));
}

}  // namespace
