#pragma once
// The host's dimension calculator: the records in which a definition point and the geometry it was
// snapped to pass through the system, and the services that judge, store and rebuild them, plus the
// dimension-line calculators that keep a dimension's layout when its points are picked again.
#include "KyHostExport.h"
#include "DbEntity.h"
#include "DbObjectId.h"
#include "DbSubentId.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3d.h"
#include <cstddef>
#include <vector>

class OdDbCurve;
class OdDbDimAssoc;
class OdDbDimension;
class OdDbOsnapPointRef;

class KYHOST_EXPORT CKyDimensionCalculator {
public:
  // One picked entity: the ids from its outermost container to the entity itself and its picked
  // piece, laid out as an OdDbFullSubentPath (see asFullPath), and its transform to world
  // coordinates.
  class CAssocEntityInfo {
  public:
    OdDbObjectIdArray path;
    OdDbSubentId subentId;
    OdGeMatrix3d transform;

    CAssocEntityInfo() = default;

    // The containers of the entity: the path without its last id.
    OdDbObjectIdArray GetParentIds() const {
      OdDbObjectIdArray parents = path;
      if (!parents.isEmpty()) parents.removeLast();
      return parents;
    }
    // The path and subentity id as the full subentity path they are laid out as.
    const OdDbFullSubentPath& asFullPath() const { return *reinterpret_cast<const OdDbFullSubentPath*>(this); }
    OdDbFullSubentPath& asFullPath() { return *reinterpret_cast<OdDbFullSubentPath*>(this); }

    // The entity, or the picked piece of it, that a full subentity path names; null when the last id
    // does not open. A piece the entity cannot give yields the whole entity.
    static OdSmartPtr<OdDbEntity> subentPtr(const OdDbFullSubentPath& fullPath, OdDb::OpenMode mode,
                                            bool openErased) {
      OdDbObjectId id = fullPath.leafId();
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(mode, openErased).get());
      if (entity.isNull() || fullPath.subentId().type() == OdDb::kNullSubentType) return entity;
      OdDbEntityPtr piece = entity->subentPtr(fullPath);
      return piece.isNull() ? entity : piece;
    }
  };

  // One definition point: the entity it snapped to (empty path: not associated), a second entity for
  // intersection snaps, the snap, the point in world coordinates, the drawing's last point when it was
  // asked, and the index of the point whose reference is this point's last-point reference (-2 none).
  class CAssocPointInfo {
  public:
    CAssocEntityInfo mainEntity;
    CAssocEntityInfo intersectEntity;
    OdDb::OsnapMode osnapMode = static_cast<OdDb::OsnapMode>(0);
    OdGePoint3d point;
    OdGePoint3d lastPoint;
    OdInt32 lastPointRefIndex = -2;

    CAssocPointInfo() = default;
    CAssocPointInfo(OdDb::OsnapMode osnapMode_, const OdGePoint3d& point_, const CAssocEntityInfo& mainEntity_,
                    const CAssocEntityInfo& intersectEntity_, OdGePoint3d lastPoint_, int lastPointRefIndex_)
        : mainEntity(mainEntity_),
          intersectEntity(intersectEntity_),
          osnapMode(osnapMode_),
          point(point_),
          lastPoint(lastPoint_),
          lastPointRefIndex(lastPointRefIndex_) {}

    // The containers of the main entity.
    OdDbObjectIdArray parents() const { return mainEntity.GetParentIds(); }
  };

  // The horizontal rotation new dimensions get in the UCS whose UCS-to-world matrix is given: minus
  // the angle of the UCS X axis in the plane of the UCS normal (arbitrary-axis frame).
  static double calcUcsXAngle(const OdGeMatrix3d& ucsToWorld);

  // The linear factor for points measured through a container: for a paper-space viewport the model
  // units per paper unit; 0 (none) for a block reference, a null id or any other object.
  static double GetDimLFAC(const OdDbObjectId& container);
  // Gives the dimension that linear factor (DIMLFAC); |factor| <= 1e-10 leaves it unchanged.
  static void SetDimLFAC(OdDbDimension* dimension, double factor);

  // Both points lie on geometry of the same space: the same block seen directly, or model space seen
  // through paper-space viewports.
  static bool IsSameSpace(const CAssocPointInfo& first, const CAssocPointInfo& second);
  // At least one point lies on geometry, and all that do lie in the same space.
  static bool IsAssociated(const std::vector<CAssocPointInfo>& points);

  // Fills a new point reference from a point record and its last-point reference (null for none).
  // False, reference untouched, for a point whose main entity does not open or whose snap is none.
  static bool fillPointRef(OdSmartPtr<OdDbOsnapPointRef>& ref, const CAssocPointInfo& info,
                           OdSmartPtr<OdDbOsnapPointRef> lastPointRef);
  // The inverse of fillPointRef over an association record: one point record per slot (a default
  // record for an empty slot), and the linear factor of the first referenced container (0 for none).
  static std::vector<CAssocPointInfo> CollectPoints(OdSmartPtr<OdDbDimAssoc> assoc, double& linearFactor);

  // The arc segment of a polyline at a point (in the polyline's coordinates): false when the curve is
  // no polyline or the segment there is straight.
  static bool getArcSegmentAtPoint(const OdDbEntity* curve, const OdGePoint3d& point, OdGeCircArc3d& arc);

  // Dimension-line calculators: where the dimension line goes when the definition points move, keeping
  // its distance and side from the points.
  //
  // Rotated: the dimension line keeps its offset from the second extension-line point along the
  // extension-line direction (perpendicular to rotation, turned by the oblique angle) in the plane.
  static bool calcRotatedDimLinePoint(const OdGePlane& plane, const OdGePoint3d& oldXLine1, const OdGePoint3d& oldXLine2,
                                      const OdGePoint3d& oldDimLine, const OdGePoint3d& newXLine1,
                                      const OdGePoint3d& newXLine2, double rotation, double oblique,
                                      OdGePoint3d& newDimLine);
  // Aligned: the dimension line keeps its signed distance from the line through the points; when
  // the old or the new points coincide, its offset from the second point, as a rotated dimension's.
  // Always true.
  static bool calcAlignedDimLinePoint(const OdGePoint3d& oldXLine1, const OdGePoint3d& oldXLine2,
                                      const OdGePoint3d& oldDimLine, const OdGePoint3d& newXLine1,
                                      const OdGePoint3d& newXLine2, const OdGeVector3d& normal,
                                      OdGePoint3d& newDimLine);
  // Two-line angular: the arc point keeps its distance from the vertex (the lines' intersection) and
  // its place in the angle; secondPoint gets the text position moved the same way. Returns the new
  // radius of the dimension arc, 0 when the new lines are parallel (the arc point then stays).
  static double calc2LineAngularDimLinePoint(OdGePoint3d oldLine1Start, OdGePoint3d oldLine1End,
                                             OdGePoint3d oldLine2Start, OdGePoint3d oldLine2End,
                                             OdGePoint3d newLine1Start, OdGePoint3d newLine1End,
                                             OdGePoint3d newLine2Start, OdGePoint3d newLine2End,
                                             OdGePoint3d oldArcPoint, OdGePoint3d textPosition,
                                             OdGePoint3d& newArcPoint, OdGePoint3d& secondPoint, OdGeVector3d normal);
  // Radius and diameter: on the circle or arc the curve id names (its coordinates mapped by
  // curveTransform), the chord point keeps its direction from the centre; far chord point opposite
  // it; the text keeps its offset from the chord point. False when the id is no circle or arc.
  static bool calcRadDiaDimParams(const OdDbObjectId& curveId, const OdGeMatrix3d& curveTransform,
                                  const OdGePoint3d& oldCenter, const OdGePoint3d& oldChordPoint,
                                  const OdGePoint3d& oldTextPosition, const OdGePoint3d& newCenter,
                                  OdGePoint3d& chordPoint, OdGePoint3d& farChordPoint, OdGePoint3d& textPosition);
  // Jogged radius: as calcRadDiaDimParams for the chord point and the text, with the override centre
  // and the jog point moved along with the centre.
  static bool calcJoggedDimParams(const OdDbObjectId& curveId, const OdGeMatrix3d& curveTransform, double jogAngle,
                                  const OdGePoint3d& oldCenter, const OdGePoint3d& oldChordPoint,
                                  const OdGePoint3d& oldTextPosition, const OdGePoint3d& oldOverrideCenter,
                                  const OdGePoint3d& oldJogPoint, const OdGePoint3d& newCenter,
                                  OdGePoint3d& chordPoint, OdGePoint3d& textPosition, OdGePoint3d& overrideCenter,
                                  OdGePoint3d& jogPoint);
};

// The record's path and subentity id are read as one full subentity path.
static_assert(offsetof(CKyDimensionCalculator::CAssocEntityInfo, path) == 0 &&
                  offsetof(CKyDimensionCalculator::CAssocEntityInfo, transform) == sizeof(OdDbFullSubentPath),
              "CAssocEntityInfo starts with the two fields of an OdDbFullSubentPath");
