#pragma once
// The table of model-space viewport configurations; "*Active" is the one on screen.
#include "DbSymbolTable.h"
#include "DbViewportTableRecord.h"

class ODA_EXPORT OdDbViewportTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbViewportTable);
  OdDbViewportTable();

  // The first live record named "*Active", or null.
  OdDbObjectId getActiveViewportId() const;

protected:
  OdRxClass* recordClass() const override;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
