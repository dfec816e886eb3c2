// Crossing selection: the objects whose drawn geometry lies in or crosses a rectangle of the view.
#include "KyDocument.h"
#include "KyPick.h"
#include "KySelectionSet.h"
#include "KySpatialIndex.h"
#include "KyView.h"
#include <algorithm>
#include <cmath>

namespace {

struct Rect {
  double x0, y0, x1, y1;
  bool contains(const OdGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Liang-Barsky: whether the segment from a to b (view coordinates, z ignored) meets the rectangle.
bool segmentMeets(const Rect& r, const OdGePoint3d& a, const OdGePoint3d& b) {
  // t0 to t1 is the part of the segment still inside the borders tested so far. For x from -1 to 3
  // against x0 = 0 and x1 = 2, the left border raises t0 to 0.25 and the right one lowers t1 to
  // 0.75, so the x test passes.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this border, so dividing would fail; which side it lies on
    // decides, and q = 0, on the border itself, counts as inside.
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

bool crosses(const OdDbEntity* entity, const OdGeMatrix3d& toView, const Rect& r) {
  std::vector<OdGePoint3dArray> chains;
  KyDrawnChains(entity, chains);
  for (OdGePoint3dArray& chain : chains) {
    for (OdGePoint3d& q : chain) q = toView * q;
    // A chain of one point has no segment for the loop below to test.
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
  // The corners go through the view matrix first, so that the rectangle is upright on screen; min
  // and max then make the order of the corners irrelevant.
  const OdGePoint3d a = toView * c1, b = toView * c2;
  const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  int added = 0;
  const OdDbObjectId space = KyActiveSpace(document);
  KyForEachEntityIn(space, KyViewRegion(space, toView, r.x0, r.y0, r.x1, r.y1), false, [&](const KyNestedEntity& item) {
    const OdDbObjectId id = item.path.leafId();
    // Add comes last because it changes the set; it is false for an object already selected, which
    // is therefore not counted.
    if (KyIsShown(item) && crosses(item.entity, toView, r) && Accepts(id) && Add(id)) ++added;
  });
  return added;
}

bool CKySelectionSet::SelectCrossing(const OdGePoint3d& corner1, const OdGePoint3d& corner2, CKyView* view, int) {
  CKyDocument* document = view ? view->GetDocument() : ACTIVE_DOCUMENT();
  SelectCrossing(document, corner1, corner2);
  // True when the set holds anything at all, including objects selected before this call.
  return GetCount() > 0;
}
