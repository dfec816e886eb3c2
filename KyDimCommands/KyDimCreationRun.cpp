#include "KyDimCreationRun.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyElasticDimTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimRailTracker.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyInputResult.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include <QCoreApplication>
#include <algorithm>

namespace {

const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

bool previewsEnabled() { return GetKySystemServices()->GetHostAppServices()->GetDimPreview(); }

bool isKeyword(const CKyString& keyword, const char* global) { return keyword.equalNoCase(CKyString(global)); }

}  // namespace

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
  r = DefinitionPoints();
  if (r != kResultNormal) return r;
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  m_afterPlacement = m_shape.askForText ? Step::kText : Step::kFinish;
  Step step = Step::kPlace;
  while (step == Step::kPlace || step == Step::kText) step = Pass(step);
  if (step == Step::kEnd) return m_result;
  return Finish();
}

int CKyDimCreationRun::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  m_worldToUcs = m_doc->GetInputPointManager()->GetUcsMatrix();
  m_ucsToWorld = m_worldToUcs.inverse();
  return kResultNormal;
}

// --- definition points ---------------------------------------------------------------------------

int CKyDimCreationRun::AskFirstPoint(const CKyString& defaultText, const CKyString& invalidInput) {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Entity"), trOption("Entity"));
  m_io->SetKeywords(0, keywords);
  const CKyString prompt = m_io->BuildPromptText(tr("Specify first extension line position"), defaultText);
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
  std::vector<OdRxClass*> list = classes;
  for (int pass = 0;; ++pass) {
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
    if (CKyCommandAbstractDim::isNothingPicked(r)) continue;
    if (r != kResultNormal && r != kResultError) return r;
    if (!viewportId.isNull()) {
      if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, m_first.mainEntity)) continue;
      m_factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
    }
    const CKyDimPickOffer offer = CKyDimPickOffer::at(m_first.mainEntity, pick);
    if (!offer.offered() || !TakeOffer(offer)) continue;
    m_second.mainEntity = m_first.mainEntity;
    return kResultNormal;
  }
}

// The drawing's defaults and the filter's hook come first, so that the command's points and the
// layer for new dimensions are what the preview clones; the exploded pieces of DIMASSOC 0 then
// land on that layer too.
void CKyDimCreationRun::MakeDimension() {
  m_dim = NewDimension();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  CKyCommandAbstractDim::setFactorOrForget(m_dim.get(), m_first, m_second, m_factor);
  PlacePoints();
  CKyCommandAbstractDim::setDimensionLayer(m_dim.get(), m_db.get());
}

// --- placement -------------------------------------------------------------------------------------

CKyDimCreationRun::Step CKyDimCreationRun::Pass(Step step) {
  if (m_shape.compose == Shape::Compose::kEachPass || m_prompt.isEmpty()) Compose();
  if (step == Step::kPlace) return PlacementStep();
  CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
  return TextStep(shown, Step::kFinish);
}

// Angle, Note and Text and the command's own keywords, in alphabetical order, are listed; Mtext is
// added after the prompt is composed, so it is accepted but not shown.
void CKyDimCreationRun::Compose() {
  std::vector<CKyKeyword> listed{{CKyString("_Angle"), trOption("Angle")},
                                 {CKyString("_Note"), trOption("Note")},
                                 {CKyString("_Text"), trOption("Text")}};
  OwnKeywords(listed);
  std::stable_sort(listed.begin(), listed.end(), [](const CKyKeyword& a, const CKyKeyword& b) {
    return a.global.qstring() < b.global.qstring();
  });
  CKyKeywordArray keywords;
  for (const CKyKeyword& k : listed) keywords.push_back(k);
  m_channel->SetKeywords(m_io, keywords);
  m_prompt = m_io->BuildPrompt(tr("Specify dimension line position"));
  keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  m_keywords = keywords;
  if (m_shape.compose == Shape::Compose::kOnce) m_channel->SetKeywords(m_io, m_keywords);
}

CKyDimCreationRun::Step CKyDimCreationRun::PlacementStep() {
  std::unique_ptr<CKyElasticDimTracker> preview = MakePreview();
  OdDbObjectIdArray measured;
  measured.push_back(CKyCommandAbstractDim::leafId(m_first));
  measured.push_back(CKyCommandAbstractDim::leafId(m_second));
  CKyDimRailTracker rail(preview->m_pDimension, measured, false);
  std::vector<CKyTracker*> display{&rail};

  m_channel->SetKeywords(m_io, m_keywords);
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, nullptr, point, preview.get(), tr("\nInvalid point input."), false,
                               &display);
  AfterPrompt(*preview);
  if (r == kResultCancel) return End(kResultCancel);
  if (r == kResultKeyword) return KeywordStep(*preview);
  if (r != kResultNormal) return Step::kPlace;
  // With previews off no update moved the preview; the user's point still places the dimension.
  if (!previewsEnabled()) {
    preview->placeAt(point);
    AfterPrompt(*preview);
  }
  m_dim = OdDbDimension::cast(preview->m_pDimension->clone().get());
  Placed();
  return m_afterPlacement;
}

CKyDimCreationRun::Step CKyDimCreationRun::KeywordStep(CKyElasticDimTracker& placement) {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  BeforeKeyword();
  // The sub-prompts show the dimension unchanged.
  CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
  if (isKeyword(keyword, "_MTEXT") || isKeyword(keyword, "_NOTE")) {
    OdGePoint3d location;
    OdDbDimension* view = NoteView(placement, shown.m_pDimension.get(), location);
    m_cmd.editNote(m_context, m_shape.helpId, m_dim.get(), view, location);
    return Step::kPlace;
  }
  if (isKeyword(keyword, "_ANGLE")) return AngleStep(shown);
  Step next = Step::kPlace;
  if (OwnKeyword(keyword, next)) return next;
  if (isKeyword(keyword, "_TEXT") || m_afterPlacement == Step::kText) return TextStep(shown, Step::kPlace);
  return Step::kPlace;
}

CKyDimCreationRun::Step CKyDimCreationRun::AngleStep(CKyElasticDimTracker& shown) {
  const int r = CKyCommandAbstractDim::askTextAngle(m_io, tr("Specify text angle"), tr("\nInvalid input."), &shown,
                                                    m_dim.get());
  return r == kResultNormal ? Step::kPlace : End(r);
}

// A text equal to the measurement but for letter case keeps the measured text.
CKyDimCreationRun::Step CKyDimCreationRun::TextStep(CKyElasticDimTracker& shown, Step next) {
  const int r = CKyCommandAbstractDim::askDimensionText(m_io, tr("Specify dimension text"), Measurement(), &shown,
                                                        CKyCommandAbstractDim::MeasuredAnswer::kKeepsText,
                                                        m_dim.get());
  if (r != kResultNormal) return End(r);
  m_afterPlacement = Step::kFinish;
  return next;
}

// --- finish ------------------------------------------------------------------------------------------

int CKyDimCreationRun::Finish() {
  m_dim->recomputeDimBlock(true);
  m_channel->AppendAndAssociate(m_dim, m_db, m_first, m_second);
  const CKyString message = tr("Dimension Text : %1").qstring().arg(Measurement().qstring());
  if (m_shape.report == Shape::Report::kIdThenMessage) m_channel->SetDimensionId(m_dim->objectId());
  m_channel->ShowMessage(m_io, message, m_shape.askForText);
  if (m_shape.report == Shape::Report::kMessageThenId) m_channel->SetDimensionId(m_dim->objectId());
  m_dim->downgradeOpen();
  return kResultNormal;
}

CKyString CKyDimCreationRun::Measurement() {
  return m_cmd.getFormattedMeasurement(m_dim, m_db, CKyCommandAbstractDim::kOwnMeasurement);
}
