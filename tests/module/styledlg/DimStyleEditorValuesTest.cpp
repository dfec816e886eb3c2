// The style editor's value conversions, each way: justification, vertical position, fraction format
// (the round trip of every entry), separators, zero suppression, prefix and suffix texts (a suffix
// alone kept as it is), unit formats, the tolerance method with the text frame, precisions.
#include "KyDimStyleEditorValues.h"
#include <gtest/gtest.h>

// The conversions are called as static functions, so the tests need no dialog and no object.
typedef CKyDimStyleEditorValues V;

TEST(DimStyleEditorValues, JustificationAndVerticalPosition_InverseTables_OutOfRangeGivesZero) {
  // The round trip proves only that the two tables are inverse. Tables that returned their
  // argument would pass it as well, so the next two lines pin real values.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(V::dimjust2index(V::index2dimjust(i)), i);
  EXPECT_EQ(V::index2dimjust(0), 1);
  EXPECT_EQ(V::index2dimjust(2), 0);
  // An index past either end gives 0, and so does an unknown stored value. For index2dimjust this
  // equals the value of entry 2, so the caller cannot tell a bad index from that choice.
  for (int bad : {5, -1, 7}) {
    EXPECT_EQ(V::index2dimjust(bad), 0);
    EXPECT_EQ(V::dimjust2index(bad), 0);
  }
  // Entries 0 to 3 store 1, 0, 3, 2. The order swaps neighbours, which makes this table its own
  // inverse.
  const int tad[] = {1, 0, 3, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(V::index2dimtad(i), tad[i]);
    EXPECT_EQ(V::dimtad2index(tad[i]), i);
  }
  for (int bad : {4, -1}) {
    EXPECT_EQ(V::index2dimtad(bad), 0);
    EXPECT_EQ(V::dimtad2index(bad), 0);
  }
}

TEST(DimStyleEditorValues, FractionFormat_EveryEntryRoundTrips) {
  // "Diagonal" 1, "Horizontal" 0, "Not Stacked" 2.
  const int values[] = {1, 0, 2};
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(V::index2dimfrac(index), values[index]);
    EXPECT_EQ(V::dimfrac2index(values[index]), index);
  }
  // An unknown stored value shows the first entry, "Diagonal", whose own stored value is 1 and not
  // 0.
  EXPECT_EQ(V::dimfrac2index(7), 0);
}

TEST(DimStyleEditorValues, DecimalSeparator) {
  // The values are character codes: 44 is the comma, 46 the period and 32 the space. An index with
  // no entry, such as -1, gives the space, while an unknown character such as ';' shows entry 0,
  // the comma.
  EXPECT_EQ(V::index2dimdsep(0), 44);
  EXPECT_EQ(V::index2dimdsep(1), 46);
  EXPECT_EQ(V::index2dimdsep(2), 32);
  EXPECT_EQ(V::index2dimdsep(-1), 32);
  EXPECT_EQ(V::dimdsep2index('.'), 1);
  EXPECT_EQ(V::dimdsep2index(' '), 2);
  EXPECT_EQ(V::dimdsep2index(';'), 0);
}

TEST(DimStyleEditorValues, ZeroSuppression_BoxesShownAndWritten) {
  EXPECT_EQ(V::getZeroSuppressionFlagFromSystemValue(1), 3);
  EXPECT_EQ(V::getZeroSuppressionFlagFromSystemValue(7), 5);
  EXPECT_EQ(V::getSystemValueFromZeroSuppressionFlag(2), 2);
  struct Shown {
    int value;
    bool inches, feet, leading, trailing;
  };
  // The low two bits are a code for feet and inches and not two flags: 0 checks both, 1 neither, 2
  // inches alone and 3 feet alone. Leading and trailing are real flags, 4 and 8, so 12 is 4 + 8
  // over code 0 and checks all four boxes.
  const Shown shown[] = {{0, true, true, false, false}, {1, false, false, false, false},
                         {2, true, false, false, false}, {3, false, true, false, false},
                         {12, true, true, true, true}};
  for (const Shown& s : shown) {
    EXPECT_EQ(V::zeroBoxChecked(s.value, V::kInches), s.inches) << s.value;
    EXPECT_EQ(V::zeroBoxChecked(s.value, V::kFeet), s.feet) << s.value;
    EXPECT_EQ(V::zeroBoxChecked(s.value, V::kLeading), s.leading) << s.value;
    EXPECT_EQ(V::zeroBoxChecked(s.value, V::kTrailing), s.trailing) << s.value;
  }
  struct Write {
    int value;
    V::ZeroBox box;
    int state, written;
  };
  // The state is Qt's check state: 0 is unchecked, 2 is checked, and 1, partly checked, gives -1
  // for nothing to write. Checking feet at 5 splits it into 4 and code 1, turns the code into 3
  // and gives 7, so the leading flag survives.
  const Write writes[] = {{0, V::kFeet, 0, 2},    {2, V::kInches, 0, 1},  {1, V::kFeet, 2, 3},
                          {5, V::kFeet, 2, 7},    {2, V::kLeading, 2, 6}, {6, V::kLeading, 0, 2},
                          {0, V::kTrailing, 2, 8}, {3, V::kFeet, 1, -1}};
  for (const Write& w : writes) EXPECT_EQ(V::zeroBoxWrite(w.value, w.box, w.state), w.written) << w.value;
  EXPECT_TRUE(V::angularZeroBoxChecked(1, V::kLeading));
  EXPECT_FALSE(V::angularZeroBoxChecked(1, V::kTrailing));
  // Angular values use bit 1 for leading and bit 2 for trailing, not 4 and 8: setting trailing on
  // 1 gives 3, and clearing leading from 3 gives 2.
  EXPECT_EQ(V::angularZeroBoxWrite(1, V::kTrailing, 2), 3);
  EXPECT_EQ(V::angularZeroBoxWrite(3, V::kLeading, 0), 2);
  EXPECT_EQ(V::angularZeroBoxWrite(3, V::kLeading, 1), -1);
}

TEST(DimStyleEditorValues, PrefixAndSuffix_ShownAndWritten_ASuffixAloneKeptAsItIs) {
  struct Shown {
    const char* stored;
    bool alternate;
    const char *prefix, *suffix;
  };
  // Text without the "<>" marker counts as a suffix. The split is at the first marker, so
  // "a<>b<>c" gives the suffix "b<>c". For alternate units the suffix ends at the second marker,
  // which leaves "b".
  const Shown shown[] = {{"mm", false, "", "mm"},        {"<>mm", false, "", "mm"},   {"a<>b<>c", false, "a", "b<>c"},
                         {"a<>b<>c", true, "a", "b"},    {"mm", true, "", "mm"},      {"<>\\X", false, "", "\\X"},
                         {"", false, "", ""}};
  for (const Shown& s : shown) {
    const V::PrefixSuffix ps = V::splitPost(QString(s.stored), s.alternate);
    EXPECT_EQ(ps.prefix, QString(s.prefix)) << s.stored;
    EXPECT_EQ(ps.suffix, QString(s.suffix)) << s.stored;
  }
  struct Write {
    const char* stored;
    bool prefixBox, alternate;
    const char *text, *written;
  };
  // The marker is written only when it is needed. A prefix on "mm" gives "p<>mm", but an empty
  // prefix leaves "mm" as it was, and when both parts are empty the whole text is empty. With
  // alternate units, editing the prefix of "x<>y<>z" gives "p<>y", without the third part.
  const Write writes[] = {
      {"<>mm", true, false, "abc", "abc<>mm"}, {"abc<>mm", true, false, "", "<>mm"},
      {"<>mm", false, false, "", ""},          {"x<>y<>z", true, false, "p", "p<>y<>z"},
      {"x<>y<>z", true, true, "p", "p<>y"},    {"mm", true, false, "p", "p<>mm"},
      {"mm", true, false, "", "mm"},           {"mm", false, false, "cm", "cm"},
      {"mm", true, true, "p", "p<>mm"},        {"", false, false, "s", "<>s"},
      {"", true, false, "", ""},
  };
  for (const Write& w : writes) {
    const QString out = w.prefixBox ? V::postWithPrefix(QString(w.stored), QString(w.text), w.alternate)
                                    : V::postWithSuffix(QString(w.stored), QString(w.text), w.alternate);
    EXPECT_EQ(out, QString(w.written)) << w.stored << " " << w.text;
  }
  EXPECT_EQ(V::postWithPlacement("<>mm", true), QString("<>mm\\X"));
  EXPECT_EQ(V::postWithPlacement("<>mm\\X", false), QString("<>mm"));
  // A \X in front of the marker is removed in both directions. Only the one at the end follows the
  // flag.
  EXPECT_EQ(V::postWithPlacement("\\X<>\\X", true), QString("<>\\X"));
  EXPECT_EQ(V::postWithPlacement("\\X<>\\X", false), QString("<>"));
}

TEST(DimStyleEditorValues, UnitFormats) {
  // The types are single bits, and 8 and 16 are left out between the third and fourth formats.
  // Those two give 0 on the way back.
  const int lunit[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 32}, {5, 64}, {6, 128}};
  for (const auto& p : lunit) {
    EXPECT_EQ(V::dimlunit2type(p[0]), p[1]);
    EXPECT_EQ(V::type2dimlunit(p[1]), p[0]);
  }
  EXPECT_EQ(V::dimlunit2type(9), 1);
  EXPECT_EQ(V::type2dimlunit(8), 0);
  EXPECT_EQ(V::type2dimlunit(16), 0);
  // The round trip covers formats 1 to 8. Outside them, format 0 falls back to type 1, and the
  // unmatched type 3 gives 0.
  for (int v = 1; v <= 8; ++v) EXPECT_EQ(V::type2dimaltu(V::dimaltu2type(v)), v);
  EXPECT_EQ(V::dimaltu2type(0), 1);
  EXPECT_EQ(V::type2dimaltu(3), 0);
}

TEST(DimStyleEditorValues, ToleranceMethod_ReadAndChosen_TheFrameFollowsBasic) {
  double lower = 0;
  EXPECT_EQ(V::methodOf(false, true, 0.09, 0, 0), V::kLimits);
  EXPECT_EQ(V::methodOf(false, false, 0.09, 0, 0), V::kNone);
  EXPECT_EQ(V::methodOf(false, false, 0.0, 0, 0), V::kNone);
  // A negative gap is what marks the basic method. A gap of 0 still counts as none.
  EXPECT_EQ(V::methodOf(false, false, -0.09, 0, 0), V::kBasic);
  EXPECT_EQ(V::methodOf(true, false, 0.09, 0.1, 0.1), V::kSymmetrical);
  // With tolerances and limits both on, no method matches and the answer is -1.
  EXPECT_EQ(V::methodOf(true, true, 0.09, 0.1, 0.1), -1);
  // Equal tolerances would read as symmetrical, so a deviation is marked by adding 1e-08 to the
  // lower one. The last argument receives the lower value with that mark taken off.
  EXPECT_EQ(V::methodOf(true, false, 0.09, 0.1 + 1e-08, 0.1, &lower), V::kDeviation);
  // The expected value repeats the arithmetic because EXPECT_EQ is exact, and adding and then
  // subtracting 1e-08 need not give back precisely 0.1.
  EXPECT_EQ(lower, 0.1 + 1e-08 - 1e-08);

  // The fields are tol, lim, gap, tm and tp. The steps below run on this one object, so each
  // method starts from what the previous one left behind.
  V::ToleranceValues v{false, false, 0.09, 0.1, 0.1};
  ASSERT_TRUE(V::applyMethod(V::kBasic, v));
  EXPECT_EQ(v.gap, -0.09);
  EXPECT_EQ(V::methodOf(v.tol, v.lim, v.gap, v.tm, v.tp), V::kBasic);
  ASSERT_TRUE(V::applyMethod(V::kDeviation, v));
  // Leaving basic turns the gap positive again and keeps its size. If it stayed negative, the
  // frame would outlast the method.
  EXPECT_EQ(v.gap, 0.09);
  EXPECT_TRUE(v.tol);
  EXPECT_EQ(v.tm, 0.1 + 1e-08);
  EXPECT_EQ(V::methodOf(v.tol, v.lim, v.gap, v.tm, v.tp), V::kDeviation);
  ASSERT_TRUE(V::applyMethod(V::kSymmetrical, v));
  EXPECT_EQ(v.tm, v.tp);
  ASSERT_TRUE(V::applyMethod(V::kNone, v));
  EXPECT_FALSE(v.tol || v.lim);
  EXPECT_EQ(V::methodOf(v.tol, v.lim, v.gap, v.tm, v.tp), V::kNone);
  const V::ToleranceValues before = v;
  // A method outside the list is refused with false, and the gap stays as it was.
  EXPECT_FALSE(V::applyMethod(5, v));
  EXPECT_FALSE(V::applyMethod(-1, v));
  EXPECT_EQ(v.gap, before.gap);
}

TEST(DimStyleEditorValues, Precisions) {
  // The step is 5 in the last decimal shown: precision 2 gives 0.05 and precision 0 gives 5.
  EXPECT_DOUBLE_EQ(V::getSingleStepSize(2, 0), 0.05);
  EXPECT_DOUBLE_EQ(V::getSingleStepSize(0, 0), 5.0);
  EXPECT_DOUBLE_EQ(V::getSingleStepSize(3, 1), 0.005);
  EXPECT_EQ(V::lowerPrecisionOfText("0.25000000"), 2);
  EXPECT_EQ(V::lowerPrecisionOfText("0.10000000"), 1);
  EXPECT_EQ(V::lowerPrecisionOfText("12.50000000"), 2);
  // Text whose decimals are all zeros needs none, and text without a decimal point gives 0 too.
  EXPECT_EQ(V::lowerPrecisionOfText("0.00000000"), 0);
  EXPECT_EQ(V::lowerPrecisionOfText("5"), 0);
}
