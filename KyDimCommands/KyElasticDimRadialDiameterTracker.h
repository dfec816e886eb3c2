#pragma once
// Preview of a radius or diameter dimension while its position is chosen: the cursor, dropped onto
// the working plane and brought along the working plane's Z axis into the circle's plane, gives the
// direction of the chord point on the circle (and of the far chord point opposite, for a diameter);
// the text follows the cursor. With DIMTMOVE 1 or 2 only the text follows. Nothing is drawn before
// the first update made with previews on.
#include "KyElasticDimTracker.h"

class CKyView;

class CKyElasticDimRadialDiameterTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbRadialDimension or an OdDbDiametricDimension; centre, radius and
  // normal are those of the measured circle or arc. The view does not enter the updates.
  CKyElasticDimRadialDiameterTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                     OdSmartPtr<OdDbDimension> dimension, const OdGePoint3d& center, double radius,
                                     const OdGeVector3d& normal, CKyView* view);

  void setValueInternal(const OdGePoint3d& point) override;
  // DIMTMOVE 2 of the clone becomes 0, so that later updates move the chord points again.
  void transformDimensionToDefault();
  // The clone's chord point; the origin for a clone of another class.
  OdGePoint3d getChordPoint() const;

  // The point of the last update made while previews were on; the origin until then.
  OdGePoint3d m_lastUpdatePoint;

protected:
  OdGePoint3d m_chordPoint;
  OdGePoint3d m_center;
  double m_radius;
  OdGeVector3d m_normal;
};
