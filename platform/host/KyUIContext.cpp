/*
 * Keeps a user interface context for each command name and creates and destroys the menu items and
 * definitions they use. The registry owns its contexts and finds them by a normalized name; for
 * the running commands it prepares the chosen context just before handing it out. The factory
 * counts its live objects, so whatever it creates has to be destroyed through it.
 */
#include "KyUIContext.h"
#include "KySystemServices.h"

CKyUIContext::~CKyUIContext() = default;

void CKyUIMenuItemList::RemoveAll(bool destroy) {
  std::vector<CKyUIMenuItem*> items;
  // The list is emptied and the mark cleared before any item is destroyed, so the list never
  // points at deleted items.
  items.swap(m_items);
  m_marked = nullptr;
  // Without destroy the items are only let go, and freeing them is left to whoever else holds
  // them.
  if (!destroy) return;
  CKyUIItemFactory* factory = GetKySystemServices() ? GetKySystemServices()->GetUIItemFactory() : nullptr;
  if (factory)
    for (CKyUIMenuItem* item : items) factory->DestroyMenuItem(item);
}

CKyString CKyUIItemFactory::NewDefinitionName() {
  // The counter rises before each use, so successive calls give different names.
  return CKyString(QString("KyUIItem%1").arg(++m_nextName));
}

CKyUIItemDefinition* CKyUIItemFactory::CreateItemDefinition(const CKyString& name, CKyUIContext* owner) {
  ++m_liveDefinitions;
  return new CKyUIItemDefinition(name, owner);
}

// The arguments are not used: each call returns a blank item.
CKyUIMenuItem* CKyUIItemFactory::CreateMenuItem(int, const CKyString&, const CKyString&, const CKyString&) {
  ++m_liveItems;
  return new CKyUIMenuItem();
}

void CKyUIItemFactory::DestroyItemDefinition(CKyUIItemDefinition* definition) {
  // Null is ignored before the count drops, so the count stays in step with the objects actually
  // deleted.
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

// --- registry ---------------------------------------------------------------------------------------

namespace {

// Command names are looked up as the command line takes them: without regard to case, with or
// without the leading underscore.
CKyString registryKey(const CKyString& name) {
  CKyString key = name;
  key.makeUpper();
  // Only one underscore is removed, so _Line becomes LINE but __Line becomes _LINE.
  if (key.startsWith(CKyString("_"))) key = key.mid(1);
  return key;
}

}  // namespace

CKyUIContextRegistry& CKyUIContextRegistry::Instance() {
  static CKyUIContextRegistry registry;
  return registry;
}

// Registering a name again destroys its earlier context, so pointers obtained for it before must
// no longer be used.
void CKyUIContextRegistry::Register(const CKyString& commandName, std::unique_ptr<CKyUIContext> context,
                                    Preparer prepare) {
  Entry& entry = m_contexts[registryKey(commandName)];
  entry.context = std::move(context);
  entry.prepare = std::move(prepare);
}

void CKyUIContextRegistry::Unregister(const CKyString& commandName) { m_contexts.erase(registryKey(commandName)); }

void CKyUIContextRegistry::Clear() { m_contexts.clear(); }

// The registry keeps ownership of the result. Unlike Active, this lookup does not run the
// preparer.
CKyUIContext* CKyUIContextRegistry::Find(const CKyString& commandName) const {
  auto it = m_contexts.find(registryKey(commandName));
  return it == m_contexts.end() ? nullptr : it->second.context.get();
}

CKyUIContext* CKyUIContextRegistry::Active(const CKyKeywordArray& keywords) {
  // Goes from the last running command back to the first, so an inner command's context wins. If
  // the inner one has none, the search continues with the command around it.
  for (auto running = m_running.rbegin(); running != m_running.rend(); ++running) {
    auto it = m_contexts.find(registryKey(*running));
    if (it == m_contexts.end() || !it->second.context) continue;
    // Runs on every call, so the context reflects the keywords passed this time.
    if (it->second.prepare) it->second.prepare(it->second.context.get(), keywords);
    return it->second.context.get();
  }
  return nullptr;
}
