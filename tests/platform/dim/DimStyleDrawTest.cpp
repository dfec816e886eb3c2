// What a dimension style draws beyond lines, arrowheads and one text: tolerance stacks and limits
// beside the measurement, the basic dimension's frame, alternate units after or below it, the text's
// mask, fixed-length extension lines, and where text and arrowheads go when they do not fit.
// Worked values at the default sizes: DIMTXT 0.18 (a character 0.108 wide, a line 0.216 high),
// DIMGAP 0.09, DIMASZ 0.18, DIMEXO 0.0625, DIMEXE 0.18.
#include "Db3PointAngularDimension.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include "Gi/GiRecorder.h"
#include <functional>

using namespace dimtest;

namespace {

constexpr double kTol = 1e-9;

// From 0,0 to length,0 with its line at y = 3, two decimals.
OdDbRotatedDimensionPtr linear(double length = 10.0, double lineY = 3.0) {
  auto d = OdDbRotatedDimension::createObject();
  d->setXLine1Point(P(0, 0));
  d->setXLine2Point(P(length, 0));
  d->setDimLinePoint(P(length / 2, lineY));
  d->setDimdec(2);
  return d;
}

void deviation(OdDbDimension* d) {
  d->setDimtol(true);
  d->setDimtp(0.1);
  d->setDimtm(0.05);
  d->setDimtdec(2);
}

// Fractional units, tolerances to a sixteenth: DIMTP 1/8, DIMTM 1/16.
void fractions(OdDbDimension* d) {
  d->setDimlunit(5);
  d->setDimtdec(4);
  d->setDimtp(0.125);
  d->setDimtm(0.0625);
}

struct Placed {
  OdString contents;
  OdGePoint3d at;
  double height;
};

std::vector<Placed> textsOf(OdDbDimension* d) {
  d->recomputeDimBlock(true);
  std::vector<Placed> out;
  for (const OdDbMTextPtr& t : piecesOf<OdDbMText>(d)) out.push_back(Placed{t->contents(), t->location(), t->textHeight()});
  return out;
}

void expectText(const Placed& t, const OdChar* contents, const OdGePoint3d& at, double height = 0.18) {
  EXPECT_EQ(t.contents, OdString(contents));
  EXPECT_TRUE(t.at.isEqualTo(at, kTol)) << OdString(contents).c_str() << " at " << t.at.x << "," << t.at.y;
  EXPECT_NEAR(t.height, height, kTol);
}

// The dimension line's pieces: lines at the height of the line, in block order.
std::vector<OdDbLinePtr> dimensionLines(OdDbDimension* d, double y = 3.0) {
  std::vector<OdDbLinePtr> out;
  for (const OdDbLinePtr& l : piecesOf<OdDbLine>(d))
    if (std::fabs(l->startPoint().y - y) < kTol && std::fabs(l->endPoint().y - y) < kTol) out.push_back(l);
  return out;
}
// An ordinate of the origin, read off an X datum (or a Y datum), its leader ending at end.
OdDbOrdinateDimensionPtr ordinate(bool xDatum, const OdGePoint3d& end) {
  auto o = OdDbOrdinateDimension::createObject();
  o->setDefiningPoint(P(0, 0));
  o->setLeaderEndPoint(end);
  if (xDatum) o->useXAxis();
  else o->useYAxis();
  return o;
}

}  // namespace

TEST(DimStyleDraw, Tolerances_StandAsTextsBesideTheMeasurement) {
  struct Case {
    const char* name;
    std::function<void(OdDbDimension*)> vars;
    std::vector<Placed> expected;
  };
  // "10.00" and the stack's values are 0.54 wide: the whole 1.08, its middle on the line's middle.
  const Case cases[] = {
      {"deviation, middle", deviation,
       {{L"10.00", P(4.73, 3), 0.18}, {L"+0.10", P(5.27, 3.108), 0.18}, {L"-0.05", P(5.27, 2.892), 0.18}}},
      // Bottoms flush: the stack (0.432 high) rises 0.216 above the value; the whole is centred.
      {"deviation, bottom", [](OdDbDimension* d) { deviation(d); d->setDimtolj(0); },
       {{L"10.00", P(4.73, 2.892), 0.18}, {L"+0.10", P(5.27, 3.108), 0.18}, {L"-0.05", P(5.27, 2.892), 0.18}}},
      {"deviation, top", [](OdDbDimension* d) { deviation(d); d->setDimtolj(2); },
       {{L"10.00", P(4.73, 3.108), 0.18}, {L"+0.10", P(5.27, 3.108), 0.18}, {L"-0.05", P(5.27, 2.892), 0.18}}},
      // Half height: the values 0.27 wide, 0.108 high each; the row 0.81 wide.
      {"deviation, DIMTFAC 0.5", [](OdDbDimension* d) { deviation(d); d->setDimtfac(0.5); },
       {{L"10.00", P(4.865, 3), 0.18}, {L"+0.10", P(5.27, 3.054), 0.09}, {L"-0.05", P(5.27, 2.946), 0.09}}},
      // At full height the symmetrical tolerance is part of the value's text.
      {"symmetrical", [](OdDbDimension* d) { deviation(d); d->setDimtm(0.1); }, {{L"10.00%%p0.10", P(5, 3), 0.18}}},
      {"symmetrical, DIMTFAC 0.5", [](OdDbDimension* d) { deviation(d); d->setDimtm(0.1); d->setDimtfac(0.5); },
       {{L"10.00", P(4.865, 3), 0.18}, {L"%%p0.10", P(5.27, 3), 0.09}}},
      // Limits stand for the value: two values of 0.54 stacked on the line's middle.
      {"limits", [](OdDbDimension* d) { deviation(d); d->setDimtol(false); d->setDimlim(true); },
       {{L"10.10", P(5, 3.108), 0.18}, {L"9.95", P(5 - 0.27 + 0.216, 2.892), 0.18}}},
      // Stacked fractions inside the stack (fractional units): each value keeps its own, "10" is
      // 0.216 wide, "+1/8" 0.216 and "-1/16" 0.324.
      {"deviation in fractions", [](OdDbDimension* d) { fractions(d); d->setDimtol(true); },
       {{L"10", P(4.838, 3), 0.18}, {L"+\\S1/8;", P(5.054, 3.108), 0.18}, {L"-\\S1/16;", P(5.108, 2.892), 0.18}}},
      {"limits in fractions", [](OdDbDimension* d) { fractions(d); d->setDimlim(true); },
       {{L"10\\S1/8;", P(5, 3.108), 0.18}, {L"9\\S15/16;", P(5, 2.892), 0.18}}},
      // Right to left: the measurement at the right, the tolerance at its left.
      {"right to left", [](OdDbDimension* d) { deviation(d); d->setDimtxtdirection(true); },
       {{L"10.00", P(5.27, 3), 0.18}, {L"+0.10", P(4.73, 3.108), 0.18}, {L"-0.05", P(4.73, 2.892), 0.18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dim = linear();
    c.vars(dim.get());
    const std::vector<Placed> texts = textsOf(dim);
    ASSERT_EQ(texts.size(), c.expected.size());
    for (size_t i = 0; i < texts.size(); ++i) expectText(texts[i], c.expected[i].contents.c_str(), c.expected[i].at,
                                                         c.expected[i].height);
    // The line is broken round the whole text, DIMGAP off it on either side.
    EXPECT_TRUE(dim->textPosition().isEqualTo(P(5, 3), kTol));
  }
}

TEST(DimStyleDraw, Tolerance_BreaksTheLineRoundTheWholeText) {
  auto dim = linear();
  deviation(dim);
  dim->recomputeDimBlock(true);
  auto lines = dimensionLines(dim);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0]->endPoint().x, 5 - 0.54 - 0.09, kTol);
  EXPECT_NEAR(lines[1]->startPoint().x, 5 + 0.54 + 0.09, kTol);
}

TEST(DimStyleDraw, ANegativeGap_FramesTheTextDimgapOffIt) {
  auto dim = linear();
  dim->setDimgap(-0.09);
  dim->recomputeDimBlock(true);
  // "10.00" is 0.54 by 0.216: the frame 0.09 beyond it, drawn in the text's colour, never broken.
  const double x0 = 5 - 0.27 - 0.09, x1 = 5 + 0.27 + 0.09, y0 = 3 - 0.108 - 0.09, y1 = 3 + 0.108 + 0.09;
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 8u);  // two extension lines, the broken dimension line, the frame
  const OdGePoint3d corners[4] = {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(lines[4 + i]->startPoint().isEqualTo(corners[i], kTol)) << i;
    EXPECT_TRUE(lines[4 + i]->endPoint().isEqualTo(corners[(i + 1) % 4], kTol)) << i;
  }
  // The line reaches the frame.
  EXPECT_NEAR(lines[2]->endPoint().x, x0, kTol);
  EXPECT_NEAR(lines[3]->startPoint().x, x1, kTol);
}

TEST(DimStyleDraw, AlternateUnits_AfterOrBelowThePrimaryText) {
  {
    SCOPED_TRACE("after");
    auto dim = linear();
    dim->setDimalt(true);
    const auto texts = textsOf(dim);
    ASSERT_EQ(texts.size(), 1u);
    expectText(texts[0], L"10.00 [254.00]", P(5, 3));
  }
  {
    SCOPED_TRACE("below: the primary above the unbroken line, the alternate under it");
    auto dim = linear();
    dim->setDimalt(true);
    dim->setDimpost(L"<>\\X");
    const auto texts = textsOf(dim);
    ASSERT_EQ(texts.size(), 2u);
    expectText(texts[0], L"10.00", P(5, 3 + 0.09 + 0.108));
    expectText(texts[1], L"[254.00]", P(5, 3 - 0.09 - 0.108));
    auto lines = dimensionLines(dim);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->startPoint().x, 0.0, kTol);
    EXPECT_NEAR(lines[0]->endPoint().x, 10.0, kTol);
  }
  {
    SCOPED_TRACE("below with nothing below: the marker shows nothing");
    auto dim = linear();
    dim->setDimpost(L"<>\\X");
    const auto texts = textsOf(dim);
    ASSERT_EQ(texts.size(), 1u);
    expectText(texts[0], L"10.00", P(5, 3));
  }
  {
    SCOPED_TRACE("alternate tolerance: a stack of its own beside the alternate value");
    auto dim = linear();
    deviation(dim);
    dim->setDimalt(true);
    dim->setDimalttd(1);
    const auto texts = textsOf(dim);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[3].contents, OdString(L" [254.00"));
    EXPECT_EQ(texts[4].contents, OdString(L"+2.5"));
    EXPECT_EQ(texts[5].contents, OdString(L"-1.3"));
    EXPECT_EQ(texts[6].contents, OdString(L"]"));
  }
}

TEST(DimStyleDraw, TextFill_MasksEveryTextDimgapBeyondIt) {
  struct Case {
    OdInt16 fill;
    bool background;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.fill);
    auto dim = linear();
    deviation(dim);
    dim->setDimtfill(c.fill);
    OdCmColor green;
    green.setColorIndex(3);
    dim->setDimtfillclr(green);
    dim->recomputeDimBlock(true);
    const auto texts = piecesOf<OdDbMText>(dim);
    ASSERT_EQ(texts.size(), 3u);
    for (const OdDbMTextPtr& t : texts) {
      EXPECT_TRUE(t->backgroundFillOn());
      EXPECT_EQ(t->useBackgroundColorOn(), c.background);
      if (!c.background) {
        EXPECT_EQ(t->getBackgroundFillColor().colorIndex(), 3);
      }
      EXPECT_NEAR((t->getBackgroundScaleFactor() - 1.0) * t->textHeight(), 0.09, kTol);
    }
    // Drawn behind the text: a filled polygon, without a colour of its own for the background.
    OdGiRecorder recorder;
    recorder.draw(texts[0].get());
    ASSERT_FALSE(recorder.primitives().empty());
    const OdGiRecordedPrimitive& mask = recorder.primitives().front();
    EXPECT_EQ(mask.kind, OdGiRecordedPrimitive::Kind::kPolygon);
    EXPECT_EQ(mask.fillType, kOdGiFillAlways);
    EXPECT_EQ(mask.color.isNone(), c.background);
  }
  auto plain = linear();
  plain->recomputeDimBlock(true);
  EXPECT_FALSE(textOf(plain)->backgroundFillOn());
}

TEST(DimStyleDraw, FixedLengthExtensionLines_RunDimfxlFromTheLineTowardsThePoint) {
  struct Case {
    double fxl, startY;
  };
  // The line at y = 3; DIMFXL is measured from it, never nearer the point than DIMEXO.
  for (const Case c : {Case{1.0, 2.0}, Case{2.5, 0.5}, Case{5.0, 0.0625}}) {
    SCOPED_TRACE(c.fxl);
    auto dim = linear();
    dim->setDimfxlon(true);
    dim->setDimfxl(c.fxl);
    dim->setDimscale(1.0);
    dim->recomputeDimBlock(true);
    auto lines = piecesOf<OdDbLine>(dim);
    ASSERT_GE(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(lines[i]->startPoint().y, c.startY, kTol);
      EXPECT_NEAR(lines[i]->endPoint().y, 3.18, kTol);
    }
  }
  auto scaled = linear();
  scaled->setDimfxlon(true);
  scaled->setDimfxl(1.0);
  scaled->setDimscale(2.0);
  scaled->recomputeDimBlock(true);
  EXPECT_NEAR(piecesOf<OdDbLine>(scaled)[0]->startPoint().y, 1.0, kTol);
}

// A 0.3 long dimension: "0.30" (0.432 wide) and two arrowheads (0.36 each) cannot both fit.
// A 0.8 long one: the text fits alone (0.612 with its gaps), the arrowheads too, not both.
TEST(DimStyleDraw, Fit_WhatGoesOutsideByDimatfitDimtixAndDimsoxd) {
  struct Case {
    const char* name;
    double length;
    std::function<void(OdDbDimension*)> vars;
    bool textInside;
    size_t arrows;
    bool arrowsInside;
  };
  auto none = [](OdDbDimension*) {};
  const Case cases[] = {
      {"best fit: the text stays, the arrowheads go", 0.8, none, true, 2, false},
      {"text first", 0.8, [](OdDbDimension* d) { d->setDimatfit(2); }, false, 2, true},
      {"arrows first", 0.8, [](OdDbDimension* d) { d->setDimatfit(1); }, true, 2, false},
      {"both out", 0.8, [](OdDbDimension* d) { d->setDimatfit(0); }, false, 2, false},
      {"nothing fits", 0.3, none, false, 2, false},
      {"DIMTIX keeps the text between", 0.3, [](OdDbDimension* d) { d->setDimtix(true); }, true, 2, false},
      {"DIMSOXD leaves out arrowheads that do not fit", 0.3,
       [](OdDbDimension* d) { d->setDimtix(true); d->setDimsoxd(true); }, true, 0, false},
      {"DIMSOXD without DIMTIX", 0.3, [](OdDbDimension* d) { d->setDimsoxd(true); }, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dim = linear(c.length, 1.0);
    c.vars(dim.get());
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    const double x = text->location().x;
    EXPECT_EQ(x > 0.0 && x < c.length, c.textInside) << x;
    if (c.textInside) {
      EXPECT_NEAR(x, c.length / 2, kTol);
    }
    auto solids = piecesOf<OdDbSolid>(dim);
    ASSERT_EQ(solids.size(), c.arrows);
    if (c.arrows == 2) {
      // An arrowhead inside points out at its extension line: its base lies inside.
      OdGePoint3d base;
      solids[0]->getPointAt(1, base);
      EXPECT_EQ(base.x > 0.0, c.arrowsInside);
    }
  }
}

TEST(DimStyleDraw, Dimtofl_DrawsTheLineBetweenTheExtensionLinesWithEverythingOutside) {
  for (bool tofl : {false, true}) {
    SCOPED_TRACE(tofl);
    auto dim = linear(0.3, 1.0);
    dim->setDimtofl(tofl);
    dim->recomputeDimBlock(true);
    const auto lines = dimensionLines(dim, 1.0);
    if (tofl) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NEAR(lines[0]->startPoint().x, -0.36, kTol);
      EXPECT_NEAR(lines[0]->endPoint().x, 0.66, kTol);
    } else {
      // The arrowheads' tails alone.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NEAR(lines[0]->startPoint().x, -0.36, kTol);
      EXPECT_NEAR(lines[0]->endPoint().x, 0.0, kTol);
      EXPECT_NEAR(lines[1]->startPoint().x, 0.3, kTol);
      EXPECT_NEAR(lines[1]->endPoint().x, 0.66, kTol);
    }
  }
}

TEST(DimStyleDraw, Dimtvp_MovesTheTextOffTheLineInTextHeights) {
  struct Case {
    double tvp, y;
    size_t lineParts;
  };
  // Below 0.7 text heights the line is still broken round the text; from there on it is whole.
  for (const Case c : {Case{0.5, 3.09, 2}, Case{-0.5, 2.91, 2}, Case{1.0, 3.18, 1}}) {
    SCOPED_TRACE(c.tvp);
    auto dim = linear();
    dim->setDimtvp(c.tvp);
    const auto texts = textsOf(dim);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].at.y, c.y, kTol);
    EXPECT_EQ(dimensionLines(dim).size(), c.lineParts);
  }
  // DIMTAD wins over DIMTVP.
  auto dim = linear();
  dim->setDimtvp(1.0);
  dim->setDimtad(1);
  EXPECT_NEAR(textsOf(dim)[0].at.y, 3 + 0.09 + 0.108, kTol);
}

// Faults each of these mends: the text of a small linear dimension with DIMTIX went outside all
// the same; a small angle lost its dimension arc to the gap cut for its text, and then kept it
// where the linear kinds rightly draw only the arrowheads' tails (text and arrowheads outside,
// DIMTOFL off).
TEST(DimStyleDraw, SmallLinearWithDimtix_KeepsItsTextBetween) {
  auto dim = linear(0.3, 1.0);
  dim->setDimdec(4);
  dim->setDimtix(true);
  ASSERT_TRUE(textsOf(dim).size() == 1u);
  EXPECT_TRUE(textOf(dim)->location().isEqualTo(P(0.15, 1), kTol));
}

TEST(DimStyleDraw, SmallAngle_PutsTheTextOutsideAndDrawsItsArcOnlyWithDimtofl) {
  const double radius = P(6, 0.12).distanceTo(P(0, 0)), sweep = std::atan2(0.2, 5.0);
  const double tail = 2 * 0.18 / radius;
  for (bool tofl : {false, true}) {
    SCOPED_TRACE(tofl ? "DIMTOFL: the whole arc and the tails" : "the arrowheads' tails alone");
    auto dim = OdDb3PointAngularDimension::createObject();
    dim->setCenterPoint(P(0, 0));
    dim->setXLine1Point(P(5, 0));
    dim->setXLine2Point(P(5, 0.2));
    dim->setArcPoint(P(6, 0.12));
    dim->setDimtofl(tofl);
    dim->recomputeDimBlock(true);
    // The arcs on the dimension arc's circle, as [start, end] from the first extension line.
    std::vector<std::pair<double, double>> spans;
    for (const OdDbArcPtr& arc : piecesOf<OdDbArc>(dim)) {
      if (std::fabs(arc->radius() - radius) > kTol) continue;
      double start = arc->startAngle(), end = arc->endAngle();
      if (start > Oda::kPi) start -= Oda::kTwoPi;
      if (end > Oda::kPi) end -= Oda::kTwoPi;
      spans.emplace_back(start, end);
    }
    std::vector<std::pair<double, double>> expected = {{-tail, 0.0}, {sweep, sweep + tail}};
    if (tofl) expected.insert(expected.begin(), {0.0, sweep});
    ASSERT_EQ(spans.size(), expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].first, expected[i].first, kTol) << i;
      EXPECT_NEAR(spans[i].second, expected[i].second, kTol) << i;
    }
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    EXPECT_EQ(text->contents(), OdString(L"2\u00b0"));
    // Past the second extension line, beyond its arrowhead's tail.
    EXPECT_GT(std::atan2(text->location().y, text->location().x), sweep + tail);
    EXPECT_NEAR(text->location().distanceTo(P(0, 0)), radius, kTol);
  }
}

// Radius text inside the circle was drawn across its own radius line, and DIMTAD did not lift it.
TEST(DimStyleDraw, RadiusTextInside_LeavesTheLineOpenOrStandsAboveIt) {
  const OdGeVector3d u = OdGeVector3d(2, 1, 0).normal();
  for (OdInt16 tad : {0, 1}) {
    SCOPED_TRACE(tad);
    auto dim = OdDbRadialDimension::createObject();
    dim->setCenter(P(30, 0));
    dim->setChordPoint(P(30, 0) + u * 5.0);
    dim->setTextPosition(P(32, 1));
    dim->useSetTextPosition();
    dim->setDimtad(tad);
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    // No line passes through the text's box with its gap.
    expectNoLineThrough(dim, *text, 0.09);
    const auto lines = piecesOf<OdDbLine>(dim);
    if (tad == 0) {
      EXPECT_TRUE(text->location().isEqualTo(P(32, 1), kTol));
      EXPECT_EQ(lines.size(), 2u);  // the radius line, open behind the text
    } else {
      EXPECT_GT(text->location().y, 1.0);  // lifted off the line, above it
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

// DIMTAD was ignored by ordinate text and by radius and diameter text placed with the cursor.
TEST(DimStyleDraw, Dimtad_LiftsOrdinateAndUserPlacedRadiusTextOverItsLanding) {
  {
    // The text's width w is left as a factor: centre (x0 + kw·w, y) and, when there is one, the
    // landing under it from the leader end to (x0 + w + 0.18, y0).
    struct Case {
      const char* name;
      bool xDatum;
      OdGePoint3d leaderEnd;
      OdInt16 tad;
      double tvp;
      double cx, kw, cy;
      bool landing;
    };
    const Case cases[] = {
        {"Y datum: the leader runs on under the text", false, P(4, 1), 1, 0.0, 4.09, 0.5, 1.198, true},
        {"Y datum below it", false, P(4, 1), 4, 0.0, 4.09, 0.5, 0.802, true},
        // An X datum's horizontal text crosses its leader: it stands on a landing from the leader end.
        {"X datum: a landing from the leader end", true, P(1, 4), 1, 0.0, 1.09, 0.5, 4.198, true},
        {"X datum, leader down: the landing beside it, not over it", true, P(1, -4), 1, 0.0, 1.09, 0.5, -3.802, true},
        {"X datum below its landing", true, P(1, 4), 4, 0.0, 1.09, 0.5, 3.802, true},
        {"X datum without DIMTAD: beyond the leader end", true, P(1, 4), 0, 0.0, 1.0, 0.0, 4.198, false},
        // A lift that does not clear the text leaves no landing running through it.
        {"Y datum, DIMTVP 0.5", false, P(4, 1), 0, 0.5, 4.09, 0.5, 1.09, false},
        {"X datum, DIMTVP 0.5", true, P(1, 4), 0, 0.5, 1.09, 0.5, 4.09, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      auto dim = ordinate(c.xDatum, c.leaderEnd);
      dim->setDimtad(c.tad);
      dim->setDimtvp(c.tvp);
      dim->recomputeDimBlock(true);
      OdDbMTextPtr text = textOf(dim);
      ASSERT_TRUE(text.get());
      const double w = text->actualWidth();
      EXPECT_TRUE(text->location().isEqualTo(P(c.cx + c.kw * w, c.cy), kTol))
          << text->location().x << "," << text->location().y;
      const auto lines = piecesOf<OdDbLine>(dim);
      ASSERT_FALSE(lines.empty());
      const OdGePoint3d end = c.leaderEnd;
      if (c.landing) {
        EXPECT_TRUE(lines.back()->startPoint().isEqualTo(end, kTol));
        EXPECT_TRUE(lines.back()->endPoint().isEqualTo(P(end.x + w + 0.18, end.y), kTol));
      } else {
        EXPECT_TRUE(lines.back()->endPoint().isEqualTo(end, kTol));
      }
    }
  }
  for (bool diameter : {false, true}) {
    SCOPED_TRACE(diameter ? "diameter at a user position outside: the leader ends on the landing under the text"
                          : "radius at a user position outside: the leader ends on the landing under the text");
    OdDbDimensionPtr dim = circleDimension(diameter);
    dim->setTextPosition(P(8, 1));
    dim->useSetTextPosition();
    dim->setDimtad(1);
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    EXPECT_TRUE(text->location().isEqualTo(P(8, 1), kTol));
    const double half = text->actualWidth() / 2 + 0.09, landingY = 1 - 0.09 - 0.108;
    const auto lines = piecesOf<OdDbLine>(dim);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->startPoint().isEqualTo(P(5, 0), kTol));
    EXPECT_TRUE(lines[0]->endPoint().isEqualTo(P(8 - half, landingY), kTol));
    EXPECT_TRUE(lines[1]->endPoint().isEqualTo(P(8 + half, landingY), kTol));
  }
}

// A DIMTVP lift below 0.7 text heights does not clear the text: the landing a lifted text stands on
// would run through it, and is left out (radius and diameter lines end at the text's side).
TEST(DimStyleDraw, ASmallDimtvpLift_DrawsNoLandingThroughTheText) {
  const double c30 = std::cos(Oda::kPi / 6), s30 = std::sin(Oda::kPi / 6);
  struct Case {
    const char* name;
    std::function<OdDbDimensionPtr()> make;
    bool userText;  // placed at 8,1
  };
  const Case cases[] = {
      {"radius, its text beyond the elbow",
       [=] {
         auto r = OdDbRadialDimension::createObject();
         r->setCenter(P(0, 0));
         r->setChordPoint(P(5 * c30, 5 * s30));
         return OdDbDimensionPtr(r);
       },
       false},
      {"radius at a user position", [] { return circleDimension(false); }, true},
      {"diameter at a user position", [] { return circleDimension(true); }, true},
      {"ordinate, X datum",
       [] { return OdDbDimensionPtr(ordinate(true, P(1, 4))); }, false},
      {"ordinate, Y datum",
       [] { return OdDbDimensionPtr(ordinate(false, P(4, 1))); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    if (c.userText) {
      dim->setTextPosition(P(8, 1));
      dim->useSetTextPosition();
    }
    dim->setDimtvp(0.5);
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    expectNoLineThrough(dim, *text, 0.0);
  }
}

// A radius or diameter whose level text stands outside at a user position aimed its line at the
// text's side, off the radius, while its arrowhead pointed along the radius. The line runs along
// the radius to the text's height, then a level landing reaches the text: an arrowhead long before
// a text on it (the text moved out as far as that asks), under the whole of a text DIMTAD lifts.
TEST(DimStyleDraw, TextOutsideARadiusOrDiameter_IsReachedAlongTheRadiusByALevelLanding) {
  struct Case {
    const char* name;
    bool diameter;
    double degrees;     // of the chord point on the circle of radius 5 about the origin
    OdGePoint3d at;     // the user text position; none for the default place
    bool user;
    OdInt16 tad;
    double textX;       // where the text's middle ends up (its y stays), as a factor of its width w plus
    double textXw;      //   textX, or -1 where the middle stays at the user position
  };
  const double s45 = 5 * std::sqrt(0.5), c80 = std::cos(80 * Oda::kPi / 180), s80 = std::sin(80 * Oda::kPi / 180);
  const Case cases[] = {
      {"radius, the text where the cursor put it: on the radius", false, 45, P(6, 6), true, 0, 6 + 0.18 + 0.09, 0.5},
      {"radius, the text beyond the landing's length", false, 45, P(9, 6), true, 0, -1, 0},
      {"radius at 80 degrees, on the radius", false, 80, P(6 * c80, 6 * s80), true, 0, 6 * c80 + 0.18 + 0.09, 0.5},
      {"radius to the left, the text on the left", false, 135, P(-6, 6), true, 0, -6 - 0.18 - 0.09, -0.5},
      {"radius, DIMTAD: the landing under the text", false, 45, P(6, 6), true, 1, 6 - 0.198 + 0.09, 0.5},
      {"radius, default place", false, 45, P(0, 0), false, 0, s45 + 0.36 * std::sqrt(0.5) + 0.18 + 0.09, 0.5},
      {"diameter, the text where the cursor put it", true, 45, P(6, 6), true, 0, 6 + 0.18 + 0.09, 0.5},
      {"diameter, DIMTAD", true, 45, P(6, 6), true, 1, 6 - 0.198 + 0.09, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeVector3d u(std::cos(c.degrees * Oda::kPi / 180), std::sin(c.degrees * Oda::kPi / 180), 0);
    const OdGePoint3d chord = P(0, 0) + u * 5.0;
    OdDbDimensionPtr dim;
    if (c.diameter) {
      auto d = OdDbDiametricDimension::createObject();
      d->setChordPoint(chord);
      d->setFarChordPoint(P(0, 0) - u * 5.0);
      dim = d;
    } else {
      auto r = OdDbRadialDimension::createObject();
      r->setCenter(P(0, 0));
      r->setChordPoint(chord);
      dim = r;
    }
    if (c.user) {
      dim->setTextPosition(c.at);
      dim->useSetTextPosition();
    }
    dim->setDimtad(c.tad);
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    const double w = text->actualWidth();
    if (c.textX == -1) {
      EXPECT_TRUE(text->location().isEqualTo(c.at, kTol));
    } else {
      EXPECT_NEAR(text->location().x, c.textX + c.textXw * w, kTol);
      if (c.user) {
        EXPECT_NEAR(text->location().y, c.at.y, kTol);
      }
    }
    expectNoLineThrough(dim, *text, 0.09);
    // The line from the chord point runs out along the radius; the next one is level from its end.
    const auto lines = piecesOf<OdDbLine>(dim);
    size_t i = 0;
    while (i < lines.size() && !lines[i]->startPoint().isEqualTo(chord, kTol)) ++i;
    ASSERT_LT(i + 1, lines.size());
    const OdGeVector3d radial = lines[i]->endPoint() - chord;
    EXPECT_NEAR(radial.crossProduct(u).length(), 0.0, kTol);
    EXPECT_GT(radial.dotProduct(u), 0.0);
    const OdDbLinePtr& landing = lines[i + 1];
    EXPECT_TRUE(landing->startPoint().isEqualTo(lines[i]->endPoint(), kTol));
    EXPECT_NEAR(landing->endPoint().y, landing->startPoint().y, kTol);
    const double half = w / 2 + 0.09;
    const double side = text->location().x > landing->startPoint().x ? 1.0 : -1.0;
    if (c.tad == 0) {
      EXPECT_NEAR(landing->endPoint().x, text->location().x - side * half, kTol);
      EXPECT_GE(std::fabs(landing->endPoint().x - landing->startPoint().x), 0.18 - kTol);
    } else {
      EXPECT_NEAR(landing->startPoint().y, text->location().y - 0.198, kTol);
      EXPECT_NEAR(landing->endPoint().x, text->location().x + side * half, kTol);
    }
  }
}
