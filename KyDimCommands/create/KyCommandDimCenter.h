#pragma once
// "_CENTERMARK": marks the centre of a picked circle, arc or polyline arc segment with plain lines
// along the current UCS axes, sized by DIMCEN as stored: a cross of two lines DIMCEN long when it is
// positive, four centre lines from the centre to |DIMCEN| beyond the curve when it is negative, and
// only a message when it is 0. No dimension, association or style is involved.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimCenter : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimCenter();
  ~CKyCommandDimCenter() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
