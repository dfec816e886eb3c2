// The entity pick of the dimension commands: one nested pick, restricted to given classes, also
// through a paper-space viewport, optionally taking a smart-dimension preselection.
#include "KyAbstractDimSelectionFilter.h"
#include "KyBasePointTracker.h"
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyGeomUtils.h"
#include "KyHVElasticDimTracker.h"
#include "KyHighlightSettings.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "AbstractViewPE.h"
#include "DbBlockReference.h"
#include "DbViewport.h"
#include <algorithm>
#include <memory>

namespace {

typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;

// The host's pick flags for the dimension commands' nested pick.
constexpr int kNestedPickFlags = 0x30;
// Highlight the picked subentity and nested entities while the pick runs.
constexpr unsigned char kHighlightPickFlags =
    CKyHighlightSettings::kHighlightSubentity | CKyHighlightSettings::kHighlightNested;

// Result codes of SelectCurve besides the host's.
constexpr int kNothingPicked = CKyCommandAbstractDim::kPickNothing;
constexpr int kViewportPickWithoutObject = CKyCommandAbstractDim::kPickViewportWithoutObject;
constexpr int kContainerNotBlockReference = CKyCommandAbstractDim::kPickContainerNotBlockReference;

// Installs a filter on the document's current selection set for the length of the pick.
class DocumentFilterSwap {
public:
  DocumentFilterSwap(CKySelectionSet* documentSet, CKySelectionSetFilter* filter) : m_set(documentSet) {
    if (!m_set) return;
    m_saved = m_set->GetFilter();
    m_set->SetFilter(filter);
  }
  ~DocumentFilterSwap() {
    if (m_set) m_set->SetFilter(m_saved);
  }
  DocumentFilterSwap(const DocumentFilterSwap&) = delete;
  DocumentFilterSwap& operator=(const DocumentFilterSwap&) = delete;

private:
  CKySelectionSet* m_set;
  CKySelectionSetFilter* m_saved = nullptr;
};

// The base-point marker in the pick's tracker list for the length of the pick. It takes exactly
// the marker it added off the list again, whatever else the list holds by then.
class BasePointMarker {
public:
  BasePointMarker(const OdGePoint3d* basePoint, std::vector<CKyTracker*>* list) : m_list(list) {
    if (!basePoint || !m_list) return;
    m_marker = std::make_shared<CKyBasePointTracker>(*basePoint);
    m_list->push_back(m_marker.get());
  }
  ~BasePointMarker() {
    if (!m_marker) return;
    auto it = std::find(m_list->rbegin(), m_list->rend(), m_marker.get());
    if (it != m_list->rend()) m_list->erase(std::next(it).base());
  }
  BasePointMarker(const BasePointMarker&) = delete;
  BasePointMarker& operator=(const BasePointMarker&) = delete;

private:
  std::vector<CKyTracker*>* m_list;
  std::shared_ptr<CKyBasePointTracker> m_marker;
};

// What the pick found: the object, its selection record, and whether it was seen through a viewport.
struct Picked {
  OdDbObjectId object;
  CKySelectionData* record = nullptr;
  bool throughViewport = false;
};

bool sameInput(const CKyInputPointManager* manager, const OdGePoint3d& pickPoint) {
  return manager->GetRawPoint().isEqualTo(manager->GetComputedPoint(), OdGeContext::gTol) &&
         manager->GetPickPoint().isEqualTo(pickPoint, OdGeContext::gTol);
}

Picked fromSet(const CKySelectionSet& set, bool throughViewport) {
  Picked picked;
  picked.object = set.GetFirstId();
  picked.record = set.GetSelectionData(picked.object);
  picked.throughViewport = throughViewport;
  return picked;
}

// The set's own objects, else the first viewport selection that holds objects. kNothingPicked or
// kViewportPickWithoutObject when neither gives one.
int findInSets(const CKySelectionSet& set, OdDbObjectId& viewportId, Picked& picked) {
  if (set.GetCount() > 0) {
    picked = fromSet(set, false);
    return kResultNormal;
  }
  bool anyPick = false;
  for (const CKySelectionSet::ViewportSelection& entry : set.GetViewportSelections()) {
    if (!entry.selection) continue;
    if (!anyPick) anyPick = entry.selection->HasPick();
    if (entry.selection->GetCount() > 0) {
      viewportId = entry.viewportId;
      picked = fromSet(*entry.selection, true);
      return kResultNormal;
    }
  }
  return anyPick ? kViewportPickWithoutObject : kNothingPicked;
}

bool takeRecordPath(const CKySelectionData* record, CAssocEntityInfo& entity, bool withTransform) {
  if (!record) return false;
  std::unique_ptr<CKySelectionData::SubentPathIterator> it = record->NewSubentPathIterator();
  if (!it) return false;
  it->Start();
  if (it->Done()) return false;
  const OdDbFullSubentPath& path = it->GetPath();
  entity.path = path.objectIds();
  entity.subentId = path.subentId();
  if (withTransform) entity.transform = CKyGeomUtils::GetTransform(path);
  return true;
}

bool viewMatchesUcs(CKyDocument* document) {
  const OdGeVector3d normal = document->GetInputPointManager()->GetUcs().zAxis();
  CKyView* view = document->GetActiveView();
  return view && normal.isParallelTo(view->GetViewDirection(), OdGeContext::gTol);
}

// Maps the paper-space pick point into model space and takes the entity from the pick's record.
bool mapPaperToModel(const OdDbObjectId& viewportId, const Picked& picked, OdGePoint3d& pickPoint,
                     CAssocEntityInfo& entity) {
  OdDbViewportPtr viewport = viewportId.openObject();
  if (viewport.isNull()) return false;
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(viewport.get());
  if (view.isNull()) return false;
  pickPoint = view->eyeToWorld(viewport.get()) * CKyView::PaperSpaceToEye(viewportId) * pickPoint;
  entity = CAssocEntityInfo();
  takeRecordPath(picked.record, entity, true);
  return true;
}

void nameEntity(const Picked& picked, CAssocEntityInfo& entity) {
  if (takeRecordPath(picked.record, entity, false)) return;
  if (entity.path.isEmpty())
    entity.path.append(picked.object);
  else
    entity.path.last() = picked.object;
  entity.subentId = OdDbSubentId();
}

// A preselection is taken without the host's pick, and a record may name an object that no longer
// opens: the picked entity must still be an entity the filter admits.
bool isPickableEntity(const CAssocEntityInfo& entity, const CKyAbstractDimSelectionFilter& filter) {
  const OdDbObjectId leaf = entity.path.isEmpty() ? OdDbObjectId() : entity.path.last();
  return !OdDbEntity::cast(leaf.openObject().get()).isNull() && filter.IsValidObjectId(leaf);
}

bool containersAreBlockReferences(const CAssocEntityInfo& entity) {
  for (unsigned i = 0; i + 1 < entity.path.size(); ++i) {
    OdDbObjectPtr container = entity.path[i].openObject();
    if (!container.isNull() && OdDbBlockReference::cast(container.get()).isNull()) return false;
  }
  return true;
}

// What was picked, taken as the pick's result: the view test and mapping for a pick through a
// viewport, the entity's path, and whether the pick takes that entity. kNotTaken when the entity
// does not open or the filter does not admit it.
constexpr int kNotTaken = -1;

int takePicked(CKyDocument* document, const Picked& picked, const OdDbObjectId& viewportId, OdGePoint3d& pickPoint,
               CAssocEntityInfo& entity, const CKyAbstractDimSelectionFilter& filter) {
  if (picked.throughViewport) {
    if (!viewMatchesUcs(document)) return kNothingPicked;
    if (!mapPaperToModel(viewportId, picked, pickPoint, entity)) return kNothingPicked;
  }
  nameEntity(picked, entity);
  if (!isPickableEntity(entity, filter)) return kNotTaken;
  if (!containersAreBlockReferences(entity)) return kContainerNotBlockReference;
  return kResultNormal;
}

Picked preselected(const CKyHVElasticDimTracker& preselection, OdDbObjectId& viewportId) {
  Picked picked;
  picked.object = preselection.GetPreselectedObject();
  picked.record = preselection.GetPreselectedObjectEntityData();
  if (preselection.IsPaperSpacePreselection()) {
    viewportId = preselection.GetPreselectedObjectViewport();
    picked.throughViewport = true;
  }
  return picked;
}

// Steps after the host's pick: what was picked (the preselection or the pick's sets) and what the
// pick takes of it.
int findPicked(CKyDocument* document, const CKySelectionSet* set, CKyHVElasticDimTracker* preselection,
               OdGePoint3d& pickPoint, CAssocEntityInfo& entity, OdDbObjectId& viewportId,
               const CKyAbstractDimSelectionFilter& filter) {
  CKyInputPointManager* manager = document->GetInputPointManager();
  if (preselection && manager && sameInput(manager, pickPoint)) {
    const Picked picked = preselected(*preselection, viewportId);
    if (picked.object.isNull()) return kNothingPicked;
    OdGePoint3d at = pickPoint;
    CAssocEntityInfo taken = entity;
    const int found = takePicked(document, picked, viewportId, at, taken, filter);
    if (found != kNotTaken) {
      pickPoint = at;
      entity = taken;
      return found;
    }
    // An object the pick does not take (a text, a dimension) lies over the point: the host's own
    // pick, which passes over such objects, tells what lies under it.
    viewportId.setNull();
  }
  if (preselection) preselection->ClearPreselectedObject();
  Picked picked;
  const int found = findInSets(*set, viewportId, picked);
  if (found != kResultNormal) return found;
  const int taken = takePicked(document, picked, viewportId, pickPoint, entity, filter);
  return taken == kNotTaken ? kNothingPicked : taken;
}

}  // namespace

int CKyCommandAbstractDim::SelectCurve(CKyCommandContext* context, OdRxClass** classes, int classCount,
                                       int keywordFlags, const CKyKeywordArray& keywords, const CKyString& prompt,
                                       const OdGePoint3d* basePoint, OdGePoint3d& pickPoint, CAssocEntityInfo& entity,
                                       OdDbObjectId& viewportId, CKyHVElasticDimTracker* preselection,
                                       std::vector<CKyTracker*>* trackers) {
  viewportId.setNull();
  // Every pick starts from an empty record: what an earlier pick left in it must not name a
  // container of this one.
  entity = CAssocEntityInfo();
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  CKyUserIO* userIO = GetKyUserIO(context);
  if (!document || !userIO) return kResultError;

  CKyAbstractDimSelectionFilter filter;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  set->SetFilter(&filter);
  if (classes && classCount > 0)
    for (int i = 0; i < classCount; ++i) filter.AddObjectFilter(classes[i]);

  CKyHighlightSettings& highlight = CKyHighlightSettings::GetInstance();
  CKyHighlightSettings::SaveState highlightGuard(highlight);
  highlight.flags |= kHighlightPickFlags;

  userIO->SetKeywords(keywordFlags, keywords);
  set->ClearClassFilters();

  int result = kResultError;
  {
    std::vector<CKyTracker*> ownList;  // holds the base-point marker when the caller gave no list
    std::vector<CKyTracker*>* list = trackers ? trackers : (basePoint ? &ownList : nullptr);
    BasePointMarker marker(basePoint, list);
    DocumentFilterSwap swap(document->GetSelectionSet(), &filter);
    OdDbObjectIdArray containers;
    result = userIO->Nentsel(prompt, set.get(), 0, pickPoint, nullptr, entity.transform, containers, 0,
                             kNestedPickFlags, list);
  }
  if (result != kResultNormal && result != kResultError) return result;

  const int found = findPicked(document, set.get(), preselection, pickPoint, entity, viewportId, filter);
  // A pick that found nothing leaves no entity and no viewport behind.
  if (found != kResultNormal) {
    entity = CAssocEntityInfo();
    viewportId.setNull();
  }
  return found;
}
