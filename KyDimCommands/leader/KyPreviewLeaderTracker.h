#pragma once
// The finished leader shown unchanged while its annotation is asked: an elastic leader preview whose
// setValue does nothing.
#include "KyElasticLeaderTracker.h"

class CKyPreviewLeaderTracker : public CKyElasticLeaderTracker {
public:
  CKyPreviewLeaderTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbLeader> leader,
                          OdSmartPtr<OdDbDatabase> database, int firstACSegment, int secondACSegment);
  ~CKyPreviewLeaderTracker() override;
  void setValue(const OdGePoint3d&) override {}
};
