/*
 * Changes the text or the extension lines of existing dimensions, one option per run. Execute asks
 * for the option and dispatches to a static method, which makes its own selection set and does its
 * own prompting. New and Angle ask for the value before the dimensions, Home needs no value,
 * Oblique selects first and asks for the angle afterwards, and Move works on a single dimension.
 * Apart from Move, the changes are applied through KyDimEdit::forEachDimension, and each option
 * clears its set after a completed edit.
 */
#include "KyCommandDimEdit.h"
#include "KyDimEditSelection.h"
#include "KyDimMemberTable.h"
#include "KyCommandContext.h"
#include "KyInputResult.h"
#include "KyKeywordArray.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimEdit";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

constexpr double kTwoPi = 6.283185307179586;
// An entered oblique angle this close to 0 means extension lines square to the dimension line.
constexpr double kZeroAngle = 1e-10;

typedef std::unique_ptr<CKySelectionSet> SelectionPtr;

// Every way out of an option deletes the set it made.
SelectionPtr newSelection(CKyCommandContext* context) { return SelectionPtr(CreateKySelectionSet(context)); }

// The option prompt's answers, in the order they are tested.
enum class Option { kHome, kNew, kRotate, kAngle, kMove, kOblique, kNone };

// Compares without regard to case, so the "_Home" spelling used for the keyword matches "_HOME"
// here. An answer outside the table gives kNone, on which Execute ends without doing anything.
Option optionOf(const CKyString& answer) {
  static const struct {
    const char* global;
    Option option;
  } kAnswers[] = {{"_HOME", Option::kHome},   {"_NEW", Option::kNew},   {"_ROTATE", Option::kRotate},
                  {"_ANGLE", Option::kAngle}, {"_MOVE", Option::kMove}, {"_OBLIQUE", Option::kOblique}};
  for (const auto& a : kAnswers)
    if (answer.equalNoCase(CKyString(a.global))) return a.option;
  return Option::kNone;
}

// The direction of the dimension line in the dimension's plane, from the plane's X axis.
double lineAngle(const OdDbRotatedDimension& dim) { return dim.rotation(); }
// The vector between the extension points is first flattened into the dimension's plane by taking
// off its part along the normal, since the points may differ in height. Points that coincide in
// the plane have no direction and give 0. For a normal along Z, points (0,0,0) and (1,1,5) give
// pi/4.
double lineAngle(const OdDbAlignedDimension& dim) {
  const OdGeVector3d normal = dim.normal();
  OdGeVector3d v = dim.xLine2Point() - dim.xLine1Point();
  v -= normal * v.dotProduct(normal);
  if (v.isZeroLength()) return 0.0;
  return OdGeMatrix3d::planeToWorld(normal).getCsXAxis().angleTo(v, normal);
}

// Turns an angle measured from the plane's X axis into one measured from the dimension line. With
// a line at 30 degrees and 90 entered, the result is 360 - 30 + 90 = 420, which is 60 degrees from
// the line. The sum is not brought back below a full turn.
double obliqueFrom(double entered, double line) {
  if (std::fabs(entered) <= kZeroAngle) return 0.0;
  // The full turn keeps the result from going negative when the line's angle is larger than the
  // entered one, as long as the difference stays within one turn.
  return kTwoPi - line + entered;
}

}  // namespace

CKyCommandDimEdit::CKyCommandDimEdit() = default;
CKyCommandDimEdit::~CKyCommandDimEdit() = default;

const OdString CKyCommandDimEdit::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimEdit>().globalName);
}

const OdString CKyCommandDimEdit::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "EDITDIMENSION", kNameComment));
}

int CKyCommandDimEdit::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimEdit>().helpTopic; }

int CKyCommandDimEdit::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;

  const CKyString home = trOption("Home");
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  keywords.push_back(CKyString("_Home"), home);
  keywords.push_back(CKyString("_Move"), trOption("Move"));
  keywords.push_back(CKyString("_New"), trOption("New"));
  keywords.push_back(CKyString("_Oblique"), trOption("Oblique"));
  io->SetKeywords(0, keywords);
  // The prompt text is composed while the list still lacks Rotate. Adding Rotate earlier would
  // make it show among the options; leaving out the second SetKeywords would make the typed word
  // unknown.
  const CKyString prompt = io->BuildPromptText(tr("Specify option"), home);
  // Rotate is accepted as a second name of Angle without being shown.
  keywords.push_back(CKyString("_Rotate"), trOption("Rotate"));
  io->SetKeywords(0, keywords);

  CKyString answer;
  // "_Home" is handed over as the default answer, matching the default shown in the prompt.
  const int rc = io->GetKeyword(prompt, CKyString("_Home"), answer);
  if (rc != kResultNormal) return rc;
  switch (optionOf(answer)) {
    case Option::kHome: return executeOptionHOME(context);
    case Option::kNew: return executeOptionNEW(context);
    case Option::kRotate:
    case Option::kAngle: return executeOptionROTATE(context);
    case Option::kMove: return executeOptionMOVE(context);
    case Option::kOblique: return executeOptionOBLIQUE(context);
    case Option::kNone: break;
  }
  return kResultNormal;
}

int CKyCommandDimEdit::executeOptionHOME(CKyCommandContext* context) {
  SelectionPtr set = newSelection(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !set) return kResultError;
  // The pick-first selection stays in the set: the selection prompt takes it without asking.
  io->SetKeywords(0, CKyKeywordArray());
  OdDbObjectIdArray ids;
  const int rc = KyDimEdit::selectDimensions(io, set.get(), tr("Specify dimension(s)"), ids);
  // Enter at the selection is a quiet end, so kResultNone becomes kResultNormal; other codes go
  // back to the caller as they are. The other options that select through KyDimEdit do the same.
  if (rc != kResultNormal) return rc == kResultNone ? kResultNormal : rc;
  KyDimEdit::forEachDimension(ids, [](OdDbDimension& dim) {
    // The default position is restored only where the text had been moved, whereas the rotation is
    // reset on every dimension visited.
    if (!dim.isUsingDefaultTextPosition()) dim.useDefaultTextPosition();
    dim.setTextRotation(0.0);
  });
  set->Clear();
  return kResultNormal;
}

int CKyCommandDimEdit::executeOptionNEW(CKyCommandContext* context) {
  SelectionPtr set = newSelection(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !set) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  CKyString text;
  const int asked = io->GetString(1, io->BuildPromptText(tr("Specify new dimension text"), CKyString()),
                                  CKyString(), text);
  // A typed text, or Enter for the empty text that shows the measurement again; a cancelled or failed
  // prompt gave no text and must not wipe the texts of the dimensions picked next.
  if (asked != kResultNormal && asked != kResultKeyword) return asked;
  // Enter arrives as kResultKeyword. Clearing the string makes sure nothing the prompt may have
  // put there becomes the dimension text.
  if (asked == kResultKeyword) text = CKyString();
  OdDbObjectIdArray ids;
  // The text prompt came first, so the dimensions are asked for anew here, unlike in Home, which
  // accepts an existing selection.
  const int rc = KyDimEdit::selectDimensionsAfresh(io, set.get(), tr("Specify dimension(s)"), ids);
  if (rc != kResultNormal) return rc == kResultNone ? kResultNormal : rc;
  const OdString newText = text.toOdString();
  KyDimEdit::forEachDimension(ids, [&](OdDbDimension& dim) { dim.setDimensionText(newText); });
  set->Clear();
  return kResultNormal;
}

int CKyCommandDimEdit::executeOptionROTATE(CKyCommandContext* context) {
  SelectionPtr set = newSelection(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !set) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  double angle = 0.0;
  const int asked = io->GetOrientation(io->BuildPromptAngle(tr("Specify new text angle")), nullptr, nullptr, angle,
                                       nullptr, CKyString());
  // Without an angle no selection is asked for, and the code goes back unchanged, Enter included.
  if (asked != kResultNormal) return asked;
  OdDbObjectIdArray ids;
  const int rc = KyDimEdit::selectDimensionsAfresh(io, set.get(), tr("Specify dimension(s)"), ids);
  if (rc != kResultNormal) return rc == kResultNone ? kResultNormal : rc;
  KyDimEdit::forEachDimension(ids, [&](OdDbDimension& dim) { dim.setTextRotation(angle); });
  set->Clear();
  return kResultNormal;
}

int CKyCommandDimEdit::executeOptionMOVE(CKyCommandContext* context) {
  SelectionPtr set = newSelection(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !set) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  OdDbDimensionPtr dim;
  // Repeats until a dimension opens. Each round empties the set and sets the class filter again,
  // so that a failed pick does not linger and GetFirstId refers to the latest one.
  while (dim.isNull()) {
    set->Clear();
    set->AddClassFilter(OdDbDimension::desc());
    const int rc = io->SSGet(1, set.get(), CKyUserIO::kSelectionFlags, io->BuildPrompt(tr("Specify dimension")),
                             CKyString(), nullptr, nullptr, 1, CKyUserIO::kPickFlags, nullptr);
    // The filter goes before the result is looked at, so that the early returns below also leave
    // none behind.
    set->ClearClassFilters();
    if (rc == kResultNone) return kResultNormal;
    if (rc != kResultNormal) return rc;
    if (set->GetCount() != 0) dim = odOpen<OdDbDimension>(set->GetFirstId());
    if (dim.isNull()) io->ShowMessage(tr("No dimension found."));
  }
  // The present text position serves as the base point of the point prompt.
  const OdGePoint3d from = dim->textPosition();
  OdGePoint3d to;
  const int rc = io->GetPoint(io->BuildPrompt(tr("Specify new text position")), nullptr, &from, to, nullptr,
                              tr("\nRequires a valid numeric angle or two points."), false, nullptr);
  if (rc == kResultKeyword || rc == kResultNone) return kResultNormal;
  if (rc != kResultNormal) return rc;
  // The dimension is raised to write access only once a point has been given, so a cancelled
  // prompt leaves it unmodified. The text is switched to a user-set position before that position
  // is stored.
  dim->upgradeOpen();
  dim->useSetTextPosition();
  dim->setTextPosition(to);
  // Closes the dimension, and with it the change, before the set is cleared.
  dim.release();
  set->Clear();
  return kResultNormal;
}

int CKyCommandDimEdit::executeOptionOBLIQUE(CKyCommandContext* context) {
  SelectionPtr set = newSelection(context);
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || !set) return kResultError;
  io->SetKeywords(0, CKyKeywordArray());
  OdDbObjectIdArray ids;
  const int rc = KyDimEdit::selectDimensionsAfresh(io, set.get(), CKyString(), ids);
  if (rc != kResultNormal) return rc == kResultNone ? kResultNormal : rc;

  // Set again because the selection prompt has run in between and may have left its own keywords
  // in force.
  io->SetKeywords(0, CKyKeywordArray());
  io->SetEnterHint(tr("Enter to exit"));
  double angle = 0.0;
  const int asked = io->GetOrientation(io->BuildPromptAngle(tr("Specify oblique angle")), nullptr, nullptr, angle,
                                       nullptr, CKyString());
  // Enter, announced by the hint as the way out, ends the option with the dimensions untouched.
  if (asked == kResultKeyword) return kResultNormal;
  // Only an angle the user gave turns the extension lines.
  if (asked != kResultNormal) return asked;
  // Other kinds have no extension lines to turn and are not opened for write.
  const auto linear = [](const OdDbDimension& dim) {
    return dim.isKindOf(OdDbAlignedDimension::desc()) || dim.isKindOf(OdDbRotatedDimension::desc());
  };
  // The oblique angle is worked out for each dimension separately, because it depends on the
  // direction of that dimension's own line: one entered angle gives different stored values for
  // lines at 0 and 30 degrees.
  KyDimEdit::forEachDimension(ids, [&](OdDbDimension& dim) {
    double oblique = 0.0;
    if (!obliqueAngleFor(&dim, angle, oblique)) return;
    if (OdDbAlignedDimension* aligned = OdDbAlignedDimension::cast(&dim).get()) aligned->setOblique(oblique);
    else if (OdDbRotatedDimension* rotated = OdDbRotatedDimension::cast(&dim).get()) rotated->setOblique(oblique);
  }, linear);
  set->Clear();
  return asked;
}

// The caller must test the result: on false, oblique keeps whatever value it had before. A null
// dimension also ends in false if the casts yield null for it.
bool CKyCommandDimEdit::obliqueAngleFor(const OdDbDimension* dimension, double entered, double& oblique) {
  if (const OdDbAlignedDimension* aligned = OdDbAlignedDimension::cast(dimension).get()) {
    oblique = obliqueFrom(entered, lineAngle(*aligned));
    return true;
  }
  if (const OdDbRotatedDimension* rotated = OdDbRotatedDimension::cast(dimension).get()) {
    oblique = obliqueFrom(entered, lineAngle(*rotated));
    return true;
  }
  return false;
}
