/*
 * Narrows the general symbol table to linetypes by overriding recordClass, through which it gives
 * its record class.
 */
#pragma once
// The linetype table.
#include "DbLinetypeTableRecord.h"
#include "DbSymbolTable.h"

class ODA_EXPORT OdDbLinetypeTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);
  OdDbLinetypeTable();

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
