#pragma once
// Preview of the jog point of a jogged dimension ("Specify dimension text position" of the jogged
// command): the cursor slides the jog point along the line through it parallel to the centre-chord
// line, within the band between the jog lines through the chord point and through the override
// centre, and the text stays between the chord point and the moved jog line.
#include "KyElasticDimTracker.h"

class CKyElasticDimRadialJogTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbRadialDimensionLarge with centre, chord point, override centre and
  // jog point set; jogLinePoint is the point picked for the jog line in the step before.
  CKyElasticDimRadialJogTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
                                const OdGePoint3d& jogLinePoint);

  void setValueInternal(const OdGePoint3d& point) override;

  // The clone's jog point and text position.
  OdGePoint3d getJogPoint() const;
  OdGePoint3d getTextPosition() const;

protected:
  OdGePoint3d m_jogPoint;
  OdGePoint3d m_textPosition;
  OdGePoint3d m_jogLinePoint;
};
