#pragma once
// Object-snap markers and the rendering gate that makes and draws them, with the host's search for
// the closest snap point of the geometry under the cursor aperture.
#include "KyHostExport.h"
#include "KyInputPointManager.h"
#include "DbSubentId.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeTol.h"
#include <memory>
#include <vector>

class CKySelectionSet;
class CKyTrackerContext;
class CKyView;

// One snap point found by a search. mode -1: nothing found; otherwise a host snap mode, whose bit
// value 1 is an end point and 2 a middle point. paths[0] holds the snapped entity (containers
// outermost first), paths[2] the second entity of a two-entity snap; the others stay empty here.
struct KYHOST_EXPORT CKyOsnapPointNode {
  int mode = -1;
  OdGePoint3d point;
  std::shared_ptr<const OdDbFullSubentPath> paths[4];
};

// A snap point as the host shows it: where, which snap, and the paths of what snapped
// (GetSubentPath(1) the snapped entity, GetSubentPath(0) the second one of a two-entity snap).
class KYHOST_EXPORT CKyOsnapMarker {
public:
  CKyOsnapMarker(CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& main,
                 const OdDbFullSubentPath& second);
  const OdGePoint3d& GetMarkerPoint() const { return m_point; }
  CKyOsnapPoint::OsnapMode GetOsnapMode() const { return m_mode; }
  // Index 1 or 0; any other index gives an empty path.
  const OdDbFullSubentPath& GetSubentPath(int index) const;

private:
  CKyOsnapPoint::OsnapMode m_mode;
  OdGePoint3d m_point;
  OdDbFullSubentPath m_main, m_second;
};

class KYHOST_EXPORT CKyRenderBaseGate {
public:
  virtual ~CKyRenderBaseGate();
  virtual std::shared_ptr<CKyOsnapMarker> CreateOsnapMarker(int mode, const OdGePoint3d& point,
                                                            const OdDbFullSubentPath& main,
                                                            const OdDbFullSubentPath& second);
  // The marker of a snap record; null for a null record or one that snapped to nothing.
  virtual std::shared_ptr<CKyOsnapMarker> CreateOsnapMarkerFromInfo(const CKyOsnapInfo* info);
  // Draws the marker's glyph at its point into the context (a square for an end point, a triangle
  // for a middle point, a cross otherwise), sized in pixels of the context's view.
  virtual void DrawOsnapMarker(const std::shared_ptr<CKyOsnapMarker>& marker, CKyTrackerContext* context, int color);
};

// The host's gate, or the one a test installed; SetKyRenderBaseGate(nullptr) goes back to the host's
// and SetKyRenderBaseGateMissing(true) makes GetKyRenderBaseGate answer null.
KYHOST_EXPORT CKyRenderBaseGate* GetKyRenderBaseGate();
KYHOST_EXPORT void SetKyRenderBaseGate(CKyRenderBaseGate* gate);
KYHOST_EXPORT void SetKyRenderBaseGateMissing(bool missing);

typedef std::vector<OdDbFullSubentPath> CKySubentPaths;

class KYHOST_EXPORT CKyUtils {
public:
  // The tolerance of points picked in the view: one pixel in drawing units.
  static void GetViewportTolerance(OdGeTol& tol, const CKyView* view);
};

class KYHOST_EXPORT KySelectionSetHelper {
public:
  // Appends to paths the shown entities under the aperture of aperturePixels around center whose
  // outermost object is in the set, nested through block references (containers outermost first)
  // and, in a layout, through the paper-space viewport under the point (the viewport heads the
  // path). The mode, the flags and the last argument are kept for callers and change nothing here.
  static void FilterObjectsByAperture(int mode, CKyView* view, CKySelectionSet* set, int flags,
                                      CKySubentPaths& paths, const OdGePoint3d& center, const OdGeTol& tol,
                                      double aperturePixels, bool flag);
};

class KYHOST_EXPORT KyCurvePointsHelper {
public:
  struct OsnapPointNodePickPointCtx {
    OdGePoint3d pickPoint;
  };
  // The snap point of the given modes (bit 1 end point, bit 2 middle point) on the entities of paths
  // closest to cursor, as the view shows it, whatever its distance: the aperture chose the entities.
  // Fills node (point, mode, paths[0] the entity's path) when one is found and leaves it as it was
  // otherwise, also in a view that is not the active one. The other arguments are kept for callers.
  static void GetClosestOsnapPoint(CKyView* view, int modeMask, const CKySubentPaths& paths, CKyOsnapPointNode& node,
                                   std::vector<CKyOsnapPointNode>* nodes,
                                   std::vector<OsnapPointNodePickPointCtx>& pickPoints, const OdGePoint3d& cursor,
                                   const OdGePoint3d& lastPoint, int intersect, double aperturePixels,
                                   const OdGeTol& tol, bool flag);
};
