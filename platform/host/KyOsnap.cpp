// Object snaps computed from the geometry of the active space, nested through block references.
#include "DbBlockReference.h"
#include "KyDocument.h"
#include "KyHitTest.h"
#include "KyInputPointManager.h"
#include "KyView.h"
#include <cmath>

OdDb::OsnapMode CKyOsnapPoint::ConvertOsnapMode(const OsnapMode& mode) {
  if (mode == kStartpoint) return OdDb::kOsModeStart;
  return static_cast<OdDb::OsnapMode>(static_cast<int>(mode));
}

int CKyOsnapPoint::GetOsnapColor() { return 2; }

CKyOsnapInfo::CKyOsnapInfo(CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& main,
                           const OdDbFullSubentPath& second)
    : m_mode(mode), m_point(point) {
  m_paths[0] = main;
  m_paths[1] = second;
}

const OdDbFullSubentPath& CKyOsnapInfo::GetPath(int index) const {
  static const OdDbFullSubentPath kNone;
  return index == 0 || index == 1 ? m_paths[index] : kNone;
}

namespace {

// OSMODE bits and the host modes they run, in the order a tie between equally near points is decided.
const struct {
  int bit;
  CKyOsnapPoint::OsnapMode mode;
} kRunningModes[] = {
    {1, CKyOsnapPoint::kEndpoint},       {2, CKyOsnapPoint::kMidpoint},      {4, CKyOsnapPoint::kCenter},
    {8, CKyOsnapPoint::kNode},           {16, CKyOsnapPoint::kQuadrant},     {32, CKyOsnapPoint::kIntersection},
    {64, CKyOsnapPoint::kInsertion},     {128, CKyOsnapPoint::kPerpendicular}, {256, CKyOsnapPoint::kTangent},
    {512, CKyOsnapPoint::kNearest},
};

struct Candidate {
  bool found = false;
  double distance = 0.0;
  OdGePoint3d point;
  CKyOsnapPoint::OsnapMode mode = CKyOsnapPoint::kNone;
  OdDbFullSubentPath main, second;

  void offer(double d, const OdGePoint3d& p, CKyOsnapPoint::OsnapMode m, const OdDbFullSubentPath& a,
             const OdDbFullSubentPath& b = OdDbFullSubentPath()) {
    if (found && d >= distance) return;
    *this = Candidate{true, d, p, m, a, b};
  }
};

// Distance in the view's plane (the view looks along -Z).
double viewDistance(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void snapEntity(const KyNestedEntity& item, CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& raw,
                const OdGePoint3d& last, double aperture, Candidate& best) {
  // A block reference snaps to its insertion point only; its other snaps are those of its contents.
  if (item.isContainer && mode != CKyOsnapPoint::kInsertion) return;
  OdArray<OdGePoint3d> points;
  if (item.world->getOsnapPoints(CKyOsnapPoint::ConvertOsnapMode(mode), 0, raw, last, OdGeMatrix3d(), points) != eOk)
    return;
  for (const OdGePoint3d& p : points) {
    double d = viewDistance(p, raw);
    if (d <= aperture) best.offer(d, p, mode, item.path);
  }
}

void snapIntersections(const std::vector<KyNestedEntity>& near, const OdGePoint3d& raw, double aperture,
                       Candidate& best) {
  for (size_t i = 0; i < near.size(); ++i) {
    for (size_t j = i + 1; j < near.size(); ++j) {
      OdArray<OdGePoint3d> points;
      if (near[i].world->intersectWith(near[j].world.get(), OdDb::kOnBothOperands, points) != eOk) continue;
      for (const OdGePoint3d& p : points) {
        double d = viewDistance(p, raw);
        if (d <= aperture) best.offer(d, p, CKyOsnapPoint::kIntersection, near[i].path, near[j].path);
      }
    }
  }
}

}  // namespace

bool CKyInputPointManager::computeSnap(const OdGePoint3d& raw, int modes, bool isOverride,
                                       const OdGePoint3d* lastPoint) {
  std::vector<CKyOsnapPoint::OsnapMode> wanted;
  if (isOverride) {
    wanted.push_back(static_cast<CKyOsnapPoint::OsnapMode>(modes));
  } else {
    for (const auto& m : kRunningModes)
      if (modes & m.bit) wanted.push_back(m.mode);
  }
  const double aperture = KyApertureUnits(m_document);
  const OdGePoint3d last = lastPoint ? *lastPoint : raw;
  std::vector<KyNestedEntity> near;
  Candidate best;
  KyForEachEntity(KyActiveSpace(m_document), true, [&](const KyNestedEntity& item) {
    for (CKyOsnapPoint::OsnapMode mode : wanted)
      if (mode != CKyOsnapPoint::kIntersection) snapEntity(item, mode, raw, last, aperture, best);
    if (!item.isContainer) {
      double d = item.world->pickDistance(raw, OdGeVector3d::kZAxis);
      if (d >= 0.0 && d <= aperture) near.push_back(item);
    }
  });
  for (CKyOsnapPoint::OsnapMode mode : wanted)
    if (mode == CKyOsnapPoint::kIntersection) snapIntersections(near, raw, aperture, best);
  if (!best.found) return false;
  m_osnap.reset(new CKyOsnapInfo(best.mode, best.point, best.main, best.second));
  setPoints(raw, best.point);
  return true;
}
