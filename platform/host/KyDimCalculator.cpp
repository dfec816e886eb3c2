// The dimension calculator's services on association point records.
#include "DbDimAssoc.h"
#include "DbDimension.h"
#include "DbOsnapPointRef.h"
#include "DbViewport.h"
#include "KyDimensionCalculator.h"
#include "KyGeomUtils.h"
#include <cmath>

namespace {

// A linear factor this small counts as none.
constexpr double kNoFactor = 1.0e-10;

// Where a point record's geometry lies: the block that owns its outermost object, and whether that
// object is seen through a paper-space viewport.
struct Space {
  // Stays false when the path is empty, ends in a null id or its outermost object does not open.
  // operator== ignores it, so callers must test it first.
  bool valid = false;
  OdDbObjectId block;
  bool throughViewport = false;
  bool operator==(const Space& o) const { return block == o.block && throughViewport == o.throughViewport; }
};

// Paths run from the outermost object to the leaf. With [viewport, insert, line] the insert is the
// outermost object, so its owner is the block; with [line] the line's own owner is.
Space spaceOf(const CKyDimensionCalculator::CAssocPointInfo& info) {
  const OdDbObjectIdArray& ids = info.mainEntity.path;
  Space space;
  if (ids.isEmpty() || ids.last().isNull()) return space;
  unsigned outer = 0;
  if (ids.size() > 1 && !odOpen<OdDbViewport>(ids[0]).isNull()) {
    space.throughViewport = true;
    outer = 1;
  }
  OdDbObjectPtr object = ids[outer].openObject();
  if (object.isNull()) return space;
  space.block = object->ownerId();
  space.valid = true;
  return space;
}

// Both ends count, and the test relies on the enumerators between them all being snap modes.
bool isSnapMode(int mode) { return mode >= OdDb::kOsModeEnd && mode <= OdDb::kOsModeStart; }

// An association ties a point to geometry: a point snapped to a dimension's block (its line, an
// arrowhead) would make one dimension follow another's layout, so it is no reference.
bool namesDimension(const OdDbObjectIdArray& path) {
  // Every level is checked, not just the leaf, and the class is read from the id without opening
  // the object.
  for (const OdDbObjectId& id : path) {
    const OdRxClass* cls = id.objectClass();
    if (cls != nullptr && cls->isDerivedFrom(OdDbDimension::desc())) return true;
  }
  return false;
}

void fillEntity(const OdDbXrefFullSubentPath& path, CKyDimensionCalculator::CAssocEntityInfo& entity) {
  entity.path = path.objectIds();
  entity.subentId = path.subentId();
  entity.transform = CKyGeomUtils::GetTransform(path);
}

// Either the same object or an equal one: points compare within tolerance, types and paths
// exactly. A null on either side never matches.
bool sameReference(const OdDbOsnapPointRef* a, const OdDbOsnapPointRef* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  return a->osnapType() == b->osnapType() && a->point().isEqualTo(b->point()) && a->idPath() == b->idPath() &&
         a->intIdPath() == b->intIdPath();
}

}  // namespace

// Measures the UCS X axis against the arbitrary-axis X of the UCS normal and negates it. A UCS
// turned 30 degrees about world Z gives atan2(0.5, 0.866), so about -0.524 is returned. X needs no
// normalizing, since its length cancels in atan2.
double CKyDimensionCalculator::calcUcsXAngle(const OdGeMatrix3d& ucsToWorld) {
  OdGeVector3d z = ucsToWorld.getCsZAxis();
  const OdGeVector3d x = ucsToWorld.getCsXAxis();
  if (z.isZeroLength() || x.isZeroLength()) return 0.0;
  z.normalize();
  const OdGeVector3d ocsX = odgeArbitraryXAxis(z);
  const OdGeVector3d ocsY = z.crossProduct(ocsX);
  const double angle = std::atan2(x.dotProduct(ocsY), x.dotProduct(ocsX));
  // Keeps a negative zero from being returned.
  return angle == 0.0 ? 0.0 : -angle;
}

// At a viewport scale of 0.5 a 10 unit line is 5 on paper, so the factor is 2. 0.0 means no
// factor, which SetDimLFAC ignores.
double CKyDimensionCalculator::GetDimLFAC(const OdDbObjectId& container) {
  OdDbViewportPtr viewport = odOpen<OdDbViewport>(container);
  if (viewport.isNull()) return 0.0;
  const double scale = viewport->customScale();
  return std::isfinite(scale) && scale > 0.0 ? 1.0 / scale : 0.0;
}

// Negative factors pass, since only the magnitude is compared with kNoFactor.
void CKyDimensionCalculator::SetDimLFAC(OdDbDimension* dimension, double factor) {
  if (!dimension || !std::isfinite(factor) || std::fabs(factor) <= kNoFactor) return;
  if (!dimension->isWriteEnabled() && dimension->upgradeOpen() != eOk) return;
  dimension->setDimlfac(factor);
}

bool CKyDimensionCalculator::IsSameSpace(const CAssocPointInfo& first, const CAssocPointInfo& second) {
  const Space a = spaceOf(first), b = spaceOf(second);
  return a.valid && b.valid && a == b;
}

// Points without usable geometry are skipped, but at least one must be valid and all valid ones
// must share a space.
bool CKyDimensionCalculator::IsAssociated(const std::vector<CAssocPointInfo>& points) {
  const Space* common = nullptr;
  std::vector<Space> spaces;
  // common points into this vector, so it must not reallocate while the loop pushes.
  spaces.reserve(points.size());
  for (const CAssocPointInfo& p : points) {
    spaces.push_back(spaceOf(p));
    if (!spaces.back().valid) continue;
    if (common && !(*common == spaces.back())) return false;
    common = &spaces.back();
  }
  return common != nullptr;
}

// All checks come before the first setter, so a refused point leaves ref as it was.
bool CKyDimensionCalculator::fillPointRef(OdSmartPtr<OdDbOsnapPointRef>& ref, const CAssocPointInfo& info,
                                          OdSmartPtr<OdDbOsnapPointRef> lastPointRef) {
  if (ref.isNull() || !isSnapMode(info.osnapMode)) return false;
  if (namesDimension(info.mainEntity.path) || namesDimension(info.intersectEntity.path)) return false;
  const OdDbFullSubentPath main(info.mainEntity.path, info.mainEntity.subentId);
  if (OdDbEntity::cast(main.leafId().openObject().get()).isNull()) return false;
  ref->setOsnapType(info.osnapMode);
  ref->setIdPath(main);
  // Without a second entity an empty path is written, which clears one left from an earlier
  // association.
  const bool second = !info.intersectEntity.path.isEmpty() && !info.intersectEntity.path.last().isNull();
  ref->setIntIdPath(second ? OdDbFullSubentPath(info.intersectEntity.path, info.intersectEntity.subentId)
                           : OdDbFullSubentPath());
  ref->setPoint(info.point);
  ref->setLastPointRef(lastPointRef);
  return true;
}

// Returns one entry per slot, blank where there is no reference, so indexes match the
// association's. A null association gives an empty list.
std::vector<CKyDimensionCalculator::CAssocPointInfo> CKyDimensionCalculator::CollectPoints(
    OdSmartPtr<OdDbDimAssoc> assoc, double& linearFactor) {
  linearFactor = 0.0;
  std::vector<CAssocPointInfo> points;
  if (assoc.isNull()) return points;
  OdDbOsnapPointRefPtr refs[OdDbDimAssoc::kMaxPointRefs];
  // All slots are read first, because a last point may match a later slot.
  for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) refs[i] = assoc->pointRef(i);
  for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i) {
    CAssocPointInfo info;
    const OdDbOsnapPointRef* ref = refs[i].get();
    if (ref) {
      info.osnapMode = ref->osnapType();
      info.point = ref->point();
      fillEntity(ref->idPath(), info.mainEntity);
      fillEntity(ref->intIdPath(), info.intersectEntity);
      const OdDbOsnapPointRef* last = ref->lastPointRef().get();
      if (last) info.lastPoint = last->point();
      for (int k = 0; k < OdDbDimAssoc::kMaxPointRefs && last; ++k)
        if (k != i && sameReference(last, refs[k].get())) info.lastPointRefIndex = k;
      // A first id that is no viewport yields 0.0, so the search goes on with the next point.
      if (linearFactor == 0.0 && info.mainEntity.path.size() > 1)
        linearFactor = GetDimLFAC(info.mainEntity.path.first());
    }
    points.push_back(info);
  }
  return points;
}

// arc is written only on success; a straight segment at the point counts as failure.
bool CKyDimensionCalculator::getArcSegmentAtPoint(const OdDbEntity* curve, const OdGePoint3d& point,
                                                  OdGeCircArc3d& arc) {
  OdDbPolylinePtr polyline = CKyGeomUtils::ConvertToStdPolyline(curve);
  if (polyline.isNull()) return false;
  OdGeCircArc3d found;
  OdGeLineSeg3d line;
  bool isArc = false, isLine = false;
  if (!CKyGeomUtils::GetSegmentAtPoint(polyline, point, found, line, isArc, isLine) || !isArc) return false;
  arc = found;
  return true;
}
