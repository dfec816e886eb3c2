#include "KyHVElasticSmartDimTracker.h"
#include "KyInputPointManager.h"
#include "KySmartOsnapSearch.h"
#include "Ge/GeGbl.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint2d.h"
#include <cmath>

namespace {

// The three tests share their tolerance: a cursor on a boundary line counts as inside.
constexpr double kBetweenTol = 1e-10;

bool between(double value, double a, double b) {
  return std::fmin(a, b) - kBetweenTol <= value && value <= std::fmax(a, b) + kBetweenTol;
}

}  // namespace

CKyHVElasticSmartDimTracker::CKyHVElasticSmartDimTracker(CKyDocument* document, OdDbAlignedDimensionPtr aligned,
                                                         OdDbRotatedDimensionPtr rotated, DimType lock,
                                                         bool preferOrthogonal, const OdDbObjectId& measured)
    : CKyElasticDimTracker(nullptr, document, rotated),
      m_savedSetting(KySmartOsnap::ReadSavedSetting()),
      m_shown(lock),
      m_preferOrthogonal(preferOrthogonal),
      m_locked(lock != kNone),
      m_measured(measured),
      m_display(*this) {
  if (!aligned.isNull()) m_aligned = OdDbAlignedDimension::cast(aligned->clone().get());
}

CKyHVElasticSmartDimTracker::~CKyHVElasticSmartDimTracker() {
  KySmartOsnap::WriteSavedSetting(m_savedSetting);
  m_aligned.release();
}

void CKyHVElasticSmartDimTracker::GetClosestMidOsnapPoint(CKyTrackerContext* context, CKyOsnapPointNode& node) const {
  KySmartOsnap::FindClosestEndOrMiddle(context, node, KySmartOsnap::Searcher::kPreview);
}

OdDbDimensionPtr CKyHVElasticSmartDimTracker::getDimension() const {
  if (m_shown == kAligned) return m_aligned;
  return m_pDimension;
}

void CKyHVElasticSmartDimTracker::setHeld(bool held) {
  // A locked preview keeps its kind whatever the key does.
  if (m_locked || held == m_held) return;
  m_held = held;
  // The host moves the input tracker before it tells the display trackers about the key: the
  // event that pressed it must not change the kind it holds.
  if (held && m_moved && m_shown != m_kindBefore) {
    m_shown = m_kindBefore;
    setValueInternal(m_lastPoint);
  }
}

void CKyHVElasticSmartDimTracker::Display::Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) {
  CKyHVElasticDimTracker::Update(context, hitInfo);
  if (hitInfo && (hitInfo->IsMouseEvent() || hitInfo->IsKeyEvent())) m_owner.setHeld(hitInfo->IsModifierKeyDown());
  CKyInputPointManager* manager = context ? context->GetInputPointManager() : nullptr;
  if (m_owner.m_followDisplay && manager) m_owner.setValue(manager->GetTrackingPoint());
}

void CKyHVElasticSmartDimTracker::Display::DrawTracker(CKyTrackerContext* context,
                                                       const CKyHitTestInfo* hitInfo) const {
  KySmartOsnap::DrawPreviewMarker(context, hitInfo);
}

CKyHVElasticSmartDimTracker::DimType CKyHVElasticSmartDimTracker::chooseKind(const OdGePoint2d& p1,
                                                                             const OdGePoint2d& p2,
                                                                             const OdGePoint2d& p, DimType current,
                                                                             bool preferOrthogonal) {
  const OdGeVector2d d = p2 - p1;
  const double length2 = d.dotProduct(d);
  if (length2 <= 0.0) return kAligned;
  const double t = (p - p1).dotProduct(d) / length2;
  const bool perpendicular = -kBetweenTol <= t && t <= 1.0 + kBetweenTol;
  const bool alongY = between(p.x, p1.x, p2.x);  // between the lines through the ends along Y
  const bool alongX = between(p.y, p1.y, p2.y);  // between the lines through the ends along X
  if ((current == kHorizontal && alongY) || (current == kVertical && alongX) || (current == kAligned && perpendicular))
    return current;
  if (preferOrthogonal) {
    if (alongY) return kHorizontal;
    if (alongX) return kVertical;
    if (perpendicular) return kAligned;
  } else {
    if (perpendicular) return kAligned;
    if (alongY) return kHorizontal;
    if (alongX) return kVertical;
  }
  return current;
}

void CKyHVElasticSmartDimTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled() || m_pDimension.isNull() || m_aligned.isNull()) return;
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  m_kindBefore = m_shown;
  m_lastPoint = point;
  m_moved = true;
  if (!m_locked && !m_held) {
    OdGeMatrix3d worldToPlane;
    worldToPlane.setToWorldToPlane(GetWorkingPlane());
    const OdGePoint3d a = worldToPlane * rotated->xLine1Point(), b = worldToPlane * rotated->xLine2Point();
    const OdGePoint3d c = worldToPlane * point;
    m_shown = chooseKind(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), OdGePoint2d(c.x, c.y), m_shown,
                         m_preferOrthogonal);
  }
  if (m_shown == kAligned) {
    m_aligned->setDimLinePoint(point);
    OdDbDimensionPtr shown = m_aligned;
    std::swap(m_pDimension, shown);
    applyDimupt(point);
    std::swap(m_pDimension, shown);
    m_aligned->recomputeDimBlock(true);
    setPEDimension(m_aligned);
    return;
  }
  // Horizontal runs along the UCS X axis: the set-up's horizontal rotation is minus its angle.
  const double base = -rotated->horizontalRotation();
  if (m_shown == kHorizontal) rotated->setRotation(base);
  if (m_shown == kVertical) rotated->setRotation(base + Oda::kHalfPi);
  rotated->setDimLinePoint(point);
  applyDimupt(point);
  rotated->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}

bool CKyHVElasticSmartDimTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!m_bDrawEnabled || !worldDraw) return true;
  const OdDbDimensionPtr shown = getDimension();
  if (!shown.isNull()) worldDraw->geometry().draw(shown.get());
  return true;
}
