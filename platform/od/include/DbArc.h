#pragma once
// A circular arc, counter-clockwise about its normal from the start to the end angle. Angles are
// measured from the X axis of the arc's plane (the arbitrary-axis frame of the normal) and kept in
// [0, 2π); the parameter is the angle, running from startAngle to an end above it (end + 2π when
// the end angle is not above the start).
#include "DbCircularCurve.h"

class ODA_EXPORT OdDbArc : public OdDbCircularCurve {
  ODRX_DECLARE_MEMBERS(OdDbArc);
  OdDbArc();

  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const { return m_endAngle; }
  void setEndAngle(double angle);
  // The angle swept from start to end, in (0, 2π].
  double totalAngle() const;

  // Refused (eCannotScaleNonUniformly, unchanged) for a non-uniform scale or a mirror.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A mirror gives an arc (running the other way round), a non-uniform scale an elliptical arc.
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

protected:
  bool digestOwnContents(OdDbContentDigest& digest) const override;

private:
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
