// A change of a dimension style in a large drawing: one walk over the drawing that marks the
// style's dimensions stale and tells the drawing's reactors (the spatial index) of each, without
// opening any; then what the first pick and the first whole draw after it cost, each stale
// dimension built once. The change of a style no dimension uses (the style editor's working copy,
// at every control change) costs the walk alone. 10,000 and 100,000 dimensions show it linear.
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbRotatedDimension.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySpatialIndex.h"
#include "KySystemServices.h"
#include <benchmark/benchmark.h>

namespace {

// A document of count rotated dimensions of the style "Main", indexed, and an unused style
// "Unused".
class StyledDrawing {
public:
  explicit StyledDrawing(int count) : m_document(GetKySystemServices()->GetDocumentManager()->NewDocument()) {
    CKyDatabase* db = m_document->GetDatabase();
    {
      OdDbDimStyleTablePtr table = odOpen<OdDbDimStyleTable>(db->getDimStyleTableId(), OdDb::kForWrite);
      for (const OdChar* name : {L"Main", L"Unused"}) {
        OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
        rec->setName(name);
        const OdDbObjectId id = table->add(rec);
        (m_main.isNull() ? m_main : m_unused) = id;
      }
    }
    OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      const double x = (i % 1000) * 20.0, y = (i / 1000) * 10.0;
      OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
      dim->setDimensionStyle(m_main);
      dim->setXLine1Point(OdGePoint3d(x, y, 0));
      dim->setXLine2Point(OdGePoint3d(x + 10, y, 0));
      dim->setDimLinePoint(OdGePoint3d(x + 5, y + 3, 0));
      space->appendOdDbEntity(dim);
    }
    space.release();
    pick();  // the index is built before the change, as in a drawing being worked on
  }
  ~StyledDrawing() { GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document); }

  // The style's text height set and the record closed.
  void change(const OdDbObjectId& style, double height) {
    odOpen<OdDbDimStyleTableRecord>(style, OdDb::kForWrite)->setDimtxt(height);
  }
  void pick() {
    std::vector<OdDbObjectId> ids;
    KyEntitiesNear(model(), OdGeExtents3d(OdGePoint3d(4, 2, 0), OdGePoint3d(6, 4, 0)), ids);
    benchmark::DoNotOptimize(ids.size());
  }
  void drawAll() {
    OdDbBlockTableRecordPtr space = odOpen<OdDbBlockTableRecord>(model());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdGeExtents3d extents;
      benchmark::DoNotOptimize(it->entity()->getGeomExtents(extents));
    }
  }
  OdDbObjectId main() const { return m_main; }
  OdDbObjectId unused() const { return m_unused; }

private:
  OdDbObjectId model() const { return m_document->GetDatabase()->getModelSpaceId(); }
  CKyDocument* m_document;
  OdDbObjectId m_main, m_unused;
};

double height(benchmark::State& state) { return state.iterations() % 2 ? 0.25 : 0.5; }

void BM_ChangeAnUnusedStyle(benchmark::State& state) {
  StyledDrawing drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) drawing.change(drawing.unused(), height(state));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChangeAnUnusedStyle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ChangeTheStyleOfEveryDimension(benchmark::State& state) {
  StyledDrawing drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) drawing.change(drawing.main(), height(state));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChangeTheStyleOfEveryDimension)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The change of the style of every dimension, then what follows it twice: the first pays for the
// stale dimensions, each built once, the second finds nothing left to do.
void changeThenTwice(benchmark::State& state, void (StyledDrawing::*then)()) {
  StyledDrawing drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawing.change(drawing.main(), height(state));
    (drawing.*then)();
    (drawing.*then)();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A pick: the index boxes every dimension again.
void BM_ChangeThenPickTwice(benchmark::State& state) { changeThenTwice(state, &StyledDrawing::pick); }
BENCHMARK(BM_ChangeThenPickTwice)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every dimension drawn (its extents).
void BM_ChangeThenDrawAllTwice(benchmark::State& state) { changeThenTwice(state, &StyledDrawing::drawAll); }
BENCHMARK(BM_ChangeThenDrawAllTwice)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
