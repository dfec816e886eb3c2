// LAYOUT, MODEL, MVIEW, MSPACE and PSPACE (paper space), VIEW (the view direction) and GRIP (the
// active grip).
#include "KyShellCommand.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbLayout.h"
#include "DbViewport.h"
#include "KyGripPointSet.h"
#include "KyInputPointManager.h"
#include "KyScript.h"
#include "KySelectionSet.h"
#include "KyNoteEditor.h"
#include "KyView.h"
#include <cmath>
#include <memory>

namespace {

// The paper sheet of a new layout: its first viewport, which no pick goes through.
constexpr double kSheetWidth = 17.0;
constexpr double kSheetHeight = 11.0;

OdDbObjectId layoutBlockOf(CKyDatabase* db, const OdString& name) {
  OdSmartPtr<OdDbDictionary> layouts = odOpen<OdDbDictionary>(db->getLayoutDictionaryId());
  OdDbLayoutPtr layout = layouts.isNull() ? OdDbLayoutPtr() : odOpen<OdDbLayout>(layouts->getAt(name));
  return layout.isNull() || layout->modelType() ? OdDbObjectId() : layout->getBlockTableRecordId();
}

bool hasViewport(const OdDbObjectId& blockId) {
  OdDbBlockTableRecordPtr block = odOpen<OdDbBlockTableRecord>(blockId);
  if (block.isNull()) return false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (!odOpen<OdDbViewport>(it->objectId()).isNull()) return true;
  return false;
}

// A layout block shows its sheet first, so that the viewports MVIEW makes are numbered from 2.
void ensureSheet(CKyDatabase* db, const OdDbObjectId& blockId) {
  if (hasViewport(blockId)) return;
  OdSmartPtr<OdDbViewport> sheet = kyNew<OdDbViewport>(db);
  sheet->setCenterPoint(OdGePoint3d(kSheetWidth / 2.0, kSheetHeight / 2.0, 0.0));
  sheet->setWidth(kSheetWidth);
  sheet->setHeight(kSheetHeight);
  sheet->setViewCenter(OdGePoint2d(kSheetWidth / 2.0, kSheetHeight / 2.0));
  sheet->setViewHeight(kSheetHeight);
  odOpen<OdDbBlockTableRecord>(blockId, OdDb::kForWrite)->appendOdDbEntity(sheet.get());
}

// A new layout tab with its own paper-space block, after the last tab.
OdDbObjectId makeLayout(CKyDatabase* db, const OdString& name) {
  OdSmartPtr<OdDbDictionary> layouts = odOpen<OdDbDictionary>(db->getLayoutDictionaryId(), OdDb::kForWrite);
  OdSmartPtr<OdDbBlockTable> blocks = odOpen<OdDbBlockTable>(db->getBlockTableId(), OdDb::kForWrite);
  int tab = 0, suffix = 0;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    if (OdDbLayoutPtr l = odOpen<OdDbLayout>(it->objectId())) tab = std::max(tab, l->getTabOrder());
  OdString blockName;
  do {
    blockName = OdString(QStringLiteral("*Paper_Space%1").arg(suffix++).toStdWString().c_str());
  } while (blocks->has(blockName));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(blockName);
  const OdDbObjectId blockId = blocks->add(block.get());
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(tab + 1);
  layout->setBlockTableRecordId(blockId);
  block->setLayoutId(layouts->setAt(name, layout.get()));
  return blockId;
}

int cmdLayout(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {});
  CKyString name;
  int rc = e.io->GetString(1, kyPrompt(e.io, "Enter layout name"), CKyString(), name);
  name.trim();
  if (rc != kResultNormal) return rc;
  if (name.isEmpty() || name.equalNoCase(CKyString("Model")) || !CKyUtils::IsValidStyleName(name)) {
    e.io->ShowMessage(CKyString(kyTr("Invalid layout name \"%1\".").arg(name.qstring())));
    return kResultError;
  }
  OdDbObjectId block = layoutBlockOf(e.db, name.toOdString());
  if (block.isNull()) block = makeLayout(e.db, name.toOdString());
  ensureSheet(e.db, block);
  e.db->SetCurrentLayoutBlock(block);
  e.db->setTILEMODE(false);
  return kResultNormal;
}

int cmdModel(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  e.db->setTILEMODE(true);
  return kResultNormal;
}

int switchViewports(CKyCommandContext* ctx, bool through) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  if (e.db->getTILEMODE()) {
    e.io->ShowMessage(CKyString(kyTr("** Command not allowed in Model Tab **")));
    return kResultError;
  }
  e.db->SetModelSpaceThroughViewports(through);
  return kResultNormal;
}

int cmdMSpace(CKyCommandContext* ctx) { return switchViewports(ctx, true); }
int cmdPSpace(CKyCommandContext* ctx) { return switchViewports(ctx, false); }

// A viewport: two corners on paper, the model point shown at its centre and its scale (paper units
// per model unit).
int cmdMView(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  if (e.db->getTILEMODE()) {
    e.io->ShowMessage(CKyString(kyTr("** Command not allowed in Model Tab **")));
    return kResultError;
  }
  kySetKeywords(e.io, {});
  OdGePoint3d a, b;
  int rc = e.io->GetPoint(kyPrompt(e.io, "Specify first corner"), nullptr, nullptr, a);
  if (rc != kResultNormal) return rc;
  for (;;) {
    rc = e.io->GetPoint(kyPrompt(e.io, "Specify opposite corner"), nullptr, &a, b);
    if (rc != kResultNormal) return rc;
    if (std::fabs(b.x - a.x) > 1e-9 && std::fabs(b.y - a.y) > 1e-9) break;
    e.io->ShowMessage(CKyString(kyTr("The corners must span a rectangle.")));
  }
  const OdGePoint3d centre((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
  OdGePoint3d shown = centre;
  rc = e.io->GetPoint(e.io->BuildPromptPoint(CKyString(kyTr("Specify model-space center")), &shown), &shown, nullptr,
                      shown);
  if (rc == kResultCancel || (rc != kResultNormal && rc != kResultKeyword)) return rc;
  double scale = 1.0;
  for (;;) {
    rc = e.io->GetReal(e.io->BuildPromptReal(CKyString(kyTr("Specify scale (paper units per model unit)")), &scale),
                       &scale, scale);
    if (rc == kResultCancel || (rc != kResultNormal && rc != kResultKeyword)) return rc;
    if (scale > 0.0) break;
    e.io->ShowMessage(CKyString(kyTr("The scale must be positive.")));
    scale = 1.0;
  }
  const OdDbObjectId space = e.db->GetActiveBlockId();
  ensureSheet(e.db, space);
  OdSmartPtr<OdDbViewport> vp = kyNew<OdDbViewport>(e.db);
  vp->setCenterPoint(centre);
  vp->setWidth(std::fabs(b.x - a.x));
  vp->setHeight(std::fabs(b.y - a.y));
  vp->setViewCenter(OdGePoint2d(shown.x, shown.y));
  vp->setCustomScale(scale);
  odOpen<OdDbBlockTableRecord>(space, OdDb::kForWrite)->appendOdDbEntity(vp.get());
  return kResultNormal;
}

// The direction the view looks from (towards the target): a vector typed like a point.
int cmdView(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  kySetKeywords(e.io, {"_Top", "Top"});
  CKyView* view = e.document->GetActiveView();
  for (;;) {
    OdGePoint3d d;
    int rc = e.io->GetPoint(kyPrompt(e.io, "Specify view direction"), nullptr, nullptr, d);
    if (rc == kResultKeyword && kyIsKeyword(e.io, "_Top")) {
      d = OdGePoint3d(0, 0, 1);
    } else if (rc != kResultNormal) {
      kySetKeywords(e.io, {});
      return rc;
    }
    if (!d.asVector().isZeroLength()) {
      view->SetViewDirection(d.asVector());
      break;
    }
    e.io->ShowMessage(CKyString(kyTr("The view direction must not be zero.")));
  }
  kySetKeywords(e.io, {});
  return kResultNormal;
}

// The object a GRIP answer names: its handle, or a point on it (x,y[,z] in the current UCS) picked
// as an entity prompt picks, so that a script need not know the handles its drawing gives out.
OdDbObjectId gripObject(KyCommandEnv& e, const CKyString& typed) {
  KyScript::PointInput at;
  if (!typed.qstring().contains(QLatin1Char(',')) || !KyScript::parsePoint(typed.qstring(), at))
    return e.db->getOdDbObjectId(OdDbHandle(typed.toOdString()));
  CKyInputPointManager* ipm = e.document->GetInputPointManager();
  const OdGeMatrix3d toWorld = ipm ? ipm->GetUcsMatrix().inverse() : OdGeMatrix3d();
  std::unique_ptr<CKySelectionSet> set(new CKySelectionSetImpl());
  set->PickAt(e.document, toWorld * KyScript::resolve(at, OdGePoint3d()), false);
  return set->GetCount() > 0 ? set->GetFirstId() : OdDbObjectId();
}

// GRIP handle index: that grip of the object becomes the active grip (a point on the object may
// stand for the handle); GRIP More handle index makes
// it one more active grip (several hot grips, as shift-clicks give them); GRIP alone clears them.
int cmdGrip(CKyCommandContext* ctx) {
  KyCommandEnv e(ctx);
  if (!e.valid()) return kResultError;
  CKyGripPointSetEx* grips = CKyGripPointSetEx::GetInstance(e.document);
  // "More" has no abbreviation that a hexadecimal handle could be taken for.
  kySetKeywords(e.io, {"_More", "More"});
  CKyString handle;
  int rc = e.io->GetString(0, kyPrompt(e.io, "Enter handle of the object"), CKyString(), handle);
  const bool more = rc == kResultKeyword && kyIsKeyword(e.io, "_More");
  kySetKeywords(e.io, {});
  if (more) rc = e.io->GetString(0, kyPrompt(e.io, "Enter handle of the object"), CKyString(), handle);
  if (rc == kResultKeyword) {
    // Enter clears the active grips; after More it adds nothing.
    if (more) return kResultNone;
    grips->ClearActiveGrips();
    return kResultNormal;
  }
  if (rc != kResultNormal) return rc;
  const OdDbObjectId id = gripObject(e, handle);
  const std::vector<OdGePoint3d> points = CKyGripPointSetEx::GripPointsOf(id);
  if (points.empty()) {
    const char* message = handle.qstring().contains(QLatin1Char(',')) ? "No object with grips at %1."
                                                                        : "No object with grips has handle \"%1\".";
    e.io->ShowMessage(CKyString(kyTr(message).arg(handle.qstring())));
    return kResultError;
  }
  int index = 0;
  const int range[2] = {0, static_cast<int>(points.size()) - 1};
  rc = e.io->GetInteger(e.io->BuildPromptInteger(CKyString(kyTr("Enter grip index")), &index), &index, index, range);
  if (rc != kResultNormal && rc != kResultKeyword) return rc;
  if (!more) {
    grips->SetActiveGrip(id, index);
  } else if (!grips->AddActiveGrip(id, index)) {
    e.io->ShowMessage(CKyString(kyTr("Grip %1 of that object is active already.").arg(index)));
    return kResultError;
  }
  const OdGePoint3d p = points[static_cast<size_t>(index)];
  e.io->ShowMessage(CKyString(kyTr("Active grip %1 at %2,%3,%4").arg(index).arg(p.x).arg(p.y).arg(p.z)));
  if (more)
    e.io->ShowMessage(CKyString(kyTr("%1 active grips.").arg(static_cast<int>(grips->GetActiveGrips().size()))));
  return kResultNormal;
}

}  // namespace

std::vector<OdSmartPtr<CKyShellCommand>> kySpaceCommands() {
  return {
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("LAYOUT", cmdLayout)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MODEL", cmdModel)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MVIEW", cmdMView)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("MSPACE", cmdMSpace)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("PSPACE", cmdPSpace)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("VIEW", cmdView)),
      OdSmartPtr<CKyShellCommand>(new CKyShellCommand("GRIP", cmdGrip, OdEdCommand::kNoUndoMarker)),
  };
}
