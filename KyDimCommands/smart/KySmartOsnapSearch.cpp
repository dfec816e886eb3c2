/*
 * Measures the aperture, searches the entities under it for an end or middle point, and draws a
 * marker on the result for the previews. A search selects by aperture around the cursor, filters
 * the hits to subentity paths and asks the host's curve helper for the closest point among them,
 * which lands in the caller's node. Nothing is stored here between calls; view, cursor and drawing
 * come from the tracker context.
 */
#include "KySmartOsnapSearch.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyTracker.h"
#include "KyView.h"
#include <memory>

namespace KySmartOsnap {

namespace {

constexpr int kEndAndMiddle = 3;
// A preview marks a point only strictly closer than this many apertures to the cursor.
constexpr double kPreviewReachInApertures = 3.0;

CKyHostAppServices* appServices() {
  CKySystemServices* services = GetKySystemServices();
  return services ? services->GetHostAppServices() : nullptr;
}

}  // namespace

// Zero without the host services, which makes the aperture radius zero as well.
OdInt16 AperturePixels() {
  CKyHostAppServices* app = appServices();
  return app ? app->GetAperture() : 0;
}

OdInt16 ReadSavedSetting() { return AperturePixels(); }

void WriteSavedSetting(OdInt16 value) {
  if (CKyHostAppServices* app = appServices()) app->SetAperture(value);
}

double ApertureRadius(const CKyView* view) {
  // A vector, not a point, goes through the inverse matrix, so the view's offset drops out and the
  // scale alone counts: 10 pixels at 50 pixels to the unit give 0.2.
  const OdGeVector3d pixels(AperturePixels(), 0.0, 0.0);
  return (view->GetWorldToDeviceMatrix().inverse() * pixels).length();
}

void FindClosestEndOrMiddle(CKyTrackerContext* context, CKyOsnapPointNode& node, Searcher searcher) {
  if (!context) return;
  CKyView* view = context->GetView();
  CKyDocument* document = context->GetDocument();
  CKyInputPointManager* manager = context->GetInputPointManager();
  if (!view || !view->IsActiveView() || !document || !manager) return;
  const bool picker = searcher == Searcher::kPicker;
  CKyDatabase* database = document->GetDatabase();
  OdGePoint3d cursor = manager->GetCursorPoint();
  // The cursor is converted before the selection and the closest-point search, so both work from
  // the same point.
  if (database && database->GetUnitsFormatter()) database->GetUnitsFormatter()->TransformPoint(cursor);
  const double pixels = AperturePixels();
  const double radius = ApertureRadius(view);
  std::unique_ptr<CKySelectionSet> set(document->CreateSelectionSet(picker, 0));
  if (!set) return;
  set->PrepareAperture(picker ? 1 : 0);
  set->SelectByAperture(cursor, view, 0, 0, radius);
  OdGeTol viewTol(1e-10, 1e-10);
  CKyUtils::GetViewportTolerance(viewTol, view);
  CKySubentPaths paths;
  KySelectionSetHelper::FilterObjectsByAperture(1, view, set.get(), 0x1ff, paths, cursor, viewTol, pixels, false);
  const OdGePoint3d last = database ? database->GetLastPoint() : OdGePoint3d();
  std::vector<KyCurvePointsHelper::OsnapPointNodePickPointCtx> pickPoints;
  KyCurvePointsHelper::GetClosestOsnapPoint(view, kEndAndMiddle, paths, node, nullptr, pickPoints, cursor, last, 0,
                                            pixels, OdGeTol(1e-10, 1e-10), !picker);
}

void DrawPreviewMarker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) {
  if (!context || !context->CanDraw() || !hitInfo) return;
  CKyInputPointManager* manager = context->GetInputPointManager();
  if (!manager || !manager->IsOsnapActive() || !hitInfo->IsOsnapAllowed()) return;
  CKyOsnapPointNode node;
  FindClosestEndOrMiddle(context, node, Searcher::kPreview);
  CKyView* view = context->GetView();
  if (!view || !view->IsActiveView()) return;
  const double radius = ApertureRadius(view);
  // -1 has its bits all set and would pass the mask test on its own, so it is ruled out first.
  if (node.mode == -1 || !(node.mode & kEndAndMiddle)) return;
  CKyRenderBaseGate* gate = GetKyRenderBaseGate();
  if (!gate) return;
  std::shared_ptr<CKyOsnapMarker> marker =
      gate->CreateOsnapMarker(node.mode, node.point, OdDbFullSubentPath(), OdDbFullSubentPath());
  // With a radius of 0.5 a marker 1.4 from the cursor is drawn and one at 1.5 is not.
  if (marker && manager->GetCursorPoint().distanceTo(marker->GetMarkerPoint()) < kPreviewReachInApertures * radius)
    gate->DrawOsnapMarker(marker, context, CKyOsnapPoint::GetOsnapColor());
}

}  // namespace KySmartOsnap
