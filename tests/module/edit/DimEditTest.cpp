// The dimension editing commands: the oblique angle on every way a linear dimension can run, what
// a failed or cancelled prompt leaves, the host's constraint filter, the Left/Right rule along the
// dimension line and the blocks the edits rebuild.
#include "CoreFixture.h"
#include "KyCommandDimEdit.h"
#include "KyCommandDimTEdit.h"
#include "KyCommandDimobl.h"
#include "KyConstraintUtils.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include <cmath>

using coretest::samePoint;

namespace {

constexpr double kPi = 3.14159265358979323846;
double degrees(double d) { return d * kPi / 180.0; }

// The rotation is in radians. The order of the two points matters to the Left/Right cases, which
// ask on which side the first one lies.
OdDbRotatedDimensionPtr rotated(OdDbDatabase* db, const OdGePoint3d& p1, const OdGePoint3d& p2,
                                const OdGePoint3d& line, double rotation) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setDatabaseDefaults(db);
  dim->setXLine1Point(p1);
  dim->setXLine2Point(p2);
  dim->setDimLinePoint(line);
  dim->setRotation(rotation);
  return dim;
}

// Takes no rotation: the dimension runs in the direction from the first point to the second.
OdDbAlignedDimensionPtr aligned(OdDbDatabase* db, const OdGePoint3d& p1, const OdGePoint3d& p2,
                                const OdGePoint3d& line) {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setDatabaseDefaults(db);
  dim->setXLine1Point(p1);
  dim->setXLine2Point(p2);
  dim->setDimLinePoint(line);
  return dim;
}

// The direction of the block's first extension line (its pieces start with the extension lines).
OdGeVector3d firstExtensionLine(const OdDbDimension& dim) {
  OdRxObjectPtrArray pieces;
  dim.explode(pieces);
  for (const OdRxObjectPtr& piece : pieces)
    if (OdDbLine* line = OdDbLine::cast(piece.get()).get()) return (line->endPoint() - line->startPoint()).normal();
  // A block without lines gives the zero vector.
  return OdGeVector3d();
}

OdGePoint3d textPiece(const OdDbDimension& dim) {
  OdRxObjectPtrArray pieces;
  dim.explode(pieces);
  for (const OdRxObjectPtr& piece : pieces)
    if (OdDbMText* text = OdDbMText::cast(piece.get()).get()) return text->location();
  // A dimension without a text piece answers with a point far from any expected place, so the
  // comparison in the test fails instead of passing by accident.
  return OdGePoint3d(1e9, 1e9, 0);
}

// Keeps the first id it is given and records what it was asked.
struct FirstOnlyFilter : CKyConstraintFilter, CKyConstraintUtils {
  // Dropping all but the first id makes the filter's effect visible: a command that ignored the
  // returned list would edit the second dimension too. An empty list stays empty.
  OdDbObjectIdArray FilterObjects(const OdDbObjectIdArray& ids, CKyUserIO*, bool edit) override {
    asked = ids;
    forEdit = edit;
    OdDbObjectIdArray kept;
    if (!ids.isEmpty()) kept.append(ids.first());
    return kept;
  }
  // One object plays both roles, so installing it as the constraint utilities also supplies the
  // filter.
  CKyConstraintFilter* GetConstraintFilter() override { return this; }
  OdDbObjectIdArray asked;
  bool forEdit = false;
};

}  // namespace

class DimEditTest : public CoreFixture {
protected:
  // The answers must be queued before the option runs, since it reads them as it prompts.
  int Run(int (*option)(CKyCommandContext*), const QStringList& script) {
    Script(script);
    return option(context());
  }
  // Compares only the start of each output line, so whatever follows the prompt text does not
  // matter.
  bool Asked(const char* prompt) const {
    return std::any_of(out().begin(), out().end(), [&](const QString& l) { return l.startsWith(prompt); });
  }
};

TEST_F(DimEditTest, Oblique_ExtensionLinesRunAtTheEnteredAngleWhicheverWayTheDimensionRuns) {
  const struct {
    const char* name;
    OdDbDimensionPtr dim;
  } cases[] = {
      {"rotated along 0", rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 0.0)},
      {"rotated along 210", rotated(db(), {30, 0, 0}, {20, 0, 0}, {25, 3, 0}, degrees(210))},
      {"rotated along 90", rotated(db(), {0, 0, 0}, {0, 10, 0}, {3, 5, 0}, degrees(90))},
      {"aligned upwards", aligned(db(), {0, 0, 0}, {6, 8, 0}, {-1.6, 1.2, 0})},
      {"aligned downwards", aligned(db(), {0, 8, 0}, {6, 0, 0}, {1.6, 9.2, 0})},
      {"aligned leftwards", aligned(db(), {10, 0, 0}, {0, 0, 0}, {5, -3, 0})},
  };
  for (const auto& c : cases) {
    // Both angles go through the same dimension, so the second also shows that an earlier oblique
    // value does not disturb the result.
    for (double entered : {degrees(60), degrees(120)}) {
      double oblique = 0.0;
      ASSERT_TRUE(CKyCommandDimEdit::obliqueAngleFor(c.dim.get(), entered, oblique)) << c.name;
      if (OdDbRotatedDimension* r = OdDbRotatedDimension::cast(c.dim.get()).get()) r->setOblique(oblique);
      else OdDbAlignedDimension::cast(c.dim.get())->setOblique(oblique);
      // The block has to be rebuilt before it is exploded, or the extension lines would still show
      // the previous angle.
      c.dim->recomputeDimBlock(true);
      const OdGeVector3d ext = firstExtensionLine(*c.dim);
      // Parallel vectors may point opposite ways, so it does not matter from which end an
      // extension line is drawn. For 60 degrees the expected direction is (0.5, 0.866), even when
      // the dimension itself runs along 210.
      EXPECT_TRUE(ext.isParallelTo(OdGeVector3d(std::cos(entered), std::sin(entered), 0))) << c.name;
    }
    // Starting from 1.0 proves that the function writes the result. An entered angle of 1e-11
    // counts as zero and must give exactly 0.0, not a value worked out from the dimension's
    // direction.
    double oblique = 1.0;
    EXPECT_TRUE(CKyCommandDimEdit::obliqueAngleFor(c.dim.get(), 1e-11, oblique));
    EXPECT_EQ(oblique, 0.0) << c.name;
  }
  OdDbRadialDimensionPtr radial = OdDbRadialDimension::createObject();
  double untouched = 7.0;
  // A radial dimension has no oblique angle to set: the function returns false and leaves the
  // output argument alone.
  EXPECT_FALSE(CKyCommandDimEdit::obliqueAngleFor(radial.get(), degrees(60), untouched));
  EXPECT_EQ(untouched, 7.0);
}

TEST_F(DimEditTest, Oblique_OnlyAnAngleTheUserGaveTurnsTheExtensionLines) {
  OdDbRotatedDimensionPtr dim = rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 0.0);
  dim->setOblique(1.2);
  const OdDbObjectId id = add(dim);
  // Lets go of the dimension so that the command can open it for writing.
  dim.release();
  const struct {
    const char* answer;
    int result;
  } cases[] = {{"!error", kResultError}, {"!none", kResultNone}, {"^C", kResultCancel}, {"", kResultNormal}};
  for (const auto& c : cases) {
    // The point selects the dimension, the empty line ends the selection and the last answer goes
    // to the angle prompt. An empty answer there ends normally, unlike the other three, but must
    // not change the angle either.
    EXPECT_EQ(Run(&CKyCommandDimEdit::executeOptionOBLIQUE, {"5,3", "", c.answer}), c.result) << c.answer;
    // Compared exactly, because the stored value must be untouched, not merely worked out again to
    // something close.
    EXPECT_EQ(odOpen<OdDbRotatedDimension>(id)->oblique(), 1.2) << c.answer;
  }
  EXPECT_EQ(Run(&CKyCommandDimEdit::executeOptionOBLIQUE, {"5,3", "", "30"}), kResultNormal);
  // The angle is stored a whole turn up: 30 degrees entered becomes 390 degrees, about 6.807
  // radians. A comparison with plain 30 degrees would fail.
  EXPECT_NEAR(odOpen<OdDbRotatedDimension>(id)->oblique(), 2.0 * kPi + degrees(30), 1e-12);
}

TEST_F(DimEditTest, New_ACancelledFailedOrEmptyTextPromptEndsWithItsResultAndKeepsTheTexts) {
  OdDbRotatedDimensionPtr dim = rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 0.0);
  dim->setDimensionText(OdString(L"Kept <>"));
  const OdDbObjectId id = add(dim);
  dim.release();
  const struct {
    const char* answer;
    int result;
  } cases[] = {{"^C", kResultCancel}, {"!error", kResultError}, {"!none", kResultNone}};
  for (const auto& c : cases) {
    // The text is asked for before the selection. After a bad answer the remaining two entries
    // must stay unread, which the check for the selection prompt confirms.
    EXPECT_EQ(Run(&CKyCommandDimEdit::executeOptionNEW, {c.answer, "5,3", ""}), c.result) << c.answer;
    EXPECT_EQ(odOpen<OdDbDimension>(id)->dimensionText(), OdString(L"Kept <>")) << c.answer;
    EXPECT_FALSE(Asked("Specify dimension(s)")) << c.answer;
  }
  // Enter alone is a valid answer here: the run goes on to the selection and the old text is
  // replaced by an empty one.
  EXPECT_EQ(Run(&CKyCommandDimEdit::executeOptionNEW, {"", "5,3", ""}), kResultNormal);
  EXPECT_EQ(odOpen<OdDbDimension>(id)->dimensionText(), OdString());
}

TEST_F(DimEditTest, Selections_GoThroughTheHostsConstraintFilterForAnEdit) {
  OdDbObjectId first = addRotated({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  OdDbObjectId second = addRotated({20, 0, 0}, {30, 0, 0}, {25, 3, 0});
  FirstOnlyFilter filter;
  // The filter is a local object, so the global pointer is cleared straight after the run, before
  // any check and before the filter goes out of scope.
  SetConstraintUtils(&filter);
  const int rc = Run(&CKyCommandDimEdit::executeOptionROTATE, {"30", "1,3", "21,3", ""});
  SetConstraintUtils(nullptr);
  EXPECT_EQ(rc, kResultNormal);
  // The filter was handed both selected dimensions, so the untouched rotation of the second comes
  // from its answer and not from a missed pick.
  EXPECT_EQ(filter.asked.size(), 2u);
  EXPECT_TRUE(filter.forEdit);
  EXPECT_NEAR(odOpen<OdDbDimension>(first)->textRotation(), degrees(30), 1e-12);
  EXPECT_EQ(odOpen<OdDbDimension>(second)->textRotation(), 0.0);
}

TEST_F(DimEditTest, Move_TheRebuiltBlockShowsTheTextAtThePoint) {
  const OdDbObjectId id = addRotated({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  // With this setting the text moves on its own; with 0 the dimension line would follow it.
  odOpen<OdDbDimension>(id, OdDb::kForWrite)->setDimtmove(2);
  EXPECT_EQ(Run(&CKyCommandDimEdit::executeOptionMOVE, {"1,3", "7,6"}), kResultNormal);
  OdDbDimensionPtr dim = odOpen<OdDbDimension>(id);
  EXPECT_FALSE(dim->isUsingDefaultTextPosition());
  // Reads the location from the exploded block, so a command that only stored the new position
  // without rebuilding the block would fail here.
  EXPECT_TRUE(samePoint(textPiece(*dim), OdGePoint3d(7, 6, 0)));
}

TEST_F(DimEditTest, GetLeft_DecidedAlongTheDimensionLineReadFromLeftToRight) {
  const OdGeVector3d x = OdGeVector3d::kXAxis, turned = -OdGeVector3d::kXAxis;
  // The first point lies above the centre and the second to its right. Along the arc through (5,5)
  // the first end is the left one.
  OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
  angular->setCenterPoint({0, 0, 0});
  angular->setXLine1Point({0, 8, 0});
  angular->setXLine2Point({8, 0, 0});
  angular->setArcPoint({5, 5, 0});
  OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
  arc->setCenterPoint({0, 0, 0});
  arc->setXLine1Point({10, 0, 0});
  // The small y value keeps the arc just under a half circle, on the side of the arc point above
  // the centre.
  arc->setXLine2Point({-10, 0.001, 0});
  arc->setArcPoint({0, 12, 0});
  const struct {
    const char* name;
    OdDbDimensionPtr dim;
    // The direction that counts as left to right. Reversing it swaps the answer for the same
    // dimension, as the turned cases show.
    OdGeVector3d horizontal;
    double left;
  } cases[] = {
      {"rotated, first point left", rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 0.0), x, kJustifyFirst},
      {"rotated, first point right", rotated(db(), {10, 0, 0}, {0, 0, 0}, {5, 3, 0}, 0.0), x, kJustifySecond},
      {"rotated, in a UCS turned half a turn", rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 0.0), turned,
       kJustifySecond},
      {"rotated along 180", rotated(db(), {0, 0, 0}, {10, 0, 0}, {5, 3, 0}, kPi), x, kJustifyFirst},
      {"vertical, first point below", rotated(db(), {0, 0, 0}, {0, 10, 0}, {3, 5, 0}, kPi / 2), x, kJustifyFirst},
      {"points at one place along the line", rotated(db(), {0, 0, 0}, {0, 10, 0}, {5, 3, 0}, 0.0), x,
       kJustifySecond},
      {"aligned, first point left", aligned(db(), {0, 0, 0}, {6, 8, 0}, {-1.6, 1.2, 0}), x, kJustifyFirst},
      {"aligned, first point right", aligned(db(), {6, 8, 0}, {0, 0, 0}, {-1.6, 1.2, 0}), x, kJustifySecond},
      {"aligned, turned", aligned(db(), {0, 0, 0}, {6, 8, 0}, {-1.6, 1.2, 0}), turned, kJustifySecond},
      {"three-point angular along its arc", angular, x, kJustifyFirst},
      {"arc length along its arc", arc, x, kJustifySecond},
      {"diameter", OdDbDiametricDimension::createObject(), x, kJustifyFirst},
      {"two-line angular", OdDb2LineAngularDimension::createObject(), x, kJustifyFirst},
      {"radius", OdDbRadialDimension::createObject(), x, kCannotJustify},
      {"ordinate", OdDbOrdinateDimension::createObject(), x, kCannotJustify},
  };
  // Rotating the dimension line by 180 degrees does not swap the sides, and an upright line is
  // read from the bottom up. When both points fall on one place along the line, the answer is the
  // second side. Diameter and two-line angular dimensions give the first side even as newly
  // created objects, while radius and ordinate cannot be justified.
  for (const auto& c : cases) EXPECT_EQ(getLeft(c.dim, c.horizontal), c.left) << c.name;
}

TEST_F(DimEditTest, EditText_AFailedPositionPromptEndsWithItsFailureAndLeftCannotJustifyARadius) {
  const OdDbObjectId linear = addRotated({0, 0, 0}, {10, 0, 0}, {5, 3, 0});
  Script({"1,3", "!error"});
  // The wrapper lets a reference-counted command live on the stack. The same object runs again
  // below, after its failed first run.
  OdStaticRxObject<CKyCommandDimTEdit> command;
  EXPECT_EQ(command.Execute(context()), kResultError);
  EXPECT_TRUE(odOpen<OdDbDimension>(linear)->isUsingDefaultTextPosition());

  OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
  radius->setDatabaseDefaults(db());
  radius->setCenter({20, 0, 0});
  radius->setChordPoint({25, 0, 0});
  const OdDbObjectId id = add(radius);
  radius.release();
  Script({"25,0", "Left"});
  // Being unable to justify is reported as a message, not as a failure, so the command still ends
  // normally and must leave no override behind.
  EXPECT_EQ(command.Execute(context()), kResultNormal);
  EXPECT_TRUE(out().contains(QStringLiteral("Cannot justify text.")));
  EXPECT_FALSE(odOpen<OdDbDimension>(id)->dimVarOverrides().has(30));
}

TEST_F(DimEditTest, ObliqueCommand_AHostThatRunsNothingGivesAFailure) {
  CKyDocumentManager* documents = GetKySystemServices()->GetDocumentManager();
  CKyCommandLine* line = GetKySystemServices()->GetCommandLine();
  // Both the command line and the active document are taken away, so the command has nothing to
  // run the edit through and must return an error.
  GetKySystemServices()->SetCommandLine(nullptr);
  documents->SetActiveDocument(nullptr);
  OdStaticRxObject<CKyCommandDimobl> command;
  const int rc = command.Execute(context());
  // Both are put back before the check, so that the fixture's teardown and later tests find the
  // services as they were.
  documents->SetActiveDocument(document());
  GetKySystemServices()->SetCommandLine(line);
  EXPECT_EQ(rc, kResultError);
}
