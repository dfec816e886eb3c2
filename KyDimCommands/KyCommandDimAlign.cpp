#include "KyCommandDimAlign.h"
#include "KyElasticDimAlignedTracker.h"
#include "KyElasticDimLinearTracker.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimRailTracker.h"
#include "KyDimensionCalculator.h"
#include "KyDimCreationChannel.h"
#include "KyDimPickOffer.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRasterImage.h"
#include "DbRotatedDimension.h"
#include "Ge/GeLineSeg3d.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimAlign";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

bool previewsEnabled() { return GetKySystemServices()->GetHostAppServices()->GetDimPreview(); }

bool isSet(const OdGePoint3d& remembered) { return remembered.asVector().length() > 0.0; }

// The flow makes an aligned dimension, or a rotated one for the dimension builder; both have the
// same points under different classes.
void setPoints(OdDbDimension* dimension, const OdGePoint3d& first, const OdGePoint3d& second) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) {
    aligned->setXLine1Point(first);
    aligned->setXLine2Point(second);
  } else if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) {
    rotated->setXLine1Point(first);
    rotated->setXLine2Point(second);
  }
}

void setDimLinePoint(OdDbDimension* dimension, const OdGePoint3d& point) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension))
    aligned->setDimLinePoint(point);
  else if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension))
    rotated->setDimLinePoint(point);
}

OdGePoint3d dimLinePoint(const OdDbDimension* dimension) {
  if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension)) return aligned->dimLinePoint();
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension)) return rotated->dimLinePoint();
  return OdGePoint3d();
}

}  // namespace

// --- one run of the flow ------------------------------------------------------------------------------

class CKyCommandDimAlign::Run {
public:
  Run(CKyCommandDimAlign& command, CKyCommandContext* context, IKyDimensionCreationFilter* filter)
      : m_cmd(command), m_context(context), m_channel(CKyDimCreationChannel::open(command, filter)) {}

  int Go();

private:
  int SetUp();
  int TwoPoints();
  int SecondPoint();
  int EntityOption();
  bool TakeEntityPoints(const OdGePoint3d& pick);
  void MakeDimension();
  void SetKeywords();
  // Placement passes and steps; each returns false when the run ends with m_result.
  bool PlacementPass();
  bool KeywordStep();
  void NoteStep(CKyElasticDimPreviewTracker& shown);
  bool AngleStep(CKyElasticDimPreviewTracker& shown);
  bool TextStep(CKyElasticDimPreviewTracker& shown);
  int Finish();
  bool End(int result) {
    m_result = result;
    return false;
  }
  CKyString Measurement() { return m_cmd.getFormattedMeasurement(m_dim, m_db, -1); }

  CKyCommandDimAlign& m_cmd;
  CKyCommandContext* m_context;
  std::unique_ptr<CKyDimCreationChannel> m_channel;

  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeMatrix3d m_ucsToWorld;
  PointInfo m_first, m_second;
  bool m_rotated = false;
  double m_rotation = 0.0;
  double m_factor = 0.0;
  OdDbDimensionPtr m_dim;
  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  // Where the aligned preview last put the dimension line; the origin while it never moved.
  OdGePoint3d m_remembered;
  bool m_placed = false;
  bool m_textAsked = false;
  int m_result = kResultNormal;
};

int CKyCommandDimAlign::Run::Go() {
  int r = SetUp();
  if (r != kResultNormal) return r;
  r = m_channel->DefinitionPoints(m_first, m_second, m_rotated, m_rotation, [this] { return TwoPoints(); });
  if (r != kResultNormal) return r;
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  m_keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  m_keywords.push_back(CKyString("_Note"), trOption("Note"));
  m_keywords.push_back(CKyString("_Text"), trOption("Text"));
  SetKeywords();
  m_prompt = m_io->BuildPrompt(tr("Specify dimension line position"));
  // Accepted, not shown.
  m_keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  SetKeywords();
  while (!m_placed || (m_cmd.m_askForText && !m_textAsked)) {
    if (!PlacementPass()) return m_result;
  }
  return Finish();
}

int CKyCommandDimAlign::Run::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  m_ucsToWorld = m_doc->GetInputPointManager()->GetUcsMatrix().inverse();
  return kResultNormal;
}

int CKyCommandDimAlign::Run::TwoPoints() {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Entity"), trOption("Entity"));
  m_io->SetKeywords(0, keywords);
  const CKyString prompt = m_io->BuildPromptText(tr("Specify first extension line position"), trOption("Entity"));
  const int r = m_channel->GetPoint(m_doc, prompt, nullptr, CKyString(), m_first);
  if (!m_first.parents().isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(m_first.parents().first());
  if (r == kResultNormal) return SecondPoint();
  const CKyString& keyword = m_io->LastKeyword();
  if (r == kResultNone || (r == kResultKeyword && (keyword.isEmpty() || keyword.equalNoCase(CKyString("_Entity")))))
    return EntityOption();
  return r;
}

int CKyCommandDimAlign::Run::SecondPoint() {
  m_io->PrepareInput(0);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify second extension line position"));
  m_io->PrepareInput(0);
  const OdGePoint3d base = m_first.point;
  const int r = m_channel->GetPoint(m_doc, prompt, &base, CKyString(), m_second);
  if (r == kResultKeyword) return m_io->LastKeyword().isEmpty() ? kResultNone : kResultKeyword;
  if (r != kResultNormal) return r;
  m_cmd.linkSecondPoint(m_first, m_second, m_factor);
  return kResultNormal;
}

int CKyCommandDimAlign::Run::EntityOption() {
  OdRxClass* classes[] = {OdDbCircle::desc(),       OdDbArc::desc(),         OdDbLine::desc(),
                          OdDbPolyline::desc(),     OdDb2dPolyline::desc(),  OdDbRasterImage::desc(),
                          OdDb2dVertex::desc(),     OdDbBlockReference::desc()};
  for (int pass = 0;; ++pass) {
    if (pass > 0) m_io->ShowMessage(tr("Entity selected is not a Line, Arc or Circle."));
    // A failed pick leaves its entity (and a viewport's factor) behind; each pass starts afresh.
    m_first = PointInfo();
    m_second = PointInfo();
    m_factor = 0.0;
    // The first prompt's Entity keyword means nothing at the pick.
    m_io->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt =
        m_io->BuildPrompt(QCoreApplication::translate("CKyCommandAbstractDim", "Specify entity"));
    OdGePoint3d pick;
    OdDbObjectId viewportId;
    const int r = m_channel->SelectCurve(m_context, classes, 8, prompt, pick, m_first.mainEntity, viewportId);
    if (r == 0 || r == 1 || r == 2) continue;
    if (r != kResultNormal && r != kResultError) return r;
    if (!viewportId.isNull()) {
      if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, m_first.mainEntity)) continue;
      m_factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
    }
    if (TakeEntityPoints(pick)) {
      m_second.mainEntity = m_first.mainEntity;
      return kResultNormal;
    }
  }
}

// The two points a picked entity gives: the ends of a line, an arc, the polyline segment or the
// image edge under the pick, or the circle's point nearest the pick and the one opposite.
bool CKyCommandDimAlign::Run::TakeEntityPoints(const OdGePoint3d& pick) {
  const CKyDimPickOffer offer = CKyDimPickOffer::at(m_first.mainEntity, pick);
  if (!offer.offered()) return false;
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    offer.diameterThroughPick(m_first.point, m_second.point);
    m_first.osnapMode = OdDb::kOsModeQuad;
    m_second.osnapMode = OdDb::kOsModeQuad;
  } else {
    m_first.point = offer.start();
    m_second.point = offer.end();
    m_first.osnapMode = OdDb::kOsModeStart;
    m_second.osnapMode = OdDb::kOsModeEnd;
  }
  return true;
}

void CKyCommandDimAlign::Run::MakeDimension() {
  if (m_rotated)
    m_dim = OdDbRotatedDimension::createObject();
  else
    m_dim = OdDbAlignedDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  m_cmd.setFactorOrForget(m_dim.get(), m_first, m_second, m_factor);
  setPoints(m_dim.get(), m_first.point, m_second.point);
  setDimLinePoint(m_dim.get(), m_first.point + (m_second.point - m_first.point) * 0.5);
  if (m_rotated) OdDbRotatedDimensionPtr(m_dim)->setRotation(m_rotation);
}

void CKyCommandDimAlign::Run::SetKeywords() { m_channel->SetKeywords(m_io, m_keywords); }

bool CKyCommandDimAlign::Run::PlacementPass() {
  OdSharedPtr<OdGeCurve3d> segment(new OdGeLineSeg3d(m_first.point, m_second.point));
  std::unique_ptr<CKyElasticDimTracker> preview;
  CKyElasticDimAlignedTracker* aligned = nullptr;
  if (m_rotated) {
    // Keeps the filter's rotation: the preview moves the dimension line only.
    preview.reset(new CKyElasticDimLinearTracker(nullptr, m_doc, m_dim, false, segment,
                                                 CKyElasticDimLinearTracker::kCurve, true, 0.0, 0.0));
  } else {
    aligned = new CKyElasticDimAlignedTracker(nullptr, m_doc, m_dim);
    preview.reset(aligned);
  }
  if (isSet(m_remembered)) preview->setValue(m_remembered);
  OdDbObjectIdArray measured;
  measured.push_back(m_cmd.leafId(m_first));
  measured.push_back(m_cmd.leafId(m_second));
  CKyDimRailTracker rail(m_dim, measured, false);
  std::vector<CKyTracker*> display{&rail};
  if (m_placed) return KeywordStep();

  SetKeywords();
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, nullptr, point, preview.get(), tr("\nInvalid point input."), false,
                               &display, nullptr);
  if (aligned) m_remembered = aligned->m_lastUpdatePoint;
  if (r == kResultKeyword) return KeywordStep();
  if (r == kResultCancel) return End(kResultCancel);
  if (r == kResultNormal) {
    // With previews off no update moved the preview; the user's point still places the dimension.
    if (!previewsEnabled()) {
      preview->placeAt(point);
      if (aligned) m_remembered = aligned->m_lastUpdatePoint;
    }
    m_dim = preview->m_pDimension->clone();
    m_placed = true;
  }
  return true;
}

bool CKyCommandDimAlign::Run::KeywordStep() {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  // Only a point the preview really reached; otherwise the dimension line stays where it is.
  if (isSet(m_remembered)) setDimLinePoint(m_dim.get(), m_remembered);
  CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
  if (keyword.equalNoCase(CKyString("_MTEXT")) || keyword.equalNoCase(CKyString("_NOTE"))) {
    NoteStep(shown);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ANGLE"))) return AngleStep(shown);
  if (keyword.equalNoCase(CKyString("_TEXT")) || (m_cmd.m_askForText && !m_textAsked)) return TextStep(shown);
  return true;
}

// The in-place editor sits on the dimension line.
void CKyCommandDimAlign::Run::NoteStep(CKyElasticDimPreviewTracker& shown) {
  OdDbDimension* dimension = shown.m_pDimension.get();
  m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), dimension, dimLinePoint(dimension));
}

bool CKyCommandDimAlign::Run::AngleStep(CKyElasticDimPreviewTracker& shown) {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPromptAngle(tr("Specify text angle"), nullptr);
  double angle = 0.0;
  const int r =
      m_io->GetOrientation(prompt, nullptr, nullptr, angle, nullptr, &shown, tr("\nInvalid input."), 0, 0, 0);
  if (r == kResultNormal) {
    m_dim->setTextRotation(angle);
    return true;
  }
  if (r == kResultKeyword && m_io->LastKeyword().isEmpty()) return true;
  return End(r);
}

bool CKyCommandDimAlign::Run::TextStep(CKyElasticDimPreviewTracker& shown) {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString measured = Measurement();
  const CKyString prompt = m_io->BuildPromptText(tr("Specify dimension text"), measured);
  CKyString text;
  const int r = m_io->GetString(1, prompt, measured, text, &shown, nullptr);
  if (r != kResultNormal) return End(r);
  m_textAsked = true;
  if (!text.equalNoCase(measured)) m_dim->setDimensionText(text);
  return true;
}

int CKyCommandDimAlign::Run::Finish() {
  m_channel->AppendAndAssociate(m_dim, m_db, m_first, m_second);
  const CKyString message = tr("Dimension Text : %1").qstring().arg(Measurement().qstring());
  m_channel->ShowMessage(m_io, message, m_cmd.m_askForText);
  m_channel->SetDimensionId(m_dim->objectId());
  const OdDbObjectId layer = m_db->GetDimLayerId();
  if (!layer.isNull() && layer.isValid()) m_dim->setLayer(layer, true);
  m_dim->downgradeOpen();
  return kResultNormal;
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimAlign::CKyCommandDimAlign() { AddFlags(0x2000); }

CKyCommandDimAlign::~CKyCommandDimAlign() = default;

const OdString CKyCommandDimAlign::globalName() const { return OdString(L"_PARALLELDIMENSION"); }

const OdString CKyCommandDimAlign::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "PARALLELDIMENSION", kNameComment));
}

int CKyCommandDimAlign::GetHelpId() const { return 1404; }

int CKyCommandDimAlign::Execute(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (document) CKyObjectAnnotationContext::ShowAnnotationScaleBox(document->GetDatabase()->dimstyle());
  return CreateDimension(context, nullptr);
}

int CKyCommandDimAlign::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  return Run(*this, context, filter).Go();
}
