#pragma once
// "_PARALLELDIMENSION": an aligned dimension, whose dimension line runs parallel to the line through
// its two extension-line points, from two points or one picked entity, placed with a live preview.
// As the dimension builder's aligned creator it takes both points (and possibly a rotation, which
// makes it a rotated dimension) from the creation filter instead of asking for them.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreator.h"
#include "DbEntity.h"

class IKyDimensionCreationFilter;

class CKyCommandDimAlign : public CKyCommand, public CKyCommandAbstractDim, public CKyDimensionCreator {
public:
  CKyCommandDimAlign();
  ~CKyCommandDimAlign() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  // The whole flow; a null filter asks for everything itself.
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;

  // Classic DIM mode: ask "Specify dimension text" after the placement, and print no measurement.
  void setAskForText(bool ask) { m_askForText = ask; }
  bool askForText() const { return m_askForText; }

private:
  class Run;
  friend class Run;
  bool m_askForText = false;
};
