#pragma once
// A linetype: its name and the description shown beside it.
#include "DbSymbolTableRecord.h"

class ODA_EXPORT OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);
  OdDbLinetypeTableRecord();

  OdString comments() const { return m_comments; }
  void setComments(const OdString& text);

  void copyFrom(const OdRxObject* other) override;

private:
  OdString m_comments;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
