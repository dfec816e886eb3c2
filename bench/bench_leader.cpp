// One cursor step of the leader preview, as the host drives it at every mouse move of a vertex
// prompt: the held vertex moves to the cursor under the segment's angle step, and the leader is
// drawn again (segments and arrowhead); and the highlight the host draws at each move of a pick.
#include "DbBlockTableRecord.h"
#include "DbLeader.h"
#include "DbMLeader.h"
#include "KyAnnotation.h"
#include "Gi/GiRecorder.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyElasticLeaderTracker.h"
#include "KyCommandMLeader.h"
#include "KyElasticMLeaderTracker.h"
#include "KySystemServices.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

OdGePoint3d cursor(int64_t step, const OdGePoint3d& around) {
  const double a = static_cast<double>(step % 360) * OdaPI / 180.0;
  return around + OdGeVector3d(12.0 * std::cos(a), 12.0 * std::sin(a), 0.0);
}

// The second segment of a leader with its first two segments held to 30-degree steps.
void BM_PreviewLeaderStep(benchmark::State& state) {
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  {
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->appendVertex(OdGePoint3d(0, 0, 0));
    leader->appendVertex(OdGePoint3d(5, 3, 0));
    leader->setDatabaseDefaults(document->GetDatabase());
    CKyElasticLeaderTracker tracker(nullptr, document, leader, OdDbDatabasePtr(document->GetDatabase()), 3, 3);
    OdGiRecorder recorder;
    int64_t step = 0;
    for (auto _ : state) {
      tracker.setValue(cursor(step++, OdGePoint3d(5, 3, 0)));
      recorder.clear();
      recorder.draw(&tracker);
      benchmark::DoNotOptimize(recorder.primitives().size());
    }
  }
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
}
BENCHMARK(BM_PreviewLeaderStep);

// One cursor step of the multileader preview drawn arrowhead first: the landing end under the
// first segment's 15-degree step, the text beside it, the host's re-layout, and the preview drawn
// again (line, arrowhead, landing and text).
void BM_PreviewMLeaderStep(benchmark::State& state) {
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  {
    CKyDatabase* db = document->GetDatabase();
    OdStaticRxObject<CKyCommandMLeader> command;
    OdDbMLeaderPtr run = OdDbMLeader::createObject();
    run->setDatabaseDefaults(db);
    OdDbMLeaderPtr preview = command.getPreviewLeader(CKyDatabasePtr(db), run, OdGePoint3d(0, 0, 0));
    OdDbMTextPtr text = preview->mtext();
    text->setContents(L"Note");
    preview->setMText(text.get());
    CKyElasticMLeaderTracker tracker(nullptr, document, preview, OdDbDatabasePtr(db), 0, OdaPI / 12, 0.0, 2);
    OdGiRecorder recorder;
    int64_t step = 0;
    for (auto _ : state) {
      tracker.setValue(cursor(step++, OdGePoint3d(0, 0, 0)));
      recorder.clear();
      recorder.draw(&tracker);
      benchmark::DoNotOptimize(recorder.primitives().size());
    }
  }
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
}
BENCHMARK(BM_PreviewMLeaderStep);

// What the host draws highlighted at each cursor move of the multileader removal: three of the eight
// lines of a multileader in the drawing, named by the pick's selection callback.
void BM_RemovalHighlightStep(benchmark::State& state) {
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  {
    CKyDatabase* db = document->GetDatabase();
    OdDbMLeaderPtr ml = OdDbMLeader::createObject();
    ml->setDatabaseDefaults(db);
    for (int i = 0; i < 8; ++i) {
      int line = 0;
      ml->addLeaderLine(OdGePoint3d(0, i, 0), line);
      ml->addLastVertex(line, OdGePoint3d(10, 4, 0));
    }
    const OdDbObjectId id = GetActiveBlockTableRecord(db)->appendOdDbEntity(ml.get());
    ml.release();
    struct Picked : CKyHighlightSettings::ISelectionCallback {
      OdArray<OdDbFullSubentPath> paths;
      OdArray<OdDbFullSubentPath> GetSelectedPaths() const override { return paths; }
    } picked;
    for (int line : {1, 4, 6}) picked.paths.append(OdDbFullSubentPath(id, OdDb::kEdgeSubentType, OdDbMLeader::kLineMarkerBase + line));
    CKyHighlightSettings& settings = CKyHighlightSettings::GetInstance();
    CKyHighlightSettings::SaveState saved(settings);
    settings.selectionCallback = &picked;
    for (auto _ : state) benchmark::DoNotOptimize(settings.SelectedPieces().size());
  }
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
}
BENCHMARK(BM_RemovalHighlightStep);

}  // namespace

BENCHMARK_MAIN();
