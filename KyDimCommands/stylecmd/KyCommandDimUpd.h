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

  // The child kind of an object (0, 2, 3, 4, 6 or 7); -1 for an object of no kind.
  static int kindOf(const OdDbObject* object);
  // The six kinds, each the current values or the child style the table holds for it.
  static std::map<int, OdDbDimStyleTableRecordPtr> childRecords(const OdDbDatabase* db, const CKyString& current,
                                                                const OdDbDimStyleTableRecordPtr& values);
  // Gives each object of a kind its record's style (the current one for the scratch values) and values.
  static void rebuild(const OdDbObjectIdArray& ids, const std::map<int, OdDbDimStyleTableRecordPtr>& records,
                      const OdDbObjectId& currentStyle);
};
