#pragma once
// The block table: model space, paper space (and further layouts), user and anonymous blocks.
#include "DbBlockTableRecord.h"
#include "DbSymbolTable.h"
#include <map>

class ODA_EXPORT OdDbBlockTable : public OdDbSymbolTable {
  ODRX_DECLARE_MEMBERS(OdDbBlockTable);
  OdDbBlockTable();

  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;

  void copyFrom(const OdRxObject* other) override;

protected:
  OdRxClass* recordClass() const override;
  // "*" and one letter ("*D", "*U", "*X"...) asks for an anonymous block: it is numbered after the
  // highest number given out so far for that letter ("*D1", "*D2"...), skipping names in use.
  OdString nameForNewRecord(const OdString& requested) override;

private:
  std::map<OdChar, unsigned> m_anonymousCounters;  // upper-case letter -> last number given
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
