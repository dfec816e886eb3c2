/*
 * Finds the entities under a pick point by walking a space and, on request, the blocks inserted in
 * it. One recursive walk serves both the full and the regional search; it carries the chain of
 * containers and the transform down to each nested entity. The hit test runs the regional walk,
 * measures each entity in world coordinates and sorts what lies within tolerance. The last
 * functions supply the active space and the pick sizes in drawing units.
 */
#include "KyHitTest.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySpatialIndex.h"
#include "KySystemServices.h"
#include "KyView.h"
#include <algorithm>

namespace {

// Blocks nested deeper than this are taken as a reference cycle and not entered.
constexpr int kMaxNesting = 16;

// The entities of the block in its order: all of them, or with a region (block coordinates) those the
// spatial index finds there.
void entitiesOf(const OdDbBlockTableRecord& btr, const OdGeExtents3d* region, std::vector<OdDbObjectId>& ids) {
  ids.clear();
  if (region) {
    KyEntitiesNear(btr.objectId(), *region, ids);
    return;
  }
  for (OdDbObjectIteratorPtr it = btr.newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
}

// Visits each entity before the contents of its block. containers and xform describe the way down
// to block, and region is in that block's own coordinates.
void walk(const OdDbObjectId& block, const OdDbObjectIdArray& containers, const OdGeMatrix3d& xform, bool nested,
          int depth, const OdGeExtents3d* region, const std::function<void(const KyNestedEntity&)>& visit) {
  OdDbBlockTableRecordPtr btr = odOpen<OdDbBlockTableRecord>(block);
  if (btr.isNull()) return;
  // At the top level no transform applies, so world can be the entity itself and no copy is made.
  const bool identity = containers.isEmpty();
  // The ids are gathered before the first visit, so no iterator is open on the block while visit
  // runs.
  std::vector<OdDbObjectId> ids;
  entitiesOf(*btr, region, ids);
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr ent = odOpen<OdDbEntity>(id);
    if (ent.isNull()) continue;
    KyNestedEntity item;
    item.path.objectIds() = containers;
    item.path.objectIds().append(ent->objectId());
    item.xform = xform;
    item.entity = ent;
    if (identity) {
      item.world = ent;
    } else if (ent->getTransformedCopy(xform, item.world) != eOk || item.world.isNull()) {
      // An entity that cannot be copied into world coordinates is passed over, and with it the
      // contents of a block reference.
      continue;
    }
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(ent.get());
    item.isContainer = nested && ref.get();
    visit(item);
    // A reference at depth 16 is still visited, but its block is not entered. This is what ends
    // the walk when a block contains itself.
    if (!item.isContainer || depth >= kMaxNesting) continue;
    const OdGeMatrix3d toBlock = ref->blockTransform();
    OdGeMatrix3d fromBlock;
    // A transform without an inverse, such as one with a zero scale, cannot carry the region
    // inwards; the block is then walked in full rather than skipped.
    if (region && toBlock.inverse(fromBlock, 1e-12)) {
      // The region as the block's own coordinates see it.
      OdGeExtents3d inner = *region;
      inner.transformBy(fromBlock);
      // A nested point passes through this reference first and through the outer containers after
      // it, hence the new transform on the right.
      walk(ref->blockTableRecord(), item.path.objectIds(), xform * toBlock, nested, depth + 1, &inner, visit);
    } else {
      walk(ref->blockTableRecord(), item.path.objectIds(), xform * toBlock, nested, depth + 1, nullptr, visit);
    }
  }
}

}  // namespace

void KyForEachEntity(const OdDbObjectId& space, bool nested, const std::function<void(const KyNestedEntity&)>& visit) {
  walk(space, OdDbObjectIdArray(), OdGeMatrix3d(), nested, 0, nullptr, visit);
}

void KyForEachEntityIn(const OdDbObjectId& space, const OdGeExtents3d& region, bool nested,
                       const std::function<void(const KyNestedEntity&)>& visit) {
  walk(space, OdDbObjectIdArray(), OdGeMatrix3d(), nested, 0, &region, visit);
}

std::vector<KyHit> KyHitTest(const OdDbObjectId& space, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                             double tolerance, bool nested) {
  std::vector<KyHit> hits;
  const OdGeExtents3d region = KyPickRegion(space, point, viewDir, tolerance);
  KyForEachEntityIn(space, region, nested, [&](const KyNestedEntity& item) {
    // Containers are no hits themselves, since their contents are visited and measured one by one.
    // Without nested no item is a container, and a block reference is tested as a whole.
    if (item.isContainer) return;
    OdGsMarker marker = 0;
    double d = item.world->pickDistance(point, viewDir, &marker);
    // The region only narrows the candidates; this distance decides. A negative distance is no
    // hit.
    if (d >= 0.0 && d <= tolerance) hits.push_back({item, d, marker});
  });
  // A stable sort keeps entities at the same distance in the order of the walk.
  std::stable_sort(hits.begin(), hits.end(), [](const KyHit& a, const KyHit& b) { return a.distance < b.distance; });
  return hits;
}

OdDbObjectId KyActiveSpace(CKyDocument* document) {
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  return db ? db->GetActiveBlockId() : OdDbObjectId();
}

double KyPickBoxUnits(CKyDocument* document) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  double px = GetKySystemServices()->GetHostAppServices()->GetPickBox();
  // Without a view there is no zoom to convert by, so the default scale stands in.
  return view ? view->PixelsToUnits(px) : px / CKyView::kDefaultPixelsPerUnit;
}

double KyApertureUnits(CKyDocument* document) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  double px = GetKySystemServices()->GetHostAppServices()->GetAperture();
  return view ? view->PixelsToUnits(px) : px / CKyView::kDefaultPixelsPerUnit;
}
