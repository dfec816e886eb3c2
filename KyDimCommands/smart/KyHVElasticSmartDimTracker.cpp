#include "KyHVElasticSmartDimTracker.h"
#include "KyElasticDimLinearTracker.h"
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

// The kind an angle of the rotated copy measures in the plane (0 along X, pi/2 along Y, a half
// turn further alike); any other angle leaves the kind as it was.
CKyHVElasticSmartDimTracker::DimType orientationOf(double angle, CKyHVElasticSmartDimTracker::DimType kind) {
  const double turns = std::remainder(angle, Oda::kPi);
  if (std::fabs(turns) <= kBetweenTol) return CKyHVElasticSmartDimTracker::kHorizontal;
  if (std::fabs(std::fabs(turns) - Oda::kHalfPi) <= kBetweenTol) return CKyHVElasticSmartDimTracker::kVertical;
  return kind;
}

}  // namespace

CKyHVElasticSmartDimTracker::CKyHVElasticSmartDimTracker(CKyDocument* document, OdDbAlignedDimensionPtr aligned,
                                                         OdDbRotatedDimensionPtr rotated, DimType lock,
                                                         bool preferOrthogonal, const OdDbObjectId& measured)
    : CKyElasticDimTracker(nullptr, document, rotated),
      m_savedSetting(KySmartOsnap::ReadSavedSetting()),
      m_shown(lock),
      m_showAligned(preferOrthogonal ? lock == kAligned : lock != kHorizontal && lock != kVertical),
      m_preferOrthogonal(preferOrthogonal),
      m_locked(lock != kNone),
      m_held(m_locked),
      m_measured(measured),
      m_display(*this) {
  if (!aligned.isNull()) m_aligned = OdDbAlignedDimension::cast(aligned->clone().get());
  OdDbObjectIdArray measuredIds;
  measuredIds.push_back(m_measured);  // the rails keep a null id out
  m_rails.SetDimension(getDimension(), measuredIds, false);
}

CKyHVElasticSmartDimTracker::~CKyHVElasticSmartDimTracker() {
  KySmartOsnap::WriteSavedSetting(m_savedSetting);
  m_aligned.release();
}

void CKyHVElasticSmartDimTracker::GetClosestMidOsnapPoint(CKyTrackerContext* context, CKyOsnapPointNode& node) const {
  KySmartOsnap::FindClosestEndOrMiddle(context, node, KySmartOsnap::Searcher::kPreview);
}

OdDbDimensionPtr CKyHVElasticSmartDimTracker::getDimension() const {
  if (m_showAligned) return m_aligned;
  return m_pDimension;
}

void CKyHVElasticSmartDimTracker::setHeld(bool held) {
  if (!m_locked) m_held = held;
}

// The preview follows the event first, so the key that goes down holds the kind its own event chose.
void CKyHVElasticSmartDimTracker::Display::Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) {
  CKyHVElasticDimTracker::Update(context, hitInfo);
  CKyInputPointManager* manager = context ? context->GetInputPointManager() : nullptr;
  if (m_owner.m_followDisplay && manager) m_owner.setValue(manager->GetTrackingPoint());
  if (hitInfo && (hitInfo->IsMouseEvent() || hitInfo->IsKeyEvent())) m_owner.setHeld(hitInfo->IsModifierKeyDown());
}

void CKyHVElasticSmartDimTracker::Display::DrawTracker(CKyTrackerContext* context,
                                                       const CKyHitTestInfo* hitInfo) const {
  KySmartOsnap::DrawPreviewMarker(context, hitInfo);
}

void CKyHVElasticSmartDimTracker::Display::DrawGGTracker(CKyTrackerContext* context,
                                                         const CKyHitTestInfo*) const {
  if (!context || !context->CanDraw()) return;
  const OdDbDimensionPtr shown = m_owner.getDimension();
  if (!shown.isNull()) context->DrawEntity(shown.get(), false, 0);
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
  // Horizontal runs along the UCS X axis: the set-up's horizontal rotation is minus its angle.
  const double base = -rotated->horizontalRotation();
  if (!m_held) {
    OdGeMatrix3d worldToPlane;
    worldToPlane.setToWorldToPlane(GetWorkingPlane());
    const OdGePoint3d a = worldToPlane * rotated->xLine1Point(), b = worldToPlane * rotated->xLine2Point();
    const OdGePoint3d c = worldToPlane * point;
    m_shown = chooseKind(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), OdGePoint2d(c.x, c.y), m_shown,
                         m_preferOrthogonal);
    // The rotated copy measures by the linear preview's own rule, whatever kind the region gave: two
    // points one above the other are measured vertically even from a cursor that chose horizontal.
    // The kind then names what is shown, so that Lock keeps it.
    const double angle = CKyElasticDimLinearTracker::BoxAngle(a, b, c, rotated->rotation() - base);
    rotated->setRotation(base + angle);
    if (m_shown == kHorizontal || m_shown == kVertical) m_shown = orientationOf(angle, m_shown);
  }
  m_showAligned = m_shown == kAligned;
  if (m_showAligned) {
    m_aligned->setDimLinePoint(point);
    OdDbDimensionPtr shown = m_aligned;
    std::swap(m_pDimension, shown);
    applyDimupt(point);
    std::swap(m_pDimension, shown);
    m_aligned->recomputeDimBlock(true);
  } else {
    rotated->setDimLinePoint(point);
    applyDimupt(point);
    rotated->recomputeDimBlock(true);
  }
  const OdDbDimensionPtr shown = getDimension();
  m_rails.SetDimension(shown, m_rails.GetEntities(), false);
  setPEDimension(shown);
}

bool CKyHVElasticSmartDimTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!m_bDrawEnabled || !worldDraw) return true;
  const OdDbDimensionPtr shown = getDimension();
  if (!shown.isNull()) worldDraw->geometry().draw(shown.get());
  return true;
}
