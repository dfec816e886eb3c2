/*
 * Builds what stands at the end of a leader and ties the two together. The tolerance and copy
 * routines place their entity by the direction of the leader's last segment, so the vertices must
 * be final before they run. A block, frame or copy is in the drawing when its routine succeeds and
 * is handed back by id, while a note is only filled in and left for the caller to append.
 * appendLeader then takes that id, and associateStart can link the start point. Cancelled and
 * empty outcomes travel back as result codes, which the caller must tell apart.
 */
#include "KyCommandAbstractLeader.h"
#include "KyAnnotation.h"
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputResult.h"
#include "KyNoteEditor.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyToleranceDialog.h"
#include "KyUserIO.h"
#include "KyUserIOTracker.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTableRecord.h"
#include "DbFcf.h"
#include "DbIdMapping.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "Ge/GeExtents3d.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandAbstractLeader";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QWidget* mainWindow() {
  CKyMainFrame* frame = GetKySystemServices()->GetMainFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// A null context, document or database all end in null, so callers need to test just the result.
CKyDatabase* databaseOf(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

bool styleIsAnnotative(const OdDbLeader* leader) {
  return CKyObjectAnnotationContext::IsAnnotative(leader->dimensionStyle(), nullptr);
}

// The current annotation scale given to a copy or a reference that shows at several scales.
void addCurrentScale(const OdDbObjectId& id, CKyCommandContext* context) {
  CKyDatabase* db = databaseOf(context);
  if (db) CKyObjectAnnotationContext::AddScale(id, db->GetAnnotationScaleFactor());
}

// The text height, style, colour and fill of a leader's note: each of the six values from the
// leader's style, unless the drawing overrides the current style's value.
struct NoteProperties {
  double height = 0.0;
  OdDbObjectId style;
  OdCmColor colour;
  OdCmColor fillColour;
  int fill = 0;
  double scale = 1.0;
};

// A drawing value counts as an override when it differs from the current style's own value. With
// 2.5 in the leader's style and 3.5 in the current one, a DIMTXT of 5 gives 5, while a DIMTXT of
// 3.5 gives the leader's 2.5. Without a current style the leader's values stand. When the leader's
// style can't be opened, out keeps its defaults and the result is false.
bool noteProperties(const OdDbLeader* leader, CKyDatabase* db, NoteProperties& out) {
  OdSmartPtr<OdDbDimStyleTableRecord> own = OdDbDimStyleTableRecord::cast(leader->dimensionStyle().openObject().get());
  OdSmartPtr<OdDbDimStyleTableRecord> current = OdDbDimStyleTableRecord::cast(db->getDIMSTYLE().openObject().get());
  if (own.isNull()) return false;
  const bool hasCurrent = !current.isNull();
  out.height = hasCurrent && current->dimtxt() != db->getDIMTXT() ? db->getDIMTXT() : own->dimtxt();
  out.style = hasCurrent && OdDbObjectId(current->dimtxsty()) != OdDbObjectId(db->getDIMTXSTY())
                  ? OdDbObjectId(db->getDIMTXSTY())
                  : OdDbObjectId(own->dimtxsty());
  out.scale = hasCurrent && current->dimscale() != db->getDIMSCALE() ? db->getDIMSCALE() : own->dimscale();
  out.colour = hasCurrent && !(current->dimclrt() == db->getDIMCLRT()) ? db->getDIMCLRT() : own->dimclrt();
  out.fillColour =
      hasCurrent && !(current->dimtfillclr() == db->getDIMTFILLCLR()) ? db->getDIMTFILLCLR() : own->dimtfillclr();
  out.fill = hasCurrent && current->dimtfill() != db->getDIMTFILL() ? db->getDIMTFILL() : own->dimtfill();
  return true;
}

// Zero stands both for a style that leaves the height open and for one that can't be opened;
// callers then keep the height they have.
double fixedHeight(const OdDbObjectId& textStyle) {
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::cast(textStyle.openObject().get());
  return style.isNull() ? 0.0 : style->textSize();
}

}  // namespace

CKyCommandAbstractLeader::~CKyCommandAbstractLeader() = default;

void CKyCommandAbstractLeader::applyTextFill(OdDbMText* note, int dimtfill, const OdCmColor& fillColor) {
  note->setBackgroundFill(dimtfill != 0);
  if (dimtfill != 0) note->setBackgroundFillColor(fillColor);
}

OdGePoint3d CKyCommandAbstractLeader::getAttachmentPoint(OdSmartPtr<OdDbLeader> leader,
                                                         OdSmartPtr<OdDbEntity> annotation) {
  // The plane's X axis, expressed in the world.
  const OdGeVector3d planeX = OdGeMatrix3d::worldToPlane(leader->normal()).inverse() * OdGeVector3d::kXAxis;
  // Met at its edge: a frame or note starts where the hook line ends, not with the hook inside it.
  const OdGePoint3d beside = besideTheEnd(leader.get(), planeX, 0.0, OdDbLeader::hooksInto(annotation.get()));
  double width = 0.0;
  if (!widthLeftOfTheEnd(leader.get(), annotation.get(), width)) return beside;
  // With the end at x = 10, no hook line and a width of 6, the annotation starts at x = 4 and its
  // right edge falls on 10.
  return beside - planeX * width;
}

OdGePoint3d CKyCommandAbstractLeader::besideTheEnd(const OdDbLeader* leader, const OdGeVector3d& axis, double gap,
                                                   bool hooked) {
  // The count is tested first because pointsLeftward reads the last two vertices without checking.
  // A leader with a single vertex is treated as running rightward.
  const bool leftward = leader->numVertices() >= 2 && pointsLeftward(leader, axis);
  // Normalizing makes gap a true distance whatever the length of axis. For a leftward leader
  // ending at x = 10, a gap of 2 without a hook gives x = 8.
  const OdGeVector3d away = axis.normal() * (leftward ? -1.0 : 1.0);
  const OdGeVector3d hook = hooked ? leader->hookLineFor(away) : OdGeVector3d();
  return leader->lastVertex() + hook + away * gap;
}

bool CKyCommandAbstractLeader::widthLeftOfTheEnd(const OdDbLeader* leader, const OdDbEntity* annotation,
                                                 double& width) {
  const int n = leader->numVertices();
  if (n < 2 || !annotation) return false;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(leader->normal());
  // Equal values return false, so a segment at right angles to the plane's X axis counts as
  // rightward, as in pointsLeftward. Running from x = 12 to x = 10 passes this test.
  if ((toPlane * leader->vertexAt(n - 2)).x <= (toPlane * leader->vertexAt(n - 1)).x) return false;
  OdGeExtents3d extents;
  // Width is written only on success, so a caller must not read it after false.
  if (annotation->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return false;
  width = std::fabs((toPlane * extents.maxPoint()).x - (toPlane * extents.minPoint()).x);
  return true;
}

// Must run after the edit, because it measures the new width from the frame's present extents and
// compares it with the one taken before.
void CKyCommandAbstractLeader::keepTheEndAtTheRightEdge(OdDbLeader* leader, OdDbFcf* frame, double widthBefore) {
  double widthAfter = 0.0;
  if (!widthLeftOfTheEnd(leader, frame, widthAfter)) return;
  const OdGeVector3d planeX = OdGeMatrix3d::worldToPlane(leader->normal()).inverse() * OdGeVector3d::kXAxis;
  // Growing from 6 to 8 gives a shift of -2: a frame that started at x = 4 now starts at x = 2,
  // and its right edge stays at 10.
  const OdGeVector3d shift = planeX * (widthBefore - widthAfter);
  if (shift.isZeroLength()) return;
  frame->setLocation(frame->location() + shift);
  // The offset takes the same shift as the frame; otherwise the next evaluation would move the
  // leader's end along with the frame.
  leader->setAnnotationOffset(leader->annotationOffset() + shift);
}

int CKyCommandAbstractLeader::attachBlock(OdSmartPtr<OdDbLeader>, CKyCommandContext* context, OdDbObjectId& id) {
  OdSmartPtr<OdDbBlockReference> reference;
  const int rc = InsertBlock(context, reference, false);
  if (rc != kResultNormal) return rc;
  if (reference.isNull()) return kResultNone;
  id = reference->objectId();
  // The scale is added when the block definition is annotative; the leader's style plays no part
  // here.
  if (CKyObjectAnnotationContext::IsAnnotative(reference->blockTableRecord(), nullptr)) addCurrentScale(id, context);
  return kResultNormal;
}

int CKyCommandAbstractLeader::attachTolerance(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context,
                                              OdDbObjectId& id, CKyEdInputTracker*) {
  // The leader is not in the drawing yet: the frame takes the drawing's defaults.
  OdDbDatabase* db = leader->database() ? leader->database() : databaseOf(context);
  if (!db) return kResultError;
  OdSmartPtr<OdDbFcf> frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db, false);
  CKyDlgTolerances dialog(frame, mainWindow());
  if (dialog.exec() != CKyDlgTolerances::kAccepted) return kResultCancel;
  // Placed after the dialog because a leftward leader needs the frame's width, which depends on
  // the text entered there.
  frame->setLocation(getAttachmentPoint(leader, frame));
  // Returning before the append means an empty frame never enters the drawing.
  if (frame->text().isEmpty()) return kResultNone;
  id = GetActiveBlockTableRecord(db)->appendOdDbEntity(frame.get());
  CKyObjectAnnotationContext::SetAnnotativeByStyle(id);
  return kResultNormal;
}

int CKyCommandAbstractLeader::attachCopy(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, OdDbObjectId& id,
                                         CKyEdInputTracker* tracker) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  CKyUserIOTracker shown(tracker);
  std::vector<CKyTracker*> trackers{&shown};
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  OdDbObjectId sourceId;
  for (;;) {
    // Each attempt starts from an emptied set, so an earlier pick can't be mistaken for the new
    // answer.
    set->Clear();
    set->AddClassFilter(OdDbMText::desc());
    set->AddClassFilter(OdDbBlockReference::desc());
    set->AddClassFilter(OdDbText::desc());
    set->AddClassFilter(OdDbFcf::desc());
    io->SetKeywords(0, CKyKeywordArray());
    OdGePoint3d pick;
    bool picked = false;
    const int rc = io->Entsel(io->BuildPrompt(tr("Specify source")), set.get(), 0, pick, picked, 0, 0x28, &trackers);
    if (rc == kResultCancel) return kResultCancel;
    if (rc == kResultNormal && !set->GetFirstId().isNull()) {
      sourceId = set->GetFirstId();
      break;
    }
    // The hint appears when nothing suitable was picked; the loop then asks again until there is a
    // source or a cancel.
    if (set->GetFirstId().isNull()) io->ShowMessage(tr("Specify a Note, SimpleNote, Block, or Tolerance entity."));
  }
  OdDbDatabase* db = sourceId.database();
  OdDbIdMapping mapping;
  mapping.setDeepCloneContext(OdDb::kDcCopy);
  db->deepCloneObjects(OdDbObjectIdArray{sourceId}, GetActiveBlockTableRecord(db)->objectId(), mapping, false);
  // The pair goes in with the source's id, and compute fills in the id of its clone.
  OdDbIdPair pair(sourceId);
  if (!mapping.compute(pair) || pair.value().isNull()) return kResultError;
  OdDbObjectPtr cloned = pair.value().openObject(OdDb::kForWrite);
  OdDbEntityPtr copy = OdDbEntity::cast(cloned.get());
  if (copy.isNull()) {
    // A copy that is no entity is no annotation: it does not stay behind in the space.
    if (!cloned.isNull()) cloned->erase();
    return kResultError;
  }
  // The width comes from the clone's extents, which are the source's until it is moved or
  // realigned.
  const OdGePoint3d at = getAttachmentPoint(leader, copy);
  if (OdDbMTextPtr note = OdDbMText::cast(copy.get())) {
    note->setLocation(at);
  } else if (OdDbTextPtr text = OdDbText::cast(copy.get())) {
    // Position governs a text only when it is left-aligned on the baseline; with another
    // justification the alignment point would decide where it stands.
    text->setVerticalMode(OdDb::kTextBase);
    text->setHorizontalMode(OdDb::kTextLeft);
    text->setPosition(at);
  } else if (OdDbBlockReferencePtr ref = OdDbBlockReference::cast(copy.get())) {
    // The shift is measured from the insertion point, so a reference at (3,4) with a target of
    // (10,4) moves by 7 along X.
    copy->transformBy(OdGeMatrix3d::translation(at - ref->position()));
  } else if (OdDbFcfPtr frame = OdDbFcf::cast(copy.get())) {
    frame->setLocation(at);
  }
  id = copy->objectId();
  if (OdDbBlockReferencePtr ref = OdDbBlockReference::cast(copy.get())) {
    if (CKyObjectAnnotationContext::IsAnnotative(ref->blockTableRecord(), nullptr)) addCurrentScale(id, context);
    return kResultNormal;
  }
  copy.release();
  const bool styleAnnotative = styleIsAnnotative(leader.get());
  const bool copyAnnotative = CKyObjectAnnotationContext::IsAnnotative(id, nullptr);
  // The copy is made to agree with the leader's style, whatever its source was. A plain style
  // makes it plain, an annotative style makes a plain copy annotative, and a copy that is
  // annotative already just gains the current scale.
  if (!styleAnnotative)
    CKyObjectAnnotationContext::SetAnnotative(id, false, false);
  else if (!copyAnnotative)
    CKyObjectAnnotationContext::SetAnnotative(id, true, false);
  else
    addCurrentScale(id, context);
  return kResultNormal;
}

int CKyCommandAbstractLeader::attachMText(OdSmartPtr<OdDbLeader> leader, CKyCommandContext* context, double& width,
                                          OdSmartPtr<OdDbMText> note, CKyEdInputTracker* tracker, bool promptForWidth) {
  CKyUserIO* io = GetKyUserIO(context);
  CKyDatabase* db = databaseOf(context);
  if (!io || !db || note.isNull()) return kResultError;
  if (width == -1.0) width = 0.0;
  const OdGePoint3d last = leader->lastVertex();
  if (promptForWidth) {
    io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt = width > 0.0 ? io->BuildPromptDistance(tr("Specify note width"), &width)
                                         : io->BuildPrompt(tr("Specify note width"));
    if (io->GetDistance(prompt, &width, &last, width, tracker, CKyString()) == kResultCancel) return kResultCancel;
    // A width of 0 means the note does not wrap, so a negative answer is treated as no limit.
    if (width < 0.0) width = 0.0;
  }
  CKyKeywordArray editor;
  editor.push_back(CKyString("_Editor"),
                   QCoreApplication::translate(kContext, "Editor", "Command Option: Upper- and Lowercase letters are relevant."));
  CKyString text;
  // Starting from an error code makes the loop below ask at least once.
  int first = kResultError;
  // A prompt that fails gives no text to make a note of: it is asked again.
  while (first != kResultNormal && first != kResultKeyword && first != kResultCancel) {
    io->SetKeywords(0, editor);
    first = io->GetString(1, io->BuildPromptText(tr("Specify text"), tr("Editor")), CKyString(), text, tracker);
  }
  if (first == kResultCancel) return kResultCancel;
  note->setWidth(width);
  note->setLocation(last);
  NoteProperties props;
  if (noteProperties(leader.get(), db, props)) {
    double h = props.height;
    // A height fixed in the text style wins over DIMTXT. A height of 2.5 then becomes 125 either
    // way: divided by an annotation scale factor of 0.02 for an annotative style, or multiplied by
    // a DIMSCALE of 50 otherwise. A DIMSCALE of 0 leaves it at 2.5.
    if (fixedHeight(props.style) != 0.0) h = fixedHeight(props.style);
    if (styleIsAnnotative(leader.get()))
      h /= db->GetAnnotationScaleFactor();
    else if (props.scale > 0.0)
      h *= props.scale;
    if (h > 0.0) note->setTextHeight(h);
    note->setTextStyle(props.style);
    // ByBlock names no colour of its own, so the note keeps the one it has.
    if (!props.colour.isByBlock()) note->setColor(props.colour, true);
    applyTextFill(note.get(), props.fill, props.fillColour);
  }
  if (first == kResultNormal) {
    OdString contents = text.toOdString();
    for (;;) {
      io->SetKeywords(0, CKyKeywordArray());
      io->SetEnterHint(tr("Enter to exit"));
      CKyString line;
      const int rc = io->GetString(1, io->BuildPrompt(tr("Specify text")), CKyString(), line, tracker);
      if (rc == kResultCancel) return kResultCancel;
      if (rc == kResultKeyword) break;
      // A blank line adds an empty paragraph, and a prompt that fails adds nothing and is asked
      // again. Enter arrives as a keyword result and ends the loop.
      if (rc == kResultNormal) contents += OdString(OdDbMText::paragraphBreak()) + line.toOdString();
    }
    note->setContents(contents);
    // The actual width is known only once the contents are set, so this has to follow setContents.
    // It fits the note's frame to the typed lines when no width was asked.
    if (!promptForWidth) note->setWidth(note->actualWidth());
  } else {
    leader->upgradeOpen();
    CKyUserIOTracker shown(tracker);
    std::vector<CKyTracker*> trackers{&shown};
    if (runNoteEditor(context, note.get(), &trackers) != kResultNormal) return kResultCancel;
  }
  // Both ways of entry are tested here, so an editor closed with OK on an empty note also gives no
  // note.
  return hasText(note.get()) ? kResultNormal : kResultNone;
}

int CKyCommandAbstractLeader::runNoteEditor(CKyCommandContext* context, OdDbMText* note, std::vector<CKyTracker*>* trackers) {
  if (CKyUtils::isOldNoteEditor()) {
    CKyDlgMText dialog(context->GetDocument(), GetKyUserIO(context), note, GetHelpId(), mainWindow(), false);
    return dialog.exec() == CKyDlgMText::kAccepted ? kResultNormal : kResultCancel;
  }
  const int rc = GetNoteEditor(context, note, kNoteEditorLeaderMode, kNoteEditorNoFlags, CKyString(), trackers, nullptr,
                               false);
  // Every result other than normal becomes a cancel, so callers see just two outcomes; a failing
  // editor is treated like one the user left.
  return rc == kResultNormal ? kResultNormal : kResultCancel;
}

bool CKyCommandAbstractLeader::hasText(const OdDbMText* note) {
  // The test uses the plain text with blanks trimmed, so a note of spaces or line breaks alone
  // counts as empty.
  return note && !CKyString(note->text()).qstring().trimmed().isEmpty();
}

// Needs at least two vertices. From (5,0) to (2,3) with the X axis (1,0) the product is -3, so the
// leader points left; a product of 0 does not.
bool CKyCommandAbstractLeader::pointsLeftward(const OdDbLeader* leader, const OdGeVector3d& ucsXAxis) {
  const int n = leader->numVertices();
  return (leader->vertexAt(n - 1) - leader->vertexAt(n - 2)).dotProduct(ucsXAxis) < 0.0;
}

void CKyCommandAbstractLeader::appendLeader(OdDbLeader* leader, CKyDocument* document,
                                            const OdDbObjectId& annotation) {
  const OdDbObjectId leaderId = GetActiveBlockTableRecord(document->GetDatabase())->appendOdDbEntity(leader);
  CKyObjectAnnotationContext::SetAnnotativeByStyle(leaderId);
  // Without an annotation there is nothing to evaluate against, and the leader stays as it was
  // drawn.
  if (annotation.isNull()) return;
  leader->upgradeOpen();
  // The attachment comes before the evaluation, which fits the leader to the annotation it holds.
  // Enter and Leave must stay paired around that call.
  leader->attachAnnotation(annotation);
  CKyModeSwitch* modeSwitch = document->GetModeSwitch();
  modeSwitch->Enter();
  leader->evaluateLeader();
  modeSwitch->Leave();
}

void CKyCommandAbstractLeader::associateStart(OdSmartPtr<OdDbLeader> leader, CKyDatabase* database,
                                              const CKyDimensionCalculator::CAssocPointInfo& start) {
  // A start point that was snapped to no entity has a null leaf id, and then no association is
  // written.
  if (database->getDIMASSOC() == CKyCommandAbstractDim::kDimAssocAssociative &&
      !CKyCommandAbstractDim::leafId(start).isNull())
    CKyCommandAbstractDim::writeDimAssocPL(leader, {start});
}
