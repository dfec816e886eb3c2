#pragma once
// "_JOGGEDDIMENSION": a jogged radius dimension (OdDbRadialDimensionLarge) of a picked circle, arc or
// polyline arc segment whose centre lies far off: the dimension line starts at an override centre
// the user picks and jogs on its way to the chord point.
//
//     override centre +----.
//                           /  jog
//                          '----> chord point on the curve
//
// Prompts in order: the curved entity, the override centre, the jog line position (with the Angle,
// Note and Text options), the text position (which slides the jog along the dimension line).
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimJogged : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimJogged();
  ~CKyCommandDimJogged() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Classic DIM mode's temporary objects ask "Specify dimension text" before the jog line.
  bool m_askForText = false;

private:
  class Run;
  friend class Run;
};
