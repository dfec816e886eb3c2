#pragma once
// Vertices of the heavy polylines: objects of their own, owned by their polyline. Db2dVertex.h
// also holds what both polyline kinds share: the vertex base and the list of owned vertices.
#include "DbEntity.h"
#include <vector>

namespace OdDb {
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}  // namespace OdDb

class ODA_EXPORT OdDbVertex : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbVertex);
  OdDbVertex();

  // A changed vertex counts as a change of its polyline: the polyline's reactors are told.
  void subClose() override;
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;

// A vertex of a 2d polyline: a point of the polyline's plane (x, y; z is the elevation) with the
// bulge and widths of the segment it starts.
class ODA_EXPORT OdDb2dVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb2dVertex);
  OdDb2dVertex();

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double bulge() const { return m_bulge; }
  void setBulge(double bulge);
  double startWidth() const { return m_startWidth; }
  void setStartWidth(double width);
  double endWidth() const { return m_endWidth; }
  void setEndWidth(double width);
  OdDb::Vertex2dType vertexType() const { return m_type; }
  void setVertexType(OdDb::Vertex2dType type);

  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  OdDb::Vertex2dType m_type = OdDb::k2dVertex;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;

// The vertices a polyline owns. Once the polyline is in a drawing they are objects of the drawing
// owned by it and kept by id; before, the polyline holds them itself, and they enter the drawing
// with it (at the latest when its write-open ends or it is next read).
class ODA_EXPORT OdDbVertexList {
public:
  // Appends the vertex (which takes the owner's properties); its id, null while the owner is out
  // of a drawing. Throws OdError(eAlreadyInDb) for a vertex of a drawing, eNullEntityPointer.
  OdDbObjectId append(OdDbEntity* owner, OdDbVertex* vertex);
  // The live vertices in order (opened for read when in a drawing).
  std::vector<OdDbVertexPtr> vertices(const OdDbEntity* owner) const;
  OdDbObjectIdArray ids(const OdDbEntity* owner) const;
  void makeResident(const OdDbEntity* owner) const;
  // Vertices opened for write, to be changed in order.
  std::vector<OdDbVertexPtr> verticesForWrite(const OdDbEntity* owner) const;
  // A copy of the other list's vertices; while undo restores the owner, the vertices it had instead.
  void copyFrom(const OdDbVertexList& other, const OdDbEntity* otherOwner, OdDbEntity* owner);
  void eraseAll(const OdDbEntity* owner, bool erasing) const;

private:
  mutable OdDbObjectIdArray m_ids;
  mutable std::vector<OdDbVertexPtr> m_pending;
  // In a copy: the ids of the source's vertices, which undo puts back.
  OdDbObjectIdArray m_sourceIds;
};
