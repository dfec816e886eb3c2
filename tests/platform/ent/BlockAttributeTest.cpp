// Attributes owned by block references, and the attribute definitions of their blocks.
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbIdMapping.h"
#include "Gi/GiRecorder.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// Block "Tagged" holds a line from (0, 0) to (2, 0), a variable definition "NAME" at (0, 1) and a
// constant definition "KIND" valued "pump" at (0, 2). Model space holds a reference to it at
// (10, 0), turned 90 degrees, with one attribute made from the variable definition.
class Attributes : public ::testing::Test {
protected:
  // Runs before each test, so every one starts from a fresh drawing. The order matters: the block
  // and its definitions come first, the reference is placed and turned before its transform is
  // used, and it is in model space before it takes an attribute, since appendAttribute refuses a
  // reference without a database.
  void SetUp() override {
    block = d.addBlock(L"Tagged");
    d.addLine(block, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    nameDef = d.append(block, definition(L"NAME", L"?", OdGePoint3d(0, 1, 0), false));
    d.append(block, definition(L"KIND", L"pump", OdGePoint3d(0, 2, 0), true));

    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(OdGePoint3d(10, 0, 0));
    ref->setRotation(M_PI / 2);
    refId = d.append(d.db->getModelSpaceId(), ref);
    OdDbAttributePtr attr = OdDbAttribute::createObject();
    // Tag, height and placement come from the definition, moved by the reference's transform. The
    // text is set afterwards so that "P-101" stands instead of the definition's "?".
    attr->setAttributeFromBlock(OdDbAttributeDefinition::cast(nameDef.safeOpenObject()), ref->blockTransform());
    attr->setTextString(L"P-101");
    attrId = ref->appendAttribute(attr);
  }

  // Builds a definition that is in no block yet; the caller appends it. The prompt is derived from
  // the tag, giving "Value of NAME", and the height of 0.5 enters the expected extents below.
  static OdSmartPtr<OdDbAttributeDefinition> definition(const OdString& tag, const OdString& value,
                                                        const OdGePoint3d& at, bool constant) {
    OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::createObject();
    def->setTag(tag);
    def->setPrompt(L"Value of " + tag);
    def->setTextString(value);
    def->setPosition(at);
    def->setHeight(0.5);
    def->setConstant(constant);
    return def;
  }

  // Each call opens the reference anew, and a pointer used within one statement is closed at its
  // end. That lets a test write through one call and read the result through the next.
  OdDbBlockReferencePtr ref(OdDb::OpenMode mode = OdDb::kForRead) {
    return OdDbBlockReference::cast(refId.safeOpenObject(mode));
  }
  // The second argument lets an erased attribute be opened as well.
  OdDbAttributePtr attribute() { return OdDbAttribute::cast(attrId.safeOpenObject(OdDb::kForRead, true)); }

  // Collects the ids in the iterator's order, so comparisons with it check the sequence as well as
  // the contents.
  std::vector<OdDbObjectId> listed() {
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = ref()->attributeIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    return ids;
  }

  Drawing d;
  // Ids are kept rather than open pointers, so a test can open any of these objects for writing
  // without meeting one still held open by the fixture.
  OdDbObjectId block, nameDef, refId, attrId;
};

TEST_F(Attributes, AnAttributeTakesItsDefinitionPlacedByTheBlockTransform) {
  OdDbAttributePtr attr = attribute();
  EXPECT_EQ(attr->ownerId(), refId);
  EXPECT_EQ(attr->tag(), OdString(L"NAME"));
  EXPECT_EQ(attr->textString(), OdString(L"P-101"));
  EXPECT_FALSE(attr->isConstant());
  // The definition's (0, 1) turned by 90 degrees is (-1, 0), and the reference's position (10, 0)
  // brings it to (9, 0).
  EXPECT_TRUE(near(attr->position(), OdGePoint3d(9, 0, 0)));
  EXPECT_NEAR(attr->rotation(), M_PI / 2, kTol);
  EXPECT_NEAR(attr->height(), 0.5, kTol);
  EXPECT_EQ(listed(), std::vector<OdDbObjectId>{attrId});
}

TEST_F(Attributes, AttributesMoveAndAreErasedWithTheirReference) {
  ASSERT_EQ(ref(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0))), eOk);
  EXPECT_TRUE(near(attribute()->position(), OdGePoint3d(9, 5, 0)));

  ASSERT_EQ(ref(OdDb::kForWrite)->erase(), eOk);
  // Erasing the reference alone has to mark its attribute erased too, and taking the erasure back
  // restores both.
  EXPECT_TRUE(attrId.isErased());
  {
    // An erased object opens only when asked for with the second argument. The braces close the
    // reference before the attribute's state is checked.
    OdDbBlockReferencePtr erased = OdDbBlockReference::cast(refId.safeOpenObject(OdDb::kForWrite, true));
    ASSERT_EQ(erased->erase(false), eOk);
  }
  EXPECT_FALSE(attrId.isErased());
}

TEST_F(Attributes, PropertiesSetWithSubentitiesReachTheAttributes) {
  ref(OdDb::kForWrite)->setColorIndex(4, true);
  EXPECT_EQ(attribute()->colorIndex(), 4);
  // With false the color goes to the reference alone, so the attribute keeps the 4 it got from the
  // call before.
  ref(OdDb::kForWrite)->setColorIndex(2, false);
  EXPECT_EQ(attribute()->colorIndex(), 4);
}

TEST_F(Attributes, UndoOfAnAppendTakesTheAttributeOut) {
  // The record begins after the fixture's own work, so undoing it takes back the second attribute
  // and leaves the first in place.
  d.db->startUndoRecord();
  OdDbAttributePtr second = OdDbAttribute::createObject();
  second->setTextString(L"extra");
  const OdDbObjectId secondId = ref(OdDb::kForWrite)->appendAttribute(second);
  // The new attribute is closed before the undo, which has to change it.
  second.release();
  EXPECT_EQ(listed(), (std::vector<OdDbObjectId>{attrId, secondId}));
  d.db->undo();
  EXPECT_EQ(listed(), std::vector<OdDbObjectId>{attrId});
}

TEST_F(Attributes, AppendNeedsAReferenceInADrawing) {
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  OdDbAttributePtr attr = OdDbAttribute::createObject();
  // Both refusals come as exceptions with their own codes, and a refused attribute stays outside
  // any database, so the caller can still use it elsewhere.
  EXPECT_EQ(errorOf([&] { loose->appendAttribute(attr); }), eNoDatabase);
  EXPECT_EQ(errorOf([&] { ref(OdDb::kForWrite)->appendAttribute(nullptr); }), eNullEntityPointer);
  EXPECT_FALSE(attr->isDBRO());
}

TEST_F(Attributes, ExplodeGivesTheDefinitionsNotTheAttributes) {
  OdRxObjectPtrArray parts;
  ASSERT_EQ(ref()->explode(parts), eOk);
  // The line and the two definitions come out in block order, which puts "NAME" at index 1. The
  // attribute "P-101" is not among them, and the definition is already moved into place by the
  // reference's transform.
  ASSERT_EQ(parts.size(), 3u);
  OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(parts[1]);
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def->tag(), OdString(L"NAME"));
  EXPECT_TRUE(near(def->position(), OdGePoint3d(9, 0, 0)));
}

TEST_F(Attributes, ExtentsAndSnapsIncludeTheVisibleAttributes) {
  OdGeExtents3d ext;
  ASSERT_EQ(ref()->getGeomExtents(ext), eOk);
  // "P-101" (5 characters, height 0.5) reads upwards from (9, 0); its descent reaches x = 9.1.
  EXPECT_NEAR(ext.maxPoint().y, 2.0, kTol);
  // The constant "pump" at (0, 2) lands at (8, 0). Turned text has its top towards negative x, so
  // its height of 0.5 reaches x = 7.5. The line becomes (10, 0) to (10, 2), which sets the right
  // edge.
  EXPECT_NEAR(ext.minPoint().x, 10 - 2 - 0.5, kTol);
  EXPECT_NEAR(ext.maxPoint().x, 10.0, kTol);
  OdGePoint3dArray snaps;
  ref()->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  // The attribute adds its own insertion point to the reference's results, in second place.
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_TRUE(near(snaps[1], OdGePoint3d(9, 0, 0)));

  OdDbAttributePtr attr = OdDbAttribute::cast(attrId.safeOpenObject(OdDb::kForWrite));
  attr->setInvisible(true);
  // Closing the attribute ends the write before the reference is asked again. The point list is
  // emptied too, so that only points found with the attribute hidden are counted.
  attr.release();
  snaps.clear();
  ref()->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  EXPECT_EQ(snaps.size(), 1u);
  // A negative distance means no hit, even though the point lies just 0.1 along the hidden text
  // from its start.
  EXPECT_LT(attribute()->pickDistance(OdGePoint3d(9, 0.1, 0), OdGeVector3d::kZAxis), 0.0);
}

TEST_F(Attributes, DrawingShowsConstantValuesAndAttributesButNotVariableDefinitions) {
  OdGiRecorder rec;
  rec.draw(ref());
  std::vector<OdString> texts;
  for (const OdGiRecordedPrimitive& p : rec.primitives())
    if (p.kind == OdGiRecordedPrimitive::Kind::kText) texts.push_back(p.text);
  // The block's contents are drawn before the attributes, hence "pump" first. Neither the variable
  // definition's tag nor its "?" appears.
  EXPECT_EQ(texts, (std::vector<OdString>{OdString(L"pump"), OdString(L"P-101")}));

  OdGiRecorder alone;
  alone.draw(OdDbAttributeDefinition::cast(nameDef.safeOpenObject()));
  ASSERT_EQ(alone.primitives().size(), 1u);
  // Drawn by itself rather than through a reference, a variable definition shows its tag instead
  // of its value.
  EXPECT_EQ(alone.primitives()[0].text, OdString(L"NAME"));
}

TEST_F(Attributes, DeepCloneCopiesTheAttributesWithTheReference) {
  OdDbIdMapping map;
  d.db->deepCloneObjects({refId}, d.db->getModelSpaceId(), map);
  OdDbIdPair pair(refId);
  // The map pairs each source id with the id of its copy; compute fills in the value and returns
  // false for an object that was not cloned.
  ASSERT_TRUE(map.compute(pair));
  OdDbBlockReferencePtr copy = OdDbBlockReference::cast(pair.value().safeOpenObject());
  OdDbObjectIteratorPtr it = copy->attributeIterator();
  ASSERT_FALSE(it->done());
  // The copied attribute is a new object owned by the new reference, not a second link to the old
  // one, and the original's list stays as it was.
  EXPECT_NE(it->objectId(), attrId);
  OdDbAttributePtr attr = OdDbAttribute::cast(it->objectId().safeOpenObject());
  EXPECT_EQ(attr->ownerId(), copy->objectId());
  EXPECT_EQ(attr->textString(), OdString(L"P-101"));
  it->step();
  EXPECT_TRUE(it->done());
  EXPECT_EQ(listed(), std::vector<OdDbObjectId>{attrId});
}

TEST_F(Attributes, CopiesOfDefinitionsAndAttributesAreIndependent) {
  OdSmartPtr<OdDbAttributeDefinition> def = OdDbAttributeDefinition::cast(nameDef.safeOpenObject()->clone());
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def->prompt(), OdString(L"Value of NAME"));
  // The source is opened again by its id, so the check reads what the drawing holds and not the
  // changed copy.
  def->setTag(L"OTHER");
  EXPECT_EQ(OdDbAttributeDefinition::cast(nameDef.safeOpenObject())->tag(), OdString(L"NAME"));

  OdDbAttributePtr copy = OdDbAttribute::cast(attribute()->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->tag(), OdString(L"NAME"));
  EXPECT_FALSE(copy->isDBRO());
  copy->setTextString(L"changed");
  EXPECT_EQ(attribute()->textString(), OdString(L"P-101"));
  // A copy of the reference owns no attributes.
  OdDbBlockReferencePtr refCopy = OdDbBlockReference::cast(ref()->clone());
  EXPECT_TRUE(refCopy->attributeIterator()->done());
}

}  // namespace
