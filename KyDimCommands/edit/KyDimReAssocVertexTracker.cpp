/*
 * Draws the inherited vertex marker only after DrawnIn, which opens the object again at each draw,
 * finds that the view may show it.
 */
#include "KyDimReAssocVertexTracker.h"
#include "KyView.h"
#include "DbDatabase.h"
#include "DbEntity.h"

CKyDimReAssocVertexTracker::CKyDimReAssocVertexTracker(const OdGePoint3d& point, const OdDbObjectId& dimId)
    : CKyVertexTracker(point), m_dimId(dimId) {}

CKyDimReAssocVertexTracker::~CKyDimReAssocVertexTracker() = default;

bool CKyDimReAssocVertexTracker::DrawnIn(const CKyView* view) const {
  OdDbEntityPtr object = odOpen<OdDbEntity>(m_dimId);
  if (object.isNull()) return false;
  OdDbDatabase* db = object->database();
  const bool onPaper = db && object->ownerId() == db->getPaperSpaceId();
  // With no view, or for an object with no database, the marker is still drawn.
  return !(onPaper && view && !view->IsPaperSpaceView());
}

void CKyDimReAssocVertexTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const {
  if (!context || !DrawnIn(context->GetView())) return;
  CKyVertexTracker::DrawTracker(context, hitInfo);
}
