#pragma once
// "_4POINTANGLEDIMENSION": the angular engine with the dialogue of two lines given by their start and end points.
#include "KyCommandDimAngular.h"

class CKyCommandDimA4P : public CKyCommandDimAngular {
public:
  CKyCommandDimA4P();
  ~CKyCommandDimA4P() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
