// Area entities that drawings and dimension blocks hold: raster images with their boundary,
// solids (filled arrowheads), hatches and tables.
#include "DbHatch.h"
#include "DbRasterImage.h"
#include "DbSolid.h"
#include "DbTable.h"
#include "Gi/GiRecorder.h"
#include "TextsTestUtil.h"
#include <cmath>

using namespace textstest;

namespace {

// An image of 400 x 200 pixels spanning (1, 1) to (5, 3).
OdDbRasterImagePtr makeImage() {
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  // The two vectors span the whole image, not one pixel. With 400 x 200 pixels over 4 x 2 units, a
  // pixel is 0.01 units on either side, and the clip tests below rest on that ratio. The check is
  // an EXPECT because an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(image->setOrientation(OdGePoint3d(1, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0)));
  image->setImageSize(OdGeVector2d(400, 200));
  return image;
}

// Compares a closed outline with its distinct corners: the array must hold one point more than the
// list, and that last point must repeat the first. The start corner and the direction count too,
// since points are compared index by index. A failed size check leaves this helper only, so the
// calling test carries on.
void expectRing(const OdGePoint3dArray& got, const std::vector<OdGePoint3d>& corners) {
  ASSERT_EQ(got.size(), corners.size() + 1);
  for (size_t i = 0; i < corners.size(); ++i) EXPECT_TRUE(near(got[static_cast<unsigned>(i)], corners[i])) << i;
  EXPECT_TRUE(near(got.last(), corners.front()));
}

TEST(RasterImage, VerticesAreTheFrameClosedFromTheOriginCorner) {
  OdGePoint3dArray v;
  ASSERT_EQ(makeImage()->getVertices(v), eOk);
  expectRing(v, {OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0), OdGePoint3d(5, 3, 0), OdGePoint3d(1, 3, 0)});
}

TEST(RasterImage, ClipBoundaryInPixelsGivesTheVertices) {
  OdDbRasterImagePtr image = makeImage();
  // Two opposite pixel corners stand for a rectangle. Pixel 100 lies at x = 1 + 100 * 0.01 = 2 and
  // pixel 50 at y = 1 + 50 * 0.01 = 1.5, and the outline comes back with all four corners.
  ASSERT_EQ(image->setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(100, 50), OdGePoint2d(300, 150)}), eOk);
  EXPECT_TRUE(image->isClipped());
  OdGePoint3dArray v;
  image->getVertices(v);
  expectRing(v, {OdGePoint3d(2, 1.5, 0), OdGePoint3d(4, 1.5, 0), OdGePoint3d(4, 2.5, 0), OdGePoint3d(2, 2.5, 0)});

  // A polygon given closed keeps one copy of its first vertex.
  ASSERT_EQ(image->setClipBoundary(OdDbRasterImage::kPoly, {OdGePoint2d(0, 0), OdGePoint2d(400, 0),
                                                            OdGePoint2d(200, 200), OdGePoint2d(0, 0)}),
            eOk);
  EXPECT_EQ(image->clipBoundary().size(), 3u);
  image->getVertices(v);
  // Pixel (200, 200) lands at (3, 3), the top edge, so pixel rows count upwards from the origin
  // corner here.
  expectRing(v, {OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0), OdGePoint3d(3, 3, 0)});

  // With clipping switched off the outline is the full frame again: four corners and the closing
  // point make 5, where the clipped triangle would give 4.
  image->setDisplayOpt(OdDbRasterImage::kClip, false);
  image->getVertices(v);
  EXPECT_EQ(v.size(), 5u);
}

TEST(RasterImage, InvalidBoundariesAndOrientationsChangeNothing) {
  OdDbRasterImagePtr image = makeImage();
  // Both corners have x = 10, so the rectangle has no width.
  EXPECT_EQ(image->setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(10, 10), OdGePoint2d(10, 50)}), eInvalidInput);
  // Two points enclose no area; a polygon needs at least three.
  EXPECT_EQ(image->setClipBoundary(OdDbRasterImage::kPoly, {OdGePoint2d(0, 0), OdGePoint2d(1, 1)}), eInvalidInput);
  EXPECT_EQ(image->setClipBoundary(OdDbRasterImage::kInvalid, {}), eInvalidInput);
  EXPECT_FALSE(image->isClipped());
  // The second vector is parallel to the first, so the two span no plane to lay the image in.
  EXPECT_FALSE(image->setOrientation(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(-2, 0, 0)));
  EXPECT_EQ(errorOf([&] { image->setImageSize(OdGeVector2d(0, 10)); }), eInvalidInput);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  image->getOrientation(origin, u, v);
  // The refused call passed (1, 0, 0), so reading back (4, 0, 0) shows that the orientation was
  // not partly overwritten.
  EXPECT_TRUE(near(u, OdGeVector3d(4, 0, 0)));
}

TEST(RasterImage, PicksAndSnapsUseTheBoundary) {
  OdDbRasterImagePtr image = makeImage();
  OdGsMarker edge = 0;
  // The point is 0.1 left of the edge x = 5. Markers count edges from 1, starting with the bottom
  // edge that leaves the origin corner, so the right edge is 2.
  EXPECT_NEAR(image->pickDistance(OdGePoint3d(4.9, 2, 0), OdGeVector3d::kZAxis, &edge), 0.1, kTol);
  EXPECT_EQ(edge, 2);
  // A point inside the image measures its distance to the frame and not 0. Left, bottom and top
  // edges are all 1.0 away here, so the marker is left unchecked.
  EXPECT_NEAR(image->pickDistance(OdGePoint3d(2, 2, 0), OdGeVector3d::kZAxis, &edge), 1.0, kTol);
  OdGePoint3dArray snaps;
  image->getOsnapPoints(OdDb::kOsModeNear, 0, OdGePoint3d(3, 3.2, 0), OdGePoint3d(), OdGeMatrix3d(), snaps);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(near(snaps[0], OdGePoint3d(3, 3, 0)));
  snaps.clear();
  image->getOsnapPoints(OdDb::kOsModeMid, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  ASSERT_EQ(snaps.size(), 4u);
  // Midpoints come in edge order: the first belongs to the edge from (1, 1) to (5, 1).
  EXPECT_TRUE(near(snaps[0], OdGePoint3d(3, 1, 0)));
}

TEST(RasterImage, TransformTurnsTheBoundaryAndCloneIsIndependent) {
  OdDbRasterImagePtr image = makeImage();
  image->setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(0, 0), OdGePoint2d(200, 200)});
  // The copy is taken after clipping and before the rotation, so it must keep the clip but not the
  // turn.
  OdDbRasterImagePtr copy = OdDbRasterImage::cast(image->clone());
  ASSERT_FALSE(copy.isNull());
  ASSERT_EQ(image->transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis)), eOk);
  OdGePoint3dArray v;
  image->getVertices(v);
  // A quarter turn maps (x, y) to (-y, x), so the clipped corner (3, 1) goes to (-1, 3). The
  // outline still starts at the turned origin corner, which is not the lowest one.
  expectRing(v, {OdGePoint3d(-1, 1, 0), OdGePoint3d(-1, 3, 0), OdGePoint3d(-3, 3, 0), OdGePoint3d(-3, 1, 0)});
  OdGeExtents3d ext;
  image->getGeomExtents(ext);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(-3, 1, 0)));
  copy->getVertices(v);
  EXPECT_TRUE(near(v[1], OdGePoint3d(3, 1, 0)));
  EXPECT_TRUE(copy->isClipped());
}

TEST(Solid, FillsItsPointsInTheOrderZeroOneThreeTwo) {
  // The points are given row by row: both lower corners, then both upper ones from left to right.
  // Joined in that order they would cross like a bow tie.
  OdDbSolidPtr solid = new OdDbSolid(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(2, 1, 0));
  OdGiRecorder rec;
  rec.draw(solid);
  ASSERT_EQ(rec.primitives().size(), 1u);
  const OdGiRecordedPrimitive& p = rec.primitives()[0];
  EXPECT_EQ(p.kind, OdGiRecordedPrimitive::Kind::kPolygon);
  EXPECT_EQ(p.fillType, kOdGiFillAlways);
  ASSERT_EQ(p.points.size(), 4u);
  // The drawn outline takes point 3 before point 2, which makes it a proper rectangle.
  EXPECT_TRUE(near(p.points[2], OdGePoint3d(2, 1, 0)));
  EXPECT_TRUE(near(p.points[3], OdGePoint3d(0, 1, 0)));
  EXPECT_EQ(solid->pickDistance(OdGePoint3d(1, 0.5, 0), OdGeVector3d::kZAxis), 0.0);
  // Outside the fill the distance runs to the nearest edge: y = 1.5 is 0.5 above the top edge at y
  // = 1.
  EXPECT_NEAR(solid->pickDistance(OdGePoint3d(1, 1.5, 0), OdGeVector3d::kZAxis), 0.5, kTol);
}

TEST(Solid, ATriangleRepeatsItsThirdPoint) {
  OdDbSolidPtr arrow = new OdDbSolid(OdGePoint3d(0, 0, 0), OdGePoint3d(-1, 0.25, 0), OdGePoint3d(-1, -0.25, 0));
  OdGePoint3dArray outline;
  arrow->getOutline(outline);
  // The repeated point is left out of the outline, so a triangle has three corners and no edge of
  // zero length.
  EXPECT_EQ(outline.size(), 3u);
  OdGeExtents3d ext;
  ASSERT_EQ(arrow->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(-1, -0.25, 0)));
  OdGePoint3d p;
  // Index 4 is one past the four points of a solid, and -1 on the next line is one before the
  // first.
  EXPECT_EQ(arrow->getPointAt(4, p), eInvalidIndex);
  EXPECT_EQ(arrow->setPointAt(-1, p), eInvalidIndex);
  // The plane has the X axis as its normal, so the mirror negates x and takes point 1 from (-1,
  // 0.25) to (1, 0.25). A reflection also reverses handedness, which shows as a flipped normal.
  ASSERT_EQ(arrow->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis))), eOk);
  arrow->getPointAt(1, p);
  EXPECT_TRUE(near(p, OdGePoint3d(1, 0.25, 0)));
  EXPECT_TRUE(near(arrow->normal(), -OdGeVector3d::kZAxis));
}

// A loop of two half circles: the circle of radius 1 about (1, 0).
OdDbHatchPtr makeDisc(const OdString& pattern) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, pattern);
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means a half circle. The second
  // bulge belongs to the closing edge from (2, 0) back to (0, 0), which is why two vertices
  // describe the whole circle.
  hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {OdGePoint2d(0, 0), OdGePoint2d(2, 0)}, {1.0, 1.0});
  return hatch;
}

TEST(Hatch, ExtentsFollowTheArcsOfItsLoops) {
  OdDbHatchPtr hatch = makeDisc(L"SOLID");
  OdGeExtents3d ext;
  ASSERT_EQ(hatch->getGeomExtents(ext), eOk);
  // Both vertices lie on y = 0, so the range from -1 to 1 can come only from the arcs.
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(2, 1, 0)));

  // Stood up in the XZ plane: the circle now spans z.
  hatch->setNormal(OdGeVector3d(0, -1, 0));
  ASSERT_EQ(hatch->getGeomExtents(ext), eOk);
  EXPECT_NEAR(ext.maxPoint().z - ext.minPoint().z, 2.0, kTol);
  // The loop is stored in the hatch's own plane, so the new normal tilts the whole disc and leaves
  // it no depth in y.
  EXPECT_NEAR(ext.maxPoint().y - ext.minPoint().y, 0.0, kTol);
}

TEST(Hatch, SolidFillIsHitInsideAndPatternsOnlyOnTheirLoops) {
  EXPECT_EQ(makeDisc(L"SOLID")->pickDistance(OdGePoint3d(1, 0.2, 0), OdGeVector3d::kZAxis), 0.0);
  // The point is 0.2 from the centre of a circle of radius 1, which leaves 0.8 to the loop. A
  // solid fill answers 0 for the same point.
  EXPECT_NEAR(makeDisc(L"ANSI31")->pickDistance(OdGePoint3d(1, 0.2, 0), OdGeVector3d::kZAxis), 0.8, 1e-3);
  // A hole is not part of the area.
  OdDbHatchPtr ring = makeDisc(L"SOLID");
  // No bulges are passed, so this loop has straight edges: a 1 x 0.5 rectangle about the disc's
  // centre.
  ring->appendLoop(OdDbHatch::kDefault, {OdGePoint2d(0.5, -0.25), OdGePoint2d(1.5, -0.25), OdGePoint2d(1.5, 0.25),
                                         OdGePoint2d(0.5, 0.25)});
  EXPECT_EQ(ring->numLoops(), 2);
  // The point lies in the hole, so it misses the fill; the nearest edge is y = 0.25, which is 0.15
  // away.
  EXPECT_NEAR(ring->pickDistance(OdGePoint3d(1, 0.1, 0), OdGeVector3d::kZAxis), 0.15, kTol);
}

TEST(Hatch, ArcsRefuseNonUniformScalingAndFollowMirrors) {
  OdDbHatchPtr hatch = makeDisc(L"SOLID");
  // Stretching x alone would turn the arcs into parts of ellipses, which a bulge cannot describe.
  EXPECT_EQ(hatch->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eCannotScaleNonUniformly);
  ASSERT_EQ(hatch->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis))), eOk);
  OdGeExtents3d ext;
  hatch->getGeomExtents(ext);
  // The mirrored disc runs from x = -2 to 0 and is still 2 wide, which also shows that the refused
  // scaling left nothing behind.
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(-2, -1, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(0, 1, 0)));
  // A single vertex cannot form a loop.
  EXPECT_EQ(errorOf([&] { hatch->appendLoop(0, {OdGePoint2d()}); }), eInvalidInput);
  OdInt32 type = 0;
  OdGePoint2dArray verts;
  OdGeDoubleArray bulges;
  EXPECT_EQ(errorOf([&] { hatch->getLoopAt(3, type, verts, bulges); }), eInvalidIndex);
}

TEST(Table, HangsItsRowsBelowItsPosition) {
  OdDbTablePtr table = OdDbTable::createObject();
  table->setPosition(OdGePoint3d(10, 10, 0));
  ASSERT_EQ(table->setSize(2, 3), eOk);
  table->setRowHeight(0, 1.5);
  table->setColumnWidth(2, 4.0);
  // Row 0 takes 1.5 of the 2.5, leaving 1.0 for the row that was not set; likewise the two
  // untouched columns share 2.0 of the 6.0.
  EXPECT_NEAR(table->height(), 2.5, kTol);
  EXPECT_NEAR(table->width(), 6.0, kTol);
  OdGeExtents3d ext;
  ASSERT_EQ(table->getGeomExtents(ext), eOk);
  // The position is the top left corner: the bottom is at 10 - 2.5 = 7.5 and the right side at 10
  // + 6 = 16.
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(10, 7.5, 0)));
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(16, 10, 0)));
  EXPECT_EQ(table->setSize(0, 1), eInvalidInput);
  EXPECT_EQ(errorOf([&] { table->setRowHeight(5, 1.0); }), eInvalidIndex);

  ASSERT_EQ(table->transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis, OdGePoint3d(10, 10, 0))), eOk);
  ASSERT_EQ(table->getGeomExtents(ext), eOk);
  EXPECT_TRUE(near(ext.minPoint(), OdGePoint3d(10, 10, 0)));
  // After a quarter turn about the position, the rows that hung down run towards +x and the
  // columns towards +y, giving 10 + 2.5 and 10 + 6.
  EXPECT_TRUE(near(ext.maxPoint(), OdGePoint3d(12.5, 16, 0)));
  OdGiRecorder rec;
  rec.draw(table);
  // Two rows need three horizontal grid lines and three columns need four vertical ones.
  EXPECT_EQ(rec.primitives().size(), 3u + 4u);
}

}  // namespace
