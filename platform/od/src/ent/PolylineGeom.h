#pragma once
// Geometry of a polyline whose vertices are points of a plane with bulges (the lightweight and the
// 2d polyline): its segments as lines and arcs, its chain, explode, drawing and transforms.
#include "DbEntity.h"
#include "Ge/GeCircArc2d.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeLineSeg2d.h"
#include "Ge/GeLineSeg3d.h"
#include <vector>

class OdDbCurveChain;

struct OdDbBulgePolyline {
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;  // one per point: of the segment it starts
  bool closed = false;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  double elevation = 0.0;

  unsigned numSegments() const;
  unsigned next(unsigned i) const { return i + 1 == points.size() ? 0 : i + 1; }
  bool isArc(unsigned i) const;
  // The ends of segment i coincide.
  bool isCoincident(unsigned i) const;
  OdGePoint3d toWorld(const OdGePoint2d& p) const;
  OdGePoint2d toPlane(const OdGePoint3d& p) const;

  void lineSeg(unsigned i, OdGeLineSeg3d& seg) const;
  void lineSeg(unsigned i, OdGeLineSeg2d& seg) const;
  // The arc of segment i, counter-clockwise about its normal: the plane's normal for a positive
  // bulge, the reverse for a negative one; angles from the X axis of that normal's frame.
  void arcSeg(unsigned i, OdGeCircArc3d& arc) const;
  // In the plane, clockwise for a negative bulge.
  void arcSeg(unsigned i, OdGeCircArc2d& arc) const;

  // Pieces with entity parameter i to i + 1 and marker i + 1; extended, an open polyline goes on
  // beyond its end segments.
  void buildChain(OdDbCurveChain& chain, bool extend) const;
  // Lines and arcs with the entity's properties, one per segment of non-zero length.
  void explode(const OdDbEntity& props, double thickness, OdRxObjectPtrArray& entities) const;
  void draw(OdGiWorldDraw* wd) const;
  // Moves the polyline by xform: a similarity always (a mirror keeps the normal's side and turns the
  // bulges round), any affine map when there are no arcs. widthScale gets the factor of a
  // similarity (1 otherwise); eCannotScaleNonUniformly, unchanged, otherwise.
  OdResult transformBy(const OdGeMatrix3d& xform, double& widthScale);
};
