#pragma once
// Spatial indexes of the blocks of a drawing (spaces and block definitions), so that picks, snaps and
// selections look only at what may lie near them. Each block's index is built the first time it is
// asked and then follows the drawing through its database reactor: appends, changes, erases and
// undo. An entity's box holds all it draws, picks and snaps to without a cursor (its extents, its
// centre, insertion and node points, the outline it draws); a block reference's box holds the boxes
// of its block's entities placed by its transform, its insertion point and its attributes.
#include "DbEntity.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeMatrix3d.h"
#include <vector>

// The live entities of the block whose boxes meet box (block coordinates; an invalid box meets
// nothing), and every entity that has no finite box, in the block's order.
void KyEntitiesNear(const OdDbObjectId& block, const OdGeExtents3d& box, std::vector<OdDbObjectId>& ids);

// The union of the boxes of the block's entities (invalid when none has one); unbounded, when given,
// tells whether some entity has none.
OdGeExtents3d KyIndexedExtents(const OdDbObjectId& block, bool* unbounded = nullptr);

// What lies within tolerance of point across the view direction, as a box of the block's coordinates
// clipped to the block's indexed extents (invalid when nothing bounded can be there).
OdGeExtents3d KyPickRegion(const OdDbObjectId& block, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                           double tolerance);
// What the rectangle [x0, x1] x [y0, y1] of the view (toView maps the block's coordinates into it)
// shows of the block, as a box of the block's coordinates; the whole of it when toView is singular.
OdGeExtents3d KyViewRegion(const OdDbObjectId& block, const OdGeMatrix3d& toView, double x0, double y0, double x1,
                           double y1);

// The outline of what the entity draws, as chains of world points: curves followed at 64 steps per
// turn, texts by their box (0.6 x height per character), infinite lines 1e7 units either way.
void KyDrawnChains(const OdDbEntity* entity, std::vector<OdGePoint3dArray>& chains);
