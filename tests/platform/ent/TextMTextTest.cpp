// Multi-line text: the font-free layout (widths, heights, spacing, wrapping), the box around the
// attachment point, and what the text becomes under transforms, explode and drawing.
#include "DbMText.h"
#include "Gi/GiRecorder.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

OdDbMTextPtr makeText(const OdString& contents, double height, const OdGePoint3d& at = OdGePoint3d::kOrigin) {
  OdDbMTextPtr t = OdDbMText::createObject();
  t->setTextHeight(height);
  t->setContents(contents);
  t->setLocation(at);
  return t;
}

size_t lineCount(const OdDbMText* t) {
  OdRxObjectPtrArray parts;
  EXPECT_EQ(t->explode(parts), eOk);
  return parts.size();
}

// Two lines, 4 and 2 characters, height 2: the widest line is 4 x 0.6 x 2 wide; the box is the
// first line's height, one spacing of 5/3 x 2 and the last line's descent tall.
constexpr double kW = 4.8;
constexpr double kH = 2.0 + 10.0 / 3.0 + 0.4;

struct AttachmentCase {
  OdDbMText::AttachmentPoint attachment;
  double left;  // x of the box's left side, from the location
  double top;   // y of its top
};

class MTextAttachment : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(MTextAttachment, BoundingPointsSurroundTheLocationAsTheAttachmentSays) {
  const AttachmentCase c = GetParam();
  OdDbMTextPtr t = makeText(L"ABCD\\PEF", 2.0, OdGePoint3d(10, 20, 0));
  t->setAttachment(c.attachment);
  EXPECT_NEAR(t->actualWidth(), kW, kTol);
  EXPECT_NEAR(t->actualHeight(), kH, kTol);
  OdGePoint3dArray pts;
  t->getBoundingPoints(pts);
  ASSERT_EQ(pts.size(), 4u);
  const OdGePoint3d tl(10 + c.left, 20 + c.top, 0);
  EXPECT_TRUE(near(pts[0], tl));
  EXPECT_TRUE(near(pts[1], tl + OdGeVector3d(kW, 0, 0)));
  EXPECT_TRUE(near(pts[2], tl - OdGeVector3d(0, kH, 0)));
  EXPECT_TRUE(near(pts[3], tl + OdGeVector3d(kW, -kH, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    AllNine, MTextAttachment,
    ::testing::Values(AttachmentCase{OdDbMText::kTopLeft, 0, 0}, AttachmentCase{OdDbMText::kTopCenter, -kW / 2, 0},
                      AttachmentCase{OdDbMText::kTopRight, -kW, 0},
                      AttachmentCase{OdDbMText::kMiddleLeft, 0, kH / 2},
                      AttachmentCase{OdDbMText::kMiddleCenter, -kW / 2, kH / 2},
                      AttachmentCase{OdDbMText::kMiddleRight, -kW, kH / 2},
                      AttachmentCase{OdDbMText::kBottomLeft, 0, kH},
                      AttachmentCase{OdDbMText::kBottomCenter, -kW / 2, kH},
                      AttachmentCase{OdDbMText::kBottomRight, -kW, kH}));

TEST(MText, BoundingPointsFollowTheDirection) {
  OdDbMTextPtr t = makeText(L"ABCD\\PEF", 2.0, OdGePoint3d(10, 20, 0));
  t->setDirection(OdGeVector3d(0, 3, 0));
  t->setAttachment(OdDbMText::kBottomRight);
  EXPECT_NEAR(t->rotation(), M_PI / 2, kTol);
  OdGePoint3dArray pts;
  t->getBoundingPoints(pts);
  // Read upwards: the text's right is +y and its top is -x.
  EXPECT_TRUE(near(pts[3], OdGePoint3d(10, 20, 0)));
  EXPECT_TRUE(near(pts[0], OdGePoint3d(10 - kH, 20 - kW, 0)));
  EXPECT_TRUE(near(pts[1], OdGePoint3d(10 - kH, 20, 0)));
}

struct SpacingCase {
  const wchar_t* contents;
  OdDb::LineSpacingStyle style;
  double factor;
  double height;  // actual height with text height 1
};

class MTextSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(MTextSpacing, ActualHeightAddsOneSpacingPerLine) {
  const SpacingCase c = GetParam();
  OdDbMTextPtr t = makeText(c.contents, 1.0);
  t->setLineSpacingStyle(c.style);
  t->setLineSpacingFactor(c.factor);
  EXPECT_NEAR(t->actualHeight(), c.height, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MTextSpacing,
    ::testing::Values(SpacingCase{L"a", OdDb::kAtLeast, 1.0, 1.2},
                      SpacingCase{L"a\\Pb\\Pc", OdDb::kAtLeast, 1.0, 1.0 + 2 * 5.0 / 3 + 0.2},
                      SpacingCase{L"a\\Pb\\Pc", OdDb::kAtLeast, 2.0, 1.0 + 2 * 10.0 / 3 + 0.2},
                      SpacingCase{L"a\\Pb\\Pc", OdDb::kExactly, 0.5, 1.0 + 2 * 5.0 / 6 + 0.2},
                      // A taller second line pushes its baseline down "at least", not "exactly".
                      SpacingCase{L"a\\P{\\H2x;b}\\Pc", OdDb::kAtLeast, 1.0, 1.0 + 10.0 / 3 + 5.0 / 3 + 0.2},
                      SpacingCase{L"a\\P{\\H2x;b}\\Pc", OdDb::kExactly, 1.0, 1.0 + 2 * 5.0 / 3 + 0.2},
                      // An empty last paragraph is a line too.
                      SpacingCase{L"a\\P", OdDb::kAtLeast, 1.0, 1.0 + 5.0 / 3 + 0.2}));

struct WrapCase {
  const wchar_t* contents;
  double width;
  size_t lines;
  double actualWidth;
  double tallest = 1.0;  // height of the tallest characters (of a single line)
};

class MTextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MTextWrap, WrapsAtBlanksWithinTheWidth) {
  const WrapCase c = GetParam();
  OdDbMTextPtr t = makeText(c.contents, 1.0);
  t->setWidth(c.width);
  EXPECT_EQ(lineCount(t), c.lines);
  EXPECT_NEAR(t->actualWidth(), c.actualWidth, kTol);
  EXPECT_NEAR(t->actualHeight(), c.tallest * 1.2 + (c.lines - 1) * 5.0 / 3, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MTextWrap,
    ::testing::Values(WrapCase{L"aaa bbb ccc", 0.0, 1, 6.6}, WrapCase{L"aaa bbb ccc", 5.0, 2, 4.2},
                      WrapCase{L"aaa bbb ccc", 4.2, 2, 4.2}, WrapCase{L"aaa bbb ccc", 2.0, 3, 1.8},
                      // A word longer than the width stays whole.
                      WrapCase{L"aaaaaaaaaa bb", 3.0, 2, 6.0},
                      WrapCase{L"aaa\\Pbbb ccc", 5.0, 2, 4.2},
                      // A non-breaking space holds the words together.
                      WrapCase{L"aaa\\~bbb", 3.0, 1, 4.2},
                      // Width and height codes change the characters' advance.
                      WrapCase{L"{\\H2x;AB}CD", 0.0, 1, 2 * 1.2 + 1.2, 2.0}, WrapCase{L"\\W2;AB", 0.0, 1, 2.4},
                      WrapCase{L"x\\S1/22;y", 0.0, 1, 4 * 0.6}, WrapCase{L"%%c10", 0.0, 1, 1.8},
                      // A fraction inside a stack's part: the part as wide as it shows.
                      WrapCase{L"x\\S+\\S1/16;\"^-\\S1/32;\";y", 0.0, 1, 6 * 0.6}));

// A factor of 1e308 laid a dimension's text out at infinity: a size code that would grow a
// character beyond the drawing's reach (1e50) is ignored; sizes within it are taken as typed.
TEST(MText, SizeCodesGrowNoCharacterBeyondTheDrawingsReach) {
  struct Case {
    const wchar_t* contents;
    double textHeight;
    double width;   // actual width of the one character
    double height;  // actual height: the character's height and its descent
  } cases[] = {
      {L"{\\H1e308x;B}", 1.0, 0.6, 1.2},
      {L"\\H1e51;B", 1.0, 0.6, 1.2},
      {L"\\W1e308;B", 1.0, 0.6, 1.2},
      {L"\\T1e308;B", 1.0, 0.6, 1.2},
      {L"\\H1e20x;B", 1.0, 0.6e20, 1.2e20},
      {L"\\H1e50;B", 1.0, 0.6e50, 1.2e50},
      // The height is taken; the width factor would make the character wider than the reach.
      {L"\\H1e30x;\\W1e30;B", 1.0, 0.6e30, 1.2e30},
      // A text beyond the reach already still takes a code that makes it smaller (its line keeps the
      // height its paragraph starts with).
      {L"\\H0.5x;B", 1e60, 0.3e60, 1.2e60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.contents).toUtf8());
    OdDbMTextPtr t = makeText(c.contents, c.textHeight);
    EXPECT_NEAR(t->actualWidth(), c.width, c.width * 1e-12);
    EXPECT_NEAR(t->actualHeight(), c.height, c.height * 1e-12);
  }
}

TEST(MText, BoxIsAsWideAsTheWidthAndTheCharactersSitInTheAttachmentColumn) {
  OdDbMTextPtr t = makeText(L"AB", 1.0, OdGePoint3d(5, 5, 0));
  t->setWidth(10.0);
  t->setAttachment(OdDbMText::kTopRight);
  OdGePoint3dArray pts;
  t->getBoundingPoints(pts);
  EXPECT_NEAR(pts[0].distanceTo(pts[1]), 10.0, kTol);
  EXPECT_TRUE(near(pts[1], OdGePoint3d(5, 5, 0)));
  OdGeExtents3d ext;
  ASSERT_EQ(t->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(5 - 1.2, 5 - 1.2, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(5, 5, 0)));
  EXPECT_NEAR(t->pickDistance(OdGePoint3d(4.5, 4.5, 0), OdGeVector3d::kZAxis), 0.0, kTol);
  EXPECT_NEAR(t->pickDistance(OdGePoint3d(2.8, 4.5, 0), OdGeVector3d::kZAxis), 1.0, kTol);
}

TEST(MText, DescentIsThatOfTheLastLine) {
  EXPECT_NEAR(makeText(L"abc", 2.5)->descent(), 0.5, kTol);
  EXPECT_NEAR(makeText(L"a\\P{\\H3;b}", 1.0)->descent(), 0.6, kTol);
}

TEST(MText, AWordWithoutCodes_MeasuresToTheBitAsTheSameWordInAGroup) {
  // A group that changes nothing takes the word through the codes' reading; the sizes must not
  // differ in the last bit, as dimension texts and their layouts depend on them.
  const OdChar* const words[] = {L"1", L"12.5000", L"R2.50", L"Ø10", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc"};
  for (const OdChar* word : words) {
    for (double height : {0.18, 0.1 * 3, 2.5, 1e-3, 7.0 / 3.0}) {
      SCOPED_TRACE(testing::Message() << OdString(word).toUtf8() << " at " << height);
      const OdDbMTextPtr plain = makeText(word, height);
      const OdDbMTextPtr grouped = makeText(OdString(L"{") + word + L"}", height);
      EXPECT_EQ(plain->actualWidth(), grouped->actualWidth());
      EXPECT_EQ(plain->actualHeight(), grouped->actualHeight());
      EXPECT_EQ(plain->descent(), grouped->descent());
      EXPECT_EQ(plain->text(), OdString(word));
    }
  }
}

TEST(MText, EmptyContentsHaveNoLinesAndNoExtents) {
  OdDbMTextPtr t = makeText(L"", 1.0);
  EXPECT_EQ(t->actualWidth(), 0.0);
  EXPECT_EQ(t->actualHeight(), 0.0);
  OdGeExtents3d ext;
  EXPECT_EQ(t->getGeomExtents(ext), eInvalidExtents);
  EXPECT_LT(t->pickDistance(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis), 0.0);
}

TEST(MText, TextDropsTheFormattingCodes) {
  EXPECT_EQ(makeText(L"{\\H2x;\\C1;Big}\\Pa\\~b \\\\ %%d \\{x\\}", 1.0)->text(), OdString(L"Big\na b \\ \u00B0 {x}"));
  EXPECT_EQ(makeText(L"\\A1;\\S1/2; \\U+0041", 1.0)->text(), OdString(L"1/2 A"));
  // A stack's part ends at its own ';', not at that of a fraction nested in it.
  EXPECT_EQ(makeText(L"2\\S+\\S1/16;\"^-\\S1/32;\";x", 1.0)->text(), OdString(L"2+1/16\"/-1/32\"x"));
  EXPECT_EQ(OdString(OdDbMText::paragraphBreak()), OdString(L"\\P"));
}

TEST(MText, ModesAreTheColumnAndRowOfTheAttachment) {
  OdDbMTextPtr t = makeText(L"x", 1.0);
  t->setAttachment(OdDbMText::kMiddleCenter);
  EXPECT_EQ(t->horizontalMode(), OdDb::kTextCenter);
  EXPECT_EQ(t->verticalMode(), OdDb::kTextVertMid);
  t->setHorizontalMode(OdDb::kTextRight);
  EXPECT_EQ(t->attachment(), OdDbMText::kMiddleRight);
  t->setVerticalMode(OdDb::kTextTop);
  EXPECT_EQ(t->attachment(), OdDbMText::kTopRight);
  t->setVerticalMode(OdDb::kTextBase);
  EXPECT_EQ(t->attachment(), OdDbMText::kBottomRight);
  t->setHorizontalMode(OdDb::kTextLeft);
  EXPECT_EQ(t->attachment(), OdDbMText::kBottomLeft);
  EXPECT_TRUE(near(t->location(), OdGePoint3d::kOrigin));
}

TEST(MText, InvalidValuesThrowAndChangeNothing) {
  OdDbMTextPtr t = makeText(L"x", 1.0);
  EXPECT_EQ(errorOf([&] { t->setAttachment(static_cast<OdDbMText::AttachmentPoint>(0)); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setAttachment(static_cast<OdDbMText::AttachmentPoint>(10)); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setTextHeight(0.0); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setLineSpacingFactor(4.5); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setBackgroundScaleFactor(0.5); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setDirection(OdGeVector3d::kZAxis); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setNormal(OdGeVector3d()); }), eInvalidInput);
  EXPECT_EQ(errorOf([&] { t->setWidth(-1.0); }), eInvalidInput);
  EXPECT_EQ(t->attachment(), OdDbMText::kTopLeft);
  EXPECT_EQ(t->textHeight(), 1.0);
  EXPECT_EQ(t->lineSpacingFactor(), 1.0);
  EXPECT_TRUE(near(t->direction(), OdGeVector3d::kXAxis));
}

TEST(MText, TransformMovesTurnsAndScalesTheText) {
  OdDbMTextPtr t = makeText(L"ABCD\\PEF", 2.0, OdGePoint3d(10, 20, 0));
  t->setWidth(5.0);
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(2.0) * OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis);
  ASSERT_EQ(t->transformBy(m), eOk);
  EXPECT_TRUE(near(t->location(), OdGePoint3d(-40, 20, 0)));
  EXPECT_TRUE(near(t->direction(), OdGeVector3d::kYAxis));
  EXPECT_TRUE(near(t->normal(), OdGeVector3d::kZAxis));
  EXPECT_NEAR(t->textHeight(), 4.0, kTol);
  EXPECT_NEAR(t->width(), 10.0, kTol);
}

// A mirror turned the text over, to be read from behind (a note mirrored with its part read
// backwards): it stays readable, facing the same way, in the image of its box, its attachment's
// column or row swapped with the side the image puts it on. A half turn is no mirror: the text
// stays as it was turned.
TEST(MText, AMirrorKeepsTheTextReadableInTheImageOfItsBox) {
  const OdGeMatrix3d aboutX3 = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis));
  const OdGeMatrix3d aboutY5 = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 5, 0), OdGeVector3d::kYAxis));
  struct Case {
    const char* name;
    double degrees;  // the text's direction
    OdDbMText::AttachmentPoint attachment;
    OdGeMatrix3d xform;
    double readsAt;  // degrees, after the transform
    OdDbMText::AttachmentPoint becomes;
  };
  const Case cases[] = {
      {"about a vertical line: left and right swap", 0, OdDbMText::kMiddleRight, aboutX3, 0, OdDbMText::kMiddleLeft},
      {"about a vertical line, top right", 0, OdDbMText::kTopRight, aboutX3, 0, OdDbMText::kTopLeft},
      {"about a horizontal line: top and bottom swap", 0, OdDbMText::kTopLeft, aboutY5, 0, OdDbMText::kBottomLeft},
      {"a text at 30 degrees", 30, OdDbMText::kTopLeft, aboutX3, -30, OdDbMText::kTopRight},
      {"a text reading upwards keeps reading upwards", 90, OdDbMText::kTopLeft, aboutX3, 90, OdDbMText::kBottomLeft},
      {"a half turn leaves the text as it was turned", 0, OdDbMText::kTopLeft,
       OdGeMatrix3d::rotation(M_PI, OdGeVector3d::kZAxis, OdGePoint3d(3, 0, 0)), 180, OdDbMText::kTopLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr t = makeText(L"ABCD\\PEF", 2.0, OdGePoint3d(10, 20, 0));
    t->setAttachment(c.attachment);
    t->setRotation(c.degrees * M_PI / 180);
    OdGePoint3dArray before, after;
    t->getBoundingPoints(before);
    OdGeExtents3d extBefore, extAfter;
    ASSERT_EQ(t->getGeomExtents(extBefore), eOk);
    ASSERT_EQ(t->transformBy(c.xform), eOk);
    EXPECT_TRUE(near(t->normal(), OdGeVector3d::kZAxis));
    const double a = c.readsAt * M_PI / 180;
    EXPECT_TRUE(near(t->direction(), OdGeVector3d(std::cos(a), std::sin(a), 0)))
        << t->direction().x << "," << t->direction().y;
    EXPECT_EQ(t->attachment(), c.becomes);
    EXPECT_TRUE(near(t->location(), c.xform * OdGePoint3d(10, 20, 0)));
    // The box is the image of the box: every corner is the image of one of the old ones.
    t->getBoundingPoints(after);
    EXPECT_TRUE(isImageOfBox(after, c.xform, before));
    // The lines are set in the column the mirror carried them to: the characters' box is the
    // image's too.
    if (c.degrees == 0) {
      extBefore.transformBy(c.xform);
      ASSERT_EQ(t->getGeomExtents(extAfter), eOk);
      EXPECT_TRUE(near(extAfter.minPoint(), extBefore.minPoint()));
      EXPECT_TRUE(near(extAfter.maxPoint(), extBefore.maxPoint()));
    }
  }
}

TEST(MText, ExplodeGivesOneTextPerLineAtItsBaseline) {
  OdDbMTextPtr t = makeText(L"AB\\PC", 1.0, OdGePoint3d(1, 1, 0));
  t->setAttachment(OdDbMText::kTopRight);
  t->setColorIndex(3);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(t->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 2u);
  OdDbTextPtr first = OdDbText::cast(parts[0]);
  OdDbTextPtr second = OdDbText::cast(parts[1]);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(first->textString(), OdString(L"AB"));
  EXPECT_TRUE(near(first->position(), OdGePoint3d(1 - 1.2, 0, 0)));
  EXPECT_TRUE(near(second->position(), OdGePoint3d(1 - 0.6, 1 - 1 - 5.0 / 3, 0)));
  EXPECT_EQ(second->height(), 1.0);
  EXPECT_EQ(second->colorIndex(), 3);
}

TEST(MText, DrawsItsBackgroundBehindItsLines) {
  OdDbMTextPtr t = makeText(L"AB\\PC", 2.0);
  t->setBackgroundFill(true);
  OdCmColor fill;
  fill.setColorIndex(5);
  t->setBackgroundFillColor(fill);
  OdGiRecorder rec;
  rec.draw(t);
  const auto& prims = rec.primitives();
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_EQ(prims[0].kind, OdGiRecordedPrimitive::Kind::kPolygon);
  EXPECT_EQ(prims[0].fillType, kOdGiFillAlways);
  EXPECT_EQ(prims[0].color.colorIndex(), 5);
  // The box grown by (1.5 - 1) x 2 on each side.
  OdGeExtents3d ext;
  for (const OdGePoint3d& p : prims[0].points) ext.addPoint(p);
  const double h = 2.0 + 10.0 / 3 + 0.4;
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(-1, -h - 1, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(2.4 + 1, 1, 0)));
  EXPECT_EQ(prims[1].kind, OdGiRecordedPrimitive::Kind::kText);
  EXPECT_EQ(prims[1].text, OdString(L"AB"));
  EXPECT_TRUE(near(prims[1].points[0], OdGePoint3d(0, -2, 0)));
  EXPECT_EQ(prims[2].text, OdString(L"C"));
  EXPECT_NE(prims[2].fillType, kOdGiFillAlways);
}

TEST(MText, CloneIsIndependent) {
  OdDbMTextPtr t = makeText(L"one", 1.5, OdGePoint3d(1, 2, 3));
  t->setAttachment(OdDbMText::kBottomCenter);
  t->setWidth(7.0);
  t->setLineSpacingFactor(1.5);
  t->setBackgroundFill(true);
  OdDbMTextPtr copy = OdDbMText::cast(t->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->contents(), t->contents());
  EXPECT_EQ(copy->attachment(), OdDbMText::kBottomCenter);
  EXPECT_EQ(copy->width(), 7.0);
  EXPECT_EQ(copy->lineSpacingFactor(), 1.5);
  EXPECT_TRUE(copy->backgroundFillOn());
  copy->setContents(L"two");
  copy->setLocation(OdGePoint3d(9, 9, 9));
  copy->setTextHeight(4.0);
  EXPECT_EQ(t->contents(), OdString(L"one"));
  EXPECT_TRUE(near(t->location(), OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(t->textHeight(), 1.5);
}

}  // namespace
