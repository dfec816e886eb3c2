#pragma once
// "_DIAMETERDIMENSION": a diametric dimension of a picked circle, arc or polyline arc segment, placed
// with a live preview; the radius command (CKyCommandDimRadius) runs the same engine for a radial
// dimension. Both serve the dimension builder as creators (diameter 64, radius 128).
//
//          text
//     <----+---->       chord point and far chord point on the circle (diameter)
//          +---->       centre to chord point (radius)
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreator.h"
#include "DbDiametricDimension.h"
#include "DbRadialDimension.h"

class IKyDimensionCreationFilter;

class CKyCommandDimDiameter : public CKyCommand, public CKyCommandAbstractDim, public CKyDimensionCreator {
public:
  CKyCommandDimDiameter();
  ~CKyCommandDimDiameter() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;

  // One run: a diameter when diameter is set, else a radius; a null filter means the command does
  // every step itself.
  int dimRadiusDiameter(CKyCommandContext* context, bool diameter, IKyDimensionCreationFilter* filter);

  // The set-up of a new dimension of a circle about centre with radius, its chord point towards
  // point; the angles are the extent of the measured arc. The text position is the caller's. A
  // point on the centre keeps the dimension's chord point where it lies off the centre, else takes
  // the X axis of the dimension's plane.
  static void initRadialDimension(OdSmartPtr<OdDbRadialDimension> dimension, const OdGePoint3d& center,
                                  const OdGePoint3d& point, double radius, double startAngle, double endAngle);
  static void initDiametricDimension(OdSmartPtr<OdDbDiametricDimension> dimension, const OdGePoint3d& center,
                                     const OdGePoint3d& point, double radius, double startAngle, double endAngle);

  // Classic DIM mode's temporary objects ask "Specify dimension text" before the position.
  bool m_askForText = false;

private:
  class Run;
  friend class Run;
};
