#include "KyUIContext.h"
#include "KySystemServices.h"

CKyUIContext::~CKyUIContext() = default;

void CKyUIMenuItemList::RemoveAll(bool destroy) {
  std::vector<CKyUIMenuItem*> items;
  items.swap(m_items);
  m_marked = nullptr;
  if (!destroy) return;
  CKyUIItemFactory* factory = GetKySystemServices() ? GetKySystemServices()->GetUIItemFactory() : nullptr;
  if (factory)
    for (CKyUIMenuItem* item : items) factory->DestroyMenuItem(item);
}

CKyString CKyUIItemFactory::NewDefinitionName() {
  return CKyString(QString("KyUIItem%1").arg(++m_nextName));
}

CKyUIItemDefinition* CKyUIItemFactory::CreateItemDefinition(const CKyString& name, CKyUIContext* owner) {
  ++m_liveDefinitions;
  return new CKyUIItemDefinition(name, owner);
}

CKyUIMenuItem* CKyUIItemFactory::CreateMenuItem(int, const CKyString&, const CKyString&, const CKyString&) {
  ++m_liveItems;
  return new CKyUIMenuItem();
}

void CKyUIItemFactory::DestroyItemDefinition(CKyUIItemDefinition* definition) {
  if (!definition) return;
  --m_liveDefinitions;
  delete definition;
}

void CKyUIItemFactory::DestroyMenuItem(CKyUIMenuItem* item) {
  if (!item) return;
  --m_liveItems;
  delete item;
}

CKyUIItemFactory* CKySystemServices::GetUIItemFactory() const {
  static CKyUIItemFactory factory;
  return &factory;
}
