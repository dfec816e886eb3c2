#pragma once
// The draw-only leader preview on both channels: as a display tracker it draws the leader as ghost
// geometry; its CKyPreviewLeaderTracker part is the input tracker of prompts that take one.
#include "KyPreviewLeaderTracker.h"
#include "KyTracker.h"

class CKyPreviewLeaderKyTracker : public CKyTracker, public CKyPreviewLeaderTracker {
public:
  CKyPreviewLeaderKyTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbLeader> leader,
                            OdSmartPtr<OdDbDatabase> database);
  ~CKyPreviewLeaderKyTracker() override;

  void Update(CKyTrackerContext*, CKyHitTestInfo*) override {}
  void DrawTracker(CKyTrackerContext*, const CKyHitTestInfo*) const override {}
  void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;

  CKyPreviewLeaderTracker* inputTracker() { return this; }
};
