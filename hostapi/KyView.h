#pragma once
// A view of the drawing: model space seen from +Z (or the direction VIEW set) at a zoom of pixels per drawing unit. kyshell shows
// model space at 20 pixels per unit; the object-snap aperture and the pick box are in pixels.
#include "KyHostExport.h"
#include "DbObjectId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include "Ge/GeVector3d.h"

class CKyDocument;

class KYHOST_EXPORT CKyView {
public:
  static constexpr double kDefaultPixelsPerUnit = 20.0;

  explicit CKyView(CKyDocument* document);
  CKyDocument* GetDocument() const { return m_document; }

  // From the target towards the eye.
  OdGeVector3d GetViewDirection() const { return m_direction; }
  OdGePoint3d GetTarget() const { return m_target; }
  // The world direction shown upwards.
  OdGeVector3d GetUpVector() const;
  // World to eye coordinates: the target at the origin, X to the right, Y up, Z towards the eye.
  OdGeMatrix3d GetViewMatrix() const;
  // World to device (pixels): scaled by the zoom about the view's centre.
  OdGeMatrix3d GetWorldToDeviceMatrix() const;
  double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
  // Throws OdError(eInvalidInput) for a zoom that is not a positive finite number.
  void SetPixelsPerUnit(double pixelsPerUnit);
  void SetTarget(const OdGePoint3d& target) { m_target = target; }
  // Throws OdError(eInvalidInput) for a zero or non-finite direction.
  void SetViewDirection(const OdGeVector3d& direction);
  // A length in pixels as drawing units at the current zoom.
  double PixelsToUnits(double pixels) const { return pixels / m_pixelsPerUnit; }

  bool IsPaperSpace() const { return m_paperSpace; }
  void SetPaperSpace(bool paperSpace) { m_paperSpace = paperSpace; }
  // True for the view its document shows as the active one; any other view of the document is not.
  bool IsActiveView() const;
  // True when the view shows paper space: set so, or the drawing's layout (TILEMODE 0) is active.
  bool IsPaperSpaceView() const;

  // Mapping between the eye coordinates of a paper-space viewport and paper space; identity for a
  // null id or an object that is not a viewport.
  static OdGeMatrix3d EyeToPaperSpace(const OdDbObjectId& viewport);
  static OdGeMatrix3d PaperSpaceToEye(const OdDbObjectId& viewport);

private:
  CKyDocument* m_document;
  OdGeVector3d m_direction = OdGeVector3d::kZAxis;
  OdGePoint3d m_target;
  double m_pixelsPerUnit = kDefaultPixelsPerUnit;
  bool m_paperSpace = false;
};
