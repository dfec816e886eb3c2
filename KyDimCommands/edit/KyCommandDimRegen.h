#pragma once
// "_VERIFYDIMENSIONS": checks the association of every dimension of the drawing without asking
// anything. Geometry that lost its link to an association record that still names it is linked
// again and touched, so that the record moves its dimension onto the geometry as it is now; then
// every dimension is recomputed, and one message tells the outcome.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimRegen : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimRegen();
  ~CKyCommandDimRegen() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // The work of one run on a list of candidate objects: relinks and touches the geometry, recomputes
  // the dimensions among them. Returns how many dimensions there were.
  static int verify(const OdDbObjectIdArray& candidates);
};
