#pragma once
// Base of the baseline and continue previews: the next dimension of a series follows the cursor as
// its new measured point, stacked beside the base dimension (baseline) or in line with it
// (continue). The spacing of a baseline series is the drawing's DIMDLI, times DIMSCALE when that is
// positive, read once at construction. The kinds apply no DIMUPT rule and leave the text alone.
#include "KyElasticDimTracker.h"
#include "DbDatabase.h"

class CKyElasticDimBaselineTracker : public CKyElasticDimTracker {
public:
  ~CKyElasticDimBaselineTracker() override;

  // Whether the last update placed the clone: one whose spacing overflows leaves it where it was.
  bool reached() const { return m_bReached; }

protected:
  CKyElasticDimBaselineTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
                               OdSmartPtr<OdDbDatabase> database, bool isContinue);

  OdSmartPtr<OdDbDatabase> m_pDatabase;
  bool m_bContinue;
  // The last point a kind computed (the angular kind's arc point, the ordinate kind's cursor in
  // working-plane coordinates).
  OdGePoint3d m_point;
  double m_spacing;
  bool m_bReached = false;

  static bool isFinite(const OdGePoint3d& p);
};
