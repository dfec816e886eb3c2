/*
 * Keeps what lies under the cursor as one record of object, selection copy, viewport and
 * paper-space flag. Update clears that record on each event before filling it again, so its parts
 * never come from two different events. An entity hit directly wins over those seen through
 * viewports.
 */
#include "KyHVElasticDimTracker.h"
#include "KyInputPointManager.h"

void CKyHVElasticDimTracker::Update(CKyTrackerContext* context, CKyHitTestInfo*) {
  CKyInputPointManager* manager = context ? context->GetInputPointManager() : nullptr;
  if (manager)
    RecordPreselection(manager->GetHitRecord());
  else
    ClearPreselectedObject();
}

void CKyHVElasticDimTracker::ClearPreselectedObject() {
  m_object.setNull();
  m_viewport.setNull();
  m_data.reset();
  m_paperSpace = false;
}

void CKyHVElasticDimTracker::record(const OdDbObjectId& object, const CKySelectionData* data) {
  m_object = object;
  m_data = data ? std::make_shared<CKySelectionData>(*data) : nullptr;
}

void CKyHVElasticDimTracker::RecordPreselection(const CKyHitRecord& hit) {
  ClearPreselectedObject();
  if (hit.HasEntity()) {
    const OdDbObjectId object = hit.GetEntityInfo();
    record(object, hit.GetEntityData(object));
    return;
  }
  for (const CKyHitRecord::ViewportHit& viewportHit : hit.GetViewportHits()) {
    if (!viewportHit.hit.HasEntity()) continue;
    const OdDbObjectId object = viewportHit.hit.GetEntityInfo();
    record(object, viewportHit.hit.GetEntityData(object));
    // Set after record(), which leaves the viewport and flag untouched; a direct hit keeps the
    // cleared values.
    m_viewport = viewportHit.viewportId;
    m_paperSpace = true;
    return;
  }
}
