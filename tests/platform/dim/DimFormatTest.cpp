// The text of a dimension: the measurement formatted from the effective variables (units, precision,
// zero suppression, rounding, separator, DIMLFAC, DIMPOST), the kind's prefix, and the dimension text.
#include "Db3PointAngularDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"
#include <functional>

using namespace dimtest;

namespace {

// One row of the two formatting tables. The make and vars functions produce a configured
// dimension, then value and dimText go straight to formatMeasurement, so a row needs no definition
// points. The value is in drawing units for lengths and in radians for angles. An empty dimText
// asks for the measurement alone.
struct FormatCase {
  const char* name;
  // A factory rather than a finished object, so that variables set by one row cannot leak into the
  // next.
  std::function<OdDbDimensionPtr()> make;
  std::function<void(OdDbDimension*)> vars;
  double value;
  const OdChar* dimText;
  const OdChar* expected;
};

// These dimensions have no style set and no points. Whatever a row leaves unset comes from the
// defaults, such as the four decimals in "10.0000".
OdDbDimensionPtr linear() { return OdDbRotatedDimension::createObject(); }
OdDbDimensionPtr angular() { return OdDb3PointAngularDimension::createObject(); }
OdDbDimensionPtr radius() { return OdDbRadialDimension::createObject(); }
OdDbDimensionPtr diameter() { return OdDbDiametricDimension::createObject(); }
OdDbDimensionPtr arcLength() { return OdDbArcDimension::createObject(); }
OdDbDimensionPtr ordinate() { return OdDbOrdinateDimension::createObject(); }

// Stands in for "change nothing". The loop calls vars unconditionally, and an empty std::function
// would throw there.
void none(OdDbDimension*) {}
// Sets DIMDEC only. Angles take their precision from DIMADEC unless that is -1, so this helper
// suits the linear, radial, arc and ordinate rows.
auto decimals(int n) { return [n](OdDbDimension* d) { d->setDimdec(static_cast<OdInt16>(n)); }; }

const double kPi = Oda::kPi;

// The expected strings keep the text codes: \S...; is a stacked fraction and %%c the diameter
// sign. Scaling and rounding come before the decimals: 10.1 with DIMRND 0.25 is 40.4 steps, so 40
// steps, shown as 10.00, and 4.0 with DIMLFAC 2.5 gives 10.0. In architectural units 18.5 inches
// is 1 foot and 6 1/2 inches. Angles come in as radians, so kPi / 3 reads 60.00 degrees, while
// DIMAUNIT 3 leaves 1.5 as it is and adds "r".
const FormatCase kCases[] = {
    {"decimal, default precision", linear, none, 10.0, L"", L"10.0000"},
    {"decimal, two places, rounded half up", linear, decimals(2), 12.346, L"", L"12.35"},
    {"trailing zeros suppressed", linear, [](OdDbDimension* d) { d->setDimzin(8); }, 10.5, L"", L"10.5"},
    {"leading zero suppressed", linear, [](OdDbDimension* d) { d->setDimzin(4); d->setDimdec(2); }, 0.5, L"", L".50"},
    {"rounded to DIMRND", linear, [](OdDbDimension* d) { d->setDimrnd(0.25); d->setDimdec(2); }, 10.1, L"",
     L"10.00"},
    {"decimal separator", linear, [](OdDbDimension* d) { d->setDimdsep(L','); d->setDimdec(1); }, 10.5, L"",
     L"10,5"},
    {"DIMLFAC scales the value", linear, [](OdDbDimension* d) { d->setDimlfac(2.5); d->setDimdec(1); }, 4.0, L"",
     L"10.0"},
    {"scientific", linear, [](OdDbDimension* d) { d->setDimlunit(1); d->setDimdec(2); }, 1234.5, L"", L"1.23E+03"},
    {"architectural, unstacked fraction", linear,
     [](OdDbDimension* d) { d->setDimlunit(4); d->setDimfrac(2); d->setDimdec(1); }, 18.5, L"", L"1'-6 1/2\""},
    {"architectural, stacked fraction", linear, [](OdDbDimension* d) { d->setDimlunit(4); d->setDimdec(1); }, 18.5,
     L"", L"1'-6\\S1/2;\""},
    {"DIMPOST as a suffix", linear, [](OdDbDimension* d) { d->setDimpost(L"mm"); d->setDimdec(0); }, 10.0, L"",
     L"10mm"},
    {"DIMPOST around the value", linear, [](OdDbDimension* d) { d->setDimpost(L"ca. <> mm"); d->setDimdec(0); },
     10.0, L"", L"ca. 10 mm"},
    {"dimension text around the value", linear, decimals(1), 10.0, L"<> typ.", L"10.0 typ."},
    {"dimension text in place of the value", linear, decimals(1), 10.0, L"ABC", L"ABC"},
    {"DIMPOST and dimension text together", linear, [](OdDbDimension* d) { d->setDimpost(L"<>\""); d->setDimdec(0); },
     10.0, L"2x <>", L"2x 10\""},
    {"radius prefix", radius, decimals(2), 5.0, L"", L"R5.00"},
    {"diameter prefix", diameter, decimals(2), 10.0, L"", L"%%c10.00"},
    {"arc length symbol before the text", arcLength, decimals(1), 15.7, L"", L"\u231215.7"},
    {"arc length without symbol", arcLength, [](OdDbDimension* d) { d->setDimarcsym(2); d->setDimdec(1); }, 15.7,
     L"", L"15.7"},
    {"ordinate shows its distance", ordinate, decimals(1), -4.0, L"", L"4.0"},
    {"angle in degrees", angular, none, kPi / 2, L"", L"90\u00b0"},
    {"angle precision follows DIMADEC", angular, [](OdDbDimension* d) { d->setDimadec(2); }, kPi / 3, L"",
     L"60.00\u00b0"},
    {"DIMADEC -1 takes DIMDEC", angular, [](OdDbDimension* d) { d->setDimadec(-1); d->setDimdec(1); }, kPi / 4, L"",
     L"45.0\u00b0"},
    {"angle with trailing zeros suppressed", angular, [](OdDbDimension* d) { d->setDimadec(2); d->setDimazin(2); },
     kPi / 2, L"", L"90\u00b0"},
    {"angle in radians", angular, [](OdDbDimension* d) { d->setDimaunit(3); d->setDimadec(2); }, 1.5, L"",
     L"1.50r"},
    {"angles take neither DIMAPOST nor DIMPOST", angular,
     [](OdDbDimension* d) { d->setDimapost(L"x<>y"); d->setDimpost(L"mm"); }, kPi / 2, L"", L"90\u00b0"},
    {"DIMLFAC does not touch angles", angular, [](OdDbDimension* d) { d->setDimlfac(2.0); }, kPi / 2, L"",
     L"90\u00b0"},
};

// Tolerances, limits, alternate units and sub-units, as the block's text writes them.
void deviation(OdDbDimension* d) {
  d->setDimdec(2);
  d->setDimtol(true);
  // The upper deviation, printed with a plus sign.
  d->setDimtp(0.1);
  // The lower deviation is held as a positive amount and printed with a minus: 0.05 becomes -0.05.
  // A row that sets -0.05 therefore expects +0.05.
  d->setDimtm(0.05);
  // The tolerance has its own number of decimals, so a row can change it and leave the main value
  // at two places.
  d->setDimtdec(2);
}
// Chains two setups. Both are captured by value because the returned function is stored in a table
// and outlives this call.
auto with(void (*base)(OdDbDimension*), std::function<void(OdDbDimension*)> more) {
  return [base, more](OdDbDimension* d) {
    // The base must run first so that the row's own settings win. The symmetrical row relies on
    // this: deviation sets DIMTM to 0.05, then the row raises it to 0.1 to equal DIMTP.
    base(d);
    more(d);
  };
}
// Leaves DIMALTF at its default, which the rows show to be 25.4: a value of 1.0 gives [25.40].
void alternate(OdDbDimension* d) {
  d->setDimdec(2);
  d->setDimalt(true);
  d->setDimaltd(2);
}

// Equal deviations collapse into one %%p entry, and limits replace the value: 10 + 0.1 and 10 -
// 0.05 give 10.100 over 9.950. Alternate values are scaled, then rounded: 1.23 x 10 is 12.3, which
// DIMALTRND 0.5 takes to 12.50. Alternate tolerances scale too: 0.1 and 0.05 become 2.54 and 1.27,
// shown as 2.5 and 1.3. Sub-units need a value below one, suppressed leading zeros and a suffix
// together, and the rows after "sub-units below one unit" remove one condition at a time.
const FormatCase kToleranceCases[] = {
    {"deviation: a stack after the value", linear, deviation, 10.0, L"", L"10.00{\\H1x;\\A1;\\S+0.10^-0.05;}"},
    {"symmetrical: equal deviations", linear, with(deviation, [](OdDbDimension* d) { d->setDimtm(0.1); }), 10.0, L"",
     L"10.00{\\H1x;\\A1;%%p0.10}"},
    {"a zero deviation has no sign", linear, with(deviation, [](OdDbDimension* d) { d->setDimtm(0.0); }), 10.0, L"",
     L"10.00{\\H1x;\\A1;\\S+0.10^0.00;}"},
    {"a negative lower value shows plus", linear, with(deviation, [](OdDbDimension* d) { d->setDimtm(-0.05); }),
     10.0, L"", L"10.00{\\H1x;\\A1;\\S+0.10^+0.05;}"},
    {"DIMTFAC and DIMTOLJ", linear,
     with(deviation, [](OdDbDimension* d) { d->setDimtfac(0.7); d->setDimtolj(0); }), 10.0, L"",
     L"10.00{\\H0.7x;\\A0;\\S+0.10^-0.05;}"},
    {"DIMTDEC and DIMTZIN", linear,
     with(deviation, [](OdDbDimension* d) { d->setDimtdec(3); d->setDimtzin(4); }), 10.0, L"",
     L"10.00{\\H1x;\\A1;\\S+.100^-.050;}"},
    {"limits stand for the value", linear,
     with(deviation, [](OdDbDimension* d) { d->setDimtol(false); d->setDimlim(true); d->setDimtdec(3); }), 10.0, L"",
     L"{\\H1x;\\S10.100^9.950;}"},
    {"radius prefix before the tolerance's value", radius, deviation, 5.0, L"",
     L"R5.00{\\H1x;\\A1;\\S+0.10^-0.05;}"},
    {"tolerance within DIMPOST", linear, with(deviation, [](OdDbDimension* d) { d->setDimpost(L"<> mm"); }), 10.0, L"",
     L"10.00{\\H1x;\\A1;\\S+0.10^-0.05;} mm"},
    {"angular tolerance in degrees", angular,
     [](OdDbDimension* d) { d->setDimtol(true); d->setDimtp(0.5); d->setDimtm(0.25); d->setDimtdec(2); }, kPi / 2,
     L"", L"90\u00b0{\\H1x;\\A1;\\S+0.50\u00b0^-0.25\u00b0;}"},
    {"angular limits", angular,
     [](OdDbDimension* d) { d->setDimlim(true); d->setDimtp(1.0); d->setDimtm(1.0); d->setDimtdec(0); }, kPi / 2,
     L"", L"{\\H1x;\\S91\u00b0^89\u00b0;}"},
    {"a text without <> shows no tolerance", linear, deviation, 10.0, L"ABC", L"ABC"},
    {"alternate units after the value", linear, alternate, 1.0, L"", L"1.00 [25.40]"},
    {"alternate units below: DIMPOST's \\X", linear, with(alternate, [](OdDbDimension* d) { d->setDimpost(L"<>\\X"); }),
     1.0, L"", L"1.00\\X[25.40]"},
    {"DIMAPOST, DIMALTRND and DIMALTF", linear,
     with(alternate, [](OdDbDimension* d) { d->setDimapost(L"<> mm"); d->setDimaltrnd(0.5); d->setDimaltf(10.0); }),
     1.23, L"", L"1.23 [12.50 mm]"},
    {"DIMALTU in its own units", linear,
     with(alternate, [](OdDbDimension* d) { d->setDimaltu(4); d->setDimaltf(1.0); d->setDimaltd(1); d->setDimfrac(2); }),
     18.5, L"", L"18.50 [1'-6 1/2\"]"},
    {"alternate tolerances in DIMALTTD", linear,
     with(deviation, [](OdDbDimension* d) { d->setDimalt(true); d->setDimaltd(1); d->setDimalttd(1); }), 1.0, L"",
     L"1.00{\\H1x;\\A1;\\S+0.10^-0.05;} [25.4{\\H1x;\\A1;\\S+2.5^-1.3;}]"},
    {"alternate units of no angle", angular, [](OdDbDimension* d) { d->setDimalt(true); }, kPi / 2, L"", L"90\u00b0"},
    {"sub-units below one unit", linear,
     [](OdDbDimension* d) { d->setDimdec(2); d->setDimzin(4); d->setDimmzs(L"cm"); }, 0.5, L"", L"50cm"},
    {"no sub-units without their suffix", linear, [](OdDbDimension* d) { d->setDimdec(2); d->setDimzin(4); }, 0.5,
     L"", L".50"},
    {"no sub-units with leading zeros shown", linear, [](OdDbDimension* d) { d->setDimdec(2); d->setDimmzs(L"cm"); },
     0.5, L"", L"0.50"},
    {"no sub-units from one unit on", linear,
     [](OdDbDimension* d) { d->setDimdec(2); d->setDimzin(4); d->setDimmzs(L"cm"); }, 1.5, L"", L"1.50"},
    {"alternate sub-units", linear,
     with(alternate, [](OdDbDimension* d) { d->setDimaltf(1.0); d->setDimaltz(4); d->setDimaltmzf(1000.0);
                                            // With DIMALTF 1.0 the alternate value stays at 0.25,
                                            // below one unit, so it is multiplied by DIMALTMZF:
                                            // 0.25 x 1000 is 250. The whole number shows no
                                            // decimals although DIMALTD is 3.
                                            d->setDimaltmzs(L"mm"); d->setDimaltd(3); }),
     0.25, L"", L"0.25 [250mm]"},
};
}  // namespace

// Taking the array by reference keeps its length in the type, so tables of different sizes share
// this loop and a new row needs no count to be updated.
template <size_t N>
void expectFormats(const FormatCase (&cases)[N]) {
  for (const FormatCase& c : cases) {
    // Failures in any row are reported from the same source line, and the trace says which row it
    // was.
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    c.vars(dim.get());
    OdString text;
    // The value is passed in, not measured. That lets the ordinate row hand over -4.0 directly and
    // expect "4.0" without its sign.
    dim->formatMeasurement(text, c.value, c.dimText);
    EXPECT_EQ(text, OdString(c.expected));
  }
}

TEST(DimFormat, MeasurementText_FollowsTheEffectiveVariables) { expectFormats(kCases); }

TEST(DimFormat, TolerancesAndAlternateUnits_AreWrittenAsTheBlockShowsThem) { expectFormats(kToleranceCases); }

TEST(DimFormat, BlockText_IsTheFormattedMeasurementWithTheDimensionText) {
  // Unlike the tables, this test takes the whole path: the points give the measurement, the style
  // supplies the variables, and the result is read back from the dimension's block.
  Drawing dwg;
  const OdDbObjectId style = dwg.addStyle(L"Metric", [](OdDbDimStyleTableRecord* r) {
    r->setDimdec(1);
    r->setDimpost(L"<> mm");
  });
  auto dim = OdDbRotatedDimension::createObject();
  dim->setDimensionStyle(style);
  // The first extension line point is left at its default, the origin, so the horizontal distance
  // is 12.25.
  dim->setXLine2Point(P(12.25, 0));
  dim->setDimLinePoint(P(0, 4));
  dim->setDimensionText(L"<> (ref)");
  // The block has to be rebuilt after the setters and before its text is read.
  dim->recomputeDimBlock(true);
  // A fatal check, because the next line dereferences the text.
  ASSERT_TRUE(textOf(dim).get());
  // 12.25 is exact in binary, so this is a true tie: half up gives 12.3 where rounding to even
  // would give 12.2. DIMPOST wraps the value first, then the dimension text takes that result in
  // place of its "<>".
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"12.3 mm (ref)"));

  // An own value over the style's reaches the text at the next recompute.
  dim->setDimdec(3);
  // Only DIMDEC is overridden, so the " mm" of the style's DIMPOST must survive beside the new
  // precision.
  dim->recomputeDimBlock(true);
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"12.250 mm (ref)"));
}

// What editors offer and commands report as a dimension's value: the value its block shows for "<>",
// the kind's symbol included, without what its style writes around it; on a command line as plain
// text, a stacked fraction written inline, the symbols as the text holds them.
TEST(DimFormat, ShownMeasurement_IsTheValueTheBlockShows) {
  // Has no value field, unlike FormatCase: the number comes from the definition points that make
  // sets.
  struct ShownCase {
    const char* name;
    std::function<OdDbDimensionPtr()> make;
    std::function<void(OdDbDimension*)> vars;
    const OdChar* shown;
    const OdChar* block;            // the block's (first) text
    // Rows without a stacked fraction leave this null, and the loop then expects the plain text to
    // equal the shown one.
    const OdChar* plain = nullptr;  // plainShownMeasurement where it is not the shown value itself
  };
  // A 10 long dimension shown 30 1/2 long in fractions of DIMFRAC's kind.
  auto fractions = [](OdInt16 lunit, OdInt16 frac) {
    // Captured by value, since the returned function is used after this call has ended.
    return [lunit, frac](OdDbDimension* d) {
      d->setDimlunit(lunit);
      d->setDimfrac(frac);
      // 10 x 3.05 is 30.5, which reads 30 1/2 in fractional units and 2'-6 1/2" in architectural
      // ones.
      d->setDimlfac(3.05);
    };
  };
  auto rotated = [] {
    auto d = OdDbRotatedDimension::createObject();
    d->setXLine2Point(P(10, 0));
    d->setDimLinePoint(P(0, 4));
    return OdDbDimensionPtr(d);
  };
  auto arc = [] {
    auto d = OdDbArcDimension::createObject();
    d->setCenterPoint(P(0, 0));
    d->setXLine1Point(P(10, 0));
    d->setXLine2Point(P(0, 10));
    // The arc point lies outside the radius of 10 and does not change the length: a quarter of
    // that circle is 10 x pi / 2, or 15.71.
    d->setArcPoint(P(9, 9));
    return OdDbDimensionPtr(d);
  };
  auto ordinate = [] {
    auto d = OdDbOrdinateDimension::createObject();
    // Left of the origin, so the measurement is -8. With DIMLFAC 0.5 the row expects 4.0000, the
    // sign dropped.
    d->setDefiningPoint(P(-8, 3));
    d->setLeaderEndPoint(P(-8, 6));
    d->useXAxis();
    return OdDbDimensionPtr(d);
  };
  auto quarter = [] {
    auto d = OdDb3PointAngularDimension::createObject();
    d->setCenterPoint(P(0, 0));
    d->setXLine1Point(P(10, 0));
    d->setXLine2Point(P(0, 10));
    // Lies between the legs and so selects the 90 degree side. In radians that is 1.5708, shown as
    // 2r without decimals.
    d->setArcPoint(P(7, 7));
    return OdDbDimensionPtr(d);
  };
  // The circle rows show a radius of 5, thus 254.00 as the alternate of the diameter. At DIMZIN 0,
  // 10 x 2.4 is 24 inches and reads 2' with the zero inches left out. In the last row 10 x 0.05 is
  // 0.5: there is no whole number, so the plain text puts the fraction directly after the symbol,
  // with no space between.
  const ShownCase cases[] = {
      {"DIMLFAC", rotated, [](OdDbDimension* d) { d->setDimlfac(2.0); }, L"20.0000", L"20.0000"},
      {"rounded to DIMRND", rotated, [](OdDbDimension* d) { d->setDimrnd(0.25); d->setDimdec(2); }, L"10.00", L"10.00"},
      {"radius symbol", [] { return circleDimension(false); }, none, L"R5.0000", L"R5.0000"},
      {"diameter symbol", [] { return circleDimension(true); }, none, L"%%c10.0000", L"%%c10.0000"},
      {"arc length symbol", arc, decimals(2), L"\u231215.71", L"\u231215.71"},
      {"ordinate without its sign", ordinate, [](OdDbDimension* d) { d->setDimlfac(0.5); }, L"4.0000", L"4.0000"},
      {"angle in radians", quarter, [](OdDbDimension* d) { d->setDimaunit(3); d->setDimadec(0); }, L"2r", L"2r"},
      {"DMS at DIMADEC -1", quarter, [](OdDbDimension* d) { d->setDimaunit(1); d->setDimadec(-1); d->setDimdec(2); },
       L"90\u00b000'", L"90\u00b000'"},
      {"feet and inches at DIMZIN 0", rotated, [](OdDbDimension* d) { d->setDimlunit(4); d->setDimlfac(2.4); },
       L"2'", L"2'"},
      {"without DIMPOST and tolerance", rotated, with(deviation, [](OdDbDimension* d) { d->setDimpost(L"<> mm"); }),
       L"10.00", L"10.00"},
      {"without DIMPOST and the alternate units", [] { return circleDimension(true); },
       with(alternate, [](OdDbDimension* d) { d->setDimpost(L"<> thru"); }), L"%%c10.00", L"%%c10.00 thru [254.00]"},
      {"architectural, stacked", rotated, fractions(4, 0), L"2'-6\\S1/2;\"", L"2'-6\\S1/2;\"", L"2'-6 1/2\""},
      {"architectural, diagonal", rotated, fractions(4, 1), L"2'-6\\S1#2;\"", L"2'-6\\S1#2;\"", L"2'-6 1/2\""},
      {"architectural, not stacked", rotated, fractions(4, 2), L"2'-6 1/2\"", L"2'-6 1/2\""},
      {"fractional, stacked", rotated, fractions(5, 0), L"30\\S1/2;", L"30\\S1/2;", L"30 1/2"},
      {"fractional, diagonal", rotated, fractions(5, 1), L"30\\S1#2;", L"30\\S1#2;", L"30 1/2"},
      {"fractional, not stacked", rotated, fractions(5, 2), L"30 1/2", L"30 1/2"},
      {"fractional, stacked beside its stacked tolerance", rotated, with(deviation, fractions(5, 0)), L"30\\S1/2;",
       L"30\\S1/2;", L"30 1/2"},
      {"a fraction alone after the symbol", [] { return circleDimension(true); },
       [](OdDbDimension* d) { d->setDimlunit(5); d->setDimfrac(0); d->setDimlfac(0.05); }, L"%%c\\S1/2;",
       L"%%c\\S1/2;", L"%%c1/2"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    c.vars(dim.get());
    // Both texts are asked for before the block is rebuilt with the row's variables, so they must
    // follow from the dimension itself and not from what its block holds.
    EXPECT_EQ(dim->shownMeasurement().toUtf8(), OdString(c.shown).toUtf8());
    EXPECT_EQ(dim->plainShownMeasurement().toUtf8(), OdString(c.plain ? c.plain : c.shown).toUtf8());
    dim->recomputeDimBlock(true);
    ASSERT_TRUE(textOf(dim).get());
    EXPECT_EQ(textOf(dim)->contents().toUtf8(), OdString(c.block).toUtf8());
  }
}

// An editor's text: the dimension text with the shown value in the place of its first "<>".
TEST(DimFormat, EditableText_IsTheDimensionTextWithTheShownValue) {
  struct TextCase {
    const OdChar* dimText;
    const OdChar* editable;
  };
  // The radius of 5 doubled by DIMLFAC gives R10.00, and the "mm" of DIMPOST stays out. An empty
  // text counts as "<>", only the first "<>" is replaced, and a text without one is returned
  // unchanged.
  const TextCase cases[] = {
      {L"", L"R10.00"}, {L"<>", L"R10.00"}, {L"<> typ", L"R10.00 typ"}, {L"2x <> (<>)", L"2x R10.00 (<>)"},
      {L"Hole", L"Hole"},
  };
  for (const TextCase& c : cases) {
    OdDbDimensionPtr dim = circleDimension(false);
    dim->setDimdec(2);
    dim->setDimlfac(2.0);
    dim->setDimpost(L"<> mm");
    dim->setDimensionText(c.dimText);
    EXPECT_EQ(dim->editableText(), OdString(c.editable)) << OdString(c.dimText).c_str();
  }
}

// A negative DIMLFAC scales only where a layout shows the dimension: in the paper space that owns
// it, or, outside the drawing, while the drawing works on paper (TILEMODE off).
TEST(DimFormat, ANegativeLinearFactor_ScalesInLayoutsOnly) {
  Drawing dwg;
  // The factor sits in the style, so all four placements below share it. Where it applies, its
  // absolute value counts: 10 becomes 20, not -20.
  const OdDbObjectId style = dwg.addStyle(L"Layouts", [](OdDbDimStyleTableRecord* r) { r->setDimlfac(-2.0); });
  // The result belongs to no block. Its style is then its only tie to the drawing.
  auto make = [&] {
    auto d = OdDbRotatedDimension::createObject();
    d->setDimensionStyle(style);
    d->setXLine2Point(P(10, 0));
    d->setDimLinePoint(P(0, 4));
    return d;
  };
  auto inBlock = [&](const OdDbObjectId& block) {
    auto d = make();
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(block.safeOpenObject(OdDb::kForWrite).get());
    // Appending comes before the recompute because the owning block decides whether the negative
    // factor applies.
    btr->appendOdDbEntity(d.get());
    d->recomputeDimBlock(true);
    return d;
  };
  // The place function runs inside the loop, not while the table is built, so each row's TILEMODE
  // is in force when its dimension is queried.
  struct SpaceCase {
    const char* name;
    std::function<OdDbDimensionPtr()> place;
    const OdChar* shown;
  };
  const SpaceCase cases[] = {
      {"model space", [&] { return OdDbDimensionPtr(inBlock(dwg.db->getModelSpaceId())); }, L"10.0000"},
      {"paper space", [&] { return OdDbDimensionPtr(inBlock(dwg.db->getPaperSpaceId())); }, L"20.0000"},
      {"outside the drawing, model current",
       [&] {
         // Switched here and not before the loop: if both settings were made up front, the later
         // one would govern both outside rows.
         dwg.db->setTILEMODE(true);
         return OdDbDimensionPtr(make());
       },
       L"10.0000"},
      {"outside the drawing, paper current",
       [&] {
         dwg.db->setTILEMODE(false);
         return OdDbDimensionPtr(make());
       },
       L"20.0000"},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.place();
    EXPECT_EQ(dim->shownMeasurement(), OdString(c.shown));
    ASSERT_TRUE(textOf(dim).get());
    EXPECT_EQ(textOf(dim)->contents(), OdString(c.shown));
  }
  // A positive factor scales everywhere.
  OdDbRotatedDimensionPtr model = inBlock(dwg.db->getModelSpaceId());
  // The dimension's own value takes precedence over the style's -2.0. In the same model space that
  // left 10 unscaled, 10 x 2 now gives 20.
  model->setDimlfac(2.0);
  EXPECT_EQ(model->shownMeasurement(), OdString(L"20.0000"));
}
