#pragma once
// Preview of a rotated dimension between two entities: the dimension line follows the cursor with
// its rotation kept, and each extension line whose entity is a line sits on the end of that line
// nearer the cursor (the end point on a tie), from the first cursor event on. Another entity leaves
// its extension-line point where it is. While object snaps are on, its display part marks the
// closest end or middle point under the cursor.
#include "KyDimRailTracker.h"
#include "KyElasticDimTracker.h"
#include "KyRenderBaseGate.h"
#include "KyTracker.h"
#include "DbEntity.h"

class CKyHVElasticLinearSmartDimTracker : public CKyElasticDimTracker {
public:
  // The dimension must be an OdDbRotatedDimension; either entity may be null.
  CKyHVElasticLinearSmartDimTracker(CKyDocument* document, OdDbDimensionPtr dimension, OdDbEntityPtr first,
                                    OdDbEntityPtr second, const OdDbObjectId& measured);
  ~CKyHVElasticLinearSmartDimTracker() override;
  void setValueInternal(const OdGePoint3d& point) override;

  // The display part for the prompt's tracker list: draws the snap marker.
  CKyTracker* displayTracker() { return &m_display; }
  // The placement rails for the prompt's tracker list: bound to the dimension shown and the measured
  // entity.
  CKyDimRailTracker* railTracker() { return &m_rails; }
  // The closest end or middle point under the cursor aperture; the node stays as it was when the
  // context's view is not the active one or nothing is found.
  void GetClosestMidOsnapPoint(CKyTrackerContext* context, CKyOsnapPointNode& node) const;

private:
  class Display : public CKyTracker {
  public:
    void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  };

  OdDbEntityPtr m_first, m_second;
  OdInt16 m_savedSetting;  // the host setting as it was when the preview was built
  OdDbObjectId m_measured;
  Display m_display;
  CKyDimRailTracker m_rails;
};
