#pragma once
// What a view and a viewport configuration share: the view's centre and size on the view plane,
// target, direction from the target to the eye, twist and lens.
#include "DbSymbolTableRecord.h"
#include "Ge/GePoint2d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"

class ODA_EXPORT OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);
  OdDbAbstractViewTableRecord();

  // Centre of the view in view-plane coordinates (about the target).
  OdGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const OdGePoint2d& center);
  double height() const { return m_height; }
  void setHeight(double height);
  double width() const { return m_width; }
  void setWidth(double width);
  OdGePoint3d target() const { return m_target; }
  void setTarget(const OdGePoint3d& target);
  OdGeVector3d viewDirection() const { return m_direction; }
  void setViewDirection(const OdGeVector3d& direction);
  double viewTwist() const { return m_twist; }
  void setViewTwist(double angle);
  double lensLength() const { return m_lensLength; }
  void setLensLength(double length);
  bool isPerspectiveEnabled() const { return m_perspective; }
  void setPerspectiveEnabled(bool enabled);

  void copyFrom(const OdRxObject* other) override;

private:
  OdGePoint2d m_center = OdGePoint2d(6.0, 4.5);
  double m_height = 9.0;
  double m_width = 12.0;
  OdGePoint3d m_target;
  OdGeVector3d m_direction = OdGeVector3d(0.0, 0.0, 1.0);
  double m_twist = 0.0;
  double m_lensLength = 50.0;
  bool m_perspective = false;
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;
