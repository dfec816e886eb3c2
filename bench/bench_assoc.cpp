// "_VERIFYDIMENSIONS" over a whole drawing: every dimension associated with a line of its own, its
// links repaired, its line touched so that the record evaluates again, and its block recomputed.
// The cost is one pass over the dimensions: 10,000 and 100,000 of them give the figure per
// dimension and show it linear.
// A MOVE of the whole drawing, each dimension with its line: every record sees its line move while
// its dimension is in the transformation set, and then its dimension's own transform, which keeps
// both references and ties them again. The same MOVE of the lines alone: every record sees its
// line go through the set's matrix and follows it with its dimension.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyCommandDimRegen.h"
#include "KyConsole.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbRotatedDimension.h"
#include "Ge/GeMatrix3d.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;
typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;

PointInfo endOf(const OdDbObjectId& line, const OdGePoint3d& point) {
  EntityInfo entity;
  entity.path.append(line);
  return PointInfo(OdDb::kOsModeEnd, point, entity, EntityInfo(), OdGePoint3d(), -2);
}

// A document holding count lines, each measured by an associated rotated dimension.
class AssociatedDrawing {
public:
  explicit AssociatedDrawing(int count) : m_document(GetKySystemServices()->GetDocumentManager()->NewDocument()) {
    m_context.reset(new OdStaticRxObject<CKyCommandContext>(m_document));
    CKyDatabase* db = m_document->GetDatabase();
    OdDbBlockTableRecordPtr model = odOpen<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      const OdGePoint3d a(20.0 * (i % 1000), 20.0 * (i / 1000), 0.0), b = a + OdGeVector3d(10, 0, 0);
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db);
      line->setStartPoint(a);
      line->setEndPoint(b);
      const OdDbObjectId lineId = model->appendOdDbEntity(line);
      OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
      dim->setDatabaseDefaults(db);
      dim->setXLine1Point(a);
      dim->setXLine2Point(b);
      dim->setDimLinePoint(a + OdGeVector3d(5, -3, 0));
      m_objects.append(lineId);
      m_objects.append(model->appendOdDbEntity(dim));
      CKyCommandAbstractDim::writeDimAssoc(dim, {endOf(lineId, a), endOf(lineId, b)});
    }
  }
  ~AssociatedDrawing() {
    m_context.reset();
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }
  CKyCommandContext* context() const { return m_context.get(); }
  CKyDatabase* database() const { return m_document->GetDatabase(); }
  // Each line, then its dimension.
  const OdDbObjectIdArray& objects() const { return m_objects; }
  OdDbObjectIdArray lines() const {
    OdDbObjectIdArray lines;
    for (OdDbObjectIdArray::size_type i = 0; i < m_objects.size(); i += 2) lines.append(m_objects[i]);
    return lines;
  }

private:
  CKyDocument* m_document;
  OdDbObjectIdArray m_objects;
  std::unique_ptr<OdStaticRxObject<CKyCommandContext>> m_context;
};

void BM_VerifyDimensions(benchmark::State& state) {
  KyConsole().SetSink([](const QString&) {});
  AssociatedDrawing drawing(static_cast<int>(state.range(0)));
  OdStaticRxObject<CKyCommandDimRegen> verify;
  for (auto _ : state) benchmark::DoNotOptimize(verify.Execute(drawing.context()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  KyConsole().SetSink(nullptr);
}
BENCHMARK(BM_VerifyDimensions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// As the host's MOVE transforms its selection; back and forth, so that every run starts alike.
void moveBackAndForth(benchmark::State& state, const AssociatedDrawing& drawing, const OdDbObjectIdArray& ids) {
  double step = 1.0;
  for (auto _ : state) {
    const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(step, 0, 0));
    OdDbTransformationScope scope(drawing.database(), ids, move);
    for (const OdDbObjectId& id : ids) odOpen<OdDbEntity>(id, OdDb::kForWrite)->transformBy(move);
    step = -step;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MoveDimensionsWithTheirLines(benchmark::State& state) {
  AssociatedDrawing drawing(static_cast<int>(state.range(0)));
  moveBackAndForth(state, drawing, drawing.objects());
}
BENCHMARK(BM_MoveDimensionsWithTheirLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MoveLinesWithoutTheirDimensions(benchmark::State& state) {
  AssociatedDrawing drawing(static_cast<int>(state.range(0)));
  moveBackAndForth(state, drawing, drawing.lines());
}
BENCHMARK(BM_MoveLinesWithoutTheirDimensions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
