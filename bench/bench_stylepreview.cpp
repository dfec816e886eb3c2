// The style editor's preview: one complete preview drawing, as the editor builds it after every
// change of its working copy (one per keystroke in a text field), for the whole style with a linear
// sub-style and for a single sub-style kind.
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "KyDatabase.h"
#include "KyDimStylePreview.h"
#include "KyDocument.h"
#include "KySystemServices.h"
#include <benchmark/benchmark.h>

namespace {

OdDbObjectId addStyle(OdDbDatabase* db, const OdString& name) {
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject(OdDb::kForWrite).get());
  OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
  rec->setName(name);
  return table->add(rec.get());
}

void BM_StylePreview(benchmark::State& state, int kind) {
  CKyDocument* document = GetKySystemServices()->GetDocumentManager()->NewDocument();
  OdDbDatabase* db = document->GetDatabase();
  std::map<int, OdDbObjectId> map{{10, addStyle(db, L"Bench")}, {0, addStyle(db, L"Bench$0")}};
  if (kind != 10) map = {{kind, map[0]}};
  for (auto _ : state) {
    OdDbDatabasePtr preview = CKyDimStylePreview::create(map, kind);
    benchmark::DoNotOptimize(preview.get());
  }
  GetKySystemServices()->GetDocumentManager()->CloseDocument(document);
}

}  // namespace

BENCHMARK_CAPTURE(BM_StylePreview, WholeStyleWithLinearSubStyle, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StylePreview, DiameterSubStyle, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
