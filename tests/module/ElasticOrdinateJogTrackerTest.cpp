// The ordinate preview's datum choice, and the two jogged previews: the jog line position (chord
// point, jog point, text at the cursor or at its default) and the jog point sliding in its band.
#include "DbArc.h"
#include "DbLine.h"
#include "ElasticKinds.h"

using namespace elastictest;

namespace {

class ElasticOrdinate : public ElasticFixture {};
class ElasticJogged : public ElasticFixture {
protected:
  // The cast is unchecked, so pass only trackers built on a large radial dimension. The pointer is
  // borrowed from the tracker and ends with it. It is the preview's own object, not the dimension
  // the test passed in.
  static OdDbRadialDimensionLarge* Clone(const CKyElasticDimTracker& t) {
    return static_cast<OdDbRadialDimensionLarge*>(t.m_pDimension.get());
  }
};

}  // namespace

// The expected axis follows from the cursor's offset to the defining point (0,0), not from the
// previous cursor: X is measured when the offset is longer in y, otherwise Y. So (2,3) gives X
// although the step from (3,3) ran along x, and the tie at (3,3) gives Y.
TEST_F(ElasticOrdinate, TheDatumFollowsTheDirectionTheCursorMovedIn) {
  struct Step {
    OdGePoint3d cursor;
    bool measuresX;
  };
  struct Case {
    const char* name;
    bool fixed, startX;
    std::vector<Step> path;
  };
  // The fixed paths use cursors for which a free preview would choose the other axis, such as
  // (3,2) for X and (2,3) for Y, so a flag that is ignored shows up.
  const std::vector<Case> cases = {
      {"free", false, true, {{P(3, 3), false}, {P(2, 3), true}, {P(3, 2), false}, {P(-3, -2), false}, {P(0, -1), true}}},
      {"fixed on X", true, true, {{P(3, 2), true}, {P(9, 0), true}}},
      {"fixed on Y", true, false, {{P(2, 3), false}, {P(0, 9), false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbOrdinateDimensionPtr dim = Ordinate(P(0, 0), P(1, 1));
    // Set before the tracker is built, because a fixed preview has to keep the axis it starts
    // with.
    if (c.startX) dim->useXAxis(); else dim->useYAxis();
    CKyElasticDimOrdinateTracker tracker(nullptr, document(), dim, c.fixed);
    for (const Step& step : c.path) {
      tracker.setValue(step.cursor);
      const OdDbOrdinateDimension* clone = static_cast<OdDbOrdinateDimension*>(tracker.m_pDimension.get());
      EXPECT_EQ(step.measuresX, clone->isUsingXAxis()) << "at " << step.cursor.x << ", " << step.cursor.y;
      // Holds for the fixed cases too: the flag freezes the axis, not the leader.
      EXPECT_TRUE(SamePoint(clone->leaderEndPoint(), step.cursor));
    }
  }
}

TEST_F(ElasticOrdinate, TheDirectionIsReadInTheWorkingPlane) {
  // UCS x is world y and UCS y is world -x. The cursor (2,3) becomes (3,-2) there, longer in x, so
  // Y is measured; read in world coordinates it would give X.
  SetUcs(P(0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  CKyElasticDimOrdinateTracker tracker(nullptr, document(), Ordinate(P(0, 0), P(1, 1)), false);
  tracker.setValue(P(2, 3, 4));
  const OdDbOrdinateDimension* clone = static_cast<OdDbOrdinateDimension*>(tracker.m_pDimension.get());
  EXPECT_TRUE(clone->isUsingYAxis());
  // The leader end keeps the world coordinates, including the height 4.
  EXPECT_TRUE(SamePoint(clone->leaderEndPoint(), P(2, 3, 4)));
}

// One tracker walks the whole path, so the order matters: the centre step expects what the step
// before it left. The chord is the centre plus 100 along the cursor's direction and the jog is
// midway to the override centre, so chord (0,100) gives ((60 + 0) / 2, (0 + 100) / 2) = (30,50).
TEST_F(ElasticJogged, JogLine_ChordJogAndTextAlongACursorPath) {
  struct Step {
    const char* name;
    OdGePoint3d cursor, chord, jog;
    bool textAtCursor;
    OdGePoint3d text;
  };
  const Step path[] = {
      {"between chord point and jog line", P(90, 0), P(100, 0), P(80, 0), true, P(90, 0)},
      {"beyond the chord point", P(200, 0), P(100, 0), P(80, 0), false, OdGePoint3d()},
      {"on the centre: nothing changes", P(0, 0), P(100, 0), P(80, 0), false, OdGePoint3d()},
      {"above the centre", P(0, 50), P(0, 100), P(30, 50), false, OdGePoint3d()},
      {"inside, towards the top", P(0, 95), P(0, 100), P(30, 50), true, P(0, 95)},
  };
  CKyElasticDimRadialLargeTracker tracker(nullptr, document(), Jogged(), OdDbCurvePtr(Circle(P(0, 0), 100.0)));
  for (const Step& step : path) {
    SCOPED_TRACE(step.name);
    tracker.setValue(step.cursor);
    EXPECT_TRUE(SamePoint(Clone(tracker)->chordPoint(), step.chord));
    EXPECT_TRUE(SamePoint(Clone(tracker)->jogPoint(), step.jog));
    EXPECT_EQ(step.textAtCursor, !Clone(tracker)->isUsingDefaultTextPosition());
    // Steps with the text at its default leave their text point empty, so there is nothing to
    // compare.
    if (step.textAtCursor) {
      EXPECT_TRUE(SamePoint(Clone(tracker)->textPosition(), step.text));
    }
  }
}

TEST_F(ElasticJogged, JogLine_ACursorOnTheCentreFirst_ChangesNothingAndDrawsNothing) {
  OdDbRadialDimensionLargePtr dim = Jogged();
  CKyElasticDimRadialLargeTracker tracker(nullptr, document(), dim, OdDbCurvePtr(Circle(P(3, 4), 100.0)));
  // The constructor already puts the curve's centre into the clone, before any cursor arrives.
  EXPECT_TRUE(SamePoint(Clone(tracker)->center(), P(3, 4)));
  // A cursor on the centre gives no direction for the chord point, so the update must stop before
  // it changes, draws or hands over anything.
  tracker.setValue(P(3, 4));
  EXPECT_EQ(0u, Drawn(tracker));
  EXPECT_TRUE(ext()->GetDimension().isNull());
  // Still the chord point of Jogged(), which is not on the circle around (3,4): only an update
  // with a usable cursor computes it anew.
  EXPECT_TRUE(SamePoint(Clone(tracker)->chordPoint(), P(100, 0)));
  EXPECT_TRUE(SamePoint(dim->center(), P(0, 0)));
}

TEST_F(ElasticJogged, JogLine_TheMeasuredCurve) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(P(1, 2));
  arc->setRadius(7.0);
  arc->setStartAngle(0.5);
  arc->setEndAngle(2.0);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(P(5, 5));
  struct Case {
    const char* name;
    OdDbCurvePtr curve;
    OdGePoint3d center;
    double radius;
    bool bounded;
  };
  const Case cases[] = {
      {"arc", OdDbCurvePtr(arc), P(1, 2), 7.0, true},
      {"circle", OdDbCurvePtr(Circle(P(-4, 0), 3.0)), P(-4, 0), 3.0, false},
      {"line", OdDbCurvePtr(line), P(0, 0), 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKyElasticDimRadialLargeTracker tracker(nullptr, document(), Jogged(), c.curve);
    EXPECT_TRUE(SamePoint(tracker.getCenter(), c.center));
    EXPECT_EQ(c.radius, tracker.getRadius());
    EXPECT_TRUE(tracker.getNormal().isEqualTo(OdGeVector3d::kZAxis));
    const OdGeCircArc3d geArc = tracker.getGeArc();
    if (c.radius > 0.0) {
      EXPECT_TRUE(SamePoint(geArc.center(), c.center));
      EXPECT_EQ(c.radius, geArc.radius());
    }
    // Only an arc has ends to carry over. The expected points come from the local arc and not from
    // c.curve, so a second bounded case would need its own.
    if (c.bounded) {
      OdGePoint3d start, end;
      arc->getStartPoint(start);
      arc->getEndPoint(end);
      EXPECT_TRUE(SamePoint(geArc.startPoint(), start));
      EXPECT_TRUE(SamePoint(geArc.endPoint(), end));
    }
  }
}

namespace {

// What the jog line step leaves with the cursor at (200,0): chord (100,0), jog (80,0), the text at
// its default position.
OdDbRadialDimensionLargePtr AfterTheJogLineStep() {
  OdDbRadialDimensionLargePtr dim = Jogged();
  dim->useDefaultTextPosition();
  return dim;
}

}  // namespace

// The jog point is the cursor dropped onto the centre-chord line: (70,5) gives (70,0). The text
// place is remembered from the start, midway between jog and chord, (80 + 100) / 2 = 90. At jog 95
// that place is no longer between jog and chord, so the text goes to 95; at jog 65 it returns to
// 90. The steps build on each other.
TEST_F(ElasticJogged, JogPoint_SlidesWithinItsBand_TheTextStaysBetweenChordAndJog) {
  struct Step {
    const char* name;
    OdGePoint3d cursor, jog, text;
  };
  struct Case {
    const char* name;
    bool userText;
    std::vector<Step> path;
  };
  const std::vector<Case> cases = {
      {"text at its default position",
       false,
       {{"the first update places the text midway", P(70, 5), P(70, 0), P(90, 0)},
        {"beyond the remembered text", P(95, 3), P(95, 0), P(95, 0)},
        {"outside the band: nothing changes", P(50, 0), P(95, 0), P(95, 0)},
        {"back inside", P(65, -4), P(65, 0), P(90, 0)}}},
      {"text placed by the user at (85,0)",
       true,
       {{"the text stays", P(70, 5), P(70, 0), P(85, 0)}, {"the text goes to the jog", P(95, 3), P(95, 0), P(95, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbRadialDimensionLargePtr dim = AfterTheJogLineStep();
    if (c.userText) {
      // Done before the tracker is built, so that (85,0) is the place it remembers instead of the
      // midpoint.
      dim->useSetTextPosition();
      dim->setTextPosition(P(85, 0));
    }
    CKyElasticDimRadialJogTracker tracker(nullptr, document(), dim, P(200, 0));
    EXPECT_TRUE(SamePoint(tracker.getJogPoint(), P(80, 0)));
    for (const Step& step : c.path) {
      SCOPED_TRACE(step.name);
      tracker.setValue(step.cursor);
      EXPECT_TRUE(SamePoint(tracker.getJogPoint(), step.jog));
      EXPECT_TRUE(SamePoint(tracker.getTextPosition(), step.text));
    }
    // The updates moved only the preview's copy; the dimension of the command keeps its jog point.
    EXPECT_TRUE(SamePoint(dim->jogPoint(), P(80, 0)));
  }
}

// A jog line parallel to the centre-chord line, or of no length, crosses neither that line nor the
// jog's own line: there is no band and no text place, and the preview stays as it was.
TEST_F(ElasticJogged, JogPoint_WithoutCrossings_KeepsThePreviousState) {
  struct Case {
    const char* name;
    double jogAngle;
    OdGePoint3d jogLinePoint;
  };
  const Case cases[] = {
      {"jog angle 0", 0.0, P(200, 0)},
      {"jog line point on the chord point", OdaPI / 4.0, P(100, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one ext object, so it is cleared to keep the null check below from seeing
    // what an earlier case left.
    ext()->reset();
    OdDbRadialDimensionLargePtr dim = AfterTheJogLineStep();
    dim->setJogAngle(c.jogAngle);
    CKyElasticDimRadialJogTracker tracker(nullptr, document(), dim, c.jogLinePoint);
    tracker.setValue(P(70, 5));
    // The cursor (70,5) moves the jog to (70,0) when there is a band, so an unchanged (80,0) shows
    // that the update gave up.
    EXPECT_TRUE(SamePoint(tracker.getJogPoint(), P(80, 0)));
    EXPECT_TRUE(tracker.m_pDimension->isUsingDefaultTextPosition());
    EXPECT_TRUE(ext()->GetDimension().isNull());
  }
}
