// Object snaps computed from the geometry of the active space, nested through block references, and
// in a layout from the model space that the viewport under the cursor shows.
#include "DbBlockReference.h"
#include "DbCurve.h"
#include "DbLine.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyHitTest.h"
#include "KyInputPointManager.h"
#include "KyPick.h"
#include "KySpatialIndex.h"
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
  m_paths[kMainPath] = main;
  m_paths[kSecondPath] = second;
}

const OdDbFullSubentPath& CKyOsnapInfo::GetPath(int index) const {
  static const OdDbFullSubentPath kNone;
  return index == kMainPath || index == kSecondPath ? m_paths[index] : kNone;
}

namespace {

typedef CKyOsnapPoint::OsnapMode Mode;

// OSMODE bits of the running snaps, in the order that decides between equally near points.
const struct {
  int bit;
  Mode mode;
} kRunningModes[] = {
    {1, CKyOsnapPoint::kEndpoint},        {2, CKyOsnapPoint::kMidpoint},     {4, CKyOsnapPoint::kCenter},
    {8, CKyOsnapPoint::kNode},            {16, CKyOsnapPoint::kQuadrant},    {32, CKyOsnapPoint::kIntersection},
    {64, CKyOsnapPoint::kInsertion},      {128, CKyOsnapPoint::kPerpendicular}, {256, CKyOsnapPoint::kTangent},
    {512, CKyOsnapPoint::kNearest},       {2048, CKyOsnapPoint::kApparentIntersection},
};

bool isTwoEntityMode(Mode m) { return m == CKyOsnapPoint::kIntersection || m == CKyOsnapPoint::kApparentIntersection; }

// Snaps that a curve under the aperture gives wherever their point lies: its centre, the tangent
// and the perpendicular from the last point.
bool isTakenFromTheCurve(Mode m) {
  return m == CKyOsnapPoint::kCenter || m == CKyOsnapPoint::kTangent || m == CKyOsnapPoint::kPerpendicular;
}

// What one mouse event snaps with.
struct SnapInput {
  OdGePoint3d raw;
  OdGePoint3d last;
  OdGeVector3d viewDir;
  double aperture = 0.0;
};

struct Candidate {
  bool found = false;
  double distance = 0.0;  // of what the aperture found: the point, or the curve that gives it
  double pointDistance = 0.0;
  OdGePoint3d point;
  Mode mode = CKyOsnapPoint::kNone;
  OdDbFullSubentPath main, second;

  // Nearer wins, then (for the points of one curve) the point nearer the cursor; at the same
  // distances the point offered first stays.
  void offer(double d, double pd, const OdGePoint3d& p, Mode m, const OdDbFullSubentPath& a,
             const OdDbFullSubentPath& b = OdDbFullSubentPath()) {
    const double tol = OdGeContext::gTol.equalPoint();
    if (found && (d > distance + tol || (d >= distance - tol && pd >= pointDistance - tol))) return;
    *this = Candidate{true, d, pd, p, m, a, b};
  }
};

std::vector<Mode> wantedModes(int modes, bool isOverride) {
  std::vector<Mode> wanted;
  if (isOverride) {
    wanted.push_back(static_cast<Mode>(modes));
    return wanted;
  }
  for (const auto& m : kRunningModes)
    if (modes & m.bit) wanted.push_back(m.mode);
  return wanted;
}

// What a snap looks at: the active space itself, or model space as a paper-space viewport shows it.
// Snapping runs in the scene's own coordinates; what is found is offered as the active space shows it.
struct SnapScene {
  OdDbObjectId space;
  SnapInput in;
  OdDbObjectId viewport;    // null for the active space itself
  OdGeMatrix3d toShown;     // scene coordinates to those of the active space
  double scale = 1.0;       // active-space units per scene unit

  OdDbFullSubentPath shownPath(const OdDbFullSubentPath& path) const {
    if (viewport.isNull() || path.objectIds().isEmpty()) return path;
    OdDbFullSubentPath through = path;
    through.objectIds().insertAt(0, viewport);
    return through;
  }
  // d is the distance of what the aperture found from the cursor, pd that of the point itself.
  void offer(Candidate& best, double d, double pd, const OdGePoint3d& p, Mode m, const OdDbFullSubentPath& a,
             const OdDbFullSubentPath& b = OdDbFullSubentPath()) const {
    if (d > in.aperture) return;
    const OdGePoint3d shown = toShown * p;
    // Through a viewport only what its rectangle shows can be snapped to.
    if (!viewport.isNull() && !KyViewportShows(viewport, shown)) return;
    best.offer(d * scale, pd * scale, shown, m, shownPath(a), shownPath(b));
  }
  void offer(Candidate& best, double d, const OdGePoint3d& p, Mode m, const OdDbFullSubentPath& a,
             const OdDbFullSubentPath& b = OdDbFullSubentPath()) const {
    offer(best, d, d, p, m, a, b);
  }
};

void snapEntity(const KyNestedEntity& item, Mode mode, const SnapScene& scene, Candidate& best) {
  const SnapInput& in = scene.in;
  // A block reference snaps to its insertion point only; its other snaps are those of its contents.
  if (item.isContainer && mode != CKyOsnapPoint::kInsertion) return;
  OdArray<OdGePoint3d> points;
  if (item.world->getOsnapPoints(CKyOsnapPoint::ConvertOsnapMode(mode), 0, in.raw, in.last, OdGeMatrix3d(), points) !=
      eOk)
    return;
  for (const OdGePoint3d& p : points) {
    scene.offer(best, KyViewDistance(p, in.raw, in.viewDir), p, mode, item.path);
  }
  if (!isTakenFromTheCurve(mode) || !item.world->isKindOf(OdDbCurve::desc())) return;
  // A centre, tangent or perpendicular of the curve under the aperture (of its segment there, on a
  // polyline), however far from the cursor its point lies.
  OdGsMarker marker = 0;
  const double d = item.world->pickDistance(in.raw, in.viewDir, &marker);
  if (d < 0.0 || d > in.aperture) return;
  OdArray<OdGePoint3d> fromCurve;
  if (item.world->getOsnapPoints(CKyOsnapPoint::ConvertOsnapMode(mode), marker, in.raw, in.last, OdGeMatrix3d(),
                                 fromCurve) != eOk)
    return;
  for (const OdGePoint3d& p : fromCurve)
    scene.offer(best, d, KyViewDistance(p, in.raw, in.viewDir), p, mode, item.path);
}

// The entity moved into the plane through the cursor across the view direction, as the view shows
// it; null when it cannot be shown flat by a move (a curve in a plane tilted to the view).
OdDbEntityPtr flattened(const OdDbEntity* entity, const SnapInput& in) {
  const OdGePlane viewPlane(in.raw, in.viewDir);
  if (OdDbLinePtr line = OdDbLine::cast(entity)) {
    OdDbLinePtr flat = OdDbLine::createObject();
    flat->setStartPoint(viewPlane.closestPointTo(line->startPoint()));
    flat->setEndPoint(viewPlane.closestPointTo(line->endPoint()));
    return flat;
  }
  OdDbCurvePtr curve = OdDbCurve::cast(entity);
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (curve.isNull() || curve->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar ||
      !plane.normal().isParallelTo(in.viewDir))
    return OdDbEntityPtr();
  const double height = (plane.pointOnPlane() - in.raw).dotProduct(in.viewDir.normal());
  OdDbEntityPtr flat;
  if (curve->getTransformedCopy(OdGeMatrix3d::translation(in.viewDir.normal() * -height), flat) != eOk) return {};
  return flat;
}

// A point of the view plane taken back onto the entity, along the view direction.
OdGePoint3d ontoEntity(const OdDbEntity* entity, const OdGePoint3d& p, const SnapInput& in) {
  OdDbCurvePtr curve = OdDbCurve::cast(entity);
  OdGePoint3d on;
  if (!curve.isNull() && curve->getClosestPointTo(p, in.viewDir, on) == eOk) return on;
  return p;
}

void snapPair(const KyNestedEntity& a, const KyNestedEntity& b, bool apparent, const SnapScene& scene,
              Candidate& best) {
  const SnapInput& in = scene.in;
  OdDbEntityPtr first = a.world, second = b.world;
  if (apparent) {
    first = flattened(a.world, in);
    second = flattened(b.world, in);
    if (first.isNull() || second.isNull()) return;
  }
  OdArray<OdGePoint3d> points;
  if (first->intersectWith(second, OdDb::kOnBothOperands, points) != eOk) return;
  const Mode mode = apparent ? CKyOsnapPoint::kApparentIntersection : CKyOsnapPoint::kIntersection;
  for (const OdGePoint3d& found : points) {
    const OdGePoint3d p = apparent ? ontoEntity(a.world, found, in) : found;
    scene.offer(best, KyViewDistance(p, in.raw, in.viewDir), p, mode, a.path, b.path);
  }
}

void snapIntersections(const std::vector<KyNestedEntity>& near, bool apparent, const SnapScene& scene,
                       Candidate& best) {
  for (size_t i = 0; i < near.size(); ++i)
    for (size_t j = i + 1; j < near.size(); ++j) snapPair(near[i], near[j], apparent, scene, best);
}

void snapScene(const SnapScene& scene, const std::vector<Mode>& wanted, Candidate& best) {
  std::vector<KyNestedEntity> near;
  // A snapped point lies within the aperture, and so on what the index finds there.
  const OdGeExtents3d region = KyPickRegion(scene.space, scene.in.raw, scene.in.viewDir, scene.in.aperture);
  KyForEachEntityIn(scene.space, region, true, [&](const KyNestedEntity& item) {
    if (!KyIsShown(item)) return;
    for (Mode mode : wanted)
      if (!isTwoEntityMode(mode)) snapEntity(item, mode, scene, best);
    if (item.isContainer) return;
    double d = item.world->pickDistance(scene.in.raw, scene.in.viewDir);
    if (d >= 0.0 && d <= scene.in.aperture) near.push_back(item);
  });
  for (Mode mode : wanted)
    if (isTwoEntityMode(mode)) snapIntersections(near, mode == CKyOsnapPoint::kApparentIntersection, scene, best);
}

// In a layout, model space as the live viewport under the cursor shows it; false when there is none.
bool viewportScene(CKyDocument* document, const SnapScene& paper, SnapScene& scene) {
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  if (!db || paper.space.isNull() || paper.space == db->getModelSpaceId()) return false;
  KyViewportPick through;
  if (!KyFindViewportPick(paper.space, paper.in.raw, paper.in.aperture, through)) return false;
  const OdGeMatrix3d paperToModel = through.modelToPaper.inverse();
  scene.space = db->getModelSpaceId();
  scene.in = SnapInput{through.modelPoint, paperToModel * paper.in.last, through.viewDir, through.tolerance};
  scene.viewport = through.viewport;
  scene.toShown = through.modelToPaper;
  scene.scale = through.scale;
  return true;
}

}  // namespace

bool CKyInputPointManager::computeSnap(const OdGePoint3d& raw, int modes, bool isOverride,
                                       const OdGePoint3d* lastPoint) {
  const std::vector<Mode> wanted = wantedModes(modes, isOverride);
  CKyView* view = m_document ? m_document->GetActiveView() : nullptr;
  SnapScene active;
  active.space = KyActiveSpace(m_document);
  active.in = SnapInput{raw, lastPoint ? *lastPoint : raw, view ? view->GetViewDirection() : OdGeVector3d::kZAxis,
                        KyApertureUnits(m_document)};
  Candidate best;
  snapScene(active, wanted, best);
  SnapScene through;
  if (viewportScene(m_document, active, through)) snapScene(through, wanted, best);
  if (!best.found) return false;
  m_osnap.reset(new CKyOsnapInfo(best.mode, best.point, best.main, best.second));
  setPoints(raw, best.point);
  return true;
}
