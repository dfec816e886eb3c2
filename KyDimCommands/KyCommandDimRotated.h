#pragma once
// "_ROTATEDDIMENSION": the linear flow after a rotation prompt, with the dimension text asked after
// the placement.
// Its creator part is the linear command's; the module registers no creator for it.
#include "KyCommandDimLinear.h"

class CKyCommandDimRotated : public CKyCommandDimLinear {
public:
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
