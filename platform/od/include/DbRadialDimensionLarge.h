#pragma once
// Jogged radius dimension, for arcs whose centre lies far away: the dimension line starts at an
// override centre and jogs on its way to the chord point.
#include "DbDimension.h"

class ODA_EXPORT OdDbRadialDimensionLarge : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbRadialDimensionLarge);
  OdDbRadialDimensionLarge();

  OdGePoint3d center() const { return m_data.center; }
  void setCenter(const OdGePoint3d& point);
  OdGePoint3d chordPoint() const { return m_data.chordPoint; }
  void setChordPoint(const OdGePoint3d& point);
  // Where the dimension line starts, in place of the true centre.
  OdGePoint3d overrideCenter() const { return m_data.overrideCenter; }
  void setOverrideCenter(const OdGePoint3d& point);
  // The middle of the jog.
  OdGePoint3d jogPoint() const { return m_data.jogPoint; }
  void setJogPoint(const OdGePoint3d& point);
  // Angle of the jog's middle segment from the dimension line: the one given with setJogAngle, else
  // the dimension's DIMJOGANG.
  double jogAngle() const;
  void setJogAngle(double angle);
  double extArcStartAngle() const { return m_data.extArcStartAngle; }
  void setExtArcStartAngle(double angle);
  double extArcEndAngle() const { return m_data.extArcEndAngle; }
  void setExtArcEndAngle(double angle);

  const OdDbRadialLargeDimData& data() const { return m_data; }
  double measurement() const override;
  // Slots 0 and 1: the chord point, the centre (the override centre and jog point follow the centre, and
  // so does the chord point when it is not given itself).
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
  OdDbRadialLargeDimData m_data;
};
typedef OdSmartPtr<OdDbRadialDimensionLarge> OdDbRadialDimensionLargePtr;
