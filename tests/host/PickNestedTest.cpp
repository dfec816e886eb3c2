// Picks of the entity under the pick box: nearest first, through the filters, nested into block
// references for Nentsel, and through the viewports of a layout.
#include "ServicesTestUtil.h"
#include "AbstractViewPE.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "DbViewport.h"
#include "DbBlockTable.h"
#include "KyGeomUtils.h"
#include "KyPick.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"

using namespace services;

namespace {

class PickServicesTest : public ServicesFixture {
protected:
  int entsel(CKySelectionSet& set, const char* line) {
    Script({line});
    OdGePoint3d at;
    bool picked = false;
    return io()->Entsel(CKyString("Select object"), &set, 0, at, picked);
  }
  int nentsel(CKySelectionSet& set, const char* line) {
    Script({line});
    OdGePoint3d at;
    containers.clear();
    return io()->Nentsel(CKyString("Select object"), &set, 0, at, nullptr, blockTransform, containers);
  }
  OdDbFullSubentPath pickedPath(const CKySelectionSet& set) {
    CKySelectionData* data = set.GetSelectionData(set.GetFirstId());
    return data && data->HasSubentPaths() ? data->GetSubentPaths().front() : OdDbFullSubentPath();
  }
  OdDbObjectId layer(const wchar_t* name) {
    OdSmartPtr<OdDbLayerTable> table = OdDbLayerTable::cast(db()->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdSmartPtr<OdDbLayerTableRecord> rec = OdDbLayerTableRecord::createObject();
    rec->setName(name);
    return table->add(rec);
  }
  void putOnLayer(const OdDbObjectId& entity, const OdDbObjectId& layerId) {
    odOpen<OdDbEntity>(entity, OdDb::kForWrite)->setLayer(layerId);
  }

  OdGeMatrix3d blockTransform;
  OdDbObjectIdArray containers;
};

// Records what the host asks a pick filter and refuses one object.
class RecordingFilter : public CKySelectionSetFilter {
public:
  mutable std::vector<OdDbFullSubentPath> paths;
  mutable std::vector<OdGeMatrix3d> transforms;
  mutable std::vector<OdDbObjectId> ids;
  OdDbObjectId refused;
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CKySelectionData&) const override {
    paths.push_back(path);
    transforms.push_back(xform);
    return path.leafId() != refused;
  }
  bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d&, const CKySelectionData&) const override {
    ids.push_back(id);
    return id != refused;
  }
};

TEST_F(PickServicesTest, TheNearestShownObjectThatTheFiltersAcceptIsPicked) {
  const OdDbObjectId low = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId high = addLine(OdGePoint3d(0, 0.4, 0), OdGePoint3d(10, 0.4, 0));
  const OdDbObjectId ring = addCircle(OdGePoint3d(5, -2.1, 0), 2);  // its top at (5,-0.1)
  CKySelectionSetImpl set;
  EXPECT_EQ(entsel(set, "5,0.15"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), low);
  EXPECT_EQ(entsel(set, "5,0.3"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), high);
  EXPECT_EQ(set.GetCount(), 1);

  // The class filter passes over the nearer line for the circle within the box.
  set.AddClassFilter(OdDbCircle::desc());
  EXPECT_EQ(entsel(set, "5,0.05"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), ring);
  set.ClearClassFilters();

  // A pick filter that refuses the nearest leaves the next one within the box.
  RecordingFilter filter;
  filter.refused = low;
  set.SetFilter(&filter);
  EXPECT_EQ(entsel(set, "5,0.12"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), ring);
  set.SetFilter(nullptr);
  EXPECT_TRUE(filter.paths.empty());  // not nested: asked by id
  EXPECT_EQ(filter.ids.front(), low);

  // Hidden layers and invisible objects are not picked.
  const OdDbObjectId off = layer(L"Off");
  putOnLayer(high, off);
  odOpen<OdDbLayerTableRecord>(off, OdDb::kForWrite)->setIsOff(true);
  odOpen<OdDbEntity>(ring, OdDb::kForWrite)->setVisibility(OdDb::kInvisible);
  EXPECT_EQ(entsel(set, "5,0.3"), kResultError);
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_FALSE(set.HasPick());
}

TEST_F(PickServicesTest, TheDocumentSetsFilterIsAskedDuringAPick) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  RecordingFilter filter;
  filter.refused = line;
  document()->GetSelectionSet()->SetFilter(&filter);
  CKySelectionSetImpl set;
  EXPECT_EQ(entsel(set, "5,0"), kResultError);
  EXPECT_TRUE(set.HasPick());
  document()->GetSelectionSet()->SetFilter(nullptr);
  EXPECT_EQ(entsel(set, "5,0"), kResultNormal);
}

class NestedPickTest : public PickServicesTest {
protected:
  void SetUp() override {
    PickServicesTest::SetUp();
    // I: a unit circle; B: a line from (0,0) to (2,0) and I at (1,1). B at (70,0), turned a quarter:
    // its line runs from (70,0) to (70,2), the circle is centred at (69,1).
    const OdDbObjectId inner = addBlock(L"I");
    innerCircle = addCircle(OdGePoint3d(0, 0, 0), 1, inner);
    const OdDbObjectId outer = addBlock(L"B");
    blockLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), outer);
    innerRef = addReference(inner, OdGePoint3d(1, 1, 0), 0.0, outer);
    outerRef = addReference(outer, OdGePoint3d(70, 0, 0), kPi / 2);
  }
  OdDbObjectId innerCircle, blockLine, innerRef, outerRef;
};

TEST_F(NestedPickTest, NentselGivesTheInnermostEntityWithItsPathTransformAndContainers) {
  CKySelectionSetImpl set;
  ASSERT_EQ(nentsel(set, "70.1,1.5"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), blockLine);
  EXPECT_TRUE(pickedPath(set).objectIds() == ids({outerRef, blockLine}));
  EXPECT_EQ(pickedPath(set).subentId().type(), OdDb::kNullSubentType);
  EXPECT_TRUE(containers == ids({outerRef}));
  EXPECT_TRUE(samePoint(blockTransform * OdGePoint3d(2, 0, 0), OdGePoint3d(70, 2, 0)));

  ASSERT_EQ(nentsel(set, "68.1,1.0"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), innerCircle);
  EXPECT_TRUE(pickedPath(set).objectIds() == ids({outerRef, innerRef, innerCircle}));
  EXPECT_TRUE(containers == ids({innerRef, outerRef}));  // innermost first
  EXPECT_TRUE(samePoint(blockTransform * OdGePoint3d(1, 0, 0), OdGePoint3d(69, 2, 0)));
  EXPECT_TRUE(blockTransform.isEqualTo(CKyGeomUtils::GetTransform(pickedPath(set))));
  EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(NestedPickTest, EntselTakesTheBlockReferenceAsAWhole) {
  CKySelectionSetImpl set;
  ASSERT_EQ(entsel(set, "68.1,1.0"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), outerRef);
  // A class filter on lines admits the nested line of a nested pick, not the reference.
  set.AddClassFilter(OdDbLine::desc());
  EXPECT_EQ(entsel(set, "70.1,1.5"), kResultError);
  EXPECT_EQ(nentsel(set, "70.1,1.5"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), blockLine);
}

TEST_F(NestedPickTest, APickFilterSeesTheNestedPathAndItsTransform) {
  RecordingFilter filter;
  filter.refused = blockLine;
  CKySelectionSetImpl set;
  set.SetFilter(&filter);
  // The refused line lies nearest; the circle of the nested block is within the box as well.
  EXPECT_EQ(nentsel(set, "69.95,1.6"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), innerCircle);
  ASSERT_EQ(filter.paths.size(), 2u);
  EXPECT_TRUE(filter.paths[0].objectIds() == ids({outerRef, blockLine}));
  EXPECT_TRUE(samePoint(filter.transforms[0] * OdGePoint3d(2, 0, 0), OdGePoint3d(70, 2, 0)));
  EXPECT_TRUE(filter.paths[1].objectIds() == ids({outerRef, innerRef, innerCircle}));
}

TEST_F(NestedPickTest, EntitiesOnLayerZeroShowWithTheirReference) {
  // The block's line is on layer 0; with 0 turned off it still shows through the reference.
  putOnLayer(blockLine, db()->getLayerZeroId());
  odOpen<OdDbLayerTableRecord>(db()->getLayerZeroId(), OdDb::kForWrite)->setIsOff(true);
  const OdDbObjectId shown = layer(L"Shown");
  putOnLayer(outerRef, shown);
  CKySelectionSetImpl set;
  EXPECT_EQ(nentsel(set, "70.1,1.5"), kResultNormal);
  // A hidden reference hides what it holds.
  odOpen<OdDbLayerTableRecord>(shown, OdDb::kForWrite)->setIsFrozen(true);
  EXPECT_EQ(nentsel(set, "70.1,1.5"), kResultError);
}

// A layout with a viewport that shows model space at half size (addViewport), a line in model space
// and one on paper.
class ViewportPickTest : public PickServicesTest {
protected:
  void SetUp() override {
    PickServicesTest::SetUp();
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    viewport = addViewport();
    paperLine = addLine(OdGePoint3d(130, 90, 0), OdGePoint3d(140, 90, 0), db()->getPaperSpaceId());
  }
  OdDbObjectId line, viewport, paperLine;
};

TEST_F(ViewportPickTest, APickInsideAViewportReachesModelSpaceThroughIt) {
  CKySelectionSetImpl set;
  // The pick box is measured on paper: 0.25 there is 0.5 in the model the viewport shows at half size.
  EXPECT_EQ(nentsel(set, "101,100.1"), kResultError);
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_TRUE(set.HasPick());
  ASSERT_EQ(set.GetViewportSelections().size(), 1u);
  const CKySelectionSet::ViewportSelection& through = set.GetViewportSelections().front();
  EXPECT_EQ(through.viewportId, viewport);
  ASSERT_TRUE(through.selection);
  EXPECT_EQ(through.selection->GetFirstId(), line);
  CKySelectionData* data = through.selection->GetSelectionData(line);
  ASSERT_TRUE(data);
  EXPECT_TRUE(samePoint(data->GetPickPoint(), OdGePoint3d(7, 0.2, 0)));
  // What shows through the viewport is mapped back onto paper by its eye-to-paper matrix.
  OdDbViewportPtr vp = odOpen<OdDbViewport>(viewport);
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp);
  EXPECT_TRUE(samePoint(CKyView::EyeToPaperSpace(viewport) * view->worldToEye(vp) * OdGePoint3d(7, 0.2, 0),
                        OdGePoint3d(101, 100.1, 0), 1e-9));
  EXPECT_TRUE((CKyView::EyeToPaperSpace(viewport) * CKyView::PaperSpaceToEye(viewport)).isEqualTo(OdGeMatrix3d()));

  // Beyond the scaled pick box nothing is found, and paper-space geometry is found directly.
  EXPECT_EQ(nentsel(set, "101,100.2"), kResultError);
  EXPECT_EQ(set.GetViewportSelections().size(), 1u);
  EXPECT_EQ(nentsel(set, "101,100.3"), kResultError);
  EXPECT_FALSE(set.HasPick());
  EXPECT_TRUE(set.GetViewportSelections().empty());
  EXPECT_EQ(entsel(set, "135,90.1"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), paperLine);
  // The viewport's border is an object of paper space; the sheet's border is not.
  EXPECT_EQ(entsel(set, "75.1,110"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), viewport);
  EXPECT_EQ(entsel(set, "0.1,100"), kResultError);
  EXPECT_FALSE(set.HasPick());
}

struct ThroughViewportSnap {
  const char* name;
  CKyOsnapPoint::OsnapMode mode;
  OdGePoint3d raw;  // on paper
  bool found;
  OdGePoint3d expected;                 // on paper
  std::vector<int> main, second;        // indexes into the test's objects: 0 viewport, 1 line, 2 cross line, 3 edge line
};

TEST_F(ViewportPickTest, SnapsReachModelSpaceThroughTheViewportUnderTheCursor) {
  // The viewport shows model (5,0) at paper (100,100) at half size: the line runs on paper from
  // (97.5,100) to (102.5,100), the cross line through (101,100), and the edge line ends beyond the
  // viewport's right side at paper (125.2,100).
  const OdDbObjectId cross = addLine(OdGePoint3d(7, -2, 0), OdGePoint3d(7, 6, 0), db()->getModelSpaceId());
  const OdDbObjectId edge = addLine(OdGePoint3d(50, 0, 0), OdGePoint3d(55.4, 0, 0), db()->getModelSpaceId());
  const OdDbObjectId objects[] = {viewport, line, cross, edge};
  const std::vector<ThroughViewportSnap> cases = {
      {"endpoint", CKyOsnapPoint::kEndpoint, {102.4, 100.1, 0}, true, {102.5, 100, 0}, {0, 1}, {}},
      {"the aperture is measured on paper", CKyOsnapPoint::kEndpoint, {102.5, 100.45, 0}, true, {102.5, 100, 0},
       {0, 1}, {}},
      {"beyond the aperture on paper", CKyOsnapPoint::kEndpoint, {102.5, 100.55, 0}, false, {}, {}, {}},
      {"midpoint", CKyOsnapPoint::kMidpoint, {100.2, 100.1, 0}, true, {100, 100, 0}, {0, 1}, {}},
      {"intersection: the line drawn first is the main entity", CKyOsnapPoint::kIntersection, {101.1, 100.1, 0}, true,
       {101, 100, 0}, {0, 1}, {0, 2}},
      {"a point the viewport's rectangle cuts off", CKyOsnapPoint::kEndpoint, {124.9, 100, 0}, false, {}, {}, {}},
      {"outside every viewport", CKyOsnapPoint::kEndpoint, {60, 100, 0}, false, {}, {}, {}},
  };
  auto pathOf = [&](const std::vector<int>& indexes) {
    OdDbObjectIdArray ids;
    for (int i : indexes) ids.append(objects[i]);
    return ids;
  };
  for (const ThroughViewportSnap& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGePoint3d last;
    EXPECT_EQ(ipm()->ProcessPoint(c.raw, c.mode, &last), c.found);
    const CKyOsnapInfo* info = ipm()->GetOsnapInfo(0);
    if (!c.found) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetOsnapMode(), c.mode);
    EXPECT_TRUE(samePoint(ipm()->GetComputedPoint(), c.expected));
    EXPECT_EQ(info->GetPath(CKyOsnapInfo::kMainPath).objectIds(), pathOf(c.main));
    EXPECT_EQ(info->GetPath(CKyOsnapInfo::kSecondPath).objectIds(), pathOf(c.second));
    // The path's transform takes model space to where the viewport shows it on paper.
    const OdGeMatrix3d shown = CKyGeomUtils::GetTransform(info->GetPath(CKyOsnapInfo::kMainPath));
    EXPECT_TRUE(samePoint(shown * OdGePoint3d(7, 0, 0), OdGePoint3d(101, 100, 0), 1e-9));
  }
}

TEST_F(ViewportPickTest, TheHitRecordNamesWhatTheViewportUnderTheCursorShows) {
  const OdGePoint3d last;
  const CKyHitRecord& hit = ipm()->GetHitRecord();
  // Model space through the viewport, with the point where the viewport shows it.
  ipm()->ProcessPoint(OdGePoint3d(101, 100.1, 0), CKyOsnapPoint::kNone, &last);
  EXPECT_EQ(hit.HasEntity(), 0);
  ASSERT_EQ(hit.GetViewportHits().size(), 1u);
  const CKyHitRecord::ViewportHit& through = hit.GetViewportHits().front();
  EXPECT_EQ(through.viewportId, viewport);
  EXPECT_EQ(through.hit.GetEntityInfo(), line);
  ASSERT_TRUE(through.hit.GetEntityData(line));
  EXPECT_TRUE(samePoint(through.hit.GetEntityData(line)->GetPickPoint(), OdGePoint3d(7, 0.2, 0)));
  // Paper-space geometry directly, and nothing beyond the pick box.
  ipm()->ProcessPoint(OdGePoint3d(135, 90.1, 0), CKyOsnapPoint::kNone, &last);
  EXPECT_EQ(hit.GetEntityInfo(), paperLine);
  EXPECT_TRUE(hit.GetViewportHits().empty());
  ipm()->ProcessPoint(OdGePoint3d(101, 100.3, 0), CKyOsnapPoint::kNone, &last);
  EXPECT_TRUE(hit.IsEmpty());
}

TEST_F(ViewportPickTest, TheViewIsAPaperSpaceViewWhileTheLayoutIsActive) {
  CKyView* view = document()->GetActiveView();
  EXPECT_TRUE(view->IsPaperSpaceView());
  db()->setTILEMODE(true);
  EXPECT_FALSE(view->IsPaperSpaceView());
  EXPECT_TRUE(CKyView::EyeToPaperSpace(line).isEqualTo(OdGeMatrix3d()));
  EXPECT_TRUE(CKyView::PaperSpaceToEye(OdDbObjectId()).isEqualTo(OdGeMatrix3d()));
}

TEST_F(PickServicesTest, TheViewMapsTheWorldToPixelsAtItsZoom) {
  CKyView* view = document()->GetActiveView();
  EXPECT_TRUE(view->GetViewDirection().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(view->GetUpVector().isEqualTo(OdGeVector3d::kYAxis));
  view->SetTarget(OdGePoint3d(10, 10, 0));
  EXPECT_TRUE(samePoint(view->GetWorldToDeviceMatrix() * OdGePoint3d(11, 12, 0), OdGePoint3d(20, 40, 0)));
  // The aperture in drawing units is the pixel vector taken back through the matrix.
  const OdGeVector3d aperture = view->GetWorldToDeviceMatrix().inverse() * OdGeVector3d(10, 0, 0);
  EXPECT_NEAR(aperture.length(), 0.5, kTol);
  EXPECT_THROW(view->SetPixelsPerUnit(0.0), OdError);
  EXPECT_THROW(view->SetPixelsPerUnit(std::nan("")), OdError);
}

}  // namespace

// PSPACE: picks and snaps stay on paper; MSPACE reaches model space through the viewport again.
TEST_F(ViewportPickTest, PaperSpaceModeKeepsPicksAndSnapsOnPaper) {
  CKySelectionSetImpl set;
  db()->SetModelSpaceThroughViewports(false);
  EXPECT_EQ(nentsel(set, "101,100.1"), kResultError);
  EXPECT_TRUE(set.GetViewportSelections().empty());
  KyViewportPick through;
  EXPECT_FALSE(KyFindViewportPick(db()->getPaperSpaceId(), OdGePoint3d(101, 100.1, 0), 0.25, through));
  EXPECT_EQ(entsel(set, "135,90.1"), kResultNormal);
  EXPECT_EQ(set.GetFirstId(), paperLine);
  db()->SetModelSpaceThroughViewports(true);
  EXPECT_TRUE(KyFindViewportPick(db()->getPaperSpaceId(), OdGePoint3d(101, 100.1, 0), 0.25, through));
  EXPECT_EQ(through.viewport, viewport);
}

// Another layout's block is the active space while TILEMODE is off; undo makes paper space current again.
TEST_F(ViewportPickTest, TheCurrentLayoutBlockIsTheActiveSpaceUntilUndone) {
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(db()->getBlockTableId(), OdDb::kForWrite);
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  other->setName(L"*Paper_Space0");
  const OdDbObjectId otherId = blocks->add(other.get());
  blocks.release();
  other.release();
  db()->startUndoRecord();
  db()->SetCurrentLayoutBlock(otherId);
  EXPECT_EQ(db()->GetActiveBlockId(), otherId);
  db()->setTILEMODE(true);
  EXPECT_EQ(db()->GetActiveBlockId(), db()->getModelSpaceId());
  db()->setTILEMODE(false);
  db()->undo();
  EXPECT_EQ(db()->GetActiveBlockId(), db()->getPaperSpaceId());
}
