/*
 * Registers one dimension extension on the command class and keeps the installed bounding-box
 * service and dimension widget. The extension is a single object shared by the commands, so its
 * state must be reset once the outermost command has ended.
 */
#include "KyCommandDimExt.h"
#include "KyCommand.h"

ODRX_DEFINE_MEMBERS(CKyCommandDimExt, OdRxObject)

namespace {

// A reference to the pointer is returned so that getter and setter share one slot, null until a
// service is installed.
CKyDimBoundingBoxes*& boundingBoxes() {
  static CKyDimBoundingBoxes* service = nullptr;
  return service;
}

CKyHVDimensionWidget*& widget() {
  static CKyHVDimensionWidget* installed = nullptr;
  return installed;
}

// Every host command answers the dimension extension; it holds the preview of the running command.
const bool s_registered = [] {
  OdSmartPtr<CKyCommandDimExt> ext(new CKyCommandDimExt());
  CKyCommand::desc()->addX(CKyCommandDimExt::desc(), ext.get());
  return true;
}();

}  // namespace

void CKyCommandDimExt::reset() {
  m_dimension = nullptr;
  m_useAltPoint = false;
  m_altPoint = OdGePoint3d();
}

CKyDimBoundingBoxes::~CKyDimBoundingBoxes() = default;
CKyDimBoundingBoxes* GetKyDimBoundingBoxes() { return boundingBoxes(); }
void SetKyDimBoundingBoxes(CKyDimBoundingBoxes* service) { boundingBoxes() = service; }

CKyHVDimensionWidget::~CKyHVDimensionWidget() = default;
CKyHVDimensionWidget* GetHVDimensionWidget() { return widget(); }
void SetHVDimensionWidget(CKyHVDimensionWidget* w) { widget() = w; }
