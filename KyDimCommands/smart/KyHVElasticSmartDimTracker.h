#pragma once
// The switching preview of smart dimensioning: one linear dimension between two points that shows
// itself aligned, horizontal or vertical by where the cursor lies in the working plane. While the
// modifier key is down, or once the preview is locked, it keeps the kind it shows. While object
// snaps are on, its display part also marks the closest end or middle point under the cursor.
//
// It works on its own clones of the aligned and the rotated dimension; the one shown last is the
// current dimension, which a command takes as the placed one.
#include "KyElasticDimTracker.h"
#include "KyHVElasticDimTracker.h"
#include "KyRenderBaseGate.h"
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"

class CKyHVElasticSmartDimTracker : public CKyElasticDimTracker {
public:
  enum DimType { kNone = 0, kVertical = 1, kHorizontal = 2, kAligned = 3 };

  // lock: kNone lets the cursor choose; any other kind is shown whatever the cursor does.
  // preferOrthogonal: the unlocked preview starts on the rotated copy and tries horizontal and
  // vertical before aligned.
  CKyHVElasticSmartDimTracker(CKyDocument* document, OdDbAlignedDimensionPtr aligned, OdDbRotatedDimensionPtr rotated,
                              DimType lock, bool preferOrthogonal, const OdDbObjectId& measured);
  ~CKyHVElasticSmartDimTracker() override;

  void setValueInternal(const OdGePoint3d& point) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The kind shown; kNone before the cursor chose one.
  DimType GetCurrentType() const { return m_shown; }
  // The copy shown: the aligned one for kAligned, the rotated one otherwise.
  OdDbDimensionPtr getDimension() const;
  // The display part for the prompt's tracker list: records the preselection and the modifier key.
  CKyHVElasticDimTracker* displayTracker() { return &m_display; }
  bool isLocked() const { return m_locked; }
  // For a prompt that has no input tracker (an entity pick): the display part's Update moves the
  // preview to the input-point manager's tracking point.
  void followCursorFromDisplay() { m_followDisplay = true; }

  // The closest end or middle point under the cursor aperture; the node stays as it was when the
  // context's view is not the active one or nothing is found.
  void GetClosestMidOsnapPoint(CKyTrackerContext* context, CKyOsnapPointNode& node) const;

  // The kind a cursor at point (plane coordinates) gives between the plane points p1 and p2 when
  // current is shown.
  static DimType chooseKind(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& point, DimType current,
                            bool preferOrthogonal);

private:
  class Display : public CKyHVElasticDimTracker {
  public:
    explicit Display(CKyHVElasticSmartDimTracker& owner) : m_owner(owner) {}
    void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
    // The snap marker of the redraw.
    void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
    OdDbDimensionPtr getDimension() const override { return m_owner.getDimension(); }
    void placePreviewAt(const OdGePoint3d& point) override { m_owner.placeAt(point); }

  private:
    CKyHVElasticSmartDimTracker& m_owner;
  };
  void setHeld(bool held);

  OdInt16 m_savedSetting;  // the host setting as it was when the preview was built
  OdDbAlignedDimensionPtr m_aligned;  // own clone; m_pDimension is the rotated clone
  DimType m_shown;
  bool m_preferOrthogonal;
  bool m_locked;
  bool m_held = false;
  // The kind before the last cursor update, and that update's point.
  DimType m_kindBefore = kNone;
  OdGePoint3d m_lastPoint;
  bool m_moved = false;
  bool m_followDisplay = false;
  OdDbObjectId m_measured;
  Display m_display;
};
