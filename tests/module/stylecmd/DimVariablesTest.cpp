// The dimension variable table: names, order and types, the lookup of a typed name, and the writing
// of a held value through each variable's own setter.
#include "KyDimVariables.h"
#include "DbDimStyleTableRecord.h"
#include "DbDatabase.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "ResBuf.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A row of the reference list holds the short name without its DIM prefix, and the type. Row i is
// compared with g_dimVariables[i], whose place() is i + 1, so the order of the rows is itself
// under test. The full name has no field because it is formed as "DIM" plus the short name.
struct Expected {
  const wchar_t* shortName;
  DimVariableType type;
};

// The list in its fixed order, written out independently of the table.
const Expected kExpected[] = {
    {L"adec", kInt16},    {L"alt", kBool},         {L"altd", kUInt16},    {L"altf", kDouble},
    {L"altrnd", kDouble}, {L"alttd", kInt16},      {L"alttz", kInt8},     {L"altu", kInt16},
    {L"altz", kInt8},     {L"apost", kString},     {L"asz", kDouble},     {L"atfit", kInt16},
    {L"aunit", kInt16},   {L"azin", kInt16},       {L"blk", kObjectId},   {L"blk1", kObjectId},
    {L"blk2", kObjectId}, {L"cen", kDouble},       {L"clrd", kColor},     {L"clre", kColor},
    {L"clrt", kColor},    {L"dec", kInt16},        {L"dle", kDouble},     {L"dli", kDouble},
    {L"dsep", kInt16},    {L"exe", kDouble},       {L"exo", kDouble},     {L"frac", kInt16},
    {L"gap", kDouble},    {L"just", kUInt16},      {L"ldrblk", kObjectId}, {L"lfac", kDouble},
    {L"lim", kBool},      {L"lunit", kInt16},      {L"lwd", kLineWeight}, {L"lwe", kLineWeight},
    {L"post", kString},   {L"rnd", kDouble},       {L"sah", kBool},       {L"scale", kDouble},
    {L"sd1", kBool},      {L"sd2", kBool},         {L"se1", kBool},       {L"se2", kBool},
    {L"soxd", kBool},     {L"tad", kInt16},        {L"tdec", kInt16},     {L"tfac", kDouble},
    {L"tih", kBool},      {L"tix", kBool},         {L"tm", kDouble},      {L"tmove", kInt16},
    {L"tofl", kBool},     {L"toh", kBool},         {L"tol", kBool},       {L"tolj", kInt8},
    {L"tp", kDouble},     {L"tsz", kDouble},       {L"tvp", kDouble},     {L"txsty", kObjectId},
    {L"txt", kDouble},    {L"tzin", kInt8},        {L"upt", kBool},       {L"zin", kInt8},
    {L"fxl", kDouble},    {L"fxlon", kBool},       {L"jogang", kDouble},  {L"tfill", kInt16},
    {L"tfillclr", kColor}, {L"arcsym", kInt16},    {L"ltype", kObjectId}, {L"ltex1", kObjectId},
    {L"ltex2", kObjectId}, {L"txtdirection", kBool}, {L"mzf", kDouble},   {L"mzs", kString},
    {L"altmzf", kDouble}, {L"altmzs", kString},
};
// The loop below indexes kExpected up to kDimVariableCount, so a shorter list would be read past
// its end. A variable added to the table without a row here stops the build.
static_assert(sizeof(kExpected) / sizeof(kExpected[0]) == kDimVariableCount, "the list of 78");

// Letters at even positions go up and those at odd positions go down: "adec" becomes "AdEc" and
// "DIMADEC" becomes "DiMaDeC". A name of two or more letters side by side is then neither all
// upper nor all lower case.
CKyString mixedCase(const CKyString& s) {
  QString q = s.qstring();
  for (int i = 0; i < q.size(); ++i) q[i] = i % 2 ? q[i].toLower() : q[i].toUpper();
  return CKyString(q);
}

TEST(DimVariables, TheListHoldsEachVariableAtItsPlaceWithItsNamesAndType) {
  for (int i = 0; i < kDimVariableCount; ++i) {
    const CKyDimVariable& v = g_dimVariables[i];
    SCOPED_TRACE(i + 1);
    // The names are wrapped in std::wstring so that the text is compared and not the pointers.
    EXPECT_EQ(std::wstring(v.m_shortName), kExpected[i].shortName);
    EXPECT_EQ(std::wstring(v.m_fullName), std::wstring(L"DIM") + kExpected[i].shortName);
    EXPECT_EQ(v.m_type, kExpected[i].type);
    // Places count from 1 while the array counts from 0. The same number goes to dimVar() on a
    // style record, so a shift here would make a value be checked against the neighbouring
    // variable.
    EXPECT_EQ(v.place(), i + 1);
    // The names the style listing and comparison read are the same fields.
    EXPECT_EQ(v.fullName(), v.m_fullName);
    EXPECT_EQ(v.shortName(), v.m_shortName);
    EXPECT_EQ(v.valueType(), v.m_type);
  }
  // The key is the short name in upper case, although the table stores it in lower case. Index 68
  // is place 69.
  EXPECT_EQ(g_dimVariables[0].key(), CKyString("ADEC"));
  EXPECT_EQ(g_dimVariables[0].promptName(), CKyString("DIMADEC"));
  EXPECT_EQ(g_dimVariables[68].key(), CKyString("TFILLCLR"));
}

// The lookup returns a pointer into g_dimVariables, and the address is compared. A name that
// reached another entry, even one of the same type, would fail.
TEST(DimVariables, EveryShortAndFullNameFindsItsEntryInAnyCase) {
  for (const CKyDimVariable& v : g_dimVariables) {
    const CKyString shortName(v.m_shortName), fullName(v.m_fullName);
    SCOPED_TRACE(fullName.toUtf8());
    for (const CKyString& name : {shortName, fullName, CKyString(shortName).makeUpper(),
                                  CKyString(fullName).makeUpper(), CKyString(fullName).makeLower(),
                                  mixedCase(shortName), mixedCase(fullName)})
      EXPECT_EQ(FindDimVariable(name), &v) << name.toUtf8();
  }
}

TEST(DimVariables, OnlyAWholeNameIsFound) {
  // Names cut short, led by an underscore, padded with spaces, carrying a wildcard or one letter
  // too long give null, and so does the empty name. The lookup neither trims its input nor
  // completes it.
  for (const char* name : {"DIM", "DIMA", "ade", "_adec", "_DIMADEC", "", " adec", "adec ", "dim*", "adecx"})
    EXPECT_EQ(FindDimVariable(CKyString(name)), nullptr) << name;
  // These pairs begin alike, so a search by beginning could stop too early: "altd" would give
  // place 2, that of "alt", where 3 is expected.
  const struct {
    const char* name;
    int place;
  } prefixes[] = {{"alt", 2}, {"altd", 3}, {"tm", 51}, {"tmove", 52}, {"tol", 55},
                  {"tolj", 56}, {"tfill", 68}, {"tfillclr", 69}, {"blk", 15}, {"blk1", 16}};
  for (const auto& p : prefixes) {
    const CKyDimVariable* v = FindDimVariable(CKyString(p.name));
    // The next check dereferences v, so a name that is not found has to end the test here.
    ASSERT_NE(v, nullptr) << p.name;
    EXPECT_EQ(v->place(), p.place) << p.name;
  }
}

// Builds an integer value under the given group code. The number is passed as 64 bits whatever the
// code, which lets 40000 be given under kRtShort although a signed short ends at 32767.
CKyResBufVariant held(int type, OdInt64 value) {
  OdResBufPtr rb = OdResBuf::newRb(type);
  rb->setInt64(value);
  return CKyResBufVariant(rb, nullptr);
}

// Each kind written through its setter changes that variable and no other.
TEST(DimVariables, AValueOfEachKindIsWrittenThroughItsOwnSetter) {
  // The database has to outlive the cases below, because the DIMBLK row holds the id of a block
  // that lives in it.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId block;
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
    // The name is set before the record is added, because a symbol table files its records by
    // name.
    rec->setName(L"ARROW");
    block = blocks->add(rec);
  }
  OdResBufPtr idRb = OdResBuf::newRb(OdResBuf::kDxfHardPointerId, block);
  OdResBufPtr colorRb = OdResBuf::newRb(OdResBuf::kRtColor);
  OdCmColor red;
  red.setColorIndex(1);
  colorRb->setColor(red);
  // The expected values spell out their integer type, since the argument's type picks the
  // constructor of OdDbDimVarValue. Read as signed, 200 in a byte would be -56 and 40000 in a
  // short would be -25536.
  const struct {
    const char* name;
    CKyResBufVariant value;
    OdDbDimVarValue expected;
  } cases[] = {
      {"DIMALT", held(OdResBuf::kDxfBool, 1), OdDbDimVarValue(true)},
      // 200 and 40000 fit the unsigned widths; a signed narrowing would spoil them.
      {"DIMZIN", held(OdResBuf::kDxfInt8, 200), OdDbDimVarValue(OdUInt8(200))},
      {"DIMADEC", held(OdResBuf::kRtShort, -1), OdDbDimVarValue(OdInt16(-1))},
      {"DIMALTD", held(OdResBuf::kRtShort, 40000), OdDbDimVarValue(OdUInt16(40000))},
      {"DIMTXT", CKyResBufVariant(OdResBuf::newRb(OdResBuf::kRtDouble, 0.5), nullptr), OdDbDimVarValue(0.5)},
      {"DIMPOST", CKyResBufVariant(OdResBuf::newRb(OdResBuf::kRtString, OdString(L"<> mm")), nullptr),
       OdDbDimVarValue(OdString(L"<> mm"))},
      {"DIMBLK", CKyResBufVariant(idRb, nullptr), OdDbDimVarValue(block)},
      {"DIMCLRD", CKyResBufVariant(colorRb, nullptr), OdDbDimVarValue(red)},
      {"DIMLWD", held(OdResBuf::kRtShort, 50), OdDbDimVarValue(OdDb::LineWeight(50))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CKyDimVariable* v = FindDimVariable(CKyString(c.name));
    ASSERT_NE(v, nullptr);
    // Both records are new for each case, so a value written by an earlier case cannot hide a
    // missing write. The untouched one supplies the defaults for the comparison below.
    OdDbDimStyleTableRecordPtr before = OdDbDimStyleTableRecord::createObject();
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    SetDimVariableValue(record.get(), *v, c.value);
    EXPECT_TRUE(record->dimVar(v->place()) == c.expected);
    // Compares the other 77 places with the untouched record, which exposes a setter that writes
    // to the wrong variable as well as to its own.
    for (int place = 1; place <= kDimVariableCount; ++place)
      if (place != v->place()) EXPECT_TRUE(record->dimVar(place) == before->dimVar(place)) << place;
  }
  // An empty text is written like any other.
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
  // The text is filled first. Otherwise a write that was skipped for being empty could look the
  // same as one that was made.
  record->setDimpost(L"x");
  SetDimVariableValue(record.get(), *FindDimVariable(CKyString("post")),
                      CKyResBufVariant(OdResBuf::newRb(OdResBuf::kRtString, OdString()), nullptr));
  EXPECT_TRUE(record->dimpost().isEmpty());
}

}  // namespace
