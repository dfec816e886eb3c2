/*
 * Specialises the generic symbol table by overriding recordClass(), through which it names the
 * class of its records.
 */
#pragma once
// The text style table.
#include "DbTextStyleTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbTextStyleTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);
  OdDbTextStyleTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
