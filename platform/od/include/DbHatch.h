#pragma once
// A hatched or solid-filled area bounded by polyline loops in the hatch's plane.
//
// Loop vertices are 2D coordinates of the plane with the hatch's normal (arbitrary-axis frame) at
// its elevation; a bulge is the tangent of a quarter of the arc's sweep from a vertex to the next
// (positive counterclockwise about the normal).
#include "DbEntity.h"
#include "Ge/GePoint2dArray.h"
#include <vector>

class OdDbHatch;
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;

class ODA_EXPORT OdDbHatch : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbHatch);
  OdDbHatch();

  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchLoopType { kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 0x10 };

  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  OdGeVector3d normal() const { return m_normal; }
  // Throws OdError(eInvalidInput) for a zero vector.
  void setNormal(const OdGeVector3d& normal);

  HatchPatternType patternType() const { return m_patternType; }
  OdString patternName() const { return m_patternName; }
  void setPattern(HatchPatternType type, const OdString& name);
  // The pattern "SOLID" fills the area.
  bool isSolidFill() const { return m_patternName.iCompare(L"SOLID") == 0; }

  int numLoops() const { return static_cast<int>(m_loops.size()); }
  // A closed polyline loop. bulges is empty (all straight) or one per vertex. Throws
  // OdError(eInvalidInput) for fewer than two vertices or a bulge count that does not match.
  void appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges = OdGeDoubleArray());
  // Throws OdError_InvalidIndex for a loop it does not have.
  void getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
  void removeLoopAt(int index);

  // Arcs stay arcs only under uniform scaling: eCannotScaleNonUniformly otherwise for loops with bulges.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // The loops, arcs included exactly.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Hit on a loop's edges, and inside the area of a solid fill; marker receives 1 + the loop index.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  struct Loop {
    OdInt32 type = kDefault;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
  };
  OdGeMatrix3d planeToWorld() const;
  // The loop as world points, arcs broken into short chords (for picks and drawing).
  OdGePoint3dArray chordsOf(const Loop& loop) const;

  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  HatchPatternType m_patternType = kPreDefined;
  OdString m_patternName = OdString(L"SOLID");
  std::vector<Loop> m_loops;
};
