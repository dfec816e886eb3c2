#pragma once
// A world-draw context that records every primitive drawn through it, in world coordinates, with
// the sub-entity traits in force when it was drawn. Used for previews, dumps and tests.
#include "Ge/GePoint3dArray.h"
#include "Gi/GiWorldDraw.h"
#include <memory>
#include <vector>

struct ODA_EXPORT OdGiRecordedPrimitive {
  enum class Kind { kPolyline, kPolygon, kCircle, kCircularArc, kText, kXline, kRay };

  Kind kind = Kind::kPolyline;
  // Polyline and polygon vertices; the two points of an xline or ray; the position of a text.
  // Curves that the model transform cannot keep circular (ellipses, splines, circles under a
  // non-uniform scale) are recorded as polylines through points on them.
  OdGePoint3dArray points;
  // Circles and circular arcs.
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;  // also the normal of a text
  OdGeVector3d startVector;                    // unit
  double sweepAngle = 0.0;
  OdGiArcType arcType = kOdGiArcSimple;
  // Texts.
  OdGeVector3d direction;  // unit, along the baseline
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  OdString text;
  // Traits in force.
  OdCmEntityColor color;
  OdDbObjectId layer;
  OdDbObjectId lineType;
  double lineTypeScale = 1.0;
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
  OdGsMarker marker = 0;
  OdGiFillType fillType = kOdGiFillNever;
  // How deep in nested drawables it was drawn (0 for the drawable handed to draw()).
  int depth = 0;

  // A text's advance along its direction, by the SDK's font-free text model (the width its
  // entity's extents and layout use), so that whoever shows it gives it the same box.
  double textWidth() const;
};

// Nested drawables resolve "by block" colour, linetype and lineweight, and layer "0", to those of
// the drawable they are drawn in, as a block reference shows its block's entities.
class ODA_EXPORT OdGiRecorder : public OdGiWorldDraw {
public:
  OdGiRecorder();
  ~OdGiRecorder() override;
  OdGiRecorder(const OdGiRecorder&) = delete;
  OdGiRecorder& operator=(const OdGiRecorder&) = delete;

  // Draws the drawable with its attributes and records what it draws; returns its answer.
  bool draw(const OdGiDrawable* drawable);
  const std::vector<OdGiRecordedPrimitive>& primitives() const;
  void clear();
  void setDragging(bool dragging) { m_dragging = dragging; }

  OdGiWorldGeometry& geometry() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  bool isDragging() const override { return m_dragging; }

private:
  class Geometry;
  std::unique_ptr<Geometry> m_geometry;
  bool m_dragging = false;
};
