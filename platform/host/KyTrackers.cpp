// Tracker bases of the host.
#include "KyTracker.h"
#include "DbEntity.h"
#include "Gi/GiRecorder.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"

ODRX_DEFINE_MEMBERS(CKyEdInputTracker, OdRxObject)

CKyTrackerContext::CKyTrackerContext(CKyDocument* document, CKyView* view, OdGiWorldDraw* draw)
    : m_document(document), m_view(view), m_draw(draw) {}

CKyInputPointManager* CKyTrackerContext::GetInputPointManager() const {
  return m_document ? m_document->GetInputPointManager() : nullptr;
}

void CKyTrackerContext::DrawEntity(const OdDbEntity* entity, bool, int) {
  if (!entity || !m_draw) return;
  if (OdGiRecorder* recorder = dynamic_cast<OdGiRecorder*>(m_draw)) {
    recorder->draw(entity);
    return;
  }
  entity->worldDraw(m_draw);
}

CKyTracker::CKyTracker() = default;
CKyTracker::~CKyTracker() = default;
void CKyTracker::Update(CKyTrackerContext*, CKyHitTestInfo*) {}
void CKyTracker::DrawTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
void CKyTracker::DrawGGTracker(CKyTrackerContext*, const CKyHitTestInfo*) const {}
bool CKyTracker::CheckRegenAbort() const { return false; }
CKyString CKyTracker::GetName() const { return CKyString(); }
bool CKyTracker::IsEager() const { return false; }
bool CKyTracker::DoAction(int) { return false; }
void CKyTracker::OnMainSelectionSetChanged() {}

CKyEdInputTracker::CKyEdInputTracker() = default;
CKyEdInputTracker::~CKyEdInputTracker() = default;
void CKyEdInputTracker::setValue(const OdGePoint3d&) {}
void CKyEdInputTracker::setValueFinal(const OdGePoint3d& value) { setValue(value); }
bool CKyEdInputTracker::subWorldDraw(OdGiWorldDraw*) const { return true; }
bool CKyEdInputTracker::IsSuitableForContext(CKyDocument* document) const { return document == GetKyDocument(); }
CKyDocument* CKyEdInputTracker::GetKyDocument() const { return ACTIVE_DOCUMENT(); }

OdGePlane CKyEdInputTracker::GetWorkingPlane() const {
  CKyDocument* doc = GetKyDocument();
  return doc ? doc->GetInputPointManager()->GetUcsPlane() : OdGePlane();
}
