#include "KyHitTest.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "KyView.h"
#include <algorithm>

namespace {

// Blocks nested deeper than this are taken as a reference cycle and not entered.
constexpr int kMaxNesting = 16;

void walk(const OdDbObjectId& block, const OdDbObjectIdArray& containers, const OdGeMatrix3d& xform, bool nested,
          int depth, const std::function<void(const KyNestedEntity&)>& visit) {
  OdDbBlockTableRecordPtr btr = odOpen<OdDbBlockTableRecord>(block);
  if (btr.isNull()) return;
  const bool identity = containers.isEmpty();
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr ent = odOpen<OdDbEntity>(it->objectId());
    if (ent.isNull()) continue;
    KyNestedEntity item;
    item.path.objectIds() = containers;
    item.path.objectIds().append(ent->objectId());
    item.xform = xform;
    item.entity = ent;
    if (identity) {
      item.world = ent;
    } else if (ent->getTransformedCopy(xform, item.world) != eOk || item.world.isNull()) {
      continue;
    }
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(ent.get());
    item.isContainer = nested && ref.get();
    visit(item);
    if (item.isContainer && depth < kMaxNesting)
      walk(ref->blockTableRecord(), item.path.objectIds(), xform * ref->blockTransform(), nested, depth + 1, visit);
  }
}

}  // namespace

void KyForEachEntity(const OdDbObjectId& space, bool nested, const std::function<void(const KyNestedEntity&)>& visit) {
  walk(space, OdDbObjectIdArray(), OdGeMatrix3d(), nested, 0, visit);
}

std::vector<KyHit> KyHitTest(const OdDbObjectId& space, const OdGePoint3d& point, const OdGeVector3d& viewDir,
                             double tolerance, bool nested) {
  std::vector<KyHit> hits;
  KyForEachEntity(space, nested, [&](const KyNestedEntity& item) {
    if (item.isContainer) return;
    OdGsMarker marker = 0;
    double d = item.world->pickDistance(point, viewDir, &marker);
    if (d >= 0.0 && d <= tolerance) hits.push_back({item, d, marker});
  });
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
  return view ? view->PixelsToUnits(px) : px / CKyView::kDefaultPixelsPerUnit;
}

double KyApertureUnits(CKyDocument* document) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  double px = GetKySystemServices()->GetHostAppServices()->GetAperture();
  return view ? view->PixelsToUnits(px) : px / CKyView::kDefaultPixelsPerUnit;
}
