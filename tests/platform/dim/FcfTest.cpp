// Tolerance frames: rows and boxes of the text, their size from DIMTXT, DIMGAP and DIMSCALE, the
// location and orientation, the dimension style with the frame's own values.
#include "DbFcf.h"
#include "DimTestUtil.h"
#include "Ge/GePlane.h"

using namespace dimtest;

namespace {
// Text height 0.2 and gap 0.05: rows 0.3 high, a character 0.12 wide.
OdDbFcfPtr frame(const OdString& text) {
  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setDimtxt(0.2);
  fcf->setDimgap(0.05);
  fcf->setText(text);
  fcf->setLocation(P(1, 2));
  return fcf;
}
}  // namespace

TEST(Fcf, Extents_FollowTheRowsAndBoxesOfTheText) {
  OdDbFcfPtr fcf = frame(L"AB%%vC\nD");
  OdGeExtents3d ext;
  ASSERT_EQ(fcf->getGeomExtents(ext), eOk);
  // First row: "AB" and "C" boxes, (0.24 + 0.1) + (0.12 + 0.1) wide; two rows of 0.3.
  EXPECT_NEAR(ext.minPoint().x, 1.0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 1.0 + 0.34 + 0.22, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 2.0 + 0.15, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, 2.0 + 0.15 - 0.6, 1e-9);

  OdGePoint3dArray corners;
  fcf->getBoundingPoints(corners);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_TRUE(corners[0].isEqualTo(P(1, 2.15)));
  EXPECT_TRUE(corners[2].isEqualTo(P(1.56, 1.55)));
}

TEST(Fcf, Dimscale_ScalesTheFrame) {
  OdDbFcfPtr fcf = frame(L"AB");
  fcf->setDimscale(2.0);
  OdGeExtents3d ext;
  ASSERT_EQ(fcf->getGeomExtents(ext), eOk);
  EXPECT_NEAR(ext.maxPoint().x - ext.minPoint().x, 2 * 0.34, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y - ext.minPoint().y, 2 * 0.3, 1e-9);
}

TEST(Fcf, Explode_FrameLinesAndOneTextPerFilledBox) {
  OdDbFcfPtr fcf = frame(L"AB%%v%%vC");
  auto texts = piecesOf<OdDbMText>(fcf);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->contents(), OdString(L"AB"));
  EXPECT_DOUBLE_EQ(texts[0]->textHeight(), 0.2);
  EXPECT_TRUE(texts[0]->location().isEqualTo(P(1 + 0.17, 2)));
  // Top, bottom, the left side and one side after each of the three boxes.
  EXPECT_EQ(piecesOf<OdDbLine>(fcf).size(), 6u);
}

TEST(Fcf, Orientation_TurnsTheFrame) {
  OdDbFcfPtr fcf = frame(L"AB");
  fcf->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis);
  EXPECT_EQ(fcf->direction(), OdGeVector3d::kYAxis);
  OdGePoint3dArray corners;
  fcf->getBoundingPoints(corners);
  EXPECT_TRUE(corners[1].isEqualTo(P(1 - 0.15, 2 + 0.34)));
  EXPECT_THROW(fcf->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kZAxis), OdError);
  EXPECT_EQ(fcf->direction(), OdGeVector3d::kYAxis);
}

TEST(Fcf, EmptyText_HasNoExtents) {
  OdDbFcfPtr fcf = frame(L"");
  OdGeExtents3d ext;
  EXPECT_EQ(fcf->getGeomExtents(ext), eInvalidExtents);
  EXPECT_TRUE(piecesOf<OdDbLine>(fcf).empty());
}

TEST(Fcf, DimensionStyle_TextHeightFromTheStyleUnlessItsOwn) {
  Drawing dwg;
  const OdDbObjectId style = dwg.addStyle(L"Gdt", [](OdDbDimStyleTableRecord* r) { r->setDimtxt(0.5); });
  dwg.db->setDIMSTYLE(style);
  OdDbFcfPtr fcf = OdDbFcf::createObject();
  fcf->setDatabaseDefaults(dwg.db);
  EXPECT_EQ(fcf->dimensionStyle(), style);
  EXPECT_DOUBLE_EQ(fcf->dimtxt(), 0.5);
  fcf->setDimtxt(0.25);  // an annotative frame divides its height by the annotation scale
  EXPECT_DOUBLE_EQ(fcf->dimtxt(), 0.25);
  fcf->setDimstyleData(style);
  EXPECT_DOUBLE_EQ(fcf->dimtxt(), 0.5);
}

TEST(Fcf, Clone_AndTransform) {
  OdDbFcfPtr fcf = frame(L"AB");
  OdDbFcfPtr copy = OdDbFcf::cast(fcf->clone().get());
  EXPECT_EQ(copy->text(), OdString(L"AB"));
  EXPECT_DOUBLE_EQ(copy->dimtxt(), 0.2);
  ASSERT_EQ(copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0))), eOk);
  EXPECT_EQ(copy->location(), P(2, 3));
  EXPECT_EQ(fcf->location(), P(1, 2));
}

// A mirror keeps the frame readable in the image of its box: it reads left to right (or upwards),
// seen from the side its normal was carried to, its rows in order from the top and its boxes in
// order along its direction. A half turn turns it as it turns everything.
TEST(Fcf, AMirrorKeepsTheFrameReadableInTheImageOfItsBox) {
  const OdGeMatrix3d aboutX3 = OdGeMatrix3d::mirroring(OdGePlane(P(3, 0), OdGeVector3d::kXAxis));
  const OdGeMatrix3d aboutY5 = OdGeMatrix3d::mirroring(OdGePlane(P(0, 5), OdGeVector3d::kYAxis));
  struct Case {
    const char* name;
    OdGeVector3d direction;  // before
    OdGeMatrix3d xform;
    OdGeVector3d reads;      // after
    OdGePoint3d location;    // after
  };
  // The box runs from x 1 to 1.56 and from y 1.55 to 2.15; read upwards, from y 2 to 2.56 and from x
  // 0.85 to 1.45.
  const Case cases[] = {
      {"about a vertical line", OdGeVector3d::kXAxis, aboutX3, OdGeVector3d::kXAxis, P(4.44, 2)},
      {"about a horizontal line", OdGeVector3d::kXAxis, aboutY5, OdGeVector3d::kXAxis, P(1, 8.3)},
      {"a frame reading upwards keeps reading upwards", OdGeVector3d::kYAxis, aboutX3, OdGeVector3d::kYAxis,
       P(4.7, 2)},
      {"a half turn", OdGeVector3d::kXAxis, OdGeMatrix3d::rotation(Oda::kPi, OdGeVector3d::kZAxis, P(3, 0)),
       -OdGeVector3d::kXAxis, P(5, -2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbFcfPtr fcf = frame(L"AB%%vC\nD");
    fcf->setOrientation(OdGeVector3d::kZAxis, c.direction);
    OdGePoint3dArray before, after;
    fcf->getBoundingPoints(before);
    ASSERT_EQ(fcf->transformBy(c.xform), eOk);
    EXPECT_TRUE(fcf->normal().isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_TRUE(fcf->direction().isEqualTo(c.reads)) << fcf->direction().x << "," << fcf->direction().y;
    EXPECT_TRUE(fcf->location().isEqualTo(c.location, OdGeTol(1e-9))) << fcf->location().x << "," << fcf->location().y;
    fcf->getBoundingPoints(after);
    for (const OdGePoint3d& corner : after) {
      bool found = false;
      for (const OdGePoint3d& old : before) found |= corner.isEqualTo(c.xform * old, OdGeTol(1e-9));
      EXPECT_TRUE(found) << corner.x << "," << corner.y;
    }
    // Read along the frame: "AB" before "C", the row of "D" below theirs.
    auto texts = piecesOf<OdDbMText>(fcf);
    ASSERT_EQ(texts.size(), 3u);
    const OdGeVector3d up = fcf->normal().crossProduct(fcf->direction());
    EXPECT_LT((texts[0]->location() - texts[1]->location()).dotProduct(fcf->direction()), 0.0);
    EXPECT_GT((texts[0]->location() - texts[2]->location()).dotProduct(up), 0.0);
  }
}
