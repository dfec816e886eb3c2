#pragma once
// A filled triangle or quadrilateral (also the filled arrowheads of dimensions). Its four points are
// in world coordinates and filled in the order 0, 1, 3, 2; a triangle repeats point 2 as point 3.
#include "DbEntity.h"
#include "Ge/GePoint3dArray.h"

class OdDbSolid;
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;

class ODA_EXPORT OdDbSolid : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbSolid);
  OdDbSolid();
  OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2);

  // eInvalidIndex outside 0..3.
  OdResult getPointAt(int index, OdGePoint3d& point) const;
  OdResult setPointAt(int index, const OdGePoint3d& point);
  OdGeVector3d normal() const { return m_normal; }
  // Throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);

  // The outline in fill order 0, 1, 3, 2 with a repeated point dropped.
  void getOutline(OdGePoint3dArray& outline) const;

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Corners (endpoint) and midpoints of the outline's sides.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  // Hit inside and on the outline.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  // A filled polygon.
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

protected:
  bool digestOwnContents(OdDbContentDigest& digest) const override;

private:
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
