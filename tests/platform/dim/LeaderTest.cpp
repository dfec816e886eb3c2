// Leaders: vertices in their plane, arrowhead and hook line, the annotation, the dimension style with
// the leader's own values, explode and extents.
#include "DbBlockReference.h"
#include "DbFcf.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbText.h"
#include "DbLeader.h"
#include "DimTestUtil.h"
#include "Ge/GePlane.h"
#include <cmath>

using namespace dimtest;

namespace {
// The first segment is a 3-4-5 triangle's long side, with unit direction (0.8, 0.6), and the
// second runs along X, so the tests can state their expected points exactly. The leader belongs to
// no drawing and has no style yet; a test that needs database defaults sets them on the result.
OdDbLeaderPtr threeVertices() {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(P(0, 0));
  leader->appendVertex(P(4, 3));
  leader->appendVertex(P(8, 3));
  return leader;
}

// Appending the note to the drawing gives it the object id that attachAnnotation takes. A leader
// refers to its annotation by that id, so the note has to be in the drawing before it can be
// attached.
OdDbObjectId addNote(Drawing& dwg, const OdGePoint3d& at) {
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(dwg.db);
  note->setContents(L"NOTE");
  note->setLocation(at);
  return dwg.append(note);
}
}  // namespace

TEST(Leader, Vertices_AppendSetRemove) {
  OdDbLeaderPtr leader = threeVertices();
  EXPECT_EQ(leader->numVertices(), 3);
  EXPECT_EQ(leader->firstVertex(), P(0, 0));
  EXPECT_EQ(leader->lastVertex(), P(8, 3));
  EXPECT_TRUE(leader->setVertexAt(1, P(4, 4)));
  EXPECT_EQ(leader->vertexAt(1), P(4, 4));
  EXPECT_TRUE(leader->removeLastVertex());
  EXPECT_EQ(leader->numVertices(), 2);
  // With two vertices left the valid indexes are 0 and 1, so index 2, good before the removal, now
  // throws instead of returning a default point.
  EXPECT_THROW(leader->vertexAt(2), OdError);
  EXPECT_THROW(leader->setVertexAt(-1, P(0, 0)), OdError);
  EXPECT_TRUE(leader->removeLastVertex());
  EXPECT_TRUE(leader->removeLastVertex());
  // Removing from an empty leader is answered with false, while reading a vertex that isn't there
  // throws. Callers can therefore loop on removeLastVertex until it fails, but must check the
  // count before lastVertex.
  EXPECT_FALSE(leader->removeLastVertex());
  EXPECT_THROW(leader->lastVertex(), OdError);
}

TEST(Leader, SetPlane_TakesItsNormalAndDropsTheVerticesOntoIt) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(P(1, 2, 5));
  // The plane passes through z = 1 with its normal along Z, so the vertex (1, 2, 5) is projected
  // along that normal to (1, 2, 1): x and y stay, only the height changes.
  leader->setPlane(OdGePlane(P(0, 0, 1), OdGeVector3d::kZAxis));
  EXPECT_EQ(leader->normal(), OdGeVector3d::kZAxis);
  EXPECT_EQ(leader->firstVertex(), P(1, 2, 1));
}

TEST(Leader, Pieces_SegmentsAndAnArrowheadAtTheFirstVertex) {
  OdDbLeaderPtr leader = threeVertices();
  leader->setDimasz(0.5);
  auto lines = piecesOf<OdDbLine>(leader);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->startPoint(), P(0, 0));
  EXPECT_EQ(lines[1]->endPoint(), P(8, 3));
  auto solids = piecesOf<OdDbSolid>(leader);
  ASSERT_EQ(solids.size(), 1u);
  OdGePoint3d tip, base;
  solids[0]->getPointAt(0, tip);
  solids[0]->getPointAt(1, base);
  EXPECT_EQ(tip, P(0, 0));
  // Corner 1 of the arrowhead lies to one side of the segment's axis. The dot product with the
  // unit direction (4/5, 3/5) drops that sideways offset and leaves just the length.
  EXPECT_NEAR((base - tip).dotProduct(OdGeVector3d(0.8, 0.6, 0)), 0.5, 1e-9);  // DIMASZ along the segment

  leader->disableArrowHead();
  EXPECT_TRUE(piecesOf<OdDbSolid>(leader).empty());
  EXPECT_FALSE(leader->hasArrowHead());
  leader->setToSplineLeader();
  EXPECT_TRUE(leader->isSplined());
  leader->setToStraightLeader();
  EXPECT_FALSE(leader->isSplined());
}

TEST(Leader, EvaluateLeader_AddsAHookLineWhenTheLastSegmentRisesIntoTheNote) {
  Drawing dwg;
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->setDatabaseDefaults(dwg.db);
  leader->appendVertex(P(0, 0));
  leader->appendVertex(P(4, 3));
  // The note stands one unit to the right of the last vertex (4, 3), which is the (1, 0, 0)
  // expected as the annotation offset. The segment climbs at about 37 degrees, too steep to run
  // into the note directly.
  leader->attachAnnotation(addNote(dwg, P(5, 3)));
  ASSERT_EQ(leader->evaluateLeader(), eOk);
  EXPECT_TRUE(leader->hasHookLine());
  EXPECT_EQ(leader->annotationOffset(), OdGeVector3d(1, 0, 0));
  auto lines = piecesOf<OdDbLine>(leader);
  // Two vertices make only one segment, so the second line is the hook, starting where the segment
  // ends.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->startPoint(), P(4, 3));
  EXPECT_TRUE(lines[1]->endPoint().isEqualTo(P(4 + leader->dimasz() * leader->dimscale(), 3)));

  // A last segment that already runs along the note needs none.
  leader->appendVertex(P(4.5, 3));
  // The added segment from (4, 3) to (4.5, 3) is horizontal. The hook flag is read after
  // evaluateLeader has run again, as that call decides it from the current vertices and note.
  ASSERT_EQ(leader->evaluateLeader(), eOk);
  EXPECT_FALSE(leader->hasHookLine());
  leader->detachAnnotation();
  EXPECT_TRUE(leader->annotationObjId().isNull());
  EXPECT_EQ(leader->evaluateLeader(), eOk);
}

// The hook a note not placed yet will get is the one the leader then draws: DIMASZ x DIMSCALE into
// the note's side, none for a last segment within 15 degrees of the note's direction.
TEST(Leader, HookLineFor_IsTheHookTheLeaderDrawsForANotePlacedPastIt) {
  // The rising cases climb at about 37 degrees. In the last case kPi / 18 is 10 degrees, which
  // puts the end at about (4, 0.705), inside the 15 degree limit yet not exactly level.
  const struct {
    const char* name;
    OdGePoint3d last;
    double side;  // the note to the right (1) or left (-1) of the end
    bool hooked;
  } cases[] = {{"rising to the right", P(4, 3), 1, true},
               {"rising to the left", P(-4, 3), -1, true},
               {"along the note", P(4, 0), 1, false},
               {"10 degrees off", P(4, 4 * std::tan(Oda::kPi / 18)), 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing dwg;
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDatabaseDefaults(dwg.db);
    // A scale other than 1 makes a hook of plain DIMASZ length differ from the expected one, so
    // leaving DIMSCALE out of the calculation shows up here.
    leader->setDimscale(2.0);
    leader->appendVertex(P(0, 0));
    leader->appendVertex(c.last);
    const OdGeVector3d towards(c.side, 0, 0);
    // No annotation is attached yet: the hook is worked out from the vertices and the vector
    // towards the future note. That vector gives the side alone; its length of 5 must not show in
    // the result, and no hook is a zero vector.
    const OdGeVector3d hook = leader->hookLineFor(towards * 5.0);
    EXPECT_TRUE(hook.isEqualTo(c.hooked ? towards * (leader->dimasz() * 2.0) : OdGeVector3d()))
        << hook.x << "," << hook.y;
    // The note goes one unit past the hook's end, so it stays on the side asked about whether or
    // not there is a hook.
    leader->attachAnnotation(addNote(dwg, c.last + hook + towards));
    ASSERT_EQ(leader->evaluateLeader(), eOk);
    EXPECT_EQ(leader->hasHookLine(), c.hooked);
    auto lines = piecesOf<OdDbLine>(leader);
    ASSERT_EQ(lines.size(), c.hooked ? 2u : 1u);
    // Without a hook the vector is zero and the drawing must end at the last vertex itself, so one
    // check serves both outcomes.
    EXPECT_TRUE(lines.back()->endPoint().isEqualTo(c.last + hook));
  }
  OdDbLeaderPtr alone = OdDbLeader::createObject();
  // A single vertex forms no segment and so has no direction to compare with the note's; the
  // answer is a zero vector rather than an error.
  alone->appendVertex(P(0, 0));
  EXPECT_TRUE(alone->hookLineFor(OdGeVector3d::kXAxis).isZeroLength());
}

// A leader leads into a note or a frame by a hook line, into nothing else.
TEST(Leader, HooksInto_NotesAndFramesOnly) {
  const OdDbObjectPtr note = OdDbMText::createObject(), frame = OdDbFcf::createObject(),
                      reference = OdDbBlockReference::createObject(), text = OdDbText::createObject(),
                      line = OdDbLine::createObject();
  EXPECT_TRUE(OdDbLeader::hooksInto(note.get()));
  EXPECT_TRUE(OdDbLeader::hooksInto(frame.get()));
  EXPECT_FALSE(OdDbLeader::hooksInto(reference.get()));
  EXPECT_FALSE(OdDbLeader::hooksInto(text.get()));
  EXPECT_FALSE(OdDbLeader::hooksInto(line.get()));
  EXPECT_FALSE(OdDbLeader::hooksInto(nullptr));
}

TEST(Leader, DimensionStyle_OwnValuesOverTheStyle) {
  Drawing dwg;
  const OdDbObjectId style = dwg.addStyle(L"Notes", [](OdDbDimStyleTableRecord* r) {
    r->setDimclrt(OdCmColor(OdCmEntityColor::kByLayer));
    r->setDimasz(0.3);
  });
  OdDbLeaderPtr leader = threeVertices();
  leader->setDimensionStyle(style);
  EXPECT_EQ(leader->dimensionStyle(), style);
  // The leader has no value of its own here, so the size is read through to the style.
  EXPECT_DOUBLE_EQ(leader->dimasz(), 0.3);

  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  // The record is filled with the values in effect, here the style's by-layer text color. Changing
  // one of them and handing the record back is how a single property is overridden.
  leader->getDimstyleData(values.get());
  EXPECT_TRUE(values->dimclrt().isByLayer());
  values->setDimtfill(2);
  leader->setDimstyleData(values.get());
  EXPECT_EQ(leader->dimtfill(), 2);
  // Only values that differ from the style are stored. Setting dimtfill alone leaves one entry, at
  // place 68, although a whole record was passed in.
  EXPECT_EQ(leader->dimVarOverrides().places(), (std::vector<int>{68}));
  // Given the style's id instead of a record, the leader drops its own values and follows the
  // style again.
  leader->setDimstyleData(style);
  EXPECT_TRUE(leader->dimVarOverrides().isEmpty());
}

TEST(Leader, ExplodeAndExtents) {
  Drawing dwg;
  OdDbLeaderPtr leader = threeVertices();
  leader->setDatabaseDefaults(dwg.db);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(leader->explode(pieces), eOk);
  // Two segments and one arrowhead make three pieces, and each takes the leader's layer so that
  // exploding doesn't change how it is organized.
  EXPECT_EQ(pieces.size(), 3u);
  for (const OdRxObjectPtr& p : pieces) EXPECT_EQ(OdDbEntity::cast(p.get())->layerId(), leader->layerId());
  OdGeExtents3d ext;
  ASSERT_EQ(leader->getGeomExtents(ext), eOk);
  EXPECT_NEAR(ext.minPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 8.0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 3.0, 1e-9);

  OdDbLeaderPtr empty = OdDbLeader::createObject();
  // A leader without vertices has no extents to report and says so with an error code, yet
  // exploding it succeeds with an empty result. Code that handles both calls can't treat them
  // alike.
  EXPECT_EQ(empty->getGeomExtents(ext), eInvalidExtents);
  OdRxObjectPtrArray none;
  EXPECT_EQ(empty->explode(none), eOk);
  EXPECT_TRUE(none.isEmpty());
}

TEST(Leader, Clone_CopiesVerticesAnnotationAndOwnValues) {
  OdDbLeaderPtr leader = threeVertices();
  leader->setDimasz(0.7);
  leader->disableArrowHead();
  OdDbLeaderPtr copy = OdDbLeader::cast(leader->clone().get());
  ASSERT_TRUE(copy.get());
  EXPECT_EQ(copy->numVertices(), 3);
  EXPECT_DOUBLE_EQ(copy->dimasz(), 0.7);
  EXPECT_FALSE(copy->hasArrowHead());
  // Moving a vertex of the copy must leave the source at (0, 0), which fails if the two share one
  // vertex list.
  copy->setVertexAt(0, P(-1, -1));
  EXPECT_EQ(leader->firstVertex(), P(0, 0));
}
