#pragma once
// Preview of an aligned dimension while its dimension line is placed: the cursor is the dimension
// line point. Nothing is drawn before the first update made with previews on.
#include "KyElasticDimTracker.h"

class CKyElasticDimAlignedTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbAlignedDimension.
  CKyElasticDimAlignedTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension);

  void setValueInternal(const OdGePoint3d& point) override;

  // The point of the last update made while previews were on; the origin until then.
  OdGePoint3d m_lastUpdatePoint;
};
