// The plane a dimension reports, and the annotative-object protocol extension of dimensions and
// leaders.
#include "DbAnnotativeObjectPE.h"
#include "DbLine.h"
#include "DbLeader.h"
#include "DbOrdinateDimension.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"

using dimtest::P;

// The normal is given at length √2 and reported at unit length. The second definition point lies
// (7 + 6) / √2, about 9.19, off the expected plane, so a plane laid through it would fail here.
TEST(DimPlane, GetPlane_ThroughTheFirstDefinitionPointWithTheNormal) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setNormal(OdGeVector3d(0, 1, 1));
  dim->setXLine1Point(P(1, 2, 3));
  dim->setXLine2Point(P(9, 9, 9));
  OdGePlane plane;
  // Starts as the opposite answer, so kPlanar can only come from the call.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(eOk, dim->getPlane(plane, planarity));
  EXPECT_EQ(OdDb::kPlanar, planarity);
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 1, 1).normal()));
  EXPECT_NEAR(0.0, plane.signedDistanceTo(P(1, 2, 3)), 1e-12);
  // The offset from the first point is (4, 4, -4), whose dot product with (0, 1, 1) is 0, so this
  // point lies in the plane too.
  EXPECT_NEAR(0.0, plane.signedDistanceTo(P(5, 2 + 4, 3 - 4)), 1e-12);
}

TEST(DimPlane, GetPlane_OrdinateLiesThroughItsOrigin) {
  OdDbOrdinateDimensionPtr dim = OdDbOrdinateDimension::createObject();
  dim->setOrigin(P(0, 0, 7));
  dim->setDefiningPoint(P(4, 4, 7));
  OdGePlane plane;
  OdDb::Planarity planarity;
  dim->getPlane(plane, planarity);
  EXPECT_NEAR(7.0, plane.pointOnPlane().z, 1e-12);
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d::kZAxis));
}

TEST(AnnotativeObjectPE, DimensionAndLeader_AnswerAndTakeTheFlag) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  for (OdDbObject* object : {static_cast<OdDbObject*>(dim.get()), static_cast<OdDbObject*>(leader.get())}) {
    OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(object);
    ASSERT_FALSE(pe.isNull());
    EXPECT_FALSE(pe->annotative(object));
    EXPECT_EQ(eOk, pe->setAnnotative(object, true));
    EXPECT_TRUE(pe->annotative(object));
  }
  // The flag set through the extension shows on the object itself, so the two ways of asking
  // agree.
  EXPECT_TRUE(dim->isAnnotative());
  EXPECT_TRUE(leader->isAnnotative());
}

// The cast gives null for a line, so a caller must test the result before using it.
TEST(AnnotativeObjectPE, OtherObjects_HaveNone) {
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_TRUE(OdDbAnnotativeObjectPE::cast(line.get()).isNull());
}

TEST(AnnotativeObjectPE, DimensionInTheDrawing_NeedsWriteAccess) {
  dimtest::Drawing drawing;
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  const OdDbObjectId id = drawing.append(dim.get());
  // Lets go of the appended dimension so that it can be opened for reading. Opened that way it
  // refuses the flag, which the new objects above took without being in a drawing.
  dim.release();
  OdDbObjectPtr forRead = id.safeOpenObject(OdDb::kForRead);
  OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(forRead.get());
  EXPECT_THROW(pe->setAnnotative(forRead.get(), true), OdError);
}
