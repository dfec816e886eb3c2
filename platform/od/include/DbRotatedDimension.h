#pragma once
// Linear dimension whose dimension line runs at a given rotation: measures the distance between the
// extension-line points along that direction.
#include "DbDimension.h"

class ODA_EXPORT OdDbRotatedDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRotatedDimension);
  OdDbRotatedDimension();

  OdGePoint3d xLine1Point() const { return m_data.xLine1Point; }
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const { return m_data.xLine2Point; }
  void setXLine2Point(const OdGePoint3d& point);
  // A point of the dimension line.
  OdGePoint3d dimLinePoint() const { return m_data.dimLinePoint; }
  void setDimLinePoint(const OdGePoint3d& point);
  // Direction of the dimension line in the plane.
  double rotation() const { return m_data.rotation; }
  void setRotation(double angle);
  // Angle of the extension lines from the dimension line; 0 is perpendicular.
  double oblique() const { return m_data.oblique; }
  void setOblique(double angle);

  const OdDbRotatedDimData& data() const { return m_data; }
  double measurement() const override;
  // Slots 0 and 1: the extension-line points.
  int assocPointCount() const override { return 2; }
  OdGePoint3d assocPoint(int slot) const override;
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kLinear; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;
  void carryLineToText(const OdDbDimBuildContext& ctx) override;
  OdGeVector3d userTextLift(const OdDbDimBuildContext& ctx) const override;

private:
  OdDbRotatedDimData m_data;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
