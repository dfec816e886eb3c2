// Single-line text: its box from the text model, justification by the alignment point, fitted
// text, transforms and the drawing's defaults.
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "Gi/GiRecorder.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// Checks how single-line text derives its box, position and size from its string, height and
// justification, without a real font. The expected numbers rest on a simple model: a character
// advances 0.6 of the height and the descent is 0.2 of it. Tests start from a left-justified text
// made by makeText(), change its modes, points or matrix, and read back what the text worked out.
// Position and alignment point depend on each other, so the order of the setters matters. Only the
// test of the defaults needs a drawing.
OdDbTextPtr makeText(const OdString& s, double height, const OdGePoint3d& at = OdGePoint3d::kOrigin) {
  OdDbTextPtr t = OdDbText::createObject();
  t->setTextString(s);
  t->setHeight(height);
  t->setPosition(at);
  return t;
}

TEST(Text, ExtentsAreTheCharactersAboveAndTheDescentBelowTheBaseline) {
  OdDbTextPtr t = makeText(L"ABC", 2.0, OdGePoint3d(1, 1, 0));
  OdGeExtents3d ext;
  ASSERT_EQ(t->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(1, 1 - 0.4, 0)));
  // Three characters of height 2 are 3 x 0.6 x 2 = 3.6 long, and the top is 2 above the baseline
  // at y = 1.
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(1 + 3.6, 3, 0)));
  t->setWidthFactor(0.5);
  t->setRotation(M_PI / 2);
  ASSERT_EQ(t->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(1 - 2, 1, 0)));
  // Half the width factor makes the length 1.8, now running along +y. Turned upwards, the text has
  // its top towards -x and its descent of 0.4 towards +x.
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(1 + 0.4, 1 + 1.8, 0)));
  // Without characters there is no box, which is reported as an error and not as a box of zero
  // size.
  EXPECT_EQ(makeText(L"", 1.0)->getGeomExtents(ext), eInvalidExtents);
}

TEST(Text, ControlSequencesCountAsTheCharactersTheyShow) {
  // The degree sign, A, B and the percent sign count; %%u only switches underlining and shows
  // nothing.
  EXPECT_EQ(OdDbText::displayLength(L"%%dAB%%u%%%"), 4);
  // A code takes exactly three digits: %%065 is the character A, and the 1 after it stands for
  // itself.
  EXPECT_EQ(OdDbText::displayLength(L"%%0651"), 2);
  // A single percent sign starts no sequence and counts as typed.
  EXPECT_EQ(OdDbText::displayLength(L"50%"), 3);
  OdGiRecorder rec;
  rec.draw(makeText(L"90%%d %%c5", 1.0));
  ASSERT_EQ(rec.primitives().size(), 1u);
  EXPECT_EQ(rec.primitives()[0].text, OdString(L"90\u00B0 \u23005"));
}

struct JustifyCase {
  OdDb::TextHorzMode h;
  OdDb::TextVertMode v;
  OdGePoint3d position;  // of "ABCD", height 1 (2.4 long), aligned at (10, 10)
};

class TextJustify : public ::testing::TestWithParam<JustifyCase> {};

TEST_P(TextJustify, PositionFollowsFromTheAlignmentPoint) {
  const JustifyCase c = GetParam();
  OdDbTextPtr t = makeText(L"ABCD", 1.0);
  t->setHorizontalMode(c.h);
  t->setVerticalMode(c.v);
  // The point is set after the modes because a change of mode works the point out anew from where
  // the text stands.
  t->setAlignmentPoint(OdGePoint3d(10, 10, 0));
  EXPECT_TRUE(near(t->position(), c.position));
  EXPECT_TRUE(near(t->alignmentPoint(), OdGePoint3d(10, 10, 0)));
  OdGePoint3dArray snaps;
  t->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  t->getOsnapPoints(OdDb::kOsModeNode, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  // Both calls append to the same array, so insertion and node snaps give one point each: the
  // alignment point, not the baseline start.
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_TRUE(near(snaps[0], OdGePoint3d(10, 10, 0)));
  EXPECT_TRUE(near(snaps[1], OdGePoint3d(10, 10, 0)));
}

// The text is 2.4 long, so centring starts it at 10 - 1.2 = 8.8 and right justification at 7.6.
// Vertically, kTextBottom raises the baseline by the descent of 0.2, kTextVertMid lowers it by
// half the height, and kTextTop by the full height. kTextMid centres the box with its descent,
// from -0.2 to 1, so the baseline lies 0.4 below the point.
INSTANTIATE_TEST_SUITE_P(
    Table, TextJustify,
    ::testing::Values(JustifyCase{OdDb::kTextCenter, OdDb::kTextBase, OdGePoint3d(8.8, 10, 0)},
                      JustifyCase{OdDb::kTextRight, OdDb::kTextBase, OdGePoint3d(7.6, 10, 0)},
                      JustifyCase{OdDb::kTextLeft, OdDb::kTextBottom, OdGePoint3d(10, 10.2, 0)},
                      JustifyCase{OdDb::kTextLeft, OdDb::kTextVertMid, OdGePoint3d(10, 9.5, 0)},
                      JustifyCase{OdDb::kTextCenter, OdDb::kTextTop, OdGePoint3d(8.8, 9, 0)},
                      JustifyCase{OdDb::kTextRight, OdDb::kTextBottom, OdGePoint3d(7.6, 10.2, 0)},
                      JustifyCase{OdDb::kTextMid, OdDb::kTextBase, OdGePoint3d(8.8, 9.6, 0)}));

TEST(Text, ChangingTheJustificationKeepsTheTextInPlace) {
  OdDbTextPtr t = makeText(L"ABCD", 1.0, OdGePoint3d(2, 3, 0));
  t->setHorizontalMode(OdDb::kTextRight);
  EXPECT_TRUE(near(t->position(), OdGePoint3d(2, 3, 0)));
  // The new mode leaves the text standing and puts the point at its right end: 2 + 2.4 = 4.4.
  EXPECT_TRUE(near(t->alignmentPoint(), OdGePoint3d(4.4, 3, 0)));
  // A longer string grows to the left of the right-aligned point.
  t->setTextString(L"ABCDEF");
  EXPECT_TRUE(near(t->position(), OdGePoint3d(4.4 - 3.6, 3, 0)));
}

TEST(Text, SetPositionOfJustifiedTextMovesTheWholeText) {
  OdDbTextPtr t = makeText(L"ABCD", 1.0);
  t->setHorizontalMode(OdDb::kTextCenter);
  t->setAlignmentPoint(OdGePoint3d(10, 10, 0));
  t->setPosition(OdGePoint3d(0, 0, 0));
  EXPECT_TRUE(near(t->position(), OdGePoint3d(0, 0, 0)));
  // The alignment point moves along, staying half the length of 2.4 to the right of the start.
  EXPECT_TRUE(near(t->alignmentPoint(), OdGePoint3d(1.2, 0, 0)));
}

TEST(Text, AlignedAndFitTextSpanTheirTwoPoints) {
  OdDbTextPtr aligned = makeText(L"ABCD", 1.0);
  aligned->setHorizontalMode(OdDb::kTextAlign);
  aligned->setAlignmentPoint(OdGePoint3d(4.8, 0, 0));
  // Aligned text scales as a whole: 2.4 long at height 1, it needs height 2 to span 4.8, and its
  // width factor stays.
  EXPECT_NEAR(aligned->height(), 2.0, kTol);
  EXPECT_NEAR(aligned->widthFactor(), 1.0, kTol);

  OdDbTextPtr fit = makeText(L"ABCD", 1.0);
  fit->setHorizontalMode(OdDb::kTextFit);
  fit->setAlignmentPoint(OdGePoint3d(0, 4.8, 0));
  EXPECT_NEAR(fit->height(), 1.0, kTol);
  // Fitted text keeps its height and stretches its characters instead, 4.8 / 2.4 = 2. The second
  // point also sets the direction, here straight up.
  EXPECT_NEAR(fit->widthFactor(), 2.0, kTol);
  EXPECT_NEAR(fit->rotation(), M_PI / 2, kTol);
  OdGePoint3dArray box;
  fit->getBoundingPoints(box);
  // This corner is the end of the text at its descent. Since the text reads upwards, below the
  // baseline means +x, hence 0.2.
  EXPECT_TRUE(near(box[1], OdGePoint3d(0.2, 4.8, 0)));
}

struct TransformCase {
  const char* name;
  OdGeMatrix3d xform;
  double height, widthFactor;
  OdGeVector3d normal;
};

class TextTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TextTransform, BoxFollowsTheMatrix) {
  const TransformCase c = GetParam();
  OdDbTextPtr t = makeText(L"ABC", 1.0, OdGePoint3d(1, 2, 0));
  OdGePoint3dArray before, after;
  t->getBoundingPoints(before);
  ASSERT_EQ(t->transformBy(c.xform), eOk);
  EXPECT_NEAR(t->height(), c.height, kTol);
  EXPECT_NEAR(t->widthFactor(), c.widthFactor, kTol);
  EXPECT_TRUE(near(t->normal(), c.normal));
  t->getBoundingPoints(after);
  EXPECT_TRUE(isImageOfBox(after, c.xform, before)) << c.name;
}

// In the product the scaling applies first and the rotation second. Even scaling changes only the
// height; stretching along the baseline alone leaves the height and doubles the width factor. The
// mirror leaves the normal at +Z because the text is kept readable, not turned over.
INSTANTIATE_TEST_SUITE_P(
    Table, TextTransform,
    ::testing::Values(
        TransformCase{"move", OdGeMatrix3d::translation(OdGeVector3d(5, -1, 2)), 1.0, 1.0, OdGeVector3d::kZAxis},
        TransformCase{"turn and enlarge",
                      OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0)) *
                          OdGeMatrix3d::scaling(3.0),
                      3.0, 1.0, OdGeVector3d::kZAxis},
        TransformCase{"stretch along the baseline", OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)), 1.0, 2.0,
                      OdGeVector3d::kZAxis},
        TransformCase{"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis)), 1.0,
                      1.0, OdGeVector3d::kZAxis}));

// A mirror keeps the text readable, seen from the side its normal was carried to: its alignment
// point where the mirror put it, its justification swapped left for right when it would read
// against the image of its direction, top for bottom when it reads along it; aligned text swaps its
// two points. A half turn turns it as it turns everything.
TEST(Text, AMirrorKeepsTheTextReadable_ItsAlignmentPointTheImageAndItsJustificationSwapped) {
  const OdGeMatrix3d aboutX3 = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis));
  const OdGeMatrix3d aboutY5 = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 5, 0), OdGeVector3d::kYAxis));
  struct Case {
    const char* name;
    double degrees;  // the text's direction
    OdDb::TextHorzMode h;
    OdDb::TextVertMode v;
    OdGeMatrix3d xform;
    double readsAt;  // degrees, after the transform
    OdDb::TextHorzMode hBecomes;
    OdDb::TextVertMode vBecomes;
    // False for baseline text mirrored top to bottom: its box reaches 2 above the baseline and 0.4
    // below, the image would have these swapped, and no justification stands for that.
    bool imageBox;   // the box is the image of the box
  };
  // At 30 degrees, the mirror about x = 3 carries the direction to 150. Readable text takes the
  // opposite, -30, and so swaps left for right. At 90 degrees the direction is its own image, so
  // top and bottom swap instead.
  const Case cases[] = {
      {"about a vertical line: left becomes right", 0, OdDb::kTextLeft, OdDb::kTextBase, aboutX3, 0, OdDb::kTextRight,
       OdDb::kTextBase, true},
      {"about a vertical line: right top becomes left top", 0, OdDb::kTextRight, OdDb::kTextTop, aboutX3, 0,
       OdDb::kTextLeft, OdDb::kTextTop, true},
      {"about a vertical line: centred stays centred", 0, OdDb::kTextCenter, OdDb::kTextBase, aboutX3, 0,
       OdDb::kTextCenter, OdDb::kTextBase, true},
      {"about a horizontal line: top becomes bottom", 0, OdDb::kTextLeft, OdDb::kTextTop, aboutY5, 0, OdDb::kTextLeft,
       OdDb::kTextBottom, true},
      {"about a horizontal line: the baseline stays where it was", 0, OdDb::kTextLeft, OdDb::kTextBase, aboutY5, 0,
       OdDb::kTextLeft, OdDb::kTextBase, false},
      {"a text at 30 degrees", 30, OdDb::kTextLeft, OdDb::kTextBase, aboutX3, -30, OdDb::kTextRight, OdDb::kTextBase,
       true},
      {"a text reading upwards keeps reading upwards", 90, OdDb::kTextLeft, OdDb::kTextBottom, aboutX3, 90,
       OdDb::kTextLeft, OdDb::kTextTop, true},
      {"aligned text: its two points change places", 0, OdDb::kTextAlign, OdDb::kTextBase, aboutX3, 0,
       OdDb::kTextAlign, OdDb::kTextBase, true},
      {"a half turn leaves the text as it was turned", 0, OdDb::kTextLeft, OdDb::kTextBase,
       OdGeMatrix3d::rotation(M_PI, OdGeVector3d::kZAxis, OdGePoint3d(3, 0, 0)), 180, OdDb::kTextLeft,
       OdDb::kTextBase, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGePoint3d start(10, 20, 0);
    OdDbTextPtr t = makeText(L"ABCD", 2.0, start);
    t->setRotation(c.degrees * M_PI / 180);
    // The modes follow the height and rotation, so the alignment point is worked out from the
    // final placement while the text still starts at (10, 20).
    t->setHorizontalMode(c.h);
    t->setVerticalMode(c.v);
    const OdGePoint3d anchor = t->alignmentPoint();
    OdGePoint3dArray before, after;
    t->getBoundingPoints(before);
    ASSERT_EQ(t->transformBy(c.xform), eOk);
    EXPECT_TRUE(near(t->normal(), OdGeVector3d::kZAxis));
    const double a = c.readsAt * M_PI / 180;
    // Comparing directions instead of angles lets -30 and 330 degrees count as the same.
    EXPECT_TRUE(near(OdGeVector3d(std::cos(t->rotation()), std::sin(t->rotation()), 0),
                     OdGeVector3d(std::cos(a), std::sin(a), 0)))
        << t->rotation();
    EXPECT_EQ(t->horizontalMode(), c.hBecomes);
    EXPECT_EQ(t->verticalMode(), c.vBecomes);
    EXPECT_NEAR(t->height(), 2.0, kTol);
    if (c.h == OdDb::kTextAlign) {
      // The text ran from x = 10 to 14.8, which the mirror takes to -4 and -8.8. To read left to
      // right it must start at -8.8, the image of its former end.
      EXPECT_TRUE(near(t->position(), c.xform * anchor));
      EXPECT_TRUE(near(t->alignmentPoint(), c.xform * start));
    } else {
      EXPECT_TRUE(near(t->alignmentPoint(), c.xform * anchor));
    }
    if (!c.imageBox) continue;
    t->getBoundingPoints(after);
    EXPECT_TRUE(isImageOfBox(after, c.xform, before));
  }
}

TEST(Text, PickHitsInsideTheBox) {
  OdDbTextPtr t = makeText(L"ABC", 1.0);
  EXPECT_EQ(t->pickDistance(OdGePoint3d(1, 0.5, 0), OdGeVector3d::kZAxis), 0.0);
  // The box ends at y = 1, so a point at y = 2 misses it by 1; a point inside gives exactly 0.
  EXPECT_NEAR(t->pickDistance(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis), 1.0, kTol);
}

TEST(Text, DatabaseDefaultsTakeTheCurrentStyleAndItsFixedHeight) {
  Drawing d;
  d.db->setTEXTSIZE(0.35);
  OdDbTextPtr t = OdDbText::createObject();
  t->setDatabaseDefaults(d.db);
  EXPECT_EQ(t->textStyle(), d.db->getTEXTSTYLE());
  EXPECT_NEAR(t->height(), 0.35, kTol);
  {
    // The scope releases the style opened for writing before the defaults read it again.
    OdDbTextStyleTableRecordPtr style =
        OdDbTextStyleTableRecord::cast(d.db->getTEXTSTYLE().safeOpenObject(OdDb::kForWrite));
    style->setTextSize(1.25);
  }
  t->setDatabaseDefaults(d.db);
  // A style with a fixed height wins over the drawing's TEXTSIZE, which is still 0.35 here.
  EXPECT_NEAR(t->height(), 1.25, kTol);
}

TEST(Text, CloneIsIndependentAndCopyFromChecksTheClass) {
  OdDbTextPtr t = makeText(L"abc", 2.0, OdGePoint3d(1, 1, 0));
  t->setHorizontalMode(OdDb::kTextRight);
  t->setOblique(0.2);
  OdDbTextPtr copy = OdDbText::cast(t->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->horizontalMode(), OdDb::kTextRight);
  EXPECT_TRUE(near(copy->alignmentPoint(), t->alignmentPoint()));
  EXPECT_EQ(copy->oblique(), 0.2);
  copy->setTextString(L"changed");
  // Moving the copy's point shifts the copy; the original must keep both its string and its place.
  copy->setAlignmentPoint(OdGePoint3d(50, 50, 0));
  EXPECT_EQ(t->textString(), OdString(L"abc"));
  EXPECT_TRUE(near(t->position(), OdGePoint3d(1, 1, 0)));
  OdDbLinePtr line = OdDbLine::createObject();
  // A text cannot take its values from a line: the call throws this error code, which errorOf()
  // hands back.
  EXPECT_EQ(errorOf([&] { t->copyFrom(line); }), eNotThatKindOfClass);
}

}  // namespace
