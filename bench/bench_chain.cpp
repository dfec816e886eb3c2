// Placing a chain of baseline dimensions: one "_BASELINEDIMENSION" run that makes N dimensions from
// one rotated base, each point through the scripted command line, as a user would give them. Each
// dimension is prepared from the last, previewed, appended as its own undo record and reported, so
// the time per dimension should stay flat as the chain grows (compare N = 100 with N = 1000).
#include "KyCommandContext.h"
#include "KyCommandDimBaseline.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "DbBlockTableRecord.h"
#include "DbRotatedDimension.h"
#include <benchmark/benchmark.h>
#include <QStringList>

namespace {

void BM_BaselineChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QString("%1,0").arg(20 + i);
  lines << "^C";
  KyConsole().SetSink([](const QString&) {});
  OdStaticRxObject<CKyCommandDimBaseline> baseline;
  for (auto _ : state) {
    state.PauseTiming();
    CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    CKyDatabase* db = document->GetDatabase();
    OdDbRotatedDimensionPtr base = OdDbRotatedDimension::createObject();
    base->setDatabaseDefaults(db);
    base->setXLine1Point(OdGePoint3d(0, 0, 0));
    base->setXLine2Point(OdGePoint3d(10, 0, 0));
    base->setDimLinePoint(OdGePoint3d(5, 5, 0));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(base);
    base.release();
    space.release();
    OdStaticRxObject<CKyCommandContext> context(document);
    KyConsole().Input().SetLines(lines);
    state.ResumeTiming();
    benchmark::DoNotOptimize(baseline.Execute(&context));
    state.PauseTiming();
    GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
    state.ResumeTiming();
  }
  KyConsole().SetSink(nullptr);
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_BaselineChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
