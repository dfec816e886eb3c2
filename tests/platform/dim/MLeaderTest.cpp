#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbFcf.h"
#include "DbLine.h"
#include "DbMLeaderStyle.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GePlane.h"
#include "Ge/GeTol.h"
#include "Gi/GiRecorder.h"
#include <cmath>
#include <set>
#include "DbMLeader.h"
#include "DimAssocTestUtil.h"

using namespace assoctest;

namespace {

OdIntArray indexesOf(const OdDbMLeader* leader) {
  OdIntArray indexes;
  leader->getLeaderLineIndexes(indexes);
  return indexes;
}

std::vector<int> asVector(const OdIntArray& a) { return std::vector<int>(a.begin(), a.end()); }

}  // namespace

TEST(MLeader, LeaderLineIndexes_GrowAndAreNotReusedAfterRemoval) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int a = -1, b = -1, c = -1;
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(0, 0, 0), a), eOk);
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(1, 0, 0), b), eOk);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{0, 1}));
  ASSERT_EQ(leader->removeLeaderLine(a), eOk);
  ASSERT_EQ(leader->addLeaderLine(OdGePoint3d(2, 0, 0), c), eOk);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{1, 2}));
  EXPECT_EQ(leader->removeLeaderLine(a), eInvalidIndex);
  OdGePoint3d first;
  EXPECT_EQ(leader->getFirstVertex(b, first), eOk);
  EXPECT_EQ(first, OdGePoint3d(1, 0, 0));
}

TEST(MLeader, Vertices_OutOfRangeAreRefusedAndTransformMovesEveryLine) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  ASSERT_EQ(leader->addLastVertex(line, OdGePoint3d(3, 4, 0)), eOk);
  OdGePoint3d p;
  EXPECT_EQ(leader->getVertex(line, 2, p), eInvalidIndex);
  EXPECT_EQ(leader->getVertex(line + 1, 0, p), eInvalidIndex);
  EXPECT_EQ(leader->setVertex(line, -1, p), eInvalidIndex);
  EXPECT_EQ(leader->addLastVertex(7, p), eInvalidIndex);

  ASSERT_EQ(leader->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0))), eOk);
  ASSERT_EQ(leader->getVertex(line, 1, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(13, 4, 0));
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(leader->explode(pieces), eOk);
  EXPECT_EQ(pieces.size(), 1u);
  OdGeExtents3d ext;
  ASSERT_EQ(leader->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(13, 4, 0));
}

TEST(MLeader, Clone_KeepsLinesAndTheNextIndex) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int a = -1, b = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), a);
  leader->addLeaderLine(OdGePoint3d(1, 1, 0), b);
  leader->removeLeaderLine(b);
  OdDbMLeaderPtr copy = OdDbMLeader::cast(leader->clone().get());
  ASSERT_FALSE(copy.isNull());
  int c = -1;
  copy->addLeaderLine(OdGePoint3d(2, 2, 0), c);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(asVector(indexesOf(leader)), (std::vector<int>{0}));
}

// The association record of a multileader keeps the flag bits it is given: one per leader line,
// whatever its point references hold.
TEST(MLeader, AssociationRecord_TakesItsBitsFromSetAssocFlagAlone) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  int line = -1;
  leader->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  OdDbObjectId leaderId = appendToModelSpace(db, leader);
  OdDbObjectId lineId = appendToModelSpace(db, OdDbLine::createObject());
  OdDbObjectId recordId = associate(leaderId, {});
  OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId, OdDb::kForWrite);
  record->setAssocFlag(4);
  ASSERT_EQ(record->setPointRef(0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d())), eOk);
  EXPECT_EQ(record->assocFlag(), 4);
}

// --- styles, properties, layout, drawing -----------------------------------------------------------------


namespace {

OdDbMLeaderPtr textLeader(OdDbDatabase* db, const OdGePoint3d& arrow, const OdGePoint3d& textAt) {
  OdDbMLeaderPtr ml = OdDbMLeader::createObject();
  ml->setDatabaseDefaults(db);
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextHeight(0.18);
  text->setContents(L"Note");
  text->setLocation(textAt);
  ml->setMText(text.get());
  int line = 0;
  ml->addLeaderLine(arrow, line);
  ml->updateLayout();
  return ml;
}

}  // namespace

TEST(MLeaderStyle, TheDictionaryIsMadeOnFirstUse_WithStandardCurrent) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  EXPECT_TRUE(db->getMLeaderStyleDictionaryId(false).isNull());
  const OdDbObjectId standard = db->mleaderstyle();
  ASSERT_FALSE(standard.isNull());
  OdDbDictionaryPtr styles = openAs<OdDbDictionary>(db->getMLeaderStyleDictionaryId(false));
  EXPECT_EQ(styles->getAt(L"Standard"), standard);
  EXPECT_EQ(openAs<OdDbMLeaderStyle>(standard)->getName(), OdString(L"Standard"));
  EXPECT_EQ(db->mleaderstyle(), standard);
  // Only a multileader style can be current.
  EXPECT_THROW(db->setCMLEADERSTYLE(db->getLayerZeroId()), OdError);
  EXPECT_THROW(openAs<OdDbMLeaderStyle>(standard, OdDb::kForWrite)->setDoglegLength(-1.0), OdError);
}

TEST(MLeader, Properties_ComeFromTheStyleUntilSet_AndGoBackWhenTheOverrideIsCleared) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr ml = OdDbMLeader::createObject();
  ml->setDatabaseDefaults(db);
  EXPECT_EQ(ml->MLeaderStyle(), db->mleaderstyle());
  EXPECT_DOUBLE_EQ(ml->doglegLength(), 0.36);
  openAs<OdDbMLeaderStyle>(db->mleaderstyle(), OdDb::kForWrite)->setDoglegLength(1.0);
  EXPECT_DOUBLE_EQ(ml->doglegLength(), 1.0);
  ml->setDoglegLength(2.0);
  EXPECT_TRUE(ml->isOverride(OdDbMLeader::kDoglegLength));
  EXPECT_DOUBLE_EQ(ml->doglegLength(), 2.0);
  ml->setOverride(OdDbMLeader::kDoglegLength, false);
  EXPECT_DOUBLE_EQ(ml->doglegLength(), 1.0);
  EXPECT_THROW(ml->setLandingGap(std::nan("")), OdError);
  // A size may be 0, a text height may not: the style's and the multileader's text would not make.
  ml->setLandingGap(0.0);
  OdDbMLeaderStylePtr style = openAs<OdDbMLeaderStyle>(db->mleaderstyle(), OdDb::kForWrite);
  for (double h : {0.0, -0.0, -1.0}) {
    EXPECT_THROW(ml->setTextHeight(h), OdError) << h;
    EXPECT_THROW(style->setTextHeight(h), OdError) << h;
  }
  EXPECT_NO_THROW(style->defaultMText());
}

// The landing end goes where the landing meets the text: on its near side, at the height of the
// text attachment type, landing gap and landing length away; the landing turns towards the text.
TEST(MLeader, Layout_PutsTheLandingEndBesideTheTextOnTheSideTheLineComesFrom) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr right = textLeader(db, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 3, 0));
  OdGePoint3d end;
  ASSERT_EQ(right->getLastVertex(0, end), eOk);
  OdDbMTextPtr text = right->mtext();
  const double drop = (text->textHeight() + text->descent()) * 0.5;  // middle of the top line
  EXPECT_NEAR(end.x, 5.0 - 0.45, 1e-9);
  EXPECT_NEAR(end.y, 3.0 - drop, 1e-9);
  OdGeVector3d dir;
  right->getDoglegDirection(0, dir);
  EXPECT_TRUE(dir.isEqualTo(OdGeVector3d::kXAxis));

  OdDbMLeaderPtr left = textLeader(db, OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  left->getLastVertex(0, end);
  left->getDoglegDirection(0, dir);
  EXPECT_TRUE(dir.isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_NEAR(end.x, 5.0 + left->mtext()->actualWidth() + 0.45, 1e-9);

  // Vertical attachment: the landing end is left where the command put it.
  OdDbMLeaderPtr vertical = textLeader(db, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 3, 0));
  vertical->setTextAttachmentDirection(OdDbMLeaderStyle::kAttachmentVertical);
  vertical->setLastVertex(0, OdGePoint3d(4, 4, 0));
  vertical->updateLayout();
  vertical->getLastVertex(0, end);
  EXPECT_EQ(end, OdGePoint3d(4, 4, 0));
}

// A mirrored multileader's text read backwards, its attachment kept: it reads as that of a
// multileader drawn that way, attached on the side its landing now comes from, and the layout
// leaves the landing where the mirror put it.
TEST(MLeader, Mirror_TheTextReadsAsOneDrawnThatWay) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr ml = textLeader(db, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 3, 0));
  OdGePoint3d end;
  ASSERT_EQ(ml->getLastVertex(0, end), eOk);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(20, 0, 0), OdGeVector3d::kXAxis));
  ASSERT_EQ(ml->transformBy(mirror), eOk);
  OdDbMTextPtr text = ml->mtext();
  ASSERT_FALSE(text.isNull());
  EXPECT_TRUE(text->direction().isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(text->normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_EQ(text->attachment(), OdDbMText::kTopRight);
  EXPECT_TRUE(text->location().isEqualTo(OdGePoint3d(35, 3, 0)));
  ml->updateLayout();
  OdGePoint3d mirroredEnd;
  ASSERT_EQ(ml->getLastVertex(0, mirroredEnd), eOk);
  EXPECT_TRUE(mirroredEnd.isEqualTo(mirror * end, OdGeTol(1e-9))) << mirroredEnd.x << "," << mirroredEnd.y;
}

// A mirrored multileader's frame read backwards: it reads as one drawn that way, its edge where
// the mirror put the edge its landing met, so the layout leaves the landing where the mirror put it.
TEST(MLeader, Mirror_TheFrameReadsAsOneDrawnThatWay) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr ml = OdDbMLeader::createObject();
  ml->setDatabaseDefaults(db);
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db);
  frame->setText(L"%%v0.05%%vA");
  frame->setLocation(OdGePoint3d(5, 3, 0));
  ml->setContentType(OdDbMLeaderStyle::kToleranceContent);
  ml->setToleranceContent(frame, 1);
  int line = 0;
  ml->addLeaderLine(OdGePoint3d(0, 0, 0), line);
  ml->updateLayout();
  OdGePoint3d end;
  ASSERT_EQ(ml->getLastVertex(0, end), eOk);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(20, 0, 0), OdGeVector3d::kXAxis));
  ASSERT_EQ(ml->transformBy(mirror), eOk);
  OdDbFcfPtr mirrored = ml->toleranceContent();
  ASSERT_FALSE(mirrored.isNull());
  EXPECT_TRUE(mirrored->direction().isEqualTo(OdGeVector3d::kXAxis));
  OdGePoint3dArray box;  // top left, top right, bottom right, bottom left
  mirrored->getBoundingPoints(box);
  EXPECT_NEAR(box[1].x, 35.0, 1e-9);
  OdGePoint3d location;
  ml->getToleranceLocation(location);
  EXPECT_TRUE(location.isEqualTo(mirrored->location()));
  ml->updateLayout();
  OdGePoint3d mirroredEnd;
  ASSERT_EQ(ml->getLastVertex(0, mirroredEnd), eOk);
  EXPECT_TRUE(mirroredEnd.isEqualTo(mirror * end, OdGeTol(1e-9))) << mirroredEnd.x << "," << mirroredEnd.y;
}

TEST(MLeader, Picks_NameArrowheadLineLandingAndContentByTheirMarkers) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr ml = textLeader(db, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 3, 0));
  OdGePoint3d end;
  ml->getLastVertex(0, end);
  struct Case {
    OdGePoint3d at;
    OdGsMarker marker;
  } cases[] = {{OdGePoint3d(0.05, 0.03, 0), 1},
               {end + (OdGePoint3d(0, 0, 0) - end) * 0.5, 5001},
               {end + OdGeVector3d(0.2, 0, 0), 10001},
               {OdGePoint3d(5.2, 2.95, 0), 15001}};
  for (const Case& c : cases) {
    OdGsMarker marker = -1;
    const double d = ml->pickDistance(c.at, OdGeVector3d::kZAxis, &marker);
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 0.1);
    EXPECT_EQ(marker, c.marker);
  }
}

// A multileader's record moves the arrowhead of an associated line that stands where its reference
// last was; a line whose bit is clear stays.
TEST(MLeader, AssociatedArrowhead_FollowsItsGeometry) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = appendToModelSpace(db, line);
  line.release();
  OdDbMLeaderPtr ml = textLeader(db, OdGePoint3d(10, 0, 0), OdGePoint3d(14, 3, 0));
  int second = 0;
  ml->addLeaderLine(OdGePoint3d(10, 0, 0), second);
  const OdDbObjectId leaderId = appendToModelSpace(db, ml);
  ml.release();
  const OdDbObjectId recordId = associate(leaderId, {});
  {
    OdDbDimAssocPtr record = openAs<OdDbDimAssoc>(recordId, OdDb::kForWrite);
    record->setAssocFlag(1);  // line 0 only
    record->setPointRef(0, snapRef(OdDb::kOsModeEnd, pathOf({lineId}), OdGePoint3d(10, 0, 0)));
    openAs<OdDbLine>(lineId, OdDb::kForWrite)->addPersistentReactor(recordId);
  }
  openAs<OdDbLine>(lineId, OdDb::kForWrite)->setEndPoint(OdGePoint3d(12, 1, 0));
  OdDbMLeaderPtr after = openAs<OdDbMLeader>(leaderId);
  OdGePoint3d a, b;
  after->getFirstVertex(0, a);
  after->getFirstVertex(second, b);
  EXPECT_EQ(a, OdGePoint3d(12, 1, 0));
  EXPECT_EQ(b, OdGePoint3d(10, 0, 0));
}

// A spline leader's line is drawn as one curve through its vertices, its arrowhead along the curve's
// start; a straight leader, and a spline leader of two vertices, are drawn as their segments.
TEST(MLeader, SplineLeader_IsACurveThroughItsVertices) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdGePoint3d v[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(8, 0, 0)};
  struct Case {
    const char* name;
    OdDbMLeaderStyle::LeaderType type;
    int vertices;
    unsigned lines, curves;
  } cases[] = {
      {"spline, three vertices", OdDbMLeaderStyle::kSplineLeader, 3, 0, 1},
      {"straight, three vertices", OdDbMLeaderStyle::kStraightLeader, 3, 2, 0},
      {"spline, two vertices", OdDbMLeaderStyle::kSplineLeader, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMLeaderPtr ml = OdDbMLeader::createObject();
    ml->setDatabaseDefaults(db);
    ml->setLeaderLineType(c.type);
    int line = 0;
    ml->addLeaderLine(v[0], line);
    for (int i = 1; i < c.vertices; ++i) ml->addLastVertex(line, v[i]);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(ml->explode(pieces), eOk);
    unsigned lines = 0;
    OdDbSplinePtr curve;
    OdDbSolidPtr head;
    for (const OdRxObjectPtr& piece : pieces) {
      if (OdDbLine::cast(piece.get()).get()) ++lines;
      if (OdDbSpline::cast(piece.get()).get()) curve = OdDbSpline::cast(piece.get());
      if (OdDbSolid::cast(piece.get()).get()) head = OdDbSolid::cast(piece.get());
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(curve.isNull() ? 0u : 1u, c.curves);
    ASSERT_FALSE(head.isNull());
    OdGePoint3d tip, b1, b2;
    head->getPointAt(0, tip);
    head->getPointAt(1, b1);
    head->getPointAt(2, b2);
    EXPECT_TRUE(tip.isEqualTo(v[0]));
    const OdGeVector3d along = (b1 + (b2 - b1) * 0.5) - tip;
    if (curve.isNull()) {
      EXPECT_TRUE(along.isCodirectionalTo(v[1] - v[0], OdGeTol(1e-9)));
      continue;
    }
    // Through every vertex, yet off the chords between them.
    for (const OdGePoint3d& p : v) {
      OdGePoint3d on;
      ASSERT_EQ(curve->getClosestPointTo(p, on), eOk);
      EXPECT_LT(on.distanceTo(p), 1e-6);
    }
    OdGePoint3d nearChord;
    ASSERT_EQ(curve->getClosestPointTo(OdGePoint3d(2, 1.5, 0), nearChord), eOk);
    EXPECT_GT(nearChord.distanceTo(OdGePoint3d(2, 1.5, 0)), 0.1);
    double start = 0.0;
    OdGeVector3d tangent;
    ASSERT_EQ(curve->getStartParam(start), eOk);
    ASSERT_EQ(curve->getFirstDeriv(start, tangent), eOk);
    EXPECT_TRUE(along.isCodirectionalTo(tangent, OdGeTol(1e-6)));
    EXPECT_FALSE(along.isCodirectionalTo(v[1] - v[0], OdGeTol(1e-3)));
    // A pick on the curve names the line.
    OdGsMarker marker = -1;
    EXPECT_GE(ml->pickDistance(nearChord, OdGeVector3d::kZAxis, &marker), 0.0);
    EXPECT_EQ(marker, OdDbMLeader::kLineMarkerBase + line);
  }
}

namespace {

// A block of the drawing holding the one entity.
OdDbObjectId blockOf(OdDbDatabase* db, const OdString& name, OdDbEntity* entity) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId id = openAs<OdDbBlockTable>(db->getBlockTableId(), OdDb::kForWrite)->add(block);
  openAs<OdDbBlockTableRecord>(id, OdDb::kForWrite)->appendOdDbEntity(entity);
  return id;
}

}  // namespace

// In a plane turned about Z by 90 degrees (a UCS whose X axis is the world Y axis) a new landing runs
// along the plane's X axis and a block content is drawn along it: its landing meets the block's
// side in the plane, not in the world.
TEST(MLeader, TurnedPlane_LandingAndBlockContentRunAlongThePlanesXAxis) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(2, 0, 0));
  const OdDbObjectId barId = blockOf(db, L"BAR", line);

  OdDbMLeaderPtr ml = OdDbMLeader::createObject();
  ml->setDatabaseDefaults(db);
  ml->setPlane(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis));
  int leader = 0;
  ml->addLeader(leader);
  OdGeVector3d dogleg;
  ml->getDoglegDirection(leader, dogleg);
  EXPECT_TRUE(dogleg.isEqualTo(OdGeVector3d::kYAxis));
  ml->removeLeader(leader);

  ml->setContentType(OdDbMLeaderStyle::kBlockContent);
  ml->setBlockContentId(barId);
  ml->setBlockPosition(OdGePoint3d(0, 10, 0));
  int index = 0;
  ml->addLeaderLine(OdGePoint3d(-3, 13, 0), index);
  ml->updateLayout();
  OdGePoint3d end;
  ASSERT_EQ(ml->getLastVertex(index, end), eOk);
  // The block runs from y 10 to 12; the landing meets its far side from the arrowhead's side.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(0, 12 + ml->landingOffset(), 0))) << end.x << " " << end.y;
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(ml->explode(pieces), eOk);
  int references = 0;
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(piece.get());
    if (ref.isNull()) continue;
    ++references;
    EXPECT_TRUE((ref->blockTransform() * OdGePoint3d(2, 0, 0)).isEqualTo(OdGePoint3d(0, 12, 0)));
  }
  EXPECT_EQ(references, 1);
}

// A block content is drawn at its block scale times the multileader's scale, as its text and
// arrowheads are, and the layout, the extents and picks go by what is drawn: a unit circle at (10,0)
// drawn k times its size is met at x = 10 - k.
TEST(MLeader, BlockContent_IsDrawnAtItsBlockScaleTimesTheMultileadersScale) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  const OdDbObjectId ringId = blockOf(db, L"RING", circle);
  const struct {
    double blockScale, scale, drawn;
  } cases[] = {{1.0, 1.0, 1.0}, {1.0, 2.0, 2.0}, {0.5, 2.0, 1.0}, {2.0, 0.0, 2.0}};
  for (const auto& c : cases) {
    OdDbMLeaderPtr ml = OdDbMLeader::createObject();
    ml->setDatabaseDefaults(db);
    ml->setContentType(OdDbMLeaderStyle::kBlockContent);
    ml->setBlockContentId(ringId);
    ml->setBlockPosition(OdGePoint3d(10, 0, 0));
    ml->setBlockScale(OdGeScale3d(c.blockScale, c.blockScale, c.blockScale));
    ml->setScale(c.scale);
    int index = 0;
    ml->addLeaderLine(OdGePoint3d(0, -5, 0), index);
    ml->updateLayout();
    const double k = c.drawn;
    OdGePoint3d end;
    ASSERT_EQ(ml->getLastVertex(index, end), eOk);
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(10 - k - ml->landingOffset(), 0, 0))) << k << ": " << end.x;
    OdGeExtents3d extents;
    ASSERT_EQ(ml->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10 + k, k, 0), OdGeTol(1e-9))) << k;
    OdGsMarker marker = 0;
    EXPECT_NEAR(ml->pickDistance(OdGePoint3d(10, k, 0), OdGeVector3d::kZAxis, &marker), 0.0, 1e-9) << k;
    EXPECT_EQ(marker, OdDbMLeader::kContentMarker);
    // What the multileader says of its block stays what was set.
    EXPECT_EQ(ml->blockScale().sx, c.blockScale);
  }
}

// Drawn, each piece carries the graphics marker it is picked by, so that a part can be highlighted
// alone: the arrowhead and the line of line 0, the landing and the content.
TEST(MLeader, Draw_EachPieceUnderItsPickMarker) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMLeaderPtr ml = textLeader(db, OdGePoint3d(0, 0, 0), OdGePoint3d(5, 3, 0));
  OdGiRecorder drawn;
  drawn.draw(ml.get());
  std::set<OdGsMarker> markers;
  for (const OdGiRecordedPrimitive& p : drawn.primitives()) markers.insert(p.marker);
  EXPECT_EQ(markers, (std::set<OdGsMarker>{OdDbMLeader::kArrowMarkerBase, OdDbMLeader::kLineMarkerBase,
                                           OdDbMLeader::kLandingMarkerBase, OdDbMLeader::kContentMarker}));
}
