/*
 * Collects the content of a multileader from the user: a text, a text box, a tolerance frame or a
 * block. Each method runs its own prompt or dialog, fills the object or id the caller passed in,
 * and reports the outcome as a result code. The methods keep no state between calls, so the caller
 * decides their order and must check the code before using what was filled in.
 */
#include "KyCommandAbstractMLeader.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KyMLeaderServices.h"
#include "KyNoteEditor.h"
#include "KySystemServices.h"
#include "KyToleranceDialog.h"
#include "KyUserIO.h"
#include "DbDatabase.h"
#include <QCoreApplication>

namespace {
// The Qt translation context. It has to match the context name in the translation catalogue,
// because a lookup that finds nothing gives back the source text.
const char* const kContext = "CKyCommandAbstractMLeader";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
}  // namespace

CKyCommandAbstractMLeader::~CKyCommandAbstractMLeader() = default;

// Chooses the input route in a fixed order: a running script or macro gets a command line prompt,
// so no editor window interrupts it; then comes the old dialog if it is switched on, else the
// in-place editor. textId is assigned only at the end, so a cancelled call leaves the caller's
// value as it was.
int CKyCommandAbstractMLeader::attachMText(OdSmartPtr<OdDbMLeader> mleader, CKyCommandContext* context, double& width,
                                           OdDbObjectId& textId, OdSmartPtr<OdDbMText> text, CKyTracker* tracker, bool) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || text.isNull()) return kResultError;
  // Only exactly -1.0 is replaced, and the caller sees the change because width is a reference. An
  // MText of width 0 does not wrap its lines.
  if (width == -1.0) width = 0.0;
  text->setWidth(width);
  if (context->IsScriptActive() || context->IsMacroActive()) {
    CKyString typed;
    // A text is asked here, no option: "C" or "Settings" typed is the text.
    io->SetKeywords(0, CKyKeywordArray());
    const int rc = io->GetString(1, io->BuildPromptText(tr("Enter Text")), CKyString(), typed);
    if (rc == kResultCancel) return kResultCancel;
    if (rc == kResultNormal) text->setContents(typed.toOdString());
  } else if (CKyUtils::isOldNoteEditor()) {
    CKyDlgMText dialog(context->GetDocument(), io, text.get(), GetHelpId(),
                       GetKySystemServices()->GetMainFrame()->GetMainWindow(), false);
    if (dialog.exec() != CKyDlgMText::kAccepted) return kResultCancel;
  } else {
    // Only a multileader that is in the database and not yet open for write needs the upgrade; one
    // still being created is skipped.
    if (!mleader.isNull() && mleader->isDBRO() && !mleader->isWriteEnabled()) mleader->upgradeOpen();
    std::vector<CKyTracker*> trackers;
    if (tracker) trackers.push_back(tracker);
    const int rc = GetNoteEditor(context, text.get(), kNoteEditorLeaderMode, kNoteEditorNoFlags, CKyString(), &trackers,
                                 nullptr, false);
    if (rc != kResultNormal) return rc;
  }
  textId = text->objectId();
  return kResultNormal;
}

// Asks for two corners, previewing the text at each, and turns them into the location and size of
// the box. The location is set after the first corner, so a refusal at the second leaves the text
// moved but its size not updated from the corners.
int CKyCommandAbstractMLeader::executeMText(OdSmartPtr<OdDbMText>& text, CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || text.isNull()) return kResultError;
  CKyDocument* document = context->GetDocument();
  text->setContents(OdString());
  OdGePoint3d first;
  int rc;
  {
    CKyQtMTextFirstPointTracker tracker(nullptr, document, first, 0.0, text);
    rc = io->GetPoint(io->BuildPromptText(tr("Specify first corner"), tr("Content first")), nullptr, nullptr, first,
                      &tracker, tr("Invalid point input."));
  }
  if (rc != kResultNormal) {
    text->setContents(OdString());
    return rc;
  }
  text->setLocation(first);
  // Starting at the first corner gives the second tracker a box of no size until the cursor moves.
  OdGePoint3d second = first;
  {
    CKyQtMTextCornerPointTracker tracker(nullptr, document, first, second, text->rotation(), text);
    // Clears the keywords that were in force for the first corner, so that they are not accepted
    // at the second.
    io->SetKeywords(0, CKyKeywordArray());
    rc = io->GetPoint(io->BuildPrompt(tr("Specify opposite corner")), nullptr, nullptr, second, &tracker,
                      CKyString(QStringLiteral("\n") + tr("2D point or option keyword required.").qstring()));
  }
  if (rc != kResultNormal) return rc;
  const CKyUcs ucs = document->GetInputPointManager()->GetUcs();
  double width = 0.0, height = 0.0;
  // Width and height are measured along the UCS axes, so in a turned UCS they differ from the
  // plain coordinate differences of the corners.
  CKyQtMTextCornerPointTracker::GetMTextRect(first, second, ucs.xAxis, ucs.yAxis, width, height);
  text->setWidth(width);
  text->setHeight(height);
  text->setContents(OdString());
  return rc;
}

// The dialog edits the caller's frame directly. An accepted but empty frame answers kResultNone,
// which lets the caller tell it from a cancel.
int CKyCommandAbstractMLeader::attachTolerance(OdSmartPtr<OdDbMLeader>, CKyCommandContext*, OdSmartPtr<OdDbFcf> frame,
                                               CKyEdInputTracker*) {
  if (frame.isNull()) return kResultError;
  CKyDlgTolerances dialog(frame, GetKySystemServices()->GetMainFrame()->GetMainWindow());
  if (dialog.exec() != CKyDlgTolerances::kAccepted) return kResultCancel;
  return frame->text().isEmpty() ? kResultNone : kResultNormal;
}

int CKyCommandAbstractMLeader::attachBlock(OdSmartPtr<OdDbMLeader>, CKyCommandContext* context,
                                           OdDbObjectId& blockReferenceId) {
  for (;;) {
    OdSmartPtr<OdDbBlockReference> reference;
    const int rc = InsertBlock(context, reference, false);
    if (rc != kResultNormal) return rc;
    // A normal answer without a reference starts the insertion again, so the loop ends only with a
    // reference or with another result code.
    if (reference.isNull()) continue;
    blockReferenceId = reference->objectId();
    // Whether the block is annotative is asked of its definition, but the current annotation scale
    // is added to the inserted reference. A reference without a database has no current scale to
    // take and is skipped.
    if (CKyObjectAnnotationContext::IsAnnotative(reference->blockTableRecord(), nullptr))
      if (OdDbDatabase* db = reference->database()) CKyObjectAnnotationContext::AddScale(blockReferenceId, db->getCANNOSCALE());
    return rc;
  }
}

// Answers the origin whatever multileader or entity is passed.
OdGePoint3d CKyCommandAbstractMLeader::getToleranceAttachmentPoint(OdSmartPtr<OdDbMLeader>, OdSmartPtr<OdDbEntity>) {
  return OdGePoint3d::kOrigin;
}
