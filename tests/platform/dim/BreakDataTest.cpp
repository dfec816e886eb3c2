/*
 * Checks the record that keeps a dimension's breaks: a list of references, each naming a crossing
 * entity or holding two fixed points. The fixture files such a record in the dimension's extension
 * dictionary and hands out its id, and most tests reopen it by that id in the mode they need. They
 * cover order and fields, write access, undo, and the independence of a clone, which is tested
 * outside the database.
 */
#include "DbBreakData.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "DimAssocTestUtil.h"
#include "../OdTestUtil.h"
#include <functional>

using namespace assoctest;

namespace {

// Builds a dynamic reference: it names the first edge of the breaking entity and sets no points.
// The line index of -1 must come back unchanged.
OdDbBreakPointRefPtr crossingBreak(const OdDbObjectId& breaker) {
  OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
  ref->setPointType(OdDbBreakPointRef::kDynamic);
  ref->setLineIndex(-1);
  ref->setBreakPointId(OdDbXrefFullSubentPath(pathOf({breaker}), OdHandleArray(),
                                              OdDbSubentId(OdDb::kEdgeSubentType, 0)));
  return ref;
}

// Builds the static kind, which names no entity: the gap is given by two points on the dimension
// line with the given index.
OdDbBreakPointRefPtr twoPointBreak(int lineIndex, const OdGePoint3d& p1, const OdGePoint3d& p2) {
  OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
  ref->setPointType(OdDbBreakPointRef::kStatic2Point);
  ref->setLineIndex(lineIndex);
  ref->setBreakPoint(p1);
  ref->setBreakPoint2(p2);
  return ref;
}

using odtest::errorOf;

// Members are initialised in the order they are declared, so db must stay first: both ids come
// from adding objects to it.
class BreakData : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId dimId = appendToModelSpace(db, OdDbRotatedDimension::createObject());
  OdDbObjectId lineId = appendToModelSpace(db, OdDbLine::createObject());

  // A record under "ACAD_BREAKDATA" of the dimension, as the split command files it.
  OdDbObjectId fileRecord() {
    OdDbObjectPtr dim = dimId.safeOpenObject(OdDb::kForWrite);
    // The dictionary has to exist before its id can be opened below, and creating it changes the
    // dimension, hence the open for write.
    dim->createExtensionDictionary();
    OdDbBreakDataPtr record = OdDbBreakData::createObject();
    // Set while the record is not yet in the database; once it is filed, this call needs the
    // record open for write.
    record->setDimObjId(dimId);
    return openAs<OdDbDictionary>(dim->extensionDictionary(), OdDb::kForWrite)->setAt(L"ACAD_BREAKDATA", record);
  }
};

TEST_F(BreakData, AddGetDelete_KeepsReferencesInOrderWithTheirFields) {
  OdDbObjectId recordId = fileRecord();
  OdDbBreakDataPtr record = openAs<OdDbBreakData>(recordId, OdDb::kForWrite);
  EXPECT_EQ(record->dimObjId(), dimId);
  ASSERT_EQ(record->addBreakPointRef(crossingBreak(lineId)), eOk);
  ASSERT_EQ(record->addBreakPointRef(twoPointBreak(1, OdGePoint3d(1, 2, 0), OdGePoint3d(3, 4, 0))), eOk);
  // A null reference is reported through the return value and not stored: the count below stays at
  // two.
  EXPECT_EQ(record->addBreakPointRef(OdDbBreakPointRefPtr()), eNullObjectPointer);
  // Ends the write access before the record is opened again for reading.
  record.release();

  OdDbBreakPointRefPtrArray refs;
  ASSERT_EQ(openAs<OdDbBreakData>(recordId)->getBreakPointRef(refs), eOk);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0]->pointType(), OdDbBreakPointRef::kDynamic);
  EXPECT_EQ(refs[0]->lineIndex(), -1);
  EXPECT_EQ(refs[0]->getBreakPointId().objectIds().first(), lineId);
  EXPECT_EQ(refs[0]->getBreakPointId().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, 0));
  EXPECT_EQ(refs[1]->pointType(), OdDbBreakPointRef::kStatic2Point);
  EXPECT_EQ(refs[1]->lineIndex(), 1);
  EXPECT_EQ(refs[1]->breakPoint(), OdGePoint3d(1, 2, 0));
  EXPECT_EQ(refs[1]->breakPoint2(), OdGePoint3d(3, 4, 0));

  ASSERT_EQ(openAs<OdDbBreakData>(recordId, OdDb::kForWrite)->deleteAllBreakPointRefs(), eOk);
  // Reuses the array that still holds two references, so it also shows that getBreakPointRef
  // replaces the contents and does not append.
  ASSERT_EQ(openAs<OdDbBreakData>(recordId)->getBreakPointRef(refs), eOk);
  EXPECT_TRUE(refs.isEmpty());
}

TEST_F(BreakData, Changes_OfAResidentRecordNeedItOpenForWrite) {
  OdDbObjectId recordId = fileRecord();
  OdDbBreakDataPtr record = openAs<OdDbBreakData>(recordId, OdDb::kForRead);
  // The lambda drops the return value, so the error must arrive as an exception, unlike the null
  // reference in the test above.
  EXPECT_EQ(errorOf([&] { record->addBreakPointRef(crossingBreak(lineId)); }), eNotOpenForWrite);
  EXPECT_EQ(errorOf([&] { record->deleteAllBreakPointRefs(); }), eNotOpenForWrite);
  // Passes the line's id, not the dimension's, so that a change slipping through would show in the
  // last check.
  EXPECT_EQ(errorOf([&] { record->setDimObjId(lineId); }), eNotOpenForWrite);
  OdDbBreakPointRefPtrArray refs;
  record->getBreakPointRef(refs);
  EXPECT_TRUE(refs.isEmpty());
  EXPECT_EQ(record->dimObjId(), dimId);
}

TEST_F(BreakData, Undo_BringsDeletedReferencesBack) {
  OdDbObjectId recordId = fileRecord();
  // Added before the undo record starts, so that undo takes back only the deletion. Inside the
  // record the addition would be undone too, leaving no references.
  openAs<OdDbBreakData>(recordId, OdDb::kForWrite)->addBreakPointRef(crossingBreak(lineId));
  db->startUndoRecord();
  openAs<OdDbBreakData>(recordId, OdDb::kForWrite)->deleteAllBreakPointRefs();
  db->undo();
  OdDbBreakPointRefPtrArray refs;
  openAs<OdDbBreakData>(recordId)->getBreakPointRef(refs);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0]->getBreakPointId().objectIds().first(), lineId);
}

TEST_F(BreakData, Clone_HasItsOwnReferences) {
  OdDbBreakDataPtr record = OdDbBreakData::createObject();
  record->setDimObjId(dimId);
  record->addBreakPointRef(twoPointBreak(0, OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0)));
  // Neither record was added to a database, so both can be changed without being opened for write.
  OdDbBreakDataPtr copy = OdDbBreakData::cast(record->clone().get());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->dimObjId(), dimId);
  OdDbBreakPointRefPtrArray mine, theirs;
  record->getBreakPointRef(mine);
  copy->getBreakPointRef(theirs);
  ASSERT_EQ(theirs.size(), 1u);
  // Equal contents are not enough: the clone must hold reference objects of its own, or moving a
  // point in one record would move it in the other.
  EXPECT_NE(theirs[0].get(), mine[0].get());
  theirs[0]->setBreakPoint(OdGePoint3d(9, 9, 0));
  copy->deleteAllBreakPointRefs();
  EXPECT_EQ(mine[0]->breakPoint(), OdGePoint3d(1, 0, 0));
  // Fetched again because the array filled earlier cannot tell whether emptying the copy also
  // emptied the original.
  record->getBreakPointRef(mine);
  EXPECT_EQ(mine.size(), 1u);
}

}  // namespace
