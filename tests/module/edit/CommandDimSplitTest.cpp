// The split command where a script through kyshell cannot reach: a host that reports a pick with an
// empty set, the filter lists it hands out, dynamic constraints, multileaders, and joins of records
// beside other data or whose breaking geometry is gone.
#include "CoreFixture.h"
#include "KyCommandDimSplit.h"
#include "DbBreakData.h"
#include "DbLine.h"
#include "DbMLeader.h"
#include "DbXrecord.h"
#include "KySelectionSet.h"
#include <algorithm>
#include <cmath>

using namespace coretest;

namespace {

// Key under which a split object's break record sits in its extension dictionary; the join test
// shows other records can live beside it.
const OdString kBreak(L"ACAD_BREAKDATA");

// The scripted host, which can answer one entity pick with 5100 and an empty set and keeps every
// filter list it is handed.
class SplitUserIO : public CKyScriptUserIO {
public:
  using CKyScriptUserIO::CKyScriptUserIO;

  // The counter goes up before the comparison, so picks are numbered from 1. On the chosen pick
  // the base class is not called: no scripted answer is used up, and pickPoint and picked stay as
  // the caller left them.
  int Entsel(const CKyString& prompt, CKySelectionSet* set, int flags, OdGePoint3d& pickPoint, bool& picked,
             int mode = 0, int pickFlags = 0, std::vector<CKyTracker*>* displayTrackers = nullptr) override {
    ++entselCalls;
    keep(set->GetListFilter());
    if (entselCalls == emptyPickAt) {
      set->Clear();
      return kResultNormal;
    }
    return CKyScriptUserIO::Entsel(prompt, set, flags, pickPoint, picked, mode, pickFlags, displayTrackers);
  }
  int SSGet(int mode, CKySelectionSet* set, int flags, const CKyString& prompt, const CKyString& removePrompt,
            const OdResBuf* filter, const void* reserved, int singleObject, int pickFlags,
            const void* reserved2) override {
    keep(filter);
    return CKyScriptUserIO::SSGet(mode, set, flags, prompt, removePrompt, filter, reserved, singleObject, pickFlags,
                                  reserved2);
  }

  // The default of -1 never matches, since the counter is at least 1 when compared.
  int emptyPickAt = -1;
  int entselCalls = 0;
  // Holding counted pointers keeps each chain alive after the command lets go of it, so a test can
  // still read it and its reference count.
  std::vector<OdResBufPtr> filters;

private:
  void keep(const OdResBuf* filter) {
    // The cast is there only because the smart pointer takes a non-const object; the chain is
    // read, not changed. Prompts without a filter add nothing, so the vector's size counts real
    // lists.
    if (filter) filters.push_back(OdResBufPtr(const_cast<OdResBuf*>(filter)));
  }
};

class SplitCommand : public CoreFixture {
protected:
  void SetUp() override {
    CoreFixture::SetUp();
    auto io = std::make_unique<SplitUserIO>(document(), &KyConsole());
    // The raw pointer has to be taken before the move. From then on the document owns the object,
    // and m_io is valid only while the document keeps it.
    m_io = io.get();
    document()->SetUserIO(std::move(io));
    // The dimension line runs along y = 3 from x = 0 to 10, so an upright line at x = 3 from y =
    // -1 to 5 crosses it.
    dimId = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0));
  }
  // The same command object serves each run of a test, so a second run also shows that nothing
  // harmful is left over from the first.
  int run(const QStringList& lines) {
    Script(lines);
    return command.Execute(context());
  }
  bool printed(const QString& line) const { return out().contains(line); }
  // An object without a record and one with an empty record both give an empty array. Tests that
  // care about the difference also look at recordOf.
  static OdDbBreakPointRefPtrArray references(const OdDbObjectId& object) {
    OdDbBreakPointRefPtrArray refs;
    OdDbBreakDataPtr record = odOpen<OdDbBreakData>(recordOf(object, kBreak));
    if (!record.isNull()) record->getBreakPointRef(refs);
    return refs;
  }
  // The x ranges of the lines the object draws along y = level.
  static std::vector<std::pair<double, double>> drawnAt(const OdDbObjectId& id, double level) {
    // Works on the exploded pieces, so it sees what is really drawn rather than what the record
    // says. Each range has its smaller x first and the list is sorted, so index 0 is the leftmost
    // piece whichever way the lines were drawn.
    OdRxObjectPtrArray pieces;
    odOpen<OdDbEntity>(id)->explode(pieces);
    std::vector<std::pair<double, double>> ranges;
    for (const OdRxObjectPtr& piece : pieces) {
      OdDbLinePtr line = OdDbLine::cast(piece.get());
      if (line.isNull() || std::fabs(line->startPoint().y - level) > 1e-9 || std::fabs(line->endPoint().y - level) > 1e-9)
        continue;
      ranges.emplace_back(std::min(line->startPoint().x, line->endPoint().x),
                          std::max(line->startPoint().x, line->endPoint().x));
    }
    std::sort(ranges.begin(), ranges.end());
    return ranges;
  }
  OdDbObjectId addMLeader(const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    leader->setDatabaseDefaults(db());
    int index = 0;
    // The same index goes to both calls, so the end vertex lands on the leader line just added.
    leader->addLeaderLine(from, index);
    leader->addLastVertex(index, to);
    return add(leader);
  }
  void pickFirst(const OdDbObjectId& id) { document()->GetSelectionSet()->Add(id); }

  CKyCommandDimSplit command;
  SplitUserIO* m_io = nullptr;
  OdDbObjectId dimId;
};

}  // namespace

// The first pick takes the dimension. The second reports success with nothing in the set, which
// must not be read as a breaking object. The prompt comes again, and the empty answer still
// waiting in the script then splits at the crossing line, giving one reference.
TEST_F(SplitCommand, APickReportedWithAnEmptySet_IsNoPickAndTheNextAnswerCounts) {
  addLine(OdGePoint3d(3, -1, 0), OdGePoint3d(3, 5, 0));
  m_io->emptyPickAt = 2;
  EXPECT_EQ(run({"5,3", ""}), kResultNormal);
  EXPECT_TRUE(printed("1 entity split"));
  EXPECT_EQ(references(dimId).size(), 1u);
}

TEST_F(SplitCommand, FilterLists_ExcludeTheConstraintLayersAndAreReleasedWhenTheirPromptIsOver) {
  EXPECT_EQ(run({"Multiple", "^C"}), kResultCancel);
  // One list comes from the opening entity pick and one from the selection that follows the
  // Multiple keyword.
  ASSERT_EQ(m_io->filters.size(), 2u);
  for (const OdResBufPtr& filter : m_io->filters) {
    // Group code -4 carries a filter operator and 8 a layer name, so the chain reads: not on a
    // layer matching the pattern.
    EXPECT_EQ(filter->restype(), -4);
    EXPECT_EQ(filter->getString(), OdString(L"<NOT"));
    ASSERT_FALSE(filter->next().isNull());
    EXPECT_EQ(filter->next()->restype(), 8);
    EXPECT_EQ(filter->next()->getString(), OdString(L"*ADSK_CONSTRAINTS"));
    EXPECT_EQ(filter->next()->next()->getString(), OdString(L"NOT>"));
    // Only the spy holds the chain now.
    EXPECT_EQ(filter->numRefs(), 1);
  }
  // The spy still holds the first chain, so its address cannot have been reused. Different
  // pointers therefore prove that each prompt built its own list.
  EXPECT_NE(m_io->filters[0].get(), m_io->filters[1].get());
}

TEST_F(SplitCommand, OnlyADynamicConstraint_IsReportedAsOne) {
  // A pick-first line is no dimension: the pick follows without a word.
  const OdDbObjectId lineId = addLine(OdGePoint3d(20, 0, 0), OdGePoint3d(30, 0, 0));
  pickFirst(lineId);
  EXPECT_EQ(run({""}), kResultCancel);
  EXPECT_FALSE(printed("Selected entity is a dynamic constraint."));

  // The temporary pointer closes the dimension at the end of this statement, before the command
  // has to open it.
  odOpen<OdDbDimension>(dimId, OdDb::kForWrite)->setConstraintDynamic(true);
  pickFirst(dimId);
  EXPECT_EQ(run({""}), kResultCancel);
  EXPECT_TRUE(printed("Selected entity is a dynamic constraint."));
  EXPECT_TRUE(recordOf(dimId, kBreak).isNull());
}

TEST_F(SplitCommand, Join_RemovesTheBreakRecordOnly_AndAnExtensionDictionaryLeftEmpty) {
  const OdDbObjectId other = addRotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 6, 0));
  addLine(OdGePoint3d(3, -1, 0), OdGePoint3d(3, 8, 0));
  {
    // The inner scope closes the dimension before the command runs. The extra record gives this
    // dictionary a reason to survive the join, while the second dimension's dictionary has none.
    OdDbObjectPtr dim = dimId.openObject(OdDb::kForWrite);
    dim->createExtensionDictionary();
    odOpen<OdDbDictionary>(dim->extensionDictionary(), OdDb::kForWrite)->setAt(L"OTHER", OdDbXrecord::createObject());
  }
  ASSERT_EQ(run({"Multiple", "5,3", "5,6", "", ""}), kResultNormal);
  ASSERT_FALSE(recordOf(dimId, kBreak).isNull());
  ASSERT_FALSE(recordOf(other, kBreak).isNull());

  EXPECT_EQ(run({"Multiple", "5,3", "5,6", "", "Join"}), kResultKeyword);
  EXPECT_TRUE(printed("2 entities joined"));
  EXPECT_TRUE(recordOf(dimId, kBreak).isNull());
  EXPECT_FALSE(recordOf(dimId, L"OTHER").isNull());
  EXPECT_TRUE(odOpen<OdDbDimension>(other)->extensionDictionary().isNull());
  // Two pieces are right for this dimension once joined; the joined multileader further down draws
  // one.
  EXPECT_EQ(drawnAt(dimId, 3.0).size(), 2u);
}

TEST_F(SplitCommand, Join_PassesOverBreakingGeometryThatIsGone) {
  const OdDbObjectId gone = addLine(OdGePoint3d(3, -1, 0), OdGePoint3d(3, 5, 0));
  const OdDbObjectId kept = addLine(OdGePoint3d(7, -1, 0), OdGePoint3d(7, 5, 0));
  ASSERT_EQ(run({"5,3", ""}), kResultNormal);
  // The id is read before the join, because afterwards the lookup finds nothing and the reactor
  // checks below still need it.
  const OdDbObjectId recordId = recordOf(dimId, kBreak);
  ASSERT_EQ(references(dimId).size(), 2u);
  odOpen<OdDbLine>(gone, OdDb::kForWrite)->erase();

  EXPECT_EQ(run({"5,3", "J"}), kResultKeyword);
  EXPECT_TRUE(printed("1 entity joined"));
  EXPECT_TRUE(recordOf(dimId, kBreak).isNull());
  EXPECT_FALSE(reactsTo(kept, recordId));
  // The record must be detached from the erased line as well, not only from the one that still
  // exists.
  EXPECT_FALSE(reactsTo(gone, recordId));
}

TEST_F(SplitCommand, AMultileader_IsSplitAutomaticallyAndByTwoPoints_AndJoined) {
  const OdDbObjectId leaderId = addMLeader(OdGePoint3d(20, 10, 0), OdGePoint3d(30, 10, 0));
  const OdDbObjectId lineId = addLine(OdGePoint3d(24, 9, 0), OdGePoint3d(24, 11, 0));
  ASSERT_EQ(run({"25,10", ""}), kResultNormal);
  OdDbBreakPointRefPtrArray refs = references(leaderId);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0]->getBreakPointId().objectIds().first(), lineId);
  EXPECT_EQ(drawnAt(leaderId, 10.0).size(), 2u);

  // The manual gap is added to the automatic one instead of replacing it. The pieces then run from
  // 20 to just before 24, from just after 24 to 27, and from 28 to 30.
  ASSERT_EQ(run({"25,10", "Specify gap", "27,10", "28,10"}), kResultNormal);
  refs = references(leaderId);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[1]->pointType(), OdDbBreakPointRef::kStatic2Point);
  EXPECT_EQ(refs[1]->lineIndex(), -1);
  const auto ranges = drawnAt(leaderId, 10.0);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_NEAR(ranges[1].second, 27.0, 1e-9);
  EXPECT_NEAR(ranges[2].first, 28.0, 1e-9);

  // A moved crossing line moves the gap in the multileader as in a dimension.
  odOpen<OdDbLine>(lineId, OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-2, 0, 0)));
  // The line now stands at x = 22 and the first piece ends 0.0625 short of it, at 21.9375.
  EXPECT_NEAR(drawnAt(leaderId, 10.0)[0].second, 21.9375, 1e-9);

  EXPECT_EQ(run({"25,10", "Join"}), kResultKeyword);
  EXPECT_TRUE(recordOf(leaderId, kBreak).isNull());
  EXPECT_EQ(drawnAt(leaderId, 10.0).size(), 1u);
}

TEST_F(SplitCommand, APickedEntity_BreaksOnlyTheDimensionsItCrosses_AndNeverTheDimensionItself) {
  const OdDbObjectId far = addRotated(OdGePoint3d(40, 0, 0), OdGePoint3d(50, 0, 0), OdGePoint3d(45, 3, 0));
  const OdDbObjectId lineId = addLine(OdGePoint3d(3, -1, 0), OdGePoint3d(3, 5, 0));
  // The point 3,4 hits the crossing line clear of the dimension line, and 5,3 then offers the
  // dimension as its own breaking object. The run ends as cancelled, yet the split made before
  // that stays.
  EXPECT_EQ(run({"Multiple", "5,3", "45,3", "", "3,4", "5,3", "X"}), kResultCancel);
  ASSERT_EQ(references(dimId).size(), 1u);
  EXPECT_EQ(references(dimId)[0]->getBreakPointId().objectIds().first(), lineId);
  EXPECT_TRUE(references(far).isEmpty());
  EXPECT_TRUE(recordOf(far, kBreak).isNull());
}
