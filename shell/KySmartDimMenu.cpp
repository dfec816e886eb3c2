/*
 * Chooses the smart dimension menu's state from the keywords a prompt offers, and registers the
 * menu's context with that chooser as its callback. The display kinds are tested first, so Lock
 * and Unlock count only when no kind is offered.
 */
#include "KySmartDimMenu.h"
#include "KyKeywordArray.h"
#include "KyUIContext.h"
#include <memory>

namespace {

bool offers(const CKyKeywordArray& keywords, const char* global) {
  for (int i = 0; i < keywords.size(); ++i)
    if (keywords.GetGlobal(i).equalNoCase(CKyString(global))) return true;
  return false;
}

}  // namespace

void kyPrepareSmartDimMenu(CKyUIContext* context, const CKyKeywordArray& keywords) {
  if (!context) return;
  // In the order of the menu's display entries.
  const char* const kinds[] = {"_Radius", "_Diameter", "_LInear", "_ANgular", "_ARclength"};
  bool offered[5];
  bool anyKind = false;
  for (int i = 0; i < 5; ++i) anyKind |= (offered[i] = offers(keywords, kinds[i]));
  if (anyKind) {
    const bool arc = offered[3] || offered[4];
    OdUInt32 current = 0;
    // The first kind not offered becomes current: with _Radius and _LInear alone, i stops at 1 and
    // the call is SetMenuModes(3, 1, false). If none is missing, current stays 0.
    for (int i = 0; i < (arc ? 5 : 3); ++i)
      if (!offered[i]) {
        current = static_cast<OdUInt32>(i);
        break;
      }
    context->SetMenuModes(arc ? 4 : 3, current, false);
  } else if (offers(keywords, "_Lock")) {
    context->SetMenuModes(1, 0, false);
  } else if (offers(keywords, "_Unlock")) {
    context->SetMenuModes(1, 0, true);
  } else {
    context->SetMenuModes(0, 0, false);
  }
}

void kyRegisterSmartDimMenu(CKyUIContext* context) {
  if (!context) return;
  CKyUIContextRegistry::Instance().Register(CKyString("_SMARTDIMENSION"), std::unique_ptr<CKyUIContext>(context),
                                            kyPrepareSmartDimMenu);
}
