// The baseline and continue previews: the spacing, the rotated kind's dimension line beside or on
// the base's, the angular kind's kept extension line and arc point, and the ordinate kind's leader
// end kept clear of the base's.
#include "ElasticKinds.h"
#include <cmath>

using namespace elastictest;

namespace {

// Drives the baseline and continue trackers with single cursor points and compares the points left
// in the clone with values worked out by hand. A test sets the spacing variables first, since the
// tracker takes them when it is built, then builds a tracker from the next dimension and the
// base's geometry, and updates it through setValue or placeAt. The results are read from
// m_pDimension through the casts Rot, Ang and Ord. The later tests cover a spacing that overflows,
// a turned UCS, and the references the tracker holds on the drawing and the extension.
class ElasticBaseline : public ElasticFixture {
protected:
  // Call this before building a tracker: a later change of either variable does not reach a
  // tracker that exists already.
  void SetSpacing(double dli, double scale) {
    db()->setDIMDLI(dli);
    db()->setDIMSCALE(scale);
  }
  // The next dimension of a series on a horizontal base whose dimension line is at y = 10 and whose
  // extension lines start at y = 0; it shares the base's first point (0,0).
  std::unique_ptr<CKyElasticDimBaselineRotatedTracker> RotatedNext(bool isContinue) {
    // The last argument is a point on the base's dimension line. The tracker measures its spacing
    // from there, while the shared first point (0,0) stays in the dimension itself.
    return std::unique_ptr<CKyElasticDimBaselineRotatedTracker>(new CKyElasticDimBaselineRotatedTracker(
        nullptr, document(), Rotated(P(0, 0), P(5, 0), P(5, 10)), db(), isContinue, P(5, 10)));
  }
  // These three casts are unchecked, so the caller must pick the one that matches the kind of
  // dimension the tracker was built with.
  static OdDbRotatedDimension* Rot(const CKyElasticDimTracker& t) {
    return static_cast<OdDbRotatedDimension*>(t.m_pDimension.get());
  }
  static OdDb3PointAngularDimension* Ang(const CKyElasticDimTracker& t) {
    return static_cast<OdDb3PointAngularDimension*>(t.m_pDimension.get());
  }
  static OdDbOrdinateDimension* Ord(const CKyElasticDimTracker& t) {
    return static_cast<OdDbOrdinateDimension*>(t.m_pDimension.get());
  }
};

// Angles run counterclockwise from the X axis around the origin, and negative ones are allowed:
// Polar(8, -30) is about (6.93, -4).
OdGePoint3d Polar(double radius, double degrees) {
  const double a = degrees * OdaPI / 180.0;
  return P(radius * std::cos(a), radius * std::sin(a));
}

}  // namespace

TEST_F(ElasticBaseline, Spacing_IsDimdliTimesAPositiveDimscale_ReadOnce) {
  struct Case {
    double dli, scale, lineY;
  };
  // The first row gives 10 + 0.38 * 2 = 10.76. A scale of zero, below zero or as small as 1e-10
  // counts as 1, so those rows give 10.38. A DIMDLI of zero is used as it is and puts the new line
  // on the base's.
  const Case cases[] = {{0.38, 2.0, 10.76}, {0.38, 1.0, 10.38}, {0.38, 0.0, 10.38}, {0.38, 1e-10, 10.38},
                        {0.38, -2.0, 10.38}, {0.0, 3.0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "DIMDLI " << c.dli << ", DIMSCALE " << c.scale);
    SetSpacing(c.dli, c.scale);
    auto tracker = RotatedNext(false);
    // A tracker that read the variables at the update would now use 5 * 5 = 25 and put the line at
    // y = 35.
    SetSpacing(5.0, 5.0);
    tracker->setValue(P(7, 0));
    EXPECT_TRUE(SamePoint(Rot(*tracker)->dimLinePoint(), P(7, c.lineY)));
  }
}

TEST_F(ElasticBaseline, Rotated_TheDimensionLineBesideOrOnTheBase) {
  struct Case {
    const char* name;
    bool isContinue;
    OdGePoint3d cursor, dimLine;
  };
  // A baseline line goes to the side of the base line away from the cursor: from y = 0 it lands at
  // 10.38, from y = 15 at 9.62. A cursor exactly on the base line counts as below it. Continue
  // ignores the spacing and stays at y = 10. The x always comes from the cursor.
  const Case cases[] = {
      {"baseline, cursor below the base line", false, P(7, 0), P(7, 10.38)},
      {"continue, cursor below the base line", true, P(7, 0), P(7, 10)},
      {"baseline, cursor above the base line", false, P(7, 15), P(7, 9.62)},
      {"baseline, cursor on the base line", false, P(3, 10), P(3, 10.38)},
      {"continue, cursor on the base line", true, P(3, 10), P(3, 10)},
      {"baseline, cursor off the plane", false, P(7, 0, 5), P(7, 10.38)},
      {"baseline, cursor on the shared point: a zero length", false, P(0, 0), P(0, 10.38)},
      {"continue, cursor on the shared point: a zero length", true, P(0, 0), P(0, 10)},
  };
  SetSpacing(0.38, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tracker = RotatedNext(c.isContinue);
    tracker->setValue(c.cursor);
    EXPECT_TRUE(SamePoint(Rot(*tracker)->dimLinePoint(), c.dimLine));
    // The measured point is the cursor unchanged, its height off the plane included, even where
    // only the dimension line is brought back into the plane.
    EXPECT_TRUE(SamePoint(Rot(*tracker)->xLine2Point(), c.cursor));
    EXPECT_TRUE(SamePoint(Rot(*tracker)->xLine1Point(), P(0, 0)));
    EXPECT_TRUE(Rot(*tracker)->isUsingDefaultTextPosition());
  }
}

TEST_F(ElasticBaseline, Rotated_AVerticalBase) {
  SetSpacing(0.38, 1.0);
  CKyElasticDimBaselineRotatedTracker tracker(nullptr, document(), Rotated(P(0, 0), P(0, 5), P(10, 5), OdaPI / 2.0),
                                              db(), false, P(10, 5));
  // With the base line at x = 10 the spacing runs along x, away from the cursor at x = 0, and the
  // cursor supplies only the y of 7.
  tracker.setValue(P(0, 7));
  EXPECT_TRUE(SamePoint(Rot(tracker)->dimLinePoint(), P(10.38, 7)));
}

// A series in a plane tilted about the X axis, on a base turned by 90 degrees in that plane: the
// foot of the cursor lies on the base's dimension line, in the plane, and the new line the spacing
// beyond it.
TEST_F(ElasticBaseline, Rotated_InATiltedPlane_TheFootLiesOnTheBaseLine) {
  SetSpacing(0.38, 1.0);
  const double t = OdaPI / 6.0;
  // The plane is turned by 30 degrees about X, so planeY comes out as (0, cos 30, sin 30). A foot
  // worked out in world XY would leave this plane.
  const OdGeVector3d normal(0, -std::sin(t), std::cos(t));
  const OdGeVector3d planeX = OdGeVector3d::kXAxis, planeY = normal.crossProduct(planeX);
  const OdGePoint3d shared = P(2, 0, 0);
  OdDbRotatedDimensionPtr next = Rotated(shared, shared + planeY * 4.0, shared, OdaPI / 2.0);
  next->setNormal(normal);
  CKyElasticDimBaselineRotatedTracker tracker(nullptr, document(), next, db(), false, shared + planeX * 10.0);
  // In plane coordinates from the shared point the cursor is at (-7, 3) and the base line at 10
  // along planeX. The foot is therefore (10, 3), and the spacing away from the cursor makes it
  // (10.38, 3).
  const OdGePoint3d cursor = shared - planeX * 7.0 + planeY * 3.0;
  tracker.setValue(cursor);
  EXPECT_TRUE(SamePoint(Rot(tracker)->dimLinePoint(), shared + planeX * 10.38 + planeY * 3.0));
  EXPECT_NEAR(3.0, Rot(tracker)->measurement(), 1e-9);
}

TEST_F(ElasticBaseline, Angular_TheKeptPointAndTheArcPoint) {
  struct Case {
    const char* name;
    bool isContinue, swap;
    OdGePoint3d cursor, x1, x2, arc;
  };
  const double r = 8.0;
  // The arc point lies at radius r on the bisector of the kept extension line and the cursor: 0
  // and -60 degrees give -30, 90 and 150 give 120. Baseline keeps the point that swap names.
  // Continue keeps the nearer one and ignores swap: (-5,-5) is equally far from both, so the first
  // stays though swap is true. A cursor on the centre has no direction of its own, yet the arc
  // point must still lie at radius r.
  const Case cases[] = {
      {"baseline keeps the first", false, false, Polar(10, 300), P(10, 0), Polar(10, 300), Polar(r, -30)},
      {"baseline swapped keeps the second", false, true, Polar(10, 150), Polar(10, 150), P(0, 10), Polar(r, 120)},
      {"continue, nearer the second", true, false, P(-3, 9), P(-3, 9), P(0, 10),
       Polar(r, 90.0 + (std::atan2(9.0, -3.0) * 180.0 / OdaPI - 90.0) / 2.0)},
      {"continue, at equal distances the first stays", true, true, P(-5, -5), P(10, 0), P(-5, -5), Polar(r, -67.5)},
      {"baseline, cursor on the centre, first kept", false, false, P(0, 0), P(10, 0), P(0, 0), Polar(r, 135)},
      {"baseline, cursor on the centre, second kept", false, true, P(0, 0), P(0, 0), P(0, 10), Polar(r, 157.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKyElasticDimBaselineAngularTracker tracker(nullptr, document(), ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5)),
                                                db(), c.isContinue, r, c.swap);
    tracker.setValue(c.cursor);
    EXPECT_TRUE(SamePoint(Ang(tracker)->xLine1Point(), c.x1));
    EXPECT_TRUE(SamePoint(Ang(tracker)->xLine2Point(), c.x2));
    EXPECT_TRUE(SamePoint(Ang(tracker)->arcPoint(), c.arc));
  }
}

// The continue tracker's choice is remembered from one update to the next.
TEST_F(ElasticBaseline, Angular_ContinueChoosesAtEveryUpdate) {
  CKyElasticDimBaselineAngularTracker tracker(nullptr, document(), ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5)),
                                              db(), true, 8.0, false);
  tracker.setValue(P(-3, 9));
  EXPECT_TRUE(SamePoint(Ang(tracker)->xLine2Point(), P(0, 10)));
  // This cursor is nearer (10,0), so the first point is kept now. The previous update had put the
  // cursor into that slot, so the point has to come back from the base's geometry and not from the
  // clone.
  tracker.setValue(P(9, -3));
  EXPECT_TRUE(SamePoint(Ang(tracker)->xLine1Point(), P(10, 0)));
  EXPECT_TRUE(SamePoint(Ang(tracker)->xLine2Point(), P(9, -3)));
}

TEST_F(ElasticBaseline, Ordinate_TheLeaderEndKeepsClearOfTheBase) {
  struct Case {
    bool usingX, isContinue;
    double cursor, leaderEnd;
  };
  // With a spacing of 1 around the base's leader end at 5, a cursor closer than that is pushed out
  // to 6 or 4 on its own side, and 5 itself goes to 4. Cursors at 8, 2 and 1 are far enough away
  // and stay. Continue follows the same rule here, unlike the rotated kind.
  const Case cases[] = {
      {true, false, 5.5, 6}, {true, false, 8, 8}, {true, false, 5, 4}, {true, false, 2, 2},
      {true, true, 5.5, 6},  {false, false, 5.5, 6}, {false, false, 4.5, 4}, {false, true, 1, 1},
  };
  SetSpacing(1.0, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.usingX ? "X datum" : "Y datum") << (c.isContinue ? ", continue" : "")
                                    << ", cursor at " << c.cursor);
    // The base measures the feature at 5 (x or y) with its leader ending at 5 too, 3 across.
    const OdGePoint3d base = c.usingX ? P(5, 0) : P(0, 5), baseEnd = c.usingX ? P(5, 3) : P(3, 5);
    OdDbOrdinateDimensionPtr next = Ordinate(base, baseEnd);
    if (c.usingX) next->useXAxis(); else next->useYAxis();
    CKyElasticDimBaselineOrdinateTracker tracker(nullptr, document(), next, db(), c.isContinue, base, baseEnd);
    // The -2 must not show up in the leader end, which keeps the base's 3 across. Only the
    // defining point takes the whole cursor.
    const OdGePoint3d cursor = c.usingX ? P(c.cursor, -2) : P(-2, c.cursor);
    tracker.setValue(cursor);
    EXPECT_TRUE(SamePoint(Ord(tracker)->leaderEndPoint(), c.usingX ? P(c.leaderEnd, 3) : P(3, c.leaderEnd)));
    EXPECT_TRUE(SamePoint(Ord(tracker)->definingPoint(), cursor));
  }
}

// A spacing that overflows (the drawing's variables set beyond what a prompt takes) places nothing:
// the clone stays where the last update put it and the update says it did not reach the point.
TEST_F(ElasticBaseline, ASpacingThatOverflows_LeavesTheCloneAndSaysSo) {
  // 3.75 * 1e308 is beyond the range of a double and becomes infinite.
  SetSpacing(3.75, 1e308);
  auto rotated = RotatedNext(false);
  const OdGePoint3d before = Rot(*rotated)->dimLinePoint();
  rotated->placeAt(P(7, 0));
  EXPECT_FALSE(rotated->reached());
  EXPECT_TRUE(SamePoint(Rot(*rotated)->dimLinePoint(), before));
  // The second point must still be the original one: the spacing has to be found unusable before
  // any part of the clone is changed.
  EXPECT_TRUE(SamePoint(Rot(*rotated)->xLine2Point(), P(5, 0)));
  // Continue puts its line on the base's and needs no spacing, so the same variables do not stop
  // it.
  auto continued = RotatedNext(true);
  continued->placeAt(P(7, 0));
  EXPECT_TRUE(continued->reached());

  OdDbOrdinateDimensionPtr next = Ordinate(P(5, 0), P(5, 3));
  next->useXAxis();
  CKyElasticDimBaselineOrdinateTracker ordinate(nullptr, document(), next, db(), false, P(5, 0), P(5, 3));
  ordinate.placeAt(P(8, -2));
  EXPECT_FALSE(ordinate.reached());
  EXPECT_TRUE(SamePoint(Ord(ordinate)->definingPoint(), P(5, 0)));

  SetSpacing(3.75, 1.0);
  auto sound = RotatedNext(false);
  sound->placeAt(P(7, 0));
  EXPECT_TRUE(sound->reached());
}

TEST_F(ElasticBaseline, Ordinate_InATurnedUcs) {
  SetSpacing(1.0, 1.0);
  // UCS x along world y: the X datum measures world y.
  SetUcs(P(0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  OdDbOrdinateDimensionPtr next = Ordinate(P(0, 5), P(-3, 5));
  CKyElasticDimBaselineOrdinateTracker tracker(nullptr, document(), next, db(), false, P(0, 5), P(-3, 5));
  // Along the UCS x axis the cursor is at 5.5 and the base's leader end at 5, so the spacing of 1
  // pushes the end to world y = 6.
  tracker.setValue(P(2, 5.5));
  EXPECT_TRUE(SamePoint(Ord(tracker)->leaderEndPoint(), P(-3, 6)));
}

TEST_F(ElasticBaseline, TheSeriesHolder_OwnsTheTrackerAndOneReferenceToTheDrawing) {
  OdDbDatabasePtr drawing = OdDbDatabase::createObject();
  // The count is taken on a drawing of the test's own and compared relatively, so just the
  // references added by the trackers matter.
  const long before = drawing->numRefs();
  OdSharedPtr<CKyElasticDimBaselineTracker> holder(new CKyElasticDimBaselineRotatedTracker(
      nullptr, document(), Rotated(P(0, 0), P(5, 0), P(5, 10)), drawing, false, P(5, 10)));
  EXPECT_EQ(before + 1, drawing->numRefs());
  holder->setValue(P(7, 0));
  EXPECT_EQ(ext()->GetDimension().get(), holder->m_pDimension.get());
  // The new tracker is built before the old one is destroyed. The old one then clears the
  // extension and gives back its reference, which leaves the count at one above the start.
  holder = new CKyElasticDimBaselineOrdinateTracker(nullptr, document(), Ordinate(P(5, 0), P(5, 3)), drawing, false,
                                                    P(5, 0), P(5, 3));
  EXPECT_TRUE(ext()->GetDimension().isNull());
  EXPECT_EQ(before + 1, drawing->numRefs());
  holder.reset();
  EXPECT_EQ(before, drawing->numRefs());
}
