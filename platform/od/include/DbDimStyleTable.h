/*
 * Specialises the generic symbol table for dimension styles, its recordClass override telling the
 * base which record class applies.
 */
#pragma once
// The dimension style table.
#include "DbDimStyleTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbDimStyleTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTable);
  OdDbDimStyleTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
