#include "KyCommandDimOrdinate.h"
#include "KyDimCreationChannel.h"
#include "KyDimMemberTable.h"
#include "KyElasticDimOrdinateTracker.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyObjectAnnotationContext.h"
#include "KySelectionSet.h"
#include "KyStyleRef.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "DbOrdinateDimension.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimOrdinate";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

// A leader mostly along the UCS X axis (equal runs included) shows the Y coordinate.
bool runsAlongX(const OdGePoint3d& featureUcs, const OdGePoint3d& leaderUcs) {
  return std::fabs(leaderUcs.y - featureUcs.y) <= std::fabs(leaderUcs.x - featureUcs.x);
}

}  // namespace

// --- one run of the command ---------------------------------------------------------------------------

class CKyCommandDimOrdinate::Run {
public:
  Run(CKyCommandDimOrdinate& command, CKyCommandContext* context) : m_cmd(command), m_context(context) {}

  int Go();

private:
  int SetUp();
  int AskFeature();
  void MakeDimension();
  void BuildKeywords();
  // Each returns false when the run ends with m_result.
  bool PlacementPass();
  bool KeywordStep(CKyElasticDimOrdinateTracker& preview);
  bool TextStep(CKyElasticDimTracker& shown);
  bool AngleStep(CKyElasticDimTracker& shown);
  int Finish();
  bool End(int result) {
    m_result = result;
    return false;
  }

  CKyCommandDimOrdinate& m_cmd;
  CKyCommandContext* m_context;

  CKyUserIO* m_io = nullptr;
  std::unique_ptr<CKySelectionSet> m_selection;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeMatrix3d m_worldToUcs, m_ucsToWorld;
  OdGePoint3d m_ucsOrigin;
  PointInfo m_feature;
  double m_factor = 0.0;
  DIMORDINATE_DATA* m_entry = nullptr;
  OdDbOrdinateDimensionPtr m_dim;
  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  OdGePoint3d m_leader;
  bool m_datumFixed = false;
  bool m_placed = false;
  bool m_textEntered = false;
  int m_result = kResultNormal;
};

int CKyCommandDimOrdinate::Run::Go() {
  int r = SetUp();
  if (r != kResultNormal) return r;
  r = AskFeature();
  if (r != kResultNormal) return r;
  m_entry = &m_cmd.m_documentData[m_doc];
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  BuildKeywords();
  while (!m_placed || (m_cmd.m_askForText && !m_textEntered)) {
    if (!PlacementPass()) return m_result;
  }
  return Finish();
}

int CKyCommandDimOrdinate::Run::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_selection.reset(CreateKySelectionSet(m_context));
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  if (!GetActiveKyView(m_context)) return kResultError;
  m_worldToUcs = m_doc->GetInputPointManager()->GetUcsMatrix();
  m_ucsToWorld = m_worldToUcs.inverse();
  m_ucsOrigin = m_db->getUCSORG();
  m_selection->Clear();
  return kResultNormal;
}

int CKyCommandDimOrdinate::Run::AskFeature() {
  m_io->PrepareInput(0);
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPrompt(tr("Specify datum position"));
  const int r = m_cmd.GetPoint_Associative(m_doc, prompt, nullptr, tr("\nInvalid point input."), m_feature, nullptr,
                                           nullptr, false);
  const OdDbObjectIdArray parents = m_feature.parents();
  if (!parents.isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(parents.first());
  if (r == kResultNormal || r == kResultCancel) return r;
  // Enter (or no input) at the datum prompt creates nothing: say so instead of reporting success.
  return kResultNone;
}

void CKyCommandDimOrdinate::Run::MakeDimension() {
  m_dim = OdDbOrdinateDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_factor);
  m_dim->setDefiningPoint(m_feature.point);
  m_dim->setLeaderEndPoint(m_feature.point);
  m_dim->setOrigin(m_ucsOrigin);
  m_dim->useXAxis();
}

void CKyCommandDimOrdinate::Run::BuildKeywords() {
  m_keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  m_keywords.push_back(CKyString("_Note"), trOption("Note"));
  m_keywords.push_back(CKyString("_Text"), trOption("Text"));
  m_keywords.push_back(CKyString("_Xdatum"), trOption("X datum"));
  m_keywords.push_back(CKyString("_Ydatum"), trOption("Y datum"));
  m_keywords.push_back(CKyString("_setZero"), trOption("set Zero"));
  if (m_entry->m_isSet) m_keywords.push_back(CKyString("_useRef"), trOption("use Reference"));
  m_io->SetKeywords(0, m_keywords);
  m_prompt = m_io->BuildPrompt(tr("Specify dimension position"));
  // Accepted but not shown.
  m_keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
}

bool CKyCommandDimOrdinate::Run::PlacementPass() {
  CKyElasticDimOrdinateTracker preview(nullptr, m_doc, m_dim, m_datumFixed);
  // A taken position still waits for its text.
  if (m_placed) return TextStep(preview);
  m_io->SetKeywords(0, m_keywords);
  const OdGePoint3d feature = m_dim->definingPoint();
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, &feature, point, &preview, tr("\nInvalid point input."), true,
                               nullptr, nullptr);
  switch (r) {
    case kResultNormal:
      m_leader = point;
      // Also with previews off, the accepted point places the preview's clone.
      preview.placeAt(point);
      m_dim = preview.m_pDimension->clone();
      m_placed = true;
      return true;
    case kResultKeyword: return KeywordStep(preview);
    case kResultCancel: return End(r);
    default: return true;
  }
}

bool CKyCommandDimOrdinate::Run::KeywordStep(CKyElasticDimOrdinateTracker& preview) {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  if (keyword.equalNoCase(CKyString("_MTEXT")) || keyword.equalNoCase(CKyString("_NOTE"))) {
    OdDbOrdinateDimensionPtr shown = preview.m_pDimension;
    m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), shown.get(), shown->leaderEndPoint());
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ANGLE"))) return AngleStep(preview);
  if (keyword.equalNoCase(CKyString("_YDATUM"))) {
    m_datumFixed = true;
    m_dim->useYAxis();
    return true;
  }
  if (keyword.equalNoCase(CKyString("_XDATUM"))) {
    m_datumFixed = true;
    m_dim->useXAxis();
    return true;
  }
  if (keyword.equalNoCase(CKyString("_TEXT")) || (m_cmd.m_askForText && !m_textEntered)) return TextStep(preview);
  if (keyword.equalNoCase(CKyString("_SETZERO"))) {
    m_entry->m_origin = m_feature.point;
    m_entry->m_isSet = true;
    m_dim->setOrigin(m_feature.point);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_USEREF"))) {
    m_dim->setOrigin(m_entry->m_origin);
    return true;
  }
  return true;
}

bool CKyCommandDimOrdinate::Run::TextStep(CKyElasticDimTracker& shown) {
  const CKyString measured = m_cmd.getFormattedMeasurement(shown.m_pDimension, m_db, kOwnMeasurement);
  const int r = askDimensionText(m_io, tr("Specify dimension text"), measured, &shown, MeasuredAnswer::kKeepsText,
                                 m_dim.get());
  if (r != kResultNormal) return End(r);
  m_textEntered = true;
  return true;
}

bool CKyCommandDimOrdinate::Run::AngleStep(CKyElasticDimTracker& shown) {
  const int r = askTextAngle(m_io, tr("Specify text angle"), tr("\nInvalid input."), &shown, m_dim.get());
  return r == kResultNormal || End(r);
}

int CKyCommandDimOrdinate::Run::Finish() {
  // The datum rule and the orthogonal mode both work in the UCS, with the command's own drawing.
  OdGePoint3d feature = m_dim->definingPoint(), leader = m_dim->leaderEndPoint();
  feature.transformBy(m_worldToUcs);
  leader.transformBy(m_worldToUcs);
  const bool alongX = runsAlongX(feature, leader);
  if (!m_datumFixed) {
    if (alongX)
      m_dim->useYAxis();
    else
      m_dim->useXAxis();
  }
  if (m_db->getORTHOMODE()) {
    if (alongX)
      leader.y = feature.y;
    else
      leader.x = feature.x;
    leader.transformBy(m_ucsToWorld);
    m_dim->setLeaderEndPoint(leader);
  }
  setDimensionLayer(m_dim.get(), m_db.get());
  std::unique_ptr<CKyDimCreationChannel> channel = CKyDimCreationChannel::open(m_cmd, nullptr);
  channel->AppendAndAssociate(m_dim, m_db, PointInfo(), m_feature);
  const CKyString measured = m_cmd.getFormattedMeasurement(m_dim, m_db, kOwnMeasurement);
  const CKyString message = tr("Dimension Text : %1").qstring().arg(measured.qstring(), 0, QLatin1Char(' '));
  channel->ShowMessage(m_io, message, m_cmd.m_askForText);
  if (!m_dim->objectId().isNull()) m_dim->downgradeOpen();
  return kResultNormal;
}

// --- the command ----------------------------------------------------------------------------------------

// The host's services are made before the hook goes in, so they outlive the command and the
// destructor can take it out again.
CKyCommandDimOrdinate::CKyCommandDimOrdinate() {
  AddFlags(kCreationCommandFlags);
  m_closeHook = GetKySystemServices()->GetDocumentManager()->AddCloseHook(
      [this](CKyDocument* document) { forgetDocument(document); });
}

CKyCommandDimOrdinate::~CKyCommandDimOrdinate() {
  GetKySystemServices()->GetDocumentManager()->RemoveCloseHook(m_closeHook);
}

const OdString CKyCommandDimOrdinate::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimOrdinate>().globalName);
}

const OdString CKyCommandDimOrdinate::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "ORDINATEDIMENSION", kNameComment));
}

int CKyCommandDimOrdinate::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimOrdinate>().helpTopic; }

int CKyCommandDimOrdinate::Execute(CKyCommandContext* context) {
  if (!showAnnotationScaleBox(context)) return kResultError;
  return Run(*this, context).Go();
}
