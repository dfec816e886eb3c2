#pragma once
// The multileader drawn as it is: the cursor moves nothing.
#include "KyElasticMLeaderTracker.h"

class CKyPreviewMLeaderTracker : public CKyElasticMLeaderTracker {
public:
  CKyPreviewMLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbMLeader> mleader,
                           OdSmartPtr<OdDbDatabase> database, int mode, int firstAngle, int secondAngle, int maxVertices);
  ~CKyPreviewMLeaderTracker() override;
  void setValue(const OdGePoint3d&) override {}
};
