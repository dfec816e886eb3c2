#pragma once
// "_VERTICALDIMENSION": the linear flow with the dimension line fixed along the UCS Y axis.
#include "KyCommandDimLinear.h"

class CKyCommandDimVer : public CKyCommandDimLinear {
public:
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;
};
