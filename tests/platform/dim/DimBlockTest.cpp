// The dimension block of each kind: its pieces, where the extension lines start and end, the
// arrowheads, the text and its position; the block record of a dimension in the drawing; explode.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbBlockTable.h"
#include "DbDiametricDimension.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"
#include "Gi/GiRecorder.h"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

using namespace dimtest;

namespace {

// DIMEXO 0.1, DIMEXE 0.2, DIMASZ 0.25, DIMTXT 0.2, DIMGAP 0.05, all times DIMSCALE 2.
void scaledStyle(OdDbDimension* d) {
  d->setDimscale(2.0);
  d->setDimexo(0.1);
  d->setDimexe(0.2);
  d->setDimasz(0.25);
  d->setDimtxt(0.2);
  d->setDimgap(0.05);
  d->setDimdec(1);
}

// From 0,0 to x2,0 with its line at y = 3; in the drawing's defaults when db is given.
OdDbRotatedDimensionPtr horizontal(double x2 = 10.0, OdDbDatabase* db = nullptr) {
  auto d = OdDbRotatedDimension::createObject();
  if (db) d->setDatabaseDefaults(db);
  scaledStyle(d);
  d->setXLine1Point(P(0, 0));
  d->setXLine2Point(P(x2, 0));
  d->setDimLinePoint(P(5, 3));
  return d;
}

void expectLine(const OdDbLinePtr& line, const OdGePoint3d& start, const OdGePoint3d& end) {
  EXPECT_TRUE(line->startPoint().isEqualTo(start, 1e-9)) << line->startPoint().x << "," << line->startPoint().y;
  EXPECT_TRUE(line->endPoint().isEqualTo(end, 1e-9)) << line->endPoint().x << "," << line->endPoint().y;
}

OdGePoint3d tipOf(const OdDbSolidPtr& s) {
  OdGePoint3d p;
  s->getPointAt(0, p);
  return p;
}

OdDbObjectId addBlock(Drawing& dwg, const OdString& name) {
  OdDbBlockTablePtr table = OdDbBlockTable::cast(dwg.db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
  rec->setName(name);
  return table->add(rec.get());
}
}  // namespace

TEST(DimBlock, Rotated_ExtensionLinesDimensionLineArrowsAndText) {
  auto dim = horizontal();
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(lines.size(), 4u);  // two extension lines, the dimension line broken around the text
  ASSERT_EQ(solids.size(), 2u);
  // Extension lines start DIMEXO × DIMSCALE from their points and end DIMEXE × DIMSCALE past the line.
  expectLine(lines[0], P(0, 0.2), P(0, 3.4));
  expectLine(lines[1], P(10, 0.2), P(10, 3.4));
  EXPECT_NEAR(lines[2]->startPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(lines[3]->endPoint().x, 10.0, 1e-9);
  EXPECT_NEAR(lines[2]->startPoint().y, 3.0, 1e-9);
  EXPECT_TRUE(tipOf(solids[0]).isEqualTo(P(0, 3)));
  EXPECT_TRUE(tipOf(solids[1]).isEqualTo(P(10, 3)));
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_EQ(text->contents(), OdString(L"10.0"));
  EXPECT_DOUBLE_EQ(text->textHeight(), 0.4);
  EXPECT_TRUE(text->location().isEqualTo(P(5, 3)));
  EXPECT_TRUE(dim->textPosition().isEqualTo(P(5, 3)));
  // The break leaves DIMGAP × DIMSCALE between the text and the line.
  EXPECT_NEAR(lines[3]->startPoint().x - lines[2]->endPoint().x, text->actualWidth() + 2 * 0.1, 1e-9);
}

TEST(DimBlock, SuppressionFlags_DropTheirExtensionLineOrHalfOfTheDimensionLine) {
  auto dim = horizontal();
  dim->setDimse1(true);
  dim->setDimsd2(true);
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 2u);
  expectLine(lines[0], P(10, 0.2), P(10, 3.4));
  EXPECT_NEAR(lines[1]->startPoint().x, 0.0, 1e-9);
  EXPECT_LT(lines[1]->endPoint().x, 5.0);
}

// A half of the dimension line (or arc) that DIMSD1 or DIMSD2 drops took none of its arrowhead
// along, which was left pointing at nothing; the halves are named by their extension lines, also
// where the arc runs from the second one.
TEST(DimBlock, ASuppressedHalf_TakesItsArrowheadAlong) {
  const double r = std::sqrt(45.0);  // the arcs' radius: the arc point at 6,3
  struct Kind {
    const char* name;
    std::function<OdDbDimensionPtr()> make;
    OdGePoint3d foot1, foot2;  // where the dimension line meets the first and the second extension line
  };
  const Kind kinds[] = {
      {"rotated", [] { return OdDbDimensionPtr(horizontal()); }, P(0, 3), P(10, 3)},
      {"aligned",
       [] {
         auto d = OdDbAlignedDimension::createObject();
         scaledStyle(d);
         d->setXLine1Point(P(0, 0));
         d->setXLine2Point(P(8, 6));
         d->setDimLinePoint(P(-3, 4));
         return OdDbDimensionPtr(d);
       },
       P(-3, 4), P(5, 10)},
      {"three-point angle",
       [] {
         auto d = OdDb3PointAngularDimension::createObject();
         scaledStyle(d);
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(5, 0));
         d->setXLine2Point(P(3, 4));
         d->setArcPoint(P(6, 3));
         return OdDbDimensionPtr(d);
       },
       P(r, 0), P(0.6 * r, 0.8 * r)},
      {"three-point angle, its arc running from the second extension line",
       [] {
         auto d = OdDb3PointAngularDimension::createObject();
         scaledStyle(d);
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(3, 4));
         d->setXLine2Point(P(5, 0));
         d->setArcPoint(P(6, 3));
         return OdDbDimensionPtr(d);
       },
       P(0.6 * r, 0.8 * r), P(r, 0)},
      {"two-line angle",
       [] {
         auto d = OdDb2LineAngularDimension::createObject();
         scaledStyle(d);
         d->setXLine1Start(P(0, 0));
         d->setXLine1End(P(8, 0));
         d->setXLine2Start(P(0, 0));
         d->setXLine2End(P(6, 8));
         d->setArcPoint(P(6, 3));
         return OdDbDimensionPtr(d);
       },
       P(r, 0), P(0.6 * r, 0.8 * r)},
      {"arc length",
       [] {
         auto d = OdDbArcDimension::createObject();
         scaledStyle(d);
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(5, 0));
         d->setXLine2Point(P(0, 5));
         d->setArcPoint(P(6 * std::sqrt(0.5), 6 * std::sqrt(0.5)));
         return OdDbDimensionPtr(d);
       },
       P(6, 0), P(0, 6)},
  };
  struct Flags {
    bool sd1, sd2;
  };
  for (const Kind& k : kinds) {
    for (const Flags f : {Flags{true, false}, Flags{false, true}, Flags{true, true}}) {
      SCOPED_TRACE(std::string(k.name) + (f.sd1 ? " DIMSD1" : "") + (f.sd2 ? " DIMSD2" : ""));
      OdDbDimensionPtr dim = k.make();
      dim->setDimsd1(f.sd1);
      dim->setDimsd2(f.sd2);
      dim->recomputeDimBlock(true);
      const auto solids = piecesOf<OdDbSolid>(dim);
      ASSERT_EQ(solids.size(), f.sd1 && f.sd2 ? 0u : 1u);
      if (!solids.empty()) {
        EXPECT_TRUE(tipOf(solids[0]).isEqualTo(f.sd1 ? k.foot2 : k.foot1, 1e-9));
      }
      // Nothing of the dimension line reaches a suppressed half's end.
      std::vector<OdGePoint3d> ends = piecePoints(dim);
      for (const OdDbArcPtr& a : piecesOf<OdDbArc>(dim)) {
        ends.emplace_back();
        a->getStartPoint(ends.back());
        ends.emplace_back();
        a->getEndPoint(ends.back());
      }
      for (const OdGePoint3d& p : ends) {
        EXPECT_TRUE(!f.sd1 || p.distanceTo(k.foot1) > 1e-6) << p.x << "," << p.y;
        EXPECT_TRUE(!f.sd2 || p.distanceTo(k.foot2) > 1e-6) << p.x << "," << p.y;
      }
    }
  }
}

TEST(DimBlock, Aligned_ExtensionLinesRunAcrossTheSlantedDimensionLine) {
  auto dim = OdDbAlignedDimension::createObject();
  scaledStyle(dim);
  dim->setXLine1Point(P(0, 0));
  dim->setXLine2Point(P(3, 4));
  dim->setDimLinePoint(P(-4, 3));  // 5 to the left of the measured line
  dim->setDimtih(false);
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_GE(lines.size(), 3u);
  const OdGeVector3d e(-0.8, 0.6, 0.0);
  expectLine(lines[0], P(0, 0) + e * 0.2, P(-4, 3) + e * 0.4);
  expectLine(lines[1], P(3, 4) + e * 0.2, P(-1, 7) + e * 0.4);
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_TRUE(text->location().isEqualTo(P(-2.5, 5)));
  EXPECT_TRUE(text->direction().isEqualTo(OdGeVector3d(0.6, 0.8, 0)));  // aligned text reads along the line
}

TEST(DimBlock, Oblique_TiltsTheExtensionLines) {
  auto dim = horizontal();
  dim->setOblique(Oda::kPi / 4);
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_GE(lines.size(), 2u);
  const double s = std::sqrt(0.5);
  expectLine(lines[0], P(0.2 * s, 0.2 * s), P(3 + 0.4 * s, 3 + 0.4 * s));
}

TEST(DimBlock, Angular3Point_ArcBetweenTheLegsWithExtensionLinesToIt) {
  auto dim = OdDb3PointAngularDimension::createObject();
  scaledStyle(dim);
  dim->setCenterPoint(P(0, 0));
  dim->setXLine1Point(P(2, 0));
  dim->setXLine2Point(P(0, 2));
  dim->setArcPoint(P(3, 4));  // radius 5, beyond the points
  dim->recomputeDimBlock(true);
  auto arcs = piecesOf<OdDbArc>(dim);
  ASSERT_EQ(arcs.size(), 2u);  // broken around the text
  EXPECT_DOUBLE_EQ(arcs[0]->radius(), 5.0);
  EXPECT_NEAR(arcs[0]->startAngle(), 0.0, 1e-9);
  EXPECT_NEAR(arcs[1]->endAngle(), Oda::kPi / 2, 1e-9);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 2u);
  expectLine(lines[0], P(2.2, 0), P(5.4, 0));
  expectLine(lines[1], P(0, 2.2), P(0, 5.4));
  EXPECT_EQ(piecesOf<OdDbSolid>(dim).size(), 2u);
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_EQ(text->contents(), OdString(L"90\u00b0"));
  const double m = 5.0 * std::sqrt(0.5);
  EXPECT_TRUE(text->location().isEqualTo(P(m, m)));
}

TEST(DimBlock, Angular2Line_ExtensionLineOnlyWhereTheArcLeavesTheLine) {
  auto dim = OdDb2LineAngularDimension::createObject();
  scaledStyle(dim);
  dim->setXLine1Start(P(0, 0));
  dim->setXLine1End(P(10, 0));  // the arc crosses this one
  dim->setXLine2Start(P(0, 1));
  dim->setXLine2End(P(0, 2));  // and passes beyond this one
  dim->setArcPoint(P(3, 4));
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 1u);
  expectLine(lines[0], P(0, 2.2), P(0, 5.4));
  EXPECT_FALSE(piecesOf<OdDbArc>(dim).empty());
  EXPECT_NEAR(dim->measurement(), Oda::kPi / 2, 1e-12);
}

TEST(DimBlock, ArcLength_RadialExtensionLinesAndTheArcSymbol) {
  auto dim = OdDbArcDimension::createObject();
  scaledStyle(dim);
  dim->setCenterPoint(P(0, 0));
  dim->setXLine1Point(P(4, 0));
  dim->setXLine2Point(P(0, 4));
  dim->setArcPoint(P(3.6, 4.8));  // radius 6
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 2u);
  expectLine(lines[0], P(4.2, 0), P(6.4, 0));
  auto arcs = piecesOf<OdDbArc>(dim);
  ASSERT_FALSE(arcs.empty());
  EXPECT_DOUBLE_EQ(arcs[0]->radius(), 6.0);
  ASSERT_TRUE(textOf(dim).get());
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"\u23126.3"));
}

// A 60-degree arc of radius 4 from (4, 0), dimensioned at radius 6 about its middle.
OdDbArcDimensionPtr sixtyDegrees() {
  auto dim = OdDbArcDimension::createObject();
  scaledStyle(dim);
  dim->setCenterPoint(P(0, 0));
  dim->setXLine1Point(P(4, 0));
  dim->setXLine2Point(P(2, 2 * std::sqrt(3.0)));
  dim->setArcPoint(P(6 * std::cos(Oda::kPi / 6), 3));
  return dim;
}

TEST(DimBlock, ArcLength_ArcsBelowARightAngleGetExtensionLinesParallelToTheirBisector) {
  auto dim = sixtyDegrees();
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 2u);
  const OdGeVector3d bisector(std::cos(Oda::kPi / 6), 0.5, 0);
  for (const auto& line : lines) {
    const OdGeVector3d along = (line->endPoint() - line->startPoint()).normal();
    EXPECT_TRUE(along.isEqualTo(bisector, OdGeTol(1e-9))) << along.x << "," << along.y;
    // DIMEXE (0.4) past the dimension arc of radius 6.
    EXPECT_NEAR((line->endPoint() - bisector * 0.4).asVector().length(), 6.0, 1e-9);
  }
  EXPECT_NEAR(dim->measurement(), 4 * Oda::kPi / 3, 1e-12);
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"\u23124.2"));
}

TEST(DimBlock, ArcLength_TheArcSymbolBeforeAboveOrNotAtAllByDimarcsym) {
  struct Case {
    OdInt16 arcsym;
    const wchar_t* text;
    size_t symbolArcs;  // the symbol drawn over the text
  } cases[] = {{0, L"\u23124.2", 0}, {1, L"4.2", 1}, {2, L"4.2", 0}};
  auto plain = sixtyDegrees();
  plain->recomputeDimBlock(true);
  const size_t dimensionArcs = piecesOf<OdDbArc>(plain).size();
  for (const Case& c : cases) {
    auto dim = sixtyDegrees();
    dim->setDimarcsym(c.arcsym);
    dim->recomputeDimBlock(true);
    ASSERT_TRUE(textOf(dim).get());
    EXPECT_EQ(textOf(dim)->contents(), OdString(c.text)) << c.arcsym;
    auto arcs = piecesOf<OdDbArc>(dim);
    ASSERT_EQ(arcs.size(), dimensionArcs + c.symbolArcs) << c.arcsym;
    if (c.symbolArcs == 0) continue;
    // Over the text, on the far side of the text from the centre.
    const OdGePoint3d textAt = textOf(dim)->location();
    OdGePoint3d mid;
    arcs.back()->getPointAtParam((arcs.back()->startAngle() + arcs.back()->endAngle()) / 2, mid);
    EXPECT_GT(mid.asVector().length(), textAt.asVector().length() + 0.2);
  }
}

TEST(DimBlock, ArcLength_ALeaderRunsFromTheDimensionArcToTheMeasuredArcAlongTheTextRadius) {
  auto dim = OdDbArcDimension::createObject();
  scaledStyle(dim);
  dim->setCenterPoint(P(0, 0));
  dim->setXLine1Point(P(4, 0));
  dim->setXLine2Point(P(-4, 0));
  dim->setArcPoint(P(0, 7));  // a half circle, dimensioned at radius 7
  dim->recomputeDimBlock(true);
  const size_t without = piecesOf<OdDbLine>(dim).size();
  // The leader points do not steer it: the command may leave them at the extension-line points.
  dim->setHasLeader(true);
  dim->setLeader1Point(P(4, 0));
  dim->setLeader2Point(P(-4, 0));
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), without + 1);
  expectLine(lines.back(), P(0, 7), P(0, 4));
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_FALSE(solids.empty());
  EXPECT_TRUE(tipOf(solids.back()).isEqualTo(P(0, 4), OdGeTol(1e-9)));
}

TEST(DimBlock, Radial_ArrowAtTheChordPointAndTextOutside) {
  auto dim = OdDbRadialDimension::createObject();
  scaledStyle(dim);
  dim->setCenter(P(0, 0));
  dim->setChordPoint(P(3, 4));
  dim->recomputeDimBlock(true);
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_TRUE(tipOf(solids[0]).isEqualTo(P(3, 4)));
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 4u);  // the line, its landing, then the centre mark's two arms
  // On from the chord point, away from the centre, by two arrowheads; then an arrowhead's length
  // across to the level text.
  expectLine(lines[0], P(3, 4), P(3 + 0.6, 4 + 0.8));
  expectLine(lines[1], P(3.6, 4.8), P(3.6 + 0.5, 4.8));
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_EQ(text->contents(), OdString(L"R5.0"));
  EXPECT_NEAR(text->location().x, 4.1 + 0.1 + text->actualWidth() / 2, 1e-9);
  EXPECT_NEAR(text->location().y, 4.8, 1e-9);
}

TEST(DimBlock, Diametric_ArrowsAtBothChordPointsAndTextInTheMiddle) {
  auto dim = OdDbDiametricDimension::createObject();
  scaledStyle(dim);
  dim->setChordPoint(P(5, 0));
  dim->setFarChordPoint(P(-5, 0));
  dim->recomputeDimBlock(true);
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_TRUE(tipOf(solids[0]).isEqualTo(P(-5, 0)));
  EXPECT_TRUE(tipOf(solids[1]).isEqualTo(P(5, 0)));
  ASSERT_TRUE(textOf(dim).get());
  EXPECT_EQ(textOf(dim)->contents(), OdString(L"%%c10.0"));
  EXPECT_TRUE(textOf(dim)->location().isEqualTo(P(0, 0)));
}

// The centre mark of a radius or diameter whose line stays outside the circle, by DIMCEN (times
// DIMSCALE 2): a cross, a cross with centre lines, or nothing; none when the line crosses the circle.
TEST(DimBlock, RadialAndDiametric_CentreMarkByDimcen) {
  struct Case {
    const char* name;
    bool diameter;
    double cen;
    OdGePoint3d text;  // user text position; the origin means the default position (radius only)
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> mark;
  };
  const double a = 0.18, g = 0.36, e = 5.18;  // arm, centre-line start, centre-line end
  const std::vector<Case> cases = {
      {"radius, default text, mark", false, 0.09, P(0, 0), {{P(-a, 0), P(a, 0)}, {P(0, -a), P(0, a)}}},
      {"radius, default text, centre lines", false, -0.09, P(0, 0),
       {{P(-a, 0), P(a, 0)}, {P(0, -a), P(0, a)}, {P(g, 0), P(e, 0)}, {P(0, g), P(0, e)},
        {P(-g, 0), P(-e, 0)}, {P(0, -g), P(0, -e)}}},
      {"radius, no mark", false, 0.0, P(0, 0), {}},
      {"radius, text inside", false, 0.09, P(1, 1), {}},
      {"diameter, text outside", true, 0.09, P(8, 1), {{P(-a, 0), P(a, 0)}, {P(0, -a), P(0, a)}}},
      {"diameter, text inside", true, 0.09, P(1, 1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = circleDimension(c.diameter);
    scaledStyle(dim);
    dim->setDimcen(c.cen);
    if (!c.text.isEqualTo(P(0, 0))) {
      dim->useSetTextPosition();
      dim->setTextPosition(c.text);
    }
    dim->recomputeDimBlock(true);
    // The mark's lines are all but those from a chord point or the centre (dimension line, leader).
    std::vector<OdDbLinePtr> mark;
    for (const OdDbLinePtr& l : piecesOf<OdDbLine>(dim))
      if (!l->startPoint().isEqualTo(P(5, 0)) && !l->startPoint().isEqualTo(P(-5, 0)) &&
          !l->startPoint().isEqualTo(P(0, 0)))
        mark.push_back(l);
    ASSERT_EQ(mark.size(), c.mark.size());
    for (size_t i = 0; i < mark.size(); ++i) expectLine(mark[i], c.mark[i].first, c.mark[i].second);
  }
}

TEST(DimBlock, Diametric_TextOutsideLeadsFromTheNearerChordPoint) {
  auto dim = OdDbDiametricDimension::createObject();
  scaledStyle(dim);
  dim->setDimcen(0.0);
  dim->setChordPoint(P(5, 0));
  dim->setFarChordPoint(P(-5, 0));
  dim->useSetTextPosition();
  dim->setTextPosition(P(-9, 0));
  dim->recomputeDimBlock(true);
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_TRUE(tipOf(solids[0]).isEqualTo(P(-5, 0)));
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0]->startPoint().isEqualTo(P(-5, 0)));
  EXPECT_LT(lines[0]->endPoint().x, -5.0);
  ASSERT_TRUE(textOf(dim).get());
  EXPECT_TRUE(textOf(dim)->location().isEqualTo(P(-9, 0)));
}

// A jogged radius without a jog angle of its own jogs by its DIMJOGANG.
TEST(DimBlock, LargeRadial_JogAngleFollowsDimjogangUntilGiven) {
  auto dim = OdDbRadialDimensionLarge::createObject();
  scaledStyle(dim);
  dim->setCenter(P(0, 0));
  dim->setChordPoint(P(100, 0));
  dim->setOverrideCenter(P(80, -4));
  dim->setJogPoint(P(90, -2));
  dim->setDimjogang(Oda::kPi / 2);
  EXPECT_NEAR(dim->jogAngle(), Oda::kPi / 2, 1e-12);
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 3u);
  expectLine(lines[1], P(90, -4), P(90, 0));
  dim->setJogAngle(Oda::kPi / 4);
  dim->setDimjogang(Oda::kPi / 3);
  EXPECT_NEAR(dim->jogAngle(), Oda::kPi / 4, 1e-12);
}

// Radius, diameter and jogged radius drawn in a tilted plane: every piece lies in that plane.
TEST(DimBlock, RadialKinds_DrawnInATiltedPlane) {
  const OdGeVector3d n = OdGeVector3d(0, 1, 1).normal();
  const OdGeVector3d x = OdGeVector3d::kXAxis, y = n.crossProduct(x);
  const OdGePoint3d c(2, 3, 4);
  auto at = [&](double u, double v) { return c + x * u + y * v; };
  std::vector<OdDbDimensionPtr> dims;
  auto r = OdDbRadialDimension::createObject();
  r->setNormal(n);
  r->setCenter(c);
  r->setChordPoint(at(3, 4));
  dims.push_back(r);
  auto d = OdDbDiametricDimension::createObject();
  d->setNormal(n);
  d->setChordPoint(at(3, 4));
  d->setFarChordPoint(at(-3, -4));
  d->useSetTextPosition();
  d->setTextPosition(at(6, 8));
  dims.push_back(d);
  auto j = OdDbRadialDimensionLarge::createObject();
  j->setNormal(n);
  j->setCenter(c);
  j->setChordPoint(at(5, 0));
  j->setOverrideCenter(at(3, -1));
  j->setJogPoint(at(4, -0.5));
  dims.push_back(j);
  for (size_t i = 0; i < dims.size(); ++i) {
    SCOPED_TRACE(i);
    const OdDbDimensionPtr& dim = dims[i];
    scaledStyle(dim);
    dim->recomputeDimBlock(true);
    const auto points = piecePoints(dim);
    ASSERT_FALSE(points.empty());
    for (const OdGePoint3d& p : points) EXPECT_NEAR((p - c).dotProduct(n), 0.0, 1e-9);
  }
}

TEST(DimBlock, ExtensionArc_ReachesAChordPointOffTheMeasuredArc) {
  auto dim = OdDbRadialDimension::createObject();
  scaledStyle(dim);
  dim->setCenter(P(0, 0));
  dim->setChordPoint(P(0, 5));                  // at 90 degrees
  dim->setExtArcStartAngle(0.0);
  dim->setExtArcEndAngle(Oda::kPi / 4);         // the arc ends at 45 degrees
  dim->recomputeDimBlock(true);
  auto arcs = piecesOf<OdDbArc>(dim);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->startAngle(), Oda::kPi / 4 + 0.2 / 5, 1e-9);
  EXPECT_NEAR(arcs[0]->endAngle(), Oda::kPi / 2 + 0.4 / 5, 1e-9);
}

TEST(DimBlock, LargeRadial_JoggedLineFromTheOverrideCentre) {
  auto dim = OdDbRadialDimensionLarge::createObject();
  scaledStyle(dim);
  dim->setCenter(P(0, 0));
  dim->setChordPoint(P(100, 0));
  dim->setOverrideCenter(P(80, -4));
  dim->setJogPoint(P(90, -2));
  dim->setJogAngle(Oda::kPi / 4);
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 3u);
  expectLine(lines[0], P(80, -4), P(88, -4));
  expectLine(lines[1], P(88, -4), P(92, 0));
  expectLine(lines[2], P(92, 0), P(100, 0));
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_TRUE(tipOf(solids[0]).isEqualTo(P(100, 0)));
  EXPECT_NEAR(dim->measurement(), 100.0, 1e-12);
}

// The jogged radius's line ran through its own text, unbroken, under every variable set: at a
// user position on any of its segments, and at its default place beside the first segment when
// the text stands level across a slanted line. The line breaks at the text, or the text stands
// clear of it as DIMTAD and DIMTVP say; a basic dimension's frame is not crossed either.
TEST(DimBlock, LargeRadial_NoLineRunsThroughItsText) {
  // Radius 100 to 80,60; its segments 60,40 to 69.6,47.2, the jog to 70.4,52.8, on to the chord point.
  struct Place {
    const char* name;
    bool user;
    OdGePoint3d at;
  };
  const Place places[] = {{"default place", false, P(0, 0)},
                          {"on the last segment", true, P(75.2, 56.4)},
                          {"on the first segment", true, P(64.8, 43.6)},
                          {"on the jog", true, P(70, 50)}};
  struct Vars {
    const char* name;
    std::function<void(OdDbDimension*)> set;
  };
  const Vars vars[] = {
      {"defaults", [](OdDbDimension*) {}},
      {"DIMTAD 1", [](OdDbDimension* d) { d->setDimtad(1); }},
      {"DIMTAD 4", [](OdDbDimension* d) { d->setDimtad(4); }},
      {"DIMTVP 0.5", [](OdDbDimension* d) { d->setDimtvp(0.5); }},
      {"a basic frame", [](OdDbDimension* d) { d->setDimgap(-0.09); }},
      {"a basic frame, DIMTAD 1", [](OdDbDimension* d) { d->setDimgap(-0.09); d->setDimtad(1); }},
      {"aligned text", [](OdDbDimension* d) { d->setDimtih(false); }},
      {"a text turned by 30 degrees", [](OdDbDimension* d) { d->setTextRotation(Oda::kPi / 6); }},
      {"DIMSCALE 8", [](OdDbDimension* d) { d->setDimscale(8.0); }},
      {"a tolerance and alternate units below",
       [](OdDbDimension* d) {
         d->setDimtol(true);
         d->setDimtp(0.1);
         d->setDimtm(0.05);
         d->setDimalt(true);
         d->setDimpost(L"\\X");
       }},
  };
  for (const Place& place : places) {
    for (const Vars& v : vars) {
      SCOPED_TRACE(std::string(place.name) + ", " + v.name);
      auto dim = OdDbRadialDimensionLarge::createObject();
      dim->setCenter(P(0, 0));
      dim->setChordPoint(P(80, 60));
      dim->setOverrideCenter(P(60, 40));
      dim->setJogPoint(P(70, 50));
      dim->setJogAngle(Oda::kPi / 4);
      if (place.user) {
        dim->setTextPosition(place.at);
        dim->useSetTextPosition();
      }
      v.set(dim.get());
      dim->recomputeDimBlock(true);
      const auto texts = piecesOf<OdDbMText>(dim);
      ASSERT_FALSE(texts.empty());
      const double gap = std::fabs(dim->dimgap()) * dim->dimscale();
      for (const OdDbMTextPtr& text : texts) expectNoLineThrough(dim, *text, gap);
      // The arrowhead stays at the chord point, and the line still reaches it.
      ASSERT_EQ(piecesOf<OdDbSolid>(dim).size(), 1u);
      EXPECT_TRUE(tipOf(piecesOf<OdDbSolid>(dim)[0]).isEqualTo(P(80, 60), 1e-9));
      bool reachesChord = false;
      for (const OdDbLinePtr& l : piecesOf<OdDbLine>(dim)) reachesChord |= l->endPoint().isEqualTo(P(80, 60), 1e-9);
      EXPECT_TRUE(reachesChord);
    }
  }
}

TEST(DimBlock, Ordinate_LeaderJogsToTheLeaderEndAndTheTextFollowsIt) {
  auto dim = OdDbOrdinateDimension::createObject();
  scaledStyle(dim);
  dim->setOrigin(P(0, 0));
  dim->setDefiningPoint(P(10, 2));
  dim->setLeaderEndPoint(P(12, 8));
  dim->useXAxis();
  dim->recomputeDimBlock(true);
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 3u);
  expectLine(lines[0], P(10, 2.2), P(10, 4));
  expectLine(lines[1], P(10, 4), P(12, 6));
  expectLine(lines[2], P(12, 6), P(12, 8));
  EXPECT_TRUE(piecesOf<OdDbSolid>(dim).empty());
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_EQ(text->contents(), OdString(L"10.0"));
  EXPECT_NEAR(text->location().x, 12.0, 1e-9);
  EXPECT_NEAR(text->location().y, 8.0 + 0.1 + text->actualHeight() / 2, 1e-9);
}

TEST(DimBlock, ArrowBlocks_TicksAreLinesAndTheDimensionLineRunsOnByDimdle) {
  Drawing dwg;
  const OdDbObjectId oblique = addBlock(dwg, L"_OBLIQUE");
  const OdDbObjectId open = addBlock(dwg, L"_OPEN");
  auto dim = horizontal();
  dim->setDimblk(oblique);
  dim->setDimdle(0.3);
  dim->setDimtad(1);  // text above: one unbroken dimension line
  dim->recomputeDimBlock(true);
  EXPECT_TRUE(piecesOf<OdDbSolid>(dim).empty());
  auto lines = piecesOf<OdDbLine>(dim);
  ASSERT_EQ(lines.size(), 5u);  // two extension lines, the dimension line, two ticks
  expectLine(lines[2], P(-0.6, 3), P(10.6, 3));
  EXPECT_NEAR(lines[3]->startPoint().distanceTo(lines[3]->endPoint()), 0.5, 1e-9);

  dim->setDimsah(true);
  dim->setDimblk1(open);
  dim->setDimblk2(OdDbObjectId());
  dim->recomputeDimBlock(true);
  EXPECT_EQ(piecesOf<OdDbSolid>(dim).size(), 1u);   // the second, closed filled
  EXPECT_EQ(piecesOf<OdDbLine>(dim).size(), 5u);    // the open arrowhead's two strokes

  dim->setDimtsz(0.1);  // ticks whatever the blocks say
  dim->recomputeDimBlock(true);
  EXPECT_TRUE(piecesOf<OdDbSolid>(dim).empty());
}

TEST(DimBlock, Dimtad_PutsTheTextAboveAnUnbrokenLine) {
  auto dim = horizontal();
  dim->setDimtad(1);
  dim->recomputeDimBlock(true);
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_NEAR(text->location().y, 3 + 0.1 + text->actualHeight() / 2, 1e-9);
  EXPECT_EQ(piecesOf<OdDbLine>(dim).size(), 3u);
}

TEST(DimBlock, Dimjust_MovesTheTextNextToAnExtensionLine) {
  auto dim = horizontal();
  dim->setDimjust(1);
  dim->recomputeDimBlock(true);
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_NEAR(text->location().x, 0.5 + 0.1 + text->actualWidth() / 2, 1e-9);
  dim->setDimjust(2);
  dim->recomputeDimBlock(true);
  EXPECT_NEAR(textOf(dim)->location().x, 10 - (0.5 + 0.1 + text->actualWidth() / 2), 1e-9);
}

TEST(DimBlock, Dimjust_PutsAnArcTextBesideTheEndOfItsExtensionLine) {
  // The angle of the text seen from the centre, for the first extension-line point at `first`.
  const auto textAngle = [](const OdGePoint3d& first, const OdGePoint3d& second, OdUInt16 just, double radius) {
    auto dim = OdDb3PointAngularDimension::createObject();
    scaledStyle(dim);
    dim->setCenterPoint(P(0, 0));
    dim->setXLine1Point(first);
    dim->setXLine2Point(second);
    dim->setArcPoint(P(radius * 0.6, radius * 0.8));
    dim->setDimjust(just);
    dim->recomputeDimBlock(true);
    const OdGePoint3d at = textOf(dim)->location();
    return std::atan2(at.y, at.x);
  };
  const double quarter = Oda::kPi / 4;
  EXPECT_LT(textAngle(P(2, 0), P(0, 2), 1, 5.0), quarter - 0.1);
  EXPECT_GT(textAngle(P(2, 0), P(0, 2), 2, 5.0), quarter + 0.1);
  // Points given the other way round: the first extension line is now the upper one.
  EXPECT_GT(textAngle(P(0, 2), P(2, 0), 1, 5.0), quarter + 0.1);
  EXPECT_NEAR(textAngle(P(0, 2), P(2, 0), 0, 5.0), quarter, 1e-9);
  // No room beside the end on a small arc: the text stays in the middle.
  EXPECT_NEAR(textAngle(P(2, 0), P(0, 2), 1, 0.8), quarter, 1e-9);

  auto arc = OdDbArcDimension::createObject();
  scaledStyle(arc);
  arc->setCenterPoint(P(0, 0));
  arc->setXLine1Point(P(5, 0));
  arc->setXLine2Point(P(-5, 0));
  arc->setArcPoint(P(0, 6));
  arc->setDimjust(2);
  arc->recomputeDimBlock(true);
  EXPECT_LT(textOf(arc)->location().x, -1.0);
}

TEST(DimBlock, Dimtih_HorizontalOrAlignedTextOnAVerticalDimension) {
  auto dim = horizontal();
  dim->setXLine2Point(P(0, 10));
  dim->setDimLinePoint(P(-3, 5));
  dim->setRotation(Oda::kPi / 2);
  dim->recomputeDimBlock(true);
  EXPECT_TRUE(textOf(dim)->direction().isEqualTo(OdGeVector3d::kXAxis));
  dim->setDimtih(false);
  dim->recomputeDimBlock(true);
  EXPECT_TRUE(textOf(dim)->direction().isEqualTo(OdGeVector3d::kYAxis));  // reads upwards
  dim->setTextRotation(Oda::kPi / 6);
  dim->recomputeDimBlock(true);
  EXPECT_TRUE(textOf(dim)->direction().isEqualTo(OdGeVector3d(std::cos(Oda::kPi / 6), 0.5, 0)));
}

TEST(DimBlock, TextThatDoesNotFit_GoesPastTheSecondExtensionLine) {
  auto dim = horizontal(0.8);
  dim->recomputeDimBlock(true);
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_GT(text->location().x - text->actualWidth() / 2, 0.8);
}

// DIMTMOVE 0 carries the dimension line with the text: the line is drawn through it and the
// dimension line point moves with it, so that Home puts the text back on the line where it is now.
// 1 draws a leader from the line to the text, 2 moves the text alone; both keep the line point.
TEST(DimBlock, UserTextPosition_DimtmoveDecidesWhatFollowsTheText) {
  const struct {
    OdInt16 move;
    size_t lines;
    double lineY;  // where the dimension line (the third line) runs and the line point stays
    double homeY;  // the default text place after Home
  } cases[] = {{0, 4, 5.0, 5.0}, {1, 4, 3.0, 3.0}, {2, 3, 3.0, 3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    auto dim = horizontal();
    dim->setDimtmove(c.move);
    dim->setTextPosition(P(7, 5));
    dim->recomputeDimBlock(true);
    EXPECT_TRUE(dim->textPosition().isEqualTo(P(5, 3)));  // set, but not in use yet
    EXPECT_TRUE(dim->dimLinePoint().isEqualTo(P(5, 3)));
    dim->useSetTextPosition();
    dim->recomputeDimBlock(true);
    EXPECT_FALSE(dim->isUsingDefaultTextPosition());
    EXPECT_TRUE(dim->textPosition().isEqualTo(P(7, 5)));
    EXPECT_TRUE(textOf(dim)->location().isEqualTo(P(7, 5)));
    EXPECT_NEAR(dim->dimLinePoint().y, c.lineY, 1e-9);
    auto lines = piecesOf<OdDbLine>(dim);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_NEAR(lines[2]->startPoint().y, c.lineY, 1e-9);
    EXPECT_NEAR(lines[0]->endPoint().y, c.lineY + 0.4, 1e-9);  // the extension line runs DIMEXE past it
    if (c.move == 1) EXPECT_TRUE(lines[3]->startPoint().isEqualTo(P(5, 3)));  // the leader from the line
    dim->useDefaultTextPosition();
    dim->recomputeDimBlock(true);
    EXPECT_TRUE(dim->textPosition().isEqualTo(P(5, c.homeY)));
  }
}

// Every kind whose line a text carries keeps its line point on the line or arc it draws through the
// text: a linear line stands off a DIMTAD text by its lift, an arc point keeps its side and takes the
// text's radius.
TEST(DimBlock, ATextThatCarriesItsLine_TakesTheLinePointOfEveryKindWithIt) {
  const OdGePoint3d text = P(9, 3);
  const double toText = std::sqrt(90.0), diagonal = toText * std::sqrt(0.5);
  auto rotated = horizontal();
  rotated->setDimtad(1);
  auto aligned = OdDbAlignedDimension::createObject();
  scaledStyle(aligned);
  aligned->setXLine1Point(P(0, 0));
  aligned->setXLine2Point(P(10, 0));
  aligned->setDimLinePoint(P(5, 3));
  auto threePoint = OdDb3PointAngularDimension::createObject();
  scaledStyle(threePoint);
  threePoint->setCenterPoint(P(0, 0));
  threePoint->setXLine1Point(P(10, 0));
  threePoint->setXLine2Point(P(0, 10));
  threePoint->setArcPoint(P(5, 5));
  auto twoLine = OdDb2LineAngularDimension::createObject();
  scaledStyle(twoLine);
  twoLine->setXLine1Start(P(0, 0));
  twoLine->setXLine1End(P(10, 0));
  twoLine->setXLine2Start(P(0, 0));
  twoLine->setXLine2End(P(0, 10));
  twoLine->setArcPoint(P(5, 5));
  auto arcLength = OdDbArcDimension::createObject();
  scaledStyle(arcLength);
  arcLength->setCenterPoint(P(0, 0));
  arcLength->setXLine1Point(P(4, 0));
  arcLength->setXLine2Point(P(0, 4));
  arcLength->setArcPoint(P(5, 5));
  const struct {
    const char* kind;
    OdDbDimension* dim;
    std::function<OdGePoint3d()> linePoint;
    OdGePoint3d expected;
  } cases[] = {
      {"rotated, text above", rotated.get(), [&] { return rotated->dimLinePoint(); }, P(9, 3 - 0.3)},
      {"aligned", aligned.get(), [&] { return aligned->dimLinePoint(); }, P(9, 3)},
      {"3-point angular", threePoint.get(), [&] { return threePoint->arcPoint(); }, P(diagonal, diagonal)},
      {"2-line angular", twoLine.get(), [&] { return twoLine->arcPoint(); }, P(diagonal, diagonal)},
      {"arc length", arcLength.get(), [&] { return arcLength->arcPoint(); }, P(diagonal, diagonal)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    c.dim->useSetTextPosition();
    c.dim->setTextPosition(text);
    EXPECT_TRUE(c.linePoint().isEqualTo(c.expected, 1e-9)) << c.linePoint().x << "," << c.linePoint().y;
    c.dim->recomputeDimBlock(true);
    auto arcs = piecesOf<OdDbArc>(c.dim);
    if (arcs.empty()) {
      EXPECT_NEAR(piecesOf<OdDbLine>(c.dim)[2]->startPoint().y, c.expected.y, 1e-9);
    } else {
      EXPECT_NEAR(arcs[0]->radius(), toText, 1e-9);
    }
  }
}

TEST(DimBlock, Extents_AreThoseOfTheBlock) {
  auto dim = horizontal();
  dim->setDimtad(1);
  dim->recomputeDimBlock(true);
  OdGeExtents3d ext;
  ASSERT_EQ(dim->getGeomExtents(ext), eOk);
  EXPECT_NEAR(ext.minPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, 0.2, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 10.0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 3.0 + 0.1 + textOf(dim)->actualHeight(), 1e-9);
  EXPECT_TRUE(dim->dimBlockTransform().isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(DimBlock, StaleBlock_IsBuiltAfreshForExplodeWithoutBeingKept) {
  auto dim = horizontal();
  dim->recomputeDimBlock(true);
  dim->setXLine2Point(P(20, 0));
  EXPECT_TRUE(hasLineFrom(dim, P(20, 0.2)));
  EXPECT_FALSE(hasLineFrom(dim, P(10, 0.2)));
  EXPECT_TRUE(dim->textPosition().isEqualTo(P(10, 3)));
}

TEST(DimBlock, Explode_GivesCopiesThatTakeTheDimensionsProperties) {
  Drawing dwg;
  auto dim = horizontal(10.0, dwg.db);
  dim->setColorIndex(3);
  dim->recomputeDimBlock(true);
  OdRxObjectPtrArray first, second;
  ASSERT_EQ(dim->explode(first), eOk);
  ASSERT_EQ(dim->explode(second), eOk);
  ASSERT_EQ(first.size(), 7u);
  for (unsigned i = 0; i < first.size(); ++i) {
    EXPECT_NE(first[i].get(), second[i].get());
    OdDbEntityPtr e = OdDbEntity::cast(first[i].get());
    EXPECT_FALSE(e->isDBRO());
    EXPECT_EQ(e->colorIndex(), 3);  // by block in the block, the dimension's own colour when exploded
    EXPECT_EQ(e->layerId(), dim->layerId());
  }
  OdDbLine::cast(first[0].get())->setStartPoint(P(-50, -50));
  EXPECT_TRUE(hasLineFrom(dim, P(0, 0.2)));
}

TEST(DimBlock, InTheDrawing_OneAnonymousBlockReusedByEveryRecompute) {
  Drawing dwg;
  auto dim = horizontal(10.0, dwg.db);
  const OdDbObjectId id = dwg.append(dim);
  EXPECT_TRUE(dim->dimBlockId().isNull());
  dim->recomputeDimBlock(true);
  const OdDbObjectId block = dim->dimBlockId();
  ASSERT_FALSE(block.isNull());
  auto countEntities = [&]() {
    int n = 0;
    OdDbBlockTableRecordPtr rec = dim->dimBlock();
    for (OdDbObjectIteratorPtr it = rec->newIterator(); !it->done(); it->step()) ++n;
    return n;
  };
  EXPECT_TRUE(dim->dimBlock()->isAnonymous());
  EXPECT_EQ(countEntities(), 7);

  for (int i = 1; i <= 5; ++i) {
    dim->setXLine2Point(P(10 + i, 0));
    dim->recomputeDimBlock(true);
  }
  EXPECT_EQ(dim->dimBlockId(), block);
  EXPECT_EQ(countEntities(), 7);
  OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator();
  it->step();
  OdDbLinePtr ext2 = OdDbLine::cast(it->entity().get());
  ASSERT_TRUE(ext2.get());
  EXPECT_TRUE(ext2->startPoint().isEqualTo(P(15, 0.2)));
  EXPECT_EQ(ext2->layerId(), dwg.db->getLayerZeroId());

  dim->setDimse1(true);  // one piece fewer
  dim->recomputeDimBlock(true);
  EXPECT_EQ(countEntities(), 6);
  EXPECT_EQ(id, dim->objectId());
}

// What a dimension's block holds, entity by entity: class, colour and where it is.
std::string contentsOfBlock(const OdDbDimension* dim) {
  std::string text;
  char buf[160];
  for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    if (OdDbLinePtr l = OdDbLine::cast(e.get())) {
      std::snprintf(buf, sizeof buf, "line %g,%g %g,%g", l->startPoint().x, l->startPoint().y, l->endPoint().x,
                    l->endPoint().y);
    } else if (OdDbSolidPtr so = OdDbSolid::cast(e.get())) {
      std::snprintf(buf, sizeof buf, "solid %g,%g", tipOf(so).x, tipOf(so).y);
    } else if (OdDbMTextPtr t = OdDbMText::cast(e.get())) {
      std::snprintf(buf, sizeof buf, "text %ls %g,%g", t->contents().c_str(), t->location().x, t->location().y);
    } else {
      std::snprintf(buf, sizeof buf, "%ls", e->isA()->name().c_str());
    }
    text += buf;
    text += " colour " + std::to_string(e->colorIndex()) + (e->isErased() ? " erased" : "") + "\n";
  }
  return text;
}

class ModifyCounter : public OdDbObjectReactor {
public:
  void openedForModify(const OdDbObject*) override { ++count; }
  int count = 0;
};

TEST(DimBlock, ARecomputeThatGivesWhatTheBlockHolds_LeavesTheDimensionAndItsBlockUntouched) {
  Drawing dwg;
  OdDbObjectId id;
  {
    auto dim = horizontal(10.0, dwg.db);
    id = dwg.append(dim);
  }
  auto open = [&]() { return OdDbRotatedDimension::cast(id.safeOpenObject(OdDb::kForWrite).get()); };
  OdStaticRxObject<ModifyCounter> dimCounter, blockCounter;
  OdDbObjectIdArray ids;
  {
    OdDbRotatedDimensionPtr dim = open();
    dim->addReactor(&dimCounter);
    for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step()) {
      ids.append(it->objectId());
      it->objectId().safeOpenObject(OdDb::kForWrite)->addReactor(&blockCounter);
    }
  }
  open()->recomputeDimBlock(true);  // the reactors came in by writes of the block's entities
  dimCounter.count = blockCounter.count = 0;
  const std::string before = contentsOfBlock(open());
  open()->recomputeDimBlock(true);
  open()->recomputeDimBlock(true);
  EXPECT_EQ(dimCounter.count, 0);
  EXPECT_EQ(blockCounter.count, 0);
  EXPECT_EQ(contentsOfBlock(open()), before);

  {
    OdDbRotatedDimensionPtr dim = open();
    dim->setXLine2Point(P(14, 0));
    dim->recomputeDimBlock(true);
  }
  EXPECT_EQ(dimCounter.count, 1);
  EXPECT_GT(blockCounter.count, 0);
  EXPECT_NE(contentsOfBlock(open()), before);
  EXPECT_TRUE(hasLineFrom(open(), P(14, 0.2)));
  open()->removeReactor(&dimCounter);
  for (const OdDbObjectId& piece : ids) piece.safeOpenObject(OdDb::kForWrite)->removeReactor(&blockCounter);
}

TEST(DimBlock, AnEditOfTheBlockMadeElsewhere_IsMendedByTheNextRecompute) {
  using Edit = std::function<void(Drawing&, OdDbDimension*, const OdDbObjectIdArray&)>;
  const struct {
    const char* name;
    Edit edit;
  } rows[] = {
      {"an entity moved",
       [](Drawing&, OdDbDimension*, const OdDbObjectIdArray& ids) {
         OdDbLine::cast(ids[1].safeOpenObject(OdDb::kForWrite).get())->setStartPoint(P(-50, -50));
       }},
      {"an entity recoloured",
       [](Drawing&, OdDbDimension*, const OdDbObjectIdArray& ids) {
         OdDbEntity::cast(ids[0].safeOpenObject(OdDb::kForWrite).get())->setColorIndex(1);
       }},
      {"an entity erased",
       [](Drawing&, OdDbDimension*, const OdDbObjectIdArray& ids) { ids[2].safeOpenObject(OdDb::kForWrite)->erase(); }},
      {"an entity appended",
       [](Drawing&, OdDbDimension* dim, const OdDbObjectIdArray&) {
         OdDbLinePtr extra = OdDbLine::createObject();
         extra->setEndPoint(P(1, 1));
         dim->dimBlock(OdDb::kForWrite)->appendOdDbEntity(extra);
       }},
      {"an entity changed, the change undone",
       [](Drawing& dwg, OdDbDimension*, const OdDbObjectIdArray& ids) {
         dwg.db->startUndoRecord();
         OdDbLine::cast(ids[1].safeOpenObject(OdDb::kForWrite).get())->setStartPoint(P(-50, -50));
         dwg.db->undo();
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Drawing dwg;
    auto dim = horizontal(10.0, dwg.db);
    dwg.append(dim);
    dim->recomputeDimBlock(true);
    const std::string built = contentsOfBlock(dim);
    OdDbObjectIdArray ids;
    for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
    row.edit(dwg, dim, ids);
    dim->recomputeDimBlock(true);
    EXPECT_EQ(contentsOfBlock(dim), built);
  }
}

TEST(DimBlock, Clone_HasItsOwnBlock) {
  Drawing dwg;
  auto dim = horizontal(10.0, dwg.db);
  dwg.append(dim);
  dim->recomputeDimBlock(true);
  OdDbRotatedDimensionPtr copy = OdDbRotatedDimension::cast(dim->clone().get());
  EXPECT_TRUE(copy->dimBlockId().isNull());
  copy->setXLine2Point(P(30, 0));
  copy->recomputeDimBlock(true);
  EXPECT_TRUE(hasLineFrom(copy, P(30, 0.2)));
  OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator();
  it->step();
  EXPECT_TRUE(OdDbLine::cast(it->entity().get())->startPoint().isEqualTo(P(10, 0.2)));
}

TEST(DimBlock, ClosingAChangedDimension_RebuildsItsBlock) {
  Drawing dwg;
  OdDbObjectId id;
  {
    auto dim = horizontal(10.0, dwg.db);
    id = dwg.append(dim);
  }
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(id.safeOpenObject(OdDb::kForWrite).get());
    EXPECT_FALSE(dim->dimBlockId().isNull());  // built when the new dimension was closed
    dim->setXLine2Point(P(14, 0));
  }
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(id.safeOpenObject().get());
  OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator();
  it->step();
  EXPECT_TRUE(OdDbLine::cast(it->entity().get())->startPoint().isEqualTo(P(14, 0.2)));
}

TEST(DimBlock, GivingTheStyleAgain_RedrawsWhatTheStyleChangedSince) {
  // A change of the style leaves the block records of its dimensions as they were (what they draw
  // follows at once, DimStyleChange); giving a dimension the style and its values again writes its
  // block at its close, even though its style and own values stay as they were.
  const struct {
    const char* name;
    void (*restyle)(OdDbDimension* dim, const OdDbObjectId& style);
  } rows[] = {
      {"by record",
       [](OdDbDimension* dim, const OdDbObjectId& style) {
         dim->setDimensionStyle(style);
         dim->setDimstyleData(OdDbDimStyleTableRecord::cast(style.safeOpenObject().get()).get());
       }},
      {"by id", [](OdDbDimension* dim, const OdDbObjectId& style) { dim->setDimstyleData(style); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Drawing dwg;
    const OdDbObjectId style = dwg.addStyle(L"Text", [](OdDbDimStyleTableRecord* r) { r->setDimtxt(0.2); });
    OdDbObjectId id;
    {
      auto dim = OdDbRotatedDimension::createObject();
      dim->setDimensionStyle(style);
      dim->setXLine1Point(P(0, 0));
      dim->setXLine2Point(P(10, 0));
      dim->setDimLinePoint(P(5, 3));
      id = dwg.append(dim);
    }
    auto blockTextHeight = [&]() {
      OdDbDimensionPtr dim = OdDbDimension::cast(id.safeOpenObject().get());
      for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step())
        if (OdDbMTextPtr text = OdDbMText::cast(it->entity().get())) return text->textHeight();
      return -1.0;
    };
    EXPECT_DOUBLE_EQ(blockTextHeight(), 0.2);
    OdDbDimStyleTableRecord::cast(style.safeOpenObject(OdDb::kForWrite).get())->setDimtxt(0.5);
    EXPECT_DOUBLE_EQ(blockTextHeight(), 0.2);
    {
      OdDbDimensionPtr dim = OdDbDimension::cast(id.safeOpenObject(OdDb::kForWrite).get());
      row.restyle(dim.get(), style);
      EXPECT_TRUE(dim->dimVarOverrides().isEmpty());
    }
    EXPECT_DOUBLE_EQ(blockTextHeight(), 0.5);
  }
}

TEST(DimBlock, Undo_RestoresTheDimensionAndItsBlock) {
  Drawing dwg;
  OdDbObjectId id;
  {
    auto dim = horizontal(10.0, dwg.db);
    id = dwg.append(dim);
  }
  dwg.db->startUndoRecord();
  {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(id.safeOpenObject(OdDb::kForWrite).get());
    dim->setXLine2Point(P(14, 0));
    dim->setDimse2(true);
    dim->recomputeDimBlock(true);
  }
  dwg.db->undo();
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(id.safeOpenObject().get());
  EXPECT_EQ(dim->xLine2Point(), P(10, 0));
  int n = 0;
  OdGePoint3d ext2;
  for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step(), ++n)
    if (n == 1) ext2 = OdDbLine::cast(it->entity().get())->startPoint();
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(ext2.isEqualTo(P(10, 0.2)));
}

TEST(DimBlock, DrawPickSnapAndIntersect_GoThroughTheBlock) {
  auto dim = horizontal();
  dim->setColorIndex(2);
  dim->recomputeDimBlock(true);
  OdGiRecorder recorder;
  recorder.draw(dim);
  int polylines = 0, polygons = 0, texts = 0;
  for (const OdGiRecordedPrimitive& p : recorder.primitives()) {
    EXPECT_EQ(p.color.colorIndex(), 2);  // the pieces are by block
    polylines += p.kind == OdGiRecordedPrimitive::Kind::kPolyline;
    polygons += p.kind == OdGiRecordedPrimitive::Kind::kPolygon;
    texts += p.kind == OdGiRecordedPrimitive::Kind::kText;
  }
  EXPECT_EQ(polylines, 4);
  EXPECT_EQ(polygons, 2);
  EXPECT_EQ(texts, 1);

  EXPECT_NEAR(dim->pickDistance(P(2, 3.01), OdGeVector3d::kZAxis), 0.01, 1e-9);
  EXPECT_NEAR(dim->pickDistance(P(0, 30), OdGeVector3d::kZAxis), 30 - 3.4, 1e-9);  // the nearest piece
  // Snaps find the dimension line's ends and never the extension lines' (DIMEXO off the measured
  // points, DIMEXE past the dimension line).
  OdGePoint3dArray ends;
  dim->getOsnapPoints(OdDb::kOsModeEnd, 0, P(0, 3.4), P(0, 0), OdGeMatrix3d::kIdentity, ends);
  auto snapsTo = [&ends](const OdGePoint3d& point) {
    return std::any_of(ends.begin(), ends.end(), [&point](const OdGePoint3d& p) { return p.isEqualTo(point); });
  };
  EXPECT_TRUE(snapsTo(P(0, 3)));
  EXPECT_TRUE(snapsTo(P(10, 3)));
  EXPECT_FALSE(snapsTo(P(0, 3.4)));
  EXPECT_FALSE(snapsTo(P(0, 0.2)));

  OdDbLinePtr across = OdDbLine::createObject();
  across->setStartPoint(P(-1, 1));
  across->setEndPoint(P(11, 1));
  OdGePoint3dArray hits;
  ASSERT_EQ(dim->intersectWith(across, OdDb::kOnBothOperands, hits), eOk);
  ASSERT_EQ(hits.size(), 2u);  // both extension lines
  EXPECT_TRUE(hits[0].isEqualTo(P(0, 1)));
  EXPECT_TRUE(hits[1].isEqualTo(P(10, 1)));
}

// A height factor in the text or its DIMPOST laid the text out at infinity ("at inf,3,0"): the
// block keeps the text, at the dimension's text height, where a text of that height goes.
TEST(DimBlock, AHeightFactorBeyondReach_LeavesTheTextAtTheDimensionsHeight) {
  const std::function<void(OdDbDimension*)> texts[] = {
      [](OdDbDimension* d) { d->setDimensionText(L"{\\H1e308x;B}"); },
      [](OdDbDimension* d) { d->setDimpost(L"{\\H1e308x;<>}"); },
  };
  auto plain = horizontal();
  plain->setDimensionText(L"B");
  plain->recomputeDimBlock(true);
  for (const auto& setText : texts) {
    auto dim = horizontal();
    setText(dim);
    dim->recomputeDimBlock(true);
    OdDbMTextPtr text = textOf(dim);
    ASSERT_TRUE(text.get());
    EXPECT_NEAR(text->actualHeight(), textOf(plain)->actualHeight(), 1e-9);
    for (const OdGePoint3d& p : piecePoints(dim)) EXPECT_TRUE(isFinite(p));
    EXPECT_TRUE(isFinite(text->location()));
    EXPECT_TRUE(isFinite(dim->textPosition()));
  }
}
