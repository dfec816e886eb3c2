/*
 * Creates a new tolerance frame and edits an existing one, both through CKyDlgTolerances, which
 * works directly on the OdDbFcf it is given. The creating command fills a frame that belongs to no
 * drawing yet, asks for its position with a tracker as preview, and appends it last. The editing
 * command takes a preselected or picked frame, measures the leaders attached to it, runs the
 * dialog, then adjusts those leaders to the new width. The measuring has to come before the
 * dialog, since the old width is gone afterwards.
 */
#include "KyQtCommandTol.h"
#include "KyCommandAbstractLeader.h"
#include "KyDimMemberTable.h"
#include "KyToleranceTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyToleranceDialog.h"
#include "KyUserIO.h"
#include "DbBlockTableRecord.h"
#include "DbFcf.h"
#include "DbLeader.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <memory>
#include <utility>
#include <vector>

namespace {

const char* const kTolContext = "CKyQtCommandTol";
const char* const kTolEditContext = "CKyQtCommandTolEdit";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

QWidget* mainWindow() {
  CKyMainFrame* frame = GetKySystemServices()->GetMainFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

// --- _TOLERANCE -------------------------------------------------------------------------------------------

CKyQtCommandTol::CKyQtCommandTol() { SetFlags(1); }
CKyQtCommandTol::~CKyQtCommandTol() = default;

const OdString CKyQtCommandTol::globalName() const { return kyDimMemberRowOf<CKyQtCommandTol>().globalName; }
const OdString CKyQtCommandTol::localName() const {
  return CKyString(QCoreApplication::translate(kTolContext, "TOLERANCE", kNameComment)).toOdString();
}
int CKyQtCommandTol::GetHelpId() const { return kyDimMemberRowOf<CKyQtCommandTol>().helpTopic; }

int CKyQtCommandTol::Execute(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  // A missing context, document or database all end here, so the code below uses the three without
  // testing them again.
  if (!db) return kResultError;
  CKyObjectAnnotationContext::ShowAnnotationScaleBox(db->getTEXTSTYLE());
  CKyUserIO* io = GetKyUserIO(context);
  // Without user input nothing can be asked: say so instead of reporting a frame made.
  if (!io) return kResultError;
  CKyObjectAnnotationContext::ShowAnnotationScaleBox(db->getDIMSTYLE());

  OdSmartPtr<OdDbFcf> frame = OdDbFcf::createObject();
  CKyDlgTolerances dialog(frame, mainWindow());
  // The frame exists only in memory at this point, so a rejected dialog leaves nothing to undo.
  if (dialog.exec() == CKyDlgTolerances::kRejected) return kResultCancel;
  if (frame->text().isEmpty()) return kResultNormal;
  frame->setDatabaseDefaults(db, false);
  if (!GetActiveKyView(context)) return kResultError;
  // The inverse of the UCS matrix takes UCS axes to world axes: its Z axis becomes the frame's
  // normal and its X axis the reading direction. With a UCS turned 90 degrees about Z, the frame
  // reads along world (0, 1, 0).
  const OdGeMatrix3d toWorld = document->GetInputPointManager()->GetUcsMatrix().inverse();
  frame->setOrientation(toWorld.getCsZAxis(), toWorld.getCsXAxis());

  // The frame enters the drawing only once it has its place, so a cancel or Enter at the position
  // leaves the drawing as it was instead of a frame at the origin.
  CKyToleranceTracker tracker(nullptr, document, frame, OdSmartPtr<OdDbDatabase>(db));
  OdGePoint3d position;
  // The position offers no option: none that an earlier command left may show or answer here.
  io->SetKeywords(0, CKyKeywordArray());
  const int rc = io->GetPoint(io->BuildPrompt(QCoreApplication::translate(kTolContext, "Specify position")), nullptr,
                              nullptr, position, &tracker,
                              QCoreApplication::translate(kTolContext, "Invalid point input."), false, nullptr);
  // Enter offers no keyword here: it ends the command with nothing placed.
  if (rc == kResultKeyword) return kResultNone;
  if (rc != kResultNormal) return rc;
  frame->setLocation(position);
  const OdDbObjectId id = GetActiveBlockTableRecord(db)->appendOdDbEntity(frame.get());
  // The annotative property is set through the object id, which the frame has only after it is
  // appended.
  CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
  return kResultNormal;
}

// --- _EDITTOLERANCE ---------------------------------------------------------------------------------------

CKyQtCommandTolEdit::CKyQtCommandTolEdit() {
  SetFlags(1);
  AddFlags(2);
}
CKyQtCommandTolEdit::~CKyQtCommandTolEdit() = default;

const OdString CKyQtCommandTolEdit::globalName() const { return kyDimMemberRowOf<CKyQtCommandTolEdit>().globalName; }
const OdString CKyQtCommandTolEdit::localName() const {
  return CKyString(QCoreApplication::translate(kTolEditContext, "EDITTOLERANCE", kNameComment)).toOdString();
}
int CKyQtCommandTolEdit::GetHelpId() const { return kyDimMemberRowOf<CKyQtCommandTolEdit>().helpTopic; }

int CKyQtCommandTolEdit::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  OdDbObjectId frameId;
  // Only the first selected entity counts: with a line first and a frame second, the command asks
  // for a pick.
  if (set->GetCount() > 0 && !OdDbFcf::cast(set->GetFirstId().openObject().get()).isNull()) frameId = set->GetFirstId();
  if (frameId.isNull()) {
    io->SetKeywords(0, CKyKeywordArray());
    for (;;) {
      // The filter is set on each pass because a failed pick clears it at the end of the loop.
      set->AddClassFilter(OdDbFcf::desc());
      set->Clear();
      OdGePoint3d pick;
      bool picked = false;
      const int rc = io->Entsel(io->BuildPrompt(QCoreApplication::translate(kTolEditContext, "Specify tolerance")),
                                set.get(), 0, pick, picked, 2, CKyUserIO::kPickFlags, nullptr);
      // An error result counts as a missed pick and leads to the message and a new prompt; other
      // results, such as a cancel, end the command.
      if (rc != kResultNormal && rc != kResultError) return rc;
      if (set->GetCount() > 0) break;
      io->ShowMessage(QCoreApplication::translate(kTolEditContext, "Specified entity is not a Tolerance."));
      set->ClearClassFilters();
    }
    frameId = set->GetFirstId();
  }
  // The dialog changes the frame it is given: the frame is opened for write.
  OdSmartPtr<OdDbFcf> frame = OdDbFcf::cast(frameId.openObject(OdDb::kForWrite).get());
  if (frame.isNull()) return kResultNormal;
  // A frame standing left of a leader's end grows or shrinks on its left: the end stays at its edge.
  std::vector<std::pair<OdDbObjectId, double>> endsAtTheRight;
  // The frame's reactors are searched for leaders, and one counts only if its annotation is this
  // very frame. The list keeps ids and old widths, not open leaders, so each leader can be
  // reopened for write later.
  for (const OdDbObjectId& id : frame->getPersistentReactors()) {
    OdDbLeaderPtr leader = OdDbLeader::cast(id.openObject().get());
    double width = 0.0;
    if (!leader.isNull() && leader->annotationObjId() == frameId &&
        CKyCommandAbstractLeader::widthLeftOfTheEnd(leader.get(), frame.get(), width))
      endsAtTheRight.emplace_back(id, width);
  }
  CKyDlgTolerances dialog(frame, mainWindow());
  // A rejected dialog returns before any leader is opened for write.
  if (dialog.exec() == CKyDlgTolerances::kRejected) return kResultCancel;
  for (const auto& end : endsAtTheRight) {
    OdDbLeaderPtr leader = OdDbLeader::cast(end.first.openObject(OdDb::kForWrite).get());
    // The stored width is the one from before the edit; the frame already has its new content, so
    // the two together give the change the leader's end must be matched to.
    if (!leader.isNull()) CKyCommandAbstractLeader::keepTheEndAtTheRightEdge(leader.get(), frame.get(), end.second);
  }
  return kResultNormal;
}
