#pragma once
// "_MOVEDIMENSIONTEXT": moves the text of one dimension to a picked point. It runs the Move option
// of "_EDITDIMENSION" without the option prompt and returns its result.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimtmove : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimtmove();
  ~CKyCommandDimtmove() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
