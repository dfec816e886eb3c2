// The JSON dump of kyshell on a dimension with an association record and an override.
#include "HostFixture.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbXrecord.h"
#include "ResBuf.h"
#include "DbLine.h"
#include "DbOsnapPointRef.h"
#include "DbRotatedDimension.h"
#include "KyDump.h"
#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>

// Builds a small drawing in the fixture's new document, dumps it with kyDumpDrawing and checks the
// parsed JSON. Ids kept from appending give the handles to expect, and the smart pointers are
// released before the dump runs. Values are compared after parsing, so spacing is free, except in
// the command list test, which also matches the raw text.
class DumpTest : public HostFixture {};

TEST_F(DumpTest, ObjectsInHandleOrderWithPropertiesRecordsReactorsAndOverrides) {
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(db());
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  OdDbObjectId lineId = GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  line.release();

  OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::createObject();
  dim->setDatabaseDefaults(db());
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(5, 2, 0));
  // Set on the dimension itself, so 0.5 differs from the 0.18 of its style and becomes its one
  // override.
  dim->setDimasz(0.5);
  OdDbObjectId dimId = GetActiveBlockTableRecord(db())->appendOdDbEntity(dim.get());
  // The dimension is appended first: an extension dictionary needs an owner that already lives in
  // the database, and the association below needs dimId.
  dim->createExtensionDictionary();
  OdSmartPtr<OdDbDictionary> ext = odOpen<OdDbDictionary>(dim->extensionDictionary(), OdDb::kForWrite);
  OdSmartPtr<OdDbDimAssoc> assoc = OdDbDimAssoc::createObject();
  assoc->setDimObjId(dimId);
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(OdDb::kOsModeEnd);
  ref->setIdPath(OdDbFullSubentPath(lineId, OdDbSubentId()));
  ref->setPoint(OdGePoint3d(0, 0, 0));
  // Only slot 0 is filled; slot 1 stays unset to show how the dump writes an empty reference.
  assoc->setPointRef(0, ref);
  OdDbObjectId assocId = ext->setAt(L"ACAD_DIMASSOC", assoc.get());
  ext.release();
  assoc.release();
  dim.release();
  // The line is opened a second time because the association has an id only once setAt has put it
  // into the dictionary.
  odOpen<OdDbLine>(lineId, OdDb::kForWrite)->addPersistentReactor(assocId);

  nlohmann::json j = nlohmann::json::parse(kyDumpDrawing(db()));
  EXPECT_EQ(j["header"]["dimensionStyle"], "Standard");
  EXPECT_EQ(j["header"]["dimensionVariables"]["DIMASZ"], 0.18);
  const auto& objects = j["objects"];
  // Two, not three: the association is no entry of its own but is nested under the dimension's
  // extension dictionary. The line was appended first, so it has the lower handle and comes first.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["class"], "OdDbLine");
  EXPECT_EQ(objects[0]["persistentReactors"], nlohmann::json::array({assocId.getHandle().ascii().toUtf8()}));
  const auto& d = objects[1];
  EXPECT_EQ(d["class"], "OdDbRotatedDimension");
  EXPECT_EQ(d["handle"], dimId.getHandle().ascii().toUtf8());
  EXPECT_EQ(d["owner"], db()->getModelSpaceId().getHandle().ascii().toUtf8());
  EXPECT_EQ(d["layer"], "0");
  EXPECT_EQ(d["xLine2Point"], nlohmann::json::array({10.0, 0.0, 0.0}));
  EXPECT_EQ(d["dimLinePoint"], nlohmann::json::array({5.0, 2.0, 0.0}));
  // Measured along x from 0 to 10; the dimension line's height of 2 plays no part.
  EXPECT_EQ(d["measurement"], 10.0);
  EXPECT_EQ(d["dimensionStyle"], "Standard");
  // Compares the whole object, so a variable that merely repeats the style's value would fail
  // here.
  EXPECT_EQ(d["overrides"], nlohmann::json({{"DIMASZ", 0.5}}));
  const auto& record = d["extensionDictionary"]["ACAD_DIMASSOC"];
  EXPECT_EQ(record["class"], "OdDbDimAssoc");
  EXPECT_EQ(record["assocFlag"], 1);
  EXPECT_EQ(record["pointRefs"][0]["osnapType"], 1);
  EXPECT_EQ(record["pointRefs"][0]["idPath"]["ids"], nlohmann::json::array({lineId.getHandle().ascii().toUtf8()}));
  EXPECT_TRUE(record["pointRefs"][1]["idPath"]["ids"].empty());
}

TEST_F(DumpTest, ErasedEntitiesAreLeftOut) {
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(db());
  GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  // Erased after appending, so the line has already been in model space when the dump walks the
  // drawing.
  line->erase();
  line.release();
  nlohmann::json j = nlohmann::json::parse(kyDumpDrawing(db()));
  EXPECT_TRUE(j["objects"].empty());
}

// Non-finite numbers used to be written as 0, and values above about 1.8e299 as null.
TEST_F(DumpTest, NonFiniteAndHugeNumbersAreWrittenAsTheyAre) {
  const double inf = std::numeric_limits<double>::infinity();
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(db());
  // JSON has no literal for infinity or NaN, so these are expected as strings, while 1e300 is
  // finite and must stay a number.
  line->setStartPoint(OdGePoint3d(1e300, -inf, std::nan("")));
  line->setEndPoint(OdGePoint3d(inf, 1.5e9, 2.0000000001));
  GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  line.release();
  nlohmann::json j = nlohmann::json::parse(kyDumpDrawing(db()));
  const auto& l = j["objects"][0];
  EXPECT_EQ(l["startPoint"], nlohmann::json::parse(R"([1e300, "-inf", "nan"])"));
  // The last coordinate loses its 1e-10 and reads 2.0, whereas 1.5e9 keeps its full value.
  EXPECT_EQ(l["endPoint"], nlohmann::json::parse(R"(["inf", 1500000000.0, 2.0])"));
  // This dump was made without a list of runs, so the key is absent, not an empty array.
  EXPECT_FALSE(j.contains("commands"));
}

TEST_F(DumpTest, TheCommandListGivesEachCommandWithItsResult) {
  const std::vector<CKyCommandLine::CommandRun> runs = {{CKyString("_LINE"), 5100}, {CKyString("_LINEARDIMENSION"), -5001}};
  const std::string text = kyDumpDrawing(db(), &runs);
  // Matched as text because parsing would hide the layout: one command a line, indented by four
  // spaces.
  EXPECT_NE(text.find("  \"commands\": [\n    {\"name\": \"_LINE\", \"result\": 5100},\n"
                      "    {\"name\": \"_LINEARDIMENSION\", \"result\": -5001}\n  ]"),
            std::string::npos)
      << text;
  EXPECT_EQ(nlohmann::json::parse(text)["commands"][1]["result"], -5001);
}
// Extended data with its application and typed values, xrecords of the named-objects dictionary
// with their data, and every record of the symbol tables with its own values.
TEST_F(DumpTest, XdataXrecordsAndTheSymbolTablesAreShown) {
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setDatabaseDefaults(db());
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"KYTEST"));
  // setNext returns the buffer just linked, so the second call extends the chain to 1001, 1000,
  // 1070 and does not replace the 1000.
  xdata->setNext(OdResBuf::newRb(1000, OdString(L"note")))->setNext(OdResBuf::newRb(1070, OdInt16(7)));
  line->setXData(xdata.get());
  GetActiveBlockTableRecord(db())->appendOdDbEntity(line.get());
  line.release();

  OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
  OdResBufPtr data = OdResBuf::newRb(1, OdString(L"value"));
  data->setNext(OdResBuf::newRb(40, 2.5));
  record->setFromRbChain(data.get());
  odOpen<OdDbDictionary>(db()->getNamedObjectsDictionaryId(), OdDb::kForWrite)->setAt(L"KY_SETTINGS", record.get());
  record.release();

  OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::createObject();
  // The name is set before add, since the table files the record under it.
  style->setName(L"Big");
  style->setDimasz(2.0);
  odOpen<OdDbDimStyleTable>(db()->getDimStyleTableId(), OdDb::kForWrite)->add(style.get());
  style.release();

  nlohmann::json j = nlohmann::json::parse(kyDumpDrawing(db()));
  // The 1001 buffer opens the group and becomes "application"; only the buffers after it are
  // listed as pairs of code and value.
  EXPECT_EQ(j["objects"][0]["xdata"], nlohmann::json::parse(R"([{"application": "KYTEST", "values": [[1000, "note"], [1070, 7]]}])"));
  EXPECT_EQ(j["namedObjects"]["KY_SETTINGS"]["class"], "OdDbXrecord");
  EXPECT_EQ(j["namedObjects"]["KY_SETTINGS"]["data"], nlohmann::json::parse(R"([[1, "value"], [40, 2.5]])"));
  // A nested dictionary is dumped with its own entries, and the layout names its block where other
  // references give a handle.
  EXPECT_EQ(j["namedObjects"]["ACAD_LAYOUT"]["entries"]["Layout1"]["blockTableRecord"], "*Paper_Space");
  const auto& styles = j["tables"]["dimensionStyles"];
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[1]["name"], "Big");
  // A style lists its full set of variables, unlike a dimension, which lists only what it
  // overrides.
  EXPECT_EQ(styles[1]["variables"].size(), 78u);
  EXPECT_EQ(styles[1]["variables"]["DIMASZ"], 2.0);
  // Standard keeps 0.18, which shows that each record is read for its own values.
  EXPECT_EQ(styles[0]["variables"]["DIMASZ"], 0.18);
  EXPECT_EQ(j["tables"]["layers"][0]["name"], "0");
  // The indices in these checks rest on the records that a new drawing starts with and on their
  // order.
  EXPECT_EQ(j["tables"]["linetypes"][2]["name"], "Continuous");
  EXPECT_EQ(j["tables"]["textStyles"][0]["name"], "Standard");
  EXPECT_EQ(j["tables"]["blocks"][0]["name"], "*Model_Space");
}
