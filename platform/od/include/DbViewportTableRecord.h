#pragma once
// A model-space viewport: a view shown in a part of the window, whose corners are given as
// fractions of the window (0,0 lower left to 1,1 upper right).
#include "DbAbstractViewTableRecord.h"

namespace OdDb {
// The coordinate systems of the six standard views.
enum OrthographicView { kNonOrthoView = 0, kTopView = 1, kBottomView = 2, kFrontView = 3, kBackView = 4,
                        kLeftView = 5, kRightView = 6 };
}  // namespace OdDb

class ODA_EXPORT OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord);
  OdDbViewportTableRecord();

  OdGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
  void setLowerLeftCorner(const OdGePoint2d& corner);
  OdGePoint2d upperRightCorner() const { return m_upperRight; }
  void setUpperRightCorner(const OdGePoint2d& corner);

  // The working coordinate system of the configuration: a standard view's, or none (the world's).
  OdDb::OrthographicView ucsOrthographic() const { return m_ucsOrtho; }
  void setUcs(OdDb::OrthographicView view);

  void copyFrom(const OdRxObject* other) override;

private:
  OdDb::OrthographicView m_ucsOrtho = OdDb::kNonOrthoView;
  OdGePoint2d m_lowerLeft = OdGePoint2d(0.0, 0.0);
  OdGePoint2d m_upperRight = OdGePoint2d(1.0, 1.0);
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;
