#include "DbBreakData.h"
#include "DbDimension.h"
#include "DbMLeader.h"

ODRX_DEFINE_MEMBERS(OdDbBreakData, OdDbObject)

OdDbBreakData::OdDbBreakData() = default;

OdDbObjectId OdDbBreakData::dimObjId() const { return m_dimObjId; }

void OdDbBreakData::setDimObjId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_dimObjId = id;
}

OdResult OdDbBreakData::addBreakPointRef(const OdDbBreakPointRefPtr& ref) {
  if (ref.isNull()) return eNullObjectPointer;
  assertWriteEnabled();
  m_refs.append(ref);
  return eOk;
}

OdResult OdDbBreakData::getBreakPointRef(OdDbBreakPointRefPtrArray& refs) const {
  refs = m_refs;
  return eOk;
}

OdResult OdDbBreakData::deleteAllBreakPointRefs() {
  assertWriteEnabled();
  m_refs.clear();
  return eOk;
}

void OdDbBreakData::modified(const OdDbObject* obj) { recomputeBrokenObject(obj); }

void OdDbBreakData::erased(const OdDbObject* obj, bool) { recomputeBrokenObject(obj); }

// A breaking object that moved, or went, moves or closes its gap. The broken object's own changes
// (a manual break makes the record its reactor) rebuild it anyway; the guard stops two objects
// that break each other from rebuilding each other for ever.
void OdDbBreakData::recomputeBrokenObject(const OdDbObject* changed) {
  if (changed == nullptr || changed->objectId() == m_dimObjId || isErased() || m_recomputing) return;
  OdDbObjectPtr broken = m_dimObjId.openObject(OdDb::kForWrite);
  OdDbDimensionPtr dim = OdDbDimension::cast(broken.get());
  OdDbMLeaderPtr multileader = OdDbMLeader::cast(broken.get());
  if (dim.isNull() && multileader.isNull()) return;
  m_recomputing = true;
  try {
    if (!dim.isNull()) dim->recomputeDimBlock(true);
    else multileader->recomputeBreakPoints();
  } catch (...) {
    m_recomputing = false;
    throw;
  }
  m_recomputing = false;
}

void OdDbBreakData::copyFrom(const OdRxObject* other) {
  OdDbBreakDataPtr src = OdDbBreakData::cast(other);
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbObject::copyFrom(other);
  m_dimObjId = src->m_dimObjId;
  // Each reference is copied, so that changing one record's break leaves the other's alone.
  m_refs.clear();
  for (const OdDbBreakPointRefPtr& ref : src->m_refs) m_refs.append(OdDbBreakPointRefPtr(ref->clone()));
}
