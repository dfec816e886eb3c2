#pragma once
// What a picked entity offers a dimension command: the line, arc or circle it stands for at the pick,
// as the user sees it, in world coordinates, or a status that says why it offers nothing.
//
//   line            a line, a polyline's line segment or a raster image's boundary edge: start, end
//   arc             an arc or a polyline's arc segment: the arc, its start and end (the chord)
//   elliptical arc  the same, seen through a block reference scaled unevenly: part of an ellipse, of
//                   which only the ends, which transform exactly, are what the user sees
//   circle          a circle: the full circle; its diameters through diameterAlong / diameterThroughPick
//
// A circle seen through such a reference is an ellipse and no circle: it is refused (kNotCircular).
// Whether a transform keeps a circle is the geometry's own answer, the one the drawing of the
// reference and the host's picks go by. A mirrored reference keeps it: the arc is carried across,
// its start and end the images of the entity's own.
//
// Every command that measures a picked curve (linear and aligned Entity, angular, arc length,
// radius, diameter, jogged, centre mark, relate) asks this unit, and keeps only its own rule of
// which points of the geometry it measures and which kinds it takes. Smart dimensioning measures the
// drawing's transformed copy of the piece (ExtractDimEntity), which the same test makes an ellipse,
// and takes a polyline's segment where this unit sees it (seenOnPlane).
#include "KyDimensionCalculator.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "SharedPtr.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeCurve3d.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GePoint3dArray.h"
#include "Ge/GeVector3d.h"

class CKyDocument;

class CKyDimPickOffer {
public:
  typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;

  enum class Status {
    kOffered,
    kNothingOpens,       // the record names no entity that opens
    kNotOffered,         // an entity of a kind that offers no geometry (text, spline, block reference, ...)
    kArcNotConvertible,  // an arc whose geometry cannot be taken
    kNoVertices,         // a raster image without a boundary
    kNoSegmentAtPick,    // a polyline with no segment under the pick
    kSingularTransform,  // the pick's entity-to-world transform has no inverse
    kNotCircular,        // a circle that the pick's transform shows as an ellipse
  };
  enum class Kind { kNone, kLine, kArc, kEllipticalArc, kCircle };
  // Where the geometry came from; the commands' snap modes and messages depend on it.
  enum class Source { kNone, kLine, kArc, kCircle, kPolylineSegment, kRasterEdge };

  // The geometry an Entity-option pick offers. picked is the pick's record (path, subentity id,
  // transform, already mapped onto the space of the pick), pick the pick point in world
  // coordinates, viewDirection the direction the pick looked along (viewDirection()). A 2D polyline
  // vertex stands for its polyline; an entity with the host's dimension-info extension offers the
  // piece under the pick, whose subentity id then goes into picked, and so does a polyline's segment
  // (an edge numbered as its marker, index + 1), so that an association names the segment it
  // measures. The segment is the one the pick sees: the pick is taken onto the polyline's plane
  // along the view direction first, so an elevated polyline seen from aside gives the segment under
  // the cursor.
  static CKyDimPickOffer at(CAssocEntityInfo& picked, const OdGePoint3d& pick, const OdGeVector3d& viewDirection);
  // The geometry of an opened entity, given its entity-to-world transform, the pick point in world
  // coordinates and the direction the pick looked along.
  static CKyDimPickOffer of(OdDbEntity* entity, const OdGeMatrix3d& transform, const OdGePoint3d& pick,
                            const OdGeVector3d& viewDirection);
  // The direction a pick looked along, in the coordinates of its record: the document's active view's
  // (the world Z axis without one), or for a pick carried onto paper through a viewport (the viewport
  // at the head of the record's path) the sheet's normal.
  static OdGeVector3d viewDirection(CKyDocument* document, const CAssocEntityInfo& picked);

  // A pick through a paper-space viewport, carried from the viewport's model space onto paper: the
  // pick point and the record's transform, with the viewport put in front of the record's path.
  // False, nothing changed, when the id is no viewport.
  static bool mapModelToPaper(const OdDbObjectId& viewportId, OdGePoint3d& pick, CAssocEntityInfo& picked);
  // Where a pick sees a polyline, in the polyline's own coordinates: the pick (in the coordinates
  // toEntity maps from, looking along viewDirection there) taken onto the polyline's plane along the
  // view direction. The segment nearest this point is the one under the cursor, however high the
  // polyline stands and from wherever it is seen; every command that takes a polyline's segment
  // from a pick takes it here. The pick alone, in the polyline's coordinates, where the polyline is
  // not planar or is seen edge-on.
  static OdGePoint3d seenOnPlane(OdDbEntity* polyline, const OdGeMatrix3d& toEntity, const OdGePoint3d& pick,
                                 const OdGeVector3d& viewDirection);
  // The edge i (from vertex i to vertex i + 1, closing) of a vertex list nearest p, measured to its
  // unbounded line; ties keep the earlier edge, zero-length edges are passed over.
  static int nearestEdge(const OdGePoint3dArray& vertices, const OdGePoint3d& p);

  bool offered() const { return m_status == Status::kOffered; }
  Status status() const { return m_status; }
  Kind kind() const { return m_kind; }
  Source source() const { return m_source; }
  // World coordinates. Line: its ends; arc and elliptical arc: the arc's ends, the images of the
  // entity's own start and end; circle: the origin.
  const OdGePoint3d& start() const { return m_start; }
  const OdGePoint3d& end() const { return m_end; }
  // World coordinates. Arc: the arc; circle: the full circle; line and elliptical arc: nothing of use.
  const OdGeCircArc3d& arc() const { return m_arc; }
  // The entity-to-world transform and the pick point the geometry was taken with.
  const OdGeMatrix3d& transform() const { return m_transform; }
  const OdGePoint3d& pick() const { return m_pick; }

  // Circle: the ends of the diameter along direction (world coordinates; a block or viewport may turn
  // the circle's own axes, the direction is the drawing's): first at the centre plus direction.
  void diameterAlong(const OdGeVector3d& direction, OdGePoint3d& first, OdGePoint3d& second) const;
  // Circle: the circle's point nearest the pick, and the point opposite it.
  void diameterThroughPick(OdGePoint3d& first, OdGePoint3d& second) const;
  // The measured geometry as a curve of its own: the full circle, or the segment from start to end
  // (the chord of an arc).
  OdSharedPtr<OdGeCurve3d> curve() const;

private:
  static CKyDimPickOffer refused(Status status);
  void takeLine(const OdGePoint3d& localStart, const OdGePoint3d& localEnd, Source source);
  void takeArc(const OdGeCircArc3d& localArc, Source source);
  void takePolylineSegment(OdDbEntity* polyline, const OdGePoint3d& seen);

  Status m_status = Status::kNotOffered;
  Kind m_kind = Kind::kNone;
  Source m_source = Source::kNone;
  OdGePoint3d m_start, m_end, m_pick;
  OdGeCircArc3d m_arc;
  OdGeCircArc3d m_localArc;  // the circle in the entity's own coordinates
  OdGeMatrix3d m_transform, m_toEntity;
  int m_segment = -1;  // a polyline's segment: its index
};
