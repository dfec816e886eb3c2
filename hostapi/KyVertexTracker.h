#pragma once
// A marker on one point: a small square around it, drawn at every redraw while a prompt runs.
#include "KyTracker.h"
#include "Ge/GePoint3d.h"
#include <memory>

class KYHOST_EXPORT CKyVertexTracker : public CKyTracker {
public:
  // Without a point the marker draws nothing until one is set.
  CKyVertexTracker();
  explicit CKyVertexTracker(const OdGePoint3d& point);
  ~CKyVertexTracker() override;

  void SetPoint(const OdGePoint3d& point) { m_point = std::make_unique<OdGePoint3d>(point); }
  const OdGePoint3d* GetPoint() const { return m_point.get(); }

  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  CKyString GetName() const override;

protected:
  // The marked point, owned; null for none.
  std::unique_ptr<OdGePoint3d> m_point;
};
