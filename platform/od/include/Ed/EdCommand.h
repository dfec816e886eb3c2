#pragma once
// Commands of the editor framework and the command stack that holds them.
#include "RxObject.h"
#include "RxDictionary.h"
#include "OdArray.h"
#include <vector>

class OdEdCommandContext;

class ODA_EXPORT OdEdCommand : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommand);
  enum {
    kModal = 0x00000000,
    kTransparent = 0x00000001,
    kUsePickset = 0x00000002,
    kRedraw = 0x00000004,
    kNoUndoMarker = 0x00000008,
  };
  virtual const OdString groupName() const = 0;
  virtual const OdString globalName() const = 0;
  virtual const OdString localName() const { return globalName(); }
  virtual void execute(OdEdCommandContext* ctx) = 0;
  virtual OdInt32 flags() const { return kModal; }
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

class ODA_EXPORT OdEdCommandContext : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommandContext);
};

// Reactor told of commands being added, removed and run.
class ODA_EXPORT OdEdCommandStackReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommandStackReactor);
  virtual void commandAdded(OdEdCommand*) {}
  virtual void commandWillBeRemoved(OdEdCommand*) {}
  virtual void commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
  virtual void commandEnded(OdEdCommand*, OdEdCommandContext*) {}
};

class ODA_EXPORT OdEdCommandStack : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdEdCommandStack);
  // Adds under the command's own group name. Throws OdError(eDuplicateKey) when the group already
  // holds a command of that global name.
  virtual void addCommand(OdEdCommand* cmd);
  // The command of that global name, looked up without regard to case in the given group, or in every
  // group when the group is empty; null when there is none.
  virtual OdEdCommandPtr lookupCmd(const OdString& globalName, const OdString& groupName = OdString()) const;
  // What lookupCmd with flags compares the name with; both: either name.
  enum LookupFlags { kGlobalNames = 1, kLocalNames = 2 };
  // The command whose global name (kGlobalNames) or local name (kLocalNames) is name, without regard
  // to case, in the group or in every group when it is empty; the newest of that name wins.
  OdEdCommandPtr lookupCmd(const OdString& name, int lookupFlags, const OdString& groupName) const;
  virtual void removeCmd(const OdString& groupName, const OdString& globalName);
  virtual void removeCmd(OdEdCommand* cmd);
  virtual void removeGroup(const OdString& groupName);
  // Commands in the order they were added.
  virtual std::vector<OdEdCommandPtr> commands() const;
  virtual OdStringArray groupNames() const;
  // Runs a command and tells the reactors.
  virtual void executeCommand(OdEdCommand* cmd, OdEdCommandContext* ctx);

  void addReactor(OdEdCommandStackReactor* r);
  void removeReactor(OdEdCommandStackReactor* r);

private:
  struct Entry {
    OdString group;
    OdEdCommandPtr cmd;
  };
  std::vector<Entry> m_cmds;
  std::vector<OdSmartPtr<OdEdCommandStackReactor>> m_reactors;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

// The command stack registered in the system registry, or null when the host has none.
ODA_EXPORT OdEdCommandStackPtr odedRegCmds();
