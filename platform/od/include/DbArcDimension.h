#pragma once
// Arc-length dimension: the length of the arc about the centre from the first extension-line point
// counter-clockwise (about the normal) to the second. The arc point gives the dimension arc its radius.
#include "DbDimension.h"

class ODA_EXPORT OdDbArcDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbArcDimension);
  OdDbArcDimension();

  OdGePoint3d centerPoint() const { return m_data.centerPoint; }
  void setCenterPoint(const OdGePoint3d& point);
  // The ends of the measured arc; the first also gives its radius.
  OdGePoint3d xLine1Point() const { return m_data.xLine1Point; }
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const { return m_data.xLine2Point; }
  void setXLine2Point(const OdGePoint3d& point);
  OdGePoint3d arcPoint() const { return m_data.arcPoint; }
  void setArcPoint(const OdGePoint3d& point);
  // The dimension measures part of an arc.
  bool isPartial() const { return m_data.isPartial; }
  void setIsPartial(bool partial);
  // A leader from the dimension arc at the text, along its radius, to the measured arc. The two
  // leader points are kept as given; the leader is drawn from the text and the arc alone.
  bool hasLeader() const { return m_data.hasLeader; }
  void setHasLeader(bool leader);
  OdGePoint3d leader1Point() const { return m_data.leader1Point; }
  void setLeader1Point(const OdGePoint3d& point);
  OdGePoint3d leader2Point() const { return m_data.leader2Point; }
  void setLeader2Point(const OdGePoint3d& point);

  const OdDbArcDimData& data() const { return m_data; }
  double measurement() const override;
  // Slots 0, 1, 2: the extension-line points, the centre.
  int assocPointCount() const override { return 3; }
  OdGePoint3d assocPoint(int slot) const override;
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kArcLength; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;
  void carryLineToText(const OdDbDimBuildContext& ctx) override;

private:
  OdDbArcDimData m_data;
};
typedef OdSmartPtr<OdDbArcDimension> OdDbArcDimensionPtr;
