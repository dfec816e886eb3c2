#pragma once
// "_-DIMENSIONSTYLE": the command-line management of dimension styles. Reports the current style,
// then carries out one option: ANnotative, Apply, Restore, Save, "?" (style names), Status (current
// values) or Variables (a style's or a picked dimension's values). Classic DIM mode and the style
// dialog command run it with a preset option.
#include "KyCommand.h"
#include "DbDimStyleTableRecord.h"
#include "DbObjectId.h"

class CKyUserIO;
class CKyDatabase;
class CKySelectionSet;

class CKyCommandDimStyle : public CKyCommand {
public:
  enum PresetOption { kAsk = 0, kRestore = 1, kSave = 2, kStatus = 3, kApply = 4, kVariables = 5 };

  CKyCommandDimStyle();
  ~CKyCommandDimStyle() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  int m_presetOption = kAsk;

  // The Save prompt: saves the current values under a typed name (new or redefined), makes the
  // record current and writes its id to styleId; kResultNormal also when nothing was saved.
  int getDimenSionStylePrompt(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, OdDbObjectId& styleId, bool copyValues);
  // A Yes/No question; answer is written only for a Yes or No reply.
  int getYNProperty(CKyUserIO* io, CKyString question, bool defaultYes, bool& answer);
  // Makes the record current; a child style whose parent exists makes the parent current.
  void SetDIMSTYLE(OdSmartPtr<OdDbDimStyleTableRecord> record, OdSmartPtr<CKyDatabase> db);
  // The style names matching a typed pattern.
  int listDimensionStyles(CKyUserIO* io, OdSmartPtr<CKyDatabase> db);
  // All 78 variables of record, or with activeRecord only those that differ, in three columns.
  void listDimensionVariables(CKyUserIO* io, OdSmartPtr<OdDbDimStyleTableRecord> record,
                              OdSmartPtr<OdDbDimStyleTableRecord> activeRecord);

  // The text of a variable's value in a record, as the listings print it.
  static CKyString valueText(const OdDbDimStyleTableRecord* record, int place);
  // Whether two records hold the same value of the variable at place.
  static bool sameValue(const OdDbDimStyleTableRecord* a, const OdDbDimStyleTableRecord* b, int place);

private:
  int restoreOrVariables(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set, bool restore);
  int pickDimension(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set, bool restore);
  int applyOption(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db, CKySelectionSet* set);
  void showActive(CKyUserIO* io, OdSmartPtr<CKyDatabase>& db);
  // Whether the host refuses a value of the record as a current value (it cannot draw); the
  // refusal is shown.
  static bool refusesValues(CKyUserIO* io, const OdDbDimStyleTableRecord* values, OdSmartPtr<CKyDatabase>& db);
};
