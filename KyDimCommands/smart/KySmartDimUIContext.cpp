/*
 * Builds the menu entries once in the constructor, hands out one of them when a context menu is
 * asked for, and runs the chosen entry's command text through the host. An entry is a pair, a
 * definition holding the command and a menu item showing the text, both made by the host's item
 * factory and given back to it in the destructor. Without a factory the lists stay empty and the
 * submenu null, which GetMenuContext answers with no menu.
 */
#include "KySmartDimUIContext.h"
#include "KySystemServices.h"
#include "ResBuf.h"
#include <QCoreApplication>

namespace {

CKyString tr(const char* text) { return CKyString(QCoreApplication::translate("CKySmartDimUIContext", text)); }

CKyUIItemFactory* factory() {
  CKySystemServices* services = GetKySystemServices();
  return services ? services->GetUIItemFactory() : nullptr;
}

}  // namespace

CKySmartDimUIContext::CKySmartDimUIContext() {
  CKyUIItemFactory* items = factory();
  if (!items) return;
  // The order counts: GetMenuContext takes index 0 while unlocked and 1 while locked, so the entry
  // offered is the opposite of the present state.
  m_lockItems.push_back(CreateItem(tr("Lock"), CKyString("_LOCK")));
  m_lockItems.push_back(CreateItem(tr("Unlock"), CKyString("_UNLOCK")));
  m_displayMenu = items->CreateMenuItem(0, CKyString(), CKyString(), CKyString());
  m_displayMenu->SetText(tr("Display options"));
  // m_displayIndex counts in this order and mode 3 shows the first three, so a new kind belongs at
  // the end.
  m_displayItems.push_back(CreateItem(tr("Display as Radial"), CKyString("_RADIUS")));
  m_displayItems.push_back(CreateItem(tr("Display as Diameter"), CKyString("_DIAMETER")));
  m_displayItems.push_back(CreateItem(tr("Display as Linear"), CKyString("_LINEAR")));
  m_displayItems.push_back(CreateItem(tr("Display as Angular"), CKyString("_ANGULAR")));
  m_displayItems.push_back(CreateItem(tr("Display as Arc Length"), CKyString("_ARCLENGTH")));
}

CKySmartDimUIContext::~CKySmartDimUIContext() {
  CKyUIItemFactory* items = factory();
  if (!items) return;
  if (m_displayMenu) {
    // The submenu lets go of its entries before it is destroyed; the loop below then destroys them
    // once, through m_displayItems.
    m_displayMenu->GetSubItems()->RemoveAll(false);
    items->DestroyMenuItem(m_displayMenu);
  }
  for (std::vector<CKyUIMenuItem*>* list : {&m_lockItems, &m_displayItems}) {
    for (CKyUIMenuItem* item : *list) {
      items->DestroyItemDefinition(item->GetDefinition());
      items->DestroyMenuItem(item);
    }
    list->clear();
  }
}

CKyUIMenuItem* CKySmartDimUIContext::CreateItem(const CKyString& text, const CKyString& command) {
  CKyUIItemFactory* items = factory();
  CKyUIItemDefinition* definition = items->CreateItemDefinition(items->NewDefinitionName(), this);
  definition->SetText(text);
  definition->SetCommand(command);
  CKyUIMenuItem* item = items->CreateMenuItem(0, CKyString(), CKyString(), CKyString());
  item->SetDefinition(definition);
  item->SetText(text);
  return item;
}

void CKySmartDimUIContext::OnCommand(const CKyUIItemDefinition* definition) {
  CKySystemServices* services = GetKySystemServices();
  if (!definition || !services) return;
  services->RunCommandString(definition->GetCommand(), false);
}

CKyUIMenuItem* CKySmartDimUIContext::GetMenuContext(const CKyString&, const OdArray<OdDbObjectId>&) {
  if (m_contextMode == 0 || m_contextMode == 2) return nullptr;
  if (m_contextMode == 1) {
    const size_t index = m_isLocked ? 1 : 0;
    return index < m_lockItems.size() ? m_lockItems[index] : nullptr;
  }
  if (!m_displayMenu) return nullptr;
  CKyUIMenuItemList* list = m_displayMenu->GetSubItems();
  // The same submenu object serves each request, so the entries of the last showing go out first;
  // otherwise they would pile up.
  list->RemoveAll(false);
  const size_t shown = m_contextMode == 3 ? 3 : m_displayItems.size();
  for (size_t i = 0; i < shown && i < m_displayItems.size(); ++i) list->AddItem(m_displayItems[i]);
  // An index beyond the five kinds marks nothing; the menu is shown all the same.
  if (m_displayIndex < m_displayItems.size()) list->MarkItem(m_displayItems[m_displayIndex]);
  return m_displayMenu;
}
