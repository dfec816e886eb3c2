#pragma once
// Ordinate dimension: the X or Y coordinate of a feature point from an origin, along the horizontal
// direction of the dimension (its horizontal rotation) or across it.
#include "DbDimension.h"

class ODA_EXPORT OdDbOrdinateDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension);
  OdDbOrdinateDimension();

  // The feature point measured.
  OdGePoint3d definingPoint() const { return m_data.definingPoint; }
  void setDefiningPoint(const OdGePoint3d& point);
  // Where the leader ends and the text begins.
  OdGePoint3d leaderEndPoint() const { return m_data.leaderEndPoint; }
  void setLeaderEndPoint(const OdGePoint3d& point);
  OdGePoint3d origin() const { return m_data.origin; }
  void setOrigin(const OdGePoint3d& point);
  // X datum (the X coordinate) or Y datum.
  void useXAxis();
  void useYAxis();
  bool isUsingXAxis() const { return m_data.useXAxis; }
  bool isUsingYAxis() const { return !m_data.useXAxis; }

  const OdDbOrdinateDimData& data() const { return m_data; }
  // The coordinate, with its sign; the text shows its magnitude.
  double measurement() const override;
  // Slots 0 and 1: the origin, the defining point.
  int assocPointCount() const override { return 2; }
  OdGePoint3d assocPoint(int slot) const override;
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kOrdinate; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;

private:
  OdDbOrdinateDimData m_data;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
