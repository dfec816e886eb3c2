// Selection sets and the host's selection operations.
#include "KySelectionSet.h"
#include "DbEntity.h"
#include "KyDocument.h"
#include "KyHitTest.h"
#include "KyView.h"
#include "ResBuf.h"
#include <algorithm>

// --- selection data ---------------------------------------------------------------------------------

CKySelectionData::CKySelectionData(const OdDbFullSubentPath& path, const OdGePoint3d& pickPoint)
    : m_pickPoint(pickPoint) {
  m_paths.push_back(path);
}

bool CKySelectionData::SubentPathIterator::Done() const { return !m_data || m_index >= m_data->m_paths.size(); }

const OdDbFullSubentPath& CKySelectionData::SubentPathIterator::GetPath() const {
  static const OdDbFullSubentPath kNone;
  return Done() ? kNone : m_data->m_paths[m_index];
}

CKySelectionSetFilter::~CKySelectionSetFilter() = default;

// --- set --------------------------------------------------------------------------------------------

CKySelectionSet::CKySelectionSet() = default;
CKySelectionSet::~CKySelectionSet() = default;

void CKySelectionSet::AddClassFilter(OdRxClass* cls) {
  if (cls && std::find(m_classes.begin(), m_classes.end(), cls) == m_classes.end()) m_classes.push_back(cls);
}

void CKySelectionSet::ClearClassFilters() { m_classes.clear(); }

bool CKySelectionSet::Accepts(const OdDbObjectId& id, const OdDbFullSubentPath* path, CKySelectionData* data) const {
  OdDbObjectPtr obj = id.openObject();
  if (obj.isNull()) return false;
  if (!m_classes.empty()) {
    bool ok = std::any_of(m_classes.begin(), m_classes.end(), [&](OdRxClass* c) { return obj->isKindOf(c); });
    if (!ok) return false;
  }
  if (!m_filter) return true;
  OdGeMatrix3d identity;
  return path ? m_filter->IsValid(*path, identity, data) : m_filter->IsValid(id, identity, data);
}

void CKySelectionSet::Clear() {
  m_ids.clear();
  m_data.clear();
  m_viewportSelections.clear();
  m_hasPick = false;
  m_isPickfirst = false;
}

bool CKySelectionSet::Contains(const OdDbObjectId& id) const {
  return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

CKySelectionData* CKySelectionSet::GetSelectionData(const OdDbObjectId& id) const {
  for (unsigned i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) return m_data[i].get();
  return nullptr;
}

bool CKySelectionSet::Add(const OdDbObjectId& id, std::shared_ptr<CKySelectionData> data) {
  if (id.isNull() || Contains(id)) return false;
  m_ids.append(id);
  m_data.push_back(std::move(data));
  return true;
}

bool CKySelectionSet::Remove(const OdDbObjectId& id) {
  for (unsigned i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] != id) continue;
    m_ids.removeAt(i);
    m_data.erase(m_data.begin() + i);
    return true;
  }
  return false;
}

void CKySelectionSet::AddViewportSelection(const OdDbObjectId& viewport, std::shared_ptr<CKySelectionSet> selection) {
  m_viewportSelections.push_back({viewport, std::move(selection)});
}

bool CKySelectionSet::PickAt(CKyDocument* document, const OdGePoint3d& point, bool nested) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  OdGeVector3d dir = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
  std::vector<KyHit> hits = KyHitTest(KyActiveSpace(document), point, dir, KyPickBoxUnits(document), nested);
  m_hasPick = !hits.empty();
  for (const KyHit& hit : hits) {
    const OdDbFullSubentPath& path = hit.item.path;
    auto data = std::make_shared<CKySelectionData>(path, point);
    if (!Accepts(path.leafId(), nested ? &path : nullptr, data.get())) continue;
    Add(path.leafId(), data);
    return true;
  }
  return m_hasPick;
}

int CKySelectionSet::SelectCrossing(CKyDocument* document, const OdGePoint3d& c1, const OdGePoint3d& c2) {
  OdGeExtents3d box;
  box.addPoint(OdGePoint3d(std::min(c1.x, c2.x), std::min(c1.y, c2.y), -1e300));
  box.addPoint(OdGePoint3d(std::max(c1.x, c2.x), std::max(c1.y, c2.y), 1e300));
  int added = 0;
  KyForEachEntity(KyActiveSpace(document), false, [&](const KyNestedEntity& item) {
    OdGeExtents3d ext;
    if (item.world->getGeomExtents(ext) != eOk) return;
    bool overlaps = ext.minPoint().x <= box.maxPoint().x && ext.maxPoint().x >= box.minPoint().x &&
                    ext.minPoint().y <= box.maxPoint().y && ext.maxPoint().y >= box.minPoint().y;
    if (overlaps && Accepts(item.entity->objectId()) && Add(item.entity->objectId())) ++added;
  });
  return added;
}

int CKySelectionSet::PrepareAperture(CKyDocument* document, const OdGePoint3d& point) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  OdGeVector3d dir = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
  int added = 0;
  for (const KyHit& hit : KyHitTest(KyActiveSpace(document), point, dir, KyApertureUnits(document), false))
    if (Accepts(hit.item.entity->objectId()) && Add(hit.item.entity->objectId())) ++added;
  return added;
}

int CKySelectionSet::SelectAll(CKyDocument* document, const OdResBuf*) {
  int added = 0;
  KyForEachEntity(KyActiveSpace(document), false, [&](const KyNestedEntity& item) {
    if (Accepts(item.entity->objectId()) && Add(item.entity->objectId())) ++added;
  });
  return added;
}

void CKySelectionSetImpl::SetObjectIds(const OdDbObjectIdArray& ids, int, int) {
  m_ids.clear();
  m_data.clear();
  for (const OdDbObjectId& id : ids) Add(id);
}
