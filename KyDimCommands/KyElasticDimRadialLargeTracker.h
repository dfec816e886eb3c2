#pragma once
// Preview of a jogged (large-radius) dimension while its jog line position is picked: the cursor
// gives the direction of the chord point on the measured circle or arc, the jog point lies midway
// between the override centre and the chord point, and the text sits at the cursor while the cursor
// lies between the chord point and the jog line (else at its default position). Nothing is drawn
// before the first update that places the chord point.
#include "KyElasticDimTracker.h"
#include "DbCurve.h"
#include "Ge/GeCircArc3d.h"

class CKyElasticDimRadialLargeTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbRadialDimensionLarge with its override centre set; the curve an
  // OdDbArc or OdDbCircle. The clone's centre becomes the curve's.
  CKyElasticDimRadialLargeTracker(CKyEdInputTracker* inner, CKyDocument* document,
                                  OdSmartPtr<OdDbDimension> dimension, OdSmartPtr<OdDbCurve> curve);
  ~CKyElasticDimRadialLargeTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;

  // Of the measured arc or circle; (0,0,0), the Z axis and 0 for any other curve.
  OdGePoint3d getCenter() const;
  OdGeVector3d getNormal() const;
  double getRadius() const;
  // The arc (angles from the working plane's first axis) or the full circle; a default arc for any
  // other curve.
  OdGeCircArc3d getGeArc() const;
  // Whether the last update placed the jog: a point on the centre gives the chord point no direction.
  bool placedLast() const { return m_placedLast; }

protected:
  OdSmartPtr<OdDbCurve> m_pCurve;
  OdGePoint3d m_overrideCenter;
  bool m_placedLast = false;
};
