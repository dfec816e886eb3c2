/*
 * Works out, from the landing of leader 0 and the text's reading direction, on which side a text
 * lies and where it is attached.
 */
#include "KyMLeaderUtils.h"
#include <algorithm>

bool CKyMLeaderUtils::isLeftDirection(OdSmartPtr<OdDbMLeader> mleader, OdGePoint3d) {
  if (mleader.isNull()) return true;
  OdGeVector3d dogleg = OdGeVector3d::kXAxis;
  mleader->getDoglegDirection(0, dogleg);
  OdDbMTextPtr text = mleader->mtext();
  const OdGeVector3d direction = text.isNull() ? OdGeVector3d::kXAxis : text->direction();
  return dogleg.dotProduct(direction) >= 0.0;
}

void CKyMLeaderUtils::CalculateMTextPosition(OdSmartPtr<OdDbMLeader> mleader, OdGePoint3d& position) {
  if (mleader.isNull()) return;
  OdGeVector3d dogleg = OdGeVector3d::kXAxis;
  mleader->getDoglegDirection(0, dogleg);
  position += dogleg * (mleader->landingGap() + mleader->doglegLength());
  OdDbMTextPtr text = mleader->mtext();
  if (text.isNull()) return;
  OdGeVector3d up = text->normal().crossProduct(text->direction());
  if (up.isZeroLength()) return;
  up.normalize();
  const double h = text->textHeight(), d = text->descent();
  // With h = 10 and d = 3 the shift is 6.5 when the landing runs with or across the text, else 13;
  // a small descent counts as a fifth of the height.
  position += up * (dogleg.dotProduct(text->direction()) >= 0.0 ? (h + d) * 0.5 : h + std::max(d, 0.2 * h));
}

double CKyMLeaderUtils::landingOffset(const OdDbMLeader* mleader) { return mleader ? mleader->landingOffset() : 0.0; }
