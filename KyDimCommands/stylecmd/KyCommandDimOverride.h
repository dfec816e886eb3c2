#pragma once
// "_OVERRIDEDIMENSIONSTYLE": collects new values of dimension variables named one at a time, then
// writes them into the selected dimensions and leaders as overrides of their styles; the keyword
// Clear overrides instead removes every override of the selected objects. Also classic DIM mode's
// OVERRIDE sub-command.
#include "KyCommand.h"
#include "KyResBufVariant.h"
#include "DbObjectId.h"
#include <map>

class CKyUserIO;

// Collected values by key (a variable's short name in capitals); the first value of a key stays.
struct KyDimOverrideKeyLess {
  bool operator()(const CKyString& a, const CKyString& b) const { return a.compare(b) < 0; }
};
typedef std::map<CKyString, CKyResBufVariant, KyDimOverrideKeyLess> DimOverrideMap;

class CKyCommandDimOverride : public CKyCommand {
public:
  CKyCommandDimOverride();
  ~CKyCommandDimOverride() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // Asks a new value of the variable of the full name (in capitals) with the drawing's value as the
  // default, until the host's validator accepts one: kResultNormal with it in value, kResultCancel,
  // or another result with value untouched.
  static int AutoPrompt(CKyCommandContext* context, CKyUserIO* io, const OdString& name, CKyResBufVariant& value);
  // Asks for dimensions and leaders; the selection's result, with the ids on kResultNormal.
  int getSelection(CKyCommandContext* context, OdDbObjectIdArray& ids);

  // The two endings of a run, on given objects: the values written as overrides, and every override
  // removed. Objects that do not open, or are neither dimensions nor leaders, are skipped.
  static void applyOverrides(const OdDbObjectIdArray& ids, const DimOverrideMap& values);
  static void clearOverrides(const OdDbObjectIdArray& ids);

private:
  int applyStep(CKyCommandContext* context, const DimOverrideMap& values);
  int clearStep(CKyCommandContext* context);
};
