/*
 * Reshapes one rotated dimension in place as the cursor moves. setValueInternal picks the
 * extension points from the two entities and then places the dimension line, while the rails hold
 * the same dimension object and need no rebinding. Marker search and drawing go to KySmartOsnap
 * and do not feed the placement.
 */
#include "KyHVElasticLinearSmartDimTracker.h"
#include "DbLine.h"
#include "KySmartOsnapSearch.h"
#include "DbRotatedDimension.h"

namespace {

bool nearerEnd(const OdDbEntityPtr& entity, const OdGePoint3d& cursor, OdGePoint3d& end) {
  OdDbLinePtr line = OdDbLine::cast(entity.get());
  if (line.isNull()) return false;
  // For a line from (0,0) to (10,0), a cursor at (4,3) is 5 from the start and about 6.7 from the
  // end, so the start is taken.
  end = cursor.distanceTo(line->endPoint()) <= cursor.distanceTo(line->startPoint()) ? line->endPoint()
                                                                                    : line->startPoint();
  return true;
}

}  // namespace

CKyHVElasticLinearSmartDimTracker::CKyHVElasticLinearSmartDimTracker(CKyDocument* document, OdDbDimensionPtr dimension,
                                                                     OdDbEntityPtr first, OdDbEntityPtr second,
                                                                     const OdDbObjectId& measured)
    : CKyElasticDimTracker(nullptr, document, dimension),
      m_first(first),
      m_second(second),
      m_savedSetting(KySmartOsnap::ReadSavedSetting()),
      m_measured(measured) {
  // The shown dimension stays this one object, which the rails so follow.
  OdDbObjectIdArray measuredIds;
  measuredIds.push_back(m_measured);  // the rails keep a null id out
  m_rails.SetDimension(m_pDimension, measuredIds, false);
}

CKyHVElasticLinearSmartDimTracker::~CKyHVElasticLinearSmartDimTracker() {
  // Puts back the value read at construction, undoing any change made to the setting during the
  // preview.
  KySmartOsnap::WriteSavedSetting(m_savedSetting);
  m_first.release();
  m_second.release();
}

void CKyHVElasticLinearSmartDimTracker::GetClosestMidOsnapPoint(CKyTrackerContext* context,
                                                                CKyOsnapPointNode& node) const {
  KySmartOsnap::FindClosestEndOrMiddle(context, node, KySmartOsnap::Searcher::kPreview);
}

void CKyHVElasticLinearSmartDimTracker::Display::DrawTracker(CKyTrackerContext* context,
                                                             const CKyHitTestInfo* hitInfo) const {
  KySmartOsnap::DrawPreviewMarker(context, hitInfo);
}

void CKyHVElasticLinearSmartDimTracker::setValueInternal(const OdGePoint3d& point) {
  if (!isEnabled() || m_pDimension.isNull()) return;
  OdDbRotatedDimensionPtr rotated = m_pDimension;
  OdGePoint3d end;
  // A null entity or one that is not a line yields false, so the old point stays.
  if (nearerEnd(m_first, point, end)) rotated->setXLine1Point(end);
  if (nearerEnd(m_second, point, end)) rotated->setXLine2Point(end);
  rotated->setDimLinePoint(point);
  applyDimupt(point);
  // Comes after the point changes so that the rebuilt block shows them.
  rotated->recomputeDimBlock(true);
  setPEDimension(m_pDimension);
}
