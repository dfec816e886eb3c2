#pragma once
// What the circle and the arc share: a centre, a radius, a normal and a thickness, and how a transform
// maps them. Not a class of its own in the runtime: there both derive from OdDbCurve.
#include "DbCurve.h"

class OdGeEllipArc3d;

class ODA_EXPORT OdDbCircularCurve : public OdDbCurve {
public:
  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  // Throws OdError(eInvalidInput) for a negative radius.
  double radius() const { return m_radius; }
  void setRadius(double radius);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // Throws OdError(eNotThatKindOfClass) for an object of another class (a circle from an arc too).
  void copyFrom(const OdRxObject* other) override;

protected:
  OdDbCircularCurve() = default;
  // Adds the centre, radius, normal and thickness.
  void digestCircle(OdDbContentDigest& digest) const;
  // Whether xform maps the plane as a similarity, its scale, and whether it mirrors.
  bool isPlaneSimilarity(const OdGeMatrix3d& xform, double& scale, bool& mirrored) const;
  // Maps the centre, radius, normal and thickness by xform, a similarity of the plane of that scale.
  // A mirror is seen from the other side of the image's plane, so that the normal stays on the
  // side the old one was carried to (and an arc runs the other way round).
  void transformCircle(const OdGeMatrix3d& xform, double scale, bool mirrored);
  // An ellipse with this object's properties from curve, this object's curve, mapped by xform.
  OdResult ellipseCopy(OdGeEllipArc3d& curve, const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;

private:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
