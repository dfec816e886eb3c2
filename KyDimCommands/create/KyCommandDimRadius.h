#pragma once
// "_RADIUSDIMENSION": the diameter command's engine making a radial dimension. Its prompts and
// messages are the diameter command's.
#include "KyCommandDimDiameter.h"

class CKyCommandDimRadius : public CKyCommandDimDiameter {
public:
  CKyCommandDimRadius();
  ~CKyCommandDimRadius() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;
};
