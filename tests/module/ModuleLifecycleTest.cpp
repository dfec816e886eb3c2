// The module's entry points, its single module object, and what initApp and uninitApp put on and
// take off the command stack and the dimension builder.
#include "KyDimCommandsModule.h"
#include "KyCommandContext.h"
#include "KyInputResult.h"
#include "RxDictionary.h"
#include "RxModuleImpl.h"
#include "Ed/EdCommand.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef CKyDimensionBuilder::DimensionType DimType;

// The member table: place, global name, help topic, creator type (0 none), whether the class has a
// creator part at all.
struct Row {
  int position;
  const char* name;
  int help;
  int creatorType;
  bool hasCreatorPart;
};

const Row kTable[] = {
    {1, "_DIM", 1428, 0, false},
    {2, "_DIM1", 1428, 0, false},
    {3, "_EDITDIMENSION", 1430, 0, false},
    {4, "_PARALLELDIMENSION", 1404, 8, true},
    {5, "_ANGLEDIMENSION", 1432, 16, true},
    {6, "_ARCLENGTHDIMENSION", 1431, 0, false},
    {7, "_LINEARDIMENSION", 1401, 4, true},
    {8, "_CENTERMARK", 1409, 0, false},
    {9, "_DIAMETERDIMENSION", 1407, 64, true},
    {10, "_RADIUSDIMENSION", 1408, 128, true},
    {11, "_ORDINATEDIMENSION", 1406, 0, false},
    {12, "_ROTATEDDIMENSION", 1442, 0, true},
    {13, "_BASELINEDIMENSION", 1417, 0, false},
    {14, "_CONTINUEDIMENSION", 1416, 0, false},
    {15, "_GRIPBASELINEDIMENSION", 1416, 0, false},
    {16, "_GRIPCONTINUEDIMENSION", 1416, 0, false},
    {17, "_JOGGEDDIMENSION", 1433, 0, false},
    {18, "_EDITDIMENSIONTEXT", 1434, 0, false},
    {19, "_4POINTANGLEDIMENSION", 1411, 0, true},
    {20, "_3POINTANGLEDIMENSION", 1410, 0, true},
    {21, "_LEADER", 1425, 0, false},
    {22, "_MULTILEADER", 1447, 0, false},
    {23, "_EDITMULTILEADER", 2409, 0, false},
    {24, "_-DIMENSIONSTYLE", 1441, 0, false},
    {25, "_SMARTLEADER", 1426, 0, false},
    {26, "_TOLERANCE", 1424, 0, false},
    {27, "_EDITTOLERANCE", 1427, 0, false},
    {28, "_OVERRIDEDIMENSIONSTYLE", 1436, 0, false},
    {29, "_REBUILDDIMENSION", 1414, 0, false},
    {30, "_HORIZONTALDIMENSION", 1402, 1, true},
    {31, "_VERTICALDIMENSION", 1403, 2, true},
    {32, "_OBLIQUEDIMENSION", 1422, 0, false},
    {33, "_MOVEDIMENSIONTEXT", 1420, 0, false},
    {34, "_ROTATEDIMENSIONTEXT", 1418, 0, false},
    {35, "_RESETDIMENSIONTEXT", 1421, 0, false},
    {36, "_REPLACEDIMENSIONTEXT", 1419, 0, false},
    {37, "_RELATEDIMENSION", 1438, 0, false},
    {38, "_UNRELATEDIMENSION", 1439, 0, false},
    {39, "_VERIFYDIMENSIONS", 1440, 0, false},
    {40, "_OLDDIMENSIONSTYLE", 1435, 0, false},
    {41, "_SMARTDIMENSION", 1444, 256, true},
    {42, "_SPLITDIMENSION", 1446, 0, false},
};

// The order in which the commands go on the stack and come off it again.
const std::vector<std::string> kStackOrder = {
    "_EDITDIMENSION",        "_PARALLELDIMENSION",     "_ANGLEDIMENSION",        "_ARCLENGTHDIMENSION",
    "_LINEARDIMENSION",      "_CENTERMARK",            "_DIAMETERDIMENSION",     "_RADIUSDIMENSION",
    "_ORDINATEDIMENSION",    "_ROTATEDDIMENSION",      "_BASELINEDIMENSION",     "_CONTINUEDIMENSION",
    "_GRIPBASELINEDIMENSION", "_GRIPCONTINUEDIMENSION", "_JOGGEDDIMENSION",      "_EDITDIMENSIONTEXT",
    "_4POINTANGLEDIMENSION", "_3POINTANGLEDIMENSION",  "_-DIMENSIONSTYLE",       "_LEADER",
    "_MULTILEADER",          "_EDITMULTILEADER",       "_TOLERANCE",             "_EDITTOLERANCE",
    "_SMARTLEADER",          "_OVERRIDEDIMENSIONSTYLE", "_REBUILDDIMENSION",     "_HORIZONTALDIMENSION",
    "_VERTICALDIMENSION",    "_OBLIQUEDIMENSION",      "_MOVEDIMENSIONTEXT",     "_ROTATEDIMENSIONTEXT",
    "_RESETDIMENSIONTEXT",   "_REPLACEDIMENSIONTEXT",  "_RELATEDIMENSION",       "_UNRELATEDIMENSION",
    "_VERIFYDIMENSIONS",     "_SMARTDIMENSION",        "_SPLITDIMENSION"};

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
    for (const Row& row : kTable) {
      if (row.hasCreatorPart) {
        auto* c = new OdStaticRxObject<FakeCreator>(row.name, row.help);
        m_commands.emplace_back(c);
        m_list.push_back({row.position, c, c});
      } else {
        auto* c = new OdStaticRxObject<FakeCommand>(row.name, row.help);
        m_commands.emplace_back(c);
        m_list.push_back({row.position, c, nullptr});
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
  EXPECT_EQ(recorder->added, kStackOrder);
  for (const char* hidden : {"_DIM", "_DIM1", "_OLDDIMENSIONSTYLE"})
    EXPECT_TRUE(stack->lookupCmd(OdString(hidden)).isNull()) << hidden;
  // Exactly the eight creator types, each the creator part of its member; "_ROTATEDDIMENSION" and
  // the three- and four-point angular commands have creator parts but are no creators.
  EXPECT_EQ(registeredTypes(), kCreatorTypes);
  for (const Row& row : kTable) {
    if (!row.creatorType) continue;
    EXPECT_EQ(CKyDimensionBuilder::GetCreator(static_cast<DimType>(row.creatorType)), members.creatorAt(row.position))
        << row.name;
  }

  CKyDimCommandsModule::unregisterMembers(members.list());
  EXPECT_EQ(recorder->removed, kStackOrder);
  EXPECT_TRUE(stack->commands().empty());
  EXPECT_TRUE(registeredTypes().empty());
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

TEST(ModuleTable, Rules_StackAndCreatorTypeByPosition) {
  for (const Row& row : kTable) {
    const bool onStack = row.position != 1 && row.position != 2 && row.position != 40;
    EXPECT_EQ(CKyDimCommandsModule::isStackMember(row.position), onStack) << row.name;
    EXPECT_EQ(CKyDimCommandsModule::creatorType(row.position), row.creatorType) << row.name;
  }
}

// The real module: every member built so far sits at its place with its name and help topic, goes
// on the stack and registers its creator as the table says, and goes again at uninitApp.
TEST_F(ModuleLifecycle, RealModule_MembersBuiltSoFarFollowTheTable) {
  CKyDimCommandsModule* module = static_cast<CKyDimCommandsModule*>(odrxCreateModuleObject(nullptr, L"KyDimCommands"));
  // The linear, horizontal, vertical, rotated and aligned commands are built.
  for (int position : {4, 7, 12, 30, 31}) EXPECT_NE(module->member(position), nullptr) << position;
  installStack();
  module->initApp();
  std::vector<std::string> expectedAdded;
  for (const std::string& name : kStackOrder)
    for (const Row& row : kTable)
      if (name == row.name && module->member(row.position)) expectedAdded.push_back(name);
  EXPECT_EQ(recorder->added, expectedAdded);
  for (const Row& row : kTable) {
    CKyCommand* member = module->member(row.position);
    if (!member) continue;
    EXPECT_EQ(member->globalName().toUtf8(), row.name);
    EXPECT_EQ(member->GetHelpId(), row.help) << row.name;
    EXPECT_EQ(!stack->lookupCmd(OdString(row.name)).isNull(), CKyDimCommandsModule::isStackMember(row.position))
        << row.name;
    if (row.creatorType) {
      CKyDimensionCreator* creator = CKyDimensionBuilder::GetCreator(static_cast<DimType>(row.creatorType));
      ASSERT_NE(creator, nullptr) << row.name;
      EXPECT_EQ(dynamic_cast<CKyCommand*>(creator), member) << row.name;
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
