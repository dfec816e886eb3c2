#pragma once
// A 2d (heavy) polyline: its vertices are OdDb2dVertex objects it owns, points of its plane (the
// plane of its normal at its elevation). Geometry, parameters and behaviour are those of the
// lightweight polyline; fit and spline types are kept, and the curve runs through the vertices.
#include "Db2dVertex.h"
#include "DbCurve.h"
#include "DbObjectIterator.h"

class ODA_EXPORT OdDb2dPolyline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline);
  OdDb2dPolyline();

  // The vertex's id (null while the polyline is out of a drawing); see OdDbVertexList::append.
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  // The vertices in a drawing, in order.
  OdDbObjectIteratorPtr vertexIterator() const;
  // World coordinates of a vertex's position.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

  OdDb::Poly2dType polyType() const { return m_polyType; }
  void setPolyType(OdDb::Poly2dType type);
  bool isClosed() const override { return m_closed; }
  void makeClosed();
  void makeOpen();
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  // Throws OdError(eInvalidInput) for a zero vector; the normal is kept unit.
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  double defaultStartWidth() const { return m_defaultStartWidth; }
  double defaultEndWidth() const { return m_defaultEndWidth; }
  void setDefaultStartWidth(double width);
  void setDefaultEndWidth(double width);

  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // As the lightweight polyline's: arcs refuse a non-uniform scale.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  // The vertices are copied: a clone owns vertices of its own.
  void copyFrom(const OdRxObject* other) override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;
  // The vertices' own ids (layer, linetype) are translated with the polyline's.
  void translateIds(const OdDbIdMapping& idMap) override;
  void subClose() override;
  OdResult subErase(bool erasing) override;

protected:
  void applyToSubentities(const std::function<void(OdDbEntity&)>& change) override;

private:
  OdDbVertexList m_vertices;
  OdDb::Poly2dType m_polyType = OdDb::k2dSimplePoly;
  bool m_closed = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
