#pragma once
// Angular dimension of the angle at a vertex between two points, on the side of the arc point.
#include "DbDimension.h"

class ODA_EXPORT OdDb3PointAngularDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDb3PointAngularDimension);
  OdDb3PointAngularDimension();

  // The vertex of the angle.
  OdGePoint3d centerPoint() const { return m_data.centerPoint; }
  void setCenterPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const { return m_data.xLine1Point; }
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const { return m_data.xLine2Point; }
  void setXLine2Point(const OdGePoint3d& point);
  // A point of the dimension arc; it also chooses which of the two angles is measured.
  OdGePoint3d arcPoint() const { return m_data.arcPoint; }
  void setArcPoint(const OdGePoint3d& point);

  const OdDb3PointAngularDimData& data() const { return m_data; }
  // Radians, in [0, 2π).
  double measurement() const override;
  // Slots 0, 1, 2: the first and second angle points, the vertex.
  int assocPointCount() const override { return 3; }
  OdGePoint3d assocPoint(int slot) const override;
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kAngular; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;
  void carryLineToText(const OdDbDimBuildContext& ctx) override;

private:
  OdDb3PointAngularDimData m_data;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;
