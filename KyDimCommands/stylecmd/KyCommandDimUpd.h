#pragma once
// "_REBUILDDIMENSION": gives the selected dimensions, leaders and tolerance frames the current
// style's child style for their kind with the child's values, or, without such a child, the current
// style with the drawing's current values.
#include "KyCommandDimStyle.h"
#include <map>

class CKyCommandDimUpd : public CKyCommandDimStyle {
public:
  CKyCommandDimUpd();
  ~CKyCommandDimUpd() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;

  // The six kinds, each the current style's child of the kind, or the current values without one.
  static std::map<int, OdDbDimStyleTableRecordPtr> childRecords(const OdDbDatabase* db, const CKyString& current,
                                                                const OdDbDimStyleTableRecordPtr& values);
  // Gives each object of a kind its record's style (the current one for the scratch values) and values.
  static void rebuild(const OdDbObjectIdArray& ids, const std::map<int, OdDbDimStyleTableRecordPtr>& records,
                      const OdDbObjectId& currentStyle);
};
