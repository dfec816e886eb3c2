// Large drawings: the hit record and an end snap at the cursor, as every mouse move of a point prompt
// computes them, in drawings of random one-unit lines (and of block references holding such lines),
// and the memory a line takes once the drawing is indexed.
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySystemServices.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// Lines are strewn at the same density whatever their number: nine square units per line.
constexpr double kAreaPerLine = 9.0;
constexpr int kCursors = 4096;

struct Drawing {
  CKyDocument* document = nullptr;
  std::vector<OdGePoint3d> cursors;  // near the drawing's lines, so that most moves hit one
  ~Drawing() {
    if (document) GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  }
};

OdDbLinePtr randomLine(std::mt19937& rng, double side) {
  std::uniform_real_distribution<double> along(0.0, side), turn(0.0, Oda2PI);
  const OdGePoint3d start(along(rng), along(rng), 0.0);
  const double a = turn(rng);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(start + OdGeVector3d(std::cos(a), std::sin(a), 0.0));
  return line;
}

// Cursors a little off points of the space's lines (their ends, for the end snap to find).
void addCursors(Drawing& d, const std::vector<OdGePoint3d>& ends, std::mt19937& rng) {
  std::uniform_int_distribution<size_t> pick(0, ends.size() - 1);
  std::uniform_real_distribution<double> jitter(-0.05, 0.05);
  for (int i = 0; i < kCursors; ++i) d.cursors.push_back(ends[pick(rng)] + OdGeVector3d(jitter(rng), jitter(rng), 0.0));
}

std::unique_ptr<Drawing> linesDrawing(int count) {
  std::unique_ptr<Drawing> d(new Drawing);
  d->document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  CKyDatabase* db = d->document->GetDatabase();
  std::mt19937 rng(12);
  const double side = std::sqrt(kAreaPerLine * count);
  std::vector<OdGePoint3d> ends;
  OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    OdDbLinePtr line = randomLine(rng, side);
    ends.push_back(line->endPoint());
    space->appendOdDbEntity(line);
  }
  space.release();
  addCursors(*d, ends, rng);
  return d;
}

// refs references of one block of perBlock lines, each turned at random and set apart at the same density.
std::unique_ptr<Drawing> blocksDrawing(int refs, int perBlock) {
  std::unique_ptr<Drawing> d(new Drawing);
  d->document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  CKyDatabase* db = d->document->GetDatabase();
  std::mt19937 rng(34);
  const double blockSide = std::sqrt(kAreaPerLine * perBlock);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"LINES");
  OdDbBlockTablePtr table = odOpen<OdDbBlockTable>(db->getBlockTableId(), OdDb::kForWrite);
  const OdDbObjectId blockId = table->add(block);
  table.release();
  std::vector<OdGePoint3d> inner;
  for (int i = 0; i < perBlock; ++i) {
    OdDbLinePtr line = randomLine(rng, blockSide);
    inner.push_back(line->endPoint());
    block->appendOdDbEntity(line);
  }
  block.release();
  const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(refs))));
  std::uniform_real_distribution<double> turn(0.0, Oda2PI);
  std::vector<OdGePoint3d> ends;
  OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
  for (int i = 0; i < refs; ++i) {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blockId);
    ref->setPosition(OdGePoint3d((i % across) * blockSide * 1.5, (i / across) * blockSide * 1.5, 0.0));
    ref->setRotation(turn(rng));
    space->appendOdDbEntity(ref);
    const OdGeMatrix3d xform = ref->blockTransform();
    for (int k = 0; k < 8; ++k) ends.push_back(xform * inner[static_cast<size_t>((i * 8 + k) % perBlock)]);
  }
  space.release();
  addCursors(*d, ends, rng);
  return d;
}

std::unique_ptr<Drawing>& cached(int kind, int count) {
  static std::unique_ptr<Drawing> current;
  static int currentKind = -1, currentCount = -1;
  if (kind != currentKind || count != currentCount) {
    current.reset();
    current = kind == 0 ? linesDrawing(count) : blocksDrawing(count / 100, 100);
    currentKind = kind;
    currentCount = count;
  }
  return current;
}

void runMoves(benchmark::State& state, int kind, CKyOsnapPoint::OsnapMode snap) {
  std::unique_ptr<Drawing>& d = cached(kind, static_cast<int>(state.range(0)));
  CKyInputPointManager* input = d->document->GetInputPointManager();
  const OdGePoint3d last(0, 0, 0);
  input->ProcessPoint(d->cursors[0], snap, &last);  // the index is made at the first move
  size_t i = 0, hits = 0, snaps = 0;
  for (auto _ : state) {
    const OdGePoint3d& at = d->cursors[i++ % d->cursors.size()];
    if (input->ProcessPoint(at, snap, &last) && snap != CKyOsnapPoint::kNone) ++snaps;
    if (!input->GetHitRecord().IsEmpty()) ++hits;
  }
  state.counters["hit%"] = 100.0 * hits / std::max<size_t>(1, i);
  if (snap != CKyOsnapPoint::kNone) state.counters["snap%"] = 100.0 * snaps / std::max<size_t>(1, i);
}

void BM_HitRecordLines(benchmark::State& state) { runMoves(state, 0, CKyOsnapPoint::kNone); }
void BM_EndSnapLines(benchmark::State& state) { runMoves(state, 0, CKyOsnapPoint::kEndpoint); }
void BM_HitRecordBlocks(benchmark::State& state) { runMoves(state, 1, CKyOsnapPoint::kNone); }
void BM_EndSnapBlocks(benchmark::State& state) { runMoves(state, 1, CKyOsnapPoint::kEndpoint); }

// Bytes taken per line by a drawing of lines appended one undo record each (as commands append
// them), with the spatial index made.
void BM_MemoryPerLine(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double perLine = 0.0;
  for (auto _ : state) {
    CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
    CKyDatabase* db = document->GetDatabase();
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    std::mt19937 rng(56);
    const double side = std::sqrt(kAreaPerLine * count);
    for (int i = 0; i < count; ++i) {
      db->startUndoRecord();
      OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
      space->appendOdDbEntity(randomLine(rng, side));
    }
    const OdGePoint3d last;
    document->GetInputPointManager()->ProcessPoint(OdGePoint3d(1, 1, 0), CKyOsnapPoint::kNone, &last);
    const size_t after = mallinfo2().uordblks;
    perLine = static_cast<double>(after - before) / count;
    GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
  }
  state.counters["bytes/line"] = perLine;
}

}  // namespace

BENCHMARK(BM_HitRecordLines)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EndSnapLines)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HitRecordBlocks)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EndSnapBlocks)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MemoryPerLine)->Arg(100000)->ArgName("lines")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
