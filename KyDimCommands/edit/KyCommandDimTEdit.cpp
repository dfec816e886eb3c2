/*
 * Places the text of one picked dimension by changing its stored position, justification or
 * rotation. Execute picks the dimension, then asks for a point with a live preview and four side
 * keywords plus Angle; a point is stored at once, a keyword leads to its own branch. For Left and
 * Right, justify asks getLeft which extension line is on the left, and getLeft works that out from
 * firstToSecond and the UCS X axis. The dimension stays open for read until a branch has something
 * to write, so each branch calls upgradeOpen before its first setter.
 */
#include "KyCommandDimTEdit.h"
#include "KyDimMemberTable.h"
#include "KyElasticDimPosTracker.h"
#include "KyCommandContext.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KyKeywordArray.h"
#include "KySelectionSet.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArcDimension.h"
#include "DbDiametricDimension.h"
#include "DbRotatedDimension.h"
#include "Ge/GeMatrix3d.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimTEdit";
// Qt uses this text as part of the lookup key, so changing it here alone loses the translations of
// the options.
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

constexpr int kPickMode = 2;
// DIMJUST of a text in the middle of the dimension line.
constexpr OdUInt16 kJustifyCentre = 0;
// Directions closer to square than this (cosine) count as square to the horizontal.
constexpr double kAcross = 1e-10;

// The direction from the first extension line's end of the dimension line (or arc) to the second's,
// in the dimension's plane; zero when there is none.
OdGeVector3d firstToSecond(const OdDbDimension& dim) {
  // The raw pointer outlives the temporary smart pointer because the caller keeps the dimension
  // open.
  if (const OdDbRotatedDimension* r = OdDbRotatedDimension::cast(&dim).get()) {
    OdGeVector3d along = OdGeMatrix3d::planeToWorld(r->normal()).getCsXAxis();
    along.rotateBy(r->rotation(), r->normal());
    // Projecting on the line's direction keeps the sign. With rotation 0 and points (5,0) and
    // (2,3) the product is -3, so the result is (-3,0): the second extension line is to the left
    // of the first.
    return along * along.dotProduct(r->xLine2Point() - r->xLine1Point());
  }
  if (const OdDbAlignedDimension* a = OdDbAlignedDimension::cast(&dim).get())
    return a->xLine2Point() - a->xLine1Point();
  // Along an arc: at its middle the arc runs parallel to the chord between its ends.
  const auto onArc = [](const OdGePoint3d& centre, const OdGePoint3d& p1, const OdGePoint3d& p2) {
    // Unit vectors make the distance of the points from the centre irrelevant. For centre (0,0),
    // p1 (2,0) and p2 (0,5) the result is (-1,1).
    return (p2 - centre).normal() - (p1 - centre).normal();
  };
  if (const OdDb3PointAngularDimension* t = OdDb3PointAngularDimension::cast(&dim).get())
    return onArc(t->centerPoint(), t->xLine1Point(), t->xLine2Point());
  if (const OdDbArcDimension* c = OdDbArcDimension::cast(&dim).get())
    return onArc(c->centerPoint(), c->xLine1Point(), c->xLine2Point());
  return OdGeVector3d();
}

bool justifiesLikeAnArc(const OdDbDimension& dim) {
  return dim.isKindOf(OdDb3PointAngularDimension::desc()) || dim.isKindOf(OdDbArcDimension::desc());
}

// The UCS X axis of the document's drawing, in world coordinates.
OdGeVector3d ucsXAxis(CKyDocument* document) {
  // Without a document or an input point manager the world X axis serves as the horizontal.
  CKyInputPointManager* ipm = document ? document->GetInputPointManager() : nullptr;
  return ipm ? ipm->GetUcs().xAxis : OdGeVector3d::kXAxis;
}

// Asks until a dimension is in the set. A miss, which may come back as kResultError, prints the
// message and repeats the prompt; other results, such as a cancel, go to the caller.
int pickDimension(CKyUserIO* io, CKySelectionSet* set) {
  for (;;) {
    set->AddClassFilter(OdDbDimension::desc());
    set->Clear();
    OdGePoint3d at;
    bool picked = false;
    const int rc = io->Entsel(io->BuildPrompt(tr("Specify dimension")), set, 0, at, picked, kPickMode,
                              CKyUserIO::kPickFlags, nullptr);
    if (rc != kResultNormal && rc != kResultError) return rc;
    if (set->GetCount() != 0) return kResultNormal;
    io->ShowMessage(tr("Specified entity is not a Dimension."));
    // The filter is added again at the top of the loop, so clearing it here keeps it from piling
    // up with each miss.
    set->ClearClassFilters();
  }
}

// Left and Right: the text goes back to its default place beside the extension line.
void justify(CKyUserIO* io, OdDbDimension& dim, bool left, const OdGeVector3d& horizontal) {
  // getLeft runs before upgradeOpen, so a kind that cannot be justified is left unchanged.
  const double onLeft = getLeft(OdDbDimensionPtr(&dim), horizontal);
  if (onLeft == kCannotJustify) {
    io->ShowMessage(tr("Cannot justify text."));
    return;
  }
  // Right is simply the other of the two values: when getLeft gives 1, Right stores 2, and the
  // reverse.
  const double value = left ? onLeft : (onLeft == kJustifyFirst ? kJustifySecond : kJustifyFirst);
  dim.upgradeOpen();
  dim.useDefaultTextPosition();
  dim.setDimjust(static_cast<OdUInt16>(value));
}

}  // namespace

// Compares the run from the first extension line to the second with the horizontal. An aligned
// dimension from (10,0) to (0,0) runs against the X axis, cosine -1, so the left extension line is
// the second and the answer is kJustifySecond.
double getLeft(OdSmartPtr<OdDbDimension> dimension, const OdGeVector3d& horizontal) {
  if (dimension.isNull()) return kCannotJustify;
  const OdDbDimension& dim = *dimension;
  const bool linear = dim.isKindOf(OdDbRotatedDimension::desc()) || dim.isKindOf(OdDbAlignedDimension::desc());
  if (!linear && !justifiesLikeAnArc(dim)) {
    if (dim.isKindOf(OdDbDiametricDimension::desc()) || dim.isKindOf(OdDb2LineAngularDimension::desc()))
      return kJustifyFirst;
    return kCannotJustify;
  }
  const OdGeVector3d normal = dim.normal().normal();
  OdGeVector3d along = firstToSecond(dim);
  // Only the part in the dimension's plane counts; extension-line points at different heights
  // would otherwise tilt the direction and distort the cosine.
  along -= normal * along.dotProduct(normal);
  // This test must come before normalize, which needs a vector with a length.
  if (along.isZeroLength()) return kJustifySecond;
  along.normalize();
  // The horizontal in the dimension's plane; the plane's own X axis when the plane is seen edge-on.
  OdGeVector3d h = horizontal - normal * horizontal.dotProduct(normal);
  if (h.isZeroLength()) h = OdGeMatrix3d::planeToWorld(normal).getCsXAxis();
  h.normalize();
  const double cosine = along.dotProduct(h);
  // For a line square to the horizontal the sign of the cosine is only rounding noise, so the
  // direction square to h in the plane decides. A line running up from (0,0) to (0,10), with
  // normal Z and h on X, gives 1 and reads forward.
  const bool readsForward = std::fabs(cosine) > kAcross ? cosine > 0.0 : along.dotProduct(normal.crossProduct(h)) > 0.0;
  return readsForward ? kJustifyFirst : kJustifySecond;
}

CKyCommandDimTEdit::CKyCommandDimTEdit() = default;
CKyCommandDimTEdit::~CKyCommandDimTEdit() = default;

const OdString CKyCommandDimTEdit::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimTEdit>().globalName);
}

const OdString CKyCommandDimTEdit::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "EDITDIMENSIONTEXT", kNameComment));
}

int CKyCommandDimTEdit::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimTEdit>().helpTopic; }

int CKyCommandDimTEdit::Execute(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  // Clears the keywords, so that the pick prompt offers none.
  io->SetKeywords(0, CKyKeywordArray());
  CKyDocument* document = context->GetDocument();

  const int picked = pickDimension(io, set.get());
  if (picked != kResultNormal) return picked;
  // Opened for write only for a change, so that a run that changes nothing leaves no trace.
  OdDbDimensionPtr dim = odOpen<OdDbDimension>(set->GetFirstId());
  if (dim.isNull()) return kResultError;

  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  keywords.push_back(CKyString("_Center"), trOption("Center"));
  keywords.push_back(CKyString("_Home"), trOption("Home"));
  keywords.push_back(CKyString("_Left"), trOption("Left"));
  keywords.push_back(CKyString("_Right"), trOption("Right"));
  // The tracker gets the open dimension and must live until GetPoint returns, since the prompt is
  // handed its address.
  CKyElasticDimPosTracker preview(nullptr, document, dim);
  io->SetKeywords(0, keywords);
  const CKyString prompt = io->BuildPromptPoint(tr("Specify new text position"));
  const OdGePoint3d current = dim->textPosition();
  OdGePoint3d point;
  const int rc = io->GetPoint(prompt, &current, nullptr, point, &preview, CKyString(), false, nullptr);
  if (rc == kResultNormal) {
    dim->upgradeOpen();
    // A picked point counts only once the dimension is switched from its default text place to a
    // set one.
    dim->useSetTextPosition();
    dim->setTextPosition(point);
    return kResultNormal;
  }
  // A failed prompt is no answer: the failure goes back to the caller.
  if (rc == kResultCancel || rc == kResultError) return rc;
  // An answer that is neither a point nor a keyword, such as an empty one, ends the command
  // normally with the dimension unchanged.
  if (rc != kResultKeyword) return kResultNormal;

  CKyString keyword;
  io->GetLastKeyword(keyword);
  // The comparisons use the underscored global names, so the translated option names can change
  // without touching these branches.
  if (keyword.equalNoCase(CKyString("_LEFT")) || keyword.equalNoCase(CKyString("_RIGHT"))) {
    justify(io, *dim, keyword.equalNoCase(CKyString("_LEFT")), ucsXAxis(document));
  } else if (keyword.equalNoCase(CKyString("_CENTER"))) {
    // Center needs no getLeft, as the middle is the same from either side; it therefore takes
    // every kind of dimension.
    dim->upgradeOpen();
    dim->useDefaultTextPosition();
    dim->setDimjust(kJustifyCentre);
  } else if (keyword.equalNoCase(CKyString("_HOME"))) {
    dim->upgradeOpen();
    // Home also undoes a text rotation, but leaves DIMJUST as it is, so the text returns to the
    // default place for the current justification.
    dim->setTextRotation(0.0);
    dim->useDefaultTextPosition();
  } else if (keyword.equalNoCase(CKyString("_ANGLE"))) {
    // The position prompt's keywords do nothing here.
    io->SetKeywords(0, CKyKeywordArray());
    io->PrepareInput(0);
    double angle = 0.0;
    const int asked = io->GetOrientation(io->BuildPromptAngle(tr("Specify text angle")), nullptr, nullptr, angle,
                                         nullptr, tr("Invalid Input."));
    if (asked == kResultCancel) return kResultCancel;
    if (asked == kResultNormal) {
      // The angle alone changes; the text position stays.
      dim->upgradeOpen();
      dim->setTextRotation(angle);
    }
  }
  return kResultNormal;
}
