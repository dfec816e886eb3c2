#pragma once
// "_RESETDIMENSIONTEXT": sends the text of the selected dimensions home, to its default position
// and direction. It runs the Home option of "_EDITDIMENSION" without the option prompt and returns
// its result.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimthome : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimthome();
  ~CKyCommandDimthome() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
