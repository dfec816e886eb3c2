/*
 * Keeps the description of one break: its type, a line index, a subentity path and two points,
 * each set on its own and stored as given after the write check.
 */
#include "DbBreakPointRef.h"

ODRX_DEFINE_MEMBERS(OdDbBreakPointRef, OdDbObject)

OdDbBreakPointRef::OdDbBreakPointRef() = default;

OdDbBreakPointRef::BreakPointType OdDbBreakPointRef::pointType() const { return m_type; }

void OdDbBreakPointRef::setPointType(BreakPointType type) {
  assertWriteEnabled();
  m_type = type;
}

OdInt32 OdDbBreakPointRef::lineIndex() const { return m_lineIndex; }

// The index is not compared with any line count here, so a caller has to pass one that fits its
// object.
void OdDbBreakPointRef::setLineIndex(OdInt32 index) {
  assertWriteEnabled();
  m_lineIndex = index;
}

OdDbXrefFullSubentPath OdDbBreakPointRef::getBreakPointId() const { return m_breakPointId; }

void OdDbBreakPointRef::setBreakPointId(const OdDbXrefFullSubentPath& path) {
  assertWriteEnabled();
  m_breakPointId = path;
}

OdGePoint3d OdDbBreakPointRef::breakPoint() const { return m_point1; }

void OdDbBreakPointRef::setBreakPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_point1 = point;
}

OdGePoint3d OdDbBreakPointRef::breakPoint2() const { return m_point2; }

void OdDbBreakPointRef::setBreakPoint2(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_point2 = point;
}

void OdDbBreakPointRef::copyFrom(const OdRxObject* other) {
  OdDbBreakPointRefPtr src = OdDbBreakPointRef::cast(other);
  // Thrown before the base copy, so a null or wrong source leaves this object untouched; null is
  // reported without a class.
  if (src.isNull()) throw OdError_NotThatKindOfClass(other ? other->isA() : nullptr, desc());
  OdDbObject::copyFrom(other);
  m_type = src->m_type;
  m_lineIndex = src->m_lineIndex;
  m_breakPointId = src->m_breakPointId;
  m_point1 = src->m_point1;
  m_point2 = src->m_point2;
}
