#pragma once
// An application registered for extended data; the name is all it holds.
#include "DbSymbolTableRecord.h"

class ODA_EXPORT OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbRegAppTableRecord);
  OdDbRegAppTableRecord();
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
