#include "KySmartDimMenu.h"
#include "KyKeywordArray.h"
#include "KySmartDimUIContext.h"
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
  // The context was made by the module for this command: its class is known.
  CKySmartDimUIContext* smart = static_cast<CKySmartDimUIContext*>(context);
  if (!smart) return;
  // In the order of the menu's display entries.
  const char* const kinds[] = {"_Radius", "_Diameter", "_LInear", "_ANgular", "_ARclength"};
  bool offered[5];
  bool anyKind = false;
  for (int i = 0; i < 5; ++i) anyKind |= (offered[i] = offers(keywords, kinds[i]));
  smart->m_contextMode = 0;
  if (anyKind) {
    const bool arc = offered[3] || offered[4];
    smart->m_contextMode = arc ? 4 : 3;
    smart->m_displayIndex = 0;
    for (int i = 0; i < (arc ? 5 : 3); ++i)
      if (!offered[i]) {
        smart->m_displayIndex = static_cast<OdUInt32>(i);
        break;
      }
  } else if (offers(keywords, "_Lock")) {
    smart->m_contextMode = 1;
    smart->m_isLocked = false;
  } else if (offers(keywords, "_Unlock")) {
    smart->m_contextMode = 1;
    smart->m_isLocked = true;
  }
}

void kyRegisterSmartDimMenu(CKyUIContext* context) {
  if (!context) return;
  CKyUIContextRegistry::Instance().Register(CKyString("_SMARTDIMENSION"), std::unique_ptr<CKyUIContext>(context),
                                            kyPrepareSmartDimMenu);
}
