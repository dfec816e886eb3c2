// Crossing selection: the objects whose drawn geometry lies in or crosses a rectangle of the view.
#include "Gi/GiRecorder.h"
#include "KyDocument.h"
#include "KyPick.h"
#include "KySelectionSet.h"
#include "KyView.h"
#include <algorithm>
#include <cmath>

namespace {

// Curves are followed through this many points per full turn.
constexpr int kStepsPerTurn = 64;
// Infinite lines are followed this far either way.
constexpr double kFar = 1.0e7;
// A character is this many text heights wide (the platform's font-free text).
constexpr double kCharWidth = 0.6;

struct Rect {
  double x0, y0, x1, y1;
  bool contains(const OdGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Liang-Barsky: whether the segment from a to b (view coordinates, z ignored) meets the rectangle.
bool segmentMeets(const Rect& r, const OdGePoint3d& a, const OdGePoint3d& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

void arcPoints(const OdGePoint3d& c, double radius, const OdGeVector3d& normal, OdGeVector3d start, double sweep,
               OdGePoint3dArray& out) {
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / Oda2PI * kStepsPerTurn)));
  start = start.normal() * radius;
  for (int i = 0; i <= steps; ++i) out.append(c + OdGeVector3d(start).rotateBy(sweep * i / steps, normal));
}

// The primitive as a chain of world points.
OdGePoint3dArray outline(const OdGiRecordedPrimitive& p) {
  typedef OdGiRecordedPrimitive::Kind Kind;
  OdGePoint3dArray chain;
  switch (p.kind) {
    case Kind::kPolyline:
      chain = p.points;
      break;
    case Kind::kPolygon:
      chain = p.points;
      if (!chain.isEmpty()) chain.append(chain.first());
      break;
    case Kind::kCircle:
      arcPoints(p.center, p.radius, p.normal, odgeArbitraryXAxis(p.normal), Oda2PI, chain);
      break;
    case Kind::kCircularArc:
      arcPoints(p.center, p.radius, p.normal, p.startVector, p.sweepAngle, chain);
      break;
    case Kind::kText: {
      const OdGeVector3d along = p.direction * (kCharWidth * p.height * p.widthFactor * p.text.getLength());
      const OdGeVector3d up = p.normal.crossProduct(p.direction).normal() * p.height;
      chain = {p.points.isEmpty() ? OdGePoint3d() : p.points.first()};
      chain.append(chain[0] + along);
      chain.append(chain[0] + along + up);
      chain.append(chain[0] + up);
      chain.append(chain[0]);
      break;
    }
    case Kind::kXline:
    case Kind::kRay:
      if (p.points.size() < 2) break;
      chain.append(p.kind == Kind::kRay ? p.points[0] : p.points[0] - (p.points[1] - p.points[0]).normal() * kFar);
      chain.append(p.points[0] + (p.points[1] - p.points[0]).normal() * kFar);
      break;
  }
  return chain;
}

bool crosses(const OdDbEntity* entity, const OdGeMatrix3d& toView, const Rect& r) {
  OdGiRecorder recorder;
  recorder.draw(entity);
  for (const OdGiRecordedPrimitive& prim : recorder.primitives()) {
    OdGePoint3dArray chain = outline(prim);
    for (OdGePoint3d& q : chain) q = toView * q;
    if (chain.size() == 1 && r.contains(chain[0])) return true;
    for (unsigned i = 0; i + 1 < chain.size(); ++i)
      if (segmentMeets(r, chain[i], chain[i + 1])) return true;
  }
  return false;
}

}  // namespace

int CKySelectionSet::SelectCrossing(CKyDocument* document, const OdGePoint3d& c1, const OdGePoint3d& c2) {
  CKyView* view = document ? document->GetActiveView() : nullptr;
  const OdGeMatrix3d toView = view ? view->GetViewMatrix() : OdGeMatrix3d();
  const OdGePoint3d a = toView * c1, b = toView * c2;
  const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  int added = 0;
  KyForEachEntity(KyActiveSpace(document), false, [&](const KyNestedEntity& item) {
    const OdDbObjectId id = item.path.leafId();
    if (KyIsShown(item) && crosses(item.entity, toView, r) && Accepts(id) && Add(id)) ++added;
  });
  return added;
}

bool CKySelectionSet::SelectCrossing(const OdGePoint3d& corner1, const OdGePoint3d& corner2, CKyView* view, int) {
  CKyDocument* document = view ? view->GetDocument() : ACTIVE_DOCUMENT();
  SelectCrossing(document, corner1, corner2);
  return GetCount() > 0;
}
