#pragma once
// Picks: what the active view shows under a point within the pick box, nested into block
// references when asked, and through the paper-space viewports of a layout.
#include "KyHitTest.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GeVector3d.h"

class CKyDocument;

// Distance between two points across the view direction (as the view shows them).
double KyViewDistance(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& viewDir);

// True when the entity is visible and on a layer that is on and thawed, and so is each container of
// its path; a nested entity on layer "0" shows with its container. A layout's sheet (its first
// viewport) is not shown as an object of its own.
bool KyIsShown(const KyNestedEntity& item);

// The shown entities within tolerance of the point, nearest first.
std::vector<KyHit> KyShownHits(const OdDbObjectId& space, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                               double tolerance, bool nested);

// A pick through a paper-space viewport: the viewport (the topmost live one of the layout block
// whose rectangle holds the paper point, not the sheet itself), the point in the model space it
// shows, its view direction and the pick tolerance in model units.
struct KyViewportPick {
  OdDbObjectId viewport;
  OdGePoint3d modelPoint;
  OdGeVector3d viewDir;
  double tolerance = 0.0;
  OdGeMatrix3d modelToPaper;  // what the viewport shows of model space, placed on paper
  double scale = 1.0;         // paper units per model unit
};
bool KyFindViewportPick(const OdDbObjectId& layoutSpace, const OdGePoint3d& paperPoint, double paperTolerance,
                        KyViewportPick& pick);
// True when the paper point lies within the viewport's rectangle.
bool KyViewportShows(const OdDbObjectId& viewport, const OdGePoint3d& paperPoint);
