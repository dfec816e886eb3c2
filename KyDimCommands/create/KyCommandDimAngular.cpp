/*
 * Creates angular dimensions from two picked lines, an arc, a circle and a second point, a vertex
 * with two angle points, or four points. dimAng builds a Run for one execution and starts it with
 * Go; the overrides here supply the shared creation run with the angular steps. DefinitionPoints
 * comes first: it fills the point records and makes the dimension that NewDimension hands over.
 * The preview steps then move the arc point and remember it, and AssociationPoints reports the
 * records, so their slots must agree with the points set in the dimension.
 */
#include "KyCommandDimAngular.h"
#include "KyDimCreationRun.h"
#include "KyDimMemberTable.h"
#include "KyDimPickOffer.h"
#include "KyElasticDimAngularTracker.h"
#include "KyAnnotation.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KyObjectAnnotationContext.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "Ge/GeLine3d.h"
#include <QCoreApplication>
#include <memory>
#include <utility>

namespace {

const char* const kContext = "CKyCommandDimAngular";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";


typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;

// What a pick offers the angular command: a straight piece, or an arc or circle. A raster image's
// edge is no line to measure an angle of, and an arc seen as part of an ellipse has no centre.
CKyDimPickOffer::Kind angularKind(const CKyDimPickOffer& offer, bool linesOnly) {
  typedef CKyDimPickOffer::Kind Kind;
  if (!offer.offered() || offer.source() == CKyDimPickOffer::Source::kRasterEdge) return Kind::kNone;
  if (offer.kind() == Kind::kEllipticalArc) return Kind::kNone;
  // Only the second pick sets linesOnly: TwoLines needs a start and an end point from it, which
  // rules out a circle or an arc there.
  if (linesOnly && offer.kind() != Kind::kLine) return Kind::kNone;
  return offer.kind();
}

// A direction in the dimension's plane (normal n); zero when v runs along n.
OdGeVector3d inPlane(const OdGeVector3d& v, const OdGeVector3d& n) { return v - n * v.dotProduct(n); }

bool isZero(const OdGeVector3d& v) { return v.isZeroLength(OdGeContext::gTol); }

}  // namespace

// --- one run of the engine ---------------------------------------------------------------------------------

// The angular command's own part of the creation dialogue: its entity picks and point dialogues,
// the angular preview, whose arc point the run remembers across the options, the text position of
// classic DIM mode, and the three or four association records.
class CKyCommandDimAngular::Run : public CKyDimCreationRun {
public:
  // The run keeps a reference to the command, so it must not outlive it; dimAng uses it only as a
  // temporary.
  Run(CKyCommandDimAngular& command, CKyCommandContext* context, DimAngType::Type kind,
      IKyDimensionCreationFilter* filter)
      : CKyDimCreationRun(command, shapeOf(command), context, filter), m_angular(command), m_kind(kind) {}

private:
  // Static because the constructor calls it to build the argument of the base class, before any
  // member of the run exists; it may read the command only.
  static Shape shapeOf(const CKyCommandDimAngular& command) {
    Shape shape(kContext, command.GetHelpId(), command.m_askForText);
    shape.finalMessage = "Dimension text : %1";
    shape.compose = Shape::Compose::kEachPass;
    shape.takes = Shape::Takes::kAfterEveryPrompt;
    shape.failedPrompt = Shape::FailedPrompt::kEnds;
    return shape;
  }

  bool DefinitionPoints() override;
  // DefinitionPoints returns true only after one of its paths has set m_made, so this is not meant
  // to be called before it or after it failed.
  OdDbDimensionPtr NewDimension() override { return m_made; }
  std::unique_ptr<CKyElasticDimTracker> MakePreview() override;
  bool Accepts(CKyElasticDimTracker& preview) override;
  void AfterPrompt(CKyElasticDimTracker& preview, int result) override;
  void BeforeKeyword(CKyElasticDimTracker& preview) override;
  OdDbDimension* NoteView(CKyElasticDimTracker& placement, OdDbDimension* unchanged, OdGePoint3d& location) override;
  Step AfterPlacement() override;
  CAssocPointInfoArray AssociationPoints() override;

  // Each step returns false when the run ends with m_result.
  bool EntityPicks();
  bool FirstPick(CKyDimPickOffer& first);
  bool SecondPick(CKyDimPickOffer& second);
  CKyDimPickOffer MapPick(PointInfo& record, PointInfo& companion, const OdDbObjectId& viewportId);
  bool TwoLines(const CKyDimPickOffer& first, const CKyDimPickOffer& second);
  bool CircleDialogue(const CKyDimPickOffer& circle);
  bool FromArc(const CKyDimPickOffer& arc);
  // Two lines that are parallel, as drawn or as seen in the UCS plane, have no angle between them.
  bool Parallel(const OdGeVector3d& d1, const OdGeVector3d& d2) const;
  bool VertexDialogue();
  bool FourPointDialogue();
  void OrderByCurve(int a, int b);
  bool MakeThreePoint();

  int AskPoint(const char* message, const OdGePoint3d* basePoint, PointInfo& record);
  int Pick(OdRxClass** classes, int count, const CKyString& prompt, PointInfo& record, OdDbObjectId& viewportId);
  OdGeVector3d Normal() const { return m_ucsToWorld.getCsZAxis(); }
  bool Remembered() const { return m_remembered.distanceTo(OdGePoint3d::kOrigin) > 0.0; }

  CKyCommandDimAngular& m_angular;
  DimAngType::Type m_kind;
  CKyString m_invalidPoint;
  // For a three-point dimension slots 0 and 1 are the angle points and slot 2 is the vertex. For
  // two lines, slots 0 and 1 are start and end of the first, 2 and 3 of the second. The
  // lastPointRefIndex values are indices into this array.
  PointInfo m_rec[4];
  // The dimension the definition made, with its points.
  OdDbDimensionPtr m_made;
  // Set when the first entity prompt is answered with Enter; it turns an entity run into the
  // vertex dialogue.
  bool m_enter = false;
  // Where the angular preview last put the arc point; the origin while it never moved.
  OdGePoint3d m_remembered;
};

// The entity picks must run before m_enter is tested, since they set it. Without Enter they have
// made the dimension themselves, and an entity run falls through to the last return.
bool CKyCommandDimAngular::Run::DefinitionPoints() {
  m_io->SetKeywords(0, CKyKeywordArray());
  m_invalidPoint = tr("\nInvalid point input.");
  if (m_kind == DimAngType::kEntities && !EntityPicks()) return false;
  if (m_kind == DimAngType::kThreePoint || m_enter) return VertexDialogue();
  if (m_kind == DimAngType::kFourPoint) return FourPointDialogue();
  return true;
}

// Callers mark their text with QT_TRANSLATE_NOOP, which only lets the translation tools find it;
// the lookup happens here, so a message passed without the mark would stay untranslated.
int CKyCommandDimAngular::Run::AskPoint(const char* message, const OdGePoint3d* basePoint, PointInfo& record) {
  const CKyString prompt = m_io->BuildPrompt(tr(message));
  return m_channel->GetPoint(m_doc, prompt, basePoint, m_invalidPoint, record);
}

int CKyCommandDimAngular::Run::Pick(OdRxClass** classes, int count, const CKyString& prompt, PointInfo& record,
                                    OdDbObjectId& viewportId) {
  return m_channel->SelectCurve(m_context, classes, count, prompt, record.point, record.mainEntity, viewportId,
                               CKyDimCreationChannel::kCurvePickFlags);
}

// --- entity picks --------------------------------------------------------------------------------------------

bool CKyCommandDimAngular::Run::EntityPicks() {
  CKyDimPickOffer first;
  if (!FirstPick(first)) return false;
  // After Enter the offer is empty, so its kind must not be looked at; returning true lets
  // DefinitionPoints go on to the vertex dialogue.
  if (m_enter) return true;
  if (first.kind() != CKyDimPickOffer::Kind::kLine) {
    // For a circle or an arc the vertex is the centre of the picked entity. This waits until the
    // pick is accepted, because each attempt in FirstPick clears slot 2.
    m_rec[2].osnapMode = OdDb::kOsModeCen;
    m_rec[2].mainEntity = m_rec[0].mainEntity;
    if (first.kind() == CKyDimPickOffer::Kind::kCircle) return CircleDialogue(first);
    return FromArc(first);
  }
  CKyDimPickOffer second;
  if (!SecondPick(second)) return false;
  return TwoLines(first, second);
}

// Asks until the pick offers a line, an arc or a circle. Enter also returns true, with m_enter set
// and no offer; a result that is neither a pick, a miss nor an error ends the run.
bool CKyCommandDimAngular::Run::FirstPick(CKyDimPickOffer& first) {
  OdRxClass* classes[] = {OdDbCircle::desc(),   OdDbArc::desc(),      OdDbLine::desc(),          OdDb2dPolyline::desc(),
                          OdDb2dVertex::desc(), OdDbPolyline::desc(), OdDbBlockReference::desc()};
  bool refused = false;
  for (;;) {
    if (refused) m_io->ShowMessage(tr("Entity selected is not a Line, Arc or Circle."));
    // Each attempt starts afresh: a refused pick leaves neither its entity nor its kind behind.
    m_rec[0] = m_rec[1] = m_rec[2] = PointInfo();
    first = CKyDimPickOffer();
    m_io->SetEnterHint(tr("Enter to specify vertex"));
    const CKyString prompt = m_io->BuildPrompt(QCoreApplication::translate("CKyCommandAbstractDim", "Specify entity"));
    OdDbObjectId viewportId;
    // The count repeats the length of the classes array, so a class added there needs a higher
    // number here.
    const int r = Pick(classes, 7, prompt, m_rec[0], viewportId);
    // A filter's pick asks no prompt of the host, so the hint would reach the next prompt.
    m_io->SetEnterHint(CKyString());
    if (r == kResultKeyword) {
      m_enter = true;
      return true;
    }
    // A miss is caught before the general exit below, so it asks again with the message instead of
    // ending the run.
    if (isNothingPicked(r)) {
      refused = true;
      continue;
    }
    // An error result goes on like a normal one: the record is still mapped and judged, and if it
    // offers nothing usable the loop asks again.
    if (r != kResultNormal && r != kResultError) return Ends(r);
    first = MapPick(m_rec[0], m_rec[1], viewportId);
    const CKyDimPickOffer::Kind kind = angularKind(first, false);
    if (kind != CKyDimPickOffer::Kind::kNone) {
      // MapPick has just given the record the snap mode of a start point. A circle has none, so
      // the mode is replaced here, after the mapping.
      if (kind == CKyDimPickOffer::Kind::kCircle) m_rec[0].osnapMode = OdDb::kOsModeNear;
      // Both ends of a line or arc belong to the one picked entity. The copy comes after MapPick,
      // which passes this entity path through the viewport mapping.
      m_rec[1].mainEntity = m_rec[0].mainEntity;
      return true;
    }
    // A filter's failed pick asks again without the message.
    refused = r != kResultError;
  }
}

bool CKyCommandDimAngular::Run::SecondPick(CKyDimPickOffer& second) {
  OdRxClass* classes[] = {OdDbLine::desc(), OdDb2dPolyline::desc(), OdDbPolyline::desc(), OdDb2dVertex::desc(),
                          OdDbBlockReference::desc()};
  for (int attempt = 0;; ++attempt) {
    // Each further round shows the message, whatever made the previous one fail; the first pick,
    // in contrast, keeps track of whether to show it.
    if (attempt > 0) m_io->ShowMessage(tr("Entity selected is not a Line."));
    // Only the second line's slots are cleared; slots 0 and 1 hold the accepted first pick and
    // must survive the retries.
    m_rec[2] = m_rec[3] = PointInfo();
    const CKyString prompt =
        m_io->BuildPrompt(QCoreApplication::translate("CKyCommandSmartDim", "Specify second line"));
    OdDbObjectId viewportId;
    const int r = Pick(classes, 5, prompt, m_rec[2], viewportId);
    if (isNothingPicked(r)) continue;
    if (r != kResultNormal && r != kResultError) return Ends(r);
    second = MapPick(m_rec[2], m_rec[3], viewportId);
    if (angularKind(second, true) == CKyDimPickOffer::Kind::kLine) {
      m_rec[3].mainEntity = m_rec[2].mainEntity;
      return true;
    }
  }
}

// What the pick offers, in the coordinates the dimension is made in (paper space for a pick through
// a viewport); the record's snap mode and its companion's are those of a start and an end point.
CKyDimPickOffer CKyCommandDimAngular::Run::MapPick(PointInfo& record, PointInfo& companion,
                                                   const OdDbObjectId& viewportId) {
  // A null viewport id means there is nothing to map. A failed mapping gives an empty offer, which
  // angularKind turns into kNone, so the caller asks again. The mapping comes first because the
  // offer below is taken at the mapped point.
  if (!viewportId.isNull() && !CKyDimPickOffer::mapModelToPaper(viewportId, record.point, record.mainEntity))
    return CKyDimPickOffer();
  record.osnapMode = OdDb::kOsModeStart;
  companion.osnapMode = OdDb::kOsModeEnd;
  return CKyDimPickOffer::at(record.mainEntity, record.point,
                             CKyDimPickOffer::viewDirection(m_doc, record.mainEntity));
}

bool CKyCommandDimAngular::Run::TwoLines(const CKyDimPickOffer& firstPick, const CKyDimPickOffer& secondPick) {
  const OdGeLineSeg3d first(firstPick.start(), firstPick.end()), second(secondPick.start(), secondPick.end());
  // The first test compares the lines in space, the second their directions in the UCS plane. With
  // the normal along Z, lines along (1,0,0) and (1,0,1) pass the first test but both project onto
  // the X axis, so the second refuses them.
  if (second.isParallelTo(first, OdGeContext::gTol) || Parallel(first.direction(), second.direction())) {
    m_io->ShowMessage(tr("Lines are parallel."));
    return Ends(kResultNormal);
  }
  OdDb2LineAngularDimensionPtr dim = OdDb2LineAngularDimension::createObject();
  dim->setXLine1Start(first.startPoint());
  dim->setXLine1End(first.endPoint());
  dim->setXLine2Start(second.startPoint());
  dim->setXLine2End(second.endPoint());
  // Slot 2 still holds the point picked on the second line, which serves as the starting arc
  // point. This must stay ahead of the lines below that overwrite the slot with the line's start.
  dim->setArcPoint(m_rec[2].point);
  // The empty angle brackets stand for the measured value in a dimension's text.
  dim->setDimensionText(OdString(L"<>"));
  // The pick points give way to the lines' ends, so that the records match the start and end snap
  // modes set by MapPick and the points stored in the dimension.
  m_rec[0].point = first.startPoint();
  m_rec[1].point = first.endPoint();
  m_rec[2].point = second.startPoint();
  m_rec[3].point = second.endPoint();
  m_made = dim;
  return true;
}

// --- point definitions ----------------------------------------------------------------------------------------

bool CKyCommandDimAngular::Run::CircleDialogue(const CKyDimPickOffer& circle) {
  m_rec[2].point = circle.arc().center();
  m_io->PrepareInput(0);
  const OdGePoint3d centre = m_rec[2].point;
  const int r = AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify second angle point"), &centre, m_rec[1]);
  if (r != kResultNormal) return Ends(r);
  // A start or end snap is kept as it is; any other, such as a midpoint or none, is recorded as a
  // nearest point.
  if (m_rec[1].osnapMode != OdDb::kOsModeEnd && m_rec[1].osnapMode != OdDb::kOsModeStart)
    m_rec[1].osnapMode = OdDb::kOsModeNear;
  // The first extension point is the circle's point nearest the pick.
  OdGePoint3d opposite;
  // Has to run before MakeThreePoint, which reads slot 0 as the first angle point.
  circle.diameterThroughPick(m_rec[0].point, opposite);
  return MakeThreePoint();
}

// An arc needs no further question: its centre is the vertex and its ends are the angle points.
// The snap modes were already set, start and end by MapPick and centre by EntityPicks.
bool CKyCommandDimAngular::Run::FromArc(const CKyDimPickOffer& arc) {
  m_rec[2].point = arc.arc().center();
  m_rec[0].point = arc.start();
  m_rec[1].point = arc.end();
  return MakeThreePoint();
}

// A line along the normal shrinks to a point in the plane and counts as parallel. Opposite
// directions do too: (1,0,0) and (-2,0,0) have no single crossing point to serve as vertex.
bool CKyCommandDimAngular::Run::Parallel(const OdGeVector3d& d1, const OdGeVector3d& d2) const {
  const OdGeVector3d n = Normal();
  const OdGeVector3d p1 = inPlane(d1, n), p2 = inPlane(d2, n);
  return isZero(p1) || isZero(p2) || p1.isParallelTo(p2, OdGeContext::gTol);
}

// The vertex is asked first, as base point for the other two, yet it goes to slot 2, where
// MakeThreePoint and AssociationPoints expect it.
bool CKyCommandDimAngular::Run::VertexDialogue() {
  if (!DialoguePoint(AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify vertex position"), nullptr, m_rec[2])))
    return false;
  const OdGePoint3d vertex = m_rec[2].point;
  if (!DialoguePoint(
          AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify angle start point"), &vertex, m_rec[0])))
    return false;
  if (!DialoguePoint(AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify angle end point"), &vertex, m_rec[1])))
    return false;
  if (!MakeThreePoint()) return false;
  // The vertex, asked first, refers to no earlier point; both angle points were asked from the
  // vertex and so refer to slot 2.
  m_rec[2].lastPointRefIndex = -1;
  m_rec[0].lastPointRefIndex = 2;
  m_rec[1].lastPointRefIndex = 2;
  return true;
}

// A point on the vertex, or two angle points in one direction from it, leave no angle to measure.
bool CKyCommandDimAngular::Run::MakeThreePoint() {
  const OdGeVector3d n = Normal();
  // Subtracting the part along n leaves the in-plane direction, given that n has unit length:
  // (3,4,5) with n = (0,0,1) becomes (3,4,0). A point straight above the vertex therefore counts
  // as lying on it.
  const OdGeVector3d v1 = inPlane(m_rec[0].point - m_rec[2].point, n);
  const OdGeVector3d v2 = inPlane(m_rec[1].point - m_rec[2].point, n);
  // Codirectional, not parallel, is the right test here. From a vertex at the origin, (1,0,0) and
  // (2,0,0) are refused, while (1,0,0) and (-1,0,0) are accepted as an angle of 180 degrees.
  if (isZero(v1) || isZero(v2) || v1.isCodirectionalTo(v2, OdGeContext::gTol)) {
    m_io->ShowMessage(tr("Points do not define an angle."));
    return Ends(kResultNormal);
  }
  OdDb3PointAngularDimensionPtr dim = OdDb3PointAngularDimension::createObject();
  init3PAngularDimension(dim, m_rec[2].point, m_rec[0].point, m_rec[1].point);
  m_made = dim;
  return true;
}

// Each line's end is asked with its start as base point; the second line's start has none, as it
// need not relate to the first line.
bool CKyCommandDimAngular::Run::FourPointDialogue() {
  if (!DialoguePoint(
          AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify start point of first line"), nullptr, m_rec[0])))
    return false;
  const OdGePoint3d start1 = m_rec[0].point;
  if (!DialoguePoint(
          AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify end point of first line"), &start1, m_rec[1])))
    return false;
  if (!DialoguePoint(
          AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify start point of second line"), nullptr, m_rec[2])))
    return false;
  const OdGePoint3d start2 = m_rec[2].point;
  if (!DialoguePoint(
          AskPoint(QT_TRANSLATE_NOOP("CKyCommandDimAngular", "Specify end point of second line"), &start2, m_rec[3])))
    return false;
  // Ordering comes after all four points are known and before the reference indices are set. A
  // swap moves whole records, so indices set earlier would travel with them and point to the wrong
  // slots.
  OrderByCurve(0, 1);
  OrderByCurve(2, 3);
  // The references form a chain through the final slots: none, 0, 1, 2.
  m_rec[0].lastPointRefIndex = -1;
  m_rec[1].lastPointRefIndex = 0;
  m_rec[2].lastPointRefIndex = 1;
  m_rec[3].lastPointRefIndex = 2;
  const OdGeVector3d n = Normal();
  const OdGeVector3d d1 = inPlane(m_rec[1].point - m_rec[0].point, n);
  const OdGeVector3d d2 = inPlane(m_rec[3].point - m_rec[2].point, n);
  // Tested before Parallel, which also answers true for a zero direction; otherwise two equal
  // points would be reported as parallel lines.
  if (isZero(d1) || isZero(d2)) {
    m_io->ShowMessage(tr("Points do not define an angle."));
    return Ends(kResultNormal);
  }
  if (Parallel(d1, d2)) {
    m_io->ShowMessage(tr("Lines are parallel."));
    return Ends(kResultNormal);
  }
  OdDb2LineAngularDimensionPtr dim = OdDb2LineAngularDimension::createObject();
  dim->setXLine1Start(m_rec[0].point);
  dim->setXLine1End(m_rec[1].point);
  dim->setXLine2Start(m_rec[2].point);
  dim->setXLine2End(m_rec[3].point);
  // The arc starts out at the second line's end point as ordered above, until the placement moves
  // it.
  dim->setArcPoint(m_rec[3].point);
  m_made = dim;
  return true;
}

// Two points snapped to one curve take the curve's direction. The whole records change places, so
// each point keeps its own snap and entity path.
void CKyCommandDimAngular::Run::OrderByCurve(int a, int b) {
  // Points without an entity, on different entities, on something that is no curve, or without a
  // parameter on it keep the order in which they were given.
  const OdDbObjectId id = m_cmd.leafId(m_rec[a]);
  if (id.isNull() || id != m_cmd.leafId(m_rec[b])) return;
  OdDbCurvePtr curve = OdDbCurve::cast(id.openObject().get());
  double pa = 0.0, pb = 0.0;
  if (curve.isNull() || curve->getParamAtPoint(m_rec[a].point, pa) != eOk ||
      curve->getParamAtPoint(m_rec[b].point, pb) != eOk)
    return;
  // With parameters 7.5 for a and 2.0 for b the records are swapped; equal parameters leave them
  // alone.
  if (pa > pb) std::swap(m_rec[a], m_rec[b]);
}

// --- placement ------------------------------------------------------------------------------------------------

// --- placement ------------------------------------------------------------------------------------------------

std::unique_ptr<CKyElasticDimTracker> CKyCommandDimAngular::Run::MakePreview() {
  std::unique_ptr<CKyElasticDimTracker> tracker(new CKyElasticDimAngularTracker(nullptr, m_doc, m_dim, false));
  // A new preview knows nothing of the previous one, so it is given the remembered arc point and
  // continues from there.
  if (Remembered()) tracker->setValue(m_remembered);
  return tracker;
}

// An arc point on the vertex (where two lines cross) leaves no arc to draw.
bool CKyCommandDimAngular::Run::Accepts(CKyElasticDimTracker& preview) {
  // Finds the vertex and the arc point of the previewed dimension and refuses the placement when
  // they coincide in its plane. A dimension of another type is accepted unchecked.
  OdGePoint3d vertex, arcPoint;
  if (OdDb3PointAngularDimensionPtr threePoint = OdDb3PointAngularDimension::cast(preview.m_pDimension.get())) {
    vertex = threePoint->centerPoint();
    arcPoint = threePoint->arcPoint();
  } else if (OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::cast(preview.m_pDimension.get())) {
    const OdGeLine3d first(twoLine->xLine1Start(), twoLine->xLine1End());
    // The unbounded lines are intersected, not the segments: (0,0)-(1,0) and (3,1)-(3,2) meet at
    // (3,0), beyond both. Lines that do not meet have no vertex for the arc point to fall on, so
    // the placement is accepted.
    if (!first.intersectWith(OdGeLine3d(twoLine->xLine2Start(), twoLine->xLine2End()), vertex)) return true;
    arcPoint = twoLine->arcPoint();
  } else {
    return true;
  }
  // Measured in the dimension's own plane, so an offset along its normal alone does not make the
  // arc point valid.
  return !isZero(inPlane(arcPoint - vertex, preview.m_pDimension->normal()));
}

// The cast relies on MakePreview, which creates this tracker type only. The prompt's result is
// ignored: a point the preview took is remembered however the prompt ended, and without one the
// earlier point stays.
void CKyCommandDimAngular::Run::AfterPrompt(CKyElasticDimTracker& preview, int) {
  const CKyElasticDimAngularTracker& tracker = static_cast<const CKyElasticDimAngularTracker&>(preview);
  if (tracker.m_hasUpdatePoint) m_remembered = tracker.m_lastUpdatePoint;
}

// A preview that took no point has nothing to say about the arc: it stays where it is.
void CKyCommandDimAngular::Run::BeforeKeyword(CKyElasticDimTracker& preview) {
  const CKyElasticDimAngularTracker& tracker = static_cast<const CKyElasticDimAngularTracker&>(preview);
  if (!tracker.m_hasUpdatePoint) return;
  // The preview's arc point is written into m_dim itself, so that the dimension handled by the
  // option has the arc where the user last saw it.
  if (OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::cast(m_dim.get()))
    twoLine->setArcPoint(tracker.m_lastUpdatePoint);
  else if (OdDb3PointAngularDimensionPtr threePoint = OdDb3PointAngularDimension::cast(m_dim.get()))
    threePoint->setArcPoint(tracker.m_lastUpdatePoint);
}

// The in-place editor sits on the dimension arc.
OdDbDimension* CKyCommandDimAngular::Run::NoteView(CKyElasticDimTracker&, OdDbDimension* unchanged,
                                                   OdGePoint3d& location) {
  // The pointer is only read here. For a dimension of neither type, location keeps the value the
  // caller gave it.
  if (OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::cast(unchanged))
    location = twoLine->arcPoint();
  else if (OdDb3PointAngularDimensionPtr threePoint = OdDb3PointAngularDimension::cast(unchanged))
    location = threePoint->arcPoint();
  return unchanged;
}

// Classic DIM mode places the text after the arc; Enter keeps it where the placement put it.
CKyDimCreationRun::Step CKyCommandDimAngular::Run::AfterPlacement() {
  // Outside the mode that asks for a text position the placement is the last step.
  if (!m_angular.m_textPosition) return Step::kFinish;
  CKyElasticDimAngularTracker tracker(nullptr, m_doc, m_dim, true);
  if (Remembered()) tracker.setValue(m_remembered);
  m_io->PrepareInput(0);
  // The placement's options do nothing here; a text given before the placement left them set.
  m_io->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_io->BuildPrompt(tr("Enter Text position (or press ENTER)"));
  OdGePoint3d point;
  const int r = m_io->GetPoint(prompt, nullptr, nullptr, point, &tracker, m_invalidPoint, false, nullptr);
  // Only a cancel ends the run with that result; any other answer that is not a point finishes
  // with m_dim as the placement left it.
  if (r == kResultCancel) return End(kResultCancel);
  if (r != kResultNormal) return Step::kFinish;
  tracker.placeAt(point);
  // The tracker is local and ends with this method, so m_dim takes a copy of the dimension it has
  // placed.
  m_dim = CopyOf(tracker);
  return Step::kFinish;
}

CKyDimCreationRun::CAssocPointInfoArray CKyCommandDimAngular::Run::AssociationPoints() {
  CAssocPointInfoArray points{m_rec[0], m_rec[1], m_rec[2]};
  // The type of the finished dimension decides, not the way it was defined: two-line dimensions
  // report four records, three-point ones three. Slot 3 has no meaning for the latter.
  if (m_dim->isKindOf(OdDb2LineAngularDimension::desc())) points.push_back(m_rec[3]);
  return points;
}

// --- the command ------------------------------------------------------------------------------------------------

CKyCommandDimAngular::CKyCommandDimAngular() { AddFlags(kCreationCommandFlags); }

CKyCommandDimAngular::~CKyCommandDimAngular() = default;

const OdString CKyCommandDimAngular::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimAngular>().globalName);
}

const OdString CKyCommandDimAngular::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "ANGLEDIMENSION", kNameComment));
}

int CKyCommandDimAngular::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimAngular>().helpTopic; }

int CKyCommandDimAngular::Execute(CKyCommandContext* context) {
  showAnnotationScaleBox(context);
  return dimAng(context, DimAngType::kEntities, nullptr);
}

// Runs the same entity dialogue as Execute for a caller that brings its own filter, but does not
// show the annotation scale box.
int CKyCommandDimAngular::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return dimAng(context, DimAngType::kEntities, filter);
}

// The commands that start this engine differ only in kind and filter. Without a context no run is
// built. Each call gets a new Run, so no records, Enter state or remembered arc point carry over
// from an earlier execution.
int CKyCommandDimAngular::dimAng(CKyCommandContext* context, DimAngType::Type kind,
                                 IKyDimensionCreationFilter* filter) {
  if (!context) return kResultError;
  return Run(*this, context, kind, filter).Go();
}

CKyString CKyCommandDimAngular::getFormattedMeasurement(OdSmartPtr<OdDbDimension> dimension,
                                                        OdSmartPtr<CKyDatabase> database, double value) {
  if (value == kOwnMeasurement) return CKyCommandAbstractDim::getFormattedMeasurement(dimension, database, value);
  CKyString text;
  database->GetUnitsFormatter()->FormatAngle(text, dimension->measurement(), database->getDIMAUNIT(),
                                             database->getDIMADEC(), -1, 0);
  return text;
}

// Mind the order of the arguments: the centre comes first, though its record sits in slot 2. The
// arc starts through the second point: with centre (0,0) and second (0,5) its radius is 5 until
// the placement changes it.
void CKyCommandDimAngular::init3PAngularDimension(OdSmartPtr<OdDb3PointAngularDimension> dimension,
                                                  const OdGePoint3d& centre, const OdGePoint3d& first,
                                                  const OdGePoint3d& second) {
  dimension->setXLine1Point(first);
  dimension->setXLine2Point(second);
  dimension->setCenterPoint(centre);
  dimension->setArcPoint(second);
  dimension->setDimensionText(OdString(L"<>"));
}
