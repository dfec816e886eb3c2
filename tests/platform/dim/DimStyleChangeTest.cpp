// A changed dimension style: its dimensions draw it as it now is, those of another style or with
// an own value of what changed as before, and undo puts both back. None of them is opened for it:
// each is marked stale, built when next drawn and written to its block record at its next rebuild,
// and the drawing's reactors hear of each of the style's objects, so that what they keep (a
// spatial index) follows.
#include "DbLeader.h"
#include "DbRotatedDimension.h"
#include "DimTestUtil.h"
#include <functional>
#include <set>

using namespace dimtest;

namespace {

// The objects the drawing's reactors heard of: changed, and opened for a change.
class Listener : public OdDbDatabaseReactor {
public:
  std::set<OdDbObjectId> modified, opened;
  void objectModified(const OdDbDatabase*, const OdDbObject* obj) override { modified.insert(obj->objectId()); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* obj) override { opened.insert(obj->objectId()); }
};

OdDbObjectId addLinear(Drawing& dwg, const OdDbObjectId& style, const OdGePoint3d& at,
                       const std::function<void(OdDbDimension*)>& own = nullptr) {
  auto d = OdDbRotatedDimension::createObject();
  d->setDimensionStyle(style);
  d->setXLine1Point(at);
  d->setXLine2Point(at + OdGeVector3d(10, 0, 0));
  d->setDimLinePoint(at + OdGeVector3d(5, 3, 0));
  if (own) own(d.get());
  return dwg.append(d);
}

double drawnTextHeight(const OdDbObjectId& id) {
  OdDbMTextPtr text = textOf(OdDbEntity::cast(id.safeOpenObject().get()));
  return text.isNull() ? -1.0 : text->textHeight();
}

double recordTextHeight(const OdDbObjectId& id) {
  OdDbDimensionPtr dim = OdDbDimension::cast(id.safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = dim->dimBlock()->newIterator(); !it->done(); it->step())
    if (OdDbMTextPtr text = OdDbMText::cast(it->entity().get())) return text->textHeight();
  return -1.0;
}

}  // namespace

TEST(DimStyleChange, ItsDimensionsDrawItAsItNowIs_NoneIsOpened_UndoPutsBothBack) {
  const struct {
    const char* how;
    std::function<void(const OdDbObjectId& style)> change;
  } changes[] = {
      {"written and closed",
       [](const OdDbObjectId& style) {
         OdDbDimStyleTableRecord::cast(style.safeOpenObject(OdDb::kForWrite).get())->setDimtxt(0.5);
       }},
      {"handed over, as the style editor's OK",
       [](const OdDbObjectId& style) {
         OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(style.safeOpenObject(OdDb::kForWrite).get());
         OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::cast(record->clone().get());
         values->setDimtxt(0.5);
         ASSERT_EQ(record->handOverTo(values.get()), eOk);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.how);
    Drawing dwg;
    const OdDbObjectId style = dwg.addStyle(L"S", [](OdDbDimStyleTableRecord* r) { r->setDimtxt(0.2); });
    const OdDbObjectId follows = addLinear(dwg, style, P(0, 0));
    const OdDbObjectId own = addLinear(dwg, style, P(0, 10), [](OdDbDimension* d) { d->setDimtxt(0.3); });
    const OdDbObjectId other = addLinear(dwg, dwg.db->getDimStyleStandardId(), P(0, 20));
    OdDbObjectId leader;
    {
      OdDbLeaderPtr l = OdDbLeader::createObject();
      l->setDimensionStyle(style);
      l->appendVertex(P(20, 0));
      l->appendVertex(P(24, 3));
      leader = dwg.append(l);
    }
    // One erased before the change draws the style as it is when it comes back.
    const OdDbObjectId erased = addLinear(dwg, style, P(0, 30));
    ASSERT_EQ(erased.safeOpenObject(OdDb::kForWrite)->erase(true), eOk);
    OdStaticRxObject<Listener> listener;
    dwg.db->addReactor(&listener);
    dwg.db->startUndoRecord();
    c.change(style);
    ASSERT_EQ(erased.openObject(OdDb::kForWrite, true)->erase(false), eOk);
    EXPECT_DOUBLE_EQ(drawnTextHeight(erased), 0.5);

    EXPECT_DOUBLE_EQ(drawnTextHeight(follows), 0.5);
    EXPECT_DOUBLE_EQ(drawnTextHeight(own), 0.3);
    EXPECT_DOUBLE_EQ(drawnTextHeight(other), 0.18);
    for (const OdDbObjectId& user : {follows, leader}) EXPECT_TRUE(listener.modified.count(user));
    EXPECT_FALSE(listener.modified.count(other));
    for (const OdDbObjectId& object : {follows, own, other, leader}) EXPECT_FALSE(listener.opened.count(object));
    // Drawn, not written: the block record follows at the next rebuild.
    EXPECT_DOUBLE_EQ(recordTextHeight(follows), 0.2);
    OdDbDimension::cast(follows.safeOpenObject(OdDb::kForWrite).get())->recomputeDimBlock(false);
    EXPECT_DOUBLE_EQ(recordTextHeight(follows), 0.5);

    dwg.db->undo();
    EXPECT_DOUBLE_EQ(OdDbDimStyleTableRecord::cast(style.safeOpenObject().get())->dimtxt(), 0.2);
    EXPECT_DOUBLE_EQ(drawnTextHeight(follows), 0.2);
    EXPECT_DOUBLE_EQ(drawnTextHeight(own), 0.3);
    dwg.db->removeReactor(&listener);
  }
}
