#pragma once
// Multileader: one or more leader lines, each a chain of vertices from its arrowhead (the first
// vertex) towards the content. Leader lines are named by an index given out when the line is added:
// indexes grow from 0 and are not reused after a line is removed, so an index stays the name of one
// line for the multileader's whole life (association records keep one flag bit per line index).
#include "DbEntity.h"
#include "Ge/GePoint3dArray.h"
#include <map>

class ODA_EXPORT OdDbMLeader : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMLeader);
  OdDbMLeader();

  // A new leader line starting at firstVertex; its index goes to leaderLineIndex.
  OdResult addLeaderLine(const OdGePoint3d& firstVertex, int& leaderLineIndex);
  // eInvalidIndex for an index that names no line.
  OdResult removeLeaderLine(int leaderLineIndex);
  // The indexes of the lines, in the order the lines were added.
  void getLeaderLineIndexes(OdIntArray& leaderLineIndexes) const;
  int numLeaderLines() const { return static_cast<int>(m_lines.size()); }

  // Vertices of a line, in world coordinates; eInvalidIndex for a line or vertex that does not exist.
  OdResult numVertices(int leaderLineIndex, int& num) const;
  OdResult addLastVertex(int leaderLineIndex, const OdGePoint3d& point);
  OdResult getVertex(int leaderLineIndex, int index, OdGePoint3d& point) const;
  OdResult setVertex(int leaderLineIndex, int index, const OdGePoint3d& point);
  OdResult getFirstVertex(int leaderLineIndex, OdGePoint3d& point) const { return getVertex(leaderLineIndex, 0, point); }
  OdResult setFirstVertex(int leaderLineIndex, const OdGePoint3d& point) { return setVertex(leaderLineIndex, 0, point); }

  OdGeVector3d normal() const { return m_normal; }

  // Brings the drawn leader lines up to date with the breaks under "ACAD_BREAKDATA" (gaps of
  // DIMBREAK at each crossing, or between the two points of a two-point break). The lines are drawn
  // from the breaks whenever they are asked for, so this only marks the multileader changed, which
  // tells the objects it breaks in turn.
  void recomputeBreakPoints();

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect type, OdArray<OdGePoint3d>& points,
                         OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The distance from the nearest drawn segment, so that a pick finds the multileader.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  // Each segment of each line as a line, with the gaps of its breaks.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  // Every segment of every line; broken: with the gaps of the breaks cut out.
  OdArray<OdDbEntityPtr> segments(bool broken = true) const;

  std::map<int, OdGePoint3dArray> m_lines;  // by index; indexes grow, so the map keeps adding order
  int m_nextIndex = 0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;
