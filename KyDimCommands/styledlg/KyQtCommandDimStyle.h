#pragma once
// "_OLDDIMENSIONSTYLE": the dimension style manager on the drawing (the command-line style command
// when the host calls for the command line); after it closes, the dimensions, leaders and tolerance
// frames of each parent style move onto the parent's sub-style of their kind.
#include "KyCommand.h"

class CKyDatabase;

class CKyQtCommandDimStyle : public CKyCommand {
public:
  CKyQtCommandDimStyle();
  ~CKyQtCommandDimStyle() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Moves each parent style's reactors of a sub-style's kind onto that sub-style.
  static void applySubStyles(CKyDatabase* database);

  int m_lastModifyPage = 0;
};
