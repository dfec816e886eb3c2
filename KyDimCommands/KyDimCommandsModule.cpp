#include "KyDimCommandsModule.h"
#include "RxModuleImpl.h"
#include "Ed/EdCommand.h"
#include <algorithm>
#include <iterator>

OdRxModule* g_pSingletonModule = nullptr;

namespace {

typedef CKyDimensionBuilder::DimensionType DimType;

// Positions of the members that go on the command stack, in the order they are added (and removed).
// "_-DIMENSIONSTYLE" follows "_3POINTANGLEDIMENSION" and "_SMARTLEADER" follows "_EDITTOLERANCE";
// 1, 2 and 40 ("_DIM", "_DIM1", "_OLDDIMENSIONSTYLE") are never added.
constexpr int kStackOrder[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 21,
                               22, 23, 26, 27, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42};

struct CreatorSlot {
  int position;
  DimType type;
};

// The creators in the order they are registered. "_ROTATEDDIMENSION" (12) and the three-point and
// four-point angular commands have creator parts but are not registered.
constexpr CreatorSlot kCreatorRegistration[] = {
    {4, CKyDimensionBuilder::kAligned},   {30, CKyDimensionBuilder::kHorizontal},
    {31, CKyDimensionBuilder::kVertical}, {7, CKyDimensionBuilder::kLinear},
    {5, CKyDimensionBuilder::kAngular},   {9, CKyDimensionBuilder::kDiameter},
    {10, CKyDimensionBuilder::kRadius},   {41, CKyDimensionBuilder::kSmart},
};

// The creator types in the order they are removed.
constexpr DimType kCreatorRemoval[] = {CKyDimensionBuilder::kAngular,  CKyDimensionBuilder::kAligned,
                                       CKyDimensionBuilder::kHorizontal, CKyDimensionBuilder::kVertical,
                                       CKyDimensionBuilder::kLinear,   CKyDimensionBuilder::kRadius,
                                       CKyDimensionBuilder::kDiameter, CKyDimensionBuilder::kSmart};

const CKyDimCommandsModule::Member* findMember(const CKyDimCommandsModule::MemberList& members, int position) {
  auto it = std::find_if(members.begin(), members.end(),
                         [position](const CKyDimCommandsModule::Member& m) { return m.position == position; });
  return it == members.end() ? nullptr : &*it;
}

int positionOfType(DimType type) {
  for (const CreatorSlot& slot : kCreatorRegistration)
    if (slot.type == type) return slot.position;
  return 0;
}

}  // namespace

CKyDimCommandsModule::CKyDimCommandsModule() = default;
CKyDimCommandsModule::~CKyDimCommandsModule() = default;

CKyDimCommandsModule::MemberList CKyDimCommandsModule::memberList() {
  // One entry per member built so far, in table order; see the member table in the header.
  return MemberList{
      entry(4, m_dimAlign),
      entry(7, m_dimLinear),
      entry(12, m_dimRotated),
      entry(30, m_dimHor),
      entry(31, m_dimVer),
  };
}

CKyCommand* CKyDimCommandsModule::member(int position) {
  const MemberList members = memberList();
  const Member* m = findMember(members, position);
  return m ? m->command : nullptr;
}

bool CKyDimCommandsModule::isStackMember(int position) {
  return std::find(std::begin(kStackOrder), std::end(kStackOrder), position) != std::end(kStackOrder);
}

int CKyDimCommandsModule::creatorType(int position) {
  for (const CreatorSlot& slot : kCreatorRegistration)
    if (slot.position == position) return slot.type;
  return 0;
}

void CKyDimCommandsModule::initApp() { registerMembers(memberList()); }

void CKyDimCommandsModule::uninitApp() { unregisterMembers(memberList()); }

void CKyDimCommandsModule::registerMembers(const MemberList& members) {
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return;
  for (int position : kStackOrder)
    if (const Member* m = findMember(members, position)) stack->addCommand(m->command);
  for (const CreatorSlot& slot : kCreatorRegistration) {
    const Member* m = findMember(members, slot.position);
    if (m && m->creator) CKyDimensionBuilder::SetCreator(m->creator, slot.type);
  }
}

void CKyDimCommandsModule::unregisterMembers(const MemberList& members) {
  // Only the builder's creators that are members of this module go: a creator of another module
  // registered under the same type stays.
  for (DimType type : kCreatorRemoval) {
    const Member* m = findMember(members, positionOfType(type));
    if (m && m->creator && CKyDimensionBuilder::GetCreator(type) == m->creator) CKyDimensionBuilder::RemoveCreator(type);
  }
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull()) return;
  for (int position : kStackOrder)
    if (const Member* m = findMember(members, position)) stack->removeCmd(m->command);
}

extern "C" OdRxModule* odrxCreateModuleObject(void* sysData, const wchar_t* moduleName) {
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

void deleteModuleObject() { g_pSingletonModule = nullptr; }
