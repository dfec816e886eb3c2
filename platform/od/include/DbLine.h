#pragma once
// A line segment; its parameter is the distance from the start point.
#include "DbCurve.h"

class ODA_EXPORT OdDbLine : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbLine);
  OdDbLine();

  OdGePoint3d startPoint() const { return m_start; }
  void setStartPoint(const OdGePoint3d& point);
  OdGePoint3d endPoint() const { return m_end; }
  void setEndPoint(const OdGePoint3d& point);
  // Direction of the extrusion by thickness; throws OdError(eInvalidInput) for a zero vector.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;
  // The ends as stored, without building the curve: association records ask for them on every change.
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;

protected:
  bool digestOwnContents(OdDbContentDigest& digest) const override;

private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
