// A dimension's own values of the dimension variables over those of its style: effective values,
// getDimstyleData / setDimstyleData by record and by id, a null style, and the drawing's defaults.
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"

using namespace dimtest;

namespace {

// Checks where a dimension variable's value comes from: an own value wins, otherwise the style's
// counts, and without a style the default. The fixture supplies a drawing with two styles and a
// rotated dimension that uses the first and is not appended to the drawing. Tests set values on
// the dimension or hand it a record or style id, then read back the effective values and the
// places stored as own.
class DimOverrides : public ::testing::Test {
protected:
  // The two styles disagree on DIMASZ, DIMPOST, DIMTAD and DIMSE1, so a value read later tells
  // which of them it came from.
  void SetUp() override {
    style = dwg.addStyle(L"Test", [](OdDbDimStyleTableRecord* r) {
      r->setDimasz(0.5);
      r->setDimpost(L"<> mm");
      r->setDimtad(1);
      r->setDimclrd(OdCmColor(OdCmEntityColor::kByLayer));
    });
    other = dwg.addStyle(L"Other", [](OdDbDimStyleTableRecord* r) {
      r->setDimasz(2.0);
      r->setDimse1(true);
    });
    dim = OdDbRotatedDimension::createObject();
    dim->setDimensionStyle(style);
  }

  // Used as a temporary, the returned pointer closes the record at the end of the statement, so a
  // change made with kForWrite is in place before the next read.
  OdDbDimStyleTableRecordPtr recordOf(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
    return OdDbDimStyleTableRecord::cast(id.safeOpenObject(mode).get());
  }

  Drawing dwg;
  OdDbObjectId style, other;
  OdDbRotatedDimensionPtr dim;
};

// Place numbers of the variables. The places() lists come in ascending order, not in the order of
// setting, so expected lists must be sorted: DIMASZ, DIMCLRD, DIMSE1 is 11, 19, 43.
const int kAsz = 11, kPost = 37, kTad = 46, kSe1 = 43, kClrd = 19, kLwd = 35, kTxsty = 60, kDec = 22;
}  // namespace

TEST_F(DimOverrides, OwnValue_IsEffectiveAndLeavesTheStyleAlone) {
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.5);
  dim->setDimasz(0.25);
  dim->setDimdec(2);
  dim->setDimlwd(OdDb::kLnWt050);
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.25);
  EXPECT_EQ(dim->dimdec(), 2);
  EXPECT_EQ(dim->dimlwd(), OdDb::kLnWt050);
  EXPECT_EQ(dim->dimVarOverrides().places(), (std::vector<int>{kAsz, kDec, kLwd}));
  EXPECT_DOUBLE_EQ(recordOf(style)->dimasz(), 0.5);

  // Variables without an own value follow later changes of the style.
  recordOf(style, OdDb::kForWrite)->setDimtad(3);
  EXPECT_EQ(dim->dimtad(), 3);

  dim->removeDimVarOverride(kAsz);
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.5);
}

// A refused call throws and stores nothing: after a string for DIMASZ and the places 0 and 79,
// DIMASZ is still the style's 0.5.
TEST_F(DimOverrides, ValueOfAnotherKind_IsRefusedAndChangesNothing) {
  EXPECT_THROW(dim->setDimVar(kAsz, OdDbDimVarValue(OdString(L"big"))), OdError);
  EXPECT_THROW(dim->setDimVar(0, OdDbDimVarValue(1.0)), OdError);
  EXPECT_THROW(dim->setDimVar(79, OdDbDimVarValue(1.0)), OdError);
  EXPECT_TRUE(dim->dimVarOverrides().isEmpty());
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.5);
}

TEST_F(DimOverrides, GetDimstyleData_GivesTheStyleWithTheOwnValuesOverIt) {
  dim->setDimpost(L"<>\"");
  dim->setDimtxsty(dwg.db->getTextStyleStandardId());
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  dim->getDimstyleData(values.get());
  OdDbDimStyleTableRecordPtr base = recordOf(style);
  for (int place = 1; place <= OdDbDimVars::kCount; ++place) {
    SCOPED_TRACE(place);
    // These two hold own values that differ from the style's, so they are checked by themselves
    // below.
    if (place == kPost || place == kTxsty) continue;
    EXPECT_TRUE(values->dimVar(place) == base->dimVar(place));
  }
  EXPECT_EQ(values->dimpost(), OdString(L"<>\""));
  EXPECT_EQ(values->dimtxsty(), dwg.db->getTextStyleStandardId());
}

TEST_F(DimOverrides, SetDimstyleDataByRecord_MakesItsValuesEffectiveWithOnlyTheDifferencesOwn) {
  OdDbDimStyleTableRecordPtr wanted = OdDbDimStyleTableRecord::createObject();
  // Starting from the effective values keeps the differences to the three set next. In a fresh
  // record the empty DIMPOST would differ from "<> mm" as well.
  dim->getDimstyleData(wanted.get());
  wanted->setDimasz(0.75);
  wanted->setDimse1(true);
  wanted->setDimclrd(OdCmColor(OdCmEntityColor::kByBlock));
  dim->setDimstyleData(wanted.get());

  EXPECT_EQ(dim->dimensionStyle(), style);
  EXPECT_EQ(dim->dimVarOverrides().places(), (std::vector<int>{kAsz, kClrd, kSe1}));
  OdDbDimStyleTableRecordPtr effective = OdDbDimStyleTableRecord::createObject();
  dim->getDimstyleData(effective.get());
  for (int place = 1; place <= OdDbDimVars::kCount; ++place) {
    SCOPED_TRACE(place);
    EXPECT_TRUE(effective->dimVar(place) == wanted->dimVar(place));
  }
}

TEST_F(DimOverrides, SetDimstyleDataByRecord_FindsADifferenceOfEveryKindOfValue) {
  const OdDbObjectId textStyle = dwg.db->getTextStyleStandardId();
  OdCmColor red;
  red.setColorIndex(1);
  const struct {
    int place;
    OdDbDimVarValue value;
  } rows[] = {
      {kSe1, OdDbDimVarValue(true)},
      {7, OdDbDimVarValue(std::in_place_type<OdUInt8>, 2)},                // DIMALTTZ
      {kTad, OdDbDimVarValue(std::in_place_type<OdInt16>, 3)},
      {30, OdDbDimVarValue(std::in_place_type<OdUInt16>, 2)},              // DIMJUST
      {kAsz, OdDbDimVarValue(0.75)},
      {kAsz, OdDbDimVarValue(std::nan(""))},                               // equals nothing, so it is own
      {kPost, OdDbDimVarValue(OdString(L"<>"))},
      {kTxsty, OdDbDimVarValue(textStyle)},
      {kClrd, OdDbDimVarValue(red)},
      {kLwd, OdDbDimVarValue(OdDb::kLnWt050)},
  };
  // Against the style's values, and against the defaults for an object without a style.
  for (const OdDbObjectId& base : {style, OdDbObjectId()}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << "place " << row.place << (base.isNull() ? " without a style" : ""));
      dim->setDimensionStyle(base);
      OdDbDimStyleTableRecordPtr wanted = OdDbDimStyleTableRecord::createObject();
      // One dimension serves all rows, so this drops the own value left by the row before. The
      // style is set first because differences are taken against it.
      dim->setDimstyleData(base);
      dim->getDimstyleData(wanted.get());
      dim->setDimstyleData(wanted.get());
      EXPECT_TRUE(dim->dimVarOverrides().isEmpty());  // the base's own values: nothing differs

      // A row whose value equalled the base's would leave no own value to look at. NaN passes, as
      // it compares unequal to everything.
      ASSERT_FALSE(wanted->dimVar(row.place) == row.value);
      wanted->setDimVar(row.place, row.value);
      dim->setDimstyleData(wanted.get());
      EXPECT_EQ(dim->dimVarOverrides().places(), std::vector<int>{row.place});
      const OdDbDimVarValue* own = dim->dimVarOverrides().get(row.place);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->index(), row.value.index());
      // NaN is unequal even to itself, so the plain comparison would fail for a NaN stored
      // correctly.
      if (std::holds_alternative<double>(row.value) && std::isnan(std::get<double>(row.value)))
        EXPECT_TRUE(std::isnan(std::get<double>(*own)));
      else
        EXPECT_TRUE(*own == row.value);
    }
  }
}

// Against its own style no place differs, so the own 3.0 and 0 are dropped, not replaced by own
// copies of 0.5 and 1.
TEST_F(DimOverrides, SetDimstyleDataById_OwnStyleLeavesNoOwnValues) {
  dim->setDimasz(3.0);
  dim->setDimtad(0);
  dim->setDimstyleData(style);
  EXPECT_TRUE(dim->dimVarOverrides().isEmpty());
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.5);
}

TEST_F(DimOverrides, SetDimstyleDataById_OtherStyleGivesItsValuesOverTheOwnStyle) {
  dim->setDimstyleData(other);
  EXPECT_EQ(dim->dimensionStyle(), style);
  EXPECT_DOUBLE_EQ(dim->dimasz(), 2.0);
  EXPECT_TRUE(dim->dimse1());
  EXPECT_EQ(dim->dimpost(), OdString());  // the other style's empty DIMPOST wins over "<> mm"
  // Zero counts as a value like any other: the other style's DIMTAD 0 becomes own and hides the 1
  // of the dimension's style.
  EXPECT_EQ(dim->dimtad(), 0);
}

TEST(DimOverridesNullStyle, Variables_HaveTheirDefaults) {
  auto dim = OdDbAlignedDimension::createObject();
  EXPECT_TRUE(dim->dimensionStyle().isNull());
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.18);
  EXPECT_DOUBLE_EQ(dim->dimexo(), 0.0625);
  EXPECT_TRUE(dim->dimtih());
  EXPECT_EQ(dim->dimlunit(), 2);

  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  rec->setDimexo(0.5);
  dim->setDimstyleData(rec.get());
  // Place 27 is DIMEXO, changed from 0.0625 to 0.5. The rest of the fresh record equals the
  // defaults, so none of it becomes own.
  EXPECT_EQ(dim->dimVarOverrides().places(), (std::vector<int>{27}));
  EXPECT_DOUBLE_EQ(dim->dimexo(), 0.5);
  // A null id stands for the defaults, so nothing differs and the own DIMEXO goes.
  dim->setDimstyleData(OdDbObjectId());
  EXPECT_TRUE(dim->dimVarOverrides().isEmpty());
}

TEST(DimOverridesDefaults, SetDatabaseDefaults_TakesTheCurrentStyleAndTheDrawingsOverrides) {
  Drawing dwg;
  const OdDbObjectId style = dwg.addStyle(L"Current", [](OdDbDimStyleTableRecord* r) { r->setDimasz(0.4); });
  dwg.db->setDIMSTYLE(style);
  dwg.db->setDIMEXE(0.3);  // a drawing override of the current style
  auto dim = OdDbRotatedDimension::createObject();
  dim->setDatabaseDefaults(dwg.db);
  EXPECT_EQ(dim->dimensionStyle(), style);
  EXPECT_DOUBLE_EQ(dim->dimasz(), 0.4);
  EXPECT_DOUBLE_EQ(dim->dimexe(), 0.3);
  // Only DIMEXE, place 26, becomes own; DIMASZ 0.4 is read through the style and is not copied
  // into the dimension.
  EXPECT_EQ(dim->dimVarOverrides().places(), (std::vector<int>{26}));
  EXPECT_EQ(dim->layerId(), dwg.db->getCLAYER());
}
