// "_REBUILDDIMENSION" over every dimension of a drawing (selected with ALL): each dimension gets the
// current style's child of its kind and its values. Run at 10,000 and 100,000 dimensions to show the
// cost grows linearly; the figure asked for is at most 1 s at 100,000.
#include "DbAlignedDimension.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbRotatedDimension.h"
#include "KyCommandContext.h"
#include "KyCommandDimUpd.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include <benchmark/benchmark.h>

namespace {

// A drawing of count dimensions, rotated and aligned in turn, with a linear child of the current
// style ("Standard$0"); that child draws a deviation tolerance and alternate units when asked.
CKyDocument* drawing(int count, bool tolerancesAndAltUnits = false) {
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  CKyDatabase* db = document->GetDatabase();
  {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject(OdDb::kForWrite).get());
    OdDbDimStyleTableRecordPtr child = OdDbDimStyleTableRecord::createObject();
    child->setName(L"Standard$0");
    child->setDimasz(0.25);
    if (tolerancesAndAltUnits) {
      child->setDimtol(true);
      child->setDimtp(0.1);
      child->setDimtm(0.05);
      child->setDimalt(true);
    }
    table->add(child);
  }
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  for (int i = 0; i < count; ++i) {
    const double x = (i % 1000) * 20.0, y = (i / 1000) * 10.0;
    OdDbDimensionPtr dim;
    if (i % 2) {
      OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
      rotated->setXLine1Point(OdGePoint3d(x, y, 0));
      rotated->setXLine2Point(OdGePoint3d(x + 10, y, 0));
      rotated->setDimLinePoint(OdGePoint3d(x + 5, y + 3, 0));
      dim = rotated;
    } else {
      OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
      aligned->setXLine1Point(OdGePoint3d(x, y, 0));
      aligned->setXLine2Point(OdGePoint3d(x + 10, y + 2, 0));
      aligned->setDimLinePoint(OdGePoint3d(x + 5, y + 4, 0));
      dim = aligned;
    }
    dim->setDatabaseDefaults(db);
    space->appendOdDbEntity(dim);
  }
  return document;
}

void rebuildAll(benchmark::State& state, bool tolerancesAndAltUnits) {
  CKyDocument* document = drawing(static_cast<int>(state.range(0)), tolerancesAndAltUnits);
  KyConsole().SetSink([](const QString&) {});
  {
    OdStaticRxObject<CKyCommandContext> context(document);
    OdStaticRxObject<CKyCommandDimUpd> command;
    for (auto _ : state) {
      KyConsole().Input().SetLines({"ALL", ""});
      benchmark::DoNotOptimize(command.Execute(&context));
    }
  }
  KyConsole().SetSink(nullptr);
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_RebuildAllDimensions(benchmark::State& state) { rebuildAll(state, false); }
BENCHMARK(BM_RebuildAllDimensions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with a style that stacks a tolerance beside each text and adds alternate units.
void BM_RebuildAllDimensionsWithTolerancesAndAltUnits(benchmark::State& state) { rebuildAll(state, true); }
BENCHMARK(BM_RebuildAllDimensionsWithTolerancesAndAltUnits)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
