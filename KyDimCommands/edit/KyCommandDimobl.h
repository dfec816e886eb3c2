#pragma once
// "_OBLIQUEDIMENSION": turns the extension lines of aligned and rotated dimensions, by running
// "_EDITDIMENSION" through the host's command line with its Oblique option as the answer.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimobl : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimobl();
  ~CKyCommandDimobl() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
