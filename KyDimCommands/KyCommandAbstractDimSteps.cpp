// Steps of the creation dialogue that need the command: the linear factor and the points' geometry,
// and the Note, Angle and Text options.
#include "KyCommandAbstractDim.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyNoteEditor.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "DbDimension.h"
#include "DbMText.h"
#include <cmath>

namespace {

// Empties the entity path and subentity of both the main and the intersecting entity but leaves
// the rest of the record, the point included, as it was. leafId then answers a null id for this
// point.
void forgetGeometry(CKyCommandAbstractDim::CAssocPointInfo& info) {
  info.mainEntity.path.clear();
  info.mainEntity.subentId = OdDbSubentId();
  info.intersectEntity.path.clear();
  info.intersectEntity.subentId = OdDbSubentId();
}

}  // namespace

// The last id of the main entity's path, which is the innermost object behind the point. The empty
// path is tested first because an empty array has no last element to read.
OdDbObjectId CKyCommandAbstractDim::leafId(const CAssocPointInfo& info) {
  return info.mainEntity.path.isEmpty() ? OdDbObjectId() : info.mainEntity.path.last();
}

// Does one of two things. Points that share a space or count as associated give the dimension its
// linear factor. Otherwise the dimension is left alone and both points lose their entities, so a
// caller that still needs those paths must read them before this call.
void CKyCommandAbstractDim::setFactorOrForget(OdDbDimension* dimension, CAssocPointInfo& first,
                                              CAssocPointInfo& second, double factor) {
  if (CKyDimensionCalculator::IsSameSpace(first, second) || CKyDimensionCalculator::IsAssociated({first, second})) {
    CKyDimensionCalculator::SetDimLFAC(dimension, factor);
  } else {
    forgetGeometry(first);
    forgetGeometry(second);
  }
}

// A factor within kNoFactor of zero counts as not set and is then taken from the first parent of
// the second point; a factor the caller already has is kept. The two reference indices are written
// in either case.
void CKyCommandAbstractDim::linkSecondPoint(CAssocPointInfo& first, CAssocPointInfo& second, double& factor) {
  if (std::fabs(factor) <= CKyCommandAbstractDim::kNoFactor && !second.parents().isEmpty())
    factor = CKyDimensionCalculator::GetDimLFAC(second.parents().first());
  first.lastPointRefIndex = -1;
  second.lastPointRefIndex = 0;
}

// Lets the user edit the measured text in a temporary MText and copies the outcome to the
// dimension only if the editor was accepted. The dialog works from the measured string passed in;
// the in-place editor takes its value and rotation from the shown dimension, but attachment and
// line spacing from the one being placed.
void CKyCommandAbstractDim::editNote(CKyCommandContext* context, int helpId, OdDbDimension* dimension,
                                     OdDbDimension* shown, const OdGePoint3d& location, const CKyString& measured) {
  CKyDocument* document = context->GetDocument();
  CKyDatabasePtr database = document->GetDatabase();
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(database.get(), false);
  // A DIMTXT of 0 or below is no height: the note keeps the one its defaults gave (the text style's
  // fixed height, or the drawing's TEXTSIZE).
  const double height = database->getDIMTXT();
  if (height > 0.0) note->setTextHeight(height);
  note->setContents(measured);
  CKyString offered = measured;
  bool edited = false;
  if (CKyUtils::isOldNoteEditor()) {
    CKyDlgMText dialog(document, GetKyUserIO(context), note.get(), helpId,
                       GetKySystemServices()->GetMainFrame()->GetMainWindow(), false);
    edited = dialog.exec() == CKyDlgMText::kAccepted;
  } else {
    note->setLocation(location);
    CKyDimUtils::SetMtextContents(shown, context, note.get());
    // The editor offers the value of the dimension it shows, which may be measured another way
    // than the one being placed (a linear preview turned by the cursor).
    offered = CKyString(shown->shownMeasurement());
    note->setRotation(shown->textRotation());
    note->setAttachment(dimension->textAttachment());
    note->setLineSpacingFactor(dimension->textLineSpacingFactor());
    const int r = GetNoteEditor(context, note.get(), kNoteEditorDimensionMode, kNoteEditorNoFlags, CKyString(), nullptr,
                                nullptr, false);
    CKyDimUtils::RemoveXData(note.get());
    edited = r == kResultNormal;
  }
  // The offered value must be the one the editor in use started from, since the measurement is
  // looked for in the edited contents by that value.
  if (edited) dimension->setDimensionText(replaceMeasurement(offered, CKyString(note->contents())));
}

// Writes the rotation only for a normal answer. An empty keyword also reports success but leaves
// the dimension's rotation unchanged; other results go back to the caller as they are.
int CKyCommandAbstractDim::askTextAngle(CKyUserIO* io, const CKyString& message, const CKyString& invalidInput,
                                        CKyEdInputTracker* preview, OdDbDimension* dimension) {
  io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = io->BuildPromptAngle(message, nullptr);
  double angle = 0.0;
  const int r = io->GetOrientation(prompt, nullptr, nullptr, angle, nullptr, preview, invalidInput);
  if (r == kResultNormal) {
    dimension->setTextRotation(angle);
    return kResultNormal;
  }
  if (r == kResultKeyword && io->LastKeyword().isEmpty()) return kResultNormal;
  return r;
}

// Offers the measured text as the default and stores only an answer that differs from it, ignoring
// case. With "12.5" measured, typing "approx. 12.5" is stored literally, while "12.5" stores "<>"
// under kPlaceholder, which keeps the text tied to the measurement, and otherwise leaves the
// dimension's text untouched.
int CKyCommandAbstractDim::askDimensionText(CKyUserIO* io, const CKyString& message, const CKyString& measured,
                                            CKyEdInputTracker* preview, MeasuredAnswer equal,
                                            OdDbDimension* dimension) {
  io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = io->BuildPromptText(message, measured);
  CKyString text;
  const int r = io->GetString(1, prompt, measured, text, preview, nullptr);
  if (r != kResultNormal) return r;
  if (!text.equalNoCase(measured))
    dimension->setDimensionText(text);
  else if (equal == MeasuredAnswer::kPlaceholder)
    dimension->setDimensionText(CKyString("<>"));
  return kResultNormal;
}
