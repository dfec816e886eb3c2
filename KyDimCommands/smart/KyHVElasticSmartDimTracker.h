#pragma once
// The switching preview of smart dimensioning: one linear dimension between two points that shows
// itself aligned, horizontal or vertical by where the cursor lies in the working plane; the rotated
// copy measures as the linear preview's box rule says, so two points on a line along an axis are
// measured along that axis whenever the rotated copy is shown. While the
// modifier key is down (from the event that pressed it, with the kind that event chose), or once
// the preview is locked, it keeps the kind it shows. Its display part draws the dimension shown,
// for prompts that have no input tracker, and while object snaps are on marks the closest end or
// middle point under the cursor.
//
// It works on its own clones of the aligned and the rotated dimension; the one shown last is the
// current dimension, which a command takes as the placed one.
#include "KyElasticDimTracker.h"
#include "KyDimRailTracker.h"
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

  // The kind shown; kNone before the cursor chose one. Horizontal and vertical name the
  // orientation the rotated copy shows.
  DimType GetCurrentType() const { return m_shown; }
  // The copy shown: the aligned one for kAligned, the rotated one for the other kinds. Before the
  // first update a preview that does not prefer the orthogonal kinds shows the aligned copy unless
  // it is locked horizontal or vertical; one that does shows the rotated copy unless locked aligned.
  OdDbDimensionPtr getDimension() const;
  // The display part for the prompt's tracker list: records the preselection and the modifier key.
  CKyHVElasticDimTracker* displayTracker() { return &m_display; }
  // The placement rails for the prompt's tracker list: bound to the dimension shown, whichever it
  // is, and the measured entity.
  CKyDimRailTracker* railTracker() { return &m_rails; }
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
    // The dimension shown, also while the host's previews are off.
    void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
    OdDbDimensionPtr getDimension() const override { return m_owner.getDimension(); }
    void placePreviewAt(const OdGePoint3d& point) override { m_owner.placeAt(point); }

  private:
    CKyHVElasticSmartDimTracker& m_owner;
  };
  // The modifier key went down or up at an event: down holds the kind shown, up frees it unless
  // the preview is locked.
  void setHeld(bool held);

  OdInt16 m_savedSetting;  // the host setting as it was when the preview was built
  OdDbAlignedDimensionPtr m_aligned;  // own clone; m_pDimension is the rotated clone
  DimType m_shown;
  // The aligned clone is the one shown: until the first update as the construction chose it, then
  // exactly while the kind is kAligned.
  bool m_showAligned;
  bool m_preferOrthogonal;
  bool m_locked;
  bool m_held;
  bool m_followDisplay = false;
  OdDbObjectId m_measured;
  Display m_display;
  CKyDimRailTracker m_rails;
};
