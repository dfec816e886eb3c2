/*
 * Checks the text that formatLinear and formatAngle produce, and that parseAngle reads typed
 * angles and formatted ones. Most cases sit in tables whose rows are copied into a fresh format
 * object, so no setting carries over from one row to the next. The round-off and separator test
 * instead changes one object step by step, and its order matters. Tables give angles in degrees,
 * while the formatter and parser work in radians, so kDeg converts on the way in and out.
 */
#include "OdUnitsFormatter.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace OdUnits;

namespace {

const double kDeg = 3.14159265358979323846 / 180.0;

struct LinearCase {
  const char* name;
  double value;
  Linear units;
  // Number of decimals, or for architectural and fractional units the power of two in the
  // denominator: 2 rounds to quarters, 4 to sixteenths.
  int precision;
  // The low two bits pick a feet-and-inches mode: 0 hides zero feet and zero inches, 1 shows both,
  // 2 shows only zero feet, 3 only zero inches. Adding 4 drops a decimal's leading zero and 8 its
  // trailing zeros, so 12 does both.
  int zin;
  const wchar_t* expected;
};

void checkLinear(const std::vector<LinearCase>& cases, Fraction fraction = Fraction::kNotStacked) {
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinearFormat f;
    f.units = c.units;
    f.precision = c.precision;
    f.zeroSuppression = c.zin;
    f.fraction = fraction;
    EXPECT_EQ(formatLinear(c.value, f).str(), std::wstring(c.expected));
  }
}

TEST(UnitsFormatterLinear, DecimalAndScientific) {
  // The double nearest 2.675 lies slightly below it, so expecting 2.68 means that rounding follows
  // the decimal digits, not the binary value. The sign is decided after rounding, hence 0.0000 for
  // -0.00001. Precision is held between 0 and 8: 12 gives eight decimals, and -3 turns 2.5 into 3.
  const Linear D = Linear::kDecimal;
  // Rounding can push the mantissa to ten: 9.9999 at two decimals becomes 10.00, which has to be
  // rewritten as 1.00E+01.
  const Linear S = Linear::kScientific;
  checkLinear({
      {"decimal padded to precision", 12.5, D, 4, 0, L"12.5000"},
      {"leading zero hidden", 0.5, D, 4, 4, L".5000"},
      {"trailing zeros hidden", 12.5, D, 4, 8, L"12.5"},
      {"trailing zeros and point hidden", 12.0, D, 4, 8, L"12"},
      {"zero with both suppressions stays 0", 0.0, D, 4, 12, L"0"},
      {"half written in decimal rounds up", 2.675, D, 2, 0, L"2.68"},
      {"negative half rounds away from zero", -3.25, D, 1, 0, L"-3.3"},
      {"negative value rounding to zero has no sign", -0.00001, D, 4, 0, L"0.0000"},
      {"feet-inch bits do nothing in decimal", 12.5, D, 2, 3, L"12.50"},
      {"windows desktop is decimal", 3.14159, Linear::kWindowsDesktop, 3, 0, L"3.142"},
      {"precision above 8 is clamped", 1.0 / 3.0, D, 12, 0, L"0.33333333"},
      {"negative precision is clamped", 2.5, D, -3, 0, L"3"},
      {"large values keep every digit", 123456789012.25, D, 2, 0, L"123456789012.25"},
      {"scientific", 1234.5, S, 2, 0, L"1.23E+03"},
      {"scientific small", 0.00123, S, 3, 0, L"1.230E-03"},
      {"scientific mantissa carries to next power", 9.9999, S, 2, 0, L"1.00E+01"},
      {"scientific exact power of ten", 1000.0, S, 1, 0, L"1.0E+03"},
      {"scientific zero", 0.0, S, 2, 0, L"0.00E+00"},
      {"scientific trailing zeros hidden", 1500.0, S, 4, 8, L"1.5E+03"},
      {"scientific negative", -0.25, S, 1, 0, L"-2.5E-01"},
  });
}

// Unknown units, precision 8 and flags -1, as the host asks for a plain value with eight decimals.
TEST(UnitsFormatterLinear, UnknownCodesFallBackToDecimal) {
  LinearFormat f;
  f.units = linearFromCode(-1);
  f.precision = 8;
  // In two's complement -1 has every bit set, yet the expected text keeps its leading and trailing
  // zeros: a negative value means no suppression and must not be tested bit by bit.
  f.zeroSuppression = -1;
  EXPECT_EQ(formatLinear(0.25, f).str(), L"0.25000000");
  EXPECT_EQ(linearFromCode(7), Linear::kDecimal);
  EXPECT_EQ(linearFromCode(4), Linear::kArchitectural);
  EXPECT_EQ(angularFromCode(9), Angular::kDecimalDegrees);
  EXPECT_EQ(angularFromCode(4), Angular::kSurveyors);
  EXPECT_EQ(fractionFromCode(-5), Fraction::kHorizontal);
  EXPECT_EQ(fractionFromCode(2), Fraction::kNotStacked);
}

TEST(UnitsFormatterLinear, FeetAndInchesFollowZeroSuppression) {
  const Linear E = Linear::kEngineering;
  const Linear A = Linear::kArchitectural;
  // The value is in inches and must be rounded before it is split into feet: 143.999 becomes
  // 144.00 and so 12', never 11'-12.00". Fractions carry the same way, 0.8 in halves being 2/2 and
  // so 1. A zero whole inch stays between feet and a fraction, as in 2'-0 1/2", but goes when the
  // fraction stands alone under mode 0.
  checkLinear({
      {"engineering", 30.5, E, 2, 0, L"2'-6.50\""},
      {"engineering zero inches hidden", 24.0, E, 2, 0, L"2'"},
      {"engineering zero inches shown", 24.0, E, 2, 1, L"2'-0.00\""},
      {"engineering zero feet hidden", 6.5, E, 2, 0, L"6.50\""},
      {"engineering zero feet shown", 6.5, E, 2, 2, L"0'-6.50\""},
      {"engineering zero feet hidden, inches shown", 6.5, E, 2, 3, L"6.50\""},
      {"engineering trailing zeros", 30.5, E, 2, 8, L"2'-6.5\""},
      {"engineering leading zero", 0.5, E, 2, 4, L".50\""},
      {"engineering inches carry into feet", 143.999, E, 2, 0, L"12'"},
      {"architectural", 30.5, A, 4, 0, L"2'-6 1/2\""},
      {"architectural zero inches hidden", 24.0, A, 4, 0, L"2'"},
      {"architectural zero inches shown", 24.0, A, 4, 3, L"2'-0\""},
      {"architectural fraction alone", 0.5, A, 4, 0, L"1/2\""},
      {"architectural all zeros shown", 0.5, A, 4, 1, L"0'-0 1/2\""},
      {"architectural whole inch zero after feet", 24.5, A, 4, 0, L"2'-0 1/2\""},
      {"architectural rounds to 1/4", 30.2, A, 2, 0, L"2'-6 1/4\""},
      {"architectural precision 0 is whole inches", 30.5, A, 0, 0, L"2'-7\""},
      {"architectural zero", 0.0, A, 4, 0, L"0\""},
      {"architectural negative", -30.5, A, 4, 0, L"-2'-6 1/2\""},
      {"fractional", 12.5, Linear::kFractional, 4, 0, L"12 1/2"},
      {"fractional reduced", 0.375, Linear::kFractional, 3, 0, L"3/8"},
      {"fractional rounds to halves", 0.375, Linear::kFractional, 1, 0, L"1/2"},
      {"fractional rounds up to one", 0.8, Linear::kFractional, 1, 0, L"1"},
      {"fractional zero", 0.0, Linear::kFractional, 4, 0, L"0"},
  });
}

TEST(UnitsFormatterLinear, StackedFractionsUseMTextCodes) {
  // A stacked fraction follows the whole number without the blank that the plain form has, and the
  // inch mark comes after the closing semicolon. The slash stacks horizontally, the number sign
  // diagonally.
  checkLinear({{"horizontal", 30.5, Linear::kArchitectural, 4, 0, L"2'-6\\S1/2;\""},
               {"fractional", 12.25, Linear::kFractional, 4, 0, L"12\\S1/4;"}},
              Fraction::kHorizontal);
  checkLinear({{"diagonal", 30.5, Linear::kArchitectural, 4, 0, L"2'-6\\S1#2;\""}}, Fraction::kDiagonal);
}

TEST(UnitsFormatterLinear, RoundOffSeparatorAndPost) {
  LinearFormat f;
  f.precision = 2;
  // Values go to the nearest multiple before the decimals are written: 12.37 / 0.25 is 49.48, so
  // 49 steps give 12.25, while 12.38 gives 49.52, so 50 steps and 12.50. Zero turns this off.
  f.roundOff = 0.25;
  EXPECT_EQ(formatLinear(12.37, f).str(), L"12.25");
  EXPECT_EQ(formatLinear(12.38, f).str(), L"12.50");
  f.roundOff = 0.0;
  f.decimalSeparator = L',';
  EXPECT_EQ(formatLinear(1234.5, f).str(), L"1234,50");
  f.units = Linear::kEngineering;
  EXPECT_EQ(formatLinear(30.5, f).str(), L"2'-6,50\"");
  f.units = Linear::kDecimal;
  // A zero separator falls back to the point.
  f.decimalSeparator = 0;
  EXPECT_EQ(formatLinear(1.5, f).str(), L"1.50");

  // The first <> is replaced by the number and a later one stays as text. Without a <> the post is
  // appended as a suffix.
  struct { const wchar_t* post; const wchar_t* expected; } posts[] = {
      {L"<> mm", L"12.50 mm"}, {L"L=<>", L"L=12.50"}, {L"mm", L"12.50mm"},
      {L"a<>b<>c", L"a12.50b<>c"}, {L"", L"12.50"}, {L"<>", L"12.50"}};
  for (const auto& p : posts) {
    f.post = p.post;
    EXPECT_EQ(formatLinear(12.5, f).str(), std::wstring(p.expected)) << p.post;
  }
}

TEST(UnitsFormatter, NonFiniteValuesGiveEmptyText) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    for (int u = 1; u <= 6; ++u) {
      LinearFormat f;
      f.units = linearFromCode(u);
      // The suffix is set to show that it is dropped too: a non-finite value must not leave a bare
      // " mm".
      f.post = L"<> mm";
      EXPECT_TRUE(formatLinear(v, f).isEmpty()) << u;
    }
    for (int u = 0; u <= 4; ++u) {
      AngularFormat f;
      f.units = angularFromCode(u);
      EXPECT_TRUE(formatAngle(v, f).isEmpty()) << u;
    }
  }
  LinearFormat f;
  f.units = Linear::kArchitectural;
  EXPECT_FALSE(formatLinear(1e300, f).isEmpty());
  // Dividing 1e300 by this tiny round-off overflows to infinity, yet the value itself is finite
  // and must still give text.
  f.roundOff = 1e-320;
  EXPECT_FALSE(formatLinear(1e300, f).isEmpty());
}

struct AngleCase {
  const char* name;
  double degrees;
  Angular units;
  // For degrees, minutes and seconds this selects the fields: 0 stops at degrees, 2 adds minutes,
  // 3 and 4 add seconds, and 6 gives the seconds two decimals.
  int precision;
  // Adding 1 drops leading zeros and 2 trailing ones. In degrees, minutes and seconds whole zero
  // fields go as well.
  int azin;
  const wchar_t* expected;
};

TEST(UnitsFormatterAngle, EveryUnitWithPrecisionAndSuppression) {
  const Angular D = Angular::kDecimalDegrees;
  const Angular M = Angular::kDegMinSec;
  // Angles run counter-clockwise from east, but a bearing is measured from north or south: 30
  // gives 90 - 30, N 60 E, and 210 gives 270 - 210, S 60 W. A bearing that rounds onto an axis is
  // written as its letter alone.
  const Angular S = Angular::kSurveyors;
  const double dms = 45.0 + 30.0 / 60.0 + 15.0 / 3600.0;
  // Some literals are split after the degree sign because a hex escape takes in every hex digit
  // that follows, so the 3 of 30' would become part of the character. The carry case is 59'59.9",
  // which rounds to 3600 seconds and so to one full degree.
  const std::vector<AngleCase> cases = {
      {"degrees", 45.0, D, 0, 0, L"45\x00B0"},
      {"degrees with decimals", 45.5, D, 2, 0, L"45.50\x00B0"},
      {"degrees trailing zeros", 45.5, D, 2, 2, L"45.5\x00B0"},
      {"degrees leading zero", 0.5, D, 2, 1, L".50\x00B0"},
      {"degrees both suppressed", 90.0, D, 2, 3, L"90\x00B0"},
      {"degrees negative", -45.0, D, 0, 0, L"-45\x00B0"},
      {"dms degrees only rounds", 45.75, M, 0, 0, L"46\x00B0"},
      {"dms minutes", 45.5, M, 2, 0, L"45\x00B0" L"30'"},
      {"dms seconds", dms, M, 4, 0, L"45\x00B0" L"30'15\""},
      {"dms pads minutes and seconds", 45.0 + 5.0 / 60.0 + 3.0 / 3600.0, M, 4, 0, L"45\x00B0" L"05'03\""},
      {"dms zero fields shown", 45.0, M, 4, 0, L"45\x00B0" L"00'00\""},
      {"dms trailing zero fields hidden", 45.0, M, 4, 2, L"45\x00B0"},
      {"dms trailing seconds hidden", 45.5, M, 4, 2, L"45\x00B0" L"30'"},
      {"dms leading degrees hidden", 0.5, M, 2, 1, L"30'"},
      {"dms decimal seconds", dms + 0.5 / 3600.0, M, 6, 0, L"45\x00B0" L"30'15.50\""},
      {"dms decimal seconds trailing", dms + 0.5 / 3600.0, M, 6, 2, L"45\x00B0" L"30'15.5\""},
      {"dms seconds carry into degrees", 3599.9 / 3600.0, M, 3, 0, L"1\x00B0" L"00'00\""},
      {"grads", 90.0, Angular::kGrads, 2, 0, L"100.00g"},
      {"grads leading zero", 0.45, Angular::kGrads, 1, 1, L".5g"},
      {"radians", 90.0, Angular::kRadians, 4, 0, L"1.5708r"},
      {"radians trailing zeros", 180.0 / 3.14159265358979323846, Angular::kRadians, 4, 2, L"1r"},
      {"surveyor north-east", 30.0, S, 0, 0, L"N 60\x00B0 E"},
      {"surveyor north-west", 120.0, S, 0, 0, L"N 30\x00B0 W"},
      {"surveyor south-west", 210.0, S, 0, 0, L"S 60\x00B0 W"},
      {"surveyor south-east", 300.0, S, 0, 0, L"S 30\x00B0 E"},
      {"surveyor with minutes", 30.5, S, 2, 0, L"N 59\x00B0" L"30' E"},
      {"surveyor due east", 0.0, S, 2, 0, L"E"},
      {"surveyor due north", 90.0, S, 2, 0, L"N"},
      {"surveyor due west", 180.0, S, 2, 0, L"W"},
      {"surveyor negative is a direction", -90.0, S, 2, 0, L"S"},
      {"surveyor rounding onto an axis", 89.9999, S, 2, 0, L"N"},
      {"surveyor full turn", 360.0, S, 0, 0, L"E"},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    AngularFormat f;
    f.units = c.units;
    f.precision = c.precision;
    f.zeroSuppression = c.azin;
    EXPECT_EQ(formatAngle(c.degrees * kDeg, f).str(), std::wstring(c.expected));
  }
}

// What formatAngle writes reads back as the angle at every unit and precision, and a typed angle
// reads in the units given unless it carries its own mark.
TEST(UnitsFormatterAngle, ParseReadsTypedAnglesAndWhatFormatWrites) {
  const Angular D = Angular::kDecimalDegrees;
  const Angular M = Angular::kDegMinSec;
  const Angular G = Angular::kGrads;
  const Angular R = Angular::kRadians;
  const Angular S = Angular::kSurveyors;
  // The units apply only to a bare number: "50" in grads is 45 degrees, but "1r" is radians
  // whatever the units. Quadrant letters count as a mark too, S30E being 270 + 30. A negative
  // angle keeps its sign and is not brought into one turn.
  const struct {
    const wchar_t* text;
    Angular units;
    double degrees;
  } read[] = {
      {L"45", D, 45.0},        {L"45", M, 45.0},          {L"45", S, 45.0},          {L"50", G, 45.0},
      {L"0.5", R, 0.5 / kDeg}, {L"45.5\x00B0", D, 45.5},   {L"45d30'15\"", D, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {L"30'", D, 0.5},        {L"50g", D, 45.0},         {L"1r", M, 1.0 / kDeg},    {L" 45 d 30 ' ", D, 45.5},
      {L"-45", D, -45.0},      {L"1e1", D, 10.0},         {L"N 45d E", D, 45.0},     {L"n30dw", D, 120.0},
      {L"S 60\x00B0 W", R, 210.0}, {L"S30E", D, 300.0},    {L"N", D, 90.0},           {L"w", D, 180.0},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " chars, units " << int(c.units));
    double radians = 0.0;
    ASSERT_TRUE(parseAngle(c.text, c.units, radians));
    EXPECT_NEAR(radians / kDeg, c.degrees, 1e-12);
  }
  // Rejected are marks out of order, repeated or mixed, a bearing above 90 or without its second
  // letter, an exponent without digits, and two bare numbers.
  for (const wchar_t* bad : {L"", L"abc", L"45x", L"30'45d", L"45d45d", L"45g30'", L"N 95d E", L"N 45d", L"--4", L"1e",
                             L"45 30"}) {
    // A starting value that no parse here would give, to prove that a failed parse leaves the
    // output untouched.
    double radians = 7.0;
    EXPECT_FALSE(parseAngle(bad, D, radians)) << std::wstring(bad).size();
    EXPECT_EQ(radians, 7.0);
  }
  for (Angular units : {D, M, G, R, S})
    for (int precision = 0; precision <= kMaxPrecision; ++precision)
      for (double degrees : {5.0, 45.0, 45.5, 89.99, 133.25}) {
        AngularFormat f;
        f.units = units;
        f.precision = precision;
        // Texts are compared, not angles, because formatting loses digits: 89.99 degrees at
        // precision 0 reads back as 90. What must hold is that formatting the angle read back
        // gives the same text again.
        const OdString text = formatAngle(degrees * kDeg, f);
        double radians = 0.0;
        ASSERT_TRUE(parseAngle(text, units, radians)) << int(units) << " " << precision;
        double shown = 0.0;
        parseAngle(formatAngle(radians, f), units, shown);
        EXPECT_EQ(formatAngle(shown, f), text) << int(units) << " " << precision << " " << degrees;
      }
}

}  // namespace
