// Snap markers, the rendering gate and the closest snap point search under the aperture.
#include "KyRenderBaseGate.h"
#include "DbViewport.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyGeomUtils.h"
#include "KyHitTest.h"
#include "KyPick.h"
#include "KySelectionSet.h"
#include "KyTracker.h"
#include "KyView.h"
#include "Gi/GiWorldDraw.h"

CKyOsnapMarker::CKyOsnapMarker(CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& main,
                               const OdDbFullSubentPath& second)
    : m_mode(mode), m_point(point), m_main(main), m_second(second) {}

const OdDbFullSubentPath& CKyOsnapMarker::GetSubentPath(int index) const {
  // The result is a reference, so an unknown index needs an empty path that outlives the call.
  static const OdDbFullSubentPath kNone;
  if (index == CKyOsnapInfo::kMainPath) return m_main;
  if (index == CKyOsnapInfo::kSecondPath) return m_second;
  return kNone;
}

// --- the gate ---------------------------------------------------------------------------------------

namespace {

// Half the size of a marker glyph, in pixels.
constexpr double kGlyphPixels = 5.0;

// Null means that the host's own gate is used. The flag below overrides both gates without
// forgetting which one was installed.
CKyRenderBaseGate* installedGate = nullptr;
bool gateMissing = false;

}  // namespace

CKyRenderBaseGate::~CKyRenderBaseGate() = default;

std::shared_ptr<CKyOsnapMarker> CKyRenderBaseGate::CreateOsnapMarker(int mode, const OdGePoint3d& point,
                                                                     const OdDbFullSubentPath& main,
                                                                     const OdDbFullSubentPath& second) {
  // The mode is cast without a range check; a mode that has no glyph of its own is drawn as a
  // cross.
  return std::make_shared<CKyOsnapMarker>(static_cast<CKyOsnapPoint::OsnapMode>(mode), point, main, second);
}

std::shared_ptr<CKyOsnapMarker> CKyRenderBaseGate::CreateOsnapMarkerFromInfo(const CKyOsnapInfo* info) {
  // Null stands for "no marker", and DrawOsnapMarker accepts it, so callers can pass the result
  // straight on.
  if (!info || info->GetOsnapMode() == CKyOsnapPoint::kNone || info->GetOsnapMode() == CKyOsnapPoint::kInvalid)
    return nullptr;
  return CreateOsnapMarker(info->GetOsnapMode(), info->GetPoint(), info->GetPath(CKyOsnapInfo::kMainPath),
                           info->GetPath(CKyOsnapInfo::kSecondPath));
}

void CKyRenderBaseGate::DrawOsnapMarker(const std::shared_ptr<CKyOsnapMarker>& marker, CKyTrackerContext* context,
                                        int color) {
  if (!marker || !context || !context->CanDraw()) return;
  const CKyView* view = context->GetView();
  // Turns the pixel size into drawing units so that the glyph keeps its size on screen at any
  // zoom. At 10 pixels per unit h is 0.5 and the glyph one unit wide. Without a view the default
  // density is used.
  const double h = view ? view->PixelsToUnits(kGlyphPixels) : kGlyphPixels / CKyView::kDefaultPixelsPerUnit;
  const OdGePoint3d& c = marker->GetMarkerPoint();
  OdGiWorldDraw* draw = context->GetWorldDraw();
  // Set before the geometry, because traits apply to what is drawn after them.
  draw->subEntityTraits().setColor(static_cast<OdUInt16>(color));
  if (marker->GetOsnapMode() == CKyOsnapPoint::kEndpoint) {
    // The first corner is repeated at the end, since a polyline does not close itself. The offsets
    // have no Z part, so the glyph lies parallel to the world's XY plane.
    const OdGePoint3d square[5] = {c + OdGeVector3d(-h, -h, 0), c + OdGeVector3d(h, -h, 0), c + OdGeVector3d(h, h, 0),
                                   c + OdGeVector3d(-h, h, 0), c + OdGeVector3d(-h, -h, 0)};
    draw->geometry().polyline(5, square);
  } else if (marker->GetOsnapMode() == CKyOsnapPoint::kMidpoint) {
    const OdGePoint3d triangle[4] = {c + OdGeVector3d(-h, -h, 0), c + OdGeVector3d(h, -h, 0), c + OdGeVector3d(0, h, 0),
                                     c + OdGeVector3d(-h, -h, 0)};
    draw->geometry().polyline(4, triangle);
  } else {
    // All other modes share this cross. Its strokes are two polylines, as a single one would also
    // draw a line joining their ends.
    const OdGePoint3d a[2] = {c + OdGeVector3d(-h, -h, 0), c + OdGeVector3d(h, h, 0)};
    const OdGePoint3d b[2] = {c + OdGeVector3d(-h, h, 0), c + OdGeVector3d(h, -h, 0)};
    draw->geometry().polyline(2, a);
    draw->geometry().polyline(2, b);
  }
}

CKyRenderBaseGate* GetKyRenderBaseGate() {
  // Lives until the program ends, so a pointer to it stays valid however often gates are
  // exchanged.
  static CKyRenderBaseGate hostGate;
  if (gateMissing) return nullptr;
  return installedGate ? installedGate : &hostGate;
}

// The gate is not owned: the caller keeps it alive while it is installed. Null brings the host's
// gate back.
void SetKyRenderBaseGate(CKyRenderBaseGate* gate) { installedGate = gate; }
// Lets callers meet the case of no gate at all; passing false restores the gate that was in effect
// before.
void SetKyRenderBaseGateMissing(bool missing) { gateMissing = missing; }

// --- the search -------------------------------------------------------------------------------------

void CKyUtils::GetViewportTolerance(OdGeTol& tol, const CKyView* view) {
  // Without a view the caller's tolerance is left as it came.
  if (!view) return;
  // The size of one pixel in drawing units, so points closer together than a pixel on screen count
  // as equal.
  const double pixel = view->PixelsToUnits(1.0);
  tol.setEqualPoint(pixel);
  tol.setEqualVector(pixel);
}

namespace {

// Looks at the first id of the path, the outermost object, so a part nested in a block reference
// counts as selected when the reference is. A missing set or an empty path gives false.
bool inSet(CKySelectionSet* set, const OdDbFullSubentPath& path) {
  return set && !path.objectIds().isEmpty() && set->Contains(path.objectIds().first());
}

}  // namespace

// Adds the paths of what is shown within the aperture around the point to those already in the
// list; nothing is cleared first. It searches the active space, then, in a layout, model space
// through the viewport under the point. The unnamed parameters have no influence.
void KySelectionSetHelper::FilterObjectsByAperture(int, CKyView* view, CKySelectionSet* set, int,
                                                   CKySubentPaths& paths, const OdGePoint3d& center, const OdGeTol&,
                                                   double aperturePixels, bool) {
  if (!view) return;
  CKyDocument* document = view->GetDocument();
  const OdDbObjectId space = KyActiveSpace(document);
  // The aperture comes in pixels, while the hit search measures in drawing units.
  const double radius = view->PixelsToUnits(aperturePixels);
  for (const KyHit& hit : KyShownHits(space, center, view->GetViewDirection(), radius, true))
    if (inSet(set, hit.item.path)) paths.push_back(hit.item.path);
  // In a layout, model space as the viewport under the point shows it.
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  // With model space active the first pass has already covered it, and no viewport can lie in
  // between.
  if (!db || space == db->getModelSpaceId()) return;
  KyViewportPick through;
  // From here on the point, the direction and the tolerance are the viewport's, because its scale
  // and view differ from those of the sheet.
  if (!KyFindViewportPick(space, center, radius, through)) return;
  for (const KyHit& hit : KyShownHits(db->getModelSpaceId(), through.modelPoint, through.viewDir, through.tolerance,
                                      true)) {
    OdDbFullSubentPath seen = hit.item.path;
    // The viewport goes to the front as the outermost container. The last id remains the entity,
    // so leafId still finds it and the path also tells through which viewport it was seen.
    seen.objectIds().insertAt(0, through.viewport);
    paths.push_back(seen);
  }
}

// Compares the snap points of all given paths and leaves the nearest in the node. If none is
// found, or the view is missing or not active, the node is not touched, so the caller must give it
// a known state beforehand.
void KyCurvePointsHelper::GetClosestOsnapPoint(CKyView* view, int modeMask, const CKySubentPaths& paths,
                                               CKyOsnapPointNode& node, std::vector<CKyOsnapPointNode>*,
                                               std::vector<OsnapPointNodePickPointCtx>&, const OdGePoint3d& cursor,
                                               const OdGePoint3d& lastPoint, int, double, const OdGeTol&, bool) {
  if (!view || !view->IsActiveView()) return;
  // The mask bits looked at: 1 asks for endpoints, 2 for midpoints, 3 for both; other bits have no
  // effect. Endpoints come first and so win a tie within one entity.
  const struct {
    int bit;
    CKyOsnapPoint::OsnapMode mode;
  } kModes[] = {{1, CKyOsnapPoint::kEndpoint}, {2, CKyOsnapPoint::kMidpoint}};
  bool found = false;
  // Has a meaning only once found is true.
  double best = 0.0;
  for (const OdDbFullSubentPath& path : paths) {
    OdDbEntityPtr entity = OdDbEntity::cast(path.leafId().openObject().get());
    if (entity.isNull()) continue;
    const OdGeMatrix3d toShown = CKyGeomUtils::GetTransform(path);
    OdDbEntityPtr shown = entity;
    // The entity is moved to where it is shown before its snap points are asked for, so that they
    // can be compared with the cursor. An identity skips the copy; an entity that cannot be
    // transformed is left out.
    if (toShown != OdGeMatrix3d::kIdentity && entity->getTransformedCopy(toShown, shown) != eOk) continue;
    for (const auto& m : kModes) {
      if (!(modeMask & m.bit)) continue;
      OdArray<OdGePoint3d> points;
      if (shown->getOsnapPoints(CKyOsnapPoint::ConvertOsnapMode(m.mode), 0, cursor, lastPoint, OdGeMatrix3d(),
                                points) != eOk)
        continue;
      for (const OdGePoint3d& p : points) {
        // With a best of 2.0, a point at 1.5 replaces it and another at 2.0 does not; the
        // tolerance keeps rounding noise from deciding between equal points.
        const double d = KyViewDistance(p, cursor, view->GetViewDirection());
        // Nearer wins; at the same distance the point offered first stays.
        if (found && d >= best - OdGeContext::gTol.equalPoint()) continue;
        found = true;
        best = d;
        node.mode = m.mode;
        node.point = p;
        // The node gets its own copy of the path, so it stays valid after the caller's list is
        // gone.
        node.paths[0] = std::make_shared<const OdDbFullSubentPath>(path);
        // Cleared so that a path left from an earlier use of the node does not go with the new
        // point.
        node.paths[2].reset();
      }
    }
  }
}
