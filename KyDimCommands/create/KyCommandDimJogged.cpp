#include "KyCommandDimJogged.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvedEntityPick.h"
#include "KyDatabase.h"
#include "KyDimMemberTable.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyElasticDimRadialJogTracker.h"
#include "KyElasticDimRadialLargeTracker.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbPolyline.h"
#include "DbRadialDimensionLarge.h"
#include <QCoreApplication>

namespace {

const char* const kContext = "CKyCommandDimJogged";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }


}  // namespace

class CKyCommandDimJogged::Run {
public:
  Run(CKyCommandDimJogged& command, CKyCommandContext* context)
      : m_cmd(command), m_context(context), m_pick(CKyCurvedEntityPick::kRadius, kContext) {}

  int Go();

private:
  int OverrideCenter();
  void MakeDimension();
  bool JogLinePass();
  bool OnKeyword(CKyElasticDimRadialLargeTracker& preview);
  bool AngleOption();
  bool TextOption(const OdDbDimension* shown);
  int TextPosition();
  int Finish();

  bool End(int result) {
    m_result = result;
    return false;
  }

  CKyCommandDimJogged& m_cmd;
  CKyCommandContext* m_context;
  CKyCurvedEntityPick m_pick;

  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeMatrix3d m_ucsToWorld;
  OdGePoint3d m_overrideCenter;
  OdDbRadialDimensionLargePtr m_dim;
  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  OdGePoint3d m_jogLinePoint;
  double m_measurement = 0.0;  // of the dimension as the last preview placed it
  bool m_positionTaken = false;
  bool m_textEntered = false;
  int m_result = kResultError;
};

int CKyCommandDimJogged::Run::Go() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  // Checked before anything is created, so that a missing view never leaves a dimension behind.
  if (!GetActiveKyView(m_context)) return kResultError;
  m_ucsToWorld = m_doc->GetInputPointManager()->GetUcsMatrix().inverse();
  m_io->SetKeywords(0, CKyKeywordArray());
  OdRxClass* classes[] = {OdDbArc::desc(),        OdDbCircle::desc(),   OdDbPolyline::desc(),
                          OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  int r = m_pick.run(m_cmd, m_context, m_io, classes, 6, nullptr);
  if (r != kResultNormal) return r;
  r = OverrideCenter();
  if (r != kResultNormal) return r;
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  m_keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  m_keywords.push_back(CKyString("_Note"), trOption("Note"));
  m_keywords.push_back(CKyString("_Text"), trOption("Text"));
  m_io->SetKeywords(0, m_keywords);
  m_prompt = m_io->BuildPrompt(tr("Specify jog  line position"));
  // Accepted, not shown.
  m_keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  while (!m_positionTaken || (m_cmd.m_askForText && !m_textEntered))
    if (!JogLinePass()) return m_result;
  r = TextPosition();
  if (r != kResultNormal) return r;
  return Finish();
}

// The prompt shows no default, so Enter gives none: the run ends without a dimension, and says so
// with the prompt's own result rather than success.
int CKyCommandDimJogged::Run::OverrideCenter() {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPrompt(tr("Specify center position override"));
  return m_io->GetPoint(prompt, nullptr, nullptr, m_overrideCenter, nullptr, tr("\nInvalid point input."), false,
                        nullptr);
}

void CKyCommandDimJogged::Run::MakeDimension() {
  m_dim = OdDbRadialDimensionLarge::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_pick.factor);
  double start = 0.0, end = 0.0;
  m_pick.arcAngles(m_dim->normal(), start, end);
  m_dim->setExtArcStartAngle(start);
  m_dim->setExtArcEndAngle(end);
  m_dim->setCenter(m_pick.center);
  m_dim->setOverrideCenter(m_overrideCenter);
  // Until the jog line is placed the chord point lies on the curve towards the pick, so that the
  // measured text asked first in classic DIM mode is the radius.
  OdGeVector3d towards = m_pick.pickPoint - m_pick.center;
  towards -= m_pick.normal * towards.dotProduct(m_pick.normal);
  if (towards.length() <= OdGeContext::gTol.equalPoint()) towards = odgeArbitraryXAxis(m_pick.normal);
  m_dim->setChordPoint(m_pick.center + towards.normal() * m_pick.radius);
  m_dim->setDimensionText(OdString(L"<>"));
  m_measurement = m_dim->measurement();
  setDimensionLayer(m_dim.get(), m_db.get());
}

bool CKyCommandDimJogged::Run::JogLinePass() {
  CKyElasticDimRadialLargeTracker preview(nullptr, m_doc, m_dim, m_pick.curve);
  if (m_cmd.m_askForText && !m_textEntered) return TextOption(preview.m_pDimension.get());
  m_io->SetKeywords(0, m_keywords);
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, nullptr, point, &preview, tr("\nInvalid point input."), false,
                               nullptr);
  switch (r) {
    case kResultNormal:
      preview.placeAt(point);
      m_jogLinePoint = point;
      m_dim = preview.m_pDimension->clone();
      m_measurement = m_dim->measurement();
      m_positionTaken = true;
      return true;
    case kResultKeyword:
      return OnKeyword(preview);
    case kResultCancel:
      return End(kResultCancel);
    default:
      return true;
  }
}

// The options act on the dimension, not on the preview.
bool CKyCommandDimJogged::Run::OnKeyword(CKyElasticDimRadialLargeTracker& preview) {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  if (keyword.equalNoCase(CKyString("_MTEXT")) || keyword.equalNoCase(CKyString("_NOTE"))) {
    OdDbRadialDimensionLargePtr shown = preview.m_pDimension;
    m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), shown.get(), shown->center());
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ANGLE"))) return AngleOption();
  if (keyword.equalNoCase(CKyString("_TEXT")) || (m_cmd.m_askForText && !m_textEntered))
    return TextOption(preview.m_pDimension.get());
  return true;
}

bool CKyCommandDimJogged::Run::AngleOption() {
  const int r = askTextAngle(m_io, tr("Specify text angle"), tr("\nInvalid input."), nullptr, m_dim.get());
  return r == kResultNormal || End(r);
}

bool CKyCommandDimJogged::Run::TextOption(const OdDbDimension* shown) {
  const CKyString measured = m_cmd.getFormattedMeasurement(m_dim, m_db, shown->measurement());
  const int r = askDimensionText(m_io, tr("Specify dimension text"), measured, nullptr, MeasuredAnswer::kKeepsText,
                                 m_dim.get());
  if (r != kResultNormal) return End(r);
  m_textEntered = true;
  return true;
}

// Enter keeps the jog where the jog line put it, with the text at its default place.
int CKyCommandDimJogged::Run::TextPosition() {
  m_io->SetKeywords(0, CKyKeywordArray());
  CKyElasticDimRadialJogTracker jog(nullptr, m_doc, m_dim, m_jogLinePoint);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify dimension text position"));
  OdGePoint3d point;
  const int r = m_io->GetPoint(prompt, nullptr, nullptr, point, &jog, tr("\nInvalid point input."), false, nullptr);
  CKyString keyword;
  if (r == kResultKeyword) m_io->GetLastKeyword(keyword);
  if (r == kResultNormal)
    jog.placeAt(point);
  else if (!(r == kResultKeyword && keyword.isEmpty()))
    return r;
  m_dim->setJogPoint(jog.getJogPoint());
  m_dim->setTextPosition(jog.getTextPosition());
  m_measurement = jog.m_pDimension->measurement();
  return kResultNormal;
}

int CKyCommandDimJogged::Run::Finish() {
  CKyCommandAbstractDim::AppendDimension(m_dim, m_db);
  // The centre of the picked curve, not the override centre.
  const CAssocPointInfoArray points = m_pick.centreAssociation(m_dim->center());
  if (!points.empty() && m_db->getDIMASSOC() == kDimAssocAssociative) writeDimAssoc(m_dim, points);
  if (!m_cmd.m_askForText) {
    const CKyString measured = m_cmd.getFormattedMeasurement(m_dim, m_db, m_measurement);
    m_io->ShowMessage(tr("Dimension Text : %1").qstring().arg(measured.qstring(), 0, ' '));
  }
  return kResultNormal;
}

CKyCommandDimJogged::CKyCommandDimJogged() = default;

CKyCommandDimJogged::~CKyCommandDimJogged() = default;

const OdString CKyCommandDimJogged::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimJogged>().globalName);
}

const OdString CKyCommandDimJogged::localName() const {
  return CKyString(
      QCoreApplication::translate(kContext, "JOGGEDDIMENSION", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimJogged::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimJogged>().helpTopic; }

int CKyCommandDimJogged::Execute(CKyCommandContext* context) {
  showAnnotationScaleBox(context);
  if (!context) return kResultError;
  return Run(*this, context).Go();
}
