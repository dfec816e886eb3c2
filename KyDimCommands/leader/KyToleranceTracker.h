#pragma once
// A copy of a tolerance frame at the cursor; the copy never enters the drawing.
#include "KyTracker.h"
#include "DbDatabase.h"
#include "DbFcf.h"

class CKyDocument;

class CKyToleranceTracker : public CKyEdInputTracker {
public:
  CKyToleranceTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbFcf> frame,
                      OdSmartPtr<OdDbDatabase> database);
  ~CKyToleranceTracker() override;

  void setValue(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* wd) const override;

  OdSmartPtr<OdDbFcf> m_frame;

private:
  CKyEdInputTracker* m_inputTracker;
};
