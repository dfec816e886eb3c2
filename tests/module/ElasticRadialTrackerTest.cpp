// The radius and diameter preview: chord points on the circle towards the cursor, the text at the
// cursor dropped onto the working plane, DIMTMOVE, the cursor on the centre, and circles that the
// working plane's Z axis cannot reach.
#include "ElasticKinds.h"
#include <cmath>

using namespace elastictest;

namespace {

class ElasticRadial : public ElasticFixture {
protected:
  using Tracker = CKyElasticDimRadialDiameterTracker;

  static OdDbDimensionPtr Dimension(bool diameter, OdInt16 tmove, bool dimupt) {
    OdDbDimensionPtr dim;
    if (diameter) {
      OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
      d->setChordPoint(P(0, 5));
      d->setFarChordPoint(P(0, -5));
      dim = d;
    } else {
      OdDbRadialDimensionPtr r = OdDbRadialDimension::createObject();
      r->setChordPoint(P(0, 5));
      dim = r;
    }
    dim->setDimtmove(tmove);
    dim->setDimupt(dimupt);
    return dim;
  }
  static OdGePoint3d FarChord(const Tracker& t) {
    return OdDbDiametricDimension::cast(t.m_pDimension.get())->farChordPoint();
  }
};

}  // namespace

TEST_F(ElasticRadial, ChordPointsAndText_FollowTheCursor) {
  struct Case {
    const char* name;
    bool diameter;
    OdInt16 tmove;
    OdGePoint3d cursor, chord, farChord, text;
  };
  const Case cases[] = {
      {"diameter, cursor above the plane", true, 0, P(10, 0, 3), P(5, 0), P(-5, 0), P(10, 0)},
      {"radius, cursor above the plane", false, 0, P(10, 0, 3), P(5, 0), P(0, 0), P(10, 0)},
      {"radius, oblique cursor", false, 0, P(6, 8), P(3, 4), P(0, 0), P(6, 8)},
      {"diameter, cursor on the centre", true, 0, P(0, 0), P(5, 0), P(-5, 0), P(2.5, 0)},
      {"diameter, cursor above the centre", true, 0, P(0, 0, 4), P(5, 0), P(-5, 0), P(2.5, 0)},
      {"DIMTMOVE 1: only the text moves", true, 1, P(10, 0, 3), P(0, 5), P(0, -5), P(10, 0)},
      {"DIMTMOVE 2: only the text moves", false, 2, P(10, 0, 3), P(0, 5), P(0, 0), P(10, 0)},
  };
  for (const Case& c : cases) {
    for (bool dimupt : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (dimupt ? ", DIMUPT on" : ", DIMUPT off"));
      Tracker tracker(nullptr, document(), Dimension(c.diameter, c.tmove, dimupt), P(0, 0), 5.0,
                      OdGeVector3d::kZAxis, nullptr);
      tracker.setValue(c.cursor);
      EXPECT_TRUE(SamePoint(tracker.getChordPoint(), c.chord));
      if (c.diameter) {
        EXPECT_TRUE(SamePoint(FarChord(tracker), c.farChord));
      }
      EXPECT_TRUE(SamePoint(tracker.m_pDimension->dimensionData().userTextPosition, c.text));
      EXPECT_EQ(dimupt, !tracker.m_pDimension->isUsingDefaultTextPosition());
      EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, c.cursor));
    }
  }
}

TEST_F(ElasticRadial, TransformDimensionToDefault_TurnsDimtmove2Into0Only) {
  const std::pair<OdInt16, OdInt16> cases[] = {{0, 0}, {1, 1}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "DIMTMOVE " << c.first);
    Tracker tracker(nullptr, document(), Dimension(false, c.first, false), P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr);
    tracker.transformDimensionToDefault();
    EXPECT_EQ(c.second, tracker.m_pDimension->dimtmove());
  }
}

// What the radius command does on Enter: the preview settles at its chord point, now moving it.
TEST_F(ElasticRadial, AfterTheDefault_TheChordPointMovesAgain) {
  Tracker tracker(nullptr, document(), Dimension(false, 2, false), P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr);
  tracker.setValue(P(10, 0));
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 5)));
  tracker.transformDimensionToDefault();
  tracker.setValue(tracker.getChordPoint());
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 5)));
  tracker.setValue(P(-10, 0));
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(-5, 0)));
}

TEST_F(ElasticRadial, GetChordPoint_OfAnotherClassIsTheOrigin) {
  Tracker tracker(nullptr, document(), Rotated(P(1, 1), P(5, 1), P(3, 3)), P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr);
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 0)));
  EXPECT_THROW(tracker.setValue(P(10, 0)), OdError_NotThatKindOfClass);
}

// A circle standing in the YZ plane, seen from a UCS whose Z axis lies in that plane: no point of
// the circle lies along the Z axis from the cursor, so the preview keeps what it had.
TEST_F(ElasticRadial, ACircleParallelToTheWorkingPlaneZ_KeepsThePreviousState) {
  Tracker tracker(nullptr, document(), Dimension(true, 0, true), P(0, 0), 5.0, OdGeVector3d::kXAxis, nullptr);
  tracker.setValue(P(3, 4));
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 5)));
  EXPECT_TRUE(SamePoint(FarChord(tracker), P(0, -5)));
  EXPECT_TRUE(tracker.m_pDimension->isUsingDefaultTextPosition());
  EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, P(0, 0)));
  EXPECT_TRUE(ext()->GetDimension().isNull());
  EXPECT_EQ(0u, Drawn(tracker));
}

// The same circle seen from a UCS standing in the YZ plane: the cursor, dropped onto that plane,
// is on the circle's plane already.
TEST_F(ElasticRadial, ACircleInATurnedUcs_TakesTheCursorDroppedOntoTheUcs) {
  SetUcs(P(0, 0), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  Tracker tracker(nullptr, document(), Dimension(true, 0, true), P(0, 0), 5.0, OdGeVector3d::kXAxis, nullptr);
  tracker.setValue(P(7, 0, 10));
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 0, 5)));
  EXPECT_TRUE(SamePoint(FarChord(tracker), P(0, 0, -5)));
  EXPECT_TRUE(SamePoint(tracker.m_pDimension->textPosition(), P(0, 0, 10)));
  tracker.setValue(P(7, 0, 0));
  EXPECT_TRUE(SamePoint(tracker.getChordPoint(), P(0, 5, 0)));
}

// A circle tilted against the UCS, the cursor snapped to its centre: the chord point goes along the
// UCS X axis as far as the circle's plane allows, so it stays on the circle and the far chord point
// opposite; the text sits halfway out along the same direction.
TEST_F(ElasticRadial, ACursorOnTheCentreOfATiltedCircle_KeepsTheChordPointOnTheCircle) {
  struct Case {
    const char* name;
    OdGeVector3d normal;
    OdGePoint3d center, cursor;
  };
  const double t = OdaPI / 4.0;
  const Case cases[] = {
      {"tilted about the UCS Y axis", OdGeVector3d(std::sin(t), 0, std::cos(t)), P(0, 0, 0), P(0, 0, 0)},
      {"tilted about Y, centre above the UCS", OdGeVector3d(std::sin(t), 0, std::cos(t)), P(1, 2, 3), P(1, 2, 3)},
      {"tilted about both axes", OdGeVector3d(1, 2, 3).normal(), P(0, 0, 0), P(0, 0, -2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tracker tracker(nullptr, document(), Dimension(true, 0, false), c.center, 5.0, c.normal, nullptr);
    tracker.setValue(c.cursor);
    const OdGeVector3d along = OdGeVector3d::kXAxis.orthoProject(c.normal).normal();
    EXPECT_TRUE(SamePoint(tracker.getChordPoint(), c.center + along * 5.0));
    EXPECT_TRUE(SamePoint(FarChord(tracker), c.center - along * 5.0));
    EXPECT_TRUE(SamePoint(tracker.m_pDimension->dimensionData().userTextPosition, c.center + along * 2.5));
  }
}
