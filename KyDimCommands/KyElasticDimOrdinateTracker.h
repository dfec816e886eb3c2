#pragma once
// Preview of an ordinate dimension while its leader end is placed: the cursor is the leader end
// and, unless the command fixed the datum axis, the direction in which it moved away from the
// feature (in the working plane) chooses the datum: further along X measures Y, else X.
#include "KyElasticDimTracker.h"

class CKyElasticDimOrdinateTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbOrdinateDimension.
  CKyElasticDimOrdinateTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
                               bool fixedAxis);

  void setValueInternal(const OdGePoint3d& point) override;

protected:
  bool m_bFixedAxis;
};
