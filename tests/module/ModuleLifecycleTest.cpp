// The module's entry points, its single module object, and what initApp and uninitApp put on and
// take off the command stack and the dimension builder.
#include "KyDimCommandsModule.h"
#include "KyCommandContext.h"
#include "KyInputResult.h"
#include "RxDictionary.h"
#include "RxModuleImpl.h"
#include "Ed/EdCommand.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef CKyDimensionBuilder::DimensionType DimType;

// The orders the module must keep, as positions of the member table: the stack gets 3 to 20, then
// 24, 21 to 23, 26, 27, 25, 28 to 39, 41 and 42 (and gives them back in that same order).
const std::vector<int> kStackOrder = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 21,
                                      22, 23, 26, 27, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42};
// The classes with a creator part, whether registered as creators or not (12, 19 and 20 are not).
const std::vector<int> kCreatorParts = {4, 5, 7, 9, 10, 12, 19, 20, 30, 31, 41};

const KyDimMemberRow& row(int position) { return *kydim::memberRow(position); }
std::string nameOf(const KyDimMemberRow& r) { return OdString(r.globalName).toUtf8(); }

std::vector<std::string> namesOf(const std::vector<int>& positions) {
  std::vector<std::string> names;
  for (int position : positions) names.push_back(nameOf(row(position)));
  return names;
}

const DimType kAllTypes[] = {CKyDimensionBuilder::kHorizontal, CKyDimensionBuilder::kVertical,
                             CKyDimensionBuilder::kLinear,     CKyDimensionBuilder::kAligned,
                             CKyDimensionBuilder::kAngular,    CKyDimensionBuilder::kDiameter,
                             CKyDimensionBuilder::kRadius,     CKyDimensionBuilder::kSmart};

class FakeCommand : public CKyCommand {
public:
  FakeCommand(const char* name, int help) : m_name(name), m_help(help) {}
  const OdString globalName() const override { return OdString(m_name.c_str()); }
  int Execute(CKyCommandContext*) override { return kResultNormal; }
  int GetHelpId() const override { return m_help; }

private:
  std::string m_name;
  int m_help;
};

class FakeCreator : public FakeCommand, public CKyDimensionCreator {
public:
  using FakeCommand::FakeCommand;
  int CreateDimension(CKyCommandContext*, IKyDimensionCreationFilter*) override { return kResultNormal; }
};

// One fake command per place of the member table, with a creator part where the real class has one.
class FakeMembers {
public:
  FakeMembers() {
    for (const KyDimMemberRow& r : kydim::kMemberRows) {
      const std::string name = nameOf(r);
      if (std::count(kCreatorParts.begin(), kCreatorParts.end(), r.position)) {
        auto* c = new OdStaticRxObject<FakeCreator>(name.c_str(), r.helpTopic);
        m_commands.emplace_back(c);
        m_list.push_back({r.position, c, c});
      } else {
        auto* c = new OdStaticRxObject<FakeCommand>(name.c_str(), r.helpTopic);
        m_commands.emplace_back(c);
        m_list.push_back({r.position, c, nullptr});
      }
    }
  }
  const CKyDimCommandsModule::MemberList& list() const { return m_list; }
  CKyDimensionCreator* creatorAt(int position) const { return m_list[static_cast<size_t>(position - 1)].creator; }

private:
  std::vector<std::unique_ptr<CKyCommand>> m_commands;
  CKyDimCommandsModule::MemberList m_list;
};

// Records the names of the commands the stack is told of.
class StackRecorder : public OdEdCommandStackReactor {
public:
  void commandAdded(OdEdCommand* cmd) override { added.push_back(cmd->globalName().toUtf8()); }
  void commandWillBeRemoved(OdEdCommand* cmd) override {
    removed.push_back(cmd->globalName().toUtf8());
  }
  std::vector<std::string> added, removed;
};

class ModuleLifecycle : public ::testing::Test {
protected:
  void TearDown() override {
    dropStack();
    for (DimType type : kAllTypes) CKyDimensionBuilder::RemoveCreator(type);
  }
  void installStack() {
    stack = OdEdCommandStack::createObject();
    recorder = OdSmartPtr<StackRecorder>(new StackRecorder());
    stack->addReactor(recorder);
    odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, stack.get());
  }
  static void dropStack() { odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS); }
  static std::vector<int> registeredTypes() {
    std::vector<int> types;
    for (DimType type : kAllTypes)
      if (CKyDimensionBuilder::GetCreator(type)) types.push_back(type);
    return types;
  }

  // Declared first, so the stack that holds them goes before they do.
  FakeMembers members;
  OdEdCommandStackPtr stack;
  OdSmartPtr<StackRecorder> recorder;
};

const std::vector<int> kCreatorTypes = {1, 2, 4, 8, 16, 64, 128, 256};

}  // namespace

TEST_F(ModuleLifecycle, EntryPoints_OneModuleObjectUntilItIsForgotten) {
  int sysData = 0, other = 0;
  OdRxModule* first = odrxCreateModuleObject(&sysData, L"KyDimCommands");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(odrxCreateModuleObject(&other, L"another name"), first);
  EXPECT_EQ(odrxCreateModuleObject(nullptr, nullptr), first);
  EXPECT_EQ(first->sysData(), &sysData);
  EXPECT_EQ(first->moduleName().toUtf8(), "KyDimCommands");
  EXPECT_EQ(first->numRefs(), 0);

  // Forgetting the object neither destroys nor releases it; the next creation builds a new one.
  deleteModuleObject();
  OdRxModule* second = odrxCreateModuleObject(&other, L"second");
  EXPECT_NE(second, first);
  EXPECT_EQ(first->sysData(), &sysData);
  EXPECT_EQ(first->moduleName().toUtf8(), "KyDimCommands");

  // deleteModule forgets whichever object is current and frees the one it is called on.
  first->deleteModule();
  EXPECT_NE(odrxCreateModuleObject(nullptr, L"third"), second);
  g_pSingletonModule->deleteModule();
  second->deleteModule();
  EXPECT_EQ(g_pSingletonModule, nullptr);
}

TEST_F(ModuleLifecycle, EntryPoints_ApiVersionIs4110) {
  int v[4] = {-1, -1, -1, -1};
  odrxGetAPIVersion(v[0], v[1], v[2], v[3]);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{4, 1, 1, 0}));
}

TEST_F(ModuleLifecycle, Registration_WithAStack_AddsInTableOrderAndRemovesInTheSameOrder) {
  installStack();
  CKyDimCommandsModule::registerMembers(members.list());
  EXPECT_EQ(recorder->added, namesOf(kStackOrder));
  for (const char* hidden : {"_DIM", "_DIM1", "_OLDDIMENSIONSTYLE"})
    EXPECT_TRUE(stack->lookupCmd(OdString(hidden)).isNull()) << hidden;
  // Exactly the eight creator types, each the creator part of its member; "_ROTATEDDIMENSION" and
  // the three- and four-point angular commands have creator parts but are no creators.
  EXPECT_EQ(registeredTypes(), kCreatorTypes);
  const std::vector<std::pair<DimType, int>> creators = {
      {CKyDimensionBuilder::kHorizontal, 30}, {CKyDimensionBuilder::kVertical, 31}, {CKyDimensionBuilder::kLinear, 7},
      {CKyDimensionBuilder::kAligned, 4},     {CKyDimensionBuilder::kAngular, 5},   {CKyDimensionBuilder::kDiameter, 9},
      {CKyDimensionBuilder::kRadius, 10},     {CKyDimensionBuilder::kSmart, 41}};
  for (const auto& c : creators)
    EXPECT_EQ(CKyDimensionBuilder::GetCreator(c.first), members.creatorAt(c.second)) << c.second;

  CKyDimCommandsModule::unregisterMembers(members.list());
  EXPECT_EQ(recorder->removed, namesOf(kStackOrder));
  EXPECT_TRUE(stack->commands().empty());
  EXPECT_TRUE(registeredTypes().empty());
}

// The three commands on no stack are still reachable by their names, the others only through the stack.
TEST_F(ModuleLifecycle, OffStackMembers_FoundByGlobalNameOnlyForTheThreeHiddenCommands) {
  const std::vector<int> hidden = {1, 2, 40};
  for (const KyDimMemberRow& r : kydim::kMemberRows) {
    const bool offStack = std::count(hidden.begin(), hidden.end(), r.position) > 0;
    CKyCommand* found = CKyDimCommandsModule::offStackMember(members.list(), OdString(r.globalName));
    EXPECT_EQ(found, offStack ? members.list()[static_cast<size_t>(r.position - 1)].command : nullptr) << r.position;
  }
  EXPECT_EQ(CKyDimCommandsModule::offStackMember(members.list(), OdString("_dim1")), members.list()[1].command);
  EXPECT_EQ(CKyDimCommandsModule::offStackMember(members.list(), OdString("_NOSUCHCOMMAND")), nullptr);
  // The real module: the host's query finds the classic DIM commands, never a stack member.
  odrxCreateModuleObject(nullptr, L"KyDimCommands");
  ASSERT_NE(kyOffStackCommand(L"_DIM"), nullptr);
  EXPECT_EQ(kyOffStackCommand(L"_DIM")->globalName(), OdString(L"_DIM"));
  EXPECT_EQ(kyOffStackCommand(L"_dim1")->globalName(), OdString(L"_DIM1"));
  EXPECT_EQ(kyOffStackCommand(L"_LINEARDIMENSION"), nullptr);
  EXPECT_EQ(kyOffStackCommand(nullptr), nullptr);
  g_pSingletonModule->deleteModule();
}

TEST_F(ModuleLifecycle, Registration_WithoutAStack_RegistersNothing) {
  CKyDimCommandsModule::registerMembers(members.list());
  EXPECT_TRUE(registeredTypes().empty());
  installStack();
  EXPECT_TRUE(stack->commands().empty());
}

// The builder must not keep pointers into a module that is about to be freed, even when the host
// has dropped its command stack by the time the module is uninitialised.
TEST_F(ModuleLifecycle, Unregistration_WithoutAStack_StillRemovesTheCreators) {
  installStack();
  CKyDimCommandsModule::registerMembers(members.list());
  dropStack();
  CKyDimCommandsModule::unregisterMembers(members.list());
  EXPECT_TRUE(registeredTypes().empty());
  EXPECT_TRUE(recorder->removed.empty());
  EXPECT_EQ(stack->commands().size(), kStackOrder.size());
}

TEST_F(ModuleLifecycle, Unregistration_LeavesACreatorOfAnotherModuleInPlace) {
  OdStaticRxObject<FakeCreator> foreign("_FOREIGN", 0);
  installStack();
  CKyDimCommandsModule::registerMembers(members.list());
  CKyDimensionBuilder::SetCreator(&foreign, CKyDimensionBuilder::kAligned);
  CKyDimCommandsModule::unregisterMembers(members.list());
  EXPECT_EQ(registeredTypes(), (std::vector<int>{CKyDimensionBuilder::kAligned}));
  EXPECT_EQ(CKyDimensionBuilder::GetCreator(CKyDimensionBuilder::kAligned), &foreign);
}

// The help topics that do not follow from the order of the table.
TEST(ModuleTable, HelpTopics_SharedAndOddNumbers) {
  const std::vector<std::pair<int, int>> topics = {{1, 1428}, {2, 1428}, {8, 1409},  {13, 1417}, {14, 1416},
                                                   {15, 1416}, {16, 1416}, {23, 2409}, {41, 1444}, {7, 1401}};
  for (const auto& t : topics) EXPECT_EQ(row(t.first).helpTopic, t.second) << nameOf(row(t.first));
}

// The real module: every member built so far sits at its place with its name and help topic, goes
// on the stack and registers its creator as the table says, and goes again at uninitApp.
TEST_F(ModuleLifecycle, RealModule_MembersBuiltSoFarFollowTheTable) {
  CKyDimCommandsModule* module = static_cast<CKyDimCommandsModule*>(odrxCreateModuleObject(nullptr, L"KyDimCommands"));
  // The linear, horizontal, vertical, rotated and aligned commands are built; rows not built yet
  // have no member.
  for (int position : {4, 7, 12, 30, 31}) EXPECT_TRUE(row(position).built) << position;
  for (const KyDimMemberRow& r : kydim::kMemberRows)
    EXPECT_EQ(module->member(r.position) != nullptr, r.built) << r.className;
  EXPECT_EQ(module->member<CKyCommandDimLinear>(), module->member(7));
  installStack();
  module->initApp();
  std::vector<std::string> expectedAdded;
  for (int position : kStackOrder)
    if (module->member(position)) expectedAdded.push_back(nameOf(row(position)));
  EXPECT_EQ(recorder->added, expectedAdded);
  for (const KyDimMemberRow& r : kydim::kMemberRows) {
    CKyCommand* member = module->member(r.position);
    if (!member) continue;
    const std::string name = nameOf(r);
    EXPECT_EQ(member->globalName().toUtf8(), name);
    EXPECT_EQ(member->GetHelpId(), r.helpTopic) << name;
    const bool onStack = std::count(kStackOrder.begin(), kStackOrder.end(), r.position) != 0;
    EXPECT_EQ(!stack->lookupCmd(OdString(r.globalName)).isNull(), onStack) << name;
    if (r.creatorType) {
      CKyDimensionCreator* creator = CKyDimensionBuilder::GetCreator(static_cast<DimType>(r.creatorType));
      ASSERT_NE(creator, nullptr) << name;
      EXPECT_EQ(dynamic_cast<CKyCommand*>(creator), member) << name;
    }
  }
  module->uninitApp();
  EXPECT_EQ(recorder->removed, expectedAdded);
  EXPECT_TRUE(registeredTypes().empty());
  module->deleteModule();
  EXPECT_EQ(g_pSingletonModule, nullptr);
}

// Members 12, 30 and 31 start as the linear command does, with its host command flags.
TEST_F(ModuleLifecycle, RealModule_RotatedHorizontalVerticalCarryTheLinearFlags) {
  CKyDimCommandsModule* module = static_cast<CKyDimCommandsModule*>(odrxCreateModuleObject(nullptr, L"KyDimCommands"));
  CKyCommand* linear = module->member(7);
  for (int position : {12, 30, 31}) {
    CKyCommand* member = module->member(position);
    if (!linear || !member) continue;
    EXPECT_EQ(member->flags(), linear->flags()) << position;
  }
  module->deleteModule();
}

// The leader, tolerance and multileader commands hand the host the command flags their
// constructors give: none for the leader, 1 for the quick leader and the tolerance frame, 1 and 2
// for its edit, 0x2000 for the multileader and 2 for its edit.
TEST_F(ModuleLifecycle, RealModule_LeaderAndMultileaderCommandsCarryTheirHostFlags) {
  CKyDimCommandsModule* module = static_cast<CKyDimCommandsModule*>(odrxCreateModuleObject(nullptr, L"KyDimCommands"));
  const struct {
    int position;
    OdInt32 flags;
  } cases[] = {{21, 0}, {25, 1}, {26, 1}, {27, 1 | 2}, {22, 0x2000}, {23, 2}};
  for (const auto& c : cases) {
    CKyCommand* member = module->member(c.position);
    ASSERT_NE(member, nullptr) << c.position;
    EXPECT_EQ(member->flags(), c.flags) << nameOf(row(c.position));
  }
  module->deleteModule();
}
