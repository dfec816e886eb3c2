/*
 * Supplies the record class through recordClass(); the rest of the table's behaviour is inherited
 * from OdDbSymbolTable.
 */
#pragma once
// The layer table.
#include "DbLayerTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbLayerTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbLayerTable);
  OdDbLayerTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
