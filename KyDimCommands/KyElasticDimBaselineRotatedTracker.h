#pragma once
// Next rotated dimension of a baseline or continue series (rotated and aligned bases): the cursor is
// the second extension line point; the dimension line lies on the base's dimension line (continue)
// or the spacing beyond it, away from the cursor (baseline).
#include "KyElasticDimBaselineTracker.h"

class CKyElasticDimBaselineRotatedTracker : public CKyElasticDimBaselineTracker {
public:
  // The dimension must be an OdDbRotatedDimension whose first extension line point is the one shared
  // with the base; basePoint lies on the base's dimension line.
  CKyElasticDimBaselineRotatedTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                      OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<OdDbDatabase> database,
                                      bool isContinue, OdGePoint3d basePoint);
  ~CKyElasticDimBaselineRotatedTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;

protected:
  // Of the dimension line, in world coordinates.
  OdGeVector3d m_direction;
  OdGePoint3d m_basePoint;
};
