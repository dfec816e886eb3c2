#include "KyCommandDimDiameter.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvedEntityPick.h"
#include "KyDatabase.h"
#include "KyDimCreationChannel.h"
#include "KyDimMemberTable.h"
#include "KyDimRailTracker.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyElasticDimRadialDiameterTracker.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbPolyline.h"
#include "Ge/GePlane.h"
#include <QCoreApplication>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimDiameter";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }


// The unit direction from centre to point, or false when the point lies on the centre.
bool directionFrom(const OdGePoint3d& center, const OdGePoint3d& point, OdGeVector3d& u) {
  u = point - center;
  if (u.length() <= OdGeContext::gTol.equalPoint()) return false;
  u.normalize();
  return true;
}

// A point on the centre gives no direction: the chord point already set keeps its side, else the
// plane's X axis is taken.
OdGeVector3d chordDirection(const OdGePoint3d& center, const OdGePoint3d& point, const OdGePoint3d& previousChord,
                            const OdGeVector3d& normal) {
  OdGeVector3d u;
  if (directionFrom(center, point, u) || directionFrom(center, previousChord, u)) return u;
  return odgeArbitraryXAxis(normal);
}

}  // namespace

// --- one run of the engine ------------------------------------------------------------------------------

class CKyCommandDimDiameter::Run {
public:
  Run(CKyCommandDimDiameter& command, CKyCommandContext* context, bool diameter, IKyDimensionCreationFilter* filter)
      : m_cmd(command),
        m_context(context),
        m_diameter(diameter),
        m_filter(filter),
        m_channel(CKyDimCreationChannel::open(command, filter)),
        m_pick(CKyCurvedEntityPick::kRadius, kContext) {}

  int Go();

private:
  int Pick();
  void MakeDimension();
  // One pass of the placement loop; false when the run ends with m_result.
  bool Pass();
  bool OnKeyword(CKyElasticDimRadialDiameterTracker& preview);
  bool AngleOption(CKyEdInputTracker* preview);
  bool TextOption(CKyEdInputTracker* preview);
  void NoteOption(CKyElasticDimRadialDiameterTracker& preview);
  int Finish();

  bool End(int result) {
    m_result = result;
    return false;
  }

  CKyCommandDimDiameter& m_cmd;
  CKyCommandContext* m_context;
  bool m_diameter;
  IKyDimensionCreationFilter* m_filter;
  std::unique_ptr<CKyDimCreationChannel> m_channel;
  CKyCurvedEntityPick m_pick;

  CKyUserIO* m_io = nullptr;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGeMatrix3d m_ucsToWorld;
  OdDbDimensionPtr m_dim;
  CKyKeywordArray m_keywords;
  CKyString m_prompt;
  OdGePoint3d m_lastCursor;
  bool m_textEntered = false;
  bool m_done = false;
  int m_result = kResultError;
};

int CKyCommandDimDiameter::Run::Go() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  // Like every other creation command, nothing is asked without a view to ask it in.
  if (!GetActiveKyView(m_context)) return kResultError;
  m_ucsToWorld = m_doc->GetInputPointManager()->GetUcsMatrix().inverse();
  const int r = Pick();
  if (r != kResultNormal) return r;
  MakeDimension();
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  m_keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  m_keywords.push_back(CKyString("_Note"), trOption("Note"));
  m_keywords.push_back(CKyString("_Text"), trOption("Text"));
  m_channel->SetKeywords(m_io, m_keywords);
  m_prompt = m_io->BuildPrompt(tr("Specify dimension position"));
  // Accepted, not shown.
  m_keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
  while (!m_done)
    if (!Pass()) return m_result;
  return Finish();
}

int CKyCommandDimDiameter::Run::Pick() {
  // The drawing SDK here has no 3D solids; the host's dimension-info extension covers composite
  // entities.
  OdRxClass* classes[] = {OdDbArc::desc(),      OdDbCircle::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                          OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  return m_pick.run(m_cmd, m_context, m_io, classes, 6, m_filter ? m_channel.get() : nullptr);
}

void CKyCommandDimDiameter::Run::MakeDimension() {
  const OdGePoint3d q = m_pick.pickPoint.project(OdGePlane(m_pick.center, m_pick.normal), m_ucsToWorld.getCsZAxis());
  if (m_diameter)
    m_dim = OdDbDiametricDimension::createObject();
  else
    m_dim = OdDbRadialDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  double start = 0.0, end = 0.0;
  m_pick.arcAngles(m_dim->normal(), start, end);
  if (m_diameter)
    initDiametricDimension(m_dim, m_pick.center, q, m_pick.radius, start, end);
  else
    initRadialDimension(m_dim, m_pick.center, q, m_pick.radius, start, end);
  m_channel->InitDimension(m_dim.get(), m_db.get(), m_ucsToWorld);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_pick.factor);
  m_dim->setTextPosition(m_pick.pickPoint);
  setDimensionLayer(m_dim.get(), m_db.get());
}

bool CKyCommandDimDiameter::Run::Pass() {
  CKyElasticDimRadialDiameterTracker preview(nullptr, m_doc, m_dim, m_pick.center, m_pick.radius, m_pick.normal,
                                             GetActiveKyView(m_context));
  CKyDimRailTracker rail(preview.m_pDimension, m_dim->dimtoh());
  std::vector<CKyTracker*> display{&rail};
  if (m_lastCursor.asVector().length() > 0.0) preview.setValue(m_lastCursor);

  if (m_cmd.m_askForText && !m_textEntered) {
    m_dim = preview.m_pDimension->clone();
    CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
    return TextOption(&shown);
  }

  m_channel->SetKeywords(m_io, m_keywords);
  OdGePoint3d point;
  const int r = m_io->GetPoint(m_prompt, nullptr, nullptr, point, &preview, tr("\nInvalid point input."), false,
                               &display);
  CKyString keyword;
  if (r == kResultKeyword) m_io->GetLastKeyword(keyword);
  if (r == kResultKeyword && keyword.isEmpty()) {
    // Enter: the dimension as the preview places it by default.
    const OdGePoint3d chord = preview.getChordPoint();
    preview.transformDimensionToDefault();
    preview.placeAt(chord);
  }
  m_lastCursor = preview.m_lastUpdatePoint;
  m_dim->recomputeDimBlock(true);
  switch (r) {
    case kResultNormal:
      preview.placeAt(point);
      m_dim = preview.m_pDimension->clone();
      m_done = true;
      return true;
    case kResultKeyword:
      m_dim = preview.m_pDimension->clone();
      return OnKeyword(preview);
    case kResultCancel:
      return End(kResultCancel);
    default:
      return true;
  }
}

bool CKyCommandDimDiameter::Run::OnKeyword(CKyElasticDimRadialDiameterTracker& preview) {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
  if (keyword.equalNoCase(CKyString("_MTEXT")) || keyword.equalNoCase(CKyString("_NOTE"))) {
    NoteOption(preview);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_ANGLE"))) return AngleOption(&shown);
  if (keyword.equalNoCase(CKyString("_TEXT")) || (m_cmd.m_askForText && !m_textEntered)) return TextOption(&shown);
  if (keyword.isEmpty()) m_done = true;
  return true;
}

bool CKyCommandDimDiameter::Run::AngleOption(CKyEdInputTracker* preview) {
  const int r = askTextAngle(m_io, tr("Specify dimension angle"), tr("\nInvalid input."), preview, m_dim.get());
  return r == kResultNormal || End(r);
}

// An accepted default gives the measured text back to the dimension, also after a typed one.
bool CKyCommandDimDiameter::Run::TextOption(CKyEdInputTracker* preview) {
  const CKyString measured = m_cmd.getFormattedMeasurement(m_dim, m_db, kOwnMeasurement);
  const int r = askDimensionText(m_io, tr("Specify dimension text"), measured, preview, MeasuredAnswer::kPlaceholder,
                                 m_dim.get());
  if (r != kResultNormal) return End(r);
  m_textEntered = true;
  return true;
}

// The in-place editor opens where the preview shows the text's side: at the last cursor position
// for a radius, at the far chord point for a diameter.
void CKyCommandDimDiameter::Run::NoteOption(CKyElasticDimRadialDiameterTracker& preview) {
  OdDbDimensionPtr shown = preview.m_pDimension;
  OdGePoint3d at = m_lastCursor;
  if (OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(shown.get())) at = d->farChordPoint();
  m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), shown.get(), at);
}

int CKyCommandDimDiameter::Run::Finish() {
  m_channel->Append(m_dim, m_db);
  m_doc->GetInputPointManager()->Refresh();
  const CAssocPointInfoArray points = m_pick.centreAssociation(m_pick.center);
  if (!points.empty() && m_db->getDIMASSOC() == kDimAssocAssociative) m_channel->Associate(m_dim, points);
  const CKyString message =
      tr("Dimension Text : %1").qstring().arg(m_cmd.getFormattedMeasurement(m_dim, m_db, kOwnMeasurement).qstring(), 0, ' ');
  m_channel->ShowMessage(m_io, message, m_cmd.m_askForText);
  m_channel->SetDimensionId(m_dim->objectId());
  return kResultNormal;
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimDiameter::CKyCommandDimDiameter() { AddFlags(kCreationCommandFlags); }

CKyCommandDimDiameter::~CKyCommandDimDiameter() = default;

const OdString CKyCommandDimDiameter::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimDiameter>().globalName);
}

const OdString CKyCommandDimDiameter::localName() const {
  return CKyString(
      QCoreApplication::translate(kContext, "DIAMETERDIMENSION", "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandDimDiameter::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimDiameter>().helpTopic; }

int CKyCommandDimDiameter::Execute(CKyCommandContext* context) {
  showAnnotationScaleBox(context);
  return dimRadiusDiameter(context, true, nullptr);
}

int CKyCommandDimDiameter::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return dimRadiusDiameter(context, true, filter);
}

int CKyCommandDimDiameter::dimRadiusDiameter(CKyCommandContext* context, bool diameter,
                                             IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  return Run(*this, context, diameter, filter).Go();
}

void CKyCommandDimDiameter::initRadialDimension(OdSmartPtr<OdDbRadialDimension> dimension, const OdGePoint3d& center,
                                                const OdGePoint3d& point, double radius, double startAngle,
                                                double endAngle) {
  const OdGeVector3d u = chordDirection(center, point, dimension->chordPoint(), dimension->normal());
  dimension->setCenter(center);
  dimension->useSetTextPosition();
  dimension->setChordPoint(center + u * radius);
  dimension->setExtArcStartAngle(startAngle);
  dimension->setExtArcEndAngle(endAngle);
  dimension->setDimensionText(OdString());
}

void CKyCommandDimDiameter::initDiametricDimension(OdSmartPtr<OdDbDiametricDimension> dimension,
                                                   const OdGePoint3d& center, const OdGePoint3d& point, double radius,
                                                   double startAngle, double endAngle) {
  const OdGePoint3d mid =
      dimension->farChordPoint() + (dimension->chordPoint() - dimension->farChordPoint()) * 0.5;
  OdGeVector3d previous = dimension->chordPoint() - mid;
  const OdGeVector3d u = chordDirection(center, point, center + previous, dimension->normal());
  dimension->useSetTextPosition();
  dimension->setChordPoint(center + u * radius);
  dimension->setFarChordPoint(center - u * radius);
  dimension->setExtArcStartAngle(startAngle);
  dimension->setExtArcEndAngle(endAngle);
  dimension->setDimensionText(OdString());
}
