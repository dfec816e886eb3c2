/*
 * Adds no fields to the abstract view record, whose data and accessors it inherits.
 */
#pragma once
// A named view.
#include "DbAbstractViewTableRecord.h"

class ODA_EXPORT OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);
  OdDbViewTableRecord();
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
