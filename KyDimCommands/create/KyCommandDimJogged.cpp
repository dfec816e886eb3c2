#include "KyCommandDimJogged.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvedEntityPick.h"
#include "KyDatabase.h"
#include "KyDimCreationRun.h"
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

}  // namespace

// The jogged command's own part of the creation dialogue: the curved-entity pick, the override
// centre, the jog line preview and, once the jog line is placed, the text position.
class CKyCommandDimJogged::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimJogged& command, CKyCommandContext* context)
      : CKyDimCreationRun(command, shapeOf(command), context, nullptr),
        m_pick(CKyCurvedEntityPick::kRadius, kContext) {}

private:
  static Shape shapeOf(const CKyCommandDimJogged& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.placementPrompt = "Specify jog  line position";
    shape.textAsked = Shape::TextAsked::kBeforePlacement;
    shape.subPrompts = Shape::SubPrompts::kNoPreview;
    shape.measured = Shape::Measured::kPreview;
    return shape;
  }

  bool DefinitionPoints() override;
  OdDbDimensionPtr NewDimension() override { return OdDbRadialDimensionLarge::createObject(); }
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  // A jog line on the curve's centre places no jog.
  bool Accepts(CKyElasticDimTracker& preview) override {
    return static_cast<CKyElasticDimRadialLargeTracker&>(preview).placedLast();
  }
  void Placed(const OdGePoint3d& point) override { m_jogLinePoint = point; }
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  Step AfterPlacement() override;
  // The centre of the picked curve, not the override centre.
  CAssocPointInfoArray AssociationPoints() override { return m_pick.centreAssociation(Dimension()->center()); }

  int OverrideCenter();
  OdDbRadialDimensionLargePtr Dimension() const { return OdDbRadialDimensionLarge::cast(m_dim.get()); }

  CKyCurvedEntityPick m_pick;
  OdGePoint3d m_overrideCenter;
  OdGePoint3d m_jogLinePoint;
};

bool CKyCommandDimJogged::Run::DefinitionPoints() {
  m_io->SetKeywords(0, CKyKeywordArray());
  OdRxClass* classes[] = {OdDbArc::desc(),        OdDbCircle::desc(),   OdDbPolyline::desc(),
                          OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  const int r = m_pick.run(m_cmd, m_context, m_io, classes, 6, nullptr);
  if (r != kResultNormal) return Ends(r);
  return DialoguePoint(OverrideCenter());
}

int CKyCommandDimJogged::Run::OverrideCenter() {
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPrompt(tr("Specify center position override"));
  return m_io->GetPoint(prompt, nullptr, nullptr, m_overrideCenter, nullptr, tr("\nInvalid point input."), false,
                        nullptr);
}

void CKyCommandDimJogged::Run::PlacePoints() {
  OdDbRadialDimensionLargePtr dim = Dimension();
  CKyDimensionCalculator::SetDimLFAC(dim.get(), m_pick.factor);
  double start = 0.0, end = 0.0;
  m_pick.arcAngles(dim->normal(), start, end);
  dim->setExtArcStartAngle(start);
  dim->setExtArcEndAngle(end);
  dim->setCenter(m_pick.center);
  dim->setOverrideCenter(m_overrideCenter);
  // Until the jog line is placed the chord point lies on the curve towards the pick, so that the
  // measured text asked first in classic DIM mode is the radius.
  OdGeVector3d towards = m_pick.pickPoint - m_pick.center;
  towards -= m_pick.normal * towards.dotProduct(m_pick.normal);
  if (towards.length() <= OdGeContext::gTol.equalPoint()) towards = odgeArbitraryXAxis(m_pick.normal);
  dim->setChordPoint(m_pick.center + towards.normal() * m_pick.radius);
  dim->setDimensionText(OdString(L"<>"));
}

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimJogged::Run::MakePreview() {
  return std::unique_ptr<CKyElasticDimTracker>(
      new CKyElasticDimRadialLargeTracker(nullptr, m_doc, m_dim, m_pick.curve));
}

// The in-place editor sits at the centre.
OdDbDimension* CKyCommandDimJogged::Run::NoteView(CKyElasticDimTracker& placement, OdDbDimension*,
                                                  OdGePoint3d& location) {
  OdDbRadialDimensionLargePtr shown = placement.m_pDimension;
  location = shown->center();
  return shown.get();
}

// The text position. Enter keeps the jog and the text where the jog line put them; no input leaves
// the dialogue as at the override centre, with nothing made.
CKyDimCreationRun::Step CKyCommandDimJogged::Run::AfterPlacement() {
  m_io->SetKeywords(0, CKyKeywordArray());
  CKyElasticDimRadialJogTracker jog(nullptr, m_doc, m_dim, m_jogLinePoint);
  const CKyString prompt = m_io->BuildPrompt(tr("Specify dimension text position"));
  OdGePoint3d point;
  const int r = m_io->GetPoint(prompt, nullptr, nullptr, point, &jog, tr("\nInvalid point input."), false, nullptr);
  if (r == kResultNormal)
    jog.placeAt(point);
  else if (!(r == kResultKeyword && m_io->LastKeyword().isEmpty()))
    return DialoguePoint(r) ? Step::kFinish : Step::kEnd;
  OdDbRadialDimensionLargePtr dim = Dimension();
  dim->setJogPoint(jog.getJogPoint());
  dim->setTextPosition(jog.getTextPosition());
  // The preview put the text at a position of its own: the dimension takes that position into use.
  if (!jog.m_pDimension->isUsingDefaultTextPosition()) dim->useSetTextPosition();
  return Step::kFinish;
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
