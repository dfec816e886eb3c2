/*
 * Adds a position and a type to the vertex base shared with 2d vertices, which lets the owning
 * polyline keep its vertices in an OdDbVertexList.
 */
#pragma once
// A vertex of a 3d polyline: a point of space.
#include "Db2dVertex.h"

namespace OdDb {
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace OdDb

class ODA_EXPORT OdDb3dPolylineVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);
  OdDb3dPolylineVertex();

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdDb::Vertex3dType vertexType() const { return m_type; }
  void setVertexType(OdDb::Vertex3dType type);

  void copyFrom(const OdRxObject* other) override;

private:
  // No bulge or widths as in OdDb2dVertex, since the segments of a 3d polyline are straight.
  OdGePoint3d m_position;
  OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
