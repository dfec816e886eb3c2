#pragma once
// "_TOLERANCE": a new tolerance frame filled in the host's tolerance dialog, then placed with a
// moving copy at the cursor. "_EDITTOLERANCE": the dialog on a frame of the pick-first selection or
// one picked at the prompt.
#include "KyCommand.h"

class CKyQtCommandTol : public CKyCommand {
public:
  CKyQtCommandTol();
  ~CKyQtCommandTol() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};

class CKyQtCommandTolEdit : public CKyCommand {
public:
  CKyQtCommandTolEdit();
  ~CKyQtCommandTolEdit() override;
  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};
