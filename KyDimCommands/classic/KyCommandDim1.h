#pragma once
// "_DIM1": the classic dimensioning prompt for one input, then back to the command prompt.
#include "KyCommandDim.h"

class CKyCommandDim1 : public CKyCommandDim {
public:
  CKyCommandDim1();
  ~CKyCommandDim1() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
