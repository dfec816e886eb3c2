// Angular dimension blocks in every sector the arc point may choose, in the world plane and in
// planes turned or tilted out of it: the measured angle, the dimension arc about the vertex, the
// arrowheads at the bounding directions and the text on the arc.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DimTestUtil.h"
#include "Ge/GeGbl.h"

using namespace dimtest;

namespace {

const double kPi = Oda::kPi;

// A plane of the drawing: origin and two unit axes; normal = u × v.
struct Plane {
  const char* name;
  OdGePoint3d origin;
  OdGeVector3d u, v;
  OdGePoint3d at(double angle, double r) const { return origin + u * (r * std::cos(angle)) + v * (r * std::sin(angle)); }
  OdGeVector3d normal() const { return u.crossProduct(v); }
};

const OdGeVector3d kTiltV = OdGeVector3d(0, std::cos(0.7), std::sin(0.7));
const Plane kPlanes[] = {
    {"world", P(0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
    {"turned by 30 degrees", P(2, -1), OdGeVector3d(std::cos(kPi / 6), std::sin(kPi / 6), 0),
     OdGeVector3d(-std::sin(kPi / 6), std::cos(kPi / 6), 0)},
    {"tilted about X, raised", P(1, 2, 3), OdGeVector3d::kXAxis, kTiltV},
    {"upside down", P(0, 0, -2), OdGeVector3d::kYAxis, OdGeVector3d::kXAxis},
};

// The arc point in one of the four sectors between a line along u and one at 60 degrees to it.
struct SectorCase {
  const char* name;
  double arcAngle;                // of the arc point, from u
  double expected;                // measured angle
  double bound1, bound2;          // directions (from u) where the arrowheads sit
};
const double kLine2 = kPi / 3;
const SectorCase kSectors[] = {
    {"between the lines' forward halves", kPi / 6, kPi / 3, 0.0, kLine2},
    {"beside the second line", kPi / 2 + kPi / 12, 2 * kPi / 3, kLine2, kPi},
    {"opposite the first sector", kPi + kPi / 6, kPi / 3, kPi, kPi + kLine2},
    {"beside the first line", 3 * kPi / 2 + kPi / 12, 2 * kPi / 3, kPi + kLine2, 2 * kPi},
};

OdGePoint3d tipOf(const OdDbSolidPtr& s) {
  OdGePoint3d p;
  s->getPointAt(0, p);
  return p;
}

bool near(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b, OdGeTol(1e-7)); }

// The block's arrowheads sit on the arc at the two bounding directions, its arcs turn about the
// normal through the vertex, and the text lies on the arc at the middle of the sector.
void expectArcBlock(const OdDbDimension* dim, const Plane& pl, const SectorCase& sc, double radius) {
  auto solids = piecesOf<OdDbSolid>(dim);
  ASSERT_EQ(solids.size(), 2u);
  const OdGePoint3d b1 = pl.at(sc.bound1, radius), b2 = pl.at(sc.bound2, radius);
  const OdGePoint3d t0 = tipOf(solids[0]), t1 = tipOf(solids[1]);
  EXPECT_TRUE((near(t0, b1) && near(t1, b2)) || (near(t0, b2) && near(t1, b1)))
      << t0.x << "," << t0.y << "," << t0.z << " / " << t1.x << "," << t1.y << "," << t1.z;
  auto arcs = piecesOf<OdDbArc>(dim);
  ASSERT_FALSE(arcs.empty());
  for (const OdDbArcPtr& arc : arcs) {
    EXPECT_TRUE(near(arc->center(), pl.origin));
    EXPECT_NEAR(arc->radius(), radius, 1e-9);
    EXPECT_TRUE(arc->normal().isParallelTo(pl.normal()));
    OdGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    for (const OdGePoint3d& p : {s, e}) {
      // Every piece of the arc lies inside the measured sector.
      const OdGeVector3d d = p - pl.origin;
      double a = std::atan2(d.dotProduct(pl.v), d.dotProduct(pl.u));
      if (a < sc.bound1 - 1e-9) a += 2 * kPi;
      EXPECT_GE(a, sc.bound1 - 1e-7);
      EXPECT_LE(a, sc.bound2 + 1e-7);
    }
  }
  OdDbMTextPtr text = textOf(dim);
  ASSERT_TRUE(text.get());
  EXPECT_TRUE(near(text->location(), pl.at((sc.bound1 + sc.bound2) / 2, radius)))
      << text->location().x << "," << text->location().y << "," << text->location().z;
  EXPECT_TRUE(text->normal().isParallelTo(pl.normal()));
  for (const OdGePoint3d& p : piecePoints(dim)) EXPECT_TRUE(isFinite(p));
}

void plainStyle(OdDbDimension* d, const Plane& pl) {
  d->setNormal(pl.normal());
  d->setDimtad(0);
  d->setDimasz(0.25);
  d->setDimtxt(0.2);
}

}  // namespace

TEST(DimAngularBlock, TwoLine_EachSectorOfTheArcPoint_InEveryPlane) {
  for (const Plane& pl : kPlanes) {
    for (const SectorCase& sc : kSectors) {
      SCOPED_TRACE(std::string(pl.name) + ", " + sc.name);
      auto dim = OdDb2LineAngularDimension::createObject();
      plainStyle(dim, pl);
      // Lines given away from the vertex and crossing it, so each sector is bounded by a half of each.
      dim->setXLine1Start(pl.at(kPi, 5));
      dim->setXLine1End(pl.at(0, 5));
      dim->setXLine2Start(pl.at(kLine2 + kPi, 5));
      dim->setXLine2End(pl.at(kLine2, 5));
      dim->setArcPoint(pl.at(sc.arcAngle, 4));
      EXPECT_NEAR(dim->measurement(), sc.expected, 1e-9);
      dim->recomputeDimBlock(true);
      expectArcBlock(dim, pl, sc, 4.0);
    }
  }
}

TEST(DimAngularBlock, TwoLine_LinesThatStopShortOfTheVertexGetExtensionLinesToTheArc) {
  for (const Plane& pl : kPlanes) {
    SCOPED_TRACE(pl.name);
    auto dim = OdDb2LineAngularDimension::createObject();
    plainStyle(dim, pl);
    dim->setDimexo(0.0);
    dim->setDimexe(0.0);
    // Both lines run from 1 to 2 away from the vertex; the arc at 4 lies beyond both.
    dim->setXLine1Start(pl.at(0, 1));
    dim->setXLine1End(pl.at(0, 2));
    dim->setXLine2Start(pl.at(kLine2, 1));
    dim->setXLine2End(pl.at(kLine2, 2));
    dim->setArcPoint(pl.at(kLine2 / 2, 4));
    dim->recomputeDimBlock(true);
    auto lines = piecesOf<OdDbLine>(dim);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(near(lines[0]->startPoint(), pl.at(0, 2)));
    EXPECT_TRUE(near(lines[0]->endPoint(), pl.at(0, 4)));
    EXPECT_TRUE(near(lines[1]->startPoint(), pl.at(kLine2, 2)));
    EXPECT_TRUE(near(lines[1]->endPoint(), pl.at(kLine2, 4)));
  }
}

TEST(DimAngularBlock, ThreePoint_TheArcPointChoosesTheAngleOrItsReflex_InEveryPlane) {
  const SectorCase cases[] = {
      {"inside the angle", kPi / 6, kPi / 3, 0.0, kLine2},
      {"reflex side", kPi + kPi / 6, 2 * kPi - kPi / 3, kLine2, 2 * kPi},
  };
  for (const Plane& pl : kPlanes) {
    for (const SectorCase& sc : cases) {
      SCOPED_TRACE(std::string(pl.name) + ", " + sc.name);
      auto dim = OdDb3PointAngularDimension::createObject();
      plainStyle(dim, pl);
      dim->setCenterPoint(pl.origin);
      dim->setXLine1Point(pl.at(0, 2));
      dim->setXLine2Point(pl.at(kLine2, 2));
      dim->setArcPoint(pl.at(sc.arcAngle, 4));
      EXPECT_NEAR(dim->measurement(), sc.expected, 1e-9);
      dim->recomputeDimBlock(true);
      expectArcBlock(dim, pl, sc, 4.0);
      // Extension lines run radially from past each point to past the arc.
      auto lines = piecesOf<OdDbLine>(dim);
      ASSERT_EQ(lines.size(), 2u);
      for (int i = 0; i < 2; ++i) {
        const double a = i == 0 ? 0.0 : kLine2;
        const OdGeVector3d d = lines[i]->endPoint() - lines[i]->startPoint();
        EXPECT_TRUE(d.isCodirectionalTo(pl.at(a, 1) - pl.origin));
        EXPECT_GT((lines[i]->endPoint() - pl.origin).length(), 4.0);
      }
    }
  }
}

TEST(DimAngularBlock, Degenerate_NoAngleGivesTextOnlyAndNoNaN) {
  struct Case {
    const char* name;
    OdDbDimensionPtr (*make)();
  };
  const Case cases[] = {
      {"parallel lines", [] {
         auto d = OdDb2LineAngularDimension::createObject();
         d->setXLine1Start(P(0, 0));
         d->setXLine1End(P(5, 0));
         d->setXLine2Start(P(0, 1));
         d->setXLine2End(P(5, 1));
         d->setArcPoint(P(2, 3));
         return OdDbDimensionPtr(d);
       }},
      {"point on the vertex", [] {
         auto d = OdDb3PointAngularDimension::createObject();
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(0, 0));
         d->setXLine2Point(P(0, 2));
         d->setArcPoint(P(1, 1));
         return OdDbDimensionPtr(d);
       }},
      {"coincident angle points", [] {
         auto d = OdDb3PointAngularDimension::createObject();
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(2, 2));
         d->setXLine2Point(P(2, 2));
         d->setArcPoint(P(1, 1));
         return OdDbDimensionPtr(d);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dim = c.make();
    EXPECT_EQ(dim->measurement(), 0.0);
    dim->recomputeDimBlock(true);
    EXPECT_TRUE(piecesOf<OdDbArc>(dim).empty());
    for (const OdGePoint3d& p : piecePoints(dim)) EXPECT_TRUE(isFinite(p));
  }
}
