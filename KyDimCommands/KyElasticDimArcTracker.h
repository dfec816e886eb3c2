#pragma once
// Preview of an arc-length dimension while its arc is placed: the cursor is the arc point.
#include "KyElasticDimTracker.h"

class CKyElasticDimArcTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbArcDimension.
  CKyElasticDimArcTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension);

  void setValueInternal(const OdGePoint3d& point) override;

  // The point of the last update made while previews were on; the origin until then.
  OdGePoint3d m_lastUpdatePoint;
};
