// What a picked entity offers the creation commands: its geometry in world coordinates for every
// kind it handles, the circle's two diameter rules, the status of each refusal, and the polyline segment
// a pick sees, the smart command's too.
#include "KyDimPickOffer.h"
#include "KyDimGeomUtils.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRasterImage.h"
#include "DbText.h"
#include "Ge/GeGbl.h"
#include <gtest/gtest.h>

namespace {

typedef CKyDimPickOffer Offer;

::testing::AssertionResult near(const OdGePoint3d& got, const OdGePoint3d& want) {
  if (got.distanceTo(want) < 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << "," << got.y << "," << got.z << ") is not (" << want.x
                                       << "," << want.y << "," << want.z << ")";
}

OdGeMatrix3d movedBy(double x, double y) { return OdGeMatrix3d::translation(OdGeVector3d(x, y, 0)); }

const OdGeVector3d kPlan = OdGeVector3d::kZAxis;

TEST(DimPickOffer, EachKindOffersItsEndsInWorldCoordinates) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(4, 3, 0));
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(OdaPI2);
  // A bulge of 1 makes the second segment a half circle.
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0);
  polyline->addVertexAt(1, OdGePoint2d(10, 0), 1);
  polyline->addVertexAt(2, OdGePoint2d(10, 10), 0);
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setOrientation(OdGePoint3d(0, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 5, 0));
  struct Case {
    const char* name;
    OdDbEntity* entity;
    OdGePoint3d pick;  // in the entity's own coordinates; the entity sits at (100, 0)
    Offer::Kind kind;
    Offer::Source source;
    OdGePoint3d start, end;
  } cases[] = {
      {"line", line.get(), {2, 1.5, 0}, Offer::Kind::kLine, Offer::Source::kLine, {100, 0, 0}, {104, 3, 0}},
      {"arc", arc.get(), {1.4, 1.4, 0}, Offer::Kind::kArc, Offer::Source::kArc, {102, 0, 0}, {100, 2, 0}},
      {"polyline line", polyline.get(), {5, 0.1, 0}, Offer::Kind::kLine, Offer::Source::kPolylineSegment,
       {100, 0, 0}, {110, 0, 0}},
      {"polyline arc", polyline.get(), {15, 5, 0}, Offer::Kind::kArc, Offer::Source::kPolylineSegment, {110, 0, 0},
       {110, 10, 0}},
      {"image edge", image.get(), {9, 2, 0}, Offer::Kind::kLine, Offer::Source::kRasterEdge, {110, 0, 0},
       {110, 5, 0}},
  };
  for (const Case& c : cases) {
    const Offer offer = Offer::of(c.entity, movedBy(100, 0), movedBy(100, 0) * c.pick, kPlan);
    ASSERT_TRUE(offer.offered()) << c.name;
    EXPECT_EQ(offer.kind(), c.kind) << c.name;
    EXPECT_EQ(offer.source(), c.source) << c.name;
    EXPECT_TRUE(near(offer.start(), c.start)) << c.name;
    EXPECT_TRUE(near(offer.end(), c.end)) << c.name;
  }
}

TEST(DimPickOffer, ACircleOffersItsDiameterAlongADirectionOrThroughThePick) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(5);
  // The block turns the circle a quarter turn: the direction is the drawing's, not the circle's.
  const OdGeMatrix3d turned = movedBy(100, 0) * OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis);
  const Offer offer = Offer::of(circle.get(), turned, OdGePoint3d(103, 4, 0), kPlan);
  ASSERT_TRUE(offer.offered());
  EXPECT_EQ(offer.kind(), Offer::Kind::kCircle);
  EXPECT_TRUE(near(offer.arc().center(), OdGePoint3d(100, 0, 0)));
  EXPECT_DOUBLE_EQ(offer.arc().radius(), 5.0);
  OdGePoint3d first, second;
  offer.diameterAlong(OdGeVector3d(-1, 0, 0), first, second);
  EXPECT_TRUE(near(first, OdGePoint3d(95, 0, 0)));
  EXPECT_TRUE(near(second, OdGePoint3d(105, 0, 0)));
  offer.diameterThroughPick(first, second);
  EXPECT_TRUE(near(first, OdGePoint3d(103, 4, 0)));
  EXPECT_TRUE(near(second, OdGePoint3d(97, -4, 0)));
}

TEST(DimPickOffer, WhatOffersNothingSaysWhy) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  OdDbTextPtr text = OdDbText::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  OdGeMatrix3d flat;
  flat.setToScaling(0.0);
  struct Case {
    const char* name;
    OdDbEntity* entity;
    OdGeMatrix3d transform;
    OdGePoint3d pick;
    Offer::Status status;
  } cases[] = {
      {"ellipse", ellipse.get(), OdGeMatrix3d::kIdentity, {}, Offer::Status::kNotOffered},
      {"text", text.get(), OdGeMatrix3d::kIdentity, {}, Offer::Status::kNotOffered},
      {"nothing", nullptr, OdGeMatrix3d::kIdentity, {}, Offer::Status::kNothingOpens},
      {"flattened", line.get(), flat, {}, Offer::Status::kSingularTransform},
      {"empty polyline", polyline.get(), OdGeMatrix3d::kIdentity, {}, Offer::Status::kNoSegmentAtPick},
  };
  for (const Case& c : cases) {
    const Offer offer = Offer::of(c.entity, c.transform, c.pick, kPlan);
    EXPECT_FALSE(offer.offered()) << c.name;
    EXPECT_EQ(offer.status(), c.status) << c.name;
    EXPECT_EQ(offer.kind(), Offer::Kind::kNone) << c.name;
  }
}

// Seen through an uneven scale an arc is part of an ellipse: its ends, which are points, are taken
// exactly and its arc is nothing to measure; a circle is no circle at all. A mirror keeps both
// circular, the arc running between the images of its own ends.
TEST(DimPickOffer, AnUnevenScaleLeavesAnArcItsEndsAndACircleNothing) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(5);
  arc->setStartAngle(0);
  arc->setEndAngle(OdaPI);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(5);
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(5, 0), -1);  // below the X axis
  polyline->addVertexAt(1, OdGePoint2d(-5, 0), 0);
  const OdGeMatrix3d uneven = movedBy(100, 0) * OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  const OdGeMatrix3d mirrored = movedBy(100, 0) * OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1));
  struct Case {
    const char* name;
    OdDbEntity* entity;
    OdGeMatrix3d transform;
    OdGePoint3d pick;  // where the curve is seen
    Offer::Status status;
    Offer::Kind kind;
    OdGePoint3d start, end;
  } cases[] = {
      {"arc, uneven", arc.get(), uneven, {100, 5, 0}, Offer::Status::kOffered, Offer::Kind::kEllipticalArc,
       {110, 0, 0}, {90, 0, 0}},
      {"polyline arc, uneven", polyline.get(), uneven, {100, -5, 0}, Offer::Status::kOffered,
       Offer::Kind::kEllipticalArc, {110, 0, 0}, {90, 0, 0}},
      {"circle, uneven", circle.get(), uneven, {110, 0, 0}, Offer::Status::kNotCircular, Offer::Kind::kNone, {}, {}},
      {"arc, mirrored", arc.get(), mirrored, {100, 5, 0}, Offer::Status::kOffered, Offer::Kind::kArc, {95, 0, 0},
       {105, 0, 0}},
      {"polyline arc, mirrored", polyline.get(), mirrored, {100, -5, 0}, Offer::Status::kOffered, Offer::Kind::kArc,
       {95, 0, 0}, {105, 0, 0}},
  };
  for (const Case& c : cases) {
    const Offer offer = Offer::of(c.entity, c.transform, c.pick, kPlan);
    EXPECT_EQ(offer.status(), c.status) << c.name;
    EXPECT_EQ(offer.kind(), c.kind) << c.name;
    if (c.status != Offer::Status::kOffered) continue;
    EXPECT_TRUE(near(offer.start(), c.start)) << c.name;
    EXPECT_TRUE(near(offer.end(), c.end)) << c.name;
    if (c.kind != Offer::Kind::kArc) continue;
    EXPECT_TRUE(near(offer.arc().center(), OdGePoint3d(100, 0, 0))) << c.name;
    EXPECT_TRUE(near(offer.arc().startPoint(), c.start)) << c.name;
    const double middle = (offer.arc().startAng() + offer.arc().endAng()) / 2;
    EXPECT_TRUE(near(offer.arc().evalPoint(middle), c.pick)) << c.name;
  }
  const Offer mirroredCircle = Offer::of(circle.get(), mirrored, OdGePoint3d(105, 0, 0), kPlan);
  ASSERT_EQ(mirroredCircle.kind(), Offer::Kind::kCircle);
  EXPECT_DOUBLE_EQ(mirroredCircle.arc().radius(), 5.0);
}

// A polyline at elevation 10: a straight segment from (0,0) to (20,0), then a half circle to (20,20)
// round (20,10). Seen from (1, 0, 1), the point (17.07, 2.93) lies over the arc, though the
// straight segment passes nearer it in space.
OdDbPolylinePtr elevatedPolyline() {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0);
  polyline->addVertexAt(1, OdGePoint2d(20, 0), 1);
  polyline->addVertexAt(2, OdGePoint2d(20, 20), 0);
  polyline->setElevation(10);
  return polyline;
}
const OdGePoint3d kOverTheArcFromAside(17.0710678, 2.9289322, 0);

// The segment of a polyline is the one under the cursor: the pick is taken onto the polyline's
// plane along the view direction, not matched to the segment nearest it in space.
TEST(DimPickOffer, APolylineSegmentIsTheOneSeenAlongTheViewDirection) {
  OdDbPolylinePtr polyline = elevatedPolyline();
  const OdGePoint3d pick = kOverTheArcFromAside;
  const Offer aside = Offer::of(polyline.get(), OdGeMatrix3d::kIdentity, pick, OdGeVector3d(1, 0, 1));
  ASSERT_TRUE(aside.offered());
  EXPECT_EQ(aside.kind(), Offer::Kind::kArc);
  EXPECT_TRUE(near(aside.arc().center(), OdGePoint3d(20, 10, 10)));
  // Seen from above the same point lies over the straight segment.
  EXPECT_EQ(Offer::of(polyline.get(), OdGeMatrix3d::kIdentity, pick, kPlan).kind(), Offer::Kind::kLine);
  // Through a block reference the view direction is carried into the polyline's own coordinates.
  const OdGeMatrix3d turned = movedBy(50, 0) * OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis);
  const Offer nested = Offer::of(polyline.get(), turned, turned * pick, turned * OdGeVector3d(1, 0, 1));
  EXPECT_EQ(nested.kind(), Offer::Kind::kArc);
}

// Smart dimensioning takes the segment the pick unit sees: its piece of the polyline is the
// offer's segment from every side, also through a turned block reference.
TEST(DimPickOffer, SmartDimensioningTakesTheSegmentThePickUnitSees) {
  OdDbPolylinePtr polyline = elevatedPolyline();
  const OdGeMatrix3d turned = movedBy(50, 0) * OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis);
  const struct {
    const char* name;
    OdGeMatrix3d transform;
    OdGeVector3d view;
    bool arc;
  } cases[] = {
      {"seen from above", OdGeMatrix3d::kIdentity, kPlan, false},
      {"seen from aside", OdGeMatrix3d::kIdentity, OdGeVector3d(1, 0, 1), true},
      {"seen from the other side", OdGeMatrix3d::kIdentity, OdGeVector3d(-1, 0, 1), false},
      {"in a turned reference seen from aside", turned, turned * OdGeVector3d(1, 0, 1), true},
  };
  for (const auto& c : cases) {
    const OdGePoint3d at = c.transform * kOverTheArcFromAside;
    OdDbEntityPtr piece = ExtractDimEntity(polyline, at, c.transform, c.view);
    const Offer offer = Offer::of(polyline.get(), c.transform, at, c.view);
    ASSERT_TRUE(offer.offered()) << c.name;
    if (c.arc) {
      OdDbArcPtr arc = OdDbArc::cast(piece.get());
      ASSERT_FALSE(arc.isNull()) << c.name;
      ASSERT_EQ(offer.kind(), Offer::Kind::kArc) << c.name;
      EXPECT_TRUE(near(arc->center(), offer.arc().center())) << c.name;
      EXPECT_TRUE(near(arc->center(), c.transform * OdGePoint3d(20, 10, 10))) << c.name;
    } else {
      OdDbLinePtr line = OdDbLine::cast(piece.get());
      ASSERT_FALSE(line.isNull()) << c.name;
      ASSERT_EQ(offer.kind(), Offer::Kind::kLine) << c.name;
      EXPECT_TRUE(near(line->startPoint(), offer.start())) << c.name;
      EXPECT_TRUE(near(line->endPoint(), offer.end())) << c.name;
    }
  }
}

}  // namespace
