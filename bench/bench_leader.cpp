// One cursor step of the leader preview, as the host drives it at every mouse move of a vertex
// prompt: the held vertex moves to the cursor under the segment's angle step, and the leader is
// drawn again (segments and arrowhead).
#include "DbLeader.h"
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

}  // namespace

BENCHMARK_MAIN();
