#pragma once
// The host's context menus: a command's context (CKyUIContext) hands the host the menu entry to
// show, built from menu items and item definitions that the host's item factory makes; the host
// calls the owner's OnCommand with the definition of the entry the user chooses.
#include "CKyString.h"
#include "DbObjectId.h"
#include "KyHostExport.h"
#include "OdArray.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CKyUIContext;
class CKyUIMenuItem;

class KYHOST_EXPORT CKyUIItemDefinition {
public:
  CKyUIItemDefinition(const CKyString& name, CKyUIContext* owner) : m_name(name), m_owner(owner) {}
  const CKyString& GetName() const { return m_name; }
  CKyUIContext* GetOwner() const { return m_owner; }
  void SetText(const CKyString& text) { m_text = text; }
  const CKyString& GetText() const { return m_text; }
  void SetCommand(const CKyString& command) { m_command = command; }
  const CKyString& GetCommand() const { return m_command; }

private:
  CKyString m_name, m_text, m_command;
  CKyUIContext* m_owner;
};

// The entries of a submenu; it refers to them and owns none.
class KYHOST_EXPORT CKyUIMenuItemList {
public:
  void AddItem(CKyUIMenuItem* item) { m_items.push_back(item); }
  // The entries stay; with destroy true the factory destroys them too.
  void RemoveAll(bool destroy);
  void MarkItem(CKyUIMenuItem* item) { m_marked = item; }
  CKyUIMenuItem* GetMarkedItem() const { return m_marked; }
  const std::vector<CKyUIMenuItem*>& GetItems() const { return m_items; }

private:
  std::vector<CKyUIMenuItem*> m_items;
  CKyUIMenuItem* m_marked = nullptr;
};

class KYHOST_EXPORT CKyUIMenuItem {
public:
  void SetDefinition(CKyUIItemDefinition* definition) { m_definition = definition; }
  CKyUIItemDefinition* GetDefinition() const { return m_definition; }
  void SetText(const CKyString& text) { m_text = text; }
  const CKyString& GetText() const { return m_text; }
  CKyUIMenuItemList* GetSubItems() { return &m_subItems; }

private:
  CKyUIItemDefinition* m_definition = nullptr;
  CKyString m_text;
  CKyUIMenuItemList m_subItems;
};

class KYHOST_EXPORT CKyUIItemFactory {
public:
  CKyString NewDefinitionName();
  CKyUIItemDefinition* CreateItemDefinition(const CKyString& name, CKyUIContext* owner);
  CKyUIMenuItem* CreateMenuItem(int kind, const CKyString& a, const CKyString& b, const CKyString& c);
  void DestroyItemDefinition(CKyUIItemDefinition* definition);
  void DestroyMenuItem(CKyUIMenuItem* item);
  // What is alive: the host's leak check of a context's lifetime.
  int LiveDefinitions() const { return m_liveDefinitions; }
  int LiveMenuItems() const { return m_liveItems; }

private:
  int m_nextName = 0;
  int m_liveDefinitions = 0;
  int m_liveItems = 0;
};

class KYHOST_EXPORT CKyUIContext {
public:
  virtual ~CKyUIContext();
  virtual void OnCommand(const CKyUIItemDefinition* definition) = 0;
  // The entry to show, or null for no menu.
  virtual CKyUIMenuItem* GetMenuContext(const CKyString& contextName, const OdArray<OdDbObjectId>& ids) = 0;
  virtual void OnUpdateMenu() = 0;
  // What the context's owner chooses it to show, for a context that has such modes (the smart
  // dimension's: which menu, the marked display kind, locked); nothing by default.
  virtual void SetMenuModes(OdInt32 /*contextMode*/, OdUInt32 /*displayIndex*/, bool /*locked*/) {}
};

class CKyKeywordArray;

// The host's context menus by command: the context registered under a command's global name is
// the menu a right click opens while that command waits at a prompt (the innermost running
// command that has one). Before the host asks the context for its entry it hands the context to
// the registration's preparer with the keywords of the waiting prompt, so that whoever owns the
// context can set what it shows. The registry owns the contexts registered with it.
class KYHOST_EXPORT CKyUIContextRegistry {
public:
  using Preparer = std::function<void(CKyUIContext*, const CKyKeywordArray&)>;
  static CKyUIContextRegistry& Instance();

  // Replaces (and destroys) a context registered under the same name.
  void Register(const CKyString& commandName, std::unique_ptr<CKyUIContext> context,
                Preparer prepare = Preparer());
  void Unregister(const CKyString& commandName);
  // Destroys every context: before the code that made them goes away.
  void Clear();
  CKyUIContext* Find(const CKyString& commandName) const;

  // The command line brackets each command run.
  void BeginCommand(const CKyString& commandName) { m_running.push_back(commandName); }
  void EndCommand() {
    if (!m_running.empty()) m_running.pop_back();
  }
  // The context of the innermost running command that has one, prepared for the keywords; null
  // when none has.
  CKyUIContext* Active(const CKyKeywordArray& keywords);

private:
  struct Entry {
    std::unique_ptr<CKyUIContext> context;
    Preparer prepare;
  };
  std::map<CKyString, Entry> m_contexts;
  std::vector<CKyString> m_running;
};
