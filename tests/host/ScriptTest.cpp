/*
 * Checks how script lines turn into typed answers: a line is classified by its form, its numbers
 * are parsed strictly, and a point is then resolved against the last one. These steps are called
 * separately on literal strings, without a fixture or document. The closing test covers the queue
 * that hands lines out, where pushed answers are served ahead of the remaining script until they
 * are popped.
 */
#include "KyScript.h"
#include <gtest/gtest.h>
#include <cmath>

using KyScript::LineKind;
using Form = KyScript::PointInput::Form;

// A malformed point falls back to text instead of being cut short: "10," and "1,2,3,4" are both
// text. A snap word counts only with a point after it, so "end" alone is text. The comma always
// parts coordinates, which makes "1,000" the point 1,0.
TEST(KyScript, LinesAreClassifiedBeforeAPromptReadsThem) {
  struct Case {
    const char* line;
    LineKind kind;
  } cases[] = {
      {"", LineKind::kEnter},          {"   ", LineKind::kEnter},        {"^C", LineKind::kCancel},
      {"10,5", LineKind::kPoint},      {"10,5,2", LineKind::kPoint},     {"@3,4", LineKind::kPoint},
      {"@5<30", LineKind::kPoint},     {"5<30", LineKind::kPoint},       {"@", LineKind::kPoint},
      {"~12,3", LineKind::kCursor},    {"end 9.9,0.1", LineKind::kSnapPoint}, {"NEA 1,2", LineKind::kSnapPoint},
      {"Angle", LineKind::kText},      {"10,", LineKind::kText},         {"1,2,3,4", LineKind::kText},
      {"end", LineKind::kText},        {"foo 1,2", LineKind::kText},     {"~abc", LineKind::kText},
      {"1,000", LineKind::kPoint},     {"nan,1", LineKind::kText},       {"5<", LineKind::kText},
  };
  for (const Case& c : cases) EXPECT_EQ(KyScript::classify(QString::fromUtf8(c.line)).kind, c.kind) << c.line;
}

// From (1,2,3), "@3,4" adds to the last point and keeps its z, giving (4,6,3), while a plain
// "10,5" gets z 0. "@2<90" goes 2 units at 90 degrees to (1,4,3); without the "@" the distance
// runs from the origin.
TEST(KyScript, PointsResolveAgainstTheLastPoint) {
  const OdGePoint3d last(1.0, 2.0, 3.0);
  struct Case {
    const char* text;
    OdGePoint3d expected;
  } cases[] = {
      {"10,5", OdGePoint3d(10, 5, 0)},   {"10,5,7", OdGePoint3d(10, 5, 7)},
      {"@3,4", OdGePoint3d(4, 6, 3)},    {"@3,4,-3", OdGePoint3d(4, 6, 0)},
      {"@2<90", OdGePoint3d(1, 4, 3)},   {"2<180", OdGePoint3d(-2, 0, 0)},
      {"@", OdGePoint3d(1, 2, 3)},       {"-1.5e1,0.25", OdGePoint3d(-15, 0.25, 0)},
  };
  for (const Case& c : cases) {
    KyScript::PointInput p;
    ASSERT_TRUE(KyScript::parsePoint(QString::fromUtf8(c.text), p)) << c.text;
    EXPECT_TRUE(KyScript::resolve(p, last).isEqualTo(c.expected, OdGeTol(1e-12))) << c.text;
  }
}

TEST(KyScript, SnapOverridesNameTheHostModes) {
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("end")), CKyOsnapPoint::kEndpoint);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("qua")), CKyOsnapPoint::kQuadrant);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("per")), CKyOsnapPoint::kPerpendicular);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("tan")), CKyOsnapPoint::kTangent);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("xyz")), CKyOsnapPoint::kInvalid);
  // Case is ignored and one leading underscore is dropped; a second one stays in the name, which
  // then matches no mode.
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("_MID")), CKyOsnapPoint::kMidpoint);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("_")), CKyOsnapPoint::kInvalid);
  EXPECT_EQ(KyScript::snapOverride(QStringLiteral("__end")), CKyOsnapPoint::kInvalid);
  KyScript::Line l = KyScript::classify(QStringLiteral("int 3,4"));
  EXPECT_EQ(l.snap, CKyOsnapPoint::kIntersection);
  EXPECT_DOUBLE_EQ(l.point.x, 3.0);
}

TEST(KyScript, NumbersRefuseGroupSeparatorsAndNonFiniteValues) {
  double v = 0.0;
  EXPECT_TRUE(KyScript::parseNumber(QStringLiteral("2.5"), v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_FALSE(KyScript::parseNumber(QStringLiteral("1,5"), v));
  EXPECT_FALSE(KyScript::parseNumber(QStringLiteral("inf"), v));
  // Beyond the range of a double, so it is refused rather than read as infinity.
  EXPECT_FALSE(KyScript::parseNumber(QStringLiteral("1e999"), v));
  int i = 0;
  EXPECT_FALSE(KyScript::parseInteger(QStringLiteral("2.5"), i));
  EXPECT_TRUE(KyScript::parseInteger(QStringLiteral("-7"), i));
  EXPECT_EQ(i, -7);
}

TEST(KyScriptInput, CommentsAreSkippedAndNestedAnswersComeFirst) {
  CKyScriptInput in;
  in.SetLines({QStringLiteral("# note"), QStringLiteral("A"), QStringLiteral("  # indented"), QStringLiteral("B")});
  QString line;
  ASSERT_TRUE(in.Next(line));
  EXPECT_EQ(line, QStringLiteral("A"));
  in.PushAnswers({QStringLiteral("x"), QStringLiteral("y")});
  ASSERT_TRUE(in.Next(line));
  EXPECT_EQ(line, QStringLiteral("x"));
  in.PopAnswers();  // "y" was not used: dropped with its command
  ASSERT_TRUE(in.Next(line));
  EXPECT_EQ(line, QStringLiteral("B"));
  // Holds only if popping discarded "y" rather than returning it to the script.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_FALSE(in.Next(line));
}
