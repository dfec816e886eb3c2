#pragma once
// The marker of a prompt's base point: a cross at the point.
#include "KyTracker.h"
#include "Ge/GePoint3d.h"

class KYHOST_EXPORT CKyBasePointTracker : public CKyTracker {
public:
  explicit CKyBasePointTracker(const OdGePoint3d& basePoint);
  ~CKyBasePointTracker() override;

  const OdGePoint3d& GetBasePoint() const { return m_basePoint; }

  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  CKyString GetName() const override;

private:
  OdGePoint3d m_basePoint;
};
