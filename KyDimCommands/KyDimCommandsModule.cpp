/*
 * Puts the module's dimension commands on the host's command stack and its creators with the
 * dimension builder, and takes both away again. The work runs on a list that memberList() builds
 * afresh from the member table; initApp and uninitApp pass it to static functions that pick
 * entries by stack rank or creator type. The exported C functions create the module object, kept
 * in g_pSingletonModule, and answer the host's requests for off-stack commands and context menus.
 * While that pointer is null, off-stack lookups give null.
 */
#include "KyDimCommandsModule.h"
#include "KySmartDimUIContext.h"
#include "RxModuleImpl.h"
#include "Ed/EdCommand.h"
#include <algorithm>
#include <vector>

OdRxModule* g_pSingletonModule = nullptr;

namespace {

typedef CKyDimensionBuilder::DimensionType DimType;

const CKyDimCommandsModule::Member* findMember(const CKyDimCommandsModule::MemberList& members, int position) {
  // The result points into the caller's list, so it is valid only while that list lives unchanged.
  auto it = std::find_if(members.begin(), members.end(),
                         [position](const CKyDimCommandsModule::Member& m) { return m.position == position; });
  return it == members.end() ? nullptr : &*it;
}

// The members that go on the command stack, in the order of their stack ranks.
std::vector<const CKyDimCommandsModule::Member*> stackMembers(const CKyDimCommandsModule::MemberList& members) {
  // Ranks are used as indexes, so they must lie between 1 and kMemberCount and be unique: a
  // repeated rank would overwrite the earlier entry. Slot 0 stays null because rank 0 means off
  // the stack. With ranks 3, 0 and 1, slots 1 and 3 are filled, and the result is two pointers,
  // rank 1 first.
  std::vector<const CKyDimCommandsModule::Member*> ranked(kydim::kMemberCount + 1, nullptr);
  for (const CKyDimCommandsModule::Member& m : members)
    if (const KyDimMemberRow* row = kydim::memberRow(m.position))
      if (row->stackRank != 0) ranked[static_cast<size_t>(row->stackRank)] = &m;
  ranked.erase(std::remove(ranked.begin(), ranked.end(), nullptr), ranked.end());
  return ranked;
}

// The member registered under a creator type, when it is built and has a creator part.
CKyDimensionCreator* creatorOf(const CKyDimCommandsModule::MemberList& members, DimType type) {
  const KyDimMemberRow* row = kydim::creatorRow(type);
  const CKyDimCommandsModule::Member* m = row ? findMember(members, row->position) : nullptr;
  return m ? m->creator : nullptr;
}

}  // namespace

CKyDimCommandsModule::CKyDimCommandsModule() = default;
CKyDimCommandsModule::~CKyDimCommandsModule() = default;

CKyDimCommandsModule::MemberList CKyDimCommandsModule::memberList() {
  MemberList members;
// The state word of a row selects the macro: a built row 7 becomes push_back(entry(7, m_member7)).
// An absent row must expand to nothing, since it has no field to name.
#define KY_DIM_ENTRY(position, Class, state, ...) KY_DIM_ENTRY_##state(position)
#define KY_DIM_ENTRY_built(position) members.push_back(entry(position, m_member##position));
#define KY_DIM_ENTRY_absent(position)
  KY_DIM_MEMBERS(KY_DIM_ENTRY)
#undef KY_DIM_ENTRY
#undef KY_DIM_ENTRY_built
#undef KY_DIM_ENTRY_absent
  return members;
}

CKyCommand* CKyDimCommandsModule::member(int position) {
  const MemberList members = memberList();
  const Member* m = findMember(members, position);
  // The command is a field of the module, so the pointer outlives the local list.
  return m ? m->command : nullptr;
}

CKyCommand* CKyDimCommandsModule::offStackMember(const MemberList& members, const OdString& globalName) {
  for (const Member& m : members) {
    const KyDimMemberRow* row = kydim::memberRow(m.position);
    // Letter case is ignored, and the name of a command that has a stack rank gives null here.
    if (row && row->stackRank == 0 && m.command->globalName().iCompare(globalName) == 0) return m.command;
  }
  return nullptr;
}

void CKyDimCommandsModule::initApp() { registerMembers(memberList()); }

void CKyDimCommandsModule::uninitApp() { unregisterMembers(memberList()); }

void CKyDimCommandsModule::registerMembers(const MemberList& members) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return;
  for (const Member* m : stackMembers(members)) stack->addCommand(m->command);
  for (DimType type : kydim::kCreatorRegistrationOrder)
    if (CKyDimensionCreator* creator = creatorOf(members, type)) CKyDimensionBuilder::SetCreator(creator, type);
}

void CKyDimCommandsModule::unregisterMembers(const MemberList& members) {
  // Only the builder's creators that are members of this module go: a creator of another module
  // registered under the same type stays.
  for (DimType type : kydim::kCreatorRemovalOrder) {
    CKyDimensionCreator* creator = creatorOf(members, type);
    if (creator && CKyDimensionBuilder::GetCreator(type) == creator) CKyDimensionBuilder::RemoveCreator(type);
  }
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return;
  for (const Member* m : stackMembers(members)) stack->removeCmd(m->command);
}

extern "C" OdRxModule* odrxCreateModuleObject(void* sysData, const wchar_t* moduleName) {
  // A repeated call returns the existing object and ignores both arguments.
  if (g_pSingletonModule != nullptr) return g_pSingletonModule;
  const OdString name(moduleName ? moduleName : L"");
  g_pSingletonModule = OdRxMacModule<CKyDimCommandsModule, CKyDimCommandsModule>::createModule(sysData, name);
  return g_pSingletonModule;
}

extern "C" void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch) {
  major = 4;
  minor = 1;
  build = 1;
  patch = 0;
}

// Only clears the pointer and frees nothing; the next odrxCreateModuleObject call then creates a
// new object.
void deleteModuleObject() { g_pSingletonModule = nullptr; }

extern "C" CKyUIContext* kyCreateUIContext(const wchar_t* globalName) {
  if (!globalName) return nullptr;
  CKyString name(globalName);
  if (name.equalNoCase(CKyString("_SMARTDIMENSION")) || name.equalNoCase(CKyString("SMARTDIMENSION")))
    return new CKySmartDimUIContext();
  return nullptr;
}

extern "C" OdEdCommand* kyOffStackCommand(const wchar_t* globalName) {
  // The cast relies on the pointer being set only by odrxCreateModuleObject, which builds the
  // object from this class.
  auto* module = static_cast<CKyDimCommandsModule*>(g_pSingletonModule);
  if (!module || !globalName) return nullptr;
  return CKyDimCommandsModule::offStackMember(module->memberList(), OdString(globalName));
}
