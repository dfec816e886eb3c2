#pragma once
// The breaks of one dimension or multileader, stored under "ACAD_BREAKDATA" in the extension
// dictionary of the broken object. It is a persistent reactor of the objects that break it: when
// one of them changes or is erased, the broken dimension's block is built again.
#include "DbBreakPointRef.h"
#include "DbObject.h"

class OdDbBreakData;
typedef OdSmartPtr<OdDbBreakData> OdDbBreakDataPtr;

class ODA_EXPORT OdDbBreakData : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbBreakData);
  OdDbBreakData();

  // The broken object.
  OdDbObjectId dimObjId() const;
  void setDimObjId(const OdDbObjectId& id);

  // The record keeps the reference it is given; a null reference is refused (eNullObjectPointer).
  OdResult addBreakPointRef(const OdDbBreakPointRefPtr& ref);
  // The references in the order they were added.
  OdResult getBreakPointRef(OdDbBreakPointRefPtrArray& refs) const;
  OdResult deleteAllBreakPointRefs();

  void modified(const OdDbObject* obj) override;
  void erased(const OdDbObject* obj, bool erasing = true) override;

  void copyFrom(const OdRxObject* other) override;

private:
  void recomputeBrokenObject(const OdDbObject* changed);

  OdDbObjectId m_dimObjId;
  OdDbBreakPointRefPtrArray m_refs;
  bool m_recomputing = false;  // not part of the record's data
};
