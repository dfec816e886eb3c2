/*
 * Keeps the registered commands in one list in order of registration, each paired with its group
 * name, and tells reactors when commands are added, removed or run. Lookups scan from the newest
 * entry backwards and ignore case. Notifications go through a copy of the reactor list, so a
 * callback may add or remove reactors without upsetting the loop.
 */
#include "Ed/EdCommand.h"
#include <algorithm>

ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommand, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject)
ODRX_DEFINE_MEMBERS(OdEdCommandStackReactor, OdRxObject)
ODRX_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)

void OdEdCommandStack::addCommand(OdEdCommand* cmd) {
  if (!cmd) throw OdError(eNullObjectPointer);
  // A name may be registered once per named group. Commands with an empty group skip the duplicate
  // check, so a later one simply hides the earlier in lookups.
  OdString group = cmd->groupName();
  if (!lookupCmd(cmd->globalName(), group.isEmpty() ? OdString(L"\x1") : group).isNull() && !group.isEmpty())
    throw OdError(eDuplicateKey);
  m_cmds.push_back({group, OdEdCommandPtr(cmd)});
  for (auto& r : std::vector<OdSmartPtr<OdEdCommandStackReactor>>(m_reactors)) r->commandAdded(cmd);
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& globalName, const OdString& groupName) const {
  // The newest command of a name wins, as a later definition overrides an earlier one.
  for (auto it = m_cmds.rbegin(); it != m_cmds.rend(); ++it) {
    // An empty group name searches all groups.
    if (!groupName.isEmpty() && it->group.iCompare(groupName) != 0) continue;
    if (it->cmd->globalName().iCompare(globalName) == 0) return it->cmd;
  }
  return OdEdCommandPtr();
}

// Age counts before kind of name: with both flags set, a newer command matching by local name
// beats an older one matching by global name. With neither flag nothing is found.
OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name, int lookupFlags, const OdString& groupName) const {
  for (auto it = m_cmds.rbegin(); it != m_cmds.rend(); ++it) {
    if (!groupName.isEmpty() && it->group.iCompare(groupName) != 0) continue;
    if ((lookupFlags & kGlobalNames) && it->cmd->globalName().iCompare(name) == 0) return it->cmd;
    if ((lookupFlags & kLocalNames) && it->cmd->localName().iCompare(name) == 0) return it->cmd;
  }
  return OdEdCommandPtr();
}

void OdEdCommandStack::removeCmd(const OdString& groupName, const OdString& globalName) {
  for (auto it = m_cmds.begin(); it != m_cmds.end(); ++it) {
    if (it->group.iCompare(groupName) == 0 && it->cmd->globalName().iCompare(globalName) == 0) {
      OdEdCommandPtr keep = it->cmd;
      for (auto& r : std::vector<OdSmartPtr<OdEdCommandStackReactor>>(m_reactors)) r->commandWillBeRemoved(keep);
      m_cmds.erase(it);
      return;
    }
  }
}

void OdEdCommandStack::removeCmd(OdEdCommand* cmd) {
  auto it = std::find_if(m_cmds.begin(), m_cmds.end(), [cmd](const Entry& e) { return e.cmd.get() == cmd; });
  if (it == m_cmds.end()) return;
  // Holds a reference so the command outlives its list entry while reactors are told about it.
  OdEdCommandPtr keep = it->cmd;
  for (auto& r : std::vector<OdSmartPtr<OdEdCommandStackReactor>>(m_reactors)) r->commandWillBeRemoved(keep);
  // Searched again because a reactor that changes the list would invalidate the earlier iterator.
  m_cmds.erase(std::find_if(m_cmds.begin(), m_cmds.end(), [cmd](const Entry& e) { return e.cmd.get() == cmd; }));
}

void OdEdCommandStack::removeGroup(const OdString& groupName) {
  // Matches are gathered first, since removeCmd erases from the list being walked.
  std::vector<OdEdCommand*> doomed;
  for (auto& e : m_cmds)
    if (e.group.iCompare(groupName) == 0) doomed.push_back(e.cmd.get());
  for (OdEdCommand* c : doomed) removeCmd(c);
}

std::vector<OdEdCommandPtr> OdEdCommandStack::commands() const {
  std::vector<OdEdCommandPtr> out;
  for (auto& e : m_cmds) out.push_back(e.cmd);
  return out;
}

// Names differing only in case are merged, keeping the spelling registered first.
OdStringArray OdEdCommandStack::groupNames() const {
  OdStringArray out;
  for (auto& e : m_cmds) {
    bool seen = false;
    for (const OdString& g : out) seen = seen || g.iCompare(e.group) == 0;
    if (!seen) out.append(e.group);
  }
  return out;
}

void OdEdCommandStack::executeCommand(OdEdCommand* cmd, OdEdCommandContext* ctx) {
  if (!cmd) return;
  // Keeps the command alive even if running it removes it from the stack.
  OdEdCommandPtr keep(cmd);
  // One copy serves both loops, so the reactors told of the start are the same ones told of the
  // end, even if the command changes the list.
  auto reactors = m_reactors;
  for (auto& r : reactors) r->commandWillStart(cmd, ctx);
  cmd->execute(ctx);
  for (auto& r : reactors) r->commandEnded(cmd, ctx);
}

// Null and already registered reactors are ignored, so a reactor is not notified twice for one
// event.
void OdEdCommandStack::addReactor(OdEdCommandStackReactor* r) {
  if (r && std::find(m_reactors.begin(), m_reactors.end(), r) == m_reactors.end()) m_reactors.emplace_back(r);
}

void OdEdCommandStack::removeReactor(OdEdCommandStackReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}

// Looks in the system registry on each call instead of caching, so a replaced entry is picked up.
OdEdCommandStackPtr odedRegCmds() {
  OdRxObjectPtr p = odrxSysRegistry()->getAt(ODED_REGISTERED_COMMANDS);
  return OdEdCommandStack::cast(p.get());
}
