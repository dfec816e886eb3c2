// The preview base: the clone, the preview gate and the placement entry, the hand-over to the
// running command's dimension extension, the alternative point, drawing, and the simple kinds.
#include "DbDimStyleTableRecord.h"
#include "ElasticKinds.h"
#include "KyAnnotation.h"
#include "KyElasticDimPreviewTracker.h"
#include <cmath>

using namespace elastictest;

namespace {

// Checks what the preview trackers share: they work on a clone of the dimension they are given,
// and an update moves that clone and hands it to the running command's extension. setValue obeys
// the preview setting while placeAt does not, and destroying a tracker empties the extension. The
// tests over every moving kind build their trackers from a table of cases and compare one probe
// point per kind; the rest build single kinds directly. As the extension and the preview setting
// are shared between trackers, loops reset them before the next case.
class ElasticBase : public ElasticFixture {};

// Use this only where the clone is an aligned dimension, since the cast yields null for another
// class.
OdGePoint3d alignedLine(const CKyElasticDimTracker& t) {
  return OdDbAlignedDimension::cast(t.m_pDimension.get())->dimLinePoint();
}

// Gives a new dimension on every call, in no drawing, so a case can change it without touching the
// next one.
OdDbAlignedDimensionPtr alignedDimension() {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setXLine2Point(P(10, 0));
  dim->setDimLinePoint(P(5, 3));
  return dim;
}

}  // namespace

TEST_F(ElasticBase, EveryKind_PreviewsOn_MovesItsCloneOnly_AndHandsTheCloneOver) {
  for (const KindCase& kind : EveryMovingKind()) {
    SCOPED_TRACE(kind.name);
    // Without this the clone of the previous kind could still be in the extension when the next
    // case begins.
    ext()->reset();
    OdDbDimensionPtr held = kind.dimension();
    const OdGePoint3d before = kind.probe(held.get());
    std::unique_ptr<CKyElasticDimTracker> tracker = kind.make(document(), db(), held);
    // This must hold before the points are compared: with a shared object the update would move
    // the held dimension as well.
    ASSERT_NE(held.get(), tracker->m_pDimension.get());
    tracker->setValue(kind.cursor);
    EXPECT_FALSE(SamePoint(kind.probe(tracker->m_pDimension.get()), before));
    EXPECT_TRUE(SamePoint(kind.probe(held.get()), before));
    // The pointers are compared, not the geometry: the extension gets the clone itself, so the
    // command sees later updates too.
    EXPECT_EQ(ext()->GetDimension().get(), tracker->m_pDimension.get());
  }
}

TEST_F(ElasticBase, EveryKind_PreviewsOff_LeavesTheClone_PlaceAtStillPutsItAtThePoint) {
  SetPreview(false);
  for (const KindCase& kind : EveryMovingKind()) {
    SCOPED_TRACE(kind.name);
    ext()->reset();
    OdDbDimensionPtr held = kind.dimension();
    const OdGePoint3d before = kind.probe(held.get());
    std::unique_ptr<CKyElasticDimTracker> tracker = kind.make(document(), db(), held);
    // Taken from the clone and not from the held dimension, so that the check below concerns only
    // what happens after construction.
    const OdGePoint3d built = kind.probe(tracker->m_pDimension.get());
    tracker->setValue(kind.cursor);
    EXPECT_TRUE(SamePoint(kind.probe(tracker->m_pDimension.get()), built));
    EXPECT_TRUE(ext()->GetDimension().isNull());

    tracker->placeAt(kind.cursor);
    EXPECT_FALSE(SamePoint(kind.probe(tracker->m_pDimension.get()), built));
    EXPECT_EQ(ext()->GetDimension().get(), tracker->m_pDimension.get());
    // Placing a point does not switch previews on: the tracker is as disabled afterwards as
    // before, though its clone has moved and been handed over.
    EXPECT_FALSE(tracker->isEnabled());
    EXPECT_TRUE(SamePoint(kind.probe(held.get()), before));
  }
}

TEST_F(ElasticBase, PlaceAt_GivesTheSameCloneAsACursorUpdate) {
  for (const KindCase& kind : EveryMovingKind()) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<CKyElasticDimTracker> followed = kind.make(document(), db(), kind.dimension());
    followed->setValue(kind.cursor);
    // Previews are off from before the second tracker is built, so its result can come from
    // placeAt alone. They are turned on again before the next kind, whose followed tracker needs
    // them.
    SetPreview(false);
    std::unique_ptr<CKyElasticDimTracker> placed = kind.make(document(), db(), kind.dimension());
    placed->placeAt(kind.cursor);
    SetPreview(true);
    EXPECT_TRUE(SamePoint(kind.probe(placed->m_pDimension.get()), kind.probe(followed->m_pDimension.get())));
    EXPECT_TRUE(SamePoint(placed->m_pDimension->textPosition(), followed->m_pDimension->textPosition()));
  }
}

TEST_F(ElasticBase, Destruction_ClearsTheExtensionWhateverItHolds) {
  {
    CKyElasticDimAlignedTracker tracker(nullptr, document(), alignedDimension());
    tracker.setValue(P(1, 2));
    // Replaces the tracker's own clone with a foreign dimension, so the check after the block
    // shows that the destructor does not compare before it clears.
    ext()->SetDimension(OdDbEntityPtr(AppendedDimension()));
  }
  EXPECT_TRUE(ext()->GetDimension().isNull());
}

TEST_F(ElasticBase, NoRunningCommand_TheCursorIsUsedAndNothingIsHandedOver) {
  document()->GetCommandManager()->Pop();
  {
    CKyElasticDimAlignedTracker tracker(nullptr, document(), alignedDimension());
    tracker.setValue(P(4, 9));
    EXPECT_TRUE(SamePoint(alignedLine(tracker), P(4, 9)));
  }
  EXPECT_TRUE(ext()->GetDimension().isNull());
  // A null entry on the command stack is a different state from an empty stack, and the tracker
  // has to treat it the same way: no extension is used and the cursor places the line.
  document()->GetCommandManager()->Push(nullptr);
  CKyElasticDimAlignedTracker tracker(nullptr, document(), alignedDimension());
  tracker.setValue(P(4, 9));
  EXPECT_TRUE(SamePoint(alignedLine(tracker), P(4, 9)));
}

TEST_F(ElasticBase, AltPoint_ReplacesTheCursorOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    bool service, activeForThisDrawing, shownInDrawing, useAlt;
    bool altUsed;
  };
  // The first row meets all four conditions and each row after it breaks just one, so a condition
  // that is no longer tested shows up as one failing row.
  const Case cases[] = {
      {"all hold", true, true, true, true, true},
      {"no service", false, true, true, true, false},
      {"service inactive for the drawing", true, false, true, true, false},
      {"shown dimension outside any drawing", true, true, false, true, false},
      {"alternative point not asked for", true, true, true, false, false},
  };
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bounding boxes made for the other drawing leave the service present but inactive for this
    // one.
    BoundingBoxes boxes(c.activeForThisDrawing ? db() : other.get());
    SetKyDimBoundingBoxes(c.service ? &boxes : nullptr);
    CKyElasticDimAlignedTracker tracker(nullptr, document(), alignedDimension());
    // The extension holds the dimension shown before this update. The second branch puts in one
    // that was never added to a drawing.
    ext()->SetDimension(c.shownInDrawing ? OdDbEntityPtr(AppendedDimension())
                                         : OdDbEntityPtr(OdDbRotatedDimension::createObject()));
    ext()->setAltPoint(c.useAlt, P(40, 50));
    tracker.setValue(P(4, 9));
    EXPECT_TRUE(SamePoint(alignedLine(tracker), c.altUsed ? P(40, 50) : P(4, 9)));
    // The recorded point is the one really used, so it follows the alternative point and not the
    // raw cursor.
    EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, c.altUsed ? P(40, 50) : P(4, 9)));
    // The service is a local object of this pass, so the global pointer must be cleared before it
    // goes out of scope.
    SetKyDimBoundingBoxes(nullptr);
  }
}

TEST_F(ElasticBase, Drawing_WhichKindsDrawBeforeTheirFirstUpdate) {
  MarkerTracker inner;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CKyElasticDimTracker>()> make;
    bool drawsAtOnce;
  };
  using Tracker = std::unique_ptr<CKyElasticDimTracker>;
  CKyDocument* doc = document();
  // The kinds that leave the dimension as it is or move only its text have something to show at
  // once. The others draw nothing until a point has placed them, and that silence covers the inner
  // tracker as well.
  const std::vector<Case> cases = {
      {"unchanged", [&] { return Tracker(new CKyElasticDimPreviewTracker(&inner, doc, alignedDimension())); }, true},
      {"text position", [&] { return Tracker(new CKyElasticDimPosTracker(&inner, doc, alignedDimension())); }, true},
      {"angular", [&] {
         return Tracker(new CKyElasticDimAngularTracker(&inner, doc, ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5)), true));
       }, true},
      {"aligned", [&] { return Tracker(new CKyElasticDimAlignedTracker(&inner, doc, alignedDimension())); }, false},
      {"radius", [&] {
         OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
         d->setChordPoint(P(5, 0));
         return Tracker(new CKyElasticDimRadialDiameterTracker(&inner, doc, d, P(0, 0), 5.0, OdGeVector3d::kZAxis, nullptr));
       }, false},
      {"jogged", [&] {
         return Tracker(new CKyElasticDimRadialLargeTracker(&inner, doc, Jogged(), OdDbCurvePtr(Circle(P(0, 0), 100.0))));
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPreview(false);
    Tracker tracker = c.make();
    const size_t first = Drawn(*tracker);
    EXPECT_EQ(c.drawsAtOnce, first > 0);
    tracker->setValue(P(30, 40));
    // With previews off an update does not count as the first one: the kinds that wait still draw
    // nothing, the others draw as much as before.
    EXPECT_EQ(first, Drawn(*tracker));
    SetPreview(true);
    tracker->setValue(P(30, 40));
    OdGiRecorder recorder;
    recorder.draw(tracker.get());
    // At least one primitive comes from the clone besides the inner marker.
    ASSERT_GT(recorder.primitives().size(), 1u);
    // The inner tracker comes last.
    EXPECT_TRUE(SamePoint(recorder.primitives().back().points[0], P(-1, -1)));
  }
}

TEST_F(ElasticBase, NullDimension_DrawsOnlyTheInnerTracker) {
  MarkerTracker inner;
  CKyElasticDimPreviewTracker tracker(&inner, document(), OdDbDimensionPtr());
  EXPECT_TRUE(tracker.m_pDimension.isNull());
  // The single primitive is the marker's. It is drawn without any update, so a missing dimension
  // does not make the inner tracker wait.
  EXPECT_EQ(1u, Drawn(tracker));
}

TEST_F(ElasticBase, Aligned_FollowsTheCursor_TextFollowsWithDimuptOnly) {
  for (bool dimupt : {false, true}) {
    SCOPED_TRACE(dimupt ? "DIMUPT on" : "DIMUPT off");
    OdDbAlignedDimensionPtr dim = alignedDimension();
    dim->setDimupt(dimupt);
    CKyElasticDimAlignedTracker tracker(nullptr, document(), dim);
    EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, P(0, 0)));
    tracker.setValue(P(3, 8));
    // The second update replaces the first completely; a tracker that added up movements would not
    // end at (6,-4).
    tracker.setValue(P(6, -4));
    EXPECT_TRUE(SamePoint(alignedLine(tracker), P(6, -4)));
    EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, P(6, -4)));
    EXPECT_EQ(dimupt, !tracker.m_pDimension->isUsingDefaultTextPosition());
    if (dimupt) {
      EXPECT_TRUE(SamePoint(tracker.m_pDimension->textPosition(), P(6, -4)));
    }
    SetPreview(false);
    tracker.setValue(P(9, 9));
    // An ignored update must leave the recorded point alone too, or it would no longer match the
    // clone.
    EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, P(6, -4)));
    // The next pass builds its tracker under this setting and would have its updates ignored if
    // previews stayed off.
    SetPreview(true);
  }
}

TEST_F(ElasticBase, Unchanged_NeverChangesTheCloneNorHandsItOver) {
  OdDbAlignedDimensionPtr dim = alignedDimension();
  dim->setDimupt(true);
  {
    CKyElasticDimPreviewTracker tracker(nullptr, document(), dim);
    tracker.setValue(P(7, 7));
    tracker.placeAt(P(8, 8));
    EXPECT_TRUE(SamePoint(alignedLine(tracker), P(5, 3)));
    EXPECT_TRUE(tracker.m_pDimension->isUsingDefaultTextPosition());
    EXPECT_TRUE(ext()->GetDimension().isNull());
    // The tracker has handed nothing over itself, so something is put in for its destructor to
    // clear: this kind empties the extension as well.
    ext()->SetDimension(OdDbEntityPtr(dim));
  }
  EXPECT_TRUE(ext()->GetDimension().isNull());
}

// The dimension line goes with the text only where the text carries it (DIMTMOVE 0).
TEST_F(ElasticBase, TextPosition_IsUserPositionedAtTheCursorWhateverDimupt) {
  for (const auto& c : {std::make_pair(0, P(2, 9)), std::make_pair(2, P(5, 3))}) {
    SCOPED_TRACE(c.first);
    OdDbRotatedDimensionPtr dim = Rotated(P(0, 0), P(10, 0), P(5, 3));
    // DIMUPT off keeps the text at its default place in the aligned preview. Here the text is what
    // the cursor moves, so it must be user positioned all the same.
    dim->setDimupt(false);
    dim->setDimtmove(static_cast<OdInt16>(c.first));
    CKyElasticDimPosTracker tracker(nullptr, document(), dim);
    tracker.setValue(P(2, 9));
    EXPECT_FALSE(tracker.m_pDimension->isUsingDefaultTextPosition());
    EXPECT_TRUE(SamePoint(tracker.m_pDimension->textPosition(), P(2, 9)));
    EXPECT_TRUE(SamePoint(OdDbRotatedDimension::cast(tracker.m_pDimension.get())->dimLinePoint(), c.second));
  }
}

TEST_F(ElasticBase, Angular_ACursorOnAnExtensionLineEndKeepsTheArcPoint) {
  OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::createObject();
  twoLine->setXLine1Start(P(0, 0));
  twoLine->setXLine1End(P(10, 0));
  twoLine->setXLine2Start(P(0, 0));
  twoLine->setXLine2End(P(0, 10));
  twoLine->setArcPoint(P(5, 5));
  struct Case {
    const char* name;
    OdDbDimensionPtr dim;
    OdGePoint3d cursor;
    OdGePoint3d arcPoint;
  };
  const OdDbDimensionPtr threePoint = ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5));
  // An arc point on the end of an extension line is refused and the old (5,5) stays, for both
  // classes of angular dimension and either line. The dimensions are shared between rows, which
  // works because trackers move only their clones.
  const Case cases[] = {
      {"two-line, on the first line's end", twoLine, P(10, 0), P(5, 5)},
      {"two-line, on the second line's end", twoLine, P(0, 10), P(5, 5)},
      {"two-line, elsewhere", twoLine, P(6, 2), P(6, 2)},
      {"three-point, on the first point", threePoint, P(10, 0), P(5, 5)},
      {"three-point, on the second point", threePoint, P(0, 10), P(5, 5)},
      {"three-point, elsewhere", threePoint, P(2, 6), P(2, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKyElasticDimAngularTracker tracker(nullptr, document(), c.dim, false);
    tracker.setValue(c.cursor);
    const OdGePoint3d arc = OdDb2LineAngularDimension::cast(tracker.m_pDimension.get()).isNull()
                                ? OdDb3PointAngularDimension::cast(tracker.m_pDimension.get())->arcPoint()
                                : OdDb2LineAngularDimension::cast(tracker.m_pDimension.get())->arcPoint();
    EXPECT_TRUE(SamePoint(arc, c.arcPoint));
    // The refusal concerns the arc point alone: the update still counts, records the cursor and
    // hands the clone over.
    EXPECT_TRUE(SamePoint(tracker.m_lastUpdatePoint, c.cursor));
    EXPECT_EQ(ext()->GetDimension().get(), tracker.m_pDimension.get());
  }
}

// The cursor places the text alone; the arc goes with it only where the text carries it (DIMTMOVE 0),
// on the side the arc point chose.
TEST_F(ElasticBase, Angular_TextOnly_MovesTheTextAndNotTheArc) {
  for (const auto& c : {std::make_pair(0, P(12, 12)), std::make_pair(2, P(5, 5))}) {
    SCOPED_TRACE(c.first);
    OdDbDimensionPtr dim = ThreePoint(P(0, 0), P(10, 0), P(0, 10), P(5, 5));
    dim->setDimtmove(static_cast<OdInt16>(c.first));
    CKyElasticDimAngularTracker tracker(nullptr, document(), dim, true);
    // In this mode the text is user positioned from construction on, before any cursor has
    // arrived.
    EXPECT_FALSE(tracker.m_pDimension->isUsingDefaultTextPosition());
    tracker.setValue(P(12, 12));
    EXPECT_TRUE(SamePoint(tracker.m_pDimension->textPosition(), P(12, 12)));
    EXPECT_TRUE(SamePoint(OdDb3PointAngularDimension::cast(tracker.m_pDimension.get())->arcPoint(), c.second));
  }
}

TEST_F(ElasticBase, AnnotativeStyle_MakesTheCloneAnnotative_TheHeldDimensionStaysAsItWas) {
  OdDbObjectId styleId = db()->dimstyle();
  for (bool annotative : {false, true}) {
    SCOPED_TRACE(annotative ? "annotative style" : "plain style");
    // The style is changed before the tracker is built, as the clone is already expected to be
    // annotative without an update.
    CKyObjectAnnotationContext::SetAnnotative(styleId, annotative);
    OdDbAlignedDimensionPtr dim = alignedDimension();
    dim->setDimensionStyle(styleId);
    CKyElasticDimAlignedTracker tracker(nullptr, document(), dim);
    EXPECT_EQ(annotative, tracker.m_pDimension->isAnnotative());
    EXPECT_FALSE(dim->isAnnotative());
  }
  // The last pass leaves the drawing's style annotative, so it is made plain again.
  CKyObjectAnnotationContext::SetAnnotative(styleId, false);
}

TEST_F(ElasticBase, ACloneOfAnotherClass_FailsAtTheUpdate) {
  // Building the tracker with a rotated dimension succeeds; the class is checked only when the
  // update needs the aligned dimension's own points.
  CKyElasticDimAlignedTracker tracker(nullptr, document(), Rotated(P(0, 0), P(1, 0), P(0, 1)));
  EXPECT_THROW(tracker.setValue(P(1, 1)), OdError_NotThatKindOfClass);
}

TEST(ElasticJogLine, TurnsTheTextDirectionByTheJogAngleOnTheSideOfTheText) {
  struct Case {
    const char* name;
    OdGePoint3d text, center, jog, chord;
    OdGeVector3d expected;
  };
  // The direction from chord point to text is 10 long in the first two rows, and turned by 45
  // degrees it has components of 7.07. The turn keeps the length, so the result is not a unit
  // vector.
  const double h = std::sqrt(0.5) * 10.0;
  // The sign starts at -1 and becomes +1 when the direction from centre to chord point differs
  // from that of chord point to text, or when text direction x (chord - jog) exceeds 1e-10. In all
  // rows but the second the centre is placed so that the two directions agree, which leaves the
  // cross product alone to decide.
  const Case cases[] = {
      // Cross product 0, text beyond the chord point seen from the centre: -1 stays.
      {"text beyond the chord point", P(110, 0), P(0, 0), P(80, 0), P(100, 0), OdGeVector3d(h, -h, 0)},
      // Text between centre and chord point: the directions differ, the sign turns to +1.
      {"text inside the circle", P(90, 0), P(0, 0), P(80, 0), P(100, 0), OdGeVector3d(-h, -h, 0)},
      // The text on the far side of the centre-chord line: (10,1) x (20,0) = -20 keeps -1.
      {"text to the right of the jog", P(110, 1), P(0, -10), P(80, 0), P(100, 0),
       OdGeVector3d(10, 1, 0).rotateBy(-OdaPI / 4.0, OdGeVector3d::kZAxis)},
      // (10,-1) x (20,0) = 20 gives +1.
      {"text to the left of the jog", P(110, -1), P(0, 10), P(80, 0), P(100, 0),
       OdGeVector3d(10, -1, 0).rotateBy(OdaPI / 4.0, OdGeVector3d::kZAxis)},
      // (1e-10,5) x (0,1) is exactly 1e-10, which does not count as greater; 2e-10 does.
      {"cross product of exactly 1e-10", P(1e-10, 5), P(-1e-10, -5), P(0, -1), P(0, 0),
       OdGeVector3d(1e-10, 5, 0).rotateBy(-OdaPI / 4.0, OdGeVector3d::kZAxis)},
      {"cross product of 2e-10", P(2e-10, 5), P(-2e-10, -5), P(0, -1), P(0, 0),
       OdGeVector3d(2e-10, 5, 0).rotateBy(OdaPI / 4.0, OdGeVector3d::kZAxis)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The point (1e6, 1e6) is far from all the others, and none of the expected vectors depends on
    // it.
    const OdGeVector3d g = CKyElasticDimTracker::GetJogLine(c.text, c.center, c.jog, c.chord, P(1e6, 1e6),
                                                            OdGeVector3d::kZAxis, OdaPI / 4.0);
    EXPECT_TRUE(g.isEqualTo(c.expected, OdGeTol(1e-9))) << g.x << ", " << g.y;
  }
}
