#include "KyView.h"
#include "AbstractViewPE.h"
#include "DbViewport.h"
#include "OdError.h"
#include <cmath>

CKyView::CKyView(CKyDocument* document) : m_document(document) {}

OdGeMatrix3d CKyView::GetWorldToDeviceMatrix() const {
  OdGeMatrix3d toTarget = OdGeMatrix3d::translation(OdGePoint3d::kOrigin - m_target);
  OdGeMatrix3d scale;
  scale.setToScaling(m_pixelsPerUnit);
  return scale * toTarget;
}

void CKyView::SetPixelsPerUnit(double pixelsPerUnit) {
  if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0) throw OdError(eInvalidInput);
  m_pixelsPerUnit = pixelsPerUnit;
}

OdGeMatrix3d CKyView::EyeToPaperSpace(const OdDbObjectId&) { return OdGeMatrix3d(); }

OdGeMatrix3d CKyView::PaperSpaceToEye(const OdDbObjectId& viewport) { return EyeToPaperSpace(viewport).inverse(); }
