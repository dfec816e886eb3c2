#pragma once
// Radius dimension of a circle or arc: from the centre to the chord point.
#include "DbDimension.h"

class ODA_EXPORT OdDbRadialDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRadialDimension);
  OdDbRadialDimension();

  OdGePoint3d center() const { return m_data.center; }
  void setCenter(const OdGePoint3d& point);
  // The point of the circle the arrowhead touches.
  OdGePoint3d chordPoint() const { return m_data.chordPoint; }
  void setChordPoint(const OdGePoint3d& point);
  // Length of the dimension line past the chord point when the text sits at its default position.
  double leaderLength() const { return m_data.leaderLength; }
  void setLeaderLength(double length);
  // The measured arc's ends (angles in the plane); when they differ, an extension arc reaches the
  // chord point where it lies off the arc.
  double extArcStartAngle() const { return m_data.extArcStartAngle; }
  void setExtArcStartAngle(double angle);
  double extArcEndAngle() const { return m_data.extArcEndAngle; }
  void setExtArcEndAngle(double angle);

  const OdDbRadialDimData& data() const { return m_data; }
  double measurement() const override;
  // Slots 0 and 1: the chord point, the centre (when only the centre moves, the chord point follows it).
  int assocPointCount() const override { return 2; }
  OdGePoint3d assocPoint(int slot) const override;
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kRadius; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;

private:
  OdDbRadialDimData m_data;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;
