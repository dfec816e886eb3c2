/*
 * Draws a private clone of a tolerance frame at the point last given to setValue, followed by the
 * graphics of the wrapped input tracker if there is one.
 */
#include "KyToleranceTracker.h"

CKyToleranceTracker::CKyToleranceTracker(CKyEdInputTracker* inner, CKyDocument*, OdSmartPtr<OdDbFcf> frame,
                                         OdSmartPtr<OdDbDatabase>)
    : m_inputTracker(inner) {
  // The clone moves in place of the caller's frame, whose location stays as it was.
  if (!frame.isNull()) m_frame = OdDbFcf::cast(frame->clone().get());
}

CKyToleranceTracker::~CKyToleranceTracker() = default;

void CKyToleranceTracker::setValue(const OdGePoint3d& point) {
  if (m_frame.isNull()) return;
  m_frame->setLocation(point);
}

bool CKyToleranceTracker::subWorldDraw(OdGiWorldDraw* wd) const {
  if (!m_frame.isNull()) m_frame->worldDraw(wd);
  if (m_inputTracker) m_inputTracker->drawable()->subWorldDraw(wd);
  return true;
}
