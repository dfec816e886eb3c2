#include "KyCommandDimLinear.h"
#include "KyDimMemberTable.h"
#include "KyDimCreationRun.h"
#include "KyElasticDimLinearTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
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
#include "Ge/GeGbl.h"
#include <QCoreApplication>
#include <cmath>

namespace {

const char* const kContext = "CKyCommandDimLinear";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

bool sameCoordinate(double a, double b) { return std::fabs(a - b) <= OdGeContext::gTol.equalPoint(); }

// A rotation prompt takes the angle it holds (0 unless the user gave one) for every end but a
// cancel and a failure: Enter and no input give 0.
bool takesRotation(int result) { return result != kResultCancel && result != kResultError; }

}  // namespace

// --- one run ------------------------------------------------------------------------------------------

// The linear command's own part of the creation dialogue: its points or the Entity option, the
// orientation by mode, the linear preview, and the Horizontal, Vertical and Rotated options.
class CKyCommandDimLinear::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimLinear& command, CKyCommandContext* context, LIN_MODE_DISABLE mode,
      IKyDimensionCreationFilter* filter, const double* rotation)
      : CKyDimCreationRun(command, shapeOf(command), context, filter),
        m_mode(mode),
        m_fixed(mode == LIN_MODE_VERTICAL || mode == LIN_MODE_HORIZONTAL),
        m_hasRotation(rotation != nullptr),
        m_rotation(rotation ? *rotation : 0.0) {}

private:
  static Shape shapeOf(const CKyCommandDimLinear& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.placementPrompt = "Specify dimension line position";
    shape.compose = Shape::Compose::kEachPass;
    shape.report = Shape::Report::kIdThenMessage;
    return shape;
  }

  bool DefinitionPoints() override;
  bool TakeOffer(const CKyDimPickOffer& offer) override;
  OdDbDimensionPtr NewDimension() override { return OdDbRotatedDimension::createObject(); }
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  std::unique_ptr<CKyDimRailTracker> MakeRail(CKyElasticDimTracker& preview) override { return PointsRail(preview); }
  void OwnKeywords(std::vector<CKyKeyword>& keywords) const override;
  void Placed(const OdGePoint3d& point) override;
  bool OwnKeyword(const CKyString& keyword, Step& next) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  CAssocPointInfoArray AssociationPoints() override { return PointsAssociation(); }

  OdDbRotatedDimensionPtr Dimension() const { return OdDbRotatedDimension::cast(m_dim.get()); }
  double InitialRotation() const;
  void Orient(LIN_MODE_DISABLE mode, double rotation);
  Step RotatedStep();
  bool ConnectPoints(LIN_MODE_DISABLE mode);
  void TakePointsAgain(LIN_MODE_DISABLE mode);

  LIN_MODE_DISABLE m_mode;
  bool m_fixed;
  // The rotation given before the run or with the Rotated option: radians from the UCS X axis.
  bool m_hasRotation;
  double m_rotation;
  double m_ucsXAngle = 0.0;
  // The first point, or the Entity option's pick: it decides the initial orientation.
  OdGePoint3d m_reference;
  // What the Entity option's pick offered; nothing for two points.
  CKyDimPickOffer m_offer;
  OdSharedPtr<OdGeCurve3d> m_curve;
  CKyElasticDimLinearTracker::CurveType m_curveType = CKyElasticDimLinearTracker::kCurve;
};

// Enter (the prompt's default) and the Entity keyword choose the Entity option.
bool CKyCommandDimLinear::Run::DefinitionPoints() {
  m_ucsXAngle = CKyDimensionCalculator::calcUcsXAngle(m_ucsToWorld);
  const CKyString invalid = tr("\nInvalid point input.");
  int r = AskFirstPoint(tr("Entity"), invalid);
  if (r == kResultKeyword)
    return Going(EntityOption({OdDbCircle::desc(), OdDbArc::desc(), OdDbLine::desc(), OdDb2dPolyline::desc(),
                               OdDb2dVertex::desc(), OdDbPolyline::desc(), OdDbRasterImage::desc(),
                               OdDbBlockReference::desc()}));
  if (r != kResultNormal) return Ends(r);
  m_factor = 0.0;
  if (!m_first.parents().isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(m_first.parents().first());
  r = AskSecondPoint(invalid);
  if (r != kResultNormal) return Ends(r);
  m_reference = m_first.point;
  return true;
}

bool CKyCommandDimLinear::Run::TakeOffer(const CKyDimPickOffer& offer) {
  m_offer = offer;
  m_reference = offer.pick();
  const bool circle = offer.kind() == CKyDimPickOffer::Kind::kCircle;
  m_first.osnapMode = circle ? OdDb::kOsModeQuad : OdDb::kOsModeStart;
  m_second.osnapMode = circle ? OdDb::kOsModeQuad : OdDb::kOsModeEnd;
  return ConnectPoints(m_mode);
}

bool CKyCommandDimLinear::Run::ConnectPoints(LIN_MODE_DISABLE mode) {
  return connectPoints(m_offer, mode, m_hasRotation, m_rotation, m_ucsToWorld, m_first.point, m_second.point,
                       m_curve, m_curveType);
}

void CKyCommandDimLinear::Run::PlacePoints() {
  PointsFactor();
  OdDbRotatedDimensionPtr dim = Dimension();
  dim->setXLine1Point(m_first.point);
  dim->setXLine2Point(m_second.point);
  dim->setDimLinePoint(m_second.point);
  dim->setRotation(InitialRotation());
}

// Fixed by the mode or the given rotation; otherwise vertical for two points of one UCS x,
// horizontal for one UCS y, and else by where the reference point lies beside the two points.
double CKyCommandDimLinear::Run::InitialRotation() const {
  const double u = m_ucsXAngle;
  if (m_hasRotation) return m_rotation - u;
  if (m_mode == LIN_MODE_HORIZONTAL) return -u;
  if (m_mode == LIN_MODE_VERTICAL) return OdaPI2 - u;
  const OdGePoint3d q1 = m_worldToUcs * m_first.point, q2 = m_worldToUcs * m_second.point;
  const OdGePoint3d r = m_worldToUcs * m_reference;
  const bool inX = std::fmin(q1.x, q2.x) <= r.x && r.x <= std::fmax(q1.x, q2.x);
  const bool inY = std::fmin(q1.y, q2.y) <= r.y && r.y <= std::fmax(q1.y, q2.y);
  double a = 0.0;
  if (sameCoordinate(q1.x, q2.x))
    a = OdaPI2;
  else if (sameCoordinate(q1.y, q2.y) || (inX && inY))
    a = 0.0;
  else if (!inX && inY)
    a = OdaPI2;
  return a - u;
}

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimLinear::Run::MakePreview() {
  return std::unique_ptr<CKyElasticDimTracker>(new CKyElasticDimLinearTracker(
      nullptr, m_doc, m_dim, m_fixed, m_curve, m_curveType, m_hasRotation, m_rotation, -m_ucsXAngle));
}

void CKyCommandDimLinear::Run::OwnKeywords(std::vector<CKyKeyword>& keywords) const {
  if (m_mode != LIN_MODE_FREE) return;
  keywords.push_back({CKyString("_Horizontal"), trOption("Horizontal")});
  keywords.push_back({CKyString("_Rotated"), trOption("Rotated")});
  keywords.push_back({CKyString("_Vertical"), trOption("Vertical")});
}

void CKyCommandDimLinear::Run::Placed(const OdGePoint3d&) {
  OdDbRotatedDimensionPtr dim = Dimension();
  m_first.point = dim->xLine1Point();
  m_second.point = dim->xLine2Point();
}

bool CKyCommandDimLinear::Run::OwnKeyword(const CKyString& keyword, Step& next) {
  next = Step::kPlace;
  if (keyword.equalNoCase(CKyString("_HORIZONTAL")))
    Orient(LIN_MODE_HORIZONTAL, -m_ucsXAngle);
  else if (keyword.equalNoCase(CKyString("_VERTICAL")))
    Orient(LIN_MODE_VERTICAL, OdaPI2 - m_ucsXAngle);
  else if (keyword.equalNoCase(CKyString("_ROTATED")))
    next = RotatedStep();
  else
    return false;
  return true;
}

// The in-place editor sits where the preview puts the text.
OdDbDimension* CKyCommandDimLinear::Run::NoteView(CKyElasticDimTracker& placement, OdDbDimension*,
                                                  OdGePoint3d& location) {
  OdDbDimension* shown = placement.m_pDimension.get();
  location = shown->textPosition();
  return shown;
}

// Horizontal and Vertical: the orientation is fixed for the rest of the run. The dimension line
// stays where it is; the next pass's preview moves it.
void CKyCommandDimLinear::Run::Orient(LIN_MODE_DISABLE mode, double rotation) {
  Dimension()->setRotation(rotation);
  TakePointsAgain(mode);
  m_mode = mode;
  m_fixed = true;
}

CKyDimCreationRun::Step CKyCommandDimLinear::Run::RotatedStep() {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPromptAngle(tr("Specify dimension line rotation"), nullptr);
  double angle = 0.0;
  const int r = m_io->GetOrientation(prompt, nullptr, nullptr, angle, nullptr, tr("\nInvalid Input."));
  if (!takesRotation(r)) return End(r);
  m_hasRotation = true;
  m_rotation = angle;
  Dimension()->setRotation(angle - m_ucsXAngle);
  TakePointsAgain(LIN_MODE_FREE);
  m_mode = LIN_MODE_ROTATED;
  return Step::kPlace;
}

// A picked entity gives its points again for the new orientation (a circle spans another diameter).
void CKyCommandDimLinear::Run::TakePointsAgain(LIN_MODE_DISABLE mode) {
  if (!m_offer.offered() || leafId(m_first).isNull()) return;
  if (!ConnectPoints(mode)) return;
  OdDbRotatedDimensionPtr dim = Dimension();
  dim->setXLine1Point(m_first.point);
  dim->setXLine2Point(m_second.point);
}

// --- the command ----------------------------------------------------------------------------------------

CKyCommandDimLinear::CKyCommandDimLinear() { AddFlags(kCreationCommandFlags); }

CKyCommandDimLinear::~CKyCommandDimLinear() = default;

const OdString CKyCommandDimLinear::globalName() const { return OdString(kyDimMemberRowOf<CKyCommandDimLinear>().globalName); }

const OdString CKyCommandDimLinear::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "LINEARDIMENSION", kNameComment));
}

int CKyCommandDimLinear::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimLinear>().helpTopic; }

int CKyCommandDimLinear::Execute(CKyCommandContext* context) {
  m_hasRotation = false;
  m_rotation = 0.0;
  showAnnotationScaleBox(context);
  if (!m_askRotation) return ExecuteInternal(context, LIN_MODE_FREE, nullptr);
  double rotation = 0.0;
  const int r = AskRotation(context, rotation);
  if (r != kResultNormal) return r;
  return RunFlow(context, LIN_MODE_FREE, nullptr, &rotation);
}

// The rotation that the rotated command asks before anything else; Enter takes the shown 0.
int CKyCommandDimLinear::AskRotation(CKyCommandContext* context, double& rotation) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  // Keywords of an earlier prompt would be offered here too.
  io->SetKeywords(0, CKyKeywordArray());
  io->PrepareInput(0);
  const CKyString prompt = io->BuildPromptText(tr("Specify dimension line rotation"), CKyString("0"));
  const double byDefault = 0.0;
  double angle = 0.0;
  const int r = io->GetOrientation(prompt, &byDefault, nullptr, angle, nullptr, tr("\nInvalid input."));
  if (!takesRotation(r)) return r;
  rotation = angle;
  return kResultNormal;
}

int CKyCommandDimLinear::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteInternal(context, LIN_MODE_FREE, filter);
}

// Each run starts without a rotation: a rotation given in an earlier run is that run's.
int CKyCommandDimLinear::ExecuteInternal(CKyCommandContext* context, LIN_MODE_DISABLE mode,
                                         IKyDimensionCreationFilter* filter) {
  return RunFlow(context, mode, filter, nullptr);
}

int CKyCommandDimLinear::RunFlow(CKyCommandContext* context, LIN_MODE_DISABLE mode, IKyDimensionCreationFilter* filter,
                                 const double* rotation) {
  if (!context) return kResultError;
  return Run(*this, context, mode, filter, rotation).Go();
}

// --- the Entity option's points ----------------------------------------------------------------------------

int CKyCommandDimLinear::nearestEdge(const OdGePoint3dArray& vertices, const OdGePoint3d& p) {
  return CKyDimPickOffer::nearestEdge(vertices, p);
}

bool CKyCommandDimLinear::getConnectPoints(OdSmartPtr<OdDbEntity> entity, LIN_MODE_DISABLE mode,
                                           const OdGeMatrix3d& ucs, const OdGeMatrix3d& transform, OdGePoint3d pick,
                                           OdGePoint3d& first, OdGePoint3d& second, OdSharedPtr<OdGeCurve3d>& curve,
                                           CKyElasticDimLinearTracker::CurveType& curveType) {
  // A plan view of the UCS.
  return connectPoints(CKyDimPickOffer::of(entity.get(), transform, pick, ucs.getCsZAxis()), mode, m_hasRotation,
                       m_rotation, ucs, first, second, curve, curveType);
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
