#pragma once
// A 3d polyline: straight segments through OdDb3dPolylineVertex objects it owns. Its parameter is
// the vertex index plus the fraction along the segment; spline types are kept, and the curve runs
// through the vertices.
#include "Db3dPolylineVertex.h"
#include "DbCurve.h"
#include "DbObjectIterator.h"

class ODA_EXPORT OdDb3dPolyline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDb3dPolyline);
  OdDb3dPolyline();

  // The vertex's id (null while the polyline is out of a drawing); see OdDbVertexList::append.
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
  // The vertices in a drawing, in order.
  OdDbObjectIteratorPtr vertexIterator() const;

  OdDb::Poly3dType polyType() const { return m_polyType; }
  void setPolyType(OdDb::Poly3dType type);
  bool isClosed() const override { return m_closed; }
  void makeClosed();
  void makeOpen();

  // Any affine transform.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Lines, one per segment of non-zero length.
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
  OdGePoint3dArray positions() const;

  OdDbVertexList m_vertices;
  OdDb::Poly3dType m_polyType = OdDb::k3dSimplePoly;
  bool m_closed = false;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
