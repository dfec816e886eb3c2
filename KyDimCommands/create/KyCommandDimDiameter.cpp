/*
 * Creates diametric and radial dimensions through one engine. Execute and CreateDimension both
 * reach dimRadiusDiameter, which starts a Run whose overrides supply the steps that the shared
 * creation dialogue leaves open. The pick provides centre, radius, normal and scale factor,
 * PlacePoints writes them into m_dim through the static init functions, and the preview is built
 * on that same dimension. The last cursor position links the prompts: AfterPrompt stores it, and
 * MakePreview and NoteView read it.
 */
#include "KyCommandDimDiameter.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyCurvedEntityPick.h"
#include "KyDatabase.h"
#include "KyDimCreationRun.h"
#include "KyDimMemberTable.h"
#include "KyDimRailTracker.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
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


// The unit direction from centre to point, or false when the point lies on the centre.
bool directionFrom(const OdGePoint3d& center, const OdGePoint3d& point, OdGeVector3d& u) {
  // The output is overwritten even when the result is false, so u may be read only after true. The
  // length test precedes normalize because a vector of no length has no direction.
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
  // The second call runs only if the first fails, so u holds the first usable direction. With
  // centre and point both at (0, 0) and a previous chord point of (3, 4), the result is (0.6,
  // 0.8).
  if (directionFrom(center, point, u) || directionFrom(center, previousChord, u)) return u;
  return odgeArbitraryXAxis(normal);
}

}  // namespace

// --- one run of the engine ------------------------------------------------------------------------------

// The radius and diameter commands' own part of the creation dialogue: the curved-entity pick, the
// radial preview with its rail, whose last cursor position the run keeps across the options, the
// default placement that Enter takes, and the centre association.
class CKyCommandDimDiameter::Run : public CKyDimCreationRun {
public:
  Run(CKyCommandDimDiameter& command, CKyCommandContext* context, bool diameter, IKyDimensionCreationFilter* filter)
      : CKyDimCreationRun(command, shapeOf(command), context, filter),
        m_diameter(diameter),
        m_filter(filter),
        m_pick(CKyCurvedEntityPick::kRadius, kContext) {}

private:
  // Static because its result is an argument of the base constructor, which runs before the
  // members of Run exist.
  static Shape shapeOf(const CKyCommandDimDiameter& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.angleMessage = "Specify dimension angle";
    shape.textAsked = Shape::TextAsked::kBeforePlacement;
    shape.takes = Shape::Takes::kOnOption;
    shape.textEqualToMeasured = MeasuredAnswer::kPlaceholder;
    shape.filterSees = Shape::FilterSees::kPoints;
    return shape;
  }

  bool DefinitionPoints() override;
  OdDbDimensionPtr NewDimension() override;
  void PlacePoints() override;
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  std::unique_ptr<CKyDimRailTracker> MakeRail(CKyElasticDimTracker& preview) override;
  void AfterPrompt(CKyElasticDimTracker& preview, int result) override;
  bool OwnKeyword(const CKyString& keyword, Step& next) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  void AfterAppend() override { m_doc->GetInputPointManager()->Refresh(); }
  CAssocPointInfoArray AssociationPoints() override { return m_pick.centreAssociation(m_pick.center); }

  bool m_diameter;
  IKyDimensionCreationFilter* m_filter;
  CKyCurvedEntityPick m_pick;
  // The origin stands for "no cursor position yet": MakePreview hands the value to a new tracker
  // only when it differs from the origin.
  OdGePoint3d m_lastCursor;
};

bool CKyCommandDimDiameter::Run::DefinitionPoints() {
  // The drawing SDK here has no 3D solids; the host's dimension-info extension covers composite
  // entities.
  OdRxClass* classes[] = {OdDbArc::desc(),      OdDbCircle::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                          OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  // The 6 must match the length of classes. The channel goes to the pick only when a filter takes
  // part in the run.
  return Going(m_pick.run(m_cmd, m_context, m_io, classes, 6, m_filter ? m_channel.get() : nullptr));
}

OdDbDimensionPtr CKyCommandDimDiameter::Run::NewDimension() {
  // PlacePoints branches on the same flag, so the class made here and the init function used there
  // have to stay paired.
  if (m_diameter) return OdDbDiametricDimension::createObject();
  return OdDbRadialDimension::createObject();
}

void CKyCommandDimDiameter::Run::PlacePoints() {
  // The pick point may lie off the curve's plane, so it is moved along the UCS Z axis into it,
  // which keeps the chord direction in the plane. With the centre at the origin, both axes along
  // world Z and a pick at (3, 4, 7), q is (3, 4, 0).
  const OdGePoint3d q = m_pick.pickPoint.project(OdGePlane(m_pick.center, m_pick.normal), m_ucsToWorld.getCsZAxis());
  double start = 0.0, end = 0.0;
  // The angles are taken against the dimension's own normal, not the pick's, so that normal has to
  // be set before this call.
  m_pick.arcAngles(m_dim->normal(), start, end);
  if (m_diameter)
    initDiametricDimension(m_dim, m_pick.center, q, m_pick.radius, start, end);
  else
    initRadialDimension(m_dim, m_pick.center, q, m_pick.radius, start, end);
  CKyDimensionCalculator::SetDimLFAC(m_dim.get(), m_pick.factor);
  // The init functions switch the dimension to a set text position but leave the position itself
  // to this line. It takes the point as picked, not the projected q.
  m_dim->setTextPosition(m_pick.pickPoint);
}

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimDiameter::Run::MakePreview() {
  std::unique_ptr<CKyElasticDimTracker> preview(new CKyElasticDimRadialDiameterTracker(
      nullptr, m_doc, m_dim, m_pick.center, m_pick.radius, m_pick.normal, GetActiveKyView(m_context)));
  if (m_lastCursor.asVector().length() > 0.0) preview->setValue(m_lastCursor);
  return preview;
}

std::unique_ptr<CKyDimRailTracker> CKyCommandDimDiameter::Run::MakeRail(CKyElasticDimTracker& preview) {
  return std::unique_ptr<CKyDimRailTracker>(new CKyDimRailTracker(preview.m_pDimension, m_dim->dimtoh()));
}

// Enter puts the preview into its default state: the chord point where it lies, the text at it.
void CKyCommandDimDiameter::Run::AfterPrompt(CKyElasticDimTracker& preview, int result) {
  // The cast relies on MakePreview, which creates no other tracker type.
  CKyElasticDimRadialDiameterTracker& radial = static_cast<CKyElasticDimRadialDiameterTracker&>(preview);
  if (result == kResultKeyword && m_io->LastKeyword().isEmpty()) {
    // The chord point is read before the reset to the default state, so that placeAt gets the
    // point the preview had when Enter was pressed.
    const OdGePoint3d chord = radial.getChordPoint();
    radial.transformDimensionToDefault();
    radial.placeAt(chord);
  }
  // Stored after every prompt result, not just Enter, so a preview rebuilt after an option resumes
  // where the cursor was.
  m_lastCursor = radial.m_lastUpdatePoint;
}

// Enter accepts the placement the preview shows by default.
bool CKyCommandDimDiameter::Run::OwnKeyword(const CKyString& keyword, Step& next) {
  // While a text is still due, an empty answer does not mean placement, so it is left to the
  // shared dialogue.
  if (!keyword.isEmpty() || TextDue()) return false;
  next = PlacedNow();
  return true;
}

// The in-place editor opens where the preview shows the text's side: at the last cursor position
// for a radius, at the far chord point for a diameter.
OdDbDimension* CKyCommandDimDiameter::Run::NoteView(CKyElasticDimTracker& placement, OdDbDimension*,
                                                    OdGePoint3d& location) {
  OdDbDimension* shown = placement.m_pDimension.get();
  location = m_lastCursor;
  // The cast yields null for a radial dimension, and the location then stays at the last cursor
  // position.
  if (OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(shown)) location = d->farChordPoint();
  return shown;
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
  // Only a run started as a command shows the scale box; CreateDimension goes straight to the
  // engine.
  showAnnotationScaleBox(context);
  return dimRadiusDiameter(context, true, nullptr);
}

int CKyCommandDimDiameter::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return dimRadiusDiameter(context, true, filter);
}

int CKyCommandDimDiameter::dimRadiusDiameter(CKyCommandContext* context, bool diameter,
                                             IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  // The Run is a temporary that lives until Go returns, so the pick and cursor position never
  // carry over into the next command.
  return Run(*this, context, diameter, filter).Go();
}

void CKyCommandDimDiameter::initRadialDimension(OdSmartPtr<OdDbRadialDimension> dimension, const OdGePoint3d& center,
                                                const OdGePoint3d& point, double radius, double startAngle,
                                                double endAngle) {
  // The old chord point serves as the fallback direction, so it has to be read before
  // setChordPoint replaces it. With the centre at (0, 0), radius 5 and point (6, 8), u is (0.6,
  // 0.8) and the new chord point is (3, 4).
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
  // The old centre is recovered as the midpoint of the two chord points. Chord points (4, 0) and
  // (-2, 0) give mid (1, 0) and previous (3, 0).
  const OdGePoint3d mid =
      dimension->farChordPoint() + (dimension->chordPoint() - dimension->farChordPoint()) * 0.5;
  OdGeVector3d previous = dimension->chordPoint() - mid;
  // Adding previous to the new centre carries over the old direction without the old location. If
  // both chord points coincide, previous has no length and chordDirection falls back to the
  // plane's X axis.
  const OdGeVector3d u = chordDirection(center, point, center + previous, dimension->normal());
  dimension->useSetTextPosition();
  dimension->setChordPoint(center + u * radius);
  // The far point mirrors the chord point through the centre, so the two lie 2 * radius apart: 10
  // for a radius of 5. Both must use the same u, or the line between them misses the centre.
  dimension->setFarChordPoint(center - u * radius);
  dimension->setExtArcStartAngle(startAngle);
  dimension->setExtArcEndAngle(endAngle);
  dimension->setDimensionText(OdString());
}
