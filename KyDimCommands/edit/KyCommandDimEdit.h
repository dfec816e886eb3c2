#pragma once
// "_EDITDIMENSION": edits existing dimensions, one option a run. Home sends their texts back to the
// default position and direction, New replaces their texts ("<>" stands for the measurement),
// Angle (also typed as Rotate) turns their texts, Move puts the text of one dimension at a point and
// Oblique turns the extension lines of aligned and rotated dimensions.
//
// Each option is a static operation that asks everything itself through the user input of the
// context it is given, so that other commands (the one-step text commands, the oblique command,
// classic DIM mode) run it in their own place and hand its result on unchanged. The command is no
// dimension command of the core: it carries no CKyCommandAbstractDim.
#include "KyCommand.h"
#include "DbDimension.h"

class CKyCommandDimEdit : public CKyCommand {
public:
  CKyCommandDimEdit();
  ~CKyCommandDimEdit() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  static int executeOptionHOME(CKyCommandContext* context);
  static int executeOptionNEW(CKyCommandContext* context);
  static int executeOptionROTATE(CKyCommandContext* context);
  static int executeOptionMOVE(CKyCommandContext* context);
  static int executeOptionOBLIQUE(CKyCommandContext* context);

  // The oblique angle that puts the extension lines of an aligned or rotated dimension at the
  // entered angle (radians, in the dimension's plane); 0 for an entered angle within 1e-10 of 0. The
  // dimension line's own direction, signed, is taken off, so that dimensions drawn in either
  // direction and of either kind turn alike. Other kinds: false, nothing computed.
  static bool obliqueAngleFor(const OdDbDimension* dimension, double entered, double& oblique);
};
