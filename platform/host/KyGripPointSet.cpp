/*
 * Works out the grip points of an entity and keeps, for each document, the grips that are active.
 * GetInstance creates a document's set on first request, and the set lives until Release is called
 * for that document. A grip is known by its owner and an index into GripPointsOf, so the order of
 * those points is what gives an index its meaning.
 */
#include "KyGripPointSet.h"
#include "DbDimension.h"
#include "DbEntity.h"
#include "Ge/GeMatrix3d.h"

namespace {

std::map<CKyDocument*, std::unique_ptr<CKyGripPointSetEx>>& sets() {
  static std::map<CKyDocument*, std::unique_ptr<CKyGripPointSetEx>> all;
  return all;
}

std::vector<OdGePoint3d> snapPoints(const OdDbEntity& entity, OdDb::OsnapMode mode) {
  OdArray<OdGePoint3d> points;
  if (entity.getOsnapPoints(mode, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), points) != eOk) return {};
  return std::vector<OdGePoint3d>(points.begin(), points.end());
}

}  // namespace

CKyGripPointSetEx* CKyGripPointSetEx::GetInstance(CKyDocument* document) {
  if (!document) return nullptr;
  // The subscript makes an empty slot for a new document, which the next line fills.
  std::unique_ptr<CKyGripPointSetEx>& set = sets()[document];
  if (!set) set.reset(new CKyGripPointSetEx());
  return set.get();
}

void CKyGripPointSetEx::Release(CKyDocument* document) { sets().erase(document); }

// The pointers stay owned by the set and become invalid when SetActiveGrip clears it or the set is
// released.
OdArray<CKyGripPoint*> CKyGripPointSetEx::GetActiveGrips() const {
  OdArray<CKyGripPoint*> grips;
  for (const std::unique_ptr<CKyGripPoint>& grip : m_active) grips.append(grip.get());
  return grips;
}

std::vector<OdGePoint3d> CKyGripPointSetEx::GripPointsOf(const OdDbObjectId& id) {
  OdDbEntityPtr entity = odOpen<OdDbEntity>(id);
  if (entity.isNull()) return {};
  // A dimension lists its association points first and its text position last. With three
  // association points the text is grip 3.
  if (OdDbDimensionPtr dim = OdDbDimension::cast(entity)) {
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < dim->assocPointCount(); ++i) points.push_back(dim->assocPoint(i));
    points.push_back(dim->textPosition());
    return points;
  }
  // The first snap mode that yields points supplies them all, and modes are not mixed. An entity
  // with end points therefore never shows its insertion point or centre here.
  for (OdDb::OsnapMode mode : {OdDb::kOsModeEnd, OdDb::kOsModeIns, OdDb::kOsModeCen}) {
    std::vector<OdGePoint3d> points = snapPoints(*entity, mode);
    if (!points.empty()) return points;
  }
  return {};
}

// The old grips go first, so a failed add leaves no grip active.
bool CKyGripPointSetEx::SetActiveGrip(const OdDbObjectId& owner, int index) {
  m_active.clear();
  return AddActiveGrip(owner, index);
}

bool CKyGripPointSetEx::AddActiveGrip(const OdDbObjectId& owner, int index) {
  const std::vector<OdGePoint3d> points = GripPointsOf(owner);
  // Also covers an owner that cannot be opened: it has no points, so every index is out of range.
  if (index < 0 || index >= static_cast<int>(points.size())) return false;
  for (const std::unique_ptr<CKyGripPoint>& grip : m_active)
    if (grip->GetOwnerId() == owner && grip->GetIndex() == index) return false;
  m_active.emplace_back(new CKyGripPoint(owner, index, points[static_cast<size_t>(index)]));
  return true;
}
