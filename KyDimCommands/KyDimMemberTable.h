#pragma once
// The module's member table: one row for each of the 42 command classes the module object owns, in
// construction order. Construction, the command stack, the dimension builder, the commands' global
// names and help topics and the module's tests all read it; nothing else lists the members.
//
// A row: KY_DIM_MEMBER(position, class, state, global name, help topic, creator type, stack rank)
//   state        built: the module object holds the class as a member; absent: not built yet.
//   creator type the CKyDimensionBuilder type initApp registers the member under, or kNoCreator.
//   stack rank   the member's place in the order initApp adds the commands to the stack (and
//                uninitApp removes them); 0 for a member that never goes on the stack.
//
// Adding a command class: write the class (its globalName and GetHelpId return
// kyDimMemberRowOf<Class>().globalName and .helpTopic), change `absent` to `built` in its row and
// include its header in KyDimCommandsModule.h. Nothing else changes.
#include "KyDimensionBuilder.h"

// clang-format off
#define KY_DIM_MEMBERS(X) \
  X( 1, CKyCommandDim,             built,  L"_DIM",                    1428, kNoCreator,  0) \
  X( 2, CKyCommandDim1,            built,  L"_DIM1",                   1428, kNoCreator,  0) \
  X( 3, CKyCommandDimEdit,         built,  L"_EDITDIMENSION",          1430, kNoCreator,  1) \
  X( 4, CKyCommandDimAlign,        built,  L"_PARALLELDIMENSION",      1404, kAligned,    2) \
  X( 5, CKyCommandDimAngular,      built,  L"_ANGLEDIMENSION",         1432, kAngular,    3) \
  X( 6, CKyCommandDimArc,          built,  L"_ARCLENGTHDIMENSION",     1431, kNoCreator,  4) \
  X( 7, CKyCommandDimLinear,       built,  L"_LINEARDIMENSION",        1401, kLinear,     5) \
  X( 8, CKyCommandDimCenter,       built,  L"_CENTERMARK",             1409, kNoCreator,  6) \
  X( 9, CKyCommandDimDiameter,     built,  L"_DIAMETERDIMENSION",      1407, kDiameter,   7) \
  X(10, CKyCommandDimRadius,       built,  L"_RADIUSDIMENSION",        1408, kRadius,     8) \
  X(11, CKyCommandDimOrdinate,     built,  L"_ORDINATEDIMENSION",      1406, kNoCreator,  9) \
  X(12, CKyCommandDimRotated,      built,  L"_ROTATEDDIMENSION",       1442, kNoCreator, 10) \
  X(13, CKyCommandDimBaseline,     built,  L"_BASELINEDIMENSION",      1417, kNoCreator, 11) \
  X(14, CKyCommandDimContinue,     built,  L"_CONTINUEDIMENSION",      1416, kNoCreator, 12) \
  X(15, CKyCommandGripDimBaseline, built,  L"_GRIPBASELINEDIMENSION",  1416, kNoCreator, 13) \
  X(16, CKyCommandGripDimContinue, built,  L"_GRIPCONTINUEDIMENSION",  1416, kNoCreator, 14) \
  X(17, CKyCommandDimJogged,       built,  L"_JOGGEDDIMENSION",        1433, kNoCreator, 15) \
  X(18, CKyCommandDimTEdit,        built,  L"_EDITDIMENSIONTEXT",      1434, kNoCreator, 16) \
  X(19, CKyCommandDimA4P,          built,  L"_4POINTANGLEDIMENSION",   1411, kNoCreator, 17) \
  X(20, CKyCommandDimA3P,          built,  L"_3POINTANGLEDIMENSION",   1410, kNoCreator, 18) \
  X(21, CKyCommandLeader,          built,  L"_LEADER",                 1425, kNoCreator, 20) \
  X(22, CKyCommandMLeader,         built,  L"_MULTILEADER",            1447, kNoCreator, 21) \
  X(23, CKyCommandMLeaderEdit,     built,  L"_EDITMULTILEADER",        2409, kNoCreator, 22) \
  X(24, CKyCommandDimStyle,        built,  L"_-DIMENSIONSTYLE",        1441, kNoCreator, 19) \
  X(25, CKyQtCommandQLeader,       built,  L"_SMARTLEADER",            1426, kNoCreator, 25) \
  X(26, CKyQtCommandTol,           built,  L"_TOLERANCE",              1424, kNoCreator, 23) \
  X(27, CKyQtCommandTolEdit,       built,  L"_EDITTOLERANCE",          1427, kNoCreator, 24) \
  X(28, CKyCommandDimOverride,     built,  L"_OVERRIDEDIMENSIONSTYLE", 1436, kNoCreator, 26) \
  X(29, CKyCommandDimUpd,          built,  L"_REBUILDDIMENSION",       1414, kNoCreator, 27) \
  X(30, CKyCommandDimHor,          built,  L"_HORIZONTALDIMENSION",    1402, kHorizontal, 28) \
  X(31, CKyCommandDimVer,          built,  L"_VERTICALDIMENSION",      1403, kVertical,  29) \
  X(32, CKyCommandDimobl,          built,  L"_OBLIQUEDIMENSION",       1422, kNoCreator, 30) \
  X(33, CKyCommandDimtmove,        built,  L"_MOVEDIMENSIONTEXT",      1420, kNoCreator, 31) \
  X(34, CKyCommandDimtrot,         built,  L"_ROTATEDIMENSIONTEXT",    1418, kNoCreator, 32) \
  X(35, CKyCommandDimthome,        built,  L"_RESETDIMENSIONTEXT",     1421, kNoCreator, 33) \
  X(36, CKyCommandDimtnew,         built,  L"_REPLACEDIMENSIONTEXT",   1419, kNoCreator, 34) \
  X(37, CKyCommandDimReassociate,  built,  L"_RELATEDIMENSION",        1438, kNoCreator, 35) \
  X(38, CKyCommandDimDisassociate, built,  L"_UNRELATEDIMENSION",      1439, kNoCreator, 36) \
  X(39, CKyCommandDimRegen,        built,  L"_VERIFYDIMENSIONS",       1440, kNoCreator, 37) \
  X(40, CKyQtCommandDimStyle,      built,  L"_OLDDIMENSIONSTYLE",      1435, kNoCreator,  0) \
  X(41, CKyHVCommandSmartDim,      built,  L"_SMARTDIMENSION",         1444, kSmart,     38) \
  X(42, CKyCommandDimSplit,        built,  L"_SPLITDIMENSION",         1446, kNoCreator, 39)
// clang-format on

// What a row says, as data.
struct KyDimMemberRow {
  int position;
  const char* className;
  bool built;
  const wchar_t* globalName;
  int helpTopic;
  int creatorType;  // a CKyDimensionBuilder::DimensionType, or kNoCreator
  int stackRank;    // 0: never on the stack
};

namespace kydim {

constexpr int kNoCreator = 0;
constexpr int kMemberCount = 42;

#define KY_DIM_ROW(position, Class, state, name, help, creator, rank) \
  KyDimMemberRow{position, #Class, KY_DIM_BUILT_##state, name, help, KY_DIM_CREATOR_##creator, rank},
#define KY_DIM_BUILT_built true
#define KY_DIM_BUILT_absent false
#define KY_DIM_CREATOR_kNoCreator kNoCreator
#define KY_DIM_CREATOR_kHorizontal CKyDimensionBuilder::kHorizontal
#define KY_DIM_CREATOR_kVertical CKyDimensionBuilder::kVertical
#define KY_DIM_CREATOR_kLinear CKyDimensionBuilder::kLinear
#define KY_DIM_CREATOR_kAligned CKyDimensionBuilder::kAligned
#define KY_DIM_CREATOR_kAngular CKyDimensionBuilder::kAngular
#define KY_DIM_CREATOR_kDiameter CKyDimensionBuilder::kDiameter
#define KY_DIM_CREATOR_kRadius CKyDimensionBuilder::kRadius
#define KY_DIM_CREATOR_kSmart CKyDimensionBuilder::kSmart

// The rows, in table order: kMemberRows[position - 1].
constexpr KyDimMemberRow kMemberRows[] = {KY_DIM_MEMBERS(KY_DIM_ROW)};
#undef KY_DIM_ROW

namespace detail {
// Each row at its own place, each stack rank from 1 up given once, each creator type to one row.
constexpr bool tableIsSound() {
  int stackCount = 0;
  for (int i = 0; i < kMemberCount; ++i) {
    const KyDimMemberRow& row = kMemberRows[i];
    if (row.position != i + 1) return false;
    if (row.stackRank != 0) ++stackCount;
    for (int j = i + 1; j < kMemberCount; ++j) {
      const KyDimMemberRow& other = kMemberRows[j];
      if (row.stackRank != 0 && row.stackRank == other.stackRank) return false;
      if (row.creatorType != kNoCreator && row.creatorType == other.creatorType) return false;
    }
  }
  for (const KyDimMemberRow& row : kMemberRows)
    if (row.stackRank < 0 || row.stackRank > stackCount) return false;
  return true;
}
}  // namespace detail

static_assert(sizeof(kMemberRows) / sizeof(kMemberRows[0]) == kMemberCount, "the module has 42 members");
static_assert(detail::tableIsSound(), "member table: positions in order, stack ranks 1..n once each, one row per creator type");

// The creator types in the order initApp registers them and in the order uninitApp removes them.
constexpr CKyDimensionBuilder::DimensionType kCreatorRegistrationOrder[] = {
    CKyDimensionBuilder::kAligned, CKyDimensionBuilder::kHorizontal, CKyDimensionBuilder::kVertical,
    CKyDimensionBuilder::kLinear,  CKyDimensionBuilder::kAngular,    CKyDimensionBuilder::kDiameter,
    CKyDimensionBuilder::kRadius,  CKyDimensionBuilder::kSmart};
constexpr CKyDimensionBuilder::DimensionType kCreatorRemovalOrder[] = {
    CKyDimensionBuilder::kAngular, CKyDimensionBuilder::kAligned,  CKyDimensionBuilder::kHorizontal,
    CKyDimensionBuilder::kVertical, CKyDimensionBuilder::kLinear, CKyDimensionBuilder::kRadius,
    CKyDimensionBuilder::kDiameter, CKyDimensionBuilder::kSmart};

// The row of a place of the table (1 to 42), or null.
constexpr const KyDimMemberRow* memberRow(int position) {
  return position >= 1 && position <= kMemberCount ? &kMemberRows[position - 1] : nullptr;
}

// The row whose creator type is `type`, or null.
constexpr const KyDimMemberRow* creatorRow(int type) {
  for (const KyDimMemberRow& row : kMemberRows)
    if (type != kNoCreator && row.creatorType == type) return &row;
  return nullptr;
}

// The position of a member class: MemberOf<CKyCommandDimLinear>::position is 7.
template <class T>
struct MemberOf;

}  // namespace kydim

#define KY_DIM_MEMBER_OF(position_, Class, ...) \
  class Class;                                  \
  namespace kydim {                             \
  template <>                                   \
  struct MemberOf<::Class> {                    \
    static constexpr int position = position_;  \
  };                                            \
  }
KY_DIM_MEMBERS(KY_DIM_MEMBER_OF)
#undef KY_DIM_MEMBER_OF

// The row of a member class, for its globalName and GetHelpId.
template <class T>
constexpr const KyDimMemberRow& kyDimMemberRowOf() {
  return kydim::kMemberRows[kydim::MemberOf<T>::position - 1];
}
