// The baseline and continue commands as classic DIM mode runs them (stop after one), and the faults
// of the base choice and of chains that leave no dimension in the drawing.
#include "CommandDimLinearFixture.h"
#include "KyCommandDimBaseline.h"
#include "KyCommandDimOrdinate.h"
#include "KyGripPointSet.h"

namespace {

using kytest::samePoint;

class CommandDimBaseline : public DimCommandFixture {
protected:
  std::vector<OdDbRotatedDimensionPtr> rotatedDimensions() const {
    std::vector<OdDbRotatedDimensionPtr> all;
    for (const OdDbEntityPtr& e : entitiesOf(OdDbRotatedDimension::desc()))
      all.push_back(OdDbRotatedDimension::cast(e.get()));
    return all;
  }
  size_t modelSpaceCount() const { return entitiesOf(OdDbEntity::desc()).size(); }
};

}  // namespace

// Stop-after-one: one dimension and the run is over, also when Undo (nothing to undo yet) or a new
// base came first; the lines after it are left unread.
TEST_F(CommandDimBaseline, StopAfterOne_EndsAfterOneDimension) {
  addRotated({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
  OdStaticRxObject<CKyCommandDimBaseline> baseline;
  baseline.setStopAfterOne(true);
  EXPECT_EQ(run(baseline, {"Undo", "20,0", "30,0"}), kResultNormal);
  EXPECT_TRUE(printed("Command has been completely undone."));
  ASSERT_EQ(rotatedDimensions().size(), 2u);
  const OdDbRotatedDimensionPtr made = rotatedDimensions().back();
  EXPECT_TRUE(samePoint(made->xLine1Point(), OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(samePoint(made->xLine2Point(), OdGePoint3d(20, 0, 0)));

  OdStaticRxObject<CKyCommandDimContinue> resumed;
  resumed.setStopAfterOne(true);
  // A new base picked first (the first dimension, near its second line), then one point.
  EXPECT_EQ(run(resumed, {"Select dimension", "9,5", "40,0", "50,0"}), kResultNormal);
  ASSERT_EQ(rotatedDimensions().size(), 3u);
  EXPECT_TRUE(samePoint(rotatedDimensions().back()->xLine1Point(), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(samePoint(rotatedDimensions().back()->xLine2Point(), OdGePoint3d(40, 0, 0)));
  // The module's own members never stop after one.
  EXPECT_FALSE(OdStaticRxObject<CKyCommandDimBaseline>().stopAfterOne());
}

// A history entry that opens as something else than a dimension is passed over: the base is picked.
TEST_F(CommandDimBaseline, HistoryEntryOfAnotherClassIsPassedOver) {
  addRotated({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
  const OdDbObjectId line = addLine({0, -20, 0}, {10, -20, 0});
  db()->GetHistory()->GetItem(CKyString(CKyDatabase::kLastDimHistory))->Push(line);
  OdStaticRxObject<CKyCommandDimBaseline> baseline;
  EXPECT_EQ(run(baseline, {"1,5", "20,0", "^C"}), kResultCancel);
  EXPECT_TRUE(std::any_of(out().begin(), out().end(),
                          [](const QString& l) { return l.startsWith("Specify base dimension"); }));
  EXPECT_EQ(rotatedDimensions().size(), 2u);
  // The picked base alone is left in the history, under what the run added.
  CKyHistoryItem* history = db()->GetHistory()->GetItem(CKyString(CKyDatabase::kLastDimHistory));
  EXPECT_EQ(history->At(1), rotatedDimensions().front()->objectId());
  EXPECT_TRUE(history->At(2).isNull());
}

// DIMASSOC 0: the pieces go in, the placed dimension (outside the drawing) stays the base, and the
// chain steps out from it; Undo goes back to its base.
TEST_F(CommandDimBaseline, ExplodedChainKeepsGoing) {
  addRotated({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
  db()->setDIMASSOC(0);
  const size_t before = modelSpaceCount();
  OdStaticRxObject<CKyCommandDimBaseline> baseline;
  EXPECT_EQ(run(baseline, {"20,0", "30,0", "Undo", "40,0", "^C"}), kResultCancel);
  EXPECT_EQ(rotatedDimensions().size(), 1u);
  EXPECT_GT(modelSpaceCount(), before);
  for (const char* text : {"Dimension Text : 20.0000", "Dimension Text : 30.0000", "Dimension Text : 40.0000"})
    EXPECT_TRUE(printed(text)) << text;
}

// The grip forms with no hot grip, or with two, do nothing and say so; with a hot grip on a line they
// fail.
TEST_F(CommandDimBaseline, GripRunNeedsOneHotGripOnADimension) {
  const OdDbObjectId dimension = addRotated({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
  const OdDbObjectId line = addLine({0, -20, 0}, {10, -20, 0});
  CKyGripPointSetEx::GetInstance(document())->ClearActiveGrips();
  OdStaticRxObject<CKyCommandGripDimBaseline> grip;
  EXPECT_EQ(run(grip, {"20,0"}), kResultNone);
  ASSERT_TRUE(CKyGripPointSetEx::GetInstance(document())->SetActiveGrip(dimension, 0));
  ASSERT_TRUE(CKyGripPointSetEx::GetInstance(document())->AddActiveGrip(dimension, 1));
  OdStaticRxObject<CKyCommandGripDimContinue> gripContinue;
  EXPECT_EQ(run(gripContinue, {"20,0"}), kResultNone);
  EXPECT_EQ(run(grip, {"20,0"}), kResultNone);
  ASSERT_TRUE(CKyGripPointSetEx::GetInstance(document())->SetActiveGrip(line, 0));
  EXPECT_EQ(run(grip, {"20,0"}), kResultError);
  CKyGripPointSetEx::GetInstance(document())->ClearActiveGrips();
  EXPECT_EQ(rotatedDimensions().size(), 1u);
}

// A grip whose dimension lies out of the UCS plane is refused; the base is then picked, as in a run
// that did not start from a grip, never taken from the history, which names a dimension the user did
// not grip.
TEST_F(CommandDimBaseline, ARefusedGripAsksForTheBaseInsteadOfTakingTheHistorysLast) {
  const OdDbObjectId upright = addRotated({0, 0, 0}, {0, 10, 0}, {0, 5, 5});
  odOpen<OdDbRotatedDimension>(upright, OdDb::kForWrite)->setNormal(OdGeVector3d::kXAxis);
  const OdDbObjectId flat = addRotated({0, 0, 0}, {10, 0, 0}, {5, 5, 0});
  db()->GetHistory()->GetItem(CKyString(CKyDatabase::kLastDimHistory))->Push(flat);
  ASSERT_TRUE(CKyGripPointSetEx::GetInstance(document())->SetActiveGrip(upright, 0));
  OdStaticRxObject<CKyCommandGripDimBaseline> grip;
  EXPECT_EQ(run(grip, {"0,0", "20,0", "^C"}), kResultCancel);
  CKyGripPointSetEx::GetInstance(document())->ClearActiveGrips();
  EXPECT_TRUE(printed("Dimensions do not share the same CCS."));
  EXPECT_FALSE(out().filter(QStringLiteral("Specify base dimension")).isEmpty());
  EXPECT_TRUE(out().filter(QStringLiteral("Specify second extension line position")).isEmpty());
  EXPECT_EQ(rotatedDimensions().size(), 2u);
}

// The ordinate command forgets a document's set Zero origin when the host closes the document.
TEST_F(CommandDimBaseline, ClosedDocumentIsForgotten) {
  CKyDocumentManager* documents = GetKySystemServices()->GetDocumentManager();
  CKyDocument* other = documents->NewDocument(CKyString("Other"));
  OdStaticRxObject<CKyCommandContext> otherContext(other);
  OdStaticRxObject<CKyCommandDimOrdinate> ordinate;
  Script({"5,5", "setZero", "^C"});
  EXPECT_EQ(ordinate.Execute(&otherContext), kResultCancel);
  ASSERT_NE(ordinate.documentData(other), nullptr);
  documents->CloseDocument(other);
  documents->SetActiveDocument(document());
  EXPECT_EQ(ordinate.documentData(other), nullptr);
}
