#pragma once
// Angular dimension of the angle between two lines at their intersection, in the sector of the arc point.
#include "DbDimension.h"

class ODA_EXPORT OdDb2LineAngularDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension);
  OdDb2LineAngularDimension();

  OdGePoint3d xLine1Start() const { return m_data.xLine1Start; }
  void setXLine1Start(const OdGePoint3d& point);
  OdGePoint3d xLine1End() const { return m_data.xLine1End; }
  void setXLine1End(const OdGePoint3d& point);
  OdGePoint3d xLine2Start() const { return m_data.xLine2Start; }
  void setXLine2Start(const OdGePoint3d& point);
  OdGePoint3d xLine2End() const { return m_data.xLine2End; }
  void setXLine2End(const OdGePoint3d& point);
  OdGePoint3d arcPoint() const { return m_data.arcPoint; }
  void setArcPoint(const OdGePoint3d& point);

  const OdDb2LineAngularDimData& data() const { return m_data; }
  // Radians, in [0, π]; 0 for parallel lines.
  double measurement() const override;
  // Slots 0 to 3: the first line's start and end, the second line's start and end.
  int assocPointCount() const override { return 4; }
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
  OdDb2LineAngularDimData m_data;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;
