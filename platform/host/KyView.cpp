/*
 * Keeps a view's target, direction and scale and derives axes and matrices from them on demand.
 * GetUpVector and GetViewMatrix build the same axes from the direction, and GetWorldToDeviceMatrix
 * scales the view matrix. The paper-space conversions use the viewport's protocol extension
 * instead of this state.
 */
#include "KyView.h"
#include "AbstractViewPE.h"
#include "DbViewport.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "OdError.h"
#include <cmath>

CKyView::CKyView(CKyDocument* document) : m_document(document) {}

bool CKyView::IsActiveView() const { return m_document && m_document->GetActiveView() == this; }

OdGeVector3d CKyView::GetUpVector() const {
  const OdGeVector3d z = m_direction.normal();
  const OdGeVector3d x = odgeArbitraryXAxis(z);
  return z.crossProduct(x);
}

OdGeMatrix3d CKyView::GetViewMatrix() const {
  const OdGeVector3d z = m_direction.normal();
  const OdGeVector3d x = odgeArbitraryXAxis(z);
  OdGeMatrix3d eyeToWorld;
  eyeToWorld.setCoordSystem(m_target, x, z.crossProduct(x), z);
  // The axes and target give eye-to-world; its inverse takes the target to the origin.
  return eyeToWorld.inverse();
}

OdGeMatrix3d CKyView::GetWorldToDeviceMatrix() const {
  OdGeMatrix3d scale;
  scale.setToScaling(m_pixelsPerUnit);
  // The view matrix applies first, then the scale: at 10 pixels per unit, a point 3 units right of
  // the target lands at x = 30.
  return scale * GetViewMatrix();
}

void CKyView::SetPixelsPerUnit(double pixelsPerUnit) {
  // NaN would pass the <= 0 test alone, and a zero scale would leave the device matrix without an
  // inverse.
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0) throw OdError(eInvalidInput);
  m_pixelsPerUnit = pixelsPerUnit;
}

void CKyView::SetViewDirection(const OdGeVector3d& direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      direction.isZeroLength())
    throw OdError(eInvalidInput);
  m_direction = direction.normal();
}

bool CKyView::IsPaperSpaceView() const {
  if (m_paperSpace) return true;
  CKyDatabase* db = m_document ? m_document->GetDatabase() : nullptr;
  return db && !db->getTILEMODE();
}

OdGeMatrix3d CKyView::EyeToPaperSpace(const OdDbObjectId& viewport) {
  OdDbViewportPtr vp = odOpen<OdDbViewport>(viewport);
  OdAbstractViewPEPtr view = vp.isNull() ? OdAbstractViewPEPtr() : OdAbstractViewPE::cast(vp.get());
  // Identity when the viewport does not open or has no view extension.
  return view.isNull() ? OdGeMatrix3d() : view->eyeToPaper(vp.get());
}

OdGeMatrix3d CKyView::PaperSpaceToEye(const OdDbObjectId& viewport) {
  OdDbViewportPtr vp = odOpen<OdDbViewport>(viewport);
  OdAbstractViewPEPtr view = vp.isNull() ? OdAbstractViewPEPtr() : OdAbstractViewPE::cast(vp.get());
  return view.isNull() ? OdGeMatrix3d() : view->paperToEye(vp.get());
}
