#include "KyDimInputReactor.h"
#include "KyDimGeomUtils.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyGeomUtils.h"
#include "KyInputResult.h"

namespace {

// The snap record of the current input, and its two paths: the entity the point snapped to and, for
// an intersection, the second entity.
constexpr int kCurrentSnap = 0;
constexpr int kMainPath = 1;
constexpr int kSecondPath = 0;

// Host snaps that tie a point to no geometry: none, an invalid one, and a point taken from tracking.
bool isAssociativeMode(CKyOsnapPoint::OsnapMode mode) {
  return mode != CKyOsnapPoint::kInvalid && mode != CKyOsnapPoint::kNone && mode != CKyOsnapPoint::kTracking;
}

// The snaps whose record names a second entity.
bool namesSecondEntity(CKyOsnapPoint::OsnapMode mode) {
  return mode == CKyOsnapPoint::kIntersection || mode == CKyOsnapPoint::kApparentIntersection;
}

void takePath(const OdDbFullSubentPath& path, CKyDimensionCalculator::CAssocEntityInfo& entity) {
  entity.path = path.objectIds();
  entity.subentId = path.subentId();
}

}  // namespace

void CKyDimInputReactor::rememberLastPoint() {
  CKyInputPointManager* manager = GetInputPointManager();
  CKyDocument* document = manager ? manager->GetDocument() : nullptr;
  CKyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (database) m_lastPoint = database->GetLastPoint();
}

void CKyDimInputReactor::BeginGetPoint(CKyUserIO*) { rememberLastPoint(); }

void CKyDimInputReactor::BeginNentsel(CKyUserIO*) { rememberLastPoint(); }

void CKyDimInputReactor::EndGetPoint(int result, CKyUserIO*, const OdGePoint3d&) {
  if (result == kResultNormal) CheckOsnapSelected();
}

void CKyDimInputReactor::EndNentsel(int, CKyUserIO*, const OdDbFullSubentPath&, const OdGePoint3d&) {
  CheckOsnapSelected();
}

void CKyDimInputReactor::CheckOsnapSelected() {
  CKyInputPointManager* manager = GetInputPointManager();
  const CKyOsnapInfo* snap = manager ? manager->GetOsnapInfo(kCurrentSnap) : nullptr;
  if (!snap) return;
  m_osnapMode = snap->GetOsnapMode();
  if (!isAssociativeMode(m_osnapMode)) {
    m_osnapSelected = false;
    return;
  }
  m_osnapSelected = true;
  const OdDbFullSubentPath& main = snap->GetPath(kMainPath);
  m_mainEntity.transform = CKyGeomUtils::GetTransform(main);
  takePath(main, m_mainEntity);
  if (!namesSecondEntity(m_osnapMode)) return;
  const OdDbFullSubentPath& second = snap->GetPath(kSecondPath);
  m_intersectEntity.transform = CKyGeomUtils::GetTransform(second);
  if (!second.objectIds().isEmpty()) takePath(second, m_intersectEntity);
}

void CKyDimInputReactor::FillAssocPointInfo(CAssocPointInfo& info) {
  info.mainEntity = m_mainEntity;
  info.intersectEntity = m_intersectEntity;
  info.osnapMode = CKyOsnapPoint::ConvertOsnapMode(m_osnapMode);
  info.lastPoint = m_lastPoint;
  if (refineSubentity(info.mainEntity, info.point)) m_mainEntity.subentId = info.mainEntity.subentId;
}

// The snap record names the entity the point snapped to; an entity that knows its dimensionable
// pieces names the piece under the point more precisely.
bool CKyDimInputReactor::refineSubentity(CAssocEntityInfo& entity, const OdGePoint3d& point) {
  if (entity.path.isEmpty()) return false;
  OdDbEntityPtr leaf = OdDbEntity::cast(entity.path.last().openObject().get());
  if (leaf.isNull() || CKyEntityDimensionInfoPE::cast(leaf.get()).isNull()) return false;
  OdGeMatrix3d compound;
  if (!leaf->getCompoundObjectTransform(compound)) compound.setToIdentity();
  OdGeMatrix3d toEntity;
  if (!(entity.transform * compound).inverse(toEntity, OdGeContext::gTol.equalPoint())) return false;
  OdDbSubentId subent;
  kyDimensionPiece(leaf, toEntity * point, subent);
  if (subent.type() == OdDb::kNullSubentType) return false;
  entity.subentId = subent;
  return true;
}
