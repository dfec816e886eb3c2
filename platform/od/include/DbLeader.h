#pragma once
// Leader: a polyline of vertices in a plane with an arrowhead at its first vertex, optionally tied to
// an annotation (a note, a tolerance frame, a block reference) that it points from. Its arrowhead size,
// colours and gaps come from its dimension style and its own overrides of the style's variables.
#include "DbDimStyledEntity.h"
#include "Ge/GePoint3dArray.h"

class OdGePlane;

class ODA_EXPORT OdDbLeader : public OdDbDimStyledEntity {
  ODRX_DECLARE_MEMBERS(OdDbLeader);
  OdDbLeader();

  // Vertices, in world coordinates, kept in the leader's plane. vertexAt and setVertexAt throw
  // OdError_InvalidIndex for an index out of range.
  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  OdGePoint3d vertexAt(int index) const;
  bool setVertexAt(int index, const OdGePoint3d& point);
  bool appendVertex(const OdGePoint3d& point);
  // False (and nothing removed) when the leader has no vertex.
  bool removeLastVertex();
  OdGePoint3d firstVertex() const;
  OdGePoint3d lastVertex() const;

  OdGeVector3d normal() const { return m_normal; }
  // The plane's normal becomes the leader's; the vertices are dropped onto the plane.
  void setPlane(const OdGePlane& plane);

  bool hasArrowHead() const { return m_arrowHead; }
  void enableArrowHead();
  void disableArrowHead();
  bool isSplined() const { return m_splined; }
  void setToSplineLeader();
  void setToStraightLeader();
  // A short horizontal segment that leads into the annotation; set by evaluateLeader.
  bool hasHookLine() const { return m_hookLine; }
  // The hook line an annotation lying from the last vertex along towards (its reading direction or
  // the opposite, in the leader's plane) gets: towards at DIMASZ x DIMSCALE when the last segment runs
  // more than 15 degrees off it, else a zero vector (also for a leader of fewer than two vertices).
  // What a note placed past its end must clear.
  OdGeVector3d hookLineFor(const OdGeVector3d& towards) const;
  // Whether a leader leads into an annotation of this kind by a hook line: a note or a tolerance
  // frame; a block reference, and anything that is no annotation, gets none.
  static bool hooksInto(const OdDbObject* annotation);

  // The annotation the leader belongs to, or null. A leader in a drawing follows its annotation: when
  // the annotation changes, the last vertex moves with it, keeping the annotation offset.
  OdDbObjectId annotationObjId() const { return m_annotation; }
  void attachAnnotation(const OdDbObjectId& annotation);
  void detachAnnotation();
  void modified(const OdDbObject* obj) override;
  // From the last vertex to the annotation's insertion point, kept when the annotation moves.
  OdGeVector3d annotationOffset() const { return m_annotationOffset; }
  void setAnnotationOffset(const OdGeVector3d& offset);
  // Recomputes the hook line and the annotation offset from the attached annotation; eOk with nothing
  // to do when there is none or it does not open.
  OdResult evaluateLeader();

  bool isAnnotative() const { return m_annotative; }
  void setAnnotative(bool annotative);

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The segments (and hook line) as lines, the arrowhead as a solid.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir,
                      OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;
  // The style, the ids among the own values and the annotation.
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  OdGePoint3dArray m_vertices;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_arrowHead = true;
  bool m_splined = false;
  bool m_hookLine = false;
  OdGeVector3d m_hookDirection = OdGeVector3d::kXAxis;  // from the last vertex into the annotation
  OdDbObjectId m_annotation;
  OdGeVector3d m_annotationOffset;
  bool m_annotative = false;
  // Not part of the leader's data: the transformation sets (by serial) that have transformed the
  // leader and its annotation, while both are in one.
  OdUInt64 m_transformedInSet = 0;
  OdUInt64 m_annotationTransformedInSet = 0;

  // The segments (a spline through the vertices for a spline leader of three or more), the hook line
  // and the arrowhead by DIMLDRBLK and DIMASZ x DIMSCALE.
  OdArray<OdDbEntityPtr> pieces() const;
  void followAnnotation(const OdDbObjectId& annotation, bool follow);
  void evaluateFrom(const OdDbObject* annotation);
  // The serial of the transformation set that holds both the leader and its annotation; 0 for none.
  OdUInt64 sharedTransformationSet() const;
  void annotationTransformed(OdUInt64 set, const OdDbObject* annotation);
  // Whether the last segment runs far enough off hookDirection (a unit vector in the plane) to be
  // led into the annotation by a hook line.
  bool needsHook(const OdGeVector3d& hookDirection) const;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
