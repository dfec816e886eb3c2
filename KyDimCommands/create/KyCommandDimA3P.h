#pragma once
// "_3POINTANGLEDIMENSION": the angular engine with the dialogue of vertex and two angle points.
#include "KyCommandDimAngular.h"

class CKyCommandDimA3P : public CKyCommandDimAngular {
public:
  CKyCommandDimA3P();
  ~CKyCommandDimA3P() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
