// Database core: opening and closing objects, appending entities.
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kOpenCount = 1000000;
constexpr int kAppendCount = 100000;

// The block stays open for write through the whole loop and closes on return, so one open serves
// all count lines. When ids is given, it receives the new ids in append order.
void appendLines(OdDbDatabase* db, int count, std::vector<OdDbObjectId>* ids = nullptr) {
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int i = 0; i < count; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i, 0, 0));
    line->setEndPoint(OdGePoint3d(i, 1, 0));
    const OdDbObjectId id = space->appendOdDbEntity(line);
    if (ids) ids->push_back(id);
  }
}

// One drawing of a million lines, shared by the open and close runs.
struct Drawing {
  // Both members exist before the constructor body runs, so appendLines can safely fill ids here.
  Drawing() : db(OdDbDatabase::createObject()) { appendLines(db, kOpenCount, &ids); }
  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> ids;
};
// Built on the first call and kept until the program exits. Callers fetch it before their timing
// loop, so building the million lines is not measured.
Drawing& drawing() {
  static Drawing d;
  return d;
}

void BM_OpenCloseForRead(benchmark::State& state) {
  const std::vector<OdDbObjectId>& ids = drawing().ids;
  for (auto _ : state)
    for (const OdDbObjectId& id : ids) benchmark::DoNotOptimize(id.openObject(OdDb::kForRead).get());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void BM_OpenCloseForWrite(benchmark::State& state) {
  const std::vector<OdDbObjectId>& ids = drawing().ids;
  for (auto _ : state)
    for (const OdDbObjectId& id : ids) benchmark::DoNotOptimize(id.openObject(OdDb::kForWrite).get());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

// A write that changes the object: the close runs the notifications and subClose.
void BM_OpenModifyClose(benchmark::State& state) {
  const std::vector<OdDbObjectId>& ids = drawing().ids;
  double x = 0.0;
  for (auto _ : state) {
    // Moves the end point on every pass of a run: 1, then 2, then 3. The shared drawing keeps the
    // last value, while x starts again at 0 in the next run.
    x += 1.0;
    for (const OdDbObjectId& id : ids) {
      // The pointer lives until the end of the loop body, so each close falls inside the measured
      // time.
      OdDbLinePtr line = OdDbLine::cast(id.openObject(OdDb::kForWrite).get());
      line->setEndPoint(OdGePoint3d(x, 1, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void BM_AppendLines(benchmark::State& state) {
  const bool journaled = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // Started while the clock is stopped, so only the appends made under the record are timed.
    if (journaled) db->startUndoRecord();
    state.ResumeTiming();
    appendLines(db, kAppendCount);
    state.PauseTiming();
    // Dropping the database here keeps its teardown out of the timing.
    db.release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAppendCount);
}

}  // namespace

BENCHMARK(BM_OpenCloseForRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCloseForWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenModifyClose)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Runs the appends without an undo record (0) and with one (1), so the difference shows the cost
// of journaling.
BENCHMARK(BM_AppendLines)->Arg(0)->Arg(1)->ArgName("undo")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
