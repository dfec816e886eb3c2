// The entity pick of the dimension commands: plain, nested and rejected picks, picks through a
// paper-space viewport, keywords and cancel, the base-point marker, and the smart-dimension
// preselection.
#include "CoreFixture.h"
#include "KyAbstractDimSelectionFilter.h"
#include "KyBasePointTracker.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyHVElasticDimTracker.h"
#include "KyHighlightSettings.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KySelectionSet.h"
#include "KyTracker.h"
#include "KyView.h"
#include <functional>
#include <memory>

using namespace coretest;

namespace {

// The host's scripted input, with a step after each nested pick that the test decides: it may change
// what the pick found, as a host whose picks give no subentity path would, or add a tracker of its own
// to the list.
class HookedUserIO : public CKyScriptUserIO {
public:
  using CKyScriptUserIO::CKyScriptUserIO;
  int Nentsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, const void* reserved,
              OdGeMatrix3d& blockTransform, OdDbObjectIdArray& containers, int mode, int pickFlags,
              std::vector<CKyTracker*>* displayTrackers) override {
    const int rc = CKyScriptUserIO::Nentsel(prompt, set, flags, pickPoint, reserved, blockTransform, containers, mode,
                                            pickFlags, displayTrackers);
    if (afterPick) afterPick(set, displayTrackers);
    return rc;
  }
  std::function<void(CKySelectionSet*, std::vector<CKyTracker*>*)> afterPick;
};

// Sees, at each cursor event of the pick, the tracker list, the highlight flags and the filter of
// the document's selection set.
class ProbeTracker : public CKyTracker {
public:
  ProbeTracker(CKyDocument* document, std::vector<CKyTracker*>* list) : m_document(document), m_list(list) {}
  void Update(CKyTrackerContext*, CKyHitTestInfo*) override {
    seenSize = m_list ? m_list->size() : 0;
    // The marker lives only during the pick: keep what it showed, not the marker.
    const auto* marker = m_list && !m_list->empty() ? dynamic_cast<CKyBasePointTracker*>(m_list->back()) : nullptr;
    sawMarker = marker != nullptr;
    if (marker) seenMarkerPoint = marker->GetBasePoint();
    seenHighlight = CKyHighlightSettings::GetInstance().flags;
    seenFilter = m_document->GetSelectionSet()->GetFilter();
  }
  size_t seenSize = 0;
  bool sawMarker = false;
  OdGePoint3d seenMarkerPoint;
  unsigned char seenHighlight = 0;
  const CKySelectionSetFilter* seenFilter = nullptr;

private:
  CKyDocument* m_document;
  std::vector<CKyTracker*>* m_list;
};

class EveryLinePE : public CKyEntityDimensionInfoPE {
public:
  OdDbEntityPtr GetDimensionEntity(const OdDbEntityPtr& entity, const OdGePoint3d&, OdDbSubentId&) const override {
    return entity;
  }
};

class SelectCurveTest : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto io = std::make_unique<HookedUserIO>(document(), &KyConsole());
    hooked = io.get();
    document()->SetUserIO(std::move(io));
    line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    other = addLine(OdGePoint3d(0, 20, 0), OdGePoint3d(10, 20, 0));
    circle = addCircle(OdGePoint3d(30, 0, 0), 2);
  }
  int pick(const char* answer, std::vector<OdRxClass*> classes = {}, const OdGePoint3d* basePoint = nullptr,
           std::vector<CKyTracker*>* trackers = nullptr, CKyHVElasticDimTracker* preselection = nullptr,
           const CKyKeywordArray& keywords = CKyKeywordArray()) {
    Script({answer});
    return core.SelectCurve(context(), classes.empty() ? nullptr : classes.data(), static_cast<int>(classes.size()),
                            0, keywords, CKyString("Select arc or circle"), basePoint, pickPoint, entity, viewportId,
                            preselection, trackers);
  }
  // Records what lies under a point as the smart-dimension tracker would at a cursor event there.
  void preselectAt(CKyHVElasticDimTracker& tracker, const OdGePoint3d& point) {
    document()->GetInputPointManager()->ProcessPoint(point, CKyOsnapPoint::kNone, nullptr);
    CKyTrackerContext tc(document(), document()->GetActiveView());
    tracker.Update(&tc, nullptr);
  }

  AbstractDim core;
  HookedUserIO* hooked = nullptr;
  OdDbObjectId line, other, circle;
  OdGePoint3d pickPoint;
  EntityInfo entity;
  OdDbObjectId viewportId;
};

}  // namespace

TEST_F(SelectCurveTest, Picks_PlainNestedAndRejected) {
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(100, 0, 0));
  struct PickCase {
    const char* name;
    const char* answer;
    std::vector<OdRxClass*> classes;
    int result;
    OdDbObjectIdArray path;
    OdGeMatrix3d transform;
  };
  const PickCase cases[] = {
      {"a line of model space", "5,0.1", {OdDbLine::desc()}, kResultNormal, ids({line}), OdGeMatrix3d()},
      {"a line in a block reference", "105,0.1", {OdDbLine::desc(), OdDbCircle::desc()}, kResultNormal,
       ids({ref, inner}), OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))},
      {"any class when none is listed", "32,0.1", {}, kResultNormal, ids({circle}), OdGeMatrix3d()},
      {"a class that is not listed", "5,0.1", {OdDbCircle::desc()}, 0, OdDbObjectIdArray(), OdGeMatrix3d()},
      {"nothing there", "50,50", {OdDbLine::desc()}, 0, OdDbObjectIdArray(), OdGeMatrix3d()},
  };
  for (const PickCase& c : cases) {
    viewportId = line;
    EXPECT_EQ(pick(c.answer, c.classes), c.result) << c.name;
    EXPECT_TRUE(viewportId.isNull()) << c.name;
    if (c.result != kResultNormal) continue;
    EXPECT_EQ(entity.path, c.path) << c.name;
    EXPECT_EQ(entity.subentId.type(), OdDb::kNullSubentType) << c.name;
    EXPECT_TRUE(entity.transform.isEqualTo(c.transform)) << c.name;
  }
}

TEST_F(SelectCurveTest, Filter_AdmitsEntitiesThatKnowTheirDimensionPiecesAndTestsOnlyTheLeaf) {
  OdStaticRxObject<EveryLinePE> pe;
  OdDbLine::desc()->addX(CKyEntityDimensionInfoPE::desc(), &pe);
  EXPECT_EQ(pick("5,0.1", {OdDbCircle::desc()}), kResultNormal);
  EXPECT_EQ(entity.path, ids({line}));
  OdDbLine::desc()->delX(CKyEntityDimensionInfoPE::desc());

  // Listing a class twice is listing it once; a circle in a block passes whatever holds it.
  CKyAbstractDimSelectionFilter filter;
  filter.AddObjectFilter(OdDbCircle::desc());
  filter.AddObjectFilter(OdDbCircle::desc());
  EXPECT_TRUE(filter.IsValidObjectId(circle));
  EXPECT_FALSE(filter.IsValidObjectId(line));
  EXPECT_FALSE(filter.IsValidObjectId(OdDbObjectId()));
  const OdDbObjectId block = addBlock(L"C");
  const OdDbObjectId held = addCircle(OdGePoint3d(0, 0, 0), 1, block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(50, 0, 0));
  EXPECT_TRUE(filter.IsValid(OdDbFullSubentPath(ids({ref, held}), OdDbSubentId()), OdGeMatrix3d(), CKySelectionData()));
  EXPECT_FALSE(filter.IsValid(OdDbFullSubentPath(ids({held, ref}), OdDbSubentId()), OdGeMatrix3d(), CKySelectionData()));
  EXPECT_TRUE(CKyAbstractDimSelectionFilter().IsValidObjectId(OdDbObjectId()));
}

TEST_F(SelectCurveTest, Containers_ThatAreNoBlockReferencesAreRefused) {
  hooked->afterPick = [this](CKySelectionSet* set, std::vector<CKyTracker*>*) {
    set->Clear();
    set->Add(line, std::make_shared<CKySelectionData>(OdDbFullSubentPath(ids({other, line}), OdDbSubentId())));
  };
  EXPECT_EQ(pick("5,0.1", {OdDbLine::desc()}), 2);
}

TEST_F(SelectCurveTest, KeywordAndCancel_ReturnTheHostResultAndRestoreTheTrackerList) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Angle"), CKyString("Angle"));
  std::vector<CKyTracker*> trackers;
  ProbeTracker probe(document(), &trackers);
  trackers.push_back(&probe);
  const OdGePoint3d base(1, 1, 0);
  for (const char* answer : {"Angle", "^C"}) {
    viewportId = line;
    const int rc = pick(answer, {OdDbLine::desc()}, &base, &trackers, nullptr, keywords);
    EXPECT_EQ(rc, std::string(answer) == "^C" ? kResultCancel : kResultKeyword) << answer;
    EXPECT_TRUE(viewportId.isNull()) << answer;
    EXPECT_EQ(trackers, std::vector<CKyTracker*>{&probe}) << answer;
  }
}

// During the pick: the base-point marker is the list's last entry, the highlight shows picked
// subentities and nested entities, and the document's selection set filters with the pick's
// filter. Afterwards all of it is as before.
TEST_F(SelectCurveTest, DuringThePick_MarkerHighlightAndFilterAreInPlaceAndGoAfterwards) {
  std::vector<CKyTracker*> trackers;
  ProbeTracker probe(document(), &trackers);
  trackers.push_back(&probe);
  CKyHighlightSettings::GetInstance().flags = 0x4;
  const OdGePoint3d base(2, 3, 0);
  ASSERT_EQ(pick("5,0.1", {OdDbLine::desc()}, &base, &trackers), kResultNormal);
  EXPECT_EQ(probe.seenSize, 2u);
  ASSERT_TRUE(probe.sawMarker);
  EXPECT_TRUE(samePoint(probe.seenMarkerPoint, base));
  EXPECT_EQ(probe.seenHighlight, 0x7);
  EXPECT_NE(probe.seenFilter, nullptr);
  EXPECT_EQ(trackers, std::vector<CKyTracker*>{&probe});
  EXPECT_EQ(CKyHighlightSettings::GetInstance().flags, 0x4);
  EXPECT_EQ(document()->GetSelectionSet()->GetFilter(), nullptr);
  CKyHighlightSettings::GetInstance().flags = 0;
}

TEST_F(SelectCurveTest, BasePoint_WithoutATrackerListIsMarkedOnAListOfItsOwn) {
  const OdGePoint3d base(2, 3, 0);
  EXPECT_EQ(pick("5,0.1", {OdDbLine::desc()}, &base, nullptr), kResultNormal);
  EXPECT_EQ(entity.path, ids({line}));
}

// A host that leaves a tracker of its own on the list: the pick takes exactly its marker off.
TEST_F(SelectCurveTest, BasePoint_TheMarkerTakenOffIsTheOneThatWasPut) {
  std::vector<CKyTracker*> trackers;
  ProbeTracker probe(document(), &trackers);
  CKyTracker hostTracker;
  trackers.push_back(&probe);
  hooked->afterPick = [&](CKySelectionSet*, std::vector<CKyTracker*>* list) {
    if (list) list->push_back(&hostTracker);
  };
  const OdGePoint3d base(2, 3, 0);
  ASSERT_EQ(pick("5,0.1", {OdDbLine::desc()}, &base, &trackers), kResultNormal);
  EXPECT_EQ(trackers, (std::vector<CKyTracker*>{&probe, &hostTracker}));
}

// A record reused from an earlier pick, and a pick whose selection record gives no path: the entity
// is named afresh, without the containers (or viewport) of the earlier pick.
TEST_F(SelectCurveTest, RetriedPick_StartsFromAnEmptyRecord) {
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId inner = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), block);
  const OdDbObjectId ref = addReference(block, OdGePoint3d(100, 0, 0));
  const OdDbObjectId viewport = addViewport();
  db()->setTILEMODE(true);
  hooked->afterPick = [](CKySelectionSet* set, std::vector<CKyTracker*>*) {
    const OdDbObjectIdArray found = set->GetObjectIds();
    set->Clear();
    for (const OdDbObjectId& id : found) set->Add(id);
  };
  for (const OdDbObjectIdArray& earlier : {ids({ref, inner}), ids({viewport, inner})}) {
    entity = entityAt({}, OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
    entity.path = earlier;
    ASSERT_EQ(pick("5,0.1", {OdDbLine::desc()}), kResultNormal);
    EXPECT_EQ(entity.path, ids({line}));
    EXPECT_TRUE(entity.transform.isEqualTo(OdGeMatrix3d()));
    EXPECT_TRUE(viewportId.isNull());
  }
}

TEST_F(SelectCurveTest, Viewport_APickThroughItIsMappedIntoModelSpace) {
  const OdDbObjectId viewport = addViewport();
  ASSERT_EQ(pick("101,100.1", {OdDbLine::desc()}), kResultNormal);
  EXPECT_EQ(viewportId, viewport);
  EXPECT_TRUE(samePoint(pickPoint, OdGePoint3d(7, 0.2, 0), 1e-6));
  EXPECT_EQ(entity.path, ids({line}));
  EXPECT_TRUE(entity.transform.isEqualTo(OdGeMatrix3d()));

  // A UCS turned out of the view plane refuses picks through viewports.
  db()->setUCS(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  EXPECT_EQ(pick("101,100.1", {OdDbLine::desc()}), 0);
  EXPECT_TRUE(viewportId.isNull());
  // The line seen through the viewport, refused by the filter: no object, but the viewport had a pick.
  db()->setUCS(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  EXPECT_EQ(pick("101,100.1", {OdDbCircle::desc()}), 1);
  EXPECT_EQ(pick("101,100.3", {OdDbLine::desc()}), 0);
}

TEST_F(SelectCurveTest, Preselection_StandsForThePickUnlessASnapMovedThePoint) {
  CKyHVElasticDimTracker tracker;
  preselectAt(tracker, OdGePoint3d(5, 0.1, 0));
  ASSERT_EQ(tracker.GetPreselectedObject(), line);
  ASSERT_EQ(pick("5,20.1", {OdDbLine::desc()}, nullptr, nullptr, &tracker), kResultNormal);
  EXPECT_EQ(entity.path, ids({line}));

  db()->setOSMODE(1);
  preselectAt(tracker, OdGePoint3d(5, 0.1, 0));
  ASSERT_EQ(pick("9.9,20.1", {OdDbLine::desc()}, nullptr, nullptr, &tracker), kResultNormal);
  EXPECT_EQ(entity.path, ids({other}));
  EXPECT_TRUE(tracker.GetPreselectedObject().isNull());
  db()->setOSMODE(0);

  tracker.ClearPreselectedObject();
  EXPECT_EQ(pick("5,0.1", {OdDbLine::desc()}, nullptr, nullptr, &tracker), 0);
}

// The preselection is taken without the host's pick, so it must still be an entity the filter
// admits: one the filter refuses (a text lying over a line), or one erased since it was
// preselected, gives way to what the host's own pick found under it, which may be nothing.
TEST_F(SelectCurveTest, Preselection_MustStillBeAnEntityTheFilterAdmits) {
  CKyHVElasticDimTracker tracker;
  preselectAt(tracker, OdGePoint3d(5, 0.1, 0));
  EXPECT_EQ(pick("50,50", {OdDbCircle::desc()}, nullptr, nullptr, &tracker), 0);
  EXPECT_TRUE(entity.path.isEmpty());

  preselectAt(tracker, OdGePoint3d(30, 2.1, 0));
  ASSERT_EQ(tracker.GetPreselectedObject(), circle);
  EXPECT_EQ(pick("5,20.1", {OdDbLine::desc()}, nullptr, nullptr, &tracker), kResultNormal);
  EXPECT_EQ(entity.path, ids({other}));

  preselectAt(tracker, OdGePoint3d(5, 0.1, 0));
  line.openObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(pick("50,50", {OdDbLine::desc()}, nullptr, nullptr, &tracker), 0);
}
