#pragma once
// The table of named user coordinate systems.
#include "DbUCSTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbUCSTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbUCSTable);
  OdDbUCSTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbUCSTable> OdDbUCSTablePtr;
