#include "KyCommandDimLinear.h"
#include "KyElasticDimLinearTracker.h"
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
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbRasterImage.h"
#include "DbRotatedDimension.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimLinear";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
constexpr double kHalfPi = 1.5707963267948966;

CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

bool previewsEnabled() { return GetKySystemServices()->GetHostAppServices()->GetDimPreview(); }

}  // namespace

// --- one run of the flow ------------------------------------------------------------------------------

class CKyCommandDimLinear::Run {
public:
  Run(CKyCommandDimLinear& command, CKyCommandContext* context, LIN_MODE_DISABLE mode,
      IKyDimensionCreationFilter* filter)
      : m_cmd(command), m_context(context), m_mode(mode), m_channel(CKyDimCreationChannel::open(command, filter)) {}

  int Go();

private:
  int SetUp();
  int FirstPoint();
  int SecondPoint();
  int EntityOption();
  bool TakeEntityPoints(OdGePoint3d pick, const OdDbObjectId& viewportId);
  void MakeDimension();
  void InitialOrientation();
  // Placement passes; each returns false when the run ends with m_result.
  bool PlacementPass();
  bool OnKeyword(CKyElasticDimLinearTracker& preview);
  void NoteStep(CKyElasticDimLinearTracker& preview);
  bool AngleStep();
  bool RotatedStep();
  bool TextStep();
  void Orient(LIN_MODE_DISABLE mode, double rotation);
  void TakePointsAgain(LIN_MODE_DISABLE mode);
  int Finish();

  CKyKeywordArray PlacementKeywords() const;
  void SetKeywords(const CKyKeywordArray& keywords);
  bool End(int result) {
    m_result = result;
    return false;
  }
  CKyString Measurement() { return m_cmd.getFormattedMeasurement(m_dim, m_db, -1); }

  CKyCommandDimLinear& m_cmd;
  CKyCommandContext* m_context;
  LIN_MODE_DISABLE m_mode;
  std::unique_ptr<CKyDimCreationChannel> m_channel;

  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeMatrix3d m_worldToUcs, m_ucsToWorld;
  double m_ucsXAngle = 0.0;
  PointInfo m_first, m_second;
  OdGePoint3d m_reference;
  OdSharedPtr<OdGeCurve3d> m_curve;
  CKyElasticDimLinearTracker::CurveType m_curveType = CKyElasticDimLinearTracker::kCurve;
  CKyDimPickOffer m_offer;
  double m_factor = 0.0;
  bool m_fixed = false;
  bool m_entityOption = false;
  bool m_placed = false;
  bool m_textAsked = false;
  OdDbRotatedDimensionPtr m_dim;
  int m_result = kResultNormal;
};

int CKyCommandDimLinear::Run::Go() {
  int r = SetUp();
  if (r != kResultNormal) return r;
  r = FirstPoint();
  if (r == kResultNormal)
    r = SecondPoint();
  else if (r == kResultKeyword)
    r = EntityOption();
  if (r != kResultNormal) return r;
  MakeDimension();
  InitialOrientation();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  while (!m_placed || (!m_textAsked && m_cmd.m_askForText)) {
    if (!PlacementPass()) return m_result;
  }
  return Finish();
}

int CKyCommandDimLinear::Run::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  m_worldToUcs = m_doc->GetInputPointManager()->GetUcsMatrix();
  m_ucsToWorld = m_worldToUcs.inverse();
  m_ucsXAngle = CKyDimensionCalculator::calcUcsXAngle(m_ucsToWorld);
  m_fixed = m_mode == LIN_MODE_VERTICAL || m_mode == LIN_MODE_HORIZONTAL;
  return kResultNormal;
}

// 5100: a point; -5005: the Entity option (also Enter, the prompt's default); anything else ends.
int CKyCommandDimLinear::Run::FirstPoint() {
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Entity"), trOption("Entity"));
  m_io->SetKeywords(0, keywords);
  const CKyString prompt = m_io->BuildPromptText(tr("Specify first extension line position"), tr("Entity"));
  m_channel->AdjustKeywords(m_io, keywords);
  return m_channel->GetPoint(m_doc, prompt, nullptr, tr("\nInvalid point input."), m_first);
}

int CKyCommandDimLinear::Run::SecondPoint() {
  m_factor = 0.0;
  if (!m_first.parents().isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(m_first.parents().first());
  m_io->PrepareInput(0);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify second extension line position"));
  const OdGePoint3d base = m_first.point;
  const int r = m_channel->GetPoint(m_doc, prompt, &base, tr("\nInvalid point input."), m_second);
  if (r != kResultNormal) return r;
  m_cmd.linkSecondPoint(m_first, m_second, m_factor);
  m_reference = m_first.point;
  m_entityOption = false;
  return kResultNormal;
}

int CKyCommandDimLinear::Run::EntityOption() {
  OdRxClass* classes[] = {OdDbCircle::desc(),   OdDbArc::desc(),      OdDbLine::desc(),
                          OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbPolyline::desc(),
                          OdDbRasterImage::desc(), OdDbBlockReference::desc()};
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
    if (TakeEntityPoints(pick, viewportId)) return kResultNormal;
  }
}

bool CKyCommandDimLinear::Run::TakeEntityPoints(OdGePoint3d pick, const OdDbObjectId& viewportId) {
  CAssocEntityInfo& picked = m_first.mainEntity;
  if (!viewportId.isNull()) {
    if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, picked)) return false;
    m_factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
  }
  m_offer = CKyDimPickOffer::at(picked, pick);
  const bool circle = m_offer.kind() == CKyDimPickOffer::Kind::kCircle;
  m_first.osnapMode = circle ? OdDb::kOsModeQuad : OdDb::kOsModeStart;
  m_second.osnapMode = circle ? OdDb::kOsModeQuad : OdDb::kOsModeEnd;
  const bool ok = connectPoints(m_offer, m_mode, m_cmd.m_hasRotation, m_cmd.m_rotation, m_ucsToWorld, m_first.point,
                                m_second.point, m_curve, m_curveType);
  m_second.mainEntity = m_first.mainEntity;
  m_entityOption = true;
  m_reference = pick;
  return ok;
}

void CKyCommandDimLinear::Run::MakeDimension() {
  m_dim = OdDbRotatedDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  m_cmd.setFactorOrForget(m_dim.get(), m_first, m_second, m_factor);
  m_dim->setXLine1Point(m_first.point);
  m_dim->setXLine2Point(m_second.point);
  m_dim->setDimLinePoint(m_second.point);
  const OdDbObjectId layer = m_db->GetDimLayerId();
  if (!layer.isNull() && layer.isValid()) m_dim->setLayer(layer, true);
}

void CKyCommandDimLinear::Run::InitialOrientation() {
  const double u = m_ucsXAngle;
  double rotation = m_dim->rotation();
  if (m_mode == LIN_MODE_HORIZONTAL) {
    rotation = -u;
  } else if (m_mode == LIN_MODE_VERTICAL) {
    rotation = kHalfPi - u;
  } else if (!m_cmd.m_hasRotation) {
    const OdGePoint3d q1 = m_worldToUcs * m_first.point, q2 = m_worldToUcs * m_second.point;
    const OdGePoint3d r = m_worldToUcs * m_reference;
    const bool inX = std::fmin(q1.x, q2.x) <= r.x && r.x <= std::fmax(q1.x, q2.x);
    const bool inY = std::fmin(q1.y, q2.y) <= r.y && r.y <= std::fmax(q1.y, q2.y);
    double a = 0.0;
    if (q1.x == q2.x)
      a = kHalfPi;
    else if (q1.y == q2.y || (inX && inY))
      a = 0.0;
    else if (!inX && inY)
      a = kHalfPi;
    rotation = a - u;
  }
  if (m_cmd.m_hasRotation) rotation = m_cmd.m_rotation - u;
  m_dim->setRotation(rotation);
}

CKyKeywordArray CKyCommandDimLinear::Run::PlacementKeywords() const {
  const bool free = m_mode == LIN_MODE_FREE;
  CKyKeywordArray keywords;
  keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  if (free) keywords.push_back(CKyString("_Horizontal"), trOption("Horizontal"));
  keywords.push_back(CKyString("_Note"), trOption("Note"));
  if (free) keywords.push_back(CKyString("_Rotated"), trOption("Rotated"));
  keywords.push_back(CKyString("_Text"), trOption("Text"));
  if (free) keywords.push_back(CKyString("_Vertical"), trOption("Vertical"));
  return keywords;
}

void CKyCommandDimLinear::Run::SetKeywords(const CKyKeywordArray& keywords) {
  m_channel->SetKeywords(m_io, keywords);
}

bool CKyCommandDimLinear::Run::PlacementPass() {
  CKyKeywordArray keywords = PlacementKeywords();
  SetKeywords(keywords);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify dimension line position"));
  // Accepted, not shown.
  keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  CKyElasticDimLinearTracker preview(nullptr, m_doc, m_dim, m_fixed, m_curve, m_curveType, m_cmd.m_hasRotation,
                                     m_cmd.m_rotation, -m_ucsXAngle);
  OdDbObjectIdArray measured;
  measured.push_back(m_cmd.leafId(m_first));
  measured.push_back(m_cmd.leafId(m_second));
  CKyDimRailTracker rail(preview.m_pDimension, measured, false);
  std::vector<CKyTracker*> display{&rail};
  if (m_placed) return TextStep();

  SetKeywords(keywords);
  OdGePoint3d point;
  const int r = m_io->GetPoint(prompt, nullptr, nullptr, point, &preview, tr("\nInvalid point input."), false,
                               &display);
  if (r == kResultCancel) return End(kResultCancel);
  if (r == kResultKeyword) return OnKeyword(preview);
  if (r != kResultNormal) return true;
  // With previews off no update moved the preview; the user's point still places the dimension.
  if (!previewsEnabled()) preview.placeAt(point);
  m_dim = preview.m_pDimension->clone();
  m_first.point = m_dim->xLine1Point();
  m_second.point = m_dim->xLine2Point();
  m_placed = true;
  return true;
}

bool CKyCommandDimLinear::Run::OnKeyword(CKyElasticDimLinearTracker& preview) {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  if (keyword.equalNoCase(CKyString("_MTEXT")) || keyword.equalNoCase(CKyString("_NOTE"))) {
    NoteStep(preview);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ANGLE"))) return AngleStep();
  if (keyword.equalNoCase(CKyString("_HORIZONTAL"))) {
    Orient(LIN_MODE_HORIZONTAL, -m_ucsXAngle);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_VERTICAL"))) {
    Orient(LIN_MODE_VERTICAL, kHalfPi - m_ucsXAngle);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ROTATED"))) return RotatedStep();
  if (keyword.equalNoCase(CKyString("_TEXT"))) return TextStep();
  if (!m_textAsked && m_cmd.m_askForText) return TextStep();
  return true;
}

// The in-place editor sits where the preview puts the text.
void CKyCommandDimLinear::Run::NoteStep(CKyElasticDimLinearTracker& preview) {
  OdDbRotatedDimensionPtr shown = preview.m_pDimension;
  m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), shown.get(), shown->textPosition());
}

bool CKyCommandDimLinear::Run::AngleStep() {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPromptAngle(tr("Specify text angle"), nullptr);
  double angle = 0.0;
  const int r = m_io->GetOrientation(prompt, nullptr, nullptr, angle, nullptr, tr("\nInvalid input."));
  if (r == kResultNormal) {
    m_dim->setTextRotation(angle);
    return true;
  }
  if (r == kResultKeyword && m_io->LastKeyword().isEmpty()) return true;
  return End(r);
}

// Horizontal and Vertical: the orientation is fixed for the rest of the run. The dimension line
// stays where it is; the next pass's preview moves it.
void CKyCommandDimLinear::Run::Orient(LIN_MODE_DISABLE mode, double rotation) {
  m_dim->setRotation(rotation);
  TakePointsAgain(mode);
  m_mode = mode;
  m_fixed = true;
}

bool CKyCommandDimLinear::Run::RotatedStep() {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPromptAngle(tr("Specify dimension line rotation"), nullptr);
  double angle = 0.0;
  const int r = m_io->GetOrientation(prompt, nullptr, nullptr, angle, nullptr, tr("\nInvalid Input."));
  // Enter (no default shown) leaves the angle at 0; an error is no rotation at all.
  if (r != kResultNormal && r != kResultKeyword) return End(r);
  m_cmd.m_hasRotation = true;
  m_cmd.m_rotation = angle;
  m_dim->setRotation(angle - m_ucsXAngle);
  TakePointsAgain(LIN_MODE_FREE);
  m_mode = LIN_MODE_ROTATED;
  return true;
}

bool CKyCommandDimLinear::Run::TextStep() {
  const CKyString measured = Measurement();
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPromptText(tr("Specify dimension text"), measured);
  CKyString text;
  const int r = m_io->GetString(1, prompt, measured, text, nullptr);
  if (r != kResultNormal) return End(r);
  m_textAsked = true;
  if (!text.equalNoCase(measured)) m_dim->setDimensionText(text);
  return true;
}

// A picked entity gives its points again for the new orientation (a circle spans another diameter).
void CKyCommandDimLinear::Run::TakePointsAgain(LIN_MODE_DISABLE mode) {
  if (!m_entityOption || m_cmd.leafId(m_first).isNull()) return;
  if (connectPoints(m_offer, mode, m_cmd.m_hasRotation, m_cmd.m_rotation, m_ucsToWorld, m_first.point,
                    m_second.point, m_curve, m_curveType)) {
    m_dim->setXLine1Point(m_first.point);
    m_dim->setXLine2Point(m_second.point);
  }
}

int CKyCommandDimLinear::Run::Finish() {
  m_dim->recomputeDimBlock(true);
  m_channel->AppendAndAssociate(m_dim, m_db, m_first, m_second);
  const CKyString message = tr("Dimension Text : %1").qstring().arg(Measurement().qstring());
  m_channel->SetDimensionId(m_dim->objectId());
  m_channel->ShowMessage(m_io, message, m_cmd.m_askForText);
  return kResultNormal;
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimLinear::CKyCommandDimLinear() { AddFlags(0x2000); }

CKyCommandDimLinear::~CKyCommandDimLinear() = default;

const OdString CKyCommandDimLinear::globalName() const { return OdString(L"_LINEARDIMENSION"); }

const OdString CKyCommandDimLinear::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "LINEARDIMENSION", kNameComment));
}

int CKyCommandDimLinear::GetHelpId() const { return 1401; }

int CKyCommandDimLinear::Execute(CKyCommandContext* context) {
  m_hasRotation = false;
  m_rotation = 0.0;
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (document) CKyObjectAnnotationContext::ShowAnnotationScaleBox(document->GetDatabase()->dimstyle());
  if (m_askRotation) {
    const int r = AskRotation(context);
    if (r != kResultNormal) return r;
    return RunFlow(context, LIN_MODE_FREE, nullptr);
  }
  return ExecuteInternal(context, LIN_MODE_FREE, nullptr);
}

// The rotation that the rotated command asks before anything else; Enter takes the shown 0.
int CKyCommandDimLinear::AskRotation(CKyCommandContext* context) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  // Keywords of an earlier prompt would be offered here too.
  io->SetKeywords(0, CKyKeywordArray());
  io->PrepareInput(0);
  const CKyString prompt = io->BuildPromptText(tr("Specify dimension line rotation"), CKyString("0"));
  const double byDefault = 0.0;
  double angle = 0.0;
  const int r = io->GetOrientation(prompt, &byDefault, nullptr, angle, nullptr, tr("\nInvalid input."));
  if (r != kResultNormal && r != kResultKeyword) return r;
  m_rotation = angle;
  m_hasRotation = true;
  return kResultNormal;
}

int CKyCommandDimLinear::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteInternal(context, LIN_MODE_FREE, filter);
}

int CKyCommandDimLinear::ExecuteInternal(CKyCommandContext* context, LIN_MODE_DISABLE mode,
                                         IKyDimensionCreationFilter* filter) {
  // A rotation given in an earlier run must not freeze this one.
  m_hasRotation = false;
  m_rotation = 0.0;
  return RunFlow(context, mode, filter);
}

int CKyCommandDimLinear::RunFlow(CKyCommandContext* context, LIN_MODE_DISABLE mode,
                                 IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  return Run(*this, context, mode, filter).Go();
}

// --- the Entity option's points ----------------------------------------------------------------------------

int CKyCommandDimLinear::nearestEdge(const OdGePoint3dArray& vertices, const OdGePoint3d& p) {
  return CKyDimPickOffer::nearestEdge(vertices, p);
}

bool CKyCommandDimLinear::getConnectPoints(OdSmartPtr<OdDbEntity> entity, LIN_MODE_DISABLE mode,
                                           const OdGeMatrix3d& ucs, const OdGeMatrix3d& transform, OdGePoint3d pick,
                                           OdGePoint3d& first, OdGePoint3d& second, OdSharedPtr<OdGeCurve3d>& curve,
                                           CKyElasticDimLinearTracker::CurveType& curveType) {
  return connectPoints(CKyDimPickOffer::of(entity.get(), transform, pick), mode, m_hasRotation, m_rotation, ucs,
                       first, second, curve, curveType);
}

// The linear rule: a circle spans the diameter along the dimension line, −X for horizontal, −Y for
// vertical, and opposite the user's rotation (in the UCS); in the free mode without a rotation it
// spans the UCS Y axis, which the preview then turns to the cursor's side. Everything else gives
// its two ends.
bool CKyCommandDimLinear::connectPoints(const CKyDimPickOffer& offer, LIN_MODE_DISABLE mode, bool hasRotation,
                                        double rotation, const OdGeMatrix3d& ucs, OdGePoint3d& first,
                                        OdGePoint3d& second, OdSharedPtr<OdGeCurve3d>& curve,
                                        CKyElasticDimLinearTracker::CurveType& curveType) {
  if (!offer.offered()) return false;
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    OdGeVector3d d = ucs.getCsYAxis();
    if (mode != LIN_MODE_FREE || hasRotation) {
      const double a = mode == LIN_MODE_HORIZONTAL ? 0.0 : mode == LIN_MODE_VERTICAL ? OdaPI2 : rotation;
      d.rotateBy(a + OdaPI2, ucs.getCsZAxis());
    }
    offer.diameterAlong(d, first, second);
    curveType = CKyElasticDimLinearTracker::kCircle;
  } else {
    first = offer.start();
    second = offer.end();
    curveType = CKyElasticDimLinearTracker::kCurve;
  }
  curve = offer.curve();
  return true;
}
