#pragma once
// Preview of an angular dimension (two-line or three-point): the cursor is the arc point, or, text
// only, the user position of the text.
#include "KyElasticDimTracker.h"

class CKyElasticDimAngularTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDb2LineAngularDimension or an OdDb3PointAngularDimension. With
  // textOnly the clone's text is user-positioned from the start.
  CKyElasticDimAngularTracker(CKyEdInputTracker* inner, CKyDocument* document, OdSmartPtr<OdDbDimension> dimension,
                              bool textOnly);

  void setValueInternal(const OdGePoint3d& point) override;

  // The point of the last update made while previews were on; the origin until then.
  OdGePoint3d m_lastUpdatePoint;
  // Whether any update was made: an untouched preview has no last point, whatever the origin says.
  bool m_hasUpdatePoint = false;

protected:
  bool m_bTextOnly;
};
