#pragma once
// The primitives a drawable draws itself with, in model coordinates (the model transform in force
// maps them to world coordinates).
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"
#include "OdString.h"

class OdGiDrawable;
class OdGeEllipArc3d;
class OdGeNurbCurve3d;

enum OdGiArcType { kOdGiArcSimple = 0, kOdGiArcSector = 1, kOdGiArcChord = 2 };

class ODA_EXPORT OdGiGeometry {
public:
  virtual ~OdGiGeometry() = default;

  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  // From center + radius * startVector (made unit), turning sweepAngle right-handed about normal.
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  // Connected line segments; a single vertex draws a point.
  virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal = nullptr,
                        OdGsMarker baseSubEntMarker = -1) = 0;
  // A closed area, filled when the traits' fill type says so.
  virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  // A line of text with its baseline starting at position along direction; width is the width factor.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    double height, double width, double oblique, const OdString& msg) = 0;
  // The infinite line through both points.
  virtual void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
  // The half line from basePoint through throughPoint.
  virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
  virtual void ellipArc(const OdGeEllipArc3d& ellipArc, OdGiArcType arcType = kOdGiArcSimple) = 0;
  virtual void nurbs(const OdGeNurbCurve3d& nurbsCurve) = 0;

  // Model transforms nest: each push applies inside the ones already in force.
  virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
  virtual void popModelTransform() = 0;
  virtual OdGeMatrix3d getModelToWorldTransform() const = 0;

  // Draws a nested drawable (an entity of a block, a tracker's drawable) with its own attributes;
  // the traits in force before return afterwards.
  virtual void draw(const OdGiDrawable* drawable) = 0;
};

class ODA_EXPORT OdGiWorldGeometry : public OdGiGeometry {};
