// One cursor step of the elastic previews, as the host drives them at every mouse move of a
// dimension prompt: the point goes through the running command's extension, the preview moves its
// clone, recomputes the clone's block and hands it back to the extension.
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbOrdinateDimension.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "Ge/GeCircArc3d.h"
#include "KyCommand.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyElasticDimAngularTracker.h"
#include "KyElasticDimArcTracker.h"
#include "KyElasticDimBaselineRotatedTracker.h"
#include "KyElasticDimLinearTracker.h"
#include "KyElasticDimOrdinateTracker.h"
#include "KyElasticDimPosTracker.h"
#include "KyElasticDimRadialDiameterTracker.h"
#include "KyHVElasticLinearSmartDimTracker.h"
#include "KyHVElasticSmartDimOsnapPointTracker.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyHVElasticWrappedTrackers.h"
#include "KyInputPointManager.h"
#include "DbDiametricDimension.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbAlignedDimension.h"
#include "KySystemServices.h"
#include "Gi/GiRecorder.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

class BenchCommand : public CKyCommand {
public:
  const OdString globalName() const override { return L"_PREVIEWBENCH"; }
  int Execute(CKyCommandContext*) override { return 5100; }
};

// An active document with a command running in it, for the life of one benchmark.
class RunningDocument {
public:
  RunningDocument() : m_document(GetKySystemServices()->GetDocumentManager()->NewDocument()) {
    m_document->GetCommandManager()->Push(&m_command);
  }
  ~RunningDocument() {
    m_document->GetCommandManager()->Pop();
    GetKySystemServices()->GetDocumentManager()->CloseDocument(m_document);
  }
  CKyDocument* document() const { return m_document; }
  // A dimension with the drawing's defaults and current style, as the commands set them up.
  template <class T>
  OdSmartPtr<T> setUp(OdSmartPtr<T> dim) const {
    dim->setDatabaseDefaults(m_document->GetDatabase());
    return dim;
  }

private:
  CKyDocument* m_document;
  OdStaticRxObject<BenchCommand> m_command;
};

// A cursor that circles round the point at a radius of 12 in 360 steps, so that it crosses every
// region of the linear preview and no step repeats the last one.
OdGePoint3d cursor(int64_t step, const OdGePoint3d& around) {
  const double a = static_cast<double>(step % 360) * OdaPI / 180.0;
  return around + OdGeVector3d(12.0 * std::cos(a), 12.0 * std::sin(a), 0.0);
}

OdDbRotatedDimensionPtr rotated(const OdGePoint3d& x1, const OdGePoint3d& x2, const OdGePoint3d& line) {
  OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(x1);
  dim->setXLine2Point(x2);
  dim->setDimLinePoint(line);
  return dim;
}

void BM_PreviewLinear(benchmark::State& state) {
  RunningDocument running;
  OdDbRotatedDimensionPtr dim =
      running.setUp(rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0), OdGePoint3d(5, 10, 0)));
  CKyElasticDimLinearTracker tracker(nullptr, running.document(), dim, false, OdSharedPtr<OdGeCurve3d>(),
                                     CKyElasticDimLinearTracker::kCurve, false, 0.0, 0.0);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(5, 2.5, 0)));
}
BENCHMARK(BM_PreviewLinear);

void BM_PreviewLinearCircle(benchmark::State& state) {
  RunningDocument running;
  OdDbRotatedDimensionPtr dim =
      running.setUp(rotated(OdGePoint3d(0, 5, 0), OdGePoint3d(0, -5, 0), OdGePoint3d(8, 8, 0)));
  OdSharedPtr<OdGeCurve3d> circle(new OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0));
  CKyElasticDimLinearTracker tracker(nullptr, running.document(), dim, false, circle,
                                     CKyElasticDimLinearTracker::kCircle, false, 0.0, 0.0);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
}
BENCHMARK(BM_PreviewLinearCircle);

void BM_PreviewRadius(benchmark::State& state) {
  RunningDocument running;
  OdDbRadialDimensionPtr dim = running.setUp(OdDbRadialDimension::createObject());
  dim->setChordPoint(OdGePoint3d(5, 0, 0));
  CKyElasticDimRadialDiameterTracker tracker(nullptr, running.document(), dim, OdGePoint3d(0, 0, 0), 5.0,
                                             OdGeVector3d::kZAxis, nullptr);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
}
BENCHMARK(BM_PreviewRadius);

void BM_PreviewOrdinate(benchmark::State& state) {
  RunningDocument running;
  OdDbOrdinateDimensionPtr dim = running.setUp(OdDbOrdinateDimension::createObject());
  dim->setDefiningPoint(OdGePoint3d(3, 4, 0));
  dim->setLeaderEndPoint(OdGePoint3d(3, 8, 0));
  CKyElasticDimOrdinateTracker tracker(nullptr, running.document(), dim, false);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(3, 4, 0)));
}
BENCHMARK(BM_PreviewOrdinate);

void BM_PreviewBaseline(benchmark::State& state) {
  RunningDocument running;
  OdDbDatabasePtr db(running.document()->GetDatabase());
  OdDbRotatedDimensionPtr next =
      running.setUp(rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 10, 0)));
  CKyElasticDimBaselineRotatedTracker tracker(nullptr, running.document(), next, db, false, OdGePoint3d(5, 10, 0));
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(20, 0, 0)));
}
BENCHMARK(BM_PreviewBaseline);

}  // namespace

// The angular previews: the cursor is the arc point, circling the vertex through all four sectors
// of two crossing lines (and both sides of a three-point angle).
void BM_PreviewAngularTwoLines(benchmark::State& state) {
  RunningDocument running;
  OdDb2LineAngularDimensionPtr dim = running.setUp(OdDb2LineAngularDimension::createObject());
  dim->setXLine1Start(OdGePoint3d(-10, 0, 0));
  dim->setXLine1End(OdGePoint3d(10, 0, 0));
  dim->setXLine2Start(OdGePoint3d(-6, -8, 0));
  dim->setXLine2End(OdGePoint3d(6, 8, 0));
  dim->setArcPoint(OdGePoint3d(8, 3, 0));
  CKyElasticDimAngularTracker tracker(nullptr, running.document(), dim, false);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
}
BENCHMARK(BM_PreviewAngularTwoLines);

void BM_PreviewAngularThreePoint(benchmark::State& state) {
  RunningDocument running;
  OdDb3PointAngularDimensionPtr dim = running.setUp(OdDb3PointAngularDimension::createObject());
  dim->setCenterPoint(OdGePoint3d(0, 0, 0));
  dim->setXLine1Point(OdGePoint3d(5, 0, 0));
  dim->setXLine2Point(OdGePoint3d(3, 4, 0));
  dim->setArcPoint(OdGePoint3d(3, 4, 0));
  CKyElasticDimAngularTracker tracker(nullptr, running.document(), dim, false);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
}
BENCHMARK(BM_PreviewAngularThreePoint);

// The arc-length preview of a 120-degree arc with its leader: the cursor is the arc point, circling
// the centre inside and outside the arc (at most 10 µs a step).
void BM_PreviewArcLength(benchmark::State& state) {
  RunningDocument running;
  OdDbArcDimensionPtr dim = running.setUp(OdDbArcDimension::createObject());
  dim->setCenterPoint(OdGePoint3d(0, 0, 0));
  dim->setXLine1Point(OdGePoint3d(10, 0, 0));
  dim->setXLine2Point(OdGePoint3d(-5, 8.6602540378, 0));
  dim->setArcPoint(OdGePoint3d(8.6602540378, 5, 0));
  dim->setHasLeader(true);
  CKyElasticDimArcTracker tracker(nullptr, running.document(), dim);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
}
BENCHMARK(BM_PreviewArcLength);

// The text drag of "_EDITDIMENSIONTEXT" on a rotated dimension whose line follows its text
// (DIMTMOVE 0): the cursor is the text's position, circling the middle of the dimension.
void BM_PreviewTextPosition(benchmark::State& state) {
  RunningDocument running;
  OdDbRotatedDimensionPtr dim =
      running.setUp(rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(5, 3, 0)));
  CKyElasticDimPosTracker tracker(nullptr, running.document(), dim);
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(5, 0, 0)));
}
BENCHMARK(BM_PreviewTextPosition);

// The smart preview switches between aligned, horizontal and vertical as the circling cursor
// crosses the bands of the two points, so the steps include every switch.
void BM_PreviewSmartSwitching(benchmark::State& state) {
  RunningDocument running;
  const OdGePoint3d x1(0, 0, 0), x2(10, 5, 0);
  OdDbAlignedDimensionPtr aligned = running.setUp(OdDbAlignedDimension::createObject());
  aligned->setXLine1Point(x1);
  aligned->setXLine2Point(x2);
  aligned->setDimLinePoint(OdGePoint3d(5, 10, 0));
  OdDbRotatedDimensionPtr dim = running.setUp(rotated(x1, x2, OdGePoint3d(5, 10, 0)));
  CKyHVElasticSmartDimTracker tracker(running.document(), aligned, dim, CKyHVElasticSmartDimTracker::kNone, true,
                                      OdDbObjectId());
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(5, 2.5, 0)));
}
BENCHMARK(BM_PreviewSmartSwitching);

// Between two parallel lines: each step puts both extension lines on their nearer ends.
void BM_PreviewSmartLinearTwoEntities(benchmark::State& state) {
  RunningDocument running;
  OdDbLinePtr a = OdDbLine::createObject(), b = OdDbLine::createObject();
  a->setStartPoint(OdGePoint3d(0, 0, 0));
  a->setEndPoint(OdGePoint3d(10, 0, 0));
  b->setStartPoint(OdGePoint3d(0, 5, 0));
  b->setEndPoint(OdGePoint3d(10, 5, 0));
  OdDbRotatedDimensionPtr dim = running.setUp(rotated(a->startPoint(), b->startPoint(), OdGePoint3d(5, 2.5, 0)));
  dim->setRotation(OdaPI2);
  CKyHVElasticLinearSmartDimTracker tracker(running.document(), dim, a, b, OdDbObjectId());
  int64_t step = 0;
  for (auto _ : state) tracker.setValue(cursor(step++, OdGePoint3d(5, 2.5, 0)));
}
BENCHMARK(BM_PreviewSmartLinearTwoEntities);

// The circle-first diameter preview during its entity pick: each step is one display-tracker
// update (rails, preselection, then the preview at the tracking point).
void BM_PreviewSmartWrappedDiameter(benchmark::State& state) {
  RunningDocument running;
  OdDbDiametricDimensionPtr dim = running.setUp(OdDbDiametricDimension::createObject());
  dim->setChordPoint(OdGePoint3d(5, 0, 0));
  dim->setFarChordPoint(OdGePoint3d(-5, 0, 0));
  CKyHVElasticDimRadialDiameterTracker tracker(nullptr, running.document(), dim, OdGePoint3d(0, 0, 0), 5.0,
                                               OdGeVector3d::kZAxis, nullptr, OdDbObjectId());
  CKyTrackerContext context(running.document(), running.document()->GetActiveView());
  CKyHitTestInfo hit;
  CKyInputPointManager* manager = running.document()->GetInputPointManager();
  int64_t step = 0;
  for (auto _ : state) {
    manager->SetTypedPoint(cursor(step++, OdGePoint3d(0, 0, 0)));
    tracker.Update(&context, &hit);
  }
}
BENCHMARK(BM_PreviewSmartWrappedDiameter);

// A row of 5-unit lines along X from the origin, crossed at their middles by upright ones.
void addRowOfLines(CKyDocument* document) {
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
      document->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int i = 0; i < 20; ++i) {
    OdDbLinePtr along = OdDbLine::createObject(), across = OdDbLine::createObject();
    along->setStartPoint(OdGePoint3d(5.0 * i, 0, 0));
    along->setEndPoint(OdGePoint3d(5.0 * i + 5.0, 0, 0));
    across->setStartPoint(OdGePoint3d(5.0 * i + 2.5, -5, 0));
    across->setEndPoint(OdGePoint3d(5.0 * i + 2.5, 5, 0));
    space->appendOdDbEntity(along);
    space->appendOdDbEntity(across);
  }
}

// The snap-point preview of the smart pickers over a row of 5-unit lines crossed at their middles
// by upright ones: the cursor walks along the row, so that its steps make, move and clear the
// marker of an end or a middle point. Each step is one display-tracker update.
void BM_PreviewSmartOsnapPoint(benchmark::State& state) {
  RunningDocument running;
  addRowOfLines(running.document());
  OdRxClass* classes[] = {OdDbLine::desc()};
  CKyHVElasticSmartDimOsnapPointTracker tracker(running.document(), classes, 1, OdDbObjectId());
  CKyTrackerContext context(running.document(), running.document()->GetActiveView());
  CKyHitTestInfo hit;
  CKyInputPointManager* manager = running.document()->GetInputPointManager();
  int64_t step = 0;
  for (auto _ : state) {
    manager->SetTypedPoint(OdGePoint3d(0.05 * static_cast<double>(step++ % 2000), 0.1, 0));
    tracker.Update(&context, &hit);
  }
}
BENCHMARK(BM_PreviewSmartOsnapPoint);

// The linear preview between two entities over the row of lines with snaps on: each step is the
// input tracker's update, then the display part's update and redraw, which searches for the
// end/middle marker and draws it.
void BM_PreviewSmartLinearWithMarker(benchmark::State& state) {
  RunningDocument running;
  addRowOfLines(running.document());
  running.document()->GetDatabase()->setOSMODE(1);
  OdDbLinePtr a = OdDbLine::createObject(), b = OdDbLine::createObject();
  a->setStartPoint(OdGePoint3d(0, 10, 0));
  a->setEndPoint(OdGePoint3d(100, 10, 0));
  b->setStartPoint(OdGePoint3d(0, 15, 0));
  b->setEndPoint(OdGePoint3d(100, 15, 0));
  OdDbRotatedDimensionPtr dim = running.setUp(rotated(a->startPoint(), b->startPoint(), OdGePoint3d(5, 12.5, 0)));
  dim->setRotation(OdaPI2);
  CKyHVElasticLinearSmartDimTracker tracker(running.document(), dim, a, b, OdDbObjectId());
  OdGiRecorder recorder;
  CKyTrackerContext context(running.document(), running.document()->GetActiveView(), &recorder);
  CKyHitTestInfo hit;
  CKyInputPointManager* manager = running.document()->GetInputPointManager();
  int64_t step = 0;
  for (auto _ : state) {
    const OdGePoint3d at(0.05 * static_cast<double>(step++ % 2000), 0.1, 0);
    manager->SetTypedPoint(at);
    tracker.setValue(at);
    recorder.clear();
    tracker.displayTracker()->Update(&context, &hit);
    tracker.displayTracker()->DrawTracker(&context, &hit);
  }
}
BENCHMARK(BM_PreviewSmartLinearWithMarker);

BENCHMARK_MAIN();
