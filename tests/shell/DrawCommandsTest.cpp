// kyshell's draw commands in a UCS that is not the world's: the flat entities lie in its plane,
// seen from its Z axis, their angles given from its X axis; an arc lies in the plane of its points.
#include "ShellFixture.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "Ge/GeGbl.h"

namespace {

class DrawCommandsTest : public ShellFixture {
protected:
  // The entity the last command appended to model space.
  OdDbEntityPtr last() const {
    OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(db());
    OdDbObjectId id;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) id = it->objectId();
    return OdDbEntity::cast(id.openObject().get());
  }
  OdGeVector3d ucsX() const { return db()->getUCSXDIR().normal(); }
  OdGeVector3d ucsZ() const { return db()->getUCSXDIR().crossProduct(db()->getUCSYDIR()).normal(); }
  OdGePoint3d world(double x, double y) const {
    return db()->getUCSORG() + db()->getUCSXDIR().normal() * x + db()->getUCSYDIR().normal() * y;
  }
  std::string transcript() const { return out().join(QLatin1Char('\n')).toStdString(); }
};

::testing::AssertionResult sameVector(const OdGeVector3d& actual, const OdGeVector3d& expected) {
  if (actual.isEqualTo(expected, OdGeTol(1e-9))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

bool onArc(const OdDbArc* arc, const OdGePoint3d& p) {
  OdGePoint3d closest;
  return arc->getClosestPointTo(p, closest) == eOk && closest.isEqualTo(p, OdGeTol(1e-9));
}

}  // namespace

// An arc through three points got the world Z axis as its normal and lay in the world XY plane
// whatever its points: a 3D arc, or one drawn after UCS X 90. It lies in their plane, seen from the
// UCS Z side (the side its points run counter-clockwise on when the plane stands edge-on to the UCS),
// from one end point through the second point to the other.
TEST_F(DrawCommandsTest, AnArcLiesInThePlaneOfItsThreePoints) {
  struct Case {
    const char* what;
    QStringList ucs;
    const char* points[3];
    OdGeVector3d normal;  // world
  } cases[] = {
      {"counter-clockwise in the world", {}, {"10,0", "0,10", "-10,0"}, OdGeVector3d::kZAxis},
      {"clockwise in the world", {}, {"-10,0", "0,10", "10,0"}, OdGeVector3d::kZAxis},
      {"after UCS X 90", {"UCS", "X", "90"}, {"0,0", "5,5", "10,0"}, OdGeVector3d(0, -1, 0)},
      {"after UCS X 180", {"UCS", "X", "180"}, {"10,0", "0,10", "-10,0"}, OdGeVector3d(0, 0, -1)},
      {"standing edge-on to the world XY plane", {}, {"0,0,0", "5,0,5", "10,0,0"}, OdGeVector3d(0, 1, 0)},
      {"tilted", {}, {"0,0,0", "10,0,0", "0,10,10"}, OdGeVector3d(0, -1, 1).normal()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    Run(QStringList{"UCS", "World"} + c.ucs + QStringList{"ARC", c.points[0], c.points[1], c.points[2]});
    OdDbArcPtr arc = OdDbArc::cast(last().get());
    ASSERT_FALSE(arc.isNull()) << transcript();
    EXPECT_TRUE(sameVector(arc->normal(), c.normal));
    OdGePoint3d p[3];
    for (int i = 0; i < 3; ++i) {
      const QStringList xyz = QString::fromUtf8(c.points[i]).split(QLatin1Char(','));
      p[i] = world(xyz[0].toDouble(), xyz[1].toDouble()) + ucsZ() * (xyz.size() > 2 ? xyz[2].toDouble() : 0.0);
      EXPECT_TRUE(onArc(arc, p[i])) << i;
    }
    OdGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    const bool forwards = start.isEqualTo(p[0], OdGeTol(1e-9)) && end.isEqualTo(p[2], OdGeTol(1e-9));
    const bool backwards = start.isEqualTo(p[2], OdGeTol(1e-9)) && end.isEqualTo(p[0], OdGeTol(1e-9));
    EXPECT_TRUE(forwards || backwards);
  }
}

// A polyline lay in the world XY plane at its first point's elevation, its points flattened there,
// and its first arc left along the world X axis: it lies in the UCS plane and leaves along UCS X.
TEST_F(DrawCommandsTest, APolylineLiesInTheUcsPlaneAndItsFirstArcLeavesAlongUcsX) {
  for (const QStringList& ucs : {QStringList{"UCS", "X", "90"}, QStringList{"UCS", "Z", "30"}}) {
    SCOPED_TRACE(ucs.join(QLatin1Char(' ')).toStdString());
    Run(QStringList{"UCS", "World"} + ucs + QStringList{"PLINE", "0,0", "Arc", "0,10", "Line", "@-10,0", ""});
    OdDbPolylinePtr pline = OdDbPolyline::cast(last().get());
    ASSERT_FALSE(pline.isNull()) << transcript();
    ASSERT_EQ(pline->numVerts(), 3u);
    EXPECT_TRUE(sameVector(pline->normal(), ucsZ()));
    const OdGePoint3d expected[] = {world(0, 0), world(0, 10), world(-10, 10)};
    for (unsigned i = 0; i < 3; ++i) {
      OdGePoint3d at;
      pline->getPointAt(i, at);
      EXPECT_TRUE(at.isEqualTo(expected[i], OdGeTol(1e-9))) << i;
    }
    // Leaving (0,0) along UCS X, the half turn to (0,10) passes through (5,5).
    OdGePoint3d middle;
    ASSERT_EQ(pline->getPointAtParam(0.5, middle), eOk);
    EXPECT_TRUE(middle.isEqualTo(world(5, 5), OdGeTol(1e-9)));
  }
}

// Texts and references lay in the world XY plane, along the world X axis at rotation 0: each lies in
// the UCS plane and reads along UCS X turned by the rotation given.
TEST_F(DrawCommandsTest, TextsAndReferencesLieInTheUcsPlaneAlongItsXAxis) {
  Run({"CIRCLE", "0,0", "1", "BLOCK", "PIN", "0,0", "1,0", "", "UCS", "X", "90", "UCS", "Z", "30"});
  struct Case {
    const char* what;
    QStringList script;
    double rotation;  // degrees, from UCS X
  } cases[] = {
      {"TEXT", {"TEXT", "1,2", "0.5", "20", "Hello"}, 20.0},
      {"MTEXT", {"MTEXT", "1,2", "0.5", "Hello"}, 0.0},
      {"ATTDEF", {"ATTDEF", "tag", "Prompt", "value", "1,2", "0.5"}, 0.0},
      {"INSERT", {"INSERT", "PIN", "1,2", "", "20"}, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOut();
    Run(c.script);
    OdDbEntityPtr entity = last();
    OdGeVector3d normal, along;
    if (OdDbTextPtr t = OdDbText::cast(entity.get())) {
      normal = t->normal();
      along = t->textToWorld().getCsXAxis();
    } else if (OdDbMTextPtr m = OdDbMText::cast(entity.get())) {
      normal = m->normal();
      along = m->direction();
    } else if (OdDbBlockReferencePtr r = OdDbBlockReference::cast(entity.get())) {
      normal = r->normal();
      along = r->blockTransform().getCsXAxis();
    } else {
      FAIL() << transcript();
    }
    EXPECT_TRUE(sameVector(normal, ucsZ()));
    EXPECT_TRUE(sameVector(along.normal(), OdGeVector3d(ucsX()).rotateBy(c.rotation * Oda::kPi / 180.0, ucsZ())));
  }
}
