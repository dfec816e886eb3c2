/*
 * Shared groundwork for the host's commands: it gathers the document, database and user input,
 * converts angles to the drawing plane, appends entities and handles keywords and selection.
 * kyShellCommands joins the command groups into one list, in the order they are named there.
 */
#include "KyShellCommand.h"
#include "DbBlockTableRecord.h"
#include "KySelectionSet.h"
#include "Ge/GeGbl.h"
#include <cmath>
#include <memory>

CKyShellCommand::CKyShellCommand(const char* name, Body body, OdInt32 flags) : m_name(name), m_body(body) {
  SetFlags(flags);
}

KyCommandEnv::KyCommandEnv(CKyCommandContext* context)
    : document(context ? context->GetDocument() : nullptr),
      db(document ? document->GetDatabase() : nullptr),
      io(GetKyUserIO(context)) {}

// The matrices are built from normal, so it must stay declared before them in the struct.
KyUcsPlane::KyUcsPlane(CKyDatabase* db)
    : normal(db->getUCSXDIR().crossProduct(db->getUCSYDIR()).normal()),
      xAxis(db->getUCSXDIR().normal()),
      worldToPlane(OdGeMatrix3d::worldToPlane(normal)),
      planeToWorld(OdGeMatrix3d::planeToWorld(normal)) {}

double KyUcsPlane::angle(double fromUcsX) const {
  // fmod keeps the sign of its argument, so a negative result gets one more turn: a UCS X axis at
  // 30 degrees and an input of -90 give -60, returned as 300.
  const double a = std::fmod(odgeArbitraryXAxis(normal).angleTo(xAxis, normal) + fromUcsX, Oda2PI);
  return a < 0.0 ? a + Oda2PI : a;
}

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
    // Only the second string of a pair is translated; code compares the global one, which is the
    // same in every language.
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
  // A selection that succeeds but holds no objects becomes kResultNone, so on kResultNormal ids is
  // never empty.
  return ids.isEmpty() ? kResultNone : kResultNormal;
}

std::vector<OdSmartPtr<CKyShellCommand>> kyShellCommands() {
  std::vector<OdSmartPtr<CKyShellCommand>> all;
  for (auto group : {kyDrawCommands(), kyEditCommands(), kyTransformCommands(), kySpaceCommands(), kyUtilityCommands(),
                     kyDimensionCommands(), kyMLeaderStyleCommands()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}
