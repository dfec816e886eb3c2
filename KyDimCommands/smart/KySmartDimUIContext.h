#pragma once
// The context menu of smart dimensioning: Lock or Unlock, and a "Display options" submenu of the
// display kinds. Choosing an entry runs its command text, which the placement prompt waiting at
// the time takes as its keyword. The module defines the class only: whoever shows the menu
// creates the context and sets its three mode fields.
#include "KyUIContext.h"
#include <vector>

class CKySmartDimUIContext : public CKyUIContext {
public:
  CKySmartDimUIContext();
  ~CKySmartDimUIContext() override;
  CKySmartDimUIContext(const CKySmartDimUIContext&) = delete;
  CKySmartDimUIContext& operator=(const CKySmartDimUIContext&) = delete;

  void OnCommand(const CKyUIItemDefinition* definition) override;
  // 0 and 2 no menu; 1 Lock or Unlock; 3 the submenu with Radial, Diameter and Linear; any other
  // value the submenu with all five kinds, the one at m_displayIndex marked.
  CKyUIMenuItem* GetMenuContext(const CKyString& contextName, const OdArray<OdDbObjectId>& ids) override;
  void OnUpdateMenu() override {}
  // The owner's choice of the three modes below.
  void SetMenuModes(OdInt32 contextMode, OdUInt32 displayIndex, bool locked) override {
    m_contextMode = contextMode;
    m_displayIndex = displayIndex;
    m_isLocked = locked;
  }

  CKyUIMenuItem* CreateItem(const CKyString& text, const CKyString& command);

  OdInt32 m_contextMode = 0;
  OdUInt32 m_displayIndex = 0;
  bool m_isLocked = false;
  std::vector<CKyUIMenuItem*> m_lockItems;
  CKyUIMenuItem* m_displayMenu = nullptr;
  std::vector<CKyUIMenuItem*> m_displayItems;
};
