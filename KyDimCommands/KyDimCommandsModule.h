#pragma once
// The module object: it owns one object of every command class of the module, for its whole life,
// and puts them on the host's command stack (and eight of them with the dimension builder) in
// initApp, taking them away again in uninitApp.
//
// Members are held by value, in the order of the member table (KyDimMemberTable.h): they are built
// 1 to 42 and destroyed 42 to 1. Each is an OdStaticRxObject, so the command stack and the builder
// hold plain pointers into this object and nothing is ever freed through reference counting. A row
// marked absent has no member yet. Adding a command class: see KyDimMemberTable.h.
#include "KyCommand.h"
#include "KyCommandDimA3P.h"
#include "KyCommandDimA4P.h"
#include "KyCommandDim.h"
#include "KyCommandDim1.h"
#include "KyCommandDimAlign.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimBaseline.h"
#include "KyCommandDimCenter.h"
#include "KyCommandDimDiameter.h"
#include "KyCommandDimOrdinate.h"
#include "KyCommandDimDisassociate.h"
#include "KyCommandDimEdit.h"
#include "KyCommandDimHor.h"
#include "KyCommandDimJogged.h"
#include "KyCommandDimLinear.h"
#include "KyCommandDimRadius.h"
#include "KyCommandDimReassociate.h"
#include "KyCommandDimOverride.h"
#include "KyCommandDimStyle.h"
#include "KyCommandDimUpd.h"
#include "KyCommandDimRegen.h"
#include "KyCommandDimRotated.h"
#include "KyCommandDimTEdit.h"
#include "KyCommandDimthome.h"
#include "KyCommandDimtmove.h"
#include "KyCommandDimtnew.h"
#include "KyCommandDimtrot.h"
#include "KyCommandDimSplit.h"
#include "KyCommandDimVer.h"
#include "KyCommandDimobl.h"
#include "KyCommandLeader.h"
#include "KyQtCommandQLeader.h"
#include "KyCommandMLeader.h"
#include "KyCommandMLeaderEdit.h"
#include "KyQtCommandTol.h"
#include "KyQtCommandDimStyle.h"
#include "KyHVCommandSmartDim.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreator.h"
#include "KyDimMemberTable.h"
#include "RxModule.h"
#include "RxObject.h"
#include <type_traits>
#include <vector>

class CKyDimCommandsModule : public OdRxModule {
public:
  // A member built so far: its place in the member table and its command; creator is its
  // CKyDimensionCreator part, or null for a class without one.
  struct Member {
    int position;
    CKyCommand* command;
    CKyDimensionCreator* creator;
  };
  typedef std::vector<Member> MemberList;

  CKyDimCommandsModule();
  ~CKyDimCommandsModule() override;

  // With a command stack: adds the members to it and registers the creators. Without one: nothing.
  void initApp() override;
  // Removes this module's creators from the builder (also without a command stack, so the builder
  // never keeps pointers into a module that is about to be freed), then, with a stack, the commands.
  void uninitApp() override;

  // The members built so far, in table order.
  MemberList memberList();
  // The member at a place of the table (1 to 42); null when its class is not built yet.
  CKyCommand* member(int position);
  // The member of a class of the table; null when it is not built yet.
  template <class T>
  CKyCommand* member() {
    return member(kydim::MemberOf<T>::position);
  }

  // What initApp and uninitApp do with a list of members.
  static void registerMembers(const MemberList& members);
  static void unregisterMembers(const MemberList& members);

  // The member of a global name that goes on no command stack ("_DIM", "_DIM1",
  // "_OLDDIMENSIONSTYLE"), as the host reaches it; null when there is none or it is not built yet.
  static CKyCommand* offStackMember(const MemberList& members, const OdString& globalName);

private:
  template <class T>
  static Member entry(int position, T& command) {
    CKyDimensionCreator* creator = nullptr;
    if constexpr (std::is_base_of<CKyDimensionCreator, T>::value) creator = &command;
    return Member{position, &command, creator};
  }

  // One member per row marked built, named after its position (m_member7 is the linear command).
#define KY_DIM_FIELD(position, Class, state, ...) KY_DIM_FIELD_##state(position, Class)
#define KY_DIM_FIELD_built(position, Class) OdStaticRxObject<Class> m_member##position;
#define KY_DIM_FIELD_absent(position, Class)
  KY_DIM_MEMBERS(KY_DIM_FIELD)
#undef KY_DIM_FIELD
#undef KY_DIM_FIELD_built
#undef KY_DIM_FIELD_absent
};

// The module object of this library (OdRxModule* g_pSingletonModule, declared in RxModuleImpl.h)
// is defined in KyDimCommandsModule.cpp, with the three entry points.
#define KYDIM_EXPORT __attribute__((visibility("default")))
extern "C" KYDIM_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const wchar_t* moduleName);
extern "C" KYDIM_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch);
KYDIM_EXPORT void deleteModuleObject();
// The host's way to the commands that are on no command stack: the current module object's
// off-stack member of that global name, or null. Not one of the three entry points; a host that
// does not find it reaches no off-stack command.
extern "C" KYDIM_EXPORT OdEdCommand* kyOffStackCommand(const wchar_t* globalName);
// The host's way to a command's context menu: a new context for the command of that global name
// ("_SMARTDIMENSION": a CKySmartDimUIContext), owned by the caller and set up by it; null for a
// command without one. The module keeps and registers none.
class CKyUIContext;
extern "C" KYDIM_EXPORT CKyUIContext* kyCreateUIContext(const wchar_t* globalName);
