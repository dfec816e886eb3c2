/*
 * Decides which entities count as shown and carries a paper point through a layout viewport into
 * model space. Hits are filtered by visibility, layer and containers. A viewport pick holds the
 * model point for searching and the matrix that brings results back to paper; object snapping uses
 * both, then drops points that fall outside the viewport's rectangle.
 */
#include "KyPick.h"
#include "AbstractViewPE.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbViewport.h"
#include "KyDatabase.h"
#include <algorithm>
#include <cmath>

namespace {

// An entity whose layer record cannot be opened counts as shown.
bool layerShown(const OdDbEntity& entity) {
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
  return layer.isNull() || (!layer->isOff() && !layer->isFrozen());
}

bool onLayerZero(const OdDbEntity& entity) {
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
  return !layer.isNull() && layer->getName().iCompare(L"0") == 0;
}

bool entityShown(const OdDbEntity& entity, bool nested) {
  if (entity.visibility() != OdDb::kVisible) return false;
  // A nested entity on layer "0" skips its own layer test, so freezing that layer does not hide
  // it; KyIsShown tests its containers separately.
  return (nested && onLayerZero(entity)) || layerShown(entity);
}

bool insideRectangle(const OdDbViewport& vp, const OdGePoint3d& p) {
  const OdGePoint3d c = vp.centerPoint();
  // Edges count as inside, and z is ignored. A viewport centred at x = 100 with width 80 takes x
  // from 60 to 140.
  return std::fabs(p.x - c.x) <= vp.width() / 2.0 && std::fabs(p.y - c.y) <= vp.height() / 2.0;
}

}  // namespace

double KyViewDistance(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& viewDir) {
  const OdGeVector3d v = a - b;
  if (viewDir.isZeroLength()) return v.length();
  const OdGeVector3d dir = viewDir.normal();
  // Removes the part along the view: an offset of (3,4,12) seen along z measures 5, not 13.
  return (v - dir * v.dotProduct(dir)).length();
}

bool KyIsShown(const KyNestedEntity& item) {
  const OdDbObjectIdArray& ids = item.path.objectIds();
  OdDbViewportPtr viewport = OdDbViewport::cast(item.entity.get());
  if (!viewport.isNull() && viewport->number() == 1) return false;
  // The last id is the entity itself, tested after the loop. Only the outermost container, at
  // index 0, lies directly in the space and so is always judged by its own layer. Writing i + 1
  // keeps the unsigned comparison right for an empty path.
  for (unsigned i = 0; i + 1 < ids.size(); ++i) {
    OdDbEntityPtr container = odOpen<OdDbEntity>(ids[i]);
    if (!container.isNull() && !entityShown(*container, i > 0)) return false;
  }
  return !item.entity.isNull() && entityShown(*item.entity, ids.size() > 1);
}

std::vector<KyHit> KyShownHits(const OdDbObjectId& space, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                               double tolerance, bool nested) {
  std::vector<KyHit> hits = KyHitTest(space, point, viewDir, tolerance, nested);
  // remove_if keeps the order of what remains, so the hits stay sorted as they came.
  hits.erase(std::remove_if(hits.begin(), hits.end(), [](const KyHit& h) { return !KyIsShown(h.item); }), hits.end());
  return hits;
}

bool KyFindViewportPick(const OdDbObjectId& layoutSpace, const OdGePoint3d& paperPoint, double paperTolerance,
                        KyViewportPick& pick) {
  OdDbBlockTableRecordPtr layout = odOpen<OdDbBlockTableRecord>(layoutSpace);
  if (layout.isNull()) return false;
  // PSPACE: the viewports are looked at, not through.
  CKyDatabase* db = CKyDatabase::cast(layout->database()).get();
  if (db && !db->IsModelSpaceThroughViewports()) return false;
  bool found = false;
  // The loop goes on after a match so that a later viewport, lying on top, replaces an earlier
  // one. When none matches, pick is left untouched.
  for (OdDbObjectIteratorPtr it = layout->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr vp = odOpen<OdDbViewport>(it->objectId());
    // Viewport 1 is the sheet itself; later viewports lie on top of earlier ones.
    if (vp.isNull() || !vp->isOn() || vp->number() <= 1 || !insideRectangle(*vp, paperPoint)) continue;
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(vp.get());
    const double scale = vp->customScale();
    // Written this way to reject NaN as well as zero and negative scales before the division
    // below.
    if (view.isNull() || !(scale > 0.0)) continue;
    pick.viewport = vp->objectId();
    // Matrices apply from right to left: paper to eye, then eye to world.
    pick.modelPoint = view->eyeToWorld(vp.get()) * view->paperToEye(vp.get()) * paperPoint;
    pick.viewDir = vp->viewDirection();
    // At scale 0.5, a paper tolerance of 2 becomes 4 model units.
    pick.tolerance = paperTolerance / scale;
    pick.modelToPaper = view->eyeToPaper(vp.get()) * view->worldToEye(vp.get());
    pick.scale = scale;
    found = true;
  }
  return found;
}

bool KyViewportShows(const OdDbObjectId& viewport, const OdGePoint3d& paperPoint) {
  OdDbViewportPtr vp = odOpen<OdDbViewport>(viewport);
  return !vp.isNull() && insideRectangle(*vp, paperPoint);
}
