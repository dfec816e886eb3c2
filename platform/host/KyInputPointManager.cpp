/*
 * Keeps the state of the current input point: the raw and computed points with their followers,
 * the snap result and a record of what lies under the cursor. A typed point goes through
 * SetTypedPoint, which drops snap and hit; a cursor point goes through ProcessPoint, which resets
 * all points to the raw one, tries a snap and then looks for the hit. The UCS methods read the
 * document's database on each call, so they hold no state of their own. Reactors are kept as plain
 * pointers and carry a pointer back to the manager.
 */
#include "KyInputPointManager.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyPick.h"
#include "KySelectionSet.h"
#include "KyView.h"
#include <algorithm>

ODRX_DEFINE_MEMBERS(CKyInputContextReactor, OdRxObject)
ODRX_DEFINE_MEMBERS(CKyInputContextReactorExtended, CKyInputContextReactor)

// --- hit record -------------------------------------------------------------------------------------

CKyHitRecord::CKyHitRecord() = default;
CKyHitRecord::~CKyHitRecord() = default;
// A copy shares the selection data with its source; a later SetEntity on either one makes new data
// and leaves the other's alone.
CKyHitRecord::CKyHitRecord(const CKyHitRecord& other) = default;
CKyHitRecord& CKyHitRecord::operator=(const CKyHitRecord& other) = default;

// A record with viewport hits alone is not empty, although its own entity path is.
bool CKyHitRecord::IsEmpty() const { return m_path.objectIds().isEmpty() && m_viewportHits.empty(); }

const OdDbFullSubentPath& CKyHitRecord::GetEntityPath(int index) const {
  static const OdDbFullSubentPath kNone;
  return index == 0 ? m_path : kNone;
}

// Answers for the outermost and innermost ids of the path: for an insert, a nested insert and a
// line, the nested insert gives null. The record keeps ownership of the data.
CKySelectionData* CKyHitRecord::GetEntityData(const OdDbObjectId& id) const {
  const OdDbObjectIdArray& ids = m_path.objectIds();
  if (id.isNull() || ids.isEmpty() || (id != ids.first() && id != ids.last())) return nullptr;
  return m_data.get();
}

void CKyHitRecord::SetEntity(const OdDbFullSubentPath& path, const OdGePoint3d& point) {
  m_path = path;
  m_data = std::make_shared<CKySelectionData>(path, point);
}

void CKyHitRecord::AddViewportHit(const OdDbObjectId& viewport, const CKyHitRecord& nested) {
  m_viewportHits.push_back({viewport, nested});
}

void CKyHitRecord::Clear() {
  m_path = OdDbFullSubentPath();
  m_data.reset();
  m_viewportHits.clear();
}

// --- manager ----------------------------------------------------------------------------------------

CKyInputPointManager::CKyInputPointManager(CKyDocument* document) : m_document(document) {}

CKyInputPointManager::~CKyInputPointManager() = default;

void CKyInputPointManager::AddInputContextReactor(CKyInputContextReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
    m_reactors.push_back(reactor);
    reactor->m_pInputPointManager = this;
  }
}

// A null or unknown reactor is not in the list, so the method returns before it touches the
// pointer.
void CKyInputPointManager::RemoveInputContextReactor(CKyInputContextReactor* reactor) {
  auto it = std::remove(m_reactors.begin(), m_reactors.end(), reactor);
  if (it == m_reactors.end()) return;
  m_reactors.erase(it, m_reactors.end());
  // Adding the reactor to a second manager overwrites its back pointer, so it is cleared only
  // while it still names this one.
  if (reactor->m_pInputPointManager == this) reactor->m_pInputPointManager = nullptr;
}

const CKyOsnapInfo* CKyInputPointManager::GetOsnapInfo(int index) const { return index == 0 ? m_osnap.get() : nullptr; }

bool CKyInputPointManager::IsOsnapActive() const {
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  // Bit 0x4000 turns snapping off whatever the other bits say: 0x0001 gives true, 0x4001 false.
  return db && db->getOSMODE() != 0 && (db->getOSMODE() & 0x4000) == 0;
}

CKyUcs CKyInputPointManager::GetUcs() const {
  CKyUcs ucs;
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  if (db) {
    ucs.origin = db->getUCSORG();
    ucs.xAxis = db->getUCSXDIR();
    ucs.yAxis = db->getUCSYDIR();
  }
  return ucs;
}

OdGeMatrix3d CKyInputPointManager::GetUcsMatrix() const {
  CKyUcs ucs = GetUcs();
  OdGeMatrix3d ucsToWorld;
  ucsToWorld.setCoordSystem(ucs.origin, ucs.xAxis, ucs.yAxis, ucs.zAxis());
  // The inverse takes world to UCS coordinates: with the origin at (10,0,0) and world axes, world
  // (12,0,0) becomes (2,0,0).
  return ucsToWorld.inverse();
}

OdGePlane CKyInputPointManager::GetUcsPlane() const {
  CKyUcs ucs = GetUcs();
  return OdGePlane(ucs.origin, ucs.xAxis, ucs.yAxis);
}

void CKyInputPointManager::Refresh() {}

void CKyInputPointManager::setPoints(const OdGePoint3d& raw, const OdGePoint3d& computed) {
  m_raw = raw;
  m_computed = computed;
  m_tracking = computed;
  m_cursor = computed;
  m_pick = raw;
}

void CKyInputPointManager::SetTypedPoint(const OdGePoint3d& point) {
  setPoints(point, point);
  m_osnap.reset();
  m_hit.Clear();
}

void CKyInputPointManager::ClearInput() { SetTypedPoint(OdGePoint3d()); }

void CKyInputPointManager::computeHit(const OdGePoint3d& raw) {
  m_hit.Clear();
  CKyView* view = m_document ? m_document->GetActiveView() : nullptr;
  OdGeVector3d dir = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
  // The hit record names what the view shows: hidden entities and a layout's sheet are passed over.
  const OdDbObjectId space = KyActiveSpace(m_document);
  const double pickBox = KyPickBoxUnits(m_document);
  std::vector<KyHit> hits = KyShownHits(space, raw, dir, pickBox, true);
  if (!hits.empty()) {
    m_hit.SetEntity(hits.front().item.path, raw);
    return;
  }
  // As a pick does, a layout shows model space through the viewport under the cursor.
  CKyDatabase* db = m_document->GetDatabase();
  KyViewportPick through;
  if (!db || space.isNull() || space == db->getModelSpaceId() || !KyFindViewportPick(space, raw, pickBox, through))
    return;
  hits = KyShownHits(db->getModelSpaceId(), through.modelPoint, through.viewDir, through.tolerance, true);
  if (hits.empty()) return;
  CKyHitRecord nested;
  // The nested record holds the point in model space, not the one on the sheet.
  nested.SetEntity(hits.front().item.path, through.modelPoint);
  m_hit.AddViewportHit(through.viewport, nested);
}

bool CKyInputPointManager::ProcessPoint(const OdGePoint3d& raw, CKyOsnapPoint::OsnapMode override,
                                        const OdGePoint3d* lastPoint) {
  m_osnap.reset();
  // Without a snap, these values stand as the result.
  setPoints(raw, raw);
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  bool ok = true;
  if (override != CKyOsnapPoint::kNone && override != CKyOsnapPoint::kInvalid) {
    // A failed override makes the call return false; a running snap that finds nothing does not.
    ok = computeSnap(raw, static_cast<int>(override), true, lastPoint);
  } else if (IsOsnapActive()) {
    computeSnap(raw, db->getOSMODE(), false, lastPoint);
  }
  // The hit is taken at the raw point, so a snap that moves the computed point does not change
  // which entity is reported.
  computeHit(raw);
  return ok;
}
