#pragma once
// A layout: the tab of model space or of a paper space sheet, tied to its block table record.
// Layouts live in the drawing's "ACAD_LAYOUT" dictionary under their names.
#include "DbObject.h"

class ODA_EXPORT OdDbLayout : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbLayout);
  OdDbLayout();

  OdString getLayoutName() const { return m_name; }
  void setLayoutName(const OdString& name);
  // Position of the tab: 0 for model space, 1 and up for the sheets.
  int getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int order);
  OdDbObjectId getBlockTableRecordId() const { return m_block; }
  void setBlockTableRecordId(const OdDbObjectId& block);
  // The layout of model space.
  bool modelType() const;

  void copyFrom(const OdRxObject* other) override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  OdString m_name;
  int m_tabOrder = 0;
  OdDbObjectId m_block;
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
