/*
 * Tests the dimension variables of a style record and of the drawing, reached by place number, by
 * name and through their own accessors. DimVarDefs.h is included repeatedly, with ODDB_DIMVAR
 * defined differently each time, so one check expands for each variable in the list. The other
 * tests build on otherValue, which yields a value unlike the default, and on expectSameValues,
 * which compares two records place by place. With these they follow values from record to drawing
 * and back, through copying, a change of current style and undo.
 */
#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbTablesTestUtil.h"
#include "DbTextStyleTable.h"

using namespace kytest;

namespace {

class DbDimStyle : public ::testing::Test {
protected:
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  // A value of the variable at place that differs from its default; ids name a record of the drawing.
  OdDbDimVarValue otherValue(int place) {
    // The switch must match the variant: std::get throws if the alternative held is not the one
    // the variable's kind names.
    const OdDbDimVarInfo* info = OdDbDimVars::at(place);
    switch (info->kind) {
      case OdDbDimVarKind::kBool: return !std::get<bool>(defaults->dimVar(place));
      // The sum wraps at 256, but the offset 1 + place stays far below that, so the result cannot
      // land on the default again.
      case OdDbDimVarKind::kInt8: return OdUInt8(std::get<OdUInt8>(defaults->dimVar(place)) + 1 + place);
      case OdDbDimVarKind::kInt16: return OdInt16(std::get<OdInt16>(defaults->dimVar(place)) - 3 - place);
      // Adding 40000 lifts a small default above 32767, so a value passed through a signed 16-bit
      // type would not survive.
      case OdDbDimVarKind::kUInt16: return OdUInt16(std::get<OdUInt16>(defaults->dimVar(place)) + 40000 + place);
      // The 1e-9 tail exposes rounding: at place 8 the default grows by 1.000000001, and losing
      // the last digits fails the exact comparison.
      case OdDbDimVarKind::kDouble: return std::get<double>(defaults->dimVar(place)) + 0.125 * place + 1e-9;
      case OdDbDimVarKind::kString: return OdString::formatted(L"<>v%d", place);
      // This changes the drawing: a layer named after the place is added, such as L5 for place 5.
      // A layer id serves whatever record the variable normally names.
      case OdDbDimVarKind::kObjectId: return addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), OdString::formatted(L"L%d", place));
      case OdDbDimVarKind::kColor: {
        OdCmColor c;
        c.setRGB(OdUInt8(place), 2, 3);
        return c;
      }
      case OdDbDimVarKind::kLineWeight: return OdDb::kLnWt211;
    }
    // Reached only if a kind has no case above; the result is then the variant's first
    // alternative, value-initialised.
    return {};
  }
  OdDbDimStyleTableRecordPtr allOtherValues() {
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    for (int p = 1; p <= OdDbDimVars::kCount; ++p) rec->setDimVar(p, otherValue(p));
    return rec;
  }
  void expectSameValues(const OdDbDimStyleTableRecord* a, const OdDbDimStyleTableRecord* b) {
    // Variant equality needs the same alternative and the same value, so doubles are compared
    // exactly, without tolerance.
    for (int p = 1; p <= OdDbDimVars::kCount; ++p)
      EXPECT_TRUE(a->dimVar(p) == b->dimVar(p)) << "DIM" << odUpper(OdDbDimVars::at(p)->name).toUtf8();
  }

  // Never added to the drawing. The tests only read it, since otherValue derives its results from
  // it.
  OdDbDimStyleTableRecordPtr defaults = OdDbDimStyleTableRecord::createObject();
};

TEST_F(DbDimStyle, NewRecord_HasTheDefaultOfEveryVariable) {
// Type(def) converts the listed default to the accessor's type before the comparison.
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  EXPECT_TRUE(defaults->dim##lower() == Type(def)) << "DIM" #UPPER;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
}

TEST_F(DbDimStyle, List_PlacesNamesAndKindsAgreeWithTheRecord) {
  int place = 0;
// Counting along with the entries proves that places run 1, 2, 3 without gaps. The index() check
// ties the order of the variant's alternatives to the order of the OdDbDimVarKind enumerators, so
// the two must be changed together. Names are looked up once with the "dim" prefix and once
// without.
#define ODDB_DIMVAR(p, lower, UPPER, Type, K, def, dxf)                                             \
  ++place;                                                                                        \
  EXPECT_EQ(p, place);                                                                            \
  EXPECT_EQ(OdDbDimVars::at(p)->name, OdString(L## #lower));                                      \
  EXPECT_EQ(OdDbDimVars::at(p)->kind, OdDbDimVarKind::K);                                      \
  EXPECT_EQ(OdDbDimVars::at(p)->dxfCode, dxf);                                                    \
  EXPECT_EQ(defaults->dimVar(p).index(), static_cast<size_t>(OdDbDimVarKind::K)) << #lower;    \
  EXPECT_EQ(OdDbDimVars::find(L"dim" #lower), OdDbDimVars::at(p));                                \
  EXPECT_EQ(OdDbDimVars::find(L## #UPPER), OdDbDimVars::at(p));
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
  EXPECT_EQ(place, OdDbDimVars::kCount);
  EXPECT_EQ(OdDbDimVars::at(0), nullptr);
  EXPECT_EQ(OdDbDimVars::at(OdDbDimVars::kCount + 1), nullptr);
}

TEST_F(DbDimStyle, Find_OnlyWholeNames) {
  struct Case {
    const wchar_t* name;
    int place;  // 0: none
  };
  // The "DIM" prefix is optional and case is ignored. The pairs "alt" and "altd", "tm" and "tmove"
  // show that a name which begins another one finds its own variable.
  const Case cases[] = {{L"adec", 1}, {L"DIMadec", 1}, {L"dImAdEc", 1}, {L"alt", 2},  {L"altd", 3}, {L"tm", 51},
                        {L"tmove", 52}, {L"TFILLCLR", 69}, {L"DIM", 0},  {L"DIMA", 0}, {L"ade", 0},  {L"_adec", 0},
                        {L" adec", 0}, {L"", 0}};
  for (const Case& c : cases) {
    const OdDbDimVarInfo* info = OdDbDimVars::find(c.name);
    EXPECT_EQ(info ? info->place : 0, c.place) << OdString(c.name).toUtf8();
  }
}

TEST_F(DbDimStyle, SetDimVar_ChangesThatVariableOnly) {
  for (int p = 1; p <= OdDbDimVars::kCount; ++p) {
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    // Kept in a variable because for an id kind a second otherValue call would add to the layer
    // table again.
    const OdDbDimVarValue value = otherValue(p);
    rec->setDimVar(p, value);
    // Reads the whole record after one change. With p = 3, place 3 must give the new value and the
    // others their defaults, which catches two variables sharing storage.
    for (int q = 1; q <= OdDbDimVars::kCount; ++q)
      EXPECT_TRUE(rec->dimVar(q) == (q == p ? value : defaults->dimVar(q))) << "set " << p << ", read " << q;
  }
  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  // The largest values of both unsigned types must come back unchanged, not as negative or cut
  // numbers.
  rec->setDimaltd(OdUInt16(65535));
  rec->setDimzin(OdUInt8(255));
  EXPECT_EQ(rec->dimaltd(), 65535);
  EXPECT_EQ(rec->dimzin(), 255);
  rec->setDimpost(OdString());
  EXPECT_TRUE(rec->dimpost().isEmpty());
}

TEST_F(DbDimStyle, SetDimVar_RefusesAnotherKindOrPlace) {
  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  struct Case {
    int place;
    OdDbDimVarValue value;
    OdResult expected;
  };
  // Place 3 is DIMALTD, an unsigned 16-bit variable, so even a signed 2 is refused: numeric kinds
  // are not converted. Places 0 and 79 lie just outside the range and give the index error
  // instead.
  const Case cases[] = {{11, OdDbDimVarValue(true), eInvalidInput},      {3, OdDbDimVarValue(OdInt16(2)), eInvalidInput},
                        {64, OdDbDimVarValue(OdInt16(1)), eInvalidInput}, {0, OdDbDimVarValue(1.0), eInvalidIndex},
                        {79, OdDbDimVarValue(1.0), eInvalidIndex}};
  for (const Case& c : cases) EXPECT_EQ(errorOf([&] { rec->setDimVar(c.place, c.value); }), c.expected) << c.place;
  EXPECT_EQ(errorOf([&] { rec->dimVar(79); }), eInvalidIndex);
  expectSameValues(rec, defaults);
}

TEST_F(DbDimStyle, DimstyleData_RoundTripsEveryValueLosslessly) {
  OdDbDimStyleTableRecordPtr source = allOtherValues();
  db->setDimstyleData(source);
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) \
  EXPECT_TRUE(db->getDIM##UPPER() == source->dim##lower()) << "DIM" #UPPER;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR

  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(back);
  expectSameValues(back, source);
  // Guards the test itself: if otherValue ever returned a default, a variable that was not copied
  // could pass unnoticed.
  for (int p = 1; p <= OdDbDimVars::kCount; ++p) EXPECT_FALSE(back->dimVar(p) == defaults->dimVar(p)) << p;
  EXPECT_EQ(db->getDIMSTYLE(), db->getDimStyleStandardId());  // the values alone changed
}

TEST_F(DbDimStyle, SetDIMSTYLE_LoadsTheStylesValues) {
  OdDbDimStyleTableRecordPtr big = allOtherValues();
  big->setName(L"Big");
  const OdDbObjectId bigId = openAs<OdDbDimStyleTable>(db->getDimStyleTableId(), OdDb::kForWrite)->add(big);
  // Lets go of the record before it is opened again through its id.
  big.release();

  db->startUndoRecord();
  db->setDIMSTYLE(bigId);
  EXPECT_EQ(db->getDIMSTYLE(), bigId);
  OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(current);
  expectSameValues(current, openAs<OdDbDimStyleTableRecord>(bigId));

  // One undo must take back both the current style id and the values loaded with it.
  db->undo();
  EXPECT_EQ(db->getDIMSTYLE(), db->getDimStyleStandardId());
  db->getDimstyleData(current);
  expectSameValues(current, openAs<OdDbDimStyleTableRecord>(db->getDimStyleStandardId()));
}

TEST_F(DbDimStyle, SetDimstyleDataById_RefusesWhatIsNoDimensionStyle) {
  // Its id is not null after the erase, so this case is told apart from the null id by its own
  // error.
  const OdDbObjectId erased = addRecord<OdDbDimStyleTableRecord>(db->getDimStyleTableId(), L"Gone");
  eraseObject(erased);
  struct Case {
    const char* what;
    OdDbObjectId id;
    OdResult expected;
  };
  const Case cases[] = {{"null", OdDbObjectId(), eNullObjectId},
                        {"a layer", db->getLayerZeroId(), eWrongObjectType},
                        {"erased", erased, eWasErased}};
  const double before = db->getDIMASZ();
  for (const Case& c : cases) EXPECT_EQ(errorOf([&] { db->setDimstyleData(c.id); }), c.expected) << c.what;
  EXPECT_EQ(db->getDIMASZ(), before);
}

TEST_F(DbDimStyle, CopyFromAndUndo_CarryEveryValue) {
  OdDbDimStyleTableRecordPtr source = allOtherValues();
  OdDbDimStyleTableRecordPtr copy = OdDbDimStyleTableRecord::createObject();
  copy->copyFrom(source);
  expectSameValues(copy, source);

  db->startUndoRecord();
  {
    // The block ends the write open before the record is read again and the undo runs.
    OdDbDimStyleTableRecordPtr standard = openAs<OdDbDimStyleTableRecord>(db->getDimStyleStandardId(), OdDb::kForWrite);
    for (int p = 1; p <= OdDbDimVars::kCount; ++p) standard->setDimVar(p, source->dimVar(p));
  }
  expectSameValues(openAs<OdDbDimStyleTableRecord>(db->getDimStyleStandardId()), source);
  db->undo();
  OdDbDimStyleTableRecordPtr standard = openAs<OdDbDimStyleTableRecord>(db->getDimStyleStandardId());
  // Samples a number, an id and a colour. The text style is compared with the drawing's standard
  // one rather than with the loose default record.
  EXPECT_EQ(standard->dimasz(), defaults->dimasz());
  EXPECT_EQ(OdDbObjectId(standard->dimtxsty()), db->getTextStyleStandardId());
  EXPECT_TRUE(standard->dimclrd() == defaults->dimclrd());
}

TEST_F(DbDimStyle, ReferencedIds_AreTheIdVariables) {
  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  const OdDbObjectId text = db->getTextStyleStandardId(), lt = db->getLinetypeContinuousId();
  rec->setDimtxsty(text);
  rec->setDimltex2(lt);
  OdDbObjectIdArray ids;
  rec->getReferencedIds(ids);
  // The exact list shows that id variables left untouched add nothing, and it fixes the order:
  // text style before linetype.
  EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()), (std::vector<OdDbObjectId>{text, lt}));
}

}  // namespace
