// Selection sets: class filters, what Clear keeps, pick records, result-buffer filter lists with
// wild cards and groups, and crossing selection.
#include "ServicesTestUtil.h"
#include "DbAlignedDimension.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLeader.h"
#include "DbRotatedDimension.h"
#include "DbText.h"
#include "KySelectionSet.h"
#include "ResBuf.h"

using namespace services;

namespace {

// One filter item: a group code and a text (or an int for colour).
struct Item {
  // Holds a DXF group code: the tests use 0 (or kRtDxf0) for the type name, 8 for the layer, 62
  // for the colour and -4 for the operators that open and close a group.
  int code;
  // Null marks an integer item, and only then is the value below read.
  const char* text;
  int value = 0;
};

// Chains the items in the order given and returns the first one. Order matters because a -4
// operator brackets whatever lies between it and its closing partner. An empty list would give a
// null pointer, which SelectAll treats as no filter.
OdResBufPtr filterList(std::initializer_list<Item> items) {
  OdResBufPtr head, tail;
  for (const Item& i : items) {
    // The text decides the kind of node: {8, "A*"} becomes a string item, {62, nullptr, 1} a
    // 16-bit integer item with the value 1.
    OdResBufPtr rb = i.text ? OdResBuf::newRb(i.code, OdString(i.text)) : OdResBuf::newRb(i.code, OdInt16(i.value));
    // The first item becomes the head and later ones hang on the tail, so tail is already set
    // whenever it is dereferenced.
    if (head.isNull()) head = rb;
    else tail->setNext(rb);
    tail = rb;
  }
  return head;
}

// Six entities on three layers, against which all expected results are read: the line and the
// aligned dimension on A1, the circle and the text on A2, the rotated dimension and the leader on
// B1. The expected id arrays follow the order in which SetUp creates them, since array equality
// also compares positions; changing that order or a layer changes many expectations.
class SelectionFilterTest : public ServicesFixture {
protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    a1 = layer(L"A1");
    a2 = layer(L"A2");
    b1 = layer(L"B1");
    line = onLayer(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)), a1);
    circle = onLayer(addCircle(OdGePoint3d(20, 0, 0), 2), a2);
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
    rotated->setXLine1Point(OdGePoint3d(0, 5, 0));
    rotated->setXLine2Point(OdGePoint3d(10, 5, 0));
    rotated->setDimLinePoint(OdGePoint3d(0, 8, 0));
    rotatedDim = onLayer(add(rotated), b1);
    OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setXLine1Point(OdGePoint3d(30, 0, 0));
    aligned->setXLine2Point(OdGePoint3d(40, 5, 0));
    aligned->setDimLinePoint(OdGePoint3d(30, 3, 0));
    alignedDim = onLayer(add(aligned), a1);
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->appendVertex(OdGePoint3d(50, 0, 0));
    leader->appendVertex(OdGePoint3d(55, 5, 0));
    leaderId = onLayer(add(leader), b1);
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(60, 0, 0));
    text->setHeight(1.0);
    text->setTextString(L"AB");
    textId = onLayer(add(text), a2);
  }
  // Creates a layer and returns its id for onLayer. The record is named before it goes into the
  // table, because a symbol table finds its records by name. The table stays open for writing only
  // until the function returns.
  OdDbObjectId layer(const wchar_t* name) {
    OdSmartPtr<OdDbLayerTable> table = OdDbLayerTable::cast(db()->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdSmartPtr<OdDbLayerTableRecord> rec = OdDbLayerTableRecord::createObject();
    rec->setName(name);
    return table->add(rec);
  }
  // Hands the id back so that adding an entity, placing it on a layer and storing its id fit in
  // one expression.
  OdDbObjectId onLayer(const OdDbObjectId& id, const OdDbObjectId& layerId) {
    odOpen<OdDbEntity>(id, OdDb::kForWrite)->setLayer(layerId);
    return id;
  }
  // Starts from a fresh set on each call, because SelectAll does not add what a set already holds.
  // With a null filter it would use the set's own list, and here there is none, so everything is
  // taken.
  OdDbObjectIdArray selectAll(const OdResBuf* filter) {
    CKySelectionSetImpl set;
    set.SelectAll(document(), filter);
    return set.GetObjectIds();
  }

  OdDbObjectId a1, a2, b1, line, circle, rotatedDim, alignedDim, leaderId, textId;
};

TEST_F(SelectionFilterTest, ClassFiltersAdmitDerivedClasses) {
  CKySelectionSetImpl set;
  set.AddClassFilter(OdDbCurve::desc());
  set.AddClassFilter(OdDbDimension::desc());
  // Repeats a class on purpose: three calls leave two filters.
  set.AddClassFilter(OdDbCurve::desc());
  EXPECT_EQ(set.GetClassFilters().size(), 2u);
  // The filters are alternatives and match by base class: the line and the circle pass as curves,
  // the two dimensions as dimensions.
  for (OdDbObjectId id : {line, circle, rotatedDim, alignedDim}) EXPECT_TRUE(set.Accepts(id));
  EXPECT_FALSE(set.Accepts(leaderId));
  EXPECT_FALSE(set.Accepts(textId));
  EXPECT_FALSE(set.Accepts(OdDbObjectId()));
  // Without class filters the text refused above is accepted, so an empty filter list admits
  // everything rather than nothing.
  set.ClearClassFilters();
  EXPECT_TRUE(set.Accepts(textId));
  // An erased object is never accepted.
  odOpen<OdDbEntity>(textId, OdDb::kForWrite)->erase();
  EXPECT_FALSE(set.Accepts(textId));
}

TEST_F(SelectionFilterTest, ClearEmptiesTheSetAndKeepsItsFilters) {
  // Refuses whatever it is asked about, whether by subentity path or by object id, so its effect
  // cannot be mistaken for that of another filter.
  class RefuseAll : public CKySelectionSetFilter {
    bool IsValid(const OdDbFullSubentPath&, const OdGeMatrix3d&, const CKySelectionData&) const override { return false; }
    bool IsValid(const OdDbObjectId&, const OdGeMatrix3d&, const CKySelectionData&) const override { return false; }
  } refuse;
  OdResBufPtr onlyLines = filterList({{OdResBuf::kRtDxf0, "LINE"}});
  CKySelectionSetImpl set;
  set.AddClassFilter(OdDbLine::desc());
  set.SetFilter(&refuse);
  set.SetListFilter(onlyLines);
  // Add does not consult the filters. The line goes in although the pick filter refuses
  // everything, and the circle below goes in although the class filter admits lines only.
  set.Add(line, std::make_shared<CKySelectionData>(OdDbFullSubentPath(line, OdDbSubentId()), OdGePoint3d(1, 0, 0)));
  // A second Add of the same id reports false and leaves the pick record of the first one in
  // place, as the check on GetSelectionData shows.
  EXPECT_FALSE(set.Add(line));
  set.Add(circle);
  auto inner = std::make_shared<CKySelectionSetImpl>();
  inner->Add(textId);
  set.AddViewportSelection(OdDbObjectId(), inner);
  set.SetHasPick(true);
  set.SetPickfirst(true);
  // The text in the nested viewport selection is not counted: only the line and the circle belong
  // to the outer set.
  ASSERT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set.GetFirstId(), line);
  ASSERT_NE(set.GetSelectionData(line), nullptr);
  // The circle was added without a pick record, so a null result is normal for an id that is in
  // the set.
  EXPECT_EQ(set.GetSelectionData(circle), nullptr);

  // Clear drops the content: ids, pick records, viewport selections and both flags. The three
  // filters are settings and survive, so the same set can be used again for another selection.
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_TRUE(set.GetFirstId().isNull());
  EXPECT_EQ(set.GetSelectionData(line), nullptr);
  EXPECT_TRUE(set.GetViewportSelections().empty());
  EXPECT_FALSE(set.HasPick());
  EXPECT_FALSE(set.IsPickfirst());
  EXPECT_EQ(set.GetClassFilters().size(), 1u);
  EXPECT_EQ(set.GetFilter(), &refuse);
  EXPECT_EQ(set.GetListFilter(), onlyLines.get());
  // The line satisfies both the class filter and the type in the list, which leaves the pick
  // filter as the one that says no.
  EXPECT_FALSE(set.Accepts(line));  // the kept pick filter still refuses
}

TEST_F(SelectionFilterTest, SelectionDataIteratesItsSubentityPaths) {
  CKySelectionData none;
  // A record without paths gives a null iterator instead of an empty one, so callers have to test
  // it before Start.
  EXPECT_EQ(none.GetSubentPathIterator(), nullptr);
  CKySelectionData data(OdDbFullSubentPath(ids({circle, line}), OdDbSubentId(OdDb::kEdgeSubentType, 2)),
                        OdGePoint3d(3, 4, 0));
  data.AddSubentPath(OdDbFullSubentPath(line, OdDbSubentId()));
  // The caller owns the iterator, hence the unique_ptr. It walks the path given to the constructor
  // first and then the added ones in order.
  std::unique_ptr<CKySubentPathIterator> it(data.GetSubentPathIterator());
  ASSERT_TRUE(it);
  std::vector<OdDbFullSubentPath> seen;
  for (it->Start(); !it->Done(); it->Next()) seen.push_back(it->GetPath());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].objectIds() == ids({circle, line}));
  EXPECT_EQ(seen[0].subentId().index(), 2);
  EXPECT_TRUE(seen[1].objectIds() == ids({line}));
  EXPECT_TRUE(it->GetPath().objectIds().isEmpty());  // past the end
  EXPECT_TRUE(samePoint(data.GetPickPoint(), OdGePoint3d(3, 4, 0)));
}

TEST_F(SelectionFilterTest, FilterListsSelectByTypeLayerAndColourWithWildcardsAndGroups) {
  // Gives only the circle an explicit colour index 1, so that the colour case further down has
  // exactly one match.
  odOpen<OdDbEntity>(circle, OdDb::kForWrite)->setColorIndex(1);
  struct Case {
    const char* name;
    OdResBufPtr list;
    OdDbObjectIdArray expected;
  };
  // Items side by side must all hold, while a -4 pair combines what it encloses. "dimension" shows
  // that case does not count, "~" negates a pattern, and "?#" means any character followed by a
  // digit, which fits A1, A2 and B1. "[AB]1" leaves out A2 and so drops the circle and the text.
  // For XOR, the aligned dimension meets both operands and the leader neither, so both are missing
  // from the result.
  const std::vector<Case> cases = {
      {"no list takes everything", OdResBufPtr(), ids({line, circle, rotatedDim, alignedDim, leaderId, textId})},
      {"every dimension, no leader", filterList({{OdResBuf::kRtDxf0, "*DIMENSION"}}), ids({rotatedDim, alignedDim})},
      {"DXF group 0 works the same", filterList({{0, "dimension"}}), ids({rotatedDim, alignedDim})},
      {"alternatives", filterList({{0, "LINE,CIRCLE"}}), ids({line, circle})},
      {"negated alternative", filterList({{0, "~*DIMENSION"}}), ids({line, circle, leaderId, textId})},
      {"layer wild card", filterList({{8, "A*"}}), ids({line, circle, alignedDim, textId})},
      {"layer set and range", filterList({{8, "[AB]1"}}), ids({line, rotatedDim, alignedDim, leaderId})},
      {"single characters", filterList({{8, "?#"}}), ids({line, circle, rotatedDim, alignedDim, leaderId, textId})},
      {"items of the list all hold", filterList({{0, "*DIMENSION"}, {8, "A*"}}), ids({alignedDim})},
      {"NOT group", filterList({{0, "*DIMENSION"}, {-4, "<NOT"}, {8, "A1"}, {-4, "NOT>"}}), ids({rotatedDim})},
      {"OR group", filterList({{-4, "<OR"}, {8, "B1"}, {0, "TEXT"}, {-4, "OR>"}}), ids({rotatedDim, leaderId, textId})},
      {"XOR group", filterList({{-4, "<XOR"}, {8, "A*"}, {0, "*DIMENSION"}, {-4, "XOR>"}}),
       ids({line, circle, rotatedDim, textId})},
      {"nested groups", filterList({{-4, "<OR"}, {0, "LEADER"}, {-4, "<AND"}, {8, "A2"}, {0, "CIRCLE"}, {-4, "AND>"},
                                    {-4, "OR>"}}),
       ids({circle, leaderId})},
      {"colour", filterList({{62, nullptr, 1}}), ids({circle})},
      {"nothing matches", filterList({{8, "Z*"}}), ids({})},
  };
  for (const Case& c : cases) EXPECT_TRUE(selectAll(c.list) == c.expected) << c.name;
}

TEST_F(SelectionFilterTest, SelectAllAddsOnlyWhatTheSetsOwnFiltersAccept) {
  CKySelectionSetImpl set;
  set.AddClassFilter(OdDbCurve::desc());
  // Both filters have to pass. The list "A*" admits the line, the circle, the aligned dimension
  // and the text; the class filter then keeps the two curves. The return value counts what was
  // added.
  EXPECT_EQ(set.SelectAll(document(), filterList({{8, "A*"}})), 2);
  EXPECT_TRUE(set.GetObjectIds() == ids({line, circle}));
  // Already there: nothing added again.
  EXPECT_EQ(set.SelectAll(document()), 0);
  // Without an argument the set's own list is used.
  CKySelectionSetImpl listed;
  OdResBufPtr texts = filterList({{0, "TEXT"}});
  listed.SetListFilter(texts);
  EXPECT_EQ(listed.SelectAll(document()), 1);
  EXPECT_EQ(listed.GetFirstId(), textId);
}

TEST_F(SelectionFilterTest, CrossingSelectsWhatCrossesOrLiesInsideTheRectangle) {
  struct Case {
    const char* name;
    OdGePoint3d c1, c2;
    OdDbObjectIdArray expected;
  };
  // The circle has its centre at (20, 0) and radius 2. A box reaching 0.5 either way from the
  // centre stays within about 0.71 of it and never meets the curve, so nothing is selected; the
  // box from x = 21.5 to 22.5 contains the edge point (22, 0).
  const std::vector<Case> cases = {
      {"across the middle of the line", {4, -1, 0}, {6, 1, 0}, ids({line})},
      {"corners in either order", {6, 1, 0}, {4, -1, 0}, ids({line})},
      {"inside the circle without touching it", {19.5, -0.5, 0}, {20.5, 0.5, 0}, ids({})},
      {"over the circle's edge", {21.5, -0.5, 0}, {22.5, 0.5, 0}, ids({circle})},
      {"round the whole text", {59, -1, 0}, {63, 2, 0}, ids({textId})},
      {"nothing there", {100, 100, 0}, {110, 110, 0}, ids({})},
  };
  for (const Case& c : cases) {
    CKySelectionSetImpl set;
    EXPECT_EQ(set.SelectCrossing(document(), c.c1, c.c2), static_cast<int>(c.expected.size())) << c.name;
    EXPECT_TRUE(set.GetObjectIds() == c.expected) << c.name;
    CKySelectionSetImpl viaView;
    // The overload taking a view is checked for hit or miss only, against whether the case expects
    // anything.
    EXPECT_EQ(viaView.SelectCrossing(c.c1, c.c2, document()->GetActiveView(), 0), !c.expected.isEmpty()) << c.name;
  }
}

TEST_F(SelectionFilterTest, ApertureSelectionTakesWhatLiesWithinTheReach) {
  CKySelectionSetImpl set;
  CKyView* view = document()->GetActiveView();
  set.PrepareAperture(0);
  // The point lies 0.4 above the line: a reach of 0.3 misses it, and 0.5 takes it.
  EXPECT_EQ(set.SelectByAperture(OdGePoint3d(5, 0.4, 0), view, 0, 0, 0.3), 0);
  EXPECT_EQ(set.SelectByAperture(OdGePoint3d(5, 0.4, 0), view, 0, 0, 0.5), 1);
  EXPECT_EQ(set.GetFirstId(), line);
  // The host's own reach: APERTURE pixels at the view's zoom, 0.5 units.
  CKySelectionSetImpl byHost;
  // The circle's top is at (20, 2), so this point is 0.45 away and inside the host's reach, while
  // the one at 2.6 is 0.6 away and outside.
  EXPECT_EQ(byHost.PrepareAperture(document(), OdGePoint3d(20, 2.45, 0)), 1);
  EXPECT_EQ(byHost.GetFirstId(), circle);
  EXPECT_EQ(byHost.PrepareAperture(document(), OdGePoint3d(20, 2.6, 0)), 0);
  EXPECT_EQ(set.SelectByAperture(OdGePoint3d(5, 0, 0), view, 0, 0, -1.0), 0);
}

TEST_F(SelectionFilterTest, SetObjectIdsReplacesTheContent) {
  CKySelectionSetImpl set;
  // The text and its record are there to be thrown away by the next call.
  set.Add(textId, std::make_shared<CKySelectionData>());
  // The repeated line is kept once, at its first position, and ids set this way carry no pick
  // record.
  set.SetObjectIds(ids({line, circle, line}));
  EXPECT_TRUE(set.GetObjectIds() == ids({line, circle}));
  EXPECT_EQ(set.GetSelectionData(line), nullptr);
  EXPECT_TRUE(set.Remove(line));
  // Removing an id that is no longer in the set reports false and changes nothing else.
  EXPECT_FALSE(set.Remove(line));
  EXPECT_TRUE(set.GetObjectIds() == ids({circle}));
}

}  // namespace
