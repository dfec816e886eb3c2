// One preview step of a dimension: a definition point follows the cursor and the block is rebuilt,
// as the dimension trackers do on every cursor move; and the explode that ends many commands.
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include <benchmark/benchmark.h>

namespace {

// A cursor that sweeps to and fro, so that no step repeats the last one.
OdGePoint3d cursor(int64_t step) {
  const double t = static_cast<double>(step % 1000) / 1000.0;
  return OdGePoint3d(3.0 + 4.0 * t, 2.0 + 3.0 * t, 0.0);
}

void BM_PreviewStepRotated(benchmark::State& state) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  int64_t step = 0;
  for (auto _ : state) {
    dim->setDimLinePoint(cursor(step++));
    dim->recomputeDimBlock(true);
  }
}
BENCHMARK(BM_PreviewStepRotated);

void BM_PreviewStepAligned(benchmark::State& state) {
  OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(8, 6, 0));
  int64_t step = 0;
  for (auto _ : state) {
    dim->setDimLinePoint(cursor(step++));
    dim->recomputeDimBlock(true);
  }
}
BENCHMARK(BM_PreviewStepAligned);

void BM_PreviewStepAngular(benchmark::State& state) {
  OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::createObject();
  dim->setCenterPoint(OdGePoint3d(0, 0, 0));
  dim->setXLine1Point(OdGePoint3d(10, 0, 0));
  dim->setXLine2Point(OdGePoint3d(0, 10, 0));
  int64_t step = 0;
  for (auto _ : state) {
    dim->setArcPoint(cursor(step++));
    dim->recomputeDimBlock(true);
  }
}
BENCHMARK(BM_PreviewStepAngular);

void BM_PreviewStepRadial(benchmark::State& state) {
  OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
  dim->setCenter(OdGePoint3d(0, 0, 0));
  int64_t step = 0;
  for (auto _ : state) {
    dim->setChordPoint(cursor(step++));
    dim->recomputeDimBlock(true);
  }
}
BENCHMARK(BM_PreviewStepRadial);

void BM_ExplodeRotated(benchmark::State& state) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(OdGePoint3d(0, 0, 0));
  dim->setXLine2Point(OdGePoint3d(10, 0, 0));
  dim->setDimLinePoint(OdGePoint3d(5, 3, 0));
  dim->recomputeDimBlock(true);
  for (auto _ : state) {
    OdRxObjectPtrArray pieces;
    dim->explode(pieces);
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_ExplodeRotated);

}  // namespace

BENCHMARK_MAIN();
