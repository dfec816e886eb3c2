#pragma once
// Drags the text of a dimension: the cursor is the text's user position, whatever DIMUPT says.
#include "KyElasticDimTracker.h"

class CKyElasticDimPosTracker : public CKyElasticDimTracker {
public:
  CKyElasticDimPosTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension);

  void setValueInternal(const OdGePoint3d& point) override;
};
