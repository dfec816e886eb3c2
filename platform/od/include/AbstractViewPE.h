#pragma once
// The view of a viewport as a protocol extension: OdAbstractViewPE::cast(viewport) gives it for an
// OdDbViewport and for a model-space viewport configuration, OdDbViewportTableRecord (registered
// with their classes). Only the configuration's extension changes its view; the others throw
// OdError(eNotApplicable) for a paper-space viewport.
//
// Eye coordinates have the view target at the origin, Z along the view direction (towards the
// viewer), X to the right of the view and Y up it, twist applied, in model units. Without twist,
// X is world Z x direction (world X when the view looks along world Z) and Y = direction x X.
// Paper coordinates follow from eye coordinates by eyeToPaper: the view centre goes to the
// viewport's centre point and lengths are multiplied by height / viewHeight, so that
// eyeToPaper x worldToEye carries a model point to the paper point where the viewport shows it.
#include "DbViewportTableRecord.h"
#include "Ge/GeBoundBlock3d.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint2d.h"
#include "Ge/GeVector2d.h"
#include "RxObject.h"


class ODA_EXPORT OdAbstractViewPE : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdAbstractViewPE);

  // Each takes the viewed object (an OdDbViewport) and throws OdError_NotThatKindOfClass for another.
  virtual OdGePoint3d target(const OdRxObject* view) const = 0;
  virtual OdGeVector3d direction(const OdRxObject* view) const = 0;
  // The world direction shown upwards.
  virtual OdGeVector3d upVector(const OdRxObject* view) const = 0;
  virtual double viewTwist(const OdRxObject* view) const = 0;
  // Model size shown by the viewport.
  virtual double fieldWidth(const OdRxObject* view) const = 0;
  virtual double fieldHeight(const OdRxObject* view) const = 0;
  // The eye-plane point shown at the viewport's centre.
  virtual OdGePoint2d viewCenter(const OdRxObject* view) const = 0;
  virtual bool isPerspective(const OdRxObject* view) const = 0;

  virtual OdGeMatrix3d worldToEye(const OdRxObject* view) const = 0;
  virtual OdGeMatrix3d eyeToWorld(const OdRxObject* view) const = 0;

  // The viewport's centre on paper, and paper units per model unit.
  virtual OdGePoint3d paperCenter(const OdRxObject* view) const = 0;
  virtual double paperScale(const OdRxObject* view) const = 0;
  virtual OdGeMatrix3d eyeToPaper(const OdRxObject* view) const = 0;
  virtual OdGeMatrix3d paperToEye(const OdRxObject* view) const = 0;

  // The view looks at target along direction (from the target towards the eye), with upVector
  // shown upwards, showing a field of that size; viewOffset moves the view centre off the target.
  virtual void setView(OdRxObject* view, const OdGePoint3d& target, const OdGeVector3d& direction,
                       const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool isPerspective,
                       const OdGeVector2d& viewOffset = OdGeVector2d::kIdentity) const;
  // The view's working coordinate system: one of the standard views' (base: the system it is
  // relative to, null for the world).
  virtual void setUcs(OdRxObject* view, OdDb::OrthographicView orthoUcs, const OdRxObject* base) const;
  // The extents of what the view shows (its drawing's model space), in eye coordinates; false when
  // nothing is there to show.
  virtual bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const;
  // Centres the view on the extents (eye coordinates) and shows them whole, coef times their size,
  // keeping the view's aspect; false for an empty block.
  virtual bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double coef = 1.02) const;
};
typedef OdSmartPtr<OdAbstractViewPE> OdAbstractViewPEPtr;
