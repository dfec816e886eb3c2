#pragma once
// Shows the dimension unchanged while a sub-prompt of its placement runs (text, text angle): its
// updates do nothing at all, and it never hands the clone to the running command.
#include "KyElasticDimTracker.h"

class CKyElasticDimPreviewTracker : public CKyElasticDimTracker {
public:
  CKyElasticDimPreviewTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension);

  void setValueInternal(const OdGePoint3d& point) override;
};
