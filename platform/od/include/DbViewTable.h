/*
 * Builds on the generic symbol table and names its own record class through the recordClass()
 * override.
 */
#pragma once
// The table of named views.
#include "DbViewTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbViewTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbViewTable);
  OdDbViewTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbViewTable> OdDbViewTablePtr;
