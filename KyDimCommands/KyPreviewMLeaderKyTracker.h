#pragma once
// The multileader on show while its content is typed: as a display tracker it draws the multileader
// as ghost geometry; its CKyPreviewMLeaderTracker part is the input tracker of prompts that take one.
// The mode and angles it is given are not used: it never moves anything.
#include "KyPreviewMLeaderTracker.h"
#include "KyTracker.h"

class CKyPreviewMLeaderKyTracker : public CKyTracker, public CKyPreviewMLeaderTracker {
public:
  CKyPreviewMLeaderKyTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbMLeader> mleader,
                             OdSmartPtr<OdDbDatabase> database, int mode, double firstAngle, double secondAngle);
  ~CKyPreviewMLeaderKyTracker() override;

  void Update(CKyTrackerContext*, CKyHitTestInfo*) override {}
  void DrawTracker(CKyTrackerContext*, const CKyHitTestInfo*) const override {}
  void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;

  CKyPreviewMLeaderTracker* inputTracker() { return this; }
};
