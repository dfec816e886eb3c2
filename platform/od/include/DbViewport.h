#pragma once
// A paper-space viewport: a rectangle of paper that shows a view of model space.
//
// The view looks from viewTarget + viewDirection towards viewTarget; viewCenter is the point of the
// view's eye plane (target at the origin, see OdAbstractViewPE) shown at the rectangle's centre, and
// viewHeight the model height the rectangle's height shows, so a model length appears on paper
// multiplied by height / viewHeight.
#include "DbEntity.h"
#include "Ge/GePoint2d.h"

class OdDbViewport;
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;

class ODA_EXPORT OdDbViewport : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbViewport);
  OdDbViewport();

  // The rectangle on paper.
  OdGePoint3d centerPoint() const { return m_center; }
  void setCenterPoint(const OdGePoint3d& center);
  // Sizes throw OdError(eInvalidInput) unless positive.
  double width() const { return m_width; }
  void setWidth(double width);
  double height() const { return m_height; }
  void setHeight(double height);

  // The view of model space.
  OdGePoint2d viewCenter() const { return m_viewCenter; }
  void setViewCenter(const OdGePoint2d& center);
  double viewHeight() const { return m_viewHeight; }
  void setViewHeight(double height);
  // From the target towards the viewer; throws OdError(eInvalidInput) for a zero vector.
  OdGeVector3d viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OdGeVector3d& direction);
  OdGePoint3d viewTarget() const { return m_viewTarget; }
  void setViewTarget(const OdGePoint3d& target);
  // A positive twist turns the shown model counterclockwise on paper.
  double twistAngle() const { return m_twist; }
  void setTwistAngle(double angle);
  // Paper units per model unit: height / viewHeight. Setting it changes the view height.
  double customScale() const { return m_height / m_viewHeight; }
  void setCustomScale(double scale);

  bool isOn() const { return m_on; }
  void setOn();
  void setOff();
  // 1 for the first live viewport of its layout block (the paper sheet itself), 2, 3... for the
  // others in the block's order; -1 when off or not in a block.
  OdInt16 number() const;

  // The rectangle, counterclockwise from the lower left corner.
  void getBoundary(OdGePoint3dArray& corners) const;

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Corners (endpoint), midpoints of the sides, the centre and the nearest point of the border.
  OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                          OdArray<OdGePoint3d>& snapPoints) const override;
  // Hit on its border; marker receives the side.
  double pickDistance(const OdGePoint3d& point, const OdGeVector3d& viewDir, OdGsMarker* marker = nullptr) const override;
  bool worldDraw(OdGiWorldDraw* wd) const override;
  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint3d m_center;
  double m_width = 1.0;
  double m_height = 1.0;
  OdGePoint2d m_viewCenter;
  double m_viewHeight = 1.0;
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdGePoint3d m_viewTarget;
  double m_twist = 0.0;
  bool m_on = true;
};
