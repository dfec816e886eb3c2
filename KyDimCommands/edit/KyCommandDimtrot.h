#pragma once
// "_ROTATEDIMENSIONTEXT": turns the text of the selected dimensions to an angle. It runs the Rotate
// option of "_EDITDIMENSION" without the option prompt and returns its result.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimtrot : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimtrot();
  ~CKyCommandDimtrot() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
