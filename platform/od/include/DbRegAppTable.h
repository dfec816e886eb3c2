#pragma once
// The table of applications registered for extended data.
#include "DbRegAppTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbRegAppTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbRegAppTable);
  OdDbRegAppTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbRegAppTable> OdDbRegAppTablePtr;
