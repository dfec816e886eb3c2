/*
 * Stores an origin and two axis vectors; the third axis is not kept, so it has to be derived from
 * these two.
 */
#pragma once
// A named user coordinate system: origin and axes in world coordinates.
#include "DbSymbolTableRecord.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"

class ODA_EXPORT OdDbUCSTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbUCSTableRecord);
  OdDbUCSTableRecord();

  OdGePoint3d origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin);
  OdGeVector3d xAxis() const { return m_xAxis; }
  void setXAxis(const OdGeVector3d& axis);
  OdGeVector3d yAxis() const { return m_yAxis; }
  void setYAxis(const OdGeVector3d& axis);

  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint3d m_origin;
  // With the defaults, X cross Y is (0,0,1), so an untouched record has axes parallel to the
  // world's.
  OdGeVector3d m_xAxis = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_yAxis = OdGeVector3d(0.0, 1.0, 0.0);
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;
