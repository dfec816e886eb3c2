#pragma once
// "_HORIZONTALDIMENSION": the linear flow with the dimension line fixed along the UCS X axis.
#include "KyCommandDimLinear.h"

class CKyCommandDimHor : public CKyCommandDimLinear {
public:
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;
};
