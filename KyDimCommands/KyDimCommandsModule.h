#pragma once
// The module object: it owns one object of every command class of the module, for its whole life,
// and puts them on the host's command stack (and eight of them with the dimension builder) in
// initApp, taking them away again in uninitApp.
//
// Members are held by value, in the order of the member table below: they are built 1 to 42 and
// destroyed 42 to 1. Each is an OdStaticRxObject, so the command stack and the builder hold plain
// pointers into this object and nothing is ever freed through reference counting.
//
// Adding a command class: declare its member at its place in the table below (replacing the
// comment of that place) and list it at the same place in memberList() in KyDimCommandsModule.cpp.
// Whether it goes on the stack and which creator type it has follow from its position.
#include "KyCommand.h"
#include "KyCommandDimAlign.h"
#include "KyCommandDimHor.h"
#include "KyCommandDimLinear.h"
#include "KyCommandDimRotated.h"
#include "KyCommandDimVer.h"
#include "KyDimensionBuilder.h"
#include "KyDimensionCreator.h"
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

  // What initApp and uninitApp do with a list of members.
  static void registerMembers(const MemberList& members);
  static void unregisterMembers(const MemberList& members);

  // The table's rules by position: on the command stack or not, and the creator type (0 for none).
  static bool isStackMember(int position);
  static int creatorType(int position);

private:
  template <class T>
  static Member entry(int position, T& command) {
    CKyDimensionCreator* creator = nullptr;
    if constexpr (std::is_base_of<CKyDimensionCreator, T>::value) creator = &command;
    return Member{position, &command, creator};
  }

  // The member table, in construction order (global name, help topic, creator type, stack):
  //  1 CKyCommandDim              "_DIM"                    1428         no stack
  //  2 CKyCommandDim1             "_DIM1"                   1428         no stack
  //  3 CKyCommandDimEdit          "_EDITDIMENSION"          1430
  //  4 CKyCommandDimAlign         "_PARALLELDIMENSION"      1404  creator 8 (aligned)
  //  5 CKyCommandDimAngular       "_ANGLEDIMENSION"         1432  creator 16 (angular)
  //  6 CKyCommandDimArc           "_ARCLENGTHDIMENSION"     1431
  //  7 CKyCommandDimLinear        "_LINEARDIMENSION"        1401  creator 4 (linear)
  //  8 CKyCommandDimCenter        "_CENTERMARK"             1409
  //  9 CKyCommandDimDiameter      "_DIAMETERDIMENSION"      1407  creator 64 (diameter)
  // 10 CKyCommandDimRadius        "_RADIUSDIMENSION"        1408  creator 128 (radius)
  // 11 CKyCommandDimOrdinate      "_ORDINATEDIMENSION"      1406
  // 12 CKyCommandDimRotated       "_ROTATEDDIMENSION"       1442  (creator part, not registered)
  // 13 CKyCommandDimBaseline      "_BASELINEDIMENSION"      1417
  // 14 CKyCommandDimContinue      "_CONTINUEDIMENSION"      1416
  // 15 CKyCommandGripDimBaseline  "_GRIPBASELINEDIMENSION"  1416
  // 16 CKyCommandGripDimContinue  "_GRIPCONTINUEDIMENSION"  1416
  // 17 CKyCommandDimJogged        "_JOGGEDDIMENSION"        1433
  // 18 CKyCommandDimTEdit         "_EDITDIMENSIONTEXT"      1434
  // 19 CKyCommandDimA4P           "_4POINTANGLEDIMENSION"   1411
  // 20 CKyCommandDimA3P           "_3POINTANGLEDIMENSION"   1410
  // 21 CKyCommandLeader           "_LEADER"                 1425
  // 22 CKyCommandMLeader          "_MULTILEADER"            1447
  // 23 CKyCommandMLeaderEdit      "_EDITMULTILEADER"        2409
  // 24 CKyCommandDimStyle         "_-DIMENSIONSTYLE"        1441
  // 25 CKyQtCommandQLeader        "_SMARTLEADER"            1426
  // 26 CKyQtCommandTol            "_TOLERANCE"              1424
  // 27 CKyQtCommandTolEdit        "_EDITTOLERANCE"          1427
  // 28 CKyCommandDimOverride      "_OVERRIDEDIMENSIONSTYLE" 1436
  // 29 CKyCommandDimUpd           "_REBUILDDIMENSION"       1414
  // 30 CKyCommandDimHor           "_HORIZONTALDIMENSION"    1402  creator 1 (horizontal)
  // 31 CKyCommandDimVer           "_VERTICALDIMENSION"      1403  creator 2 (vertical)
  // 32 CKyCommandDimobl           "_OBLIQUEDIMENSION"       1422
  // 33 CKyCommandDimtmove         "_MOVEDIMENSIONTEXT"      1420
  // 34 CKyCommandDimtrot          "_ROTATEDIMENSIONTEXT"    1418
  // 35 CKyCommandDimthome         "_RESETDIMENSIONTEXT"     1421
  // 36 CKyCommandDimtnew          "_REPLACEDIMENSIONTEXT"   1419
  // 37 CKyCommandDimReassociate   "_RELATEDIMENSION"        1438
  // 38 CKyCommandDimDisassociate  "_UNRELATEDIMENSION"      1439
  // 39 CKyCommandDimRegen         "_VERIFYDIMENSIONS"       1440
  // 40 CKyQtCommandDimStyle       "_OLDDIMENSIONSTYLE"      1435         no stack
  // 41 CKyHVCommandSmartDim       "_SMARTDIMENSION"         1444  creator 256 (smart)
  // 42 CKyCommandDimSplit         "_SPLITDIMENSION"         1446
  //
  // The members built so far, each at its place (a class not built yet has only its comment):
  OdStaticRxObject<CKyCommandDimAlign> m_dimAlign;  // #4
  OdStaticRxObject<CKyCommandDimLinear> m_dimLinear;  // #7
  OdStaticRxObject<CKyCommandDimRotated> m_dimRotated;  // #12
  OdStaticRxObject<CKyCommandDimHor> m_dimHor;  // #30
  OdStaticRxObject<CKyCommandDimVer> m_dimVer;  // #31
};

// The module object of this library (OdRxModule* g_pSingletonModule, declared in RxModuleImpl.h)
// is defined in KyDimCommandsModule.cpp, with the three entry points.
#define KYDIM_EXPORT __attribute__((visibility("default")))
extern "C" KYDIM_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const wchar_t* moduleName);
extern "C" KYDIM_EXPORT void odrxGetAPIVersion(int& major, int& minor, int& build, int& patch);
KYDIM_EXPORT void deleteModuleObject();
