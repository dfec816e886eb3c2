#include "KyCommandDimArc.h"
#include "KyDimCreationChannel.h"
#include "KyDimMemberTable.h"
#include "KyDimPickOffer.h"
#include "KyElasticDimArcTracker.h"
#include "KyElasticDimPreviewTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvePE.h"
#include "KyCurvesHelper.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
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
#include <utility>

namespace {

const char* const kContext = "CKyCommandDimArc";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;
typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;

// The Leader entry of the position prompt in its two states; both forms are built here only, so the
// search for one finds it in every language.
CKyKeyword leaderOffEntry() { return CKyKeyword{CKyString("_Leader"), trOption("Leader")}; }
CKyKeyword leaderOnEntry() { return CKyKeyword{CKyString("_No leader"), tr("no Leader")}; }

// An association record without a last-point reference.
constexpr int kNoLastPoint = -2;

// Arcs of more than a right angle may have a leader.
constexpr double kLeaderMinAngle = Oda::kPi / 2.0;

bool previewsEnabled() { return GetKySystemServices()->GetHostAppServices()->GetDimPreview(); }

bool isSet(const OdGePoint3d& remembered) { return remembered.asVector().length() > 0.0; }

// A keyword's first word: a host may report a keyword of several words whole ("_No leader") or cut
// ("_No"); the options are told apart by that word.
CKyString firstWord(const CKyString& keyword) {
  const QString& k = keyword.qstring();
  const int blank = k.indexOf(QLatin1Char(' '));
  return blank < 0 ? keyword : CKyString(k.left(blank));
}

// The pick's entity-to-world (or -paper) transform: the nesting, then the compound-object transform
// of the path's last entity.
OdGeMatrix3d pickTransform(const EntityInfo& picked) {
  OdGeMatrix3d compound;
  OdDbEntityPtr leaf = picked.path.isEmpty() ? OdDbEntityPtr()
                                             : OdDbEntityPtr(OdDbEntity::cast(picked.path.last().openObject().get()));
  if (!leaf.isNull()) leaf->getCompoundObjectTransform(compound);
  return picked.transform * compound;
}

}  // namespace

// --- one run of the command ---------------------------------------------------------------------------

class CKyCommandDimArc::Run {
public:
  Run(CKyCommandDimArc& command, CKyCommandContext* context) : m_cmd(command), m_context(context) {}

  int Go();

private:
  enum class Refusal { kNone, kNotAnArc, kMirrored };

  int SetUp();
  int PickArc();
  Refusal TakeArc(OdGePoint3d pick, const OdDbObjectId& viewportId);
  void MakeDimension(const OdGePoint3d& pick);
  // The dimension measures counter-clockwise about the UCS normal from its first extension-line point
  // to its second; an arc turning the other way gives its ends the other way round.
  void SetEnds(OdGePoint3d first, OdGePoint3d second);
  void BuildKeywords();
  // Placement passes and steps; each returns false when the run ends with m_result.
  bool PlacementPass();
  bool KeywordPass();
  bool TextStep(CKyElasticDimPreviewTracker& shown);
  bool AngleStep(CKyElasticDimPreviewTracker& shown);
  bool PartialOption();
  bool LeaderOption();
  // The point of the measured arc nearest a pick, the pick seen along the viewing direction.
  bool PointOnArc(const OdGePoint3d& pick, OdGePoint3d& onArc) const;
  int Finish();
  void Associate();
  bool End(int result) {
    m_result = result;
    return false;
  }
  CKyString Measurement() { return m_cmd.getFormattedMeasurement(m_dim, m_db, kOwnMeasurement); }

  CKyCommandDimArc& m_cmd;
  CKyCommandContext* m_context;

  CKyUserIO* m_io = nullptr;
  std::unique_ptr<CKySelectionSet> m_selection;
  CKyDocument* m_doc = nullptr;
  CKyDatabasePtr m_db;
  OdGePlane m_viewPlane, m_ucsPlane;
  OdGeMatrix3d m_ucsToWorld;
  EntityInfo m_picked;
  double m_factor = 0.0;
  OdDbArcPtr m_arc;
  OdDbArcDimensionPtr m_dim;
  CKyKeywordArray m_keywords;
  // Where the arc preview last put the arc point; the origin while it never moved.
  OdGePoint3d m_position;
  bool m_placed = false;
  bool m_textEntered = false;
  int m_result = kResultNormal;
};

int CKyCommandDimArc::Run::Go() {
  int r = SetUp();
  if (r != kResultNormal) return r;
  r = PickArc();
  if (r != kResultNormal) return r;
  CKyStyleRef styleRef(m_db.get(), m_dim->dimensionStyle());
  BuildKeywords();
  while (!m_placed || (m_cmd.m_askForText && !m_textEntered)) {
    if (!PlacementPass()) return m_result;
  }
  return Finish();
}

int CKyCommandDimArc::Run::SetUp() {
  m_io = GetKyUserIO(m_context);
  if (!m_io) return kResultError;
  m_doc = m_context->GetDocument();
  m_db = m_doc->GetDatabase();
  // Preloaded with the pick-first selection, which the pick does not use; emptied once the arc is known.
  m_selection.reset(CreateKySelectionSet(m_context));
  CKyView* view = GetActiveKyView(m_context);
  if (!view) return kResultError;
  m_viewPlane = OdGePlane(view->GetTarget(), view->GetViewDirection().crossProduct(view->GetUpVector()),
                          view->GetUpVector());
  CKyInputPointManager* points = m_doc->GetInputPointManager();
  m_ucsPlane = points->GetUcsPlane();
  m_ucsToWorld = points->GetUcsMatrix().inverse();
  m_io->SetKeywords(0, CKyKeywordArray());
  return kResultNormal;
}

int CKyCommandDimArc::Run::PickArc() {
  OdRxClass* classes[] = {OdDbArc::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDb2dVertex::desc(),
                          OdDbBlockReference::desc()};
  Refusal pending = Refusal::kNone;
  for (;;) {
    if (pending == Refusal::kNotAnArc) m_io->ShowMessage(tr("Entity selected is not an Arc or PolyLine Arc segment."));
    if (pending == Refusal::kMirrored)
      m_io->ShowMessage(tr("Mirrored or non-uniformly scaled block references are not permitted."));
    const CKyString prompt =
        m_io->BuildPrompt(QCoreApplication::translate("CKyCommandAbstractDim", "Specify curved entity"));
    // A refused pick leaves its path (and a viewport's factor) behind; each pass starts afresh.
    m_picked = EntityInfo();
    m_factor = 0.0;
    OdGePoint3d pick;
    OdDbObjectId viewportId;
    const int r = m_cmd.SelectCurve(m_context, classes, 5, 0, CKyKeywordArray(), prompt, nullptr, pick, m_picked,
                                    viewportId, nullptr, nullptr);
    if (isNothingPicked(r)) {
      pending = Refusal::kNotAnArc;
      continue;
    }
    if (r != kResultNormal) return r;
    pending = TakeArc(pick, viewportId);
    if (pending == Refusal::kNone) {
      MakeDimension(pick);
      return kResultNormal;
    }
  }
}

// The measured arc of a pick: the picked arc, or the arc segment of the polyline under the pick, as
// the pick's nesting (and a viewport) shows it. A straight segment is refused like any other entity.
CKyCommandDimArc::Run::Refusal CKyCommandDimArc::Run::TakeArc(OdGePoint3d pick, const OdDbObjectId& viewportId) {
  if (!viewportId.isNull()) {
    if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, m_picked)) return Refusal::kNotAnArc;
    m_factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
  }
  const OdGeMatrix3d transform = pickTransform(m_picked);
  if (!transform.isUniScaledOrtho(OdGeContext::gTol) || transform.det() < 0.0) return Refusal::kMirrored;
  const CKyDimPickOffer offer = CKyDimPickOffer::at(m_picked, pick);
  if (!offer.offered() || offer.kind() != CKyDimPickOffer::Kind::kArc) return Refusal::kNotAnArc;
  OdDbCirclePtr circle;
  if (KyCurvesHelper::ConvertToDbObject(offer.arc(), m_arc, circle, OdGeContext::gTol) == 0 || m_arc.isNull())
    return Refusal::kNotAnArc;
  return Refusal::kNone;
}

// The arc may lie above the UCS plane or in a tilted plane; the definition points lie in the UCS plane.
void CKyCommandDimArc::Run::MakeDimension(const OdGePoint3d& pick) {
  m_selection->Clear();
  OdGePoint3d start, end;
  m_arc->getStartPoint(start);
  m_arc->getEndPoint(end);
  m_dim = OdDbArcDimension::createObject();
  CKyCommandAbstractDim::initDimensionBasic(m_dim, m_db, m_ucsToWorld);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_factor);
  initArcDimension(m_dim, m_arc->center().orthoProject(m_ucsPlane), pick, start.orthoProject(m_ucsPlane),
                   end.orthoProject(m_ucsPlane));
  SetEnds(start, end);
}

void CKyCommandDimArc::Run::SetEnds(OdGePoint3d first, OdGePoint3d second) {
  if (m_arc->normal().dotProduct(m_ucsPlane.normal()) < 0.0) std::swap(first, second);
  m_dim->setXLine1Point(first.orthoProject(m_ucsPlane));
  m_dim->setXLine2Point(second.orthoProject(m_ucsPlane));
}

void CKyCommandDimArc::Run::BuildKeywords() {
  m_keywords.push_back(CKyString("_Angle"), trOption("Angle"));
  double included = m_arc->endAngle() - m_arc->startAngle();
  while (included < 0.0) included += Oda::kTwoPi;
  if (included > kLeaderMinAngle) m_keywords.push_back(leaderOffEntry());
  m_keywords.push_back(CKyString("_Note"), trOption("Note"));
  m_keywords.push_back(CKyString("_Partial"), trOption("Partial"));
  m_keywords.push_back(CKyString("_Text"), trOption("Text"));
  m_keywords.push_back(CKyString("_Mtext"), trOption("Mtext"));
}

bool CKyCommandDimArc::Run::PlacementPass() {
  CKyElasticDimArcTracker preview(nullptr, m_doc, m_dim);
  if (isSet(m_position)) preview.setValue(m_position);
  // A taken position still waits for its text.
  if (m_placed) return KeywordPass();

  // Mtext is accepted but not shown.
  const CKyKeyword mtext = m_keywords[m_keywords.size() - 1];
  m_keywords.removeAt(m_keywords.size() - 1);
  m_io->SetKeywords(0, m_keywords);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify dimension position"));
  m_keywords.push_back(mtext);
  m_io->SetKeywords(0, m_keywords);
  OdGePoint3d point;
  const int r =
      m_io->GetPoint(prompt, nullptr, nullptr, point, &preview, tr("\nInvalid point input."), false, nullptr, nullptr);
  // With previews off no update moved the preview; the user's point still places the dimension.
  if (r == kResultNormal && !previewsEnabled()) preview.placeAt(point);
  m_dim = preview.m_pDimension->clone();
  m_dim->recomputeDimBlock(true);
  m_position = preview.m_lastUpdatePoint;
  switch (r) {
    case kResultNormal: m_placed = true; return true;
    case kResultKeyword: return KeywordPass();
    default: return End(r);
  }
}

bool CKyCommandDimArc::Run::KeywordPass() {
  CKyString keyword;
  m_io->GetLastKeyword(keyword);
  // Only a point the preview really reached; otherwise the arc point stays where it is.
  if (isSet(m_position)) m_dim->setArcPoint(m_position);
  CKyElasticDimPreviewTracker shown(nullptr, m_doc, m_dim);
  const CKyString word = firstWord(keyword);
  if (word.equalNoCase(CKyString("_MTEXT")) || word.equalNoCase(CKyString("_NOTE"))) {
    OdDbArcDimensionPtr placed = shown.m_pDimension;
    m_cmd.editNote(m_context, m_cmd.GetHelpId(), m_dim.get(), placed.get(), placed->arcPoint());
    return true;
  }
  if (word.equalNoCase(CKyString("_ANGLE"))) return AngleStep(shown);
  if (word.equalNoCase(CKyString("_PARTIAL"))) return PartialOption();
  if (word.equalNoCase(CKyString("_LEADER")) || word.equalNoCase(CKyString("_NO"))) return LeaderOption();
  if (word.equalNoCase(CKyString("_TEXT")) || (m_cmd.m_askForText && !m_textEntered)) return TextStep(shown);
  return true;
}

bool CKyCommandDimArc::Run::TextStep(CKyElasticDimPreviewTracker& shown) {
  const int r = askDimensionText(m_io, tr("Specify dimension text"), Measurement(), &shown,
                                 MeasuredAnswer::kKeepsText, m_dim.get());
  if (r != kResultNormal) return End(r);
  m_textEntered = true;
  return true;
}

bool CKyCommandDimArc::Run::AngleStep(CKyElasticDimPreviewTracker& shown) {
  const int r = askTextAngle(m_io, tr("Specify text angle"), tr("\nInvalid input."), &shown, m_dim.get());
  return r == kResultNormal || End(r);
}

bool CKyCommandDimArc::Run::PointOnArc(const OdGePoint3d& pick, OdGePoint3d& onArc) const {
  const OdGePlane arcPlane(m_arc->center(), m_arc->normal());
  const OdGePoint3d seen = pick.project(arcPlane, m_viewPlane.normal());
  CKyCurvePEPtr curve = CKyCurvePE::cast(m_arc.get());
  if (curve.isNull() || curve->GetClosestPointTo(m_arc.get(), seen, onArc, false) != eOk) return false;
  return true;
}

// The stretch between two points of the arc, in the arc's own direction whatever the order of the
// picks; an empty stretch is refused and the end point asked again.
bool CKyCommandDimArc::Run::PartialOption() {
  m_io->SetKeywords(0, CKyKeywordArray());
  OdGePoint3d picked, first, second;
  int r = m_io->GetPoint(m_io->BuildPrompt(tr("Specify dimension start point")), nullptr, nullptr, picked, nullptr,
                         tr("Invalid point input."), false, nullptr, nullptr);
  if (r != kResultNormal) return End(r);
  if (!PointOnArc(picked, first)) return End(kResultError);
  for (;;) {
    r = m_io->GetPoint(m_io->BuildPrompt(tr("Specify dimension end point")), nullptr, nullptr, picked, nullptr,
                       tr("Invalid point input."), false, nullptr, nullptr);
    if (r != kResultNormal) return End(r);
    if (!PointOnArc(picked, second)) return End(kResultError);
    if (!first.isEqualTo(second)) break;
    m_io->ShowMessage(tr("The end point must differ from the start point."));
  }
  double firstParam = 0.0, secondParam = 0.0;
  if (m_arc->getParamAtPoint(first, firstParam) == eOk && m_arc->getParamAtPoint(second, secondParam) == eOk &&
      secondParam < firstParam)
    std::swap(first, second);
  SetEnds(first, second);
  m_dim->setIsPartial(true);
  return true;
}

// Either keyword flips the leader; the list's entry follows, in its place.
bool CKyCommandDimArc::Run::LeaderOption() {
  CKyKeyword searched = leaderOffEntry(), replacement = leaderOnEntry();
  if (m_dim->hasLeader()) {
    m_dim->setHasLeader(false);
    std::swap(searched, replacement);
  } else {
    m_dim->setHasLeader(true);
    m_dim->setLeader1Point(m_dim->xLine1Point());
    m_dim->setLeader2Point(m_dim->xLine2Point());
  }
  for (int i = 0; i < m_keywords.size(); ++i) {
    if (m_keywords[i].global.compare(searched.global) == 0 && m_keywords[i].local.compare(searched.local) == 0) {
      m_keywords.setAt(i, replacement.global, replacement.local);
      break;
    }
  }
  return true;
}

int CKyCommandDimArc::Run::Finish() {
  setDimensionLayer(m_dim.get(), m_db.get());
  std::unique_ptr<CKyDimCreationChannel> channel = CKyDimCreationChannel::open(m_cmd, nullptr);
  channel->Append(m_dim, m_db);
  if (m_db->getDIMASSOC() == kDimAssocAssociative) {
    // The curve's ends (near points after Partial) and its centre, all on the picked curve.
    OdDb::OsnapMode ends = OdDb::kOsModeEnd;
    OdDbObjectPtr leaf = m_picked.path.isEmpty() ? OdDbObjectPtr() : m_picked.path.last().openObject();
    if (!leaf.isNull() && (leaf->isKindOf(OdDb2dPolyline::desc()) || leaf->isKindOf(OdDbPolyline::desc())))
      ends = OdDb::kOsModeStart;
    if (m_dim->isPartial()) ends = OdDb::kOsModeNear;
    const EntityInfo none;
    const CKyCommandAbstractDim::CAssocPointInfoArray points{
        PointInfo(ends, m_dim->xLine1Point(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint),
        PointInfo(ends, m_dim->xLine2Point(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint),
        PointInfo(OdDb::kOsModeCen, m_dim->centerPoint(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint)};
    channel->Associate(m_dim, points);
  }
  const CKyString message = tr("Dimension Text : %1").qstring().arg(Measurement().qstring(), 0, QLatin1Char(' '));
  channel->ShowMessage(m_io, message, m_cmd.m_askForText);
  m_dim->downgradeOpen();
  return kResultNormal;
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimArc::CKyCommandDimArc() { AddFlags(kCreationCommandFlags); }

CKyCommandDimArc::~CKyCommandDimArc() = default;

const OdString CKyCommandDimArc::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimArc>().globalName);
}

const OdString CKyCommandDimArc::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "ARCLENGTHDIMENSION", kNameComment));
}

int CKyCommandDimArc::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimArc>().helpTopic; }

int CKyCommandDimArc::Execute(CKyCommandContext* context) {
  if (!showAnnotationScaleBox(context)) return kResultError;
  return Run(*this, context).Go();
}

void CKyCommandDimArc::initArcDimension(OdDbArcDimensionPtr dimension, const OdGePoint3d& centre,
                                        const OdGePoint3d& arcPoint, const OdGePoint3d& xLine1,
                                        const OdGePoint3d& xLine2) {
  dimension->setCenterPoint(centre);
  dimension->setXLine1Point(xLine1);
  dimension->setXLine2Point(xLine2);
  dimension->setArcPoint(arcPoint);
}

void CKyCommandDimArc::calculateLeaderPoints(OdGeCircArc3d arc, OdGePoint3d point, OdGePoint3d& onArc,
                                             OdGePoint3d& atPoint) {
  const OdGePoint3d c = arc.center();
  OdGeVector3d u = (arc.startPoint() - c) + (arc.endPoint() - c);
  // Ends opposite each other: the ray through the arc's middle.
  if (u.length() <= OdGeContext::gTol.equalPoint()) u = arc.midPoint() - c;
  u.normalize();
  if ((point - c).dotProduct(u) < 0.0) u = -u;
  onArc = c + u * arc.radius();
  atPoint = c + u * c.distanceTo(point);
}
