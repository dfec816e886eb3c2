// One run of the smart command: the main loop and its commit, the pick every prompt of the run
// tells apart the same way, and the placements that start from a point or a line.
#include "KySmartDimRun.h"
#include "KySmartDimShared.h"
#include "KyCommandDimAngular.h"
#include "KyDimGeomUtils.h"
#include "KyDimPickOffer.h"
#include "KyElasticDimAngularTracker.h"
#include "KyHVElasticLinearSmartDimTracker.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"
#include <QCoreApplication>
#include <cmath>

using namespace kysmart;

namespace {

const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
// The host's highlight of the object being worked on.
constexpr int kWorkedOnHighlight = 2;

// Undo recording stays blocked for the run and is released on every way out, exceptions included.
class UndoBlock {
public:
  // The pointer is used unchecked here and in the destructor, so the database must not be null and
  // must outlive the guard.
  explicit UndoBlock(CKyDatabase* database) : m_database(database) { m_database->blockUndoRecording(true); }
  ~UndoBlock() {
    // A record is started while recording is still blocked, and only then is the block lifted.
    // Commit likewise starts its records under the block.
    m_database->startUndoRecord();
    m_database->blockUndoRecording(false);
  }
  // A copy would lift the block when it is destroyed, while the run that took it is still going.
  UndoBlock(const UndoBlock&) = delete;
  UndoBlock& operator=(const UndoBlock&) = delete;

private:
  CKyDatabase* m_database;
};

// Does nothing without a box service or when the service is not active for this database, so
// callers need not check first.
void resetBoxes(OdDbDatabase* database) {
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (boxes && boxes->IsActive(database)) boxes->Reset();
}

// Nothing the host shows lies under the point of the last input: a click on empty space.
bool nothingUnderThePick(CKyDocument* document) {
  // Without an input-point manager the place counts as empty. PickAt then reports kNothing, which
  // SecondPick takes as a text position instead of refusing it.
  CKyInputPointManager* manager = document->GetInputPointManager();
  return !manager || manager->GetHitRecord().IsEmpty();
}

// A null entity is not circular. Only circles and arcs qualify; another curve that is not a line
// ends up as kOther in PickAt.
bool isCircular(const OdDbEntityPtr& entity) {
  return !entity.isNull() && (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbArc::desc()));
}

}  // namespace

// Two channels are opened on the same command, one with the filter and one without; SetUp and
// Commit choose between them. A null context leaves m_document null, which Go turns into
// kResultError before the document is used.
CKyHVCommandSmartDim::Run::Run(CKyHVCommandSmartDim& command, CKyCommandContext* context,
                                IKyDimensionCreationFilter* filter)
    : m_cmd(command),
      m_context(context),
      m_filter(filter),
      m_channel(CKyDimCreationChannel::open(command, filter)),
      m_own(CKyDimCreationChannel::open(command, nullptr)),
      m_io(GetKyUserIO(context)),
      m_document(context ? context->GetDocument() : nullptr) {}

// --- the main loop ------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::Run::Go() {
  // Each cycle picks something, hands it to the placement for its kind and commits the result.
  // Cancelling the first pick ends the run, while a placement that comes back cancelled or failed
  // only leads to the next first pick. The list and the dimension are new in each cycle, so an
  // abandoned placement leaves nothing behind in them.
  if (!m_io || !m_document || !m_document->GetInputPointManager()) return kResultError;
  m_database = m_document->GetDatabase();
  // The input-point manager maps world into the UCS; dimensions are set up from UCS to world.
  m_ucsMatrix = m_document->GetInputPointManager()->GetUcsMatrix().inverse();
  // PickAt passes this array on by pointer and size, so it has to be filled before the first pick.
  m_classes = pickableClasses();
  // Declared outside the loop, so one block spans the cycles. The steps that Undo takes back come
  // from the record Commit starts for each dimension.
  UndoBlock undoBlock(m_database);
  for (;;) {
    CKyKeywordArray keywords;
    // Offered only while this run has something to take back, so the keyword does not reach
    // changes made before the command started.
    if (m_count != 0) keywords.push_back(CKyString("_Undo"), tr("Undo", kOptionComment));
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = m_io->BuildPrompt(
        CKyString(QCoreApplication::translate("CKyCommandAbstractDim", "Specify entity to dimension or point")));
    std::vector<CKyTracker*> trackers;
    // The factor 0.0 means none is known yet. The empty Against has neither a piece nor points to
    // compare with, so this pick does not come back as kSame.
    Pick first = PickAt(prompt, keywords, nullptr, OdGePoint3d(), 0.0, nullptr, &trackers, Against());
    CAssocPointInfoArray list;
    OdDbDimensionPtr dimension;
    int placed = kResultError;
    switch (first.kind) {
      case Pick::Kind::kCancel:
        return kResultCancel;
      case Pick::Kind::kKeyword:
        // An empty keyword is a plain Enter and ends the command. A keyword other than Undo just
        // leads to the next prompt; the comparison ignores case, so it matches the "_Undo"
        // registered above.
        if (first.keyword.isEmpty()) return kResultKeyword;
        if (first.keyword.equalNoCase(CKyString("_UNDO"))) Undo();
        resetBoxes(m_database);
        continue;
      case Pick::Kind::kEnded:
        if (first.result == kResultError) m_io->ShowMessage(tr("No entity selected."));
        resetBoxes(m_database);
        continue;
      case Pick::Kind::kNothing:
      case Pick::Kind::kNotTaken:
        m_io->ShowMessage(tr("No entity selected."));
        resetBoxes(m_database);
        continue;
      case Pick::Kind::kOther:
        m_io->ShowMessage(tr("Selected entity cannot be dimensioned."));
        continue;
      case Pick::Kind::kUnusable:
      case Pick::Kind::kSame:
        continue;
      case Pick::Kind::kPoint:
        // The null filter makes SetUp prepare the dimension through the command's own channel. The
        // run's filter is heard later, in Commit, for the association mode and for acceptance.
        placed = DoDimPoint(first.info, list, dimension, first.factor, first.object(), nullptr);
        break;
      case Pick::Kind::kLine:
        placed = DoDimLine(first.piece, first.info, list, dimension, first.factor, first.object(), nullptr);
        break;
      case Pick::Kind::kCircular:
        placed = DoDimCircular(first.piece, first.info, list, dimension, first.factor, first.object(), nullptr);
        break;
    }
    // Success without a dimension ends the whole run. The test must come before Commit, which uses
    // the dimension unchecked; Accepted returns such a null when the preview had no copy to show.
    if (placed == kResultNormal && dimension.isNull()) return kResultNormal;
    // A dimension the filter refuses is gone again: the cycle ends there.
    if (placed == kResultNormal && !Commit(dimension, list)) continue;
    resetBoxes(m_database);
  }
}

void CKyHVCommandSmartDim::Run::Undo() {
  // The keyword is hidden while the count is zero, but the check here also keeps the count from
  // going negative and covers a database with nothing left to undo.
  if (m_count == 0 || !m_database->hasUndo()) {
    m_io->ShowMessage(tr("Nothing to undo."));
    return;
  }
  m_database->undo();
  // After two commits the first Undo lowers the count to 1 silently. The second lowers it to 0 and
  // shows the message, and the next prompt no longer offers the keyword.
  if (--m_count == 0) m_io->ShowMessage(tr("Command has been completely undone."));
}

bool CKyHVCommandSmartDim::Run::Commit(const OdDbDimensionPtr& dimension, const CAssocPointInfoArray& list) {
  // The record starts before the layer is set and the dimension is appended, so one Undo step
  // covers one dimension. Returns false when the filter refuses the dimension, which has then been
  // erased again.
  m_database->startUndoRecord();
  setDimensionLayer(dimension.get(), m_database);
  m_channel->Append(dimension, OdSmartPtr<CKyDatabase>(m_database));
  // The count follows the record started above, not the filter's answer, so it also goes up for a
  // dimension that is refused below.
  ++m_count;
  // The filter gives the association mode; the record is the command's own.
  if (m_channel->AssociationMode(m_database) == kDimAssocAssociative) m_own->Associate(dimension, list);
  // Read after Append, because a dimension gets its object id by being added to the database. The
  // filter and the box service both work from this id.
  const OdDbObjectId id = dimension->objectId();
  if (!m_channel->Accept(id)) {
    m_io->ShowMessage(tr("Selected entity cannot be dimensioned."));
    if (!id.isNull()) {
      // An object must be open for write before it can be erased.
      dimension->upgradeOpen();
      dimension->erase(true);
    }
    return false;
  }
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  // A refused dimension has already returned above, so the service hears only of dimensions that
  // stay.
  if (boxes && !id.isNull()) boxes->AddDimension(id);
  return true;
}

// --- picks --------------------------------------------------------------------------------------------

CKyHVCommandSmartDim::Run::Pick CKyHVCommandSmartDim::Run::PickAt(const CKyString& prompt,
                                                                  const CKyKeywordArray& keywords,
                                                                  const OdGePoint3d* basePoint,
                                                                  const OdGePoint3d& start, double factor,
                                                                  CKyHVElasticDimTracker* preview,
                                                                  std::vector<CKyTracker*>* trackers,
                                                                  const Against& against) {
  // The pick is sorted in stages: results that end the prompt, the move from a viewport to the
  // sheet, snap or construction base, the piece of the entity hit, and last the comparison with
  // what was picked before. The factor handed in stays in the pick unless the viewport step
  // changes it.
  Pick pick;
  pick.factor = factor;
  pick.point = start;
  bool snapped = false;
  OdDbObjectId viewportId;
  pick.result = m_cmd.SelectCurveOrPoint(m_context, m_classes.data(), static_cast<int>(m_classes.size()), 0, keywords,
                                         prompt, basePoint, pick.point, pick.info, snapped, viewportId, preview,
                                         trackers);
  // Read right after the prompt and before the first return, so each kind of pick carries it.
  // SecondPick needs it even for an empty keyword, to tell an accepted preview from a bare Enter.
  pick.accepted = widgetAccepts();
  switch (pick.result) {
    case kResultCancel:
      pick.kind = Pick::Kind::kCancel;
      return pick;
    case kResultKeyword:
      m_io->GetLastKeyword(pick.keyword);
      pick.kind = Pick::Kind::kKeyword;
      return pick;
    case kPickNothing:
      // A click that selected nothing still gave a position. Marking it as clicked lets SecondPick
      // place an accepted preview there.
      pick.clicked = true;
      // Empty space and an object that cannot be picked are kept apart because SecondPick treats
      // them differently: the first is a text position, the second brings a message and a new
      // prompt.
      pick.kind = nothingUnderThePick(m_document) ? Pick::Kind::kNothing : Pick::Kind::kNotTaken;
      return pick;
    case kPickViewportWithoutObject:
    case kPickContainerNotBlockReference:
      pick.kind = Pick::Kind::kUnusable;
      return pick;
    case kResultNormal:
      break;
    default:
      pick.kind = Pick::Kind::kEnded;
      return pick;
  }
  // Through a viewport the pick is compared, and used, where it lies on the sheet.
  if (!snapped && !viewportId.isNull() && !carryOntoSheet(viewportId, pick.point, pick.info, pick.factor)) {
    pick.kind = Pick::Kind::kUnusable;
    return pick;
  }
  // Set only after the viewport step. A pick that could not be carried onto the sheet has returned
  // unclicked, so the widget's acceptance does not place a preview at its point.
  pick.clicked = true;
  // A construction base found under an unsnapped pick makes it count as snapped. From here on it
  // is a point, whatever entity it lies on.
  if (!snapped && takeConstructionBase(openLeaf(pick.info), pick.info)) snapped = true;
  // A snapped pick names its entity only for the association.
  pick.piece = m_cmd.GetSelectedEntityFromPolyline(pick.info, snapped ? pick.info.point : pick.point,
                                                   CKyDimPickOffer::viewDirection(m_document, pick.info.mainEntity));
  // When the piece is a point entity its exact position replaces the picked one. This comes before
  // the comparison with earlier points below, so clicking slightly beside the same node twice is
  // still recognised.
  OdDbPointPtr node = OdDbPoint::cast(pick.piece.get());
  if (!node.isNull()) pick.info.point = node->position();
  // The snap is tested first because a snapped pick can have a piece as well: a snap to the end of
  // a line is a point to measure from, not a pick of the line.
  if (snapped) {
    pick.kind = Pick::Kind::kPoint;
  } else if (pick.piece.isNull()) {
    pick.kind = Pick::Kind::kNothing;
  } else if (!node.isNull()) {
    // A node clicked without a snap gets the node snap mode, so the record made from this pick
    // names a mode. A mode that is already set is kept.
    if (pick.info.osnapMode == static_cast<OdDb::OsnapMode>(0)) pick.info.osnapMode = OdDb::kOsModeNode;
    pick.kind = Pick::Kind::kPoint;
  } else if (pick.piece->isKindOf(OdDbLine::desc())) {
    pick.kind = Pick::Kind::kLine;
  } else if (isCircular(pick.piece)) {
    pick.kind = Pick::Kind::kCircular;
  } else {
    pick.kind = Pick::Kind::kOther;
  }
  // The same geometry is compared piece with piece, so the same segment of a polyline is the same
  // entity too; a snapped point on the first entity is no such pick. The widget's acceptance
  // places the preview whatever the pick hits.
  const bool entity = pick.kind == Pick::Kind::kLine || pick.kind == Pick::Kind::kCircular;
  if (entity && !pick.accepted && !against.piece.isNull() &&
      kyIsSameEntity(against.piece, *against.pick, pick.piece, pick.info)) {
    pick.kind = Pick::Kind::kSame;
    // The viewport step may have changed the factor. DoDimLine takes the pick's factor over before
    // it looks at the kind, so a refused pick has to give back the one the caller passed in.
    pick.factor = factor;
  }
  // This runs last and overrides the kind chosen above: even a line counts as the same pick when
  // its point falls on an earlier one within the tolerance.
  for (const OdGePoint3d& point : against.points)
    if (pick.info.point.isEqualTo(point, OdGeContext::gTol)) pick.kind = Pick::Kind::kSame;
  return pick;
}

// --- placement prompts ----------------------------------------------------------------------------------

CKyHVCommandSmartDim::Run::Answer CKyHVCommandSmartDim::Run::AskPlacement(const CKyString& prompt,
                                                                          CKyElasticDimTracker* preview,
                                                                          std::vector<CKyTracker*>* trackers) {
  // Turns the prompt's result into an Answer. A click gives kPoint, a typed keyword kKeyword, and
  // an empty one is settled by EnterAnswer. Any other result leaves the kind the Answer started
  // with and passes its code on in result.
  boxesBeforePrompt(m_database);
  Answer answer;
  answer.result = m_io->GetPoint(prompt, nullptr, nullptr, answer.point, preview, CKyString(), false, trackers);
  const bool accepted = widgetAccepts();
  if (answer.result == kResultNormal) {
    answer.kind = Answer::Kind::kPoint;
  } else if (answer.result == kResultKeyword) {
    m_io->GetLastKeyword(answer.keyword);
    answer.kind = answer.keyword.isEmpty() ? EnterAnswer(accepted) : Answer::Kind::kKeyword;
  }
  return answer;
}

CKyHVCommandSmartDim::Run::Answer::Kind CKyHVCommandSmartDim::Run::EnterAnswer(bool accepted) {
  // Enter places the preview only when the widget accepted it. Otherwise the user is told that a
  // point is required and the caller asks again.
  if (accepted) return Answer::Kind::kShown;
  m_io->ShowMessage(trField("Point required."));
  return Answer::Kind::kAgain;
}

OdDbDimensionPtr CKyHVCommandSmartDim::Run::Accepted(const OdDbDimensionPtr& shown) {
  // The shown copy belongs to a preview that is a local of the caller's loop, so the result is a
  // clone that outlives it. The clone is not in the database until Commit appends it. A null copy
  // gives a null result.
  boxesAccepted(m_database);
  return shown.isNull() ? OdDbDimensionPtr() : OdDbDimensionPtr(OdDbDimension::cast(shown->clone().get()));
}

CKyHVCommandSmartDim::Run::TwoPoints CKyHVCommandSmartDim::Run::Candidates(const OdGePoint3d& p1,
                                                                           const OdGePoint3d& p2,
                                                                           IKyDimensionCreationFilter* filter) {
  // Both candidates start with their dimension line through the middle of the two points: (0,0,0)
  // and (10,4,0) give (5,2,0). The preview moves its own clones from there.
  const OdGePoint3d middle = p1 + (p2 - p1) * 0.5;
  TwoPoints two;
  two.aligned = NewTwoPointDimension<OdDbAlignedDimension>(p1, p2, middle, filter);
  two.rotated = NewTwoPointDimension<OdDbRotatedDimension>(p1, p2, middle, filter);
  return two;
}

int CKyHVCommandSmartDim::Run::PlaceSwitching(TwoPoints& two, double factor, const OdDbObjectId& object,
                                              bool keywordEnds, OdDbDimensionPtr& result) {
  // Each pass builds a new preview from the same two candidates, so a changed lock takes effect
  // with the next prompt. Only a keyword that is not about the lock can end the placement, and
  // only when keywordEnds is set; otherwise it just asks again.
  for (;;) {
    const CKyKeywordArray keywords = lockKeywords(two.lock != Switching::kNone);
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = Prompt("Specify dimension text position");
    // The factors must be set before the preview is built, because it clones both candidates and
    // shows and returns the clones.
    CKyDimensionCalculator::SetDimLFAC(two.rotated.get(), factor);
    CKyDimensionCalculator::SetDimLFAC(two.aligned.get(), factor);
    Switching preview(m_document, two.aligned, two.rotated, two.lock, true, object);
    // Both pointers lead into the preview, so the list must not be used beyond the pass that built
    // it.
    std::vector<CKyTracker*> trackers{preview.displayTracker(), preview.railTracker()};
    const Answer answer = AskPlacement(prompt, &preview, &trackers);
    if (answer.kind == Answer::Kind::kEnd) return answer.result;
    if (answer.kind == Answer::Kind::kAgain) continue;
    if (answer.kind == Answer::Kind::kKeyword) {
      if (takeLockKeyword(answer.keyword, preview, two.aligned, two.rotated, two.lock) || !keywordEnds) continue;
      return kResultKeyword;
    }
    // For kShown nothing is moved: the widget accepted the dimension where the preview already has
    // it.
    if (answer.kind == Answer::Kind::kPoint) preview.placeAt(answer.point);
    result = Accepted(preview.getDimension());
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::Run::PlaceBetweenEntities(const OdDbRotatedDimensionPtr& dimension,
                                                    const OdDbEntityPtr& first, const OdDbEntityPtr& second,
                                                    double factor, const OdDbObjectId& object,
                                                    OdDbDimensionPtr& result) {
  // Either entity may be null: DoDimPointLine passes null for the side that is a fixed point. No
  // keywords are offered, so a keyword answer simply repeats the prompt with a new preview.
  for (;;) {
    m_io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt = Prompt("Specify dimension text position");
    CKyDimensionCalculator::SetDimLFAC(dimension.get(), factor);
    CKyHVElasticLinearSmartDimTracker preview(m_document, dimension, first, second, object);
    std::vector<CKyTracker*> trackers{preview.railTracker(), preview.displayTracker()};
    const Answer answer = AskPlacement(prompt, &preview, &trackers);
    if (answer.kind == Answer::Kind::kEnd) return answer.result;
    if (answer.kind == Answer::Kind::kKeyword || answer.kind == Answer::Kind::kAgain) continue;
    if (answer.kind == Answer::Kind::kPoint) preview.placeAt(answer.point);
    result = Accepted(preview.m_pDimension);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::Run::PlaceAngular(const OdDbDimensionPtr& angular, bool anyResultEnds, bool updateBoxes,
                                            OdDbDimensionPtr& result) {
  // Keywords and prompt do not change between passes, so they are set once, outside the loop; only
  // the preview is built anew.
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = Prompt("Specify dimension text position");
  for (;;) {
    CKyElasticDimAngularTracker preview(nullptr, m_document, angular, false);
    const Answer answer = AskPlacement(prompt, &preview, nullptr);
    // With anyResultEnds only a prompt that ended without an answer returns its code. Without it,
    // just cancel and error do so, and any other such result asks again.
    const bool failed = answer.result == kResultCancel || answer.result == kResultError;
    if (answer.kind == Answer::Kind::kEnd && (anyResultEnds || failed)) return answer.result;
    if (answer.kind != Answer::Kind::kPoint && answer.kind != Answer::Kind::kShown) continue;
    if (answer.kind == Answer::Kind::kPoint) preview.placeAt(answer.point);
    // The service learns the angle's room before it hears the placement accepted.
    CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
    if (updateBoxes && boxes && boxes->IsActive(m_database)) boxes->Update();
    result = Accepted(preview.m_pDimension);
    return kResultNormal;
  }
}

// --- shared pieces -----------------------------------------------------------------------------------------

void CKyHVCommandSmartDim::Run::SetUp(OdDbDimension* dimension, IKyDimensionCreationFilter* filter) {
  // The basic setup comes first because the rotation below is read back from the dimension; the
  // channel comes last and so has the final word on the settings.
  initDimensionBasic(dimension, OdSmartPtr<CKyDatabase>(m_database), m_ucsMatrix);
  // A rotated dimension starts horizontal in the UCS, where the previews turn it from.
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension);
  // A horizontal rotation of 0.5 gives a rotation of -0.5.
  if (!rotated.isNull()) rotated->setRotation(-dimension->horizontalRotation());
  // Only a placement handed the run's own filter lets it set the dimension up.
  CKyDimCreationChannel& channel = filter && filter == m_filter ? *m_channel : *m_own;
  channel.InitDimension(dimension, m_database, m_ucsMatrix);
}

OdDbRotatedDimensionPtr CKyHVCommandSmartDim::Run::SquareToLine(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                                const OdDbEntityPtr& line,
                                                                IKyDimensionCreationFilter* filter) {
  // Makes a dimension that measures the distance square to the line, whatever the direction from
  // p1 to p2. The entity must be a line, since the cast is used unchecked; the callers shown here
  // check that first.
  OdDbRotatedDimensionPtr dimension = NewTwoPointDimension<OdDbRotatedDimension>(p1, p2, p1 + (p2 - p1) * 0.5, filter);
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  OdGeVector3d direction = segment->endPoint() - segment->startPoint();
  // A line without length cannot be normalized. Its zero direction gives the angle 0 below, so the
  // dimension ends up with a rotation of a quarter turn.
  if (!direction.isZeroLength()) direction.normalize(OdGeContext::gTol);
  // The line's angle in the XY plane plus a quarter turn. A line along X gives 0 plus 90 degrees,
  // so between (0,0) and (3,4) the dimension reads 4, not 5.
  dimension->setRotation(std::atan2(direction.y, direction.x) + Oda::kHalfPi);
  return dimension;
}

CKyString CKyHVCommandSmartDim::Run::Prompt(const char* text) const { return m_io->BuildPrompt(tr(text)); }

// --- between two picks ---------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::Run::Between(const Side& a, const Side& b, CAssocPointInfoArray& list,
                                       OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                       IKyDimensionCreationFilter* filter) {
  typedef Pick::Kind K;
  if (a.kind == K::kPoint && b.kind == K::kPoint)
    return DoDimPointPoint(*a.info, *b.info, list, result, factor, object, filter);
  // A point is measured to a line or a circle; a line to a circle: the point or the line first.
  const Side& first = a.kind == K::kPoint || (a.kind == K::kLine && b.kind == K::kCircular) ? a : b;
  // Addresses are compared because first refers to a or b itself. With a circle picked before a
  // line, first is the line and other the circle, so the mixed handlers receive their arguments in
  // a fixed order whatever the order of the picks.
  const Side& other = &first == &a ? b : a;
  if (first.kind == K::kPoint && other.kind == K::kLine)
    return DoDimPointLine(*first.info, other.piece, *other.info, list, result, factor, object, filter);
  // Two points and a point with a line have returned by now, so the other side can only be
  // circular.
  if (first.kind == K::kPoint)
    return DoDimPointCircular(*first.info, other.piece, *other.info, list, result, factor, object, filter);
  // For two lines first refers to b, so the sides are passed as a and b to keep the order of the
  // picks. The null filter sends the setup through the command's own channel.
  if (first.kind == K::kLine && other.kind == K::kLine)
    return DoDimLineLine(a.piece, *a.info, b.piece, *b.info, list, result, factor, object, nullptr);
  if (first.kind == K::kLine)
    return DoDimLineCircular(first.piece, *first.info, other.piece, *other.info, list, result, factor, object, nullptr);
  return DoDimCircularCircular(a.piece, *a.info, b.piece, *b.info, list, result, factor, object, nullptr);
}

CKyHVCommandSmartDim::Run::Next CKyHVCommandSmartDim::Run::SecondPick(Pick& second, const Side& first,
                                                                      CAssocPointInfoArray& list,
                                                                      OdDbDimensionPtr& result, double factor,
                                                                      IKyDimensionCreationFilter* filter) {
  // The widget's acceptance places the preview at any pick of a point.
  if (second.accepted && second.clicked) return Next::kPlaceAtPick;
  // Tells the caller's loop what to do next. Cancel has no case here and would fall to the
  // default, which asks again, so the caller has to test for it before calling, as DoDimLine does.
  switch (second.kind) {
    case Pick::Kind::kSame:
      m_io->ShowMessage(tr("Cannot select the same entity."));
      return Next::kAgain;
    case Pick::Kind::kKeyword:
      // A typed keyword goes back to the caller, which knows its own keywords; only a bare Enter
      // is decided here.
      if (!second.keyword.isEmpty()) return Next::kKeyword;
      return EnterAnswer(second.accepted) == Answer::Kind::kShown ? Next::kPlaceShown : Next::kAgain;
    case Pick::Kind::kEnded:
      return Next::kEnd;
    case Pick::Kind::kNothing:
      return Next::kPlaceAtPick;
    case Pick::Kind::kNotTaken:
    case Pick::Kind::kOther:
      m_io->ShowMessage(tr("Selected entity cannot be dimensioned."));
      return Next::kAgain;
    case Pick::Kind::kPoint:
    case Pick::Kind::kLine:
    case Pick::Kind::kCircular:
      // Only a normal result counts as handed over. If the placement is cancelled or fails, the
      // user returns to the first pick's prompt and can choose something else.
      return Between(first, Side{second.kind, second.piece, &second.info}, list, result, factor, second.object(),
                     filter) == kResultNormal
                 ? Next::kHandedOver
                 : Next::kAgain;
    default:
      return Next::kAgain;
  }
}

// --- point first --------------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::Run::DoDimPoint(CAssocPointInfo& first, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                                          double factor, const OdDbObjectId& object, IKyDimensionCreationFilter*) {
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(first.mainEntity), m_database);
  if (CKyHighlightManager* highlight = m_database->GetHighlightManager()) {
    OdDbObjectIdArray ids;
    ids.push_back(object);
    highlight->ChangeHighlight(ids, 0, kWorkedOnHighlight);
  }
  m_io->PrepareInput(0);
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = Prompt("Specify another entity or point");
  Against against;
  // The first point is the only thing to compare with, so a second pick at the same place comes
  // back as kSame and no dimension of zero length is started.
  against.points.push_back(first.point);
  for (;;) {
    std::vector<CKyTracker*> trackers;
    // There is no preview yet, because nothing can be shown before the second pick decides which
    // dimension it will be. The first point serves as the base point of the prompt.
    Pick second = PickAt(prompt, CKyKeywordArray(), &first.point, first.point, factor, nullptr, &trackers, against);
    switch (second.kind) {
      case Pick::Kind::kCancel:
        return kResultCancel;
      case Pick::Kind::kEnded:
        if (second.result == kResultError) return kResultError;
        continue;
      case Pick::Kind::kKeyword:
        // Without a preview there is nothing Enter could place, so it only asks for a point again,
        // whether or not the widget accepted.
        if (second.keyword.isEmpty()) m_io->ShowMessage(trField("Point required."));
        continue;
      case Pick::Kind::kSame:
        m_io->ShowMessage(tr("Cannot select the same point."));
        continue;
      case Pick::Kind::kOther:
        m_io->ShowMessage(tr("Selected entity cannot be dimensioned."));
        continue;
      case Pick::Kind::kPoint:
      case Pick::Kind::kLine:
      case Pick::Kind::kCircular:
        break;
      default:
        continue;
    }
    const int placed = Between(Side{Pick::Kind::kPoint, OdDbEntityPtr(), &first},
                               Side{second.kind, second.piece, &second.info}, list, result, second.factor,
                               second.object(), nullptr);
    // Success and errors go up to Go. Any other result, such as a cancelled text position, returns
    // to the second pick with the first point kept.
    if (placed == kResultNormal || placed == kResultError) return placed;
  }
}

int CKyHVCommandSmartDim::Run::DoDimPointPoint(CAssocPointInfo& first, CAssocPointInfo& second,
                                               CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                               const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  // When no pick has brought a factor, as with the 0.0 Go starts from, it is taken from the first
  // parent of the second point. A known factor is not replaced.
  if (std::fabs(factor) <= kNoFactor && !second.parents().isEmpty())
    factor = CKyDimensionCalculator::GetDimLFAC(second.parents().first());
  TwoPoints two = Candidates(first.point, second.point, filter);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(second.mainEntity), m_database);
  for (;;) {
    m_io->SetKeywords(0, lockKeywords(two.lock != Switching::kNone));
    const CKyString prompt = Prompt("Specify dimension text position or another point");
    CKyDimensionCalculator::SetDimLFAC(two.aligned.get(), factor);
    CKyDimensionCalculator::SetDimLFAC(two.rotated.get(), factor);
    Switching preview(m_document, two.aligned, two.rotated, two.lock, true, object);
    std::vector<CKyTracker*> trackers{preview.displayTracker(), preview.railTracker()};
    boxesBeforePrompt(m_database);
    OdGePoint3d point;
    CAssocPointInfo third;
    bool snapped = false;
    // This prompt serves three purposes: a text position places the linear dimension, a lock
    // keyword changes its kind, and a further snapped point or node turns it into an angular one.
    const int r = m_cmd.SelectPoint(m_context, prompt, point, third, snapped, &preview, &trackers);
    if (r == kResultCancel) return kResultCancel;
    const bool accepted = widgetAccepts();
    if (r == kResultKeyword) {
      CKyString keyword;
      m_io->GetLastKeyword(keyword);
      if (takeLockKeyword(keyword, preview, two.aligned, two.rotated, two.lock)) continue;
      if (!keyword.isEmpty()) return kResultKeyword;
      // An accepted Enter falls through to the end without placeAt, so the dimension stays where
      // the preview shows it.
      if (EnterAnswer(accepted) == Answer::Kind::kAgain) continue;
    } else if (r != kResultNormal) {
      return r;
    } else if (!accepted) {
      // A click on one of the measured points is refused before it could become the third point of
      // an angle without an arm. An accepted preview skips this test.
      if (point.isEqualTo(first.point, OdGeContext::gTol) || point.isEqualTo(second.point, OdGeContext::gTol)) {
        m_io->ShowMessage(tr("Cannot select the same point."));
        continue;
      }
      OdDbPointPtr node = OdDbPoint::cast(openLeaf(third).get());
      // A point entity under the click counts like a snap even with snapping off. Any other
      // unsnapped click is a text position.
      if (snapped || !node.isNull()) {
        if (!node.isNull()) third.point = node->position();
        // The point picked first becomes the vertex, the other two the ends of the rays. If the
        // angular placement is cancelled, the loop goes on with the linear preview and its current
        // lock.
        const int angular = DoDimPointPointPoint(first, second, third, list, result, factor, leafId(third), filter);
        if (angular == kResultNormal || angular == kResultError) return angular;
        continue;
      }
      preview.placeAt(point);
    } else {
      // The widget's acceptance means the position itself, so the point is used as it is, even if
      // it is snapped or lies on a node.
      preview.placeAt(point);
    }
    // The placed dimension is the preview's copy at the accepted point, also with previews off.
    result = Accepted(preview.getDimension());
    m_cmd.FillAssocArray(result, OdDbEntityPtr(), OdDbEntityPtr(), list, first, second);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::Run::DoDimPointPointPoint(CAssocPointInfo& vertex, CAssocPointInfo& first,
                                                    CAssocPointInfo& second, CAssocPointInfoArray& list,
                                                    OdDbDimensionPtr& result, double, const OdDbObjectId& object,
                                                    IKyDimensionCreationFilter* filter) {
  // The unnamed parameter is the length factor, which is not used for an angle. PlaceAngular gets
  // false twice: only cancel and error end its prompt, and the boxes are not updated.
  OdDb3PointAngularDimensionPtr angular = NewDimension<OdDb3PointAngularDimension>(filter);
  CKyCommandDimAngular::init3PAngularDimension(angular, vertex.point, first.point, second.point);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(second.mainEntity), m_database);
  const int r = PlaceAngular(angular, false, false, result);
  if (r != kResultNormal) return r;
  OdDb3PointAngularDimensionPtr placed = OdDb3PointAngularDimension::cast(result.get());
  // The positions are read from the placed dimension, while snap mode and entity come from the
  // picks. The order is first ray, second ray, vertex, although the vertex was picked first.
  list.emplace_back(first.osnapMode, placed->xLine1Point(), first.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(second.osnapMode, placed->xLine2Point(), second.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(vertex.osnapMode, placed->centerPoint(), vertex.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  return kResultNormal;
}

int CKyHVCommandSmartDim::Run::DoDimPointLine(CAssocPointInfo& point, OdDbEntityPtr line, CAssocPointInfo& linePick,
                                              CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                              const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  if (segment.isNull()) return kResultError;
  const OdGePoint3d start = segment->startPoint(), end = segment->endPoint();
  const OdGePoint3d q = linePick.point;
  // The line end nearer the pick is the first choice. On a line from (0,0) to (10,0) a pick at
  // (7,0) is 3 from the end and 7 from the start, so the end is taken; at equal distance it is the
  // end too.
  const OdGePoint3d chosen = q.distanceTo(end) <= q.distanceTo(start) ? end : start;
  // The dimension measures square to the line, so for a line in the XY plane the choice of end
  // moves only the extension line and not the value.
  OdDbRotatedDimensionPtr dimension = SquareToLine(point.point, chosen, line, filter);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(linePick.mainEntity), m_database);
  // The second extension line follows the line end nearer the cursor.
  const int r = PlaceBetweenEntities(dimension, OdDbEntityPtr(), line, factor, object, result);
  if (r == kResultNormal) m_cmd.FillAssocArray(result, OdDbEntityPtr(), line, list, point, linePick);
  return r;
}

int CKyHVCommandSmartDim::Run::DoDimPointCircular(CAssocPointInfo& point, OdDbEntityPtr circular,
                                                  CAssocPointInfo& circlePick, CAssocPointInfoArray& list,
                                                  OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                                  IKyDimensionCreationFilter* filter) {
  // A circle or an arc is reduced to its centre, after which this is a placement between two
  // points. Any other entity, or null, is an error.
  OdGePoint3d centre;
  if (OdDbCirclePtr circle = OdDbCircle::cast(circular.get()))
    centre = circle->center();
  else if (OdDbArcPtr arc = OdDbArc::cast(circular.get()))
    centre = arc->center();
  else
    return kResultError;
  TwoPoints two = Candidates(point.point, centre, filter);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(circlePick.mainEntity), m_database);
  // With keywordEnds false, a keyword that does not change the lock repeats the prompt instead of
  // ending the placement.
  const int r = PlaceSwitching(two, factor, object, false, result);
  if (r == kResultNormal) m_cmd.FillAssocArray(result, OdDbEntityPtr(), circular, list, point, circlePick);
  return r;
}

// --- line first -------------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::Run::DoDimLine(OdDbEntityPtr line, CAssocPointInfo& pick, CAssocPointInfoArray& list,
                                         OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                         IKyDimensionCreationFilter* filter) {
  // Offers the length of the line itself while waiting for a second pick. A click on empty space
  // places that dimension, whereas another point, line or circle hands over to the placement
  // between the two.
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  if (segment.isNull()) return kResultError;
  TwoPoints two = Candidates(segment->startPoint(), segment->endPoint(), filter);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(pick.mainEntity), m_database);
  Against against;
  against.piece = line;
  against.pick = &pick;
  for (;;) {
    const CKyKeywordArray keywords = lockKeywords(two.lock != Switching::kNone);
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = Prompt("Specify dimension text position, another entity or point");
    boxesBeforePrompt(m_database);
    CKyDimensionCalculator::SetDimLFAC(two.aligned.get(), factor);
    CKyDimensionCalculator::SetDimLFAC(two.rotated.get(), factor);
    // Unlike the placements between two points, this preview does not prefer the orthogonal kinds,
    // so without a lock it starts on the aligned copy and shows the true length.
    Switching preview(m_document, two.aligned, two.rotated, two.lock, false, object);
    // The prompt below picks entities and has no input tracker, so the preview would not follow
    // the cursor without this. It has to be set before PickAt starts the prompt.
    preview.followCursorFromDisplay();
    std::vector<CKyTracker*> trackers{preview.displayTracker(), preview.railTracker()};
    Pick second =
        PickAt(prompt, keywords, nullptr, OdGePoint3d(), factor, preview.displayTracker(), &trackers, against);
    // Tested before SecondPick, which has no case for cancel and would ask again.
    if (second.kind == Pick::Kind::kCancel) return kResultCancel;
    // A pick through a viewport brings its factor for the rest of the placement.
    factor = second.factor;
    const Next next = SecondPick(second, Side{Pick::Kind::kLine, line, &pick}, list, result, factor, filter);
    // The placement between the two picks has already filled result and list, so the line's own
    // dimension is dropped here.
    if (next == Next::kHandedOver) return kResultNormal;
    if (next == Next::kEnd) return second.result;
    if (next == Next::kKeyword) {
      if (takeLockKeyword(second.keyword, preview, two.aligned, two.rotated, two.lock)) continue;
      return kResultKeyword;
    }
    if (next == Next::kAgain) continue;
    if (next == Next::kPlaceAtPick) preview.placeAt(second.point);
    result = Accepted(preview.getDimension());
    m_cmd.FillAssocArray(result, line, list, pick);
    return kResultNormal;
  }
}

// The lines are the picked pieces in world coordinates, each already through its own pick's
// transform: nothing transforms them again.
int CKyHVCommandSmartDim::Run::DoDimLineLine(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                                             CAssocPointInfo& secondPick, CAssocPointInfoArray& list,
                                             OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                             IKyDimensionCreationFilter* filter) {
  OdDbLinePtr a = OdDbLine::cast(first.get()), b = OdDbLine::cast(second.get());
  if (a.isNull() || b.isNull()) return kResultError;
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(secondPick.mainEntity), m_database);
  const OdGeLineSeg3d sa(a->startPoint(), a->endPoint()), sb(b->startPoint(), b->endPoint());
  // Parallel lines get a distance. It is measured square to the first line between the two start
  // points, so lines along y = 0 and y = 3 give 3 wherever they start.
  if (sa.isParallelTo(sb, OdGeContext::gTol)) {
    OdDbRotatedDimensionPtr dimension = SquareToLine(a->startPoint(), b->startPoint(), first, filter);
    const int r = PlaceBetweenEntities(dimension, first, second, factor, object, result);
    if (r == kResultNormal) m_cmd.FillAssocArray(result, first, second, list, firstPick, secondPick);
    return r;
  }
  // Lines that do not meet in a plane (skew in space) have no angle to dimension.
  OdGePoint3d crossing;
  // These are unbounded lines, so segments that meet only when extended still have an angle:
  // (0,0)-(1,0) and (5,1)-(5,2) cross at (5,0). The crossing serves only as this test; the
  // dimension is built from the segment ends.
  const OdGeLine3d la(a->startPoint(), a->endPoint()), lb(b->startPoint(), b->endPoint());
  if (!la.intersectWith(lb, crossing, OdGeContext::gTol)) {
    m_io->ShowMessage(tr("Selected entity cannot be dimensioned."));
    // Not a normal result, so SecondPick asks for another second pick and the first line is kept.
    return kResultNone;
  }
  OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::createObject();
  angular->setXLine1Start(a->startPoint());
  angular->setXLine1End(a->endPoint());
  angular->setXLine2Start(b->startPoint());
  angular->setXLine2End(b->endPoint());
  // Only a starting position for the arc; a point given at the prompt moves it through the
  // preview's placeAt.
  angular->setArcPoint(b->endPoint());
  SetUp(angular.get(), filter);
  // Here any prompt that ends without an answer ends the placement, and the boxes are updated
  // before the acceptance, unlike for the angle through three points.
  const int r = PlaceAngular(angular, true, true, result);
  if (r != kResultNormal) return r;
  // Two records for each line, start before end and first line before second. They hold the ends
  // of the picked pieces with the end snap mode, whatever snap the picks themselves used.
  list.emplace_back(OdDb::kOsModeEnd, a->startPoint(), firstPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, a->endPoint(), firstPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, b->startPoint(), secondPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, b->endPoint(), secondPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  return kResultNormal;
}
