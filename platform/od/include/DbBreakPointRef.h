#pragma once
// One break of a dimension or multileader: where its lines get a gap. A break is either made by a
// crossing object (named by its path) or given by two points on one of the object's lines.
#include "DbObject.h"
#include "DbSubentId.h"
#include "Ge/GePoint3d.h"

class OdDbBreakPointRef;
typedef OdSmartPtr<OdDbBreakPointRef> OdDbBreakPointRefPtr;
typedef OdArray<OdDbBreakPointRefPtr> OdDbBreakPointRefPtrArray;

class ODA_EXPORT OdDbBreakPointRef : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbBreakPointRef);
  OdDbBreakPointRef();

  enum BreakPointType { kDynamic = 0, kStatic = 1, kStatic2Point = 2 };

  BreakPointType pointType() const;
  void setPointType(BreakPointType type);
  // The line of the object that is broken (0 and 1 the extension lines); -1 for every line.
  OdInt32 lineIndex() const;
  void setLineIndex(OdInt32 index);
  // The breaking object.
  OdDbXrefFullSubentPath getBreakPointId() const;
  void setBreakPointId(const OdDbXrefFullSubentPath& path);
  // The two points of a two-point break.
  OdGePoint3d breakPoint() const;
  void setBreakPoint(const OdGePoint3d& point);
  OdGePoint3d breakPoint2() const;
  void setBreakPoint2(const OdGePoint3d& point);

  void copyFrom(const OdRxObject* other) override;

private:
  BreakPointType m_type = kDynamic;
  OdInt32 m_lineIndex = -1;
  OdDbXrefFullSubentPath m_breakPointId;
  OdGePoint3d m_point1;
  OdGePoint3d m_point2;
};
