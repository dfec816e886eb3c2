#include "KyHVElasticSmartDimOsnapPointTracker.h"
#include "KyInputPointManager.h"
#include "KySmartOsnapSearch.h"
#include "KyView.h"
#include "DbViewport.h"

namespace {

// Mode bits of the search: end points and middle points.
constexpr int kEndBit = 1;
constexpr int kMiddleBit = 2;
constexpr int kEndAndMiddle = kEndBit | kMiddleBit;
// A found point further from the cursor than this many apertures is no snap of the pick.
constexpr double kReachInApertures = 2.0;

OdDbFullSubentPath pathOf(const std::shared_ptr<const OdDbFullSubentPath>& ref) {
  return ref ? *ref : OdDbFullSubentPath();
}

}  // namespace

CKyHVElasticSmartDimOsnapPointTracker::CKyHVElasticSmartDimOsnapPointTracker(CKyDocument*, OdRxClass** classes,
                                                                             int classCount, const OdDbObjectId&)
    : m_savedSetting(KySmartOsnap::ReadSavedSetting()), m_classes(classes), m_classCount(classCount) {}

CKyHVElasticSmartDimOsnapPointTracker::~CKyHVElasticSmartDimOsnapPointTracker() {
  KySmartOsnap::WriteSavedSetting(m_savedSetting);
  m_osnapMarker.reset();
}

std::shared_ptr<CKyOsnapMarker> CKyHVElasticSmartDimOsnapPointTracker::GetClosestOsnapPoint() const {
  return m_osnapMarker;
}

void CKyHVElasticSmartDimOsnapPointTracker::GetClosestOsnapPoint(CKyTrackerContext* context,
                                                                 CKyOsnapPointNode& node) const {
  KySmartOsnap::FindClosestEndOrMiddle(context, node, KySmartOsnap::Searcher::kPicker);
}

// The outermost object decides: the entity itself, its outermost block reference, or the
// paper-space viewport it was seen through, which is always allowed.
bool CKyHVElasticSmartDimOsnapPointTracker::isAllowed(const OdDbFullSubentPath& path) const {
  if (path.objectIds().isEmpty() || !m_classes || m_classCount < 1) return true;
  OdDbObjectPtr outermost = path.objectIds().first().openObject();
  if (outermost.isNull()) return false;
  if (outermost->isKindOf(OdDbViewport::desc())) return true;
  for (int i = 0; i < m_classCount; ++i)
    if (outermost->isA() == m_classes[i]) return true;
  return false;
}

void CKyHVElasticSmartDimOsnapPointTracker::Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) {
  if (!context || !hitInfo || !hitInfo->IsMouseEvent() || !hitInfo->IsOsnapAllowed()) return;
  CKyOsnapPointNode node;
  GetClosestOsnapPoint(context, node);
  if (node.mode == -1) {
    m_osnapMarker.reset();
    return;
  }
  CKyView* view = context->GetView();
  CKyInputPointManager* manager = context->GetInputPointManager();
  if (!view || !view->IsActiveView() || !manager) return;
  const double radius = KySmartOsnap::ApertureRadius(view);
  if (!(node.mode & kEndAndMiddle) || manager->GetCursorPoint().distanceTo(node.point) > kReachInApertures * radius) {
    m_osnapMarker.reset();
    return;
  }
  CKyRenderBaseGate* gate = GetKyRenderBaseGate();
  if (!gate) return;
  const OdDbFullSubentPath first = pathOf(node.paths[0]);
  // A point on an entity of a class the pick does not take clears the marker: what the user sees
  // is what the pick takes.
  if (!isAllowed(first)) {
    m_osnapMarker.reset();
    return;
  }
  m_osnapMarker = gate->CreateOsnapMarker(node.mode, node.point, first, pathOf(node.paths[2]));
}

void CKyHVElasticSmartDimOsnapPointTracker::DrawTracker(CKyTrackerContext* context,
                                                        const CKyHitTestInfo* hitInfo) const {
  if (!context || !context->CanDraw() || !hitInfo || !hitInfo->IsOsnapAllowed() || !m_osnapMarker) return;
  CKyView* view = context->GetView();
  if (!view || !view->IsActiveView()) return;
  if (CKyRenderBaseGate* gate = GetKyRenderBaseGate())
    gate->DrawOsnapMarker(m_osnapMarker, context, CKyOsnapPoint::GetOsnapColor());
}
