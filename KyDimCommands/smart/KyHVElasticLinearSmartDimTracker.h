#pragma once
// Preview of a rotated dimension between two entities: the dimension line follows the cursor with
// its rotation kept, and each extension line whose entity is a line sits on the end of that line
// nearer the cursor (the end point on a tie), from the first cursor event on. Another entity leaves
// its extension-line point where it is.
#include "KyElasticDimTracker.h"
#include "DbEntity.h"

class CKyHVElasticLinearSmartDimTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbRotatedDimension; either entity may be null.
  CKyHVElasticLinearSmartDimTracker(CKyDocument* document, OdDbDimensionPtr dimension, OdDbEntityPtr first,
                                    OdDbEntityPtr second, const OdDbObjectId& measured);
  void setValueInternal(const OdGePoint3d& point) override;

private:
  OdDbEntityPtr m_first, m_second;
  OdDbObjectId m_measured;
};
