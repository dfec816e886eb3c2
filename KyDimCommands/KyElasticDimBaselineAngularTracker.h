#pragma once
// Next three-point angular dimension of a baseline or continue series: one extension line point
// stays, the cursor becomes the other, and the arc point lies on the bisector of the smaller angle
// between them, at the given radius from the centre. In a continue series the point nearer to the
// cursor stays.
#include "KyElasticDimBaselineTracker.h"

class CKyElasticDimBaselineAngularTracker : public CKyElasticDimBaselineTracker {
public:
  // The dimension must be an OdDb3PointAngularDimension with the base's centre and both extension
  // line points. swap true keeps the second point, false the first.
  CKyElasticDimBaselineAngularTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                      OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<OdDbDatabase> database,
                                      bool isContinue, double radius, bool swap);
  ~CKyElasticDimBaselineAngularTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;
  // Whether the cursor sets the first extension line point (the second is kept): fixed in a
  // baseline chain, decided at every cursor point in a continue chain.
  bool isSwapped() const { return m_bSwap; }

protected:
  double m_radius;
  bool m_bSwap;
  OdGePoint3d m_xLine1Point;
  OdGePoint3d m_xLine2Point;
};
