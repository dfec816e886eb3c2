#include "KyCommandDimOrdinate.h"
#include "KyDimCreationRun.h"
#include "KyDimMemberTable.h"
#include "KyElasticDimOrdinateTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyObjectAnnotationContext.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "KyView.h"
#include "DbOrdinateDimension.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimOrdinate";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

// A leader mostly along the UCS X axis (equal runs included) shows the Y coordinate.
bool runsAlongX(const OdGePoint3d& featureUcs, const OdGePoint3d& leaderUcs) {
  return std::fabs(leaderUcs.y - featureUcs.y) <= std::fabs(leaderUcs.x - featureUcs.x);
}

}  // namespace

// --- one run of the command ---------------------------------------------------------------------------

// The ordinate command's own part of the creation dialogue: the datum (feature) point, the ordinate
// preview with its rubber band from the feature, the X datum, Y datum, set Zero and use Reference
// options, and the datum rule and orthogonal mode once the leader is placed.
class CKyCommandDimOrdinate::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimOrdinate& command, CKyCommandContext* context)
      : CKyDimCreationRun(command, shapeOf(command), context, nullptr), m_ordinate(command) {}

private:
  static Shape shapeOf(const CKyCommandDimOrdinate& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.subPrompts = Shape::SubPrompts::kNoPreview;
    shape.measured = Shape::Measured::kPreview;
    shape.pointOption = true;
    return shape;
  }

  bool DefinitionPoints() override;
  OdDbDimensionPtr NewDimension() override { return OdDbOrdinateDimension::createObject(); }
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  const OdGePoint3d* RubberBandBase() override;
  void OwnKeywords(std::vector<CKyKeyword>& keywords) const override;
  bool OwnKeyword(const CKyString& keyword, Step& next) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  Step AfterPlacement() override;
  CAssocPointInfoArray AssociationPoints() override;

  OdDbOrdinateDimensionPtr Dimension() const { return OdDbOrdinateDimension::cast(m_dim.get()); }

  CKyCommandDimOrdinate& m_ordinate;
  // Preloaded with the pick-first selection, which the command does not use.
  std::unique_ptr<CKySelectionSet> m_selection;
  OdGePoint3d m_ucsOrigin;
  PointInfo m_feature;
  DIMORDINATE_DATA* m_entry = nullptr;
  OdGePoint3d m_featureBase;
  bool m_datumFixed = false;
};

bool CKyCommandDimOrdinate::Run::DefinitionPoints() {
  m_selection.reset(CreateKySelectionSet(m_context));
  m_ucsOrigin = m_db->getUCSORG();
  m_selection->Clear();
  m_io->PrepareInput(0);
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPrompt(tr("Specify datum position"));
  const int r = m_cmd.GetPoint_Associative(m_doc, prompt, nullptr, tr("\nInvalid point input."), m_feature, nullptr,
                                           nullptr, false);
  const OdDbObjectIdArray parents = m_feature.parents();
  if (!parents.isEmpty()) m_factor = CKyDimensionCalculator::GetDimLFAC(parents.first());
  return DialoguePoint(r);
}

void CKyCommandDimOrdinate::Run::PlacePoints() {
  m_entry = &m_ordinate.m_documentData[m_doc];
  OdDbOrdinateDimensionPtr dim = Dimension();
  CKyDimensionCalculator::SetDimLFAC(dim.get(), m_factor);
  dim->setDefiningPoint(m_feature.point);
  dim->setLeaderEndPoint(m_feature.point);
  dim->setOrigin(m_ucsOrigin);
  dim->useXAxis();
}

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimOrdinate::Run::MakePreview() {
  return std::unique_ptr<CKyElasticDimTracker>(new CKyElasticDimOrdinateTracker(nullptr, m_doc, m_dim, m_datumFixed));
}

const OdGePoint3d* CKyCommandDimOrdinate::Run::RubberBandBase() {
  m_featureBase = Dimension()->definingPoint();
  return &m_featureBase;
}

void CKyCommandDimOrdinate::Run::OwnKeywords(std::vector<CKyKeyword>& keywords) const {
  keywords.push_back({CKyString("_Xdatum"), trOption("X datum")});
  keywords.push_back({CKyString("_Ydatum"), trOption("Y datum")});
  keywords.push_back({CKyString("_setZero"), trOption("set Zero")});
  if (m_entry->m_isSet) keywords.push_back({CKyString("_useRef"), trOption("use Reference")});
}

// While a text is due, set Zero and use Reference open the Text option as any keyword but the
// datum's does.
bool CKyCommandDimOrdinate::Run::OwnKeyword(const CKyString& keyword, Step& next) {
  next = Step::kPlace;
  if (keyword.equalNoCase(CKyString("_YDATUM"))) {
    m_datumFixed = true;
    Dimension()->useYAxis();
    return true;
  }
  if (keyword.equalNoCase(CKyString("_XDATUM"))) {
    m_datumFixed = true;
    Dimension()->useXAxis();
    return true;
  }
  if (TextDue()) return false;
  if (keyword.equalNoCase(CKyString("_SETZERO"))) {
    m_entry->m_origin = m_feature.point;
    m_entry->m_isSet = true;
    Dimension()->setOrigin(m_feature.point);
    return true;
  }
  if (keyword.equalNoCase(CKyString("_USEREF"))) {
    Dimension()->setOrigin(m_entry->m_origin);
    return true;
  }
  return false;
}

// The in-place editor sits at the leader's end.
OdDbDimension* CKyCommandDimOrdinate::Run::NoteView(CKyElasticDimTracker& placement, OdDbDimension*,
                                                    OdGePoint3d& location) {
  OdDbOrdinateDimensionPtr shown = placement.m_pDimension;
  location = shown->leaderEndPoint();
  return shown.get();
}

// The datum rule and the orthogonal mode both work in the UCS, with the command's own drawing.
CKyDimCreationRun::Step CKyCommandDimOrdinate::Run::AfterPlacement() {
  OdDbOrdinateDimensionPtr dim = Dimension();
  OdGePoint3d feature = dim->definingPoint(), leader = dim->leaderEndPoint();
  feature.transformBy(m_worldToUcs);
  leader.transformBy(m_worldToUcs);
  const bool alongX = runsAlongX(feature, leader);
  if (!m_datumFixed) {
    if (alongX)
      dim->useYAxis();
    else
      dim->useXAxis();
  }
  if (m_db->getORTHOMODE()) {
    if (alongX)
      leader.y = feature.y;
    else
      leader.x = feature.x;
    leader.transformBy(m_ucsToWorld);
    dim->setLeaderEndPoint(leader);
  }
  return Step::kFinish;
}

CKyDimCreationRun::CAssocPointInfoArray CKyCommandDimOrdinate::Run::AssociationPoints() {
  if (CKyCommandAbstractDim::leafId(m_feature).isNull()) return {};
  return {PointInfo(), m_feature};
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
