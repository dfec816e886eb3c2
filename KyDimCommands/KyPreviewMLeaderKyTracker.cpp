/*
 * Draws the multileader through the display tracker's ghost pass and hands the base zeros for
 * mode, angles and vertex limit.
 */
#include "KyPreviewMLeaderKyTracker.h"

CKyPreviewMLeaderKyTracker::CKyPreviewMLeaderKyTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                                       OdSmartPtr<OdDbMLeader> mleader, OdSmartPtr<OdDbDatabase> database,
                                                       int, double, double)
    : CKyTracker(), CKyPreviewMLeaderTracker(inner, document, mleader, database, 0, 0, 0, 0) {}

CKyPreviewMLeaderKyTracker::~CKyPreviewMLeaderKyTracker() = default;

void CKyPreviewMLeaderKyTracker::DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (!context || m_pMLeader.isNull()) return;
  // Switched off only around the entity; it is set to true afterwards, whatever it was before.
  context->SetDrawMode(false);
  context->DrawEntity(m_pMLeader.get(), true, 0);
  context->SetDrawMode(true);
}
