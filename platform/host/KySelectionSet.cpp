// Selection sets and the host's selection operations.
#include "KySelectionSet.h"
#include "DbBlockTableRecord.h"
#include "DbMLeader.h"
#include "DbEntity.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyGeomUtils.h"
#include "KyHitTest.h"
#include "KyPick.h"
#include "KySelectionFilter.h"
#include "KyView.h"
#include "ResBuf.h"
#include <algorithm>

// --- selection data ---------------------------------------------------------------------------------

CKySelectionData::CKySelectionData(const OdDbFullSubentPath& path, const OdGePoint3d& pickPoint)
    : m_pickPoint(pickPoint) {
  m_paths.push_back(path);
}

// An iterator without data counts as finished.
bool CKySelectionData::SubentPathIterator::Done() const { return !m_data || m_index >= m_data->m_paths.size(); }

const OdDbFullSubentPath& CKySelectionData::SubentPathIterator::GetPath() const {
  // Past the end callers get this shared empty path, so the returned reference stays valid.
  static const OdDbFullSubentPath kNone;
  return Done() ? kNone : m_data->m_paths[m_index];
}

// Null when the record has no paths. The caller owns the iterator, which reads this record through
// a pointer and must not outlive it.
CKySelectionData::SubentPathIterator* CKySelectionData::GetSubentPathIterator() const {
  return m_paths.empty() ? nullptr : new SubentPathIterator(this);
}

CKySelectionSetFilter::~CKySelectionSetFilter() = default;

// --- set --------------------------------------------------------------------------------------------

CKySelectionSet::CKySelectionSet() = default;
CKySelectionSet::~CKySelectionSet() = default;

void CKySelectionSet::AddClassFilter(OdRxClass* cls) {
  if (cls && std::find(m_classes.begin(), m_classes.end(), cls) == m_classes.end()) m_classes.push_back(cls);
}

void CKySelectionSet::ClearClassFilters() { m_classes.clear(); }

// An object that cannot be opened is refused.
bool CKySelectionSet::Accepts(const OdDbObjectId& id, const OdDbFullSubentPath* path, CKySelectionData* data) const {
  OdDbObjectPtr obj = id.openObject();
  return !obj.isNull() && AcceptsObject(obj.get(), path, data);
}

// Asks the class filters, the list filter and the installed filter in turn; each one that is set
// has to agree, though one matching class is enough. With none set, everything passes. obj must
// not be null.
bool CKySelectionSet::AcceptsObject(const OdDbObject* obj, const OdDbFullSubentPath* path, CKySelectionData* data) const {
  const OdDbObjectId id = obj->objectId();
  if (!m_classes.empty() &&
      std::none_of(m_classes.begin(), m_classes.end(), [&](OdRxClass* c) { return obj->isKindOf(c); }))
    return false;
  // An object that is not an entity casts to null here, and a list refuses that.
  if (m_listFilter && !KyMatchesFilterList(OdDbEntity::cast(obj).get(), m_listFilter)) return false;
  if (!m_filter) return true;
  // IsValid takes its record by reference, so an empty one stands in when the caller has no data.
  const CKySelectionData none;
  const CKySelectionData& record = data ? *data : none;
  // A path is judged as a nested object together with its transform; without one the object is
  // judged by id with the identity matrix.
  if (path) return m_filter->IsValid(*path, CKyGeomUtils::GetTransform(*path), record);
  return m_filter->IsValid(id, OdGeMatrix3d(), record);
}

// Empties the selection and its flags but keeps the class, list and installed filters, so the set
// can be filled again under the same rules.
void CKySelectionSet::Clear() {
  m_ids.clear();
  m_data.clear();
  m_index.clear();
  m_viewportSelections.clear();
  m_hasPick = false;
  m_isPickfirst = false;
}

bool CKySelectionSet::Contains(const OdDbObjectId& id) const { return m_index.count(id) != 0; }

// m_data runs parallel to m_ids, so the position found in one is used in the other. Null means
// either not selected or added without data.
CKySelectionData* CKySelectionSet::GetSelectionData(const OdDbObjectId& id) const {
  for (unsigned i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) return m_data[i].get();
  return nullptr;
}

bool CKySelectionSet::Add(const OdDbObjectId& id, std::shared_ptr<CKySelectionData> data) {
  // The insertion into m_index is also the duplicate test. The null id is tested first so that it
  // never gets into the index. From here on m_ids, m_data and m_index have to grow together.
  if (id.isNull() || !m_index.insert(id).second) return false;
  m_ids.append(id);
  m_data.push_back(std::move(data));
  return true;
}

bool CKySelectionSet::Remove(const OdDbObjectId& id) {
  for (unsigned i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] != id) continue;
    // Both arrays lose the same position; otherwise every later object would be paired with its
    // neighbour's data.
    m_ids.removeAt(i);
    m_data.erase(m_data.begin() + i);
    m_index.erase(id);
    return true;
  }
  return false;
}

void CKySelectionSet::AddViewportSelection(const OdDbObjectId& viewport, std::shared_ptr<CKySelectionSet> selection) {
  for (ViewportSelection& s : m_viewportSelections) {
    // Merging needs a selection on both sides; if either is missing, the viewport gets an entry of
    // its own below.
    if (s.viewportId != viewport || !s.selection || !selection) continue;
    for (const OdDbObjectId& id : selection->GetObjectIds()) {
      CKySelectionData* data = selection->GetSelectionData(id);
      // The record is copied, so the two sets do not share it. An object already in the older
      // selection keeps its first record.
      s.selection->Add(id, data ? std::make_shared<CKySelectionData>(*data) : nullptr);
    }
    s.selection->SetHasPick(s.selection->HasPick() || selection->HasPick());
    return;
  }
  m_viewportSelections.push_back({viewport, std::move(selection)});
}

// --- picks ------------------------------------------------------------------------------------------

namespace {

// The filter of the document's pick-first set, which a command may install for the time of a pick;
// it is asked besides the set's own.
bool passesDocumentFilter(const CKySelectionSet& set, CKyDocument* doc, const OdDbFullSubentPath& path, bool nested,
                          const CKySelectionData& data) {
  CKySelectionSet* current = doc ? doc->GetSelectionSet() : nullptr;
  CKySelectionSetFilter* filter = current ? current->GetFilter() : nullptr;
  // The set's own filter was already asked by Accepts, so it is not asked again when it is the
  // document's set or carries the same filter.
  if (!filter || current == &set || filter == set.GetFilter()) return true;
  if (nested) return filter->IsValid(path, CKyGeomUtils::GetTransform(path), data);
  return filter->IsValid(path.leafId(), OdGeMatrix3d(), data);
}

// Adds the nearest hit that the filters accept; false when they refuse every one.
bool takeFirstAccepted(CKySelectionSet& set, CKyDocument* doc, const std::vector<KyHit>& hits,
                       const OdGePoint3d& point, bool nested) {
  for (const KyHit& hit : hits) {
    OdDbFullSubentPath path = hit.item.path;
    // A nested pick on a multileader names the part it hit by the part's graphics marker.
    if (nested && hit.marker != 0 && path.subentId().index() == 0) {
      OdDbObjectPtr leaf = path.leafId().openObject();
      if (!leaf.isNull() && leaf->isKindOf(OdDbMLeader::desc()))
        path.setSubentId(OdDbSubentId(static_cast<OdDb::SubentType>(1), hit.marker));
    }
    // Built before the tests because the filters may look at the path and the pick point.
    auto data = std::make_shared<CKySelectionData>(path, point);
    if (!set.Accepts(path.leafId(), nested ? &path : nullptr, data.get())) continue;
    if (!passesDocumentFilter(set, doc, path, nested, *data)) continue;
    // The result of Add is not looked at: a hit on an object that is already selected still ends
    // the pick.
    set.Add(path.leafId(), data);
    return true;
  }
  return false;
}

OdGeVector3d viewDirection(CKyDocument* doc) {
  CKyView* view = doc ? doc->GetActiveView() : nullptr;
  return view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
}

// Any space other than model space counts as a layout, provided the document has a database and
// the space is not null.
bool isLayoutSpace(CKyDocument* doc, const OdDbObjectId& space) {
  CKyDatabase* db = doc ? doc->GetDatabase() : nullptr;
  return db && !space.isNull() && space != db->getModelSpaceId();
}

// Copies the filters and none of the selected objects. The filter pointers are shared with the
// original set.
std::shared_ptr<CKySelectionSet> emptyCopyOf(const CKySelectionSet& set) {
  auto copy = std::make_shared<CKySelectionSetImpl>();
  for (OdRxClass* c : set.GetClassFilters()) copy->AddClassFilter(c);
  copy->SetFilter(set.GetFilter());
  copy->SetListFilter(set.GetListFilter());
  return copy;
}

}  // namespace

// Looks in the active space first and, in a layout only, then through a viewport into model space.
// The result and m_hasPick tell whether anything was hit, not whether it was selected: a hit that
// every filter refuses still gives true and adds nothing.
bool CKySelectionSet::PickAt(CKyDocument* document, const OdGePoint3d& point, bool nested) {
  m_hasPick = false;
  const OdDbObjectId space = KyActiveSpace(document);
  const double tolerance = KyPickBoxUnits(document);
  std::vector<KyHit> hits = KyShownHits(space, point, viewDirection(document), tolerance, nested);
  if (!hits.empty()) {
    m_hasPick = true;
    takeFirstAccepted(*this, document, hits, point, nested);
    return true;
  }
  KyViewportPick through;
  // isLayoutSpace is true only with a document and its database, which the next statement relies
  // on.
  if (!isLayoutSpace(document, space) || !KyFindViewportPick(space, point, tolerance, through)) return false;
  hits = KyShownHits(document->GetDatabase()->getModelSpaceId(), through.modelPoint, through.viewDir,
                     through.tolerance, nested);
  if (hits.empty()) return false;
  // Objects hit through a viewport go into a set of their own, recorded under that viewport, so
  // m_ids holds only what was hit in the active space.
  std::shared_ptr<CKySelectionSet> picked = emptyCopyOf(*this);
  picked->SetHasPick(true);
  takeFirstAccepted(*picked, document, hits, through.modelPoint, nested);
  AddViewportSelection(through.viewport, picked);
  m_hasPick = true;
  return true;
}

// Takes every accepted hit within the aperture, where PickAt stops at the first, and does not ask
// the document's filter.
int CKySelectionSet::PrepareAperture(CKyDocument* document, const OdGePoint3d& point) {
  int added = 0;
  for (const KyHit& hit :
       KyShownHits(KyActiveSpace(document), point, viewDirection(document), KyApertureUnits(document), false)) {
    const OdDbObjectId id = hit.item.path.leafId();
    if (Accepts(id) && Add(id)) ++added;
  }
  return added;
}

int CKySelectionSet::SelectByAperture(const OdGePoint3d& center, CKyView* view, int, int, double radius) {
  CKyDocument* document = view ? view->GetDocument() : ACTIVE_DOCUMENT();
  const OdGeVector3d dir = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
  // Written as a negation so that NaN is refused along with negative radii; zero is allowed.
  if (!(radius >= 0.0)) return 0;
  int added = 0;
  for (const KyHit& hit : KyShownHits(KyActiveSpace(document), center, dir, radius, false)) {
    const OdDbObjectId id = hit.item.path.leafId();
    if (Accepts(id) && Add(id)) ++added;
  }
  return added;
}

int CKySelectionSet::SelectAll(CKyDocument* document, const OdResBuf* filter) {
  // A given filter replaces the set's own list filter for this call only; with null the set's own
  // stays in force.
  const OdResBuf* saved = m_listFilter;
  if (filter) m_listFilter = filter;
  int added = 0;
  // The space's own entities only: a plain pass, each object opened once.
  OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(KyActiveSpace(document));
  for (OdDbObjectIteratorPtr it = space.isNull() ? OdDbObjectIteratorPtr() : space->newIterator(); !it.isNull() && !it->done(); it->step()) {
    // The class filters read the class from the id: an entity of another class is passed over unopened.
    const OdDbObjectId id = it->objectId();
    OdRxClass* cls = id.objectClass();
    if (cls && !m_classes.empty() &&
        std::none_of(m_classes.begin(), m_classes.end(), [cls](OdRxClass* c) { return cls->isDerivedFrom(c); }))
      continue;
    OdDbEntityPtr entity = odOpen<OdDbEntity>(id);
    // The object is already open, so AcceptsObject is called directly; Accepts would open it a
    // second time.
    if (!entity.isNull() && AcceptsObject(entity.get(), nullptr, nullptr) && Add(entity->objectId())) ++added;
  }
  m_listFilter = saved;
  return added;
}

// Replaces the objects but, unlike Clear, leaves the viewport selections and the pick flags alone.
// Going through Add drops null and repeated ids.
void CKySelectionSetImpl::SetObjectIds(const OdDbObjectIdArray& ids, int, int) {
  m_ids.clear();
  m_data.clear();
  m_index.clear();
  for (const OdDbObjectId& id : ids) Add(id);
}
