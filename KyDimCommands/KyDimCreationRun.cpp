/*
 * Runs a creation command's dialogue from the first input check to the appended dimension. Go()
 * sets the order: set-up, definition points, the new dimension, then a loop in which each pass
 * returns the next Step, then the finish. The working dimension m_dim carries the state between
 * passes: a preview is made from it, a prompt moves the preview, and the preview is cloned back at
 * the moments the Shape names. A run that ends early leaves its code in m_result and does not
 * reach Finish, where the dimension is appended.
 */
#include "KyDimCreationRun.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyElasticDimTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include <QCoreApplication>
#include <algorithm>

namespace {

// Qt uses this text as the disambiguation when it looks up a translation, so it has to match the
// entries in the translation files letter for letter.
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

// Case is ignored, so the "_Angle" that Compose lists is recognised as "_ANGLE" in KeywordStep.
bool isKeyword(const CKyString& keyword, const char* global) { return keyword.equalNoCase(CKyString(global)); }

// A keyword's first word: a host may report a keyword of several words whole ("_No leader") or cut
// ("_No"); the options are told apart by that word.
CKyString firstWord(const CKyString& keyword) {
  const QString& k = keyword.qstring();
  const int blank = k.indexOf(QLatin1Char(' '));
  // A keyword without a blank comes back whole; an empty one, from Enter, stays empty and matches
  // none of the shared options.
  return blank < 0 ? keyword : CKyString(k.left(blank));
}

}  // namespace

// The shape is copied, so the caller may pass a temporary. command, context and filter are only
// referred to and have to outlive the run.
CKyDimCreationRun::CKyDimCreationRun(CKyCommandAbstractDim& command, const Shape& shape, CKyCommandContext* context,
                                     IKyDimensionCreationFilter* filter)
    : m_cmd(command), m_shape(shape), m_context(context), m_channel(CKyDimCreationChannel::open(command, filter)) {}

CKyDimCreationRun::~CKyDimCreationRun() = default;

CKyString CKyDimCreationRun::tr(const char* text) const {
  return QCoreApplication::translate(m_shape.trContext, text);
}

CKyString CKyDimCreationRun::trOption(const char* text) const {
  return QCoreApplication::translate(m_shape.trContext, text, kOptionComment);
}

int CKyDimCreationRun::Go() {
  int r = SetUp();
  if (r != kResultNormal) return r;
  // A definition that returns false must have set m_result first, through Ends, Going or
  // DialoguePoint. The member starts as kResultNormal, so a forgotten code would be reported as a
  // normal end.
  if (!DefinitionPoints()) return m_result;
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  if (m_shape.compose != Shape::Compose::kEachPass) Compose();
  // In ask-for-text mode with kBeforePlacement the loop opens with the text. TextStep then sets
  // m_textEntered, and as m_placed is still false the next step is kPlace; after the placement
  // TextDue is false and the loop ends with kFinish.
  Step step = TextDue() && m_shape.textAsked == Shape::TextAsked::kBeforePlacement ? Step::kText : Step::kPlace;
  while (step == Step::kPlace || step == Step::kText) step = Pass(step);
  if (step == Step::kEnd || AfterPlacement() == Step::kEnd) return m_result;
  return Finish();
}

int CKyDimCreationRun::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  m_worldToUcs = m_doc->GetInputPointManager()->GetUcsMatrix();
  // The inverse is what initDimensionBasic and the filter's set-up hook are given.
  m_ucsToWorld = m_worldToUcs.inverse();
  return kResultNormal;
}

bool CKyDimCreationRun::Going(int result) {
  if (result == kResultNormal) return true;
  return Ends(result);
}

// A dialogue the user leaves before it made anything has ended normally; a failure stays one.
bool CKyDimCreationRun::DialoguePoint(int result) {
  if (result == kResultNormal) return true;
  // A keyword, too, ends the run as kResultNormal here, so a command whose prompt has keywords
  // must deal with kResultKeyword before it calls this.
  return Ends(result == kResultCancel || result == kResultError ? result : kResultNormal);
}

// --- definition points ---------------------------------------------------------------------------

int CKyDimCreationRun::AskFirstPoint(const CKyString& defaultText, const CKyString& invalidInput) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Entity"), trOption("Entity"));
  m_io->SetKeywords(0, keywords);
  const CKyString prompt = m_io->BuildPromptText(tr("Specify first extension line position"), defaultText);
  // The prompt text is already composed, so a change the filter makes here alters which keywords
  // are accepted, not the text shown.
  m_channel->AdjustKeywords(m_io, keywords);
  return m_channel->GetPoint(m_doc, prompt, nullptr, invalidInput, m_first);
}

int CKyDimCreationRun::AskSecondPoint(const CKyString& invalidInput) {
  m_io->PrepareInput(0);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify second extension line position"));
  const OdGePoint3d base = m_first.point;
  const int r = m_channel->GetPoint(m_doc, prompt, &base, invalidInput, m_second);
  if (r != kResultNormal) return r;
  CKyCommandAbstractDim::linkSecondPoint(m_first, m_second, m_factor);
  return kResultNormal;
}

int CKyDimCreationRun::EntityOption(const std::vector<OdRxClass*>& classes) {
  // SelectCurve takes a pointer to non-const elements, which the const vector cannot give, hence
  // the copy.
  std::vector<OdRxClass*> list = classes;
  for (int pass = 0;; ++pass) {
    // The refusal is shown at the start of the next pass, so the places below that continue need
    // no message of their own.
    if (pass > 0) m_io->ShowMessage(tr("Entity selected is not a Line, Arc or Circle."));
    // A refused pick leaves its entity (and a viewport's factor) behind; each pass starts afresh.
    m_first = CAssocPointInfo();
    m_second = CAssocPointInfo();
    m_factor = 0.0;
    // The first prompt's Entity keyword means nothing at the pick.
    m_io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt =
        m_io->BuildPrompt(QCoreApplication::translate("CKyCommandAbstractDim", "Specify entity"));
    OdGePoint3d pick;
    OdDbObjectId viewportId;
    const int r = m_channel->SelectCurve(m_context, list.data(), static_cast<int>(list.size()), prompt, pick,
                                         m_first.mainEntity, viewportId);
    // This test has to stand before the general return, or an empty pick would end the option
    // instead of asking again.
    if (CKyCommandAbstractDim::isNothingPicked(r)) continue;
    // kResultError is let through: the offer check below then decides, and an entity that offers
    // nothing is asked for again.
    if (r != kResultNormal && r != kResultError) return r;
    // For a pick through a viewport, the point and the entity are mapped to paper space before the
    // offer is worked out from them. Without a viewport m_factor stays 0.
    if (!viewportId.isNull()) {
      if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, m_first.mainEntity)) continue;
      m_factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
    }
    const CKyDimPickOffer offer =
        CKyDimPickOffer::at(m_first.mainEntity, pick, CKyDimPickOffer::viewDirection(m_doc, m_first.mainEntity));
    // TakeOffer refuses by default, so a command that uses this option has to override it;
    // otherwise each pick would just be asked again.
    if (!offer.offered() || !TakeOffer(offer)) continue;
    m_second.mainEntity = m_first.mainEntity;
    return kResultNormal;
  }
}

// The drawing's defaults come first and the layer for new dimensions last, so that what the
// preview clones is the dimension as it will be appended: the exploded pieces of DIMASSOC 0 land on
// that layer too.
void CKyDimCreationRun::MakeDimension() {
  m_dim = NewDimension();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  // The hook runs once, on one side of PlacePoints. With kDefaults the command's points are set
  // after it and replace points the filter has set; with kPoints the filter comes last and can
  // still change them.
  const bool withPoints = m_shape.filterSees == Shape::FilterSees::kPoints;
  if (!withPoints) m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  PlacePoints();
  if (withPoints) m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  CKyCommandAbstractDim::setDimensionLayer(m_dim.get(), m_db.get());
}

void CKyDimCreationRun::PointsFactor() {
  CKyCommandAbstractDim::setFactorOrForget(m_dim.get(), m_first, m_second, m_factor);
}

std::unique_ptr<CKyDimRailTracker> CKyDimCreationRun::PointsRail(CKyElasticDimTracker& preview) const {
  OdDbObjectIdArray measured;
  // Both ids are handed on in order, also when a point is free and its id is null.
  measured.push_back(CKyCommandAbstractDim::leafId(m_first));
  measured.push_back(CKyCommandAbstractDim::leafId(m_second));
  return std::unique_ptr<CKyDimRailTracker>(new CKyDimRailTracker(preview.m_pDimension, measured, false));
}

CKyDimCreationRun::CAssocPointInfoArray CKyDimCreationRun::PointsAssociation() const {
  // One point on an entity is enough to return both records; the empty array makes Finish skip the
  // association.
  if (CKyCommandAbstractDim::leafId(m_first).isNull() && CKyCommandAbstractDim::leafId(m_second).isNull()) return {};
  return {m_first, m_second};
}

OdDbDimensionPtr CKyDimCreationRun::CopyOf(const CKyElasticDimTracker& preview) {
  // A clone is needed because the preview is gone when its pass ends, and moving a preview must
  // not change the stored dimension.
  return OdDbDimension::cast(preview.m_pDimension->clone().get());
}

// --- placement -------------------------------------------------------------------------------------

CKyDimCreationRun::Step CKyDimCreationRun::Pass(Step step) {
  if (m_shape.compose == Shape::Compose::kEachPass) Compose();
  // Each pass makes a new preview from m_dim, so an angle or a text entered in the last pass shows
  // at the next prompt.
  std::unique_ptr<CKyElasticDimTracker> preview = MakePreview();
  if (step == Step::kText) return TextPass(*preview);
  return PlacementStep(*preview);
}

// Angle, Note and Text and the command's own keywords, in alphabetical order, are listed; Mtext is
// added after the prompt is composed, so it is accepted but not shown.
void CKyDimCreationRun::Compose() {
  std::vector<CKyKeyword> listed{{CKyString("_Angle"), trOption("Angle")},
                                 {CKyString("_Note"), trOption("Note")},
                                 {CKyString("_Text"), trOption("Text")}};
  OwnKeywords(listed);
  // Sorting goes by the global name, so the order is the same in every language. An own
  // "_Horizontal", for example, lands between "_Angle" and "_Note".
  std::stable_sort(listed.begin(), listed.end(), [](const CKyKeyword& a, const CKyKeyword& b) {
    return a.global.qstring() < b.global.qstring();
  });
  CKyKeywordArray keywords;
  for (const CKyKeyword& k : listed) keywords.push_back(k);
  m_channel->SetKeywords(m_io, keywords);
  m_prompt = m_io->BuildPrompt(tr(m_shape.placementPrompt));
  keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  m_keywords = keywords;
  // Here the whole list, Mtext included, is in force even before the first placement prompt, which
  // matters when the text is asked first. With the other choices it is set in PlacementStep.
  if (m_shape.compose == Shape::Compose::kOnceThenWhole) m_channel->SetKeywords(m_io, m_keywords);
}

// The point a prompt accepted places the preview also with previews off; a point the command
// refuses is asked again.
CKyDimCreationRun::Step CKyDimCreationRun::PlacementStep(CKyElasticDimTracker& preview) {
  std::unique_ptr<CKyDimRailTracker> rail = MakeRail(preview);
  std::vector<CKyTracker*> display;
  if (rail) display.push_back(rail.get());
  // The option prompts share m_io with this one, so the list is set again before each placement
  // prompt.
  m_channel->SetKeywords(m_io, m_keywords);
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, RubberBandBase(), point, &preview, tr("\nInvalid point input."),
                               m_shape.pointOption, display.empty() ? nullptr : &display);
  if (r == kResultNormal) {
    preview.placeAt(point);
    // A refused point returns before AfterPrompt and before a copy is taken, so m_dim stays as it
    // was and the next pass starts from it.
    if (!Accepts(preview)) {
      m_io->ShowMessage(tr("Invalid point input."));
      return Step::kPlace;
    }
  }
  // This comes before the copies below, so that what the command changes on the preview reaches
  // m_dim.
  AfterPrompt(preview, r);
  // With this choice m_dim takes the preview's state even when the prompt returned a keyword or a
  // cancel.
  if (m_shape.takes == Shape::Takes::kAfterEveryPrompt) {
    m_dim = CopyOf(preview);
    m_dim->recomputeDimBlock(true);
  }
  switch (r) {
    case kResultNormal:
      m_dim = CopyOf(preview);
      Placed(point);
      return PlacedNow();
    case kResultCancel: return End(kResultCancel);
    case kResultKeyword: return KeywordStep(preview);
    default: return m_shape.failedPrompt == Shape::FailedPrompt::kAskAgain ? Step::kPlace : End(r);
  }
}

CKyDimCreationRun::Step CKyDimCreationRun::PlacedNow() {
  // Set before the text is asked: TextPass reads it to go on to the finish and not back to the
  // placement.
  m_placed = true;
  return TextDue() ? Step::kText : Step::kFinish;
}

// The text that is due is asked without a placement prompt.
CKyDimCreationRun::Step CKyDimCreationRun::TextPass(CKyElasticDimTracker& preview) {
  if (m_shape.takes == Shape::Takes::kOnOption) m_dim = CopyOf(preview);
  std::unique_ptr<CKyElasticDimTracker> still = StillPreview();
  const Step next = TextStep(preview, still.get());
  // TextStep answers kPlace once the text is taken. For a dimension already placed that becomes
  // kFinish; when the text came first, kPlace stands and the placement follows.
  if (next == Step::kEnd || !m_placed) return next;
  return Step::kFinish;
}

CKyDimCreationRun::Step CKyDimCreationRun::KeywordStep(CKyElasticDimTracker& preview) {
  CKyString reported;
  m_io->GetLastKeyword(reported);
  const CKyString keyword = firstWord(reported);
  // The order matters: the copy comes first, then the command's hook, and the still preview last,
  // because it is built from m_dim and should show what both have left there.
  if (m_shape.takes == Shape::Takes::kOnOption) m_dim = CopyOf(preview);
  BeforeKeyword(preview);
  std::unique_ptr<CKyElasticDimTracker> still = StillPreview();
  if (isKeyword(keyword, "_MTEXT") || isKeyword(keyword, "_NOTE")) return NoteStep(preview, still.get());
  if (isKeyword(keyword, "_ANGLE")) return AngleStep(still.get());
  Step next = Step::kPlace;
  // The command is asked after Mtext, Note and Angle, so it cannot replace those, but before Text
  // and Enter, which it can take over.
  if (OwnKeyword(keyword, next)) return next;
  // While the text is due, any keyword left over, the empty one of Enter included, leads to the
  // text prompt. Otherwise an unknown keyword just asks for the placement again.
  if (isKeyword(keyword, "_TEXT") || TextDue()) return TextStep(preview, still.get());
  return Step::kPlace;
}

// The sub-prompts show the dimension unchanged, where the command shows anything.
std::unique_ptr<CKyElasticDimTracker> CKyDimCreationRun::StillPreview() const {
  if (m_shape.subPrompts == Shape::SubPrompts::kNoPreview) return nullptr;
  return std::unique_ptr<CKyElasticDimTracker>(new CKyElasticDimPreviewTracker(nullptr, m_doc, m_dim));
}

CKyDimCreationRun::Step CKyDimCreationRun::NoteStep(CKyElasticDimTracker& preview, CKyElasticDimTracker* still) {
  OdGePoint3d location;
  // With kNoPreview there is no still preview, and m_dim itself serves as the unchanged view.
  OdDbDimension* view = NoteView(preview, still ? still->m_pDimension.get() : m_dim.get(), location);
  // The note is MText: it holds the value as the dimension's text does, a stacked fraction stacked.
  const CKyString measured(MeasuredDimension(preview)->shownMeasurement());
  // No result is read from the editor: the placement is asked again whether or not the note was
  // changed.
  m_cmd.editNote(m_context, m_shape.helpId, m_dim.get(), view, location, measured);
  return Step::kPlace;
}

CKyDimCreationRun::Step CKyDimCreationRun::AngleStep(CKyElasticDimTracker* still) {
  const int r = CKyCommandAbstractDim::askTextAngle(m_io, tr(m_shape.angleMessage), tr("\nInvalid input."), still,
                                                    m_dim.get());
  // Any code but kResultNormal ends the whole run, so a cancel at the angle prompt also gives up
  // the placement.
  return r == kResultNormal ? Step::kPlace : End(r);
}

CKyDimCreationRun::Step CKyDimCreationRun::TextStep(CKyElasticDimTracker& preview, CKyElasticDimTracker* still) {
  const CKyString measured =
      m_cmd.getFormattedMeasurement(MeasuredDimension(preview), m_db, CKyCommandAbstractDim::kOwnMeasurement);
  const int r = CKyCommandAbstractDim::askDimensionText(m_io, tr("Specify dimension text"), measured, still,
                                                        m_shape.textEqualToMeasured, m_dim.get());
  if (r != kResultNormal) return End(r);
  // Set for the Text option as well, so a user who chose it during the placement is not asked
  // again in ask-for-text mode.
  m_textEntered = true;
  return Step::kPlace;
}

OdDbDimensionPtr CKyDimCreationRun::MeasuredDimension(const CKyElasticDimTracker& preview) const {
  // The two can differ: with kOnPlacement m_dim still has the state from before the prompt, while
  // the preview has followed the cursor.
  return m_shape.measured == Shape::Measured::kPreview ? preview.m_pDimension : m_dim;
}

// --- finish ------------------------------------------------------------------------------------------

// The message reports the value as the dimension shows it, also when the user typed another text.
int CKyDimCreationRun::Finish() {
  // The text, the angle or AfterPlacement may have changed m_dim since its block was last built,
  // so it is rebuilt before the dimension is appended.
  m_dim->recomputeDimBlock(true);
  m_channel->Append(m_dim, m_db);
  AfterAppend();
  if (m_db->getDIMASSOC() == CKyCommandAbstractDim::kDimAssocAssociative) {
    const CAssocPointInfoArray points = AssociationPoints();
    if (!points.empty()) m_channel->Associate(m_dim, points);
  }
  const CKyString shown = m_cmd.getFormattedMeasurement(m_dim, m_db, CKyCommandAbstractDim::kOwnMeasurement);
  // A translation of finalMessage has to keep the %1, as the value is put in its place.
  const CKyString message = tr(m_shape.finalMessage).qstring().arg(shown.qstring());
  if (m_shape.report == Shape::Report::kIdThenMessage) m_channel->SetDimensionId(m_dim->objectId());
  m_channel->ShowMessage(m_io, message, m_shape.askForText);
  if (m_shape.report == Shape::Report::kMessageThenId) m_channel->SetDimensionId(m_dim->objectId());
  // A dimension without an id is not in the database and has nothing to downgrade; one with an id
  // is left open for reading only.
  if (!m_dim->objectId().isNull()) m_dim->downgradeOpen();
  return kResultNormal;
}
