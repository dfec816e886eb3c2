// What a style preview needs of the SDK: wblock of style records into a new drawing (told to event
// reactors), the audit of a style record, the view of a viewport configuration, and arrows by name.
#include "AbstractViewPE.h"
#include "DbAuditInfo.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbIdMapping.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "DbViewportTable.h"
#include "DbViewportTableRecord.h"
#include "DmUtil.h"
#include "../OdTestUtil.h"
#include "RxEvent.h"

namespace {

// Returns the id the table hands out for the new record. Both smart pointers let go when the
// function returns, so a caller can open the style again by that id, as the audit test does for
// write.
OdDbObjectId addStyle(OdDbDatabase* db, const OdString& name, double txt) {
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject(OdDb::kForWrite).get());
  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  rec->setName(name);
  rec->setDimtxt(txt);
  return table->add(rec.get());
}

// Fill watched before the clone starts: copies gets one entry per watched id, in the same order,
// and a null id where the map has no pair for it. The caller owns the object, which lives on the
// stack.
struct CloneWatch : OdStaticRxObject<OdRxEventReactor> {
  void beginDeepClone(OdDbDatabase* dest, OdDbIdMapping&) override { destinations.push_back(dest); }
  void endDeepClone(OdDbIdMapping& map) override {
    for (OdDbObjectId key : watched) {
      // The pair goes in with only its key set; compute looks the key up and fills in the value,
      // the id of the copy.
      OdDbIdPair pair(key);
      copies.push_back(map.compute(pair) ? pair.value() : OdDbObjectId());
    }
  }
  std::vector<OdDbObjectId> watched, copies;
  std::vector<OdDbDatabase*> destinations;
};

}  // namespace

TEST(DimStyleWblock, Records_CopiedIntoANewDrawing_ReplacingAStandardOne_ReactorsTold) {
  OdDbDatabasePtr src = OdDbDatabase::createObject();
  const OdDbObjectId standard = src->getDimStyleStandardId();
  {
    // The inner scope closes the record before wblock has to read it. The height of 2.5 set here
    // is what later shows that the copy's values arrived.
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(standard.openObject(OdDb::kForWrite).get());
    r->setDimtxt(2.5);
  }
  const OdDbObjectId sub = addStyle(src, L"Standard$0", 0.5);
  CloneWatch watch;
  watch.watched = {standard, sub};
  odrxEvent()->addReactor(&watch);
  OdDbObjectIdArray ids;
  ids.append(standard);
  ids.append(sub);
  OdDbDatabasePtr out = src->wblock(ids, OdGePoint3d::kOrigin);
  // The reactor is a local, so it must be off the list before the first ASSERT: a failing ASSERT
  // returns from the test and would leave a dangling pointer registered.
  odrxEvent()->removeReactor(&watch);
  ASSERT_FALSE(out.isNull());
  // Two watched ids give two copies only if endDeepClone came once; a second call would make it
  // four.
  ASSERT_EQ(watch.copies.size(), 2u);
  ASSERT_EQ(watch.destinations.size(), 1u);
  EXPECT_EQ(watch.destinations[0], out.get());
  // The standard record of the new drawing took the copy's values; the sub-style is new.
  EXPECT_EQ(watch.copies[0], out->getDimStyleStandardId());
  OdDbDimStyleTableRecordPtr copy0 = OdDbDimStyleTableRecord::cast(watch.copies[0].openObject().get());
  EXPECT_EQ(copy0->dimtxt(), 2.5);
  OdDbDimStyleTableRecordPtr copy1 = OdDbDimStyleTableRecord::cast(watch.copies[1].openObject().get());
  ASSERT_FALSE(copy1.isNull());
  EXPECT_EQ(copy1->getName(), OdString(L"Standard$0"));
  EXPECT_EQ(copy1->database(), out.get());
  // The source is unchanged.
  EXPECT_EQ(OdDbDimStyleTableRecord::cast(sub.openObject().get())->database(), src.get());

  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbObjectIdArray mixed;
  mixed.append(sub);
  // One id of the source and one of another drawing: a single foreign id makes the whole call
  // fail.
  mixed.append(other->getDimStyleStandardId());
  EXPECT_EQ(odtest::errorOf([&] { src->wblock(mixed, OdGePoint3d::kOrigin); }), eWrongDatabase);
  // These ids were copied from the origin above, so the base point alone causes the error.
  EXPECT_EQ(odtest::errorOf([&] { src->wblock(ids, OdGePoint3d(1, 0, 0)); }), eNotImplementedYet);
}

TEST(DimStyleWblock, Audit_ClearsReferencesThatDoNotOpen_OnlyWhenFixing) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  const OdDbObjectId s = addStyle(db, L"A", 0.18);
  OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::cast(s.openObject(OdDb::kForWrite).get());
  // The id is not null but belongs to another drawing, which the audit counts as one error.
  r->setDimtxsty(other->getTextStyleStandardId());
  OdDbAuditInfo look;
  r->audit(&look);
  EXPECT_EQ(look.numErrors(), 1);
  EXPECT_FALSE(r->dimtxsty().isNull());
  OdDbAuditInfo fix;
  fix.setFixErrors(true);
  fix.setPrintDest(OdAuditInfo::kSilent);
  // The first audit left the reference in place, so the same record still has one error to fix.
  r->audit(&fix);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_TRUE(r->dimtxsty().isNull());
}

TEST(DimStyleWblock, ViewportConfiguration_SetViewAndZoomToWhatModelSpaceHolds) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(2, 1, 0));
    // The line's box runs from 2,1 to 12,6: 10 wide, 5 high, centred on 7,3.5.
    line->setEndPoint(OdGePoint3d(12, 6, 0));
    ms->appendOdDbEntity(line.get());
  }
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
  OdDbViewportTableRecordPtr vp =
      OdDbViewportTableRecord::cast(table->getActiveViewportId().openObject(OdDb::kForWrite).get());
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp.get());
  ASSERT_FALSE(view.isNull());
  // The equal width and height make the view square, a shape the zoom below keeps.
  view->setView(vp.get(), OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 100, 100, false);
  EXPECT_EQ(vp->width(), 100.0);
  EXPECT_EQ(vp->viewTwist(), 0.0);
  view->setUcs(vp.get(), OdDb::kTopView, nullptr);
  EXPECT_EQ(vp->ucsOrthographic(), OdDb::kTopView);
  OdGeBoundBlock3d extents;
  ASSERT_TRUE(view->viewExtents(vp.get(), extents));
  ASSERT_TRUE(view->zoomExtents(vp.get(), &extents, 1.02));
  EXPECT_NEAR(vp->centerPoint().x, 7.0, 1e-9);
  EXPECT_NEAR(vp->centerPoint().y, 3.5, 1e-9);
  // A square view: the wider side of the 10 x 5 box sets the size.
  EXPECT_NEAR(vp->width(), 10.2, 1e-9);
  EXPECT_NEAR(vp->height(), 10.2, 1e-9);
  // Up along world X, seen from above: a quarter turn.
  view->setView(vp.get(), OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 10, 10, false);
  EXPECT_TRUE(view->upVector(vp.get()).isEqualTo(OdGeVector3d::kXAxis));
}

TEST(DimStyleWblock, Arrows_ByName_BuiltInBlocksMadeOnce) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId oblique = OdDmUtil::getArrowId(L"_Oblique", db.get());
  ASSERT_FALSE(oblique.isNull());
  // Case and the leading underscore do not matter, and asking again finds the first block.
  EXPECT_EQ(OdDmUtil::getArrowId(L"OBLIQUE", db.get()), oblique);
  EXPECT_EQ(OdDmUtil::arrowName(oblique), OdString(L"OBLIQUE"));
  EXPECT_TRUE(OdDmUtil::isBuiltInArrow(OdDmUtil::arrowName(oblique)));
  // An empty name counts as built in, and it pairs with the null id in both directions below.
  EXPECT_TRUE(OdDmUtil::isBuiltInArrow(OdString()));
  EXPECT_TRUE(OdDmUtil::arrowName(OdDbObjectId()).isEmpty());
  EXPECT_TRUE(OdDmUtil::getArrowId(OdString(), db.get()).isNull());
  // An unknown name gives a null id until the drawing has a block called that.
  EXPECT_TRUE(OdDmUtil::getArrowId(L"Mine", db.get()).isNull());
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr mine = OdDbBlockTableRecord::createObject();
  mine->setName(L"Mine");
  const OdDbObjectId mineId = blocks->add(mine.get());
  // Closes the block table, open for write until here, before getArrowId looks for the name.
  blocks.release();
  EXPECT_EQ(OdDmUtil::getArrowId(L"Mine", db.get()), mineId);
  EXPECT_EQ(OdDmUtil::arrowName(mineId), OdString(L"Mine"));
  EXPECT_FALSE(OdDmUtil::isBuiltInArrow(L"Mine"));
}
