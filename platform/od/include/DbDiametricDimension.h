/*
 * Keeps the two chord points, leader length and extension arc angles of a diameter dimension, and
 * fills in the base class's hooks for measuring, transforming, following associated geometry and
 * drawing. Inline getters read the one data member that the setters write.
 */
#pragma once
// Diameter dimension of a circle or arc: between two opposite chord points.
#include "DbDimension.h"

class ODA_EXPORT OdDbDiametricDimension : public OdDbDimension {
  ODRX_DECLARE_MEMBERS(OdDbDiametricDimension);
  OdDbDiametricDimension();

  OdGePoint3d chordPoint() const { return m_data.chordPoint; }
  void setChordPoint(const OdGePoint3d& point);
  OdGePoint3d farChordPoint() const { return m_data.farChordPoint; }
  void setFarChordPoint(const OdGePoint3d& point);
  double leaderLength() const { return m_data.leaderLength; }
  void setLeaderLength(double length);
  double extArcStartAngle() const { return m_data.extArcStartAngle; }
  void setExtArcStartAngle(double angle);
  double extArcEndAngle() const { return m_data.extArcEndAngle; }
  void setExtArcEndAngle(double angle);

  const OdDbDiametricDimData& data() const { return m_data; }
  double measurement() const override;
  // Slots 0 and 1: the chord point, the centre (the midpoint of the chord points; setting it moves both).
  int assocPointCount() const override { return 2; }
  // Chord points at (0,0) and (10,0) give (5,0) for slot 1.
  OdGePoint3d assocPoint(int slot) const override;
  // followAssocPoints sets slot 1 before slot 0; the other way round, moving the centre would
  // shift a chord point already placed.
  void setAssocPoint(int slot, const OdGePoint3d& point) override;
  void copyFrom(const OdRxObject* other) override;

protected:
  void transformPoints(const OdGeMatrix3d& xform) override;
  void translateDependentPoints(const OdGeVector3d& offset) override;
  void carryDependentPoints(const OdIntArray& slotsSet, const OdGePoint3d* before, OdGePoint3d* text) override;
  OdDbDimTextKind textKind() const override { return OdDbDimTextKind::kDiameter; }
  void buildGraphics(const OdDbDimBuildContext& ctx, OdDbDimGraphics& graphics) const override;

private:
  // A write here must go with dataChanged(), or the block stays marked current.
  OdDbDiametricDimData m_data;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;
