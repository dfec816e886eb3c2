// The changes dump that the scenario tests compare: only what a script changed, with the script's
// handles numbered in the order it made them, so that the set-up of a new drawing stays out of it.
#include "HostFixture.h"
#include "TestDrawing.h"
#include "DbDictionary.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbXrecord.h"
#include "KyDump.h"
#include "ResBuf.h"
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return odOpen<OdDbLayerTable>(db->getLayerTableId(), OdDb::kForWrite)->add(layer.get());
}

void addXrecord(OdDbDatabase* db, const wchar_t* name) {
  OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
  record->setFromRbChain(OdResBuf::newRb(1, OdString(L"value")).get());
  odOpen<OdDbDictionary>(db->getNamedObjectsDictionaryId(), OdDb::kForWrite)->setAt(name, record.get());
}

OdDbObjectId lineIn(OdDbDatabase* db, double y, OdResBuf* xdata = nullptr) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(10, y, 0));
  if (xdata) line->setXData(xdata);
  return odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite)->appendOdDbEntity(line.get());
}

void setStandardArrowSize(OdDbDatabase* db, double size) {
  odOpen<OdDbDimStyleTableRecord>(db->getDimStyleStandardId(), OdDb::kForWrite)->setDimasz(size);
}

// What a script does: a line whose extended data names the standard dimension style, a line made
// and erased again, a line that reacts to the first, a new layer made current, and a change of the
// standard style.
void runScript(OdDbDatabase* db) {
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"KYTEST"));
  OdResBufPtr style = OdResBuf::newRb(1005);
  style->setHandle(db->getDimStyleStandardId().getHandle());
  xdata->setNext(style);
  const OdDbObjectId first = lineIn(db, 0, xdata.get());
  odOpen<OdDbLine>(lineIn(db, 1), OdDb::kForWrite)->erase();
  const OdDbObjectId third = lineIn(db, 2);
  odOpen<OdDbLine>(first, OdDb::kForWrite)->addPersistentReactor(third);
  db->setCLAYER(addLayer(db, L"Walls"));
  setStandardArrowSize(db, 0.5);
}

}  // namespace

class DumpChangesTest : public HostFixture, public kytest::TestDrawing {
protected:
  OdDbDatabase* drawing() const override { return db(); }
};

// Set-up objects that the script changes show their name and the members that changed; those it
// erases, their name and "erased"; what it makes shows whole, numbered in the order it was made
// among what the dump shows, references included.
TEST_F(DumpChangesTest, OnlyWhatTheScriptChangedIsShownWithItsHandlesNumberedInOrder) {
  const OdDbObjectId changed = addCircle(OdGePoint3d(0, 0, 0), 1.0);
  const OdDbObjectId erased = addCircle(OdGePoint3d(5, 0, 0), 1.0);
  addXrecord(db(), L"KY_NOTES");
  CKyDumpBaseline baseline(db());

  runScript(db());
  odOpen<OdDbCircle>(changed, OdDb::kForWrite)->setRadius(3.0);
  odOpen<OdDbCircle>(erased, OdDb::kForWrite)->erase();
  odOpen<OdDbDictionary>(db()->getNamedObjectsDictionaryId(), OdDb::kForWrite)->remove(L"KY_NOTES");

  const json j = json::parse(baseline.Changes(nullptr));
  EXPECT_EQ(j["header"], json::parse(R"({"CLAYER": "Walls"})"));
  const json& objects = j["objects"];
  ASSERT_EQ(objects.size(), 4u) << objects.dump(2);
  EXPECT_EQ(objects[0], json::parse(R"({"handle": "blocks/*Model_Space/0", "radius": 3.0})"));
  EXPECT_EQ(objects[1]["handle"], "#1");
  EXPECT_EQ(objects[1]["owner"], "blocks/*Model_Space");
  EXPECT_EQ(objects[1]["xdata"], json::parse(R"([{"application": "KYTEST", "values": [[1005, "dimensionStyles/Standard"]]}])"));
  EXPECT_EQ(objects[1]["persistentReactors"], json::array({"#2"}));
  EXPECT_EQ(objects[2]["handle"], "#2");
  EXPECT_EQ(objects[2]["endPoint"], json::array({10.0, 2.0, 0.0}));
  EXPECT_EQ(objects[3], json::parse(R"({"handle": "blocks/*Model_Space/1", "erased": true})"));
  EXPECT_EQ(j["namedObjects"], json::parse(R"j({"KY_NOTES": "(removed)"})j"));
  const json& layers = j["tables"]["layers"];
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0]["handle"], "#3");
  EXPECT_EQ(layers[0]["name"], "Walls");
  EXPECT_EQ(layers[0]["isOff"], false);
  EXPECT_EQ(j["tables"]["dimensionStyles"],
            json::parse(R"([{"handle": "dimensionStyles/Standard", "variables": {"DIMASZ": 0.5}}])"));
  EXPECT_EQ(j["tables"].size(), 2u) << j["tables"].dump(2);
  EXPECT_FALSE(j.contains("commands"));
}

// Every printed dump of one script names an object alike: the second line stays "#2" once the first
// is erased, and what a later dump shows first follows on. A snapshot numbers what it shows on its
// own and takes no number from the printed dumps.
TEST_F(DumpChangesTest, AnObjectKeepsItsNumberInEveryDumpOfTheScript) {
  CKyDumpBaseline baseline(db());
  const OdDbObjectId first = lineIn(db(), 0);
  lineIn(db(), 1);
  const json before = json::parse(baseline.Changes(nullptr))["objects"];
  ASSERT_EQ(before.size(), 2u) << before.dump(2);
  EXPECT_EQ(before[1]["handle"], "#2");
  EXPECT_EQ(before[1]["endPoint"], json::array({10.0, 1.0, 0.0}));

  odOpen<OdDbLine>(first, OdDb::kForWrite)->erase();
  lineIn(db(), 2);
  const json snapshot = json::parse(baseline.Changes(nullptr, CKyDumpBaseline::Numbers::kOwn))["objects"];
  ASSERT_EQ(snapshot.size(), 2u) << snapshot.dump(2);
  EXPECT_EQ(snapshot[0]["handle"], "#1");
  EXPECT_EQ(snapshot[1]["handle"], "#2");
  const json after = json::parse(baseline.Changes(nullptr))["objects"];
  ASSERT_EQ(after.size(), 2u) << after.dump(2);
  EXPECT_EQ(after[0]["handle"], "#2");
  EXPECT_EQ(after[0]["endPoint"], json::array({10.0, 1.0, 0.0}));
  EXPECT_EQ(after[1]["handle"], "#3");
}

// A new drawing that holds one more object (a layer, an xrecord) gives the same changes dump for
// the same script: no handle moves, no set-up line is shown.
TEST_F(DumpChangesTest, MoreSetUpInANewDrawingChangesNothing) {
  CKyDocument* other = GetKySystemServices()->GetDocumentManager()->NewDocument();
  OdDbDatabase* grown = other->GetDatabase();
  addLayer(grown, L"Extra");
  addXrecord(grown, L"KY_EXTRA");
  std::string plain, more;
  {
    CKyDumpBaseline baseline(db());
    runScript(db());
    plain = baseline.Changes(nullptr);
  }
  {
    CKyDumpBaseline baseline(grown);
    runScript(grown);
    more = baseline.Changes(nullptr);
  }
  EXPECT_NE(kyDumpDrawing(db()), kyDumpDrawing(grown));
  GetKySystemServices()->GetDocumentManager()->CloseDocument(other);
  EXPECT_EQ(plain, more);
}

// DUMP, "!keep" / "!same" and kyshell's closing dump write the changes only while a baseline of that
// drawing lives (kyshell --changes); the whole drawing otherwise, as the undo check compares it.
TEST_F(DumpChangesTest, TheScriptDumpIsTheChangesOnlyWhileABaselineOfTheDrawingLives) {
  const std::vector<CKyCommandLine::CommandRun> runs = {{CKyString("_LINE"), 5100}};
  {
    CKyDumpBaseline baseline(db());
    lineIn(db(), 0);
    EXPECT_EQ(kyDumpForScript(db(), &runs), baseline.Changes(&runs));
    EXPECT_EQ(json::parse(kyDumpForScript(db(), &runs))["commands"][0]["name"], "_LINE");
  }
  EXPECT_EQ(kyDumpForScript(db(), &runs), kyDumpDrawing(db(), &runs));
  EXPECT_EQ(json::parse(kyDumpDrawing(db()))["tables"]["layers"][0]["name"], "0");
}
