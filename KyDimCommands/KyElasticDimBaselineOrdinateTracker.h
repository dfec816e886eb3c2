#pragma once
// Next ordinate dimension of a baseline or continue series (both behave alike): the cursor is the
// defining point; in working-plane coordinates the leader end keeps the base leader end's
// coordinate across the measured direction and, along it, follows the cursor but keeps at least the
// spacing from the base leader end, on the cursor's side of the base feature.
#include "KyElasticDimBaselineTracker.h"
#include "Ge/GeMatrix3d.h"

class CKyElasticDimBaselineOrdinateTracker : public CKyElasticDimBaselineTracker {
public:
  // The dimension must be an OdDbOrdinateDimension with the base's datum axis.
  CKyElasticDimBaselineOrdinateTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                       OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<OdDbDatabase> database,
                                       bool isContinue, OdGePoint3d baseDefiningPoint, OdGePoint3d baseLeaderEndPoint);
  ~CKyElasticDimBaselineOrdinateTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;

protected:
  bool m_bUsingXAxis;
  // Working-plane coordinates of construction time.
  OdGePoint3d m_baseDefiningPoint;
  OdGeMatrix3d m_planeToWorld;
  OdGePoint3d m_leaderEndPoint;
  OdGePoint3d m_baseLeaderEndPoint;
};
