#include "KyShellCommand.h"
#include "DbBlockTableRecord.h"
#include "KySelectionSet.h"
#include <memory>

CKyShellCommand::CKyShellCommand(const char* name, Body body, OdInt32 flags) : m_name(name), m_body(body) {
  SetFlags(flags);
}

KyCommandEnv::KyCommandEnv(CKyCommandContext* context)
    : document(context ? context->GetDocument() : nullptr),
      db(document ? document->GetDatabase() : nullptr),
      io(GetKyUserIO(context)) {}

OdDbObjectId kyAppend(CKyDatabase* db, OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(db);
  if (space.isNull()) throw OdError(eNoDatabase);
  return space->appendOdDbEntity(entity);
}

void kySetKeywords(CKyUserIO* io, std::initializer_list<const char*> globalAndLocal) {
  CKyKeywordArray keywords;
  const char* global = nullptr;
  for (const char* s : globalAndLocal) {
    if (!global) {
      global = s;
      continue;
    }
    keywords.push_back(CKyString(global), CKyString(kyTr(s)));
    global = nullptr;
  }
  io->SetKeywords(0, keywords);
}

bool kyIsKeyword(CKyUserIO* io, const char* global) { return io->LastKeyword().equalNoCase(CKyString(global)); }

int kySelectObjects(KyCommandEnv& e, CKyCommandContext* ctx, OdDbObjectIdArray& ids) {
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(ctx));
  kySetKeywords(e.io, {});
  int rc = e.io->SSGet(0, set.get(), 0, CKyString());
  if (rc != kResultNormal) return rc;
  ids = set->GetObjectIds();
  return ids.isEmpty() ? kResultNone : kResultNormal;
}

std::vector<OdSmartPtr<CKyShellCommand>> kyShellCommands() {
  std::vector<OdSmartPtr<CKyShellCommand>> all;
  for (auto group : {kyDrawCommands(), kyEditCommands(), kyTransformCommands(), kySpaceCommands(), kyUtilityCommands(),
                     kyDimensionCommands(), kyMLeaderStyleCommands()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}
