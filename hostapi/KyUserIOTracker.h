#pragma once
// An input tracker on a prompt's display-tracker list: it goes on getting the cursor and is drawn
// with the display trackers, so a preview stays on screen during a prompt that takes none (a pick).
#include "KyTracker.h"

class KYHOST_EXPORT CKyUserIOTracker : public CKyTracker {
public:
  explicit CKyUserIOTracker(CKyEdInputTracker* tracker) : m_tracker(tracker) {}
  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  CKyEdInputTracker* GetInputTracker() const { return m_tracker; }

private:
  CKyEdInputTracker* m_tracker;
};
