// The document's grip set: which grips an object has and the one active grip.
#include "HostFixture.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "KyGripPointSet.h"
#include "KyGripTracker.h"
#include "KyView.h"
#include <cmath>

// Checks the document's set of active grips, the view direction, and the prompt and keywords that
// a grip tracker builds from active grips. The tests add entities to the active block and refer to
// them by object id from then on. A grip is named by its owner's id and an index counted from
// zero, and the tracker is given the grips that the set holds at the time of the call.
class GripPointSetTest : public HostFixture {
protected:
  // Gives the entity the database's defaults, then adds it to the active block and returns its new
  // id. A template lets the callers keep their typed pointers.
  template <class T> OdDbObjectId append(OdSmartPtr<T> entity) {
    entity->setDatabaseDefaults(db());
    return GetActiveBlockTableRecord(db())->appendOdDbEntity(entity.get());
  }
};

TEST_F(GripPointSetTest, OneActiveGripOfAnObjectOrNone) {
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  // The start point is left at its default, so only the far end is set. The line has two grips,
  // with indexes 0 and 1.
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = append(line);
  OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::createObject();
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(5, 3, 0));
  const OdDbObjectId dimId = append(dim);

  CKyGripPointSetEx* grips = CKyGripPointSetEx::GetInstance(document());
  ASSERT_NE(grips, nullptr);
  // One document has one set, so a second call returns the same pointer. Without a document there
  // is none.
  EXPECT_EQ(CKyGripPointSetEx::GetInstance(document()), grips);
  EXPECT_EQ(CKyGripPointSetEx::GetInstance(nullptr), nullptr);
  EXPECT_TRUE(grips->GetActiveGrips().isEmpty());
  EXPECT_EQ(CKyGripPointSetEx::GripPointsOf(lineId).size(), 2u);
  // A dimension's grips are its definition points, then its text.
  const std::vector<OdGePoint3d> dimGrips = CKyGripPointSetEx::GripPointsOf(dimId);
  ASSERT_EQ(dimGrips.size(), 3u);
  EXPECT_TRUE(dimGrips[1].isEqualTo(OdGePoint3d(10, 0, 0)));

  ASSERT_TRUE(grips->SetActiveGrip(dimId, 1));
  ASSERT_EQ(grips->GetActiveGrips().size(), 1u);
  EXPECT_EQ(grips->GetActiveGrips()[0]->GetOwnerId(), dimId);
  EXPECT_EQ(grips->GetActiveGrips()[0]->GetIndex(), 1);
  EXPECT_TRUE(grips->GetActiveGrips()[0]->GetPoint().isEqualTo(OdGePoint3d(10, 0, 0)));
  // An index the object does not have leaves no grip active.
  EXPECT_FALSE(grips->SetActiveGrip(lineId, 2));
  EXPECT_TRUE(grips->GetActiveGrips().isEmpty());
  EXPECT_FALSE(grips->SetActiveGrip(OdDbObjectId(), 0));
  ASSERT_TRUE(grips->SetActiveGrip(lineId, 0));
  // More hot grips join, each once; setting one again leaves it alone.
  EXPECT_TRUE(grips->AddActiveGrip(dimId, 1));
  EXPECT_FALSE(grips->AddActiveGrip(dimId, 1));
  EXPECT_FALSE(grips->AddActiveGrip(dimId, 5));
  // The line's grip 0 came first and the dimension's grip 1 was added behind it. The repeated grip
  // and index 5, beyond the dimension's three grips, add nothing.
  ASSERT_EQ(grips->GetActiveGrips().size(), 2u);
  EXPECT_EQ(grips->GetActiveGrips()[1]->GetOwnerId(), dimId);
  // Setting replaces the whole selection, so two active grips become one.
  ASSERT_TRUE(grips->SetActiveGrip(lineId, 1));
  EXPECT_EQ(grips->GetActiveGrips().size(), 1u);
  grips->ClearActiveGrips();
  EXPECT_TRUE(grips->GetActiveGrips().isEmpty());
}

TEST_F(GripPointSetTest, TheViewDirectionIsANonZeroFiniteVector) {
  CKyView* view = document()->GetActiveView();
  // The vector is stored at unit length: (0, -2, 0) comes back as (0, -1, 0). A zero vector has no
  // direction to scale and throws, as does one with a NaN component. Both leave the stored
  // direction as it was.
  view->SetViewDirection(OdGeVector3d(0, -2, 0));
  EXPECT_TRUE(view->GetViewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_THROW(view->SetViewDirection(OdGeVector3d()), OdError);
  EXPECT_THROW(view->SetViewDirection(OdGeVector3d(std::nan(""), 0, 1)), OdError);
  EXPECT_TRUE(view->GetViewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
}

// With a hot grip the multi-mode tracker names its mode, hands back the prompt's message without
// what a built prompt adds and offers the command's and the modes' keywords, each once; without one
// it changes nothing.
TEST_F(GripPointSetTest, TheGripTrackerNamesItsModeAndOffersEachKeywordOnce) {
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  const OdDbObjectId lineId = append(line);
  CKyKeywordArray own, modes;
  own.push_back(CKyString("Undo"), CKyString("Undo"));
  own.push_back(CKyString("Select"), CKyString("Select"));
  // Differs from the command's "Select" in case alone, so the two count as one keyword: two and
  // two give three.
  modes.push_back(CKyString("select"), CKyString("Select"));
  modes.push_back(CKyString("Exit"), CKyString("eXit"));
  CKyMultiModesGripTracker tracker(document(), own, modes, CKyGripTracker::kStretch);

  CKyKeywordArray keywords;
  CKyString prompt("Specify point [Undo/Select] <Select>: "), message("Specify point");
  // The same variables serve the second call below, which relies on this one leaving them
  // untouched.
  tracker.GetCurrentPrompt(OdArray<CKyGripPoint*>(), keywords, prompt, message);
  EXPECT_EQ(prompt.qstring(), QStringLiteral("Specify point [Undo/Select] <Select>: "));
  EXPECT_EQ(message.qstring(), QStringLiteral("Specify point"));
  EXPECT_EQ(keywords.size(), 0);

  CKyGripPointSetEx* grips = CKyGripPointSetEx::GetInstance(document());
  ASSERT_TRUE(grips->SetActiveGrip(lineId, 1));
  tracker.GetCurrentPrompt(grips->GetActiveGrips(), keywords, prompt, message);
  // The set belongs to the document and not to the tracker, so it is emptied before a failed
  // assertion could end the test.
  grips->ClearActiveGrips();
  EXPECT_EQ(message.qstring(), QStringLiteral("** STRETCH **"));
  // The keyword list, the default and the colon are cut from the prompt, while the mode's name
  // takes the place of the message.
  EXPECT_EQ(prompt.qstring(), QStringLiteral("Specify point"));
  ASSERT_EQ(keywords.size(), 3);
  // The command's keywords keep their order and come first, and the modes add what is still
  // missing.
  EXPECT_EQ(keywords.GetGlobal(0).qstring(), QStringLiteral("Undo"));
  EXPECT_EQ(keywords.GetGlobal(1).qstring(), QStringLiteral("Select"));
  EXPECT_EQ(keywords.GetGlobal(2).qstring(), QStringLiteral("Exit"));
}
