#pragma once
// Preview of a rotated (linear) dimension while its dimension line is placed. Besides moving the
// dimension line to the cursor it chooses the orientation from where the cursor lies, in the
// working plane: horizontal above or below the box of the two extension line points, vertical
// beside it, unchanged inside it or in a corner region. So the result depends on the cursor's path.
// For a circle the extension line points go to the pair of opposite points of the circle that fits
// the orientation: the ends of its extent along the working plane's X or Y axis, in the circle's
// own plane.
//
// A fixed rotation or a user rotation freezes the automatic choice; the offset (user rotation when
// there is one, plus the base rotation) is added to whatever is chosen.
#include "KyElasticDimTracker.h"
#include "Ge/GeCurve3d.h"
#include "SharedPtr.h"

class CKyElasticDimLinearTracker : public CKyElasticDimTracker {
public:
  enum CurveType { kCurve = 0, kCircle = 1 };

  // The dimension must be an OdDbRotatedDimension. With kCircle the curve, when given, is an
  // OdGeCircArc3d whose centre, radius and normal are read.
  CKyElasticDimLinearTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
                             bool fixedRotation, OdSharedPtr<OdGeCurve3d> curve, CurveType curveType,
                             bool hasRotation, double rotation, double baseRotation);
  ~CKyElasticDimLinearTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;
  // True freezes the automatic orientation from the next update on.
  virtual void SetFixedRotation(bool fixed);

  // The orientation the box rule gives between the plane points p1 and p2 for a cursor (plane
  // coordinates too), current being the angle shown: 0 measures along the plane's X axis, pi/2
  // along its Y axis. Two points on one line along an axis are measured along that axis whatever
  // the cursor; otherwise the cursor beside the box of the points chooses, and inside the box or in
  // a corner region current stays.
  static double BoxAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& cursor, double current);

protected:
  OdSharedPtr<OdGeCurve3d> m_pCurve;
  bool m_bFixedRotation;
  CurveType m_curveType;
  double m_rotationOffset;
  double m_lastRotation;
  // World coordinates.
  OdGePoint3d m_xLine1Point;
  OdGePoint3d m_xLine2Point;
  bool m_bHasRotation;

private:
  double boxRule(double a, const OdGeMatrix3d& worldToPlane, const OdGePoint3d& cursor) const;
  double circleRule(double a, const OdGeMatrix3d& worldToPlane, const OdGePoint3d& cursor);
};
