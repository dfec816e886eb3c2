#pragma once
// A lightweight polyline: vertices as 2d points of its plane (the plane of its normal at its
// elevation, in the arbitrary-axis frame), each with the bulge and widths of the segment it starts.
// A bulge is tan(sweep / 4): positive counter-clockwise about the normal, 0 for a straight segment.
// The parameter is the vertex index plus the fraction along the segment (by length); a closed
// polyline runs to numVerts(), an open one to numVerts() - 1.
// Vertex and segment indices out of range throw OdError_InvalidIndex, except where a result is given.
#include "DbCurve.h"
#include "Ge/GeCircArc2d.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeLineSeg2d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePoint2dArray.h"
#include <vector>

class ODA_EXPORT OdDbPolyline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbPolyline);
  OdDbPolyline();

  // kCoincident: a segment whose ends coincide; kPoint: the only vertex of a one-vertex polyline;
  // kEmpty: an index that starts no segment.
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
  // Inserts before index (numVerts() appends). Negative widths take the constant width.
  void addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                   double endWidth = -1.0);
  void removeVertexAt(unsigned int index);
  void reset(bool reuse, unsigned int numVerts);

  void getPointAt(unsigned int index, OdGePoint3d& point) const;
  void getPointAt(unsigned int index, OdGePoint2d& point) const;
  void getPoint2dAt(unsigned int index, OdGePoint2d& point) const { getPointAt(index, point); }
  void setPointAt(unsigned int index, const OdGePoint2d& point);
  double getBulgeAt(unsigned int index) const;
  void setBulgeAt(unsigned int index, double bulge);
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  void setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // The width of every segment when they are all alike, else 0.
  double getConstantWidth() const;
  void setConstantWidth(double width);

  SegType segType(unsigned int index) const;
  SegType getSegType(unsigned int index) const { return segType(index); }
  // The segment starting at vertex index, in world (3d) or plane (2d) coordinates. eInvalidIndex
  // for an index that starts no segment, eNotApplicable for a segment of the other kind.
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const;
  // True when the plane point lies on the segment starting at index; param gets the polyline's
  // parameter there.
  bool onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const;
  unsigned int numSegments() const;

  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed);
  bool isOnlyLines() const;
  bool hasBulges() const { return !isOnlyLines(); }
  bool hasWidth() const;

  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  // World coordinates of a point of the plane, and back (after projection onto the plane).
  OdGePoint3d planeToWorld(const OdGePoint2d& point) const;
  OdGePoint2d worldToPlane(const OdGePoint3d& point) const;

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // A non-uniform scale is refused (eCannotScaleNonUniformly) when the polyline has arcs; a mirror
  // keeps the normal's side and turns the bulges round.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Lines and arcs, one per segment of non-zero length, with the polyline's properties.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;

private:
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  const Vertex& vertexAt(unsigned int index) const;
  Vertex& vertexAt(unsigned int index);
  unsigned int nextIndex(unsigned int index) const { return index + 1 == numVerts() ? 0 : index + 1; }

  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_constantWidth = 0.0;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
