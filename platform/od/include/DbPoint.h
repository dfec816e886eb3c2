/*
 * Keeps a location, a unit normal and a thickness by value, and answers the entity queries for
 * extents, snapping, picking and drawing through const overrides. The fields are private, so
 * outside code changes them through the setters, transformBy or copyFrom.
 */
#pragma once
// A point entity; it snaps as a node.
#include "DbEntity.h"

class ODA_EXPORT OdDbPoint : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbPoint);
  OdDbPoint();
  explicit OdDbPoint(const OdGePoint3d& position);

  OdGePoint3d position() const { return m_position; }
  // Throws eNotOpenForWrite before changing anything when a resident point is not open for write;
  // one outside a database can be set freely.
  void setPosition(const OdGePoint3d& position);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                      OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  // The parent's copyFrom runs first, then these three fields; a field added later must be copied
  // here too.
  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint3d m_position;
  // Already unit length, so the rule holds before setNormal is ever called.
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
