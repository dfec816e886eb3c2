// Breaks drawn: the gaps a dimension's and a multileader's break records cut into their lines.
#include "DbBreakData.h"
#include "DbLine.h"
#include "DbMLeader.h"
#include "DbRotatedDimension.h"
#include "DimAssocTestUtil.h"
#include "DimTestUtil.h"
#include <algorithm>

using namespace assoctest;
using dimtest::P;

namespace {

// The ends stay in the order they were drawn, so a segment may run either way. The range helpers
// below put them in ascending order before anything is compared.
typedef std::pair<OdGePoint3d, OdGePoint3d> Segment;

// Copies the end points out of the entity's line pieces, so the result stays valid once the entity
// and its pieces are released.
std::vector<Segment> linesOf(const OdDbEntity* entity) {
  std::vector<Segment> lines;
  for (const OdDbLinePtr& line : dimtest::piecesOf<OdDbLine>(entity))
    lines.emplace_back(line->startPoint(), line->endPoint());
  return lines;
}

// The lines lying on y = level, as x ranges sorted from the left.
std::vector<std::pair<double, double>> rangesAt(const std::vector<Segment>& lines, double level) {
  std::vector<std::pair<double, double>> ranges;
  // Both ends must lie on the level, so a line that merely crosses it is left out: with level 3, a
  // line from 3,-1 to 3,5 gives no range.
  for (const Segment& s : lines)
    if (std::fabs(s.first.y - level) < 1e-9 && std::fabs(s.second.y - level) < 1e-9)
      ranges.emplace_back(std::min(s.first.x, s.second.x), std::max(s.first.x, s.second.x));
  // Sorting makes the result independent of the order in which the pieces are drawn, so the tests
  // can address the stretches by index, with the gaps between neighbours.
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

// The lines lying on x = at, as y ranges sorted from below.
std::vector<std::pair<double, double>> rangesAlongX(const std::vector<Segment>& lines, double at) {
  std::vector<std::pair<double, double>> ranges;
  // The same filter with the axes exchanged: x must match at both ends and the y values become the
  // range, which picks out the extension lines at x = 0 and x = 10.
  for (const Segment& s : lines)
    if (std::fabs(s.first.x - at) < 1e-9 && std::fabs(s.second.x - at) < 1e-9)
      ranges.emplace_back(std::min(s.first.y, s.second.y), std::max(s.first.y, s.second.y));
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

class BreakDrawing : public ::testing::Test {
protected:
  // Each test gets a fresh fixture and so its own database. The add helpers append to whatever db
  // holds at the time of the call.
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return appendToModelSpace(db, line);
  }
  // A horizontal dimension of 0,0 to 10,0 with its line at y = 3 (text at its middle, 5,3).
  OdDbObjectId addDimension() {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db);
    dim->setXLine1Point(P(0, 0));
    dim->setXLine2Point(P(10, 0));
    dim->setDimLinePoint(P(5, 3));
    return appendToModelSpace(db, dim);
  }
  OdDbObjectId addMLeader(const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    // addLeaderLine returns the number of the new leader line through index, and addLastVertex
    // needs that number, so the two calls cannot change places.
    int index = 0;
    leader->addLeaderLine(from, index);
    leader->addLastVertex(index, to);
    return appendToModelSpace(db, leader);
  }
  // Files a record with the references under "ACAD_BREAKDATA" of the object, reacting to the
  // breakers (or to the object, for two-point breaks), as the split command files them.
  OdDbObjectId breakWith(const OdDbObjectId& objectId, const OdDbBreakPointRefPtrArray& refs) {
    // The object is opened for writing because it gains an extension dictionary, and maybe a
    // reactor as well.
    OdDbObjectPtr object = objectId.safeOpenObject(OdDb::kForWrite);
    object->createExtensionDictionary();
    OdDbBreakDataPtr record = OdDbBreakData::createObject();
    // The record names the object it breaks, while the dictionary entry made next lets that object
    // be the place where the record is found. Filing it also yields the id that the reactors below
    // need.
    record->setDimObjId(objectId);
    const OdDbObjectId recordId =
        openAs<OdDbDictionary>(object->extensionDictionary(), OdDb::kForWrite)->setAt(L"ACAD_BREAKDATA", record);
    for (const OdDbBreakPointRefPtr& ref : refs) {
      record->addBreakPointRef(ref);
      const OdDbObjectIdArray path = ref->getBreakPointId().objectIds();
      // A crossing carries a path whose first id is the breaker. A two-point reference has no
      // path, so the broken object itself is watched.
      const OdDbObjectId watched = path.isEmpty() ? objectId : path.first();
      OdDbObjectPtr w = watched.safeOpenObject(OdDb::kForWrite);
      // Several references may watch the same object, such as two two-point breaks on one
      // dimension. The check keeps the record from being attached to it twice.
      if (!w->hasPersistentReactor(recordId)) w->addPersistentReactor(recordId);
    }
    return recordId;
  }
  // Builds a reference that stores no position, only the breaker, so the gap has to be worked out
  // from where the two objects cross. With line index -1 the tests expect cuts in the dimension
  // line and the extension lines alike.
  static OdDbBreakPointRefPtr crossing(const OdDbObjectId& breaker) {
    OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
    ref->setPointType(OdDbBreakPointRef::kDynamic);
    ref->setLineIndex(-1);
    ref->setBreakPointId(OdDbXrefFullSubentPath(pathOf({breaker}), OdHandleArray(), OdDbSubentId(OdDb::kEdgeSubentType, 0)));
    return ref;
  }
  // Builds a reference with fixed points and no breaker path. For a dimension, the tests use index
  // 3 for the dimension line and 0 for the first extension line; for the multileader they pass -1.
  static OdDbBreakPointRefPtr twoPoint(int lineIndex, const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbBreakPointRefPtr ref = OdDbBreakPointRef::createObject();
    ref->setPointType(OdDbBreakPointRef::kStatic2Point);
    ref->setLineIndex(lineIndex);
    ref->setBreakPoint(a);
    ref->setBreakPoint2(b);
    return ref;
  }
  // The write-opened pointer is a temporary, so the dimension is closed again when the statement
  // ends, before a test reads what was drawn.
  static void recompute(const OdDbObjectId& dimId) {
    openAs<OdDbDimension>(dimId, OdDb::kForWrite)->recomputeDimBlock(true);
  }
  static std::vector<Segment> drawn(const OdDbObjectId& id) { return linesOf(openAs<OdDbEntity>(id).get()); }
};

typedef std::vector<std::pair<double, double>> Ranges;

void expectRanges(const Ranges& actual, const Ranges& expected) {
  // A fatal assertion leaves only this helper, not the calling test. It still has to come first,
  // since the loop indexes both lists by the size of actual.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << i;
  }
}

}  // namespace

// The text breaks the dimension line at 4.532..5.468; each crossing adds a gap of DIMBREAK around it.
TEST_F(BreakDrawing, Crossings_CutAGapOfDimBreakTimesDimScaleIntoTheDimensionLine) {
  const OdDbObjectId dimId = addDimension();
  const OdDbObjectId lineId = addLine(P(3, -1), P(3, 5));
  recompute(dimId);
  // Measured before any break exists, so the text gap's edges can be compared to 1e-9 later
  // instead of with the rounded 4.532 and 5.468.
  const Ranges unbroken = rangesAt(drawn(dimId), 3.0);
  ASSERT_EQ(unbroken.size(), 2u);
  const double textLeft = unbroken[0].second, textRight = unbroken[1].first;

  breakWith(dimId, {crossing(lineId)});
  recompute(dimId);
  // The new database's settings give a gap 0.125 wide, half on each side of the crossing at x = 3:
  // 3 - 0.0625 = 2.9375 and 3 + 0.0625 = 3.0625.
  expectRanges(rangesAt(drawn(dimId), 3.0), {{0, 2.9375}, {3.0625, textLeft}, {textRight, 10}});

  // half is dimbreak x dimscale / 2, so 0.5 x 2.0 gives a gap 1.0 wide, reaching 0.5 to either
  // side of x = 3.
  struct Case { double dimbreak, dimscale, half; } cases[] = {{0.5, 1.0, 0.25}, {0.5, 2.0, 0.5}};
  for (const Case& c : cases) {
    db->setDIMBREAK(c.dimbreak);
    openAs<OdDbDimension>(dimId, OdDb::kForWrite)->setDimscale(c.dimscale);
    recompute(dimId);
    const Ranges ranges = rangesAt(drawn(dimId), 3.0);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_NEAR(ranges[0].second, 3.0 - c.half, 1e-9) << c.dimbreak << " x " << c.dimscale;
    EXPECT_NEAR(ranges[1].first, 3.0 + c.half, 1e-9);
  }
  // No gap at all at DIMBREAK 0.
  db->setDIMBREAK(0.0);
  // The break record is still filed here, so the two remaining ranges come from the text gap
  // alone.
  recompute(dimId);
  EXPECT_EQ(rangesAt(drawn(dimId), 3.0).size(), 2u);
}

TEST_F(BreakDrawing, Crossings_CutTheExtensionLinesToo_ButNeitherArrowheadsNorText) {
  const OdDbObjectId dimId = addDimension();
  // At y = 1 the breaker passes below the dimension line and crosses both extension lines, giving
  // each a gap from 0.9375 to 1.0625.
  const OdDbObjectId lineId = addLine(P(-1, 1), P(11, 1));
  breakWith(dimId, {crossing(lineId)});
  recompute(dimId);
  const std::vector<Segment> lines = drawn(dimId);
  expectRanges(rangesAlongX(lines, 0.0), {{0.0625, 0.9375}, {1.0625, 3.18}});
  expectRanges(rangesAlongX(lines, 10.0), {{0.0625, 0.9375}, {1.0625, 3.18}});
  OdDbDimensionPtr dim = openAs<OdDbDimension>(dimId);
  EXPECT_EQ(dimtest::piecesOf<OdDbSolid>(dim.get()).size(), 2u);
  EXPECT_FALSE(dimtest::textOf(dim.get()).isNull());
}

TEST_F(BreakDrawing, ABreakerThatMovesOrGoes_MovesOrClosesItsGap) {
  const OdDbObjectId dimId = addDimension();
  const OdDbObjectId lineId = addLine(P(3, -1), P(3, 5));
  breakWith(dimId, {crossing(lineId)});
  recompute(dimId);
  // No recompute follows: the reactor filed by breakWith has to carry the move to the dimension.
  // The gap's centre goes from x = 3 to x = 2, hence 1.9375 and 2.0625 below.
  openAs<OdDbLine>(lineId, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-1, 0, 0)));
  Ranges ranges = rangesAt(drawn(dimId), 3.0);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_NEAR(ranges[0].second, 1.9375, 1e-9);
  EXPECT_NEAR(ranges[1].first, 2.0625, 1e-9);

  // The dimension's block in the drawing follows too, not only the pieces built afresh.
  OdDbBlockTableRecordPtr block = openAs<OdDbDimension>(dimId)->dimBlock();
  ASSERT_FALSE(block.isNull());
  int linesInBlock = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (OdDbLine::cast(it->objectId().openObject().get())) ++linesInBlock;
  // Three stretches of dimension line, parted by the breaker and the text, plus two uncut
  // extension lines.
  EXPECT_EQ(linesInBlock, 5);

  openAs<OdDbLine>(lineId, OdDb::kForWrite)->erase();
  EXPECT_EQ(rangesAt(drawn(dimId), 3.0).size(), 2u);
}

TEST_F(BreakDrawing, TwoPointBreaks_CutTheNamedLineBetweenTheFeetOfTheirPoints) {
  // Each case lists the stretches expected on both the dimension line and the first extension
  // line, so a cut landing on the wrong line fails too.
  struct Case {
    const char* name;
    int lineIndex;
    OdGePoint3d a, b;
    Ranges dimLine, ext1;
  } cases[] = {
      {"dimension line", 3, P(1, 2.9), P(2, 3.4), {{0, 1}, {2, 4.532}, {5.468, 10}}, {{0.0625, 3.18}}},
      {"first extension line", 0, P(0.2, 1), P(-0.1, 2), {{0, 4.532}, {5.468, 10}}, {{0.0625, 1}, {2, 3.18}}},
      {"points reversed", 3, P(2, 3), P(1, 3), {{0, 1}, {2, 4.532}, {5.468, 10}}, {{0.0625, 3.18}}},
      {"past the end", 3, P(8, 3), P(12, 3), {{0, 4.532}, {5.468, 8}}, {{0.0625, 3.18}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new database for each case keeps the breaks of one from reaching the next. It must be
    // replaced before addDimension, which appends to db.
    db = OdDbDatabase::createObject();
    const OdDbObjectId dimId = addDimension();
    breakWith(dimId, {twoPoint(c.lineIndex, c.a, c.b)});
    recompute(dimId);
    const std::vector<Segment> lines = drawn(dimId);
    const Ranges dimLine = rangesAt(lines, 3.0);
    ASSERT_EQ(dimLine.size(), c.dimLine.size());
    for (size_t i = 0; i < dimLine.size(); ++i) {
      // The looser tolerance is needed because the table gives the text edges to three decimals
      // only.
      EXPECT_NEAR(dimLine[i].first, c.dimLine[i].first, 1e-3);
      EXPECT_NEAR(dimLine[i].second, c.dimLine[i].second, 1e-3);
    }
    expectRanges(rangesAlongX(lines, 0.0), c.ext1);
  }
}

TEST_F(BreakDrawing, AMultileader_IsCutByItsBreaksAndBreaksADimension) {
  const OdDbObjectId leaderId = addMLeader(P(0, 10), P(10, 10));
  const OdDbObjectId lineId = addLine(P(4, 9), P(4, 11));
  // One record mixes both kinds: the crossing at x = 4 follows its line, while the stretch from 7
  // to 8 stays put when that line moves.
  breakWith(leaderId, {crossing(lineId), twoPoint(-1, P(7, 10), P(8, 10))});
  openAs<OdDbMLeader>(leaderId, OdDb::kForWrite)->recomputeBreakPoints();
  expectRanges(rangesAt(drawn(leaderId), 10.0), {{0, 3.9375}, {4.0625, 7}, {8, 10}});

  openAs<OdDbLine>(lineId, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  expectRanges(rangesAt(drawn(leaderId), 10.0), {{0, 4.9375}, {5.0625, 7}, {8, 10}});

  // Recomputing the break points changes the multileader, so an object opened only for reading
  // must refuse with an OdError.
  EXPECT_THROW(openAs<OdDbMLeader>(leaderId, OdDb::kForRead)->recomputeBreakPoints(), OdError);

  // A multileader crossing a dimension breaks it like a line.
  const OdDbObjectId dimId = addDimension();
  const OdDbObjectId crossingLeader = addMLeader(P(2, -1), P(2, 5));
  breakWith(dimId, {crossing(crossingLeader)});
  recompute(dimId);
  const Ranges ranges = rangesAt(drawn(dimId), 3.0);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_NEAR(ranges[0].second, 1.9375, 1e-9);
}

TEST_F(BreakDrawing, DimensionsBreakingEachOtherInARing_DrawWithoutEndlessRebuilds) {
  const OdDbObjectId first = addDimension();
  OdDbRotatedDimensionPtr upright = OdDbRotatedDimension::createObject();
  upright->setDatabaseDefaults(db);
  upright->setXLine1Point(P(2, -6));
  upright->setXLine2Point(P(2, 4));
  // Turned by 90 degrees, this dimension has its line at x = 4 from y = -6 to y = 4, so it crosses
  // the first one's line at 4,3, left of that one's text.
  upright->setDimLinePoint(P(4, 3));
  upright->setRotation(Oda::kPi / 2.0);
  const OdDbObjectId second = appendToModelSpace(db, upright);
  // Closes the new dimension before breakWith opens it for writing by its id.
  upright.release();
  breakWith(first, {crossing(second)});
  // This closes the ring: each dimension is now the other's breaker, so a rebuild of one can call
  // for a rebuild of the other. Reaching the end of the test is part of what is checked.
  breakWith(second, {crossing(first)});
  recompute(first);
  recompute(second);
  EXPECT_GE(rangesAt(drawn(first), 3.0).size(), 3u);
  openAs<OdDbDimension>(second, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-1, 0, 0)));
  // The crossing is now at x = 3, still clear of the text, so the line must remain in at least
  // three stretches, again without an explicit recompute.
  EXPECT_GE(rangesAt(drawn(first), 3.0).size(), 3u);
}
