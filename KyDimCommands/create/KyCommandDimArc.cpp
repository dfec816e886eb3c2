#include "KyCommandDimArc.h"
#include "KyDimCreationRun.h"
#include "KyDimMemberTable.h"
#include "KyDimPickOffer.h"
#include "KyElasticDimArcTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvePE.h"
#include "KyCurvesHelper.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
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
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;
typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;

// An association record without a last-point reference.
constexpr int kNoLastPoint = -2;

// Arcs of more than a right angle may have a leader.
constexpr double kLeaderMinAngle = Oda::kPi / 2.0;

bool isSet(const OdGePoint3d& remembered) { return remembered.asVector().length() > 0.0; }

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

// The arc-length command's own part of the creation dialogue: the curve pick, the arc preview,
// whose arc point the run remembers across the options, the Partial and Leader options, and the
// three association records of the picked curve.
class CKyCommandDimArc::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimArc& command, CKyCommandContext* context)
      : CKyDimCreationRun(command, shapeOf(command), context, nullptr) {}

private:
  enum class Refusal { kNone, kNotAnArc, kMirrored };

  static Shape shapeOf(const CKyCommandDimArc& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.compose = Shape::Compose::kEachPass;
    shape.takes = Shape::Takes::kAfterEveryPrompt;
    shape.failedPrompt = Shape::FailedPrompt::kEnds;
    return shape;
  }

  bool DefinitionPoints() override;
  OdDbDimensionPtr NewDimension() override { return OdDbArcDimension::createObject(); }
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  void OwnKeywords(std::vector<CKyKeyword>& keywords) const override;
  void AfterPrompt(CKyElasticDimTracker& preview, int result) override;
  void BeforeKeyword(CKyElasticDimTracker& preview) override;
  bool OwnKeyword(const CKyString& keyword, Step& next) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  CAssocPointInfoArray AssociationPoints() override;

  int PickArc();
  Refusal TakeArc(OdGePoint3d pick, const OdDbObjectId& viewportId);
  // The dimension measures counter-clockwise about the UCS normal from its first extension-line point
  // to its second; an arc turning the other way gives its ends the other way round.
  void SetEnds(OdGePoint3d first, OdGePoint3d second);
  Step PartialOption();
  Step LeaderOption();
  // The point of the measured arc nearest a pick, the pick seen along the viewing direction.
  bool PointOnArc(const OdGePoint3d& pick, OdGePoint3d& onArc) const;
  OdDbArcDimensionPtr Dimension() const { return OdDbArcDimension::cast(m_dim.get()); }
  // The Leader entry of the position prompt in its two states.
  CKyKeyword LeaderEntry(bool on) const {
    if (on) return CKyKeyword{CKyString("_No leader"), tr("no Leader")};
    return CKyKeyword{CKyString("_Leader"), trOption("Leader")};
  }

  // Preloaded with the pick-first selection, which the pick does not use; emptied once the arc is known.
  std::unique_ptr<CKySelectionSet> m_selection;
  OdGePlane m_viewPlane, m_ucsPlane;
  EntityInfo m_picked;
  // Where the curve was picked: the dimension's first arc point.
  OdGePoint3d m_pick;
  OdDbArcPtr m_arc;
  bool m_leaderOffered = false;
  // Where the arc preview last put the arc point; the origin while it never moved.
  OdGePoint3d m_position;
};

bool CKyCommandDimArc::Run::DefinitionPoints() {
  m_selection.reset(CreateKySelectionSet(m_context));
  CKyView* view = GetActiveKyView(m_context);
  m_viewPlane = OdGePlane(view->GetTarget(), view->GetViewDirection().crossProduct(view->GetUpVector()),
                          view->GetUpVector());
  m_ucsPlane = m_doc->GetInputPointManager()->GetUcsPlane();
  m_io->SetKeywords(0, CKyKeywordArray());
  if (!Going(PickArc())) return false;
  m_selection->Clear();
  double included = m_arc->endAngle() - m_arc->startAngle();
  while (included < 0.0) included += Oda::kTwoPi;
  // An arc of a quarter turn stays one whatever rounding its angles carry.
  m_leaderOffered = included > kLeaderMinAngle + OdGeContext::gTol.equalVector();
  return true;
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
    OdDbObjectId viewportId;
    const int r = m_cmd.SelectCurve(m_context, classes, 5, 0, CKyKeywordArray(), prompt, nullptr, m_pick, m_picked,
                                    viewportId, nullptr, nullptr);
    if (isNothingPicked(r)) {
      pending = Refusal::kNotAnArc;
      continue;
    }
    if (r != kResultNormal) return r;
    pending = TakeArc(m_pick, viewportId);
    if (pending == Refusal::kNone) return kResultNormal;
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
  const CKyDimPickOffer offer = CKyDimPickOffer::at(m_picked, pick, CKyDimPickOffer::viewDirection(m_doc, m_picked));
  if (!offer.offered() || offer.kind() != CKyDimPickOffer::Kind::kArc) return Refusal::kNotAnArc;
  OdDbCirclePtr circle;
  if (KyCurvesHelper::ConvertToDbObject(offer.arc(), m_arc, circle, OdGeContext::gTol) == 0 || m_arc.isNull())
    return Refusal::kNotAnArc;
  return Refusal::kNone;
}


// The arc may lie above the UCS plane or in a tilted plane; the definition points lie in the UCS plane.
void CKyCommandDimArc::Run::PlacePoints() {
  OdGePoint3d start, end;
  m_arc->getStartPoint(start);
  m_arc->getEndPoint(end);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_factor);
  initArcDimension(Dimension(), m_arc->center().orthoProject(m_ucsPlane), m_pick, start.orthoProject(m_ucsPlane),
                   end.orthoProject(m_ucsPlane));
  SetEnds(start, end);
}

void CKyCommandDimArc::Run::SetEnds(OdGePoint3d first, OdGePoint3d second) {
  if (m_arc->normal().dotProduct(m_ucsPlane.normal()) < 0.0) std::swap(first, second);
  OdDbArcDimensionPtr dim = Dimension();
  dim->setXLine1Point(first.orthoProject(m_ucsPlane));
  dim->setXLine2Point(second.orthoProject(m_ucsPlane));
}

// --- placement ------------------------------------------------------------------------------------------------

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimArc::Run::MakePreview() {
  std::unique_ptr<CKyElasticDimTracker> preview(new CKyElasticDimArcTracker(nullptr, m_doc, m_dim));
  if (isSet(m_position)) preview->setValue(m_position);
  return preview;
}

// The Leader entry names what choosing it does: it follows the leader's state.
void CKyCommandDimArc::Run::OwnKeywords(std::vector<CKyKeyword>& keywords) const {
  if (m_leaderOffered) keywords.push_back(LeaderEntry(Dimension()->hasLeader()));
  keywords.push_back({CKyString("_Partial"), trOption("Partial")});
}

void CKyCommandDimArc::Run::AfterPrompt(CKyElasticDimTracker& preview, int) {
  m_position = static_cast<CKyElasticDimArcTracker&>(preview).m_lastUpdatePoint;
}

// Only a point the preview really reached; otherwise the arc point stays where it is.
void CKyCommandDimArc::Run::BeforeKeyword(CKyElasticDimTracker&) {
  if (isSet(m_position)) Dimension()->setArcPoint(m_position);
}

bool CKyCommandDimArc::Run::OwnKeyword(const CKyString& keyword, Step& next) {
  if (keyword.equalNoCase(CKyString("_PARTIAL")))
    next = PartialOption();
  else if (keyword.equalNoCase(CKyString("_LEADER")) || keyword.equalNoCase(CKyString("_NO")))
    next = LeaderOption();
  else
    return false;
  return true;
}

// The in-place editor sits on the dimension arc.
OdDbDimension* CKyCommandDimArc::Run::NoteView(CKyElasticDimTracker&, OdDbDimension* unchanged,
                                               OdGePoint3d& location) {
  location = OdDbArcDimension::cast(unchanged)->arcPoint();
  return unchanged;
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
CKyDimCreationRun::Step CKyCommandDimArc::Run::PartialOption() {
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
  Dimension()->setIsPartial(true);
  return Step::kPlace;
}

// Either keyword flips the leader.
CKyDimCreationRun::Step CKyCommandDimArc::Run::LeaderOption() {
  OdDbArcDimensionPtr dim = Dimension();
  if (dim->hasLeader()) {
    dim->setHasLeader(false);
  } else {
    dim->setHasLeader(true);
    dim->setLeader1Point(dim->xLine1Point());
    dim->setLeader2Point(dim->xLine2Point());
  }
  return Step::kPlace;
}

// The curve's ends (near points after Partial) and its centre, all on the picked curve.
CKyDimCreationRun::CAssocPointInfoArray CKyCommandDimArc::Run::AssociationPoints() {
  OdDbArcDimensionPtr dim = Dimension();
  OdDb::OsnapMode ends = OdDb::kOsModeEnd;
  OdDbObjectPtr leaf = m_picked.path.isEmpty() ? OdDbObjectPtr() : m_picked.path.last().openObject();
  if (!leaf.isNull() && (leaf->isKindOf(OdDb2dPolyline::desc()) || leaf->isKindOf(OdDbPolyline::desc())))
    ends = OdDb::kOsModeStart;
  if (dim->isPartial()) ends = OdDb::kOsModeNear;
  const EntityInfo none;
  return {PointInfo(ends, dim->xLine1Point(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint),
          PointInfo(ends, dim->xLine2Point(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint),
          PointInfo(OdDb::kOsModeCen, dim->centerPoint(), m_picked, none, OdGePoint3d::kOrigin, kNoLastPoint)};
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
