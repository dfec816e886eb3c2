#pragma once
// "_REPLACEDIMENSIONTEXT": replaces the text of the selected dimensions ("<>" stands for the
// measurement). It runs the New option of "_EDITDIMENSION" without the option prompt and returns
// its result.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"

class CKyCommandDimtnew : public CKyCommand, public CKyCommandAbstractDim {
public:
  CKyCommandDimtnew();
  ~CKyCommandDimtnew() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
