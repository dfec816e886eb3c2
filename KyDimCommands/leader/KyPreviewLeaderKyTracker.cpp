/*
 * Draws the leader as ghost geometry through the display channel and passes the constructor's
 * arguments on to the input-tracker base, with both segments unconstrained.
 */
#include "KyPreviewLeaderKyTracker.h"

CKyPreviewLeaderKyTracker::CKyPreviewLeaderKyTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                     OdSmartPtr<OdDbLeader> leader, OdSmartPtr<OdDbDatabase> database)
    : CKyTracker(), CKyPreviewLeaderTracker(inner, document, leader, database, kNoConstraint, kNoConstraint) {}

CKyPreviewLeaderKyTracker::~CKyPreviewLeaderKyTracker() = default;

void CKyPreviewLeaderKyTracker::DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (!context || m_leader.isNull()) return;
  // The draw mode is off for this one entity and always on afterwards, whatever it was before.
  context->SetDrawMode(false);
  context->DrawEntity(m_leader.get(), true, 0);
  context->SetDrawMode(true);
}
