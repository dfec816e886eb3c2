#include "KyHVSmartDimReactor.h"
#include "KyDocument.h"

CKyHVSmartDimReactor::~CKyHVSmartDimReactor() { m_osnapMarker.reset(); }

void CKyHVSmartDimReactor::BeginModifier(CKyUserIO*) { m_modifierOn = true; }

void CKyHVSmartDimReactor::EndModifier(CKyUserIO*, const CKyString&) {
  CKyRenderBaseGate* gate = GetKyRenderBaseGate();
  if (!gate) return;
  CKyInputPointManager* manager = m_document ? m_document->GetInputPointManager() : nullptr;
  // A modifier that snapped to nothing leaves no marker, not the one of an earlier modifier.
  m_osnapMarker = gate->CreateOsnapMarkerFromInfo(manager ? manager->GetOsnapInfo(0) : nullptr);
}
