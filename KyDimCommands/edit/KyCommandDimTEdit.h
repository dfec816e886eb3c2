#pragma once
// "_EDITDIMENSIONTEXT": edits the text of one dimension. The user drags the text to a new place with
// a live preview, or sends it home (Home), puts it in the middle of the dimension line (Center) or
// next to the extension line on the left or right (Left, Right), or turns it (Angle). Classic DIM
// mode runs a temporary instance for its TEDIT sub-command. The command is no dimension command of
// the core: it carries no CKyCommandAbstractDim.
#include "KyCommand.h"
#include "DbDimension.h"
#include "Ge/GeVector3d.h"

class CKyCommandDimTEdit : public CKyCommand {
public:
  CKyCommandDimTEdit();
  ~CKyCommandDimTEdit() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
};

// DIMJUST values of a text beside an extension line.
constexpr double kJustifyFirst = 1.0, kJustifySecond = 2.0, kCannotJustify = -1.0;

// The DIMJUST value (kJustifyFirst or kJustifySecond) that puts the text of the dimension next to
// the extension line on the left, or kCannotJustify for a kind whose text has no such place (radius,
// jogged radius, ordinate). Left is where a text reading along the dimension line (or its arc)
// starts: the line read from left to right against `horizontal` (the UCS X axis), upwards when it
// runs across it. Diameter and two-line angular dimensions always answer kJustifyFirst; two
// extension-line points at one place along the line answer kJustifySecond.
double getLeft(OdSmartPtr<OdDbDimension> dimension, const OdGeVector3d& horizontal = OdGeVector3d::kXAxis);
