// BLOCK, INSERT, LAYER, UCS, ERASE, MOVE and SELECT.
#include "KyShellCommand.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include <cmath>
#include <memory>

namespace {

// The objects the user selects (or the pick-first selection); kResultNone when there are none.
int selectObjects(KyCommandEnv& e, CKyCommandContext* ctx, OdDbObjectIdArray& ids) {
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(ctx));
  kySetKeywords(e.io, {});
  int rc = e.io->SSGet(0, set.get(), 0, CKyString());
  if (rc != kResultNormal) return rc;
  ids = set->GetObjectIds();
  return ids.isEmpty() ? kResultNone : kResultNormal;
}

// A name typed at a string prompt; kResultKeyword (Enter) and cancel are passed on.
int askName(KyCommandEnv& e, const char* message, CKyString& name) {
  kySetKeywords(e.io, {});
  int rc = e.io->GetString(1, kyPrompt(e.io, message), CKyString(), name);
  name.trim();
  return rc;
}

int cmdBlock(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyString name;
  int rc = askName(e, "Enter block name", name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(e.db->getBlockTableId(), OdDb::kForWrite);
  if (!CKyUtils::IsValidBlockName(name) || blocks->has(name.toOdString())) {
    e.io->ShowMessage(CKyString(kyTr("Invalid or existing block name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d base;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion base point"), nullptr, nullptr, base);
  if (rc != kResultNormal) return rc;
  OdDbObjectIdArray ids;
  rc = selectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName(name.toOdString());
  block->setOrigin(base);
  OdDbObjectId blockId = blocks->add(block.get());
  OdSmartPtr<OdDbIdMapping> map(new OdDbIdMapping());
  e.db->deepCloneObjects(ids, blockId, *map);
  for (const OdDbObjectId& id : ids)
    if (OdDbObjectPtr obj = id.openObject(OdDb::kForWrite)) obj->erase();
  e.io->ShowMessage(CKyString(kyTr("Block \"%1\" defined with %2 objects.").arg(name.qstring()).arg(ids.size())));
  return kResultNormal;
}

int cmdInsert(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyString name;
  int rc = askName(e, "Enter block name", name);
  if (rc != kResultNormal) return rc;
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(e.db->getBlockTableId());
  OdDbObjectId blockId = blocks->getAt(name.toOdString());
  if (blockId.isNull()) {
    e.io->ShowMessage(CKyString(kyTr("Block \"%1\" not found.").arg(name.qstring())));
    return kResultError;
  }
  OdGePoint3d at;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify insertion point"), nullptr, nullptr, at);
  if (rc != kResultNormal) return rc;
  double scale = 1.0, rotation = 0.0, zero = 0.0;
  const double range[2] = {1e-9, 1e9};
  rc = e.io->GetReal(e.io->BuildPromptReal(CKyString(kyTr("Specify scale factor")), &scale), &scale, scale, range);
  if (rc == kResultCancel) return rc;
  rc = e.io->GetOrientation(e.io->BuildPromptAngle(CKyString(kyTr("Specify rotation angle")), &zero), nullptr, &at,
                            rotation);
  if (rc == kResultCancel) return rc;
  OdSmartPtr<OdDbBlockReference> ref = kyNew<OdDbBlockReference>(e.db);
  ref->setBlockTableRecord(blockId);
  ref->setPosition(at);
  ref->setScaleFactors(OdGeScale3d(scale, scale, scale));
  ref->setRotation(rotation);
  kyAppend(e.db, ref.get());
  return kResultNormal;
}

int cmdLayer(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  for (;;) {
    kySetKeywords(e.io, {"_Make", "Make", "_New", "New", "_Set", "Set"});
    CKyString option;
    int rc = e.io->GetKeyword(kyPrompt(e.io, "Enter an option"), CKyString(), option);
    if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
    CKyString name;
    rc = askName(e, "Enter layer name", name);
    if (rc != kResultNormal) return rc == kResultKeyword ? kResultNormal : rc;
    OdSmartPtr<OdDbLayerTable> layers = odOpen<OdDbLayerTable>(e.db->getLayerTableId(), OdDb::kForWrite);
    OdDbObjectId id = layers->getAt(name.toOdString());
    bool set = option.equalNoCase(CKyString("_Set")) || option.equalNoCase(CKyString("_Make"));
    if (id.isNull() && !option.equalNoCase(CKyString("_Set"))) {
      OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
      layer->setName(name.toOdString());
      id = layers->add(layer.get());
    }
    if (id.isNull()) {
      e.io->ShowMessage(CKyString(kyTr("Layer \"%1\" not found.").arg(name.qstring())));
      continue;
    }
    if (set) e.db->setCLAYER(id);
  }
}

int cmdUcs(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {"_World", "World", "_Z", "Z"});
  OdGePoint3d origin;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify origin of UCS"), nullptr, nullptr, origin);
  kySetKeywords(e.io, {});
  if (rc == kResultNormal) {
    e.db->setUCS(origin, e.db->getUCSXDIR(), e.db->getUCSYDIR());
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_World")) {
    e.db->setUCS(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  } else if (rc == kResultKeyword && kyIsKeyword(e.io, "_Z")) {
    double angle = 3.14159265358979323846 / 2.0;
    rc = e.io->GetAngle(e.io->BuildPromptAngle(CKyString(kyTr("Specify rotation angle about Z axis")), &angle),
                        nullptr, nullptr, angle);
    if (rc == kResultCancel) return rc;
    OdGeVector3d z = e.db->getUCSXDIR().crossProduct(e.db->getUCSYDIR());
    OdGeVector3d x = e.db->getUCSXDIR().rotateBy(angle, z), y = e.db->getUCSYDIR().rotateBy(angle, z);
    e.db->setUCS(e.db->getUCSORG(), x, y);
  } else {
    return rc == kResultKeyword ? kResultNormal : rc;
  }
  return kResultNormal;
}

int cmdErase(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  OdDbObjectIdArray ids;
  int rc = selectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  for (const OdDbObjectId& id : ids)
    if (OdDbObjectPtr obj = id.openObject(OdDb::kForWrite)) obj->erase();
  return kResultNormal;
}

int cmdMove(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  OdDbObjectIdArray ids;
  int rc = selectObjects(e, ctx, ids);
  if (rc != kResultNormal) return rc;
  OdGePoint3d from, to;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify base point"), nullptr, nullptr, from);
  if (rc != kResultNormal) return rc;
  rc = e.io->GetPoint(kyPrompt(e.io, "Specify second point"), nullptr, &from, to);
  if (rc != kResultNormal) return rc;
  OdGeMatrix3d move = OdGeMatrix3d::translation(to - from);
  for (const OdDbObjectId& id : ids)
    if (OdDbEntityPtr ent = odOpen<OdDbEntity>(id, OdDb::kForWrite)) ent->transformBy(move);
  return kResultNormal;
}

int cmdSelect(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKySelectionSet* pickfirst = e.document->GetSelectionSet();
  pickfirst->Clear();
  kySetKeywords(e.io, {});
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  int rc = e.io->SSGet(0, set.get(), 0, CKyString());
  if (rc != kResultNormal) return rc;
  for (const OdDbObjectId& id : set->GetObjectIds()) pickfirst->Add(id);
  pickfirst->SetPickfirst(pickfirst->GetCount() > 0);
  return kResultNormal;
}

}  // namespace

std::vector<OdSmartPtr<CKyShellCommand>> kyEditCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("BLOCK", cmdBlock)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("INSERT", cmdInsert)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("LAYER", cmdLayer)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("UCS", cmdUcs)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("ERASE", cmdErase)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MOVE", cmdMove)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("SELECT", cmdSelect)),
  };
}
