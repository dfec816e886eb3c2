// The smart placements that start from, or end on, a circle or an arc: circle or arc first with
// its kind options, line to circle and circle to circle.
#include "KyHVCommandSmartDim.h"
#include "KySmartDimRun.h"
#include "KySmartDimShared.h"
#include "KyCommandDimAngular.h"
#include "KyCommandDimArc.h"
#include "KyCommandDimDiameter.h"
#include "KyDimGeomUtils.h"
#include "KyHVElasticLinearSmartDimTracker.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyHVElasticWrappedTrackers.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDimensionCreationFilter.h"
#include "KyDocument.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbRadialDimension.h"
#include "DbRotatedDimension.h"
#include "DbViewport.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GePlane.h"
#include <cmath>
#include <memory>

using namespace kysmart;

namespace {

const char* const kCircComment = "[GROUP DIMCIRC] Command Option: Upper- and Lowercase letters are relevant.";

// Null gives false. Classes derived from circle or arc also count here, whereas Circular below
// takes a circle by its exact class.
bool isCircular(const OdDbEntityPtr& entity) {
  return !entity.isNull() && (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbArc::desc()));
}

}  // namespace

// --- the placement guard ----------------------------------------------------------------------------

AssocObjectIdGuard::AssocObjectIdGuard(const OdDbObjectId& object, const OdDbObjectId& viewport,
                                       OdDbDatabase* database)
    : m_database(database), m_objectId(object), m_viewport(viewport) {
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (boxes && boxes->IsActive(m_database)) boxes->BeginAssocObject(m_objectId, m_viewport);
}

AssocObjectIdGuard::~AssocObjectIdGuard() {
  // The service is looked up again instead of being kept from the constructor, so one that has
  // gone or turned inactive while the placement ran gets no call.
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (boxes && boxes->IsActive(m_database) && !m_objectId.isNull()) boxes->EndAssocObject(m_objectId, m_viewport);
}

OdDbObjectId CKyHVCommandSmartDim::GetViewport(const CAssocEntityInfo& entity) const {
  if (entity.path.isEmpty() || entity.path.first().isNull()) return OdDbObjectId();
  // The head of the path is opened and kept if it casts to a viewport. An empty path, a null id or
  // a head of another class gives the null id, which callers read as model space.
  OdDbObjectPtr object = entity.path.first().openObject();
  return OdDbViewport::cast(object.get()).isNull() ? OdDbObjectId() : entity.path.first();
}

// --- association points ---------------------------------------------------------------------------

void CKyCommandSmartDim::FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                                        const CAssocEntityInfo& mainEntity) {
  // The entries go in slot order, so their order and number depend on the class of the dimension.
  // A null argument, or an entity that is neither circle nor arc, leaves the list untouched.
  if (dimension.isNull() || entity.isNull()) return;
  const bool circle = entity->isKindOf(OdDbCircle::desc());
  OdGePoint3d centre;
  if (circle)
    centre = OdDbCircle::cast(entity.get())->center();
  else if (OdDbArcPtr arc = OdDbArc::cast(entity.get()))
    centre = arc->center();
  else
    return;
  auto add = [&](OdDb::OsnapMode mode, const OdGePoint3d& point) {
    list.emplace_back(mode, point, mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  };
  // Angular and arc-length dimensions take three slots: the two extension line points as ends,
  // then the centre. The ends are read from the dimension and the centre from the entity.
  if (OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::cast(dimension.get())) {
    add(OdDb::kOsModeEnd, angular->xLine1Point());
    add(OdDb::kOsModeEnd, angular->xLine2Point());
    add(OdDb::kOsModeCen, centre);
  } else if (OdDbArcDimensionPtr arcDim = OdDbArcDimension::cast(dimension.get())) {
    add(OdDb::kOsModeEnd, arcDim->xLine1Point());
    add(OdDb::kOsModeEnd, arcDim->xLine2Point());
    add(OdDb::kOsModeCen, centre);
  } else if (dimension->isKindOf(OdDbRadialDimension::desc()) || dimension->isKindOf(OdDbDiametricDimension::desc())) {
    // The empty entry holds the first slot so that the centre lands in the second. Without it the
    // centre would be associated with the wrong point of the radial or diametric dimension.
    list.emplace_back();
    add(OdDb::kOsModeCen, centre);
  } else {
    OdGePoint3d a, b;
    if (!linearEnds(dimension, a, b)) return;
    // LinearPreview starts a dimension across a circle from the points at parameters 0 and pi,
    // which are quadrants, and one across an arc from the arc's ends. The snap mode has to match
    // that.
    const OdDb::OsnapMode mode = circle ? OdDb::kOsModeQuad : OdDb::kOsModeEnd;
    add(mode, a);
    add(mode, b);
  }
}

void CKyHVCommandSmartDim::FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                                          const CAssocPointInfo& pick) {
  if (dimension.isNull() || entity.isNull()) return;
  if (entity->isKindOf(OdDbLine::desc())) {
    OdGePoint3d a, b;
    linearEnds(dimension, a, b);
    // Both points are read from the dimension and not from the line, so each entry stays with its
    // own extension line whichever way the line runs.
    list.emplace_back(OdDb::kOsModeEnd, a, pick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    list.emplace_back(OdDb::kOsModeEnd, b, pick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    return;
  }
  // An entity of another kind adds nothing, and the dimension then stays without association
  // points.
  if (isCircular(entity)) CKyCommandSmartDim::FillAssocArray(dimension, entity, list, pick.mainEntity);
}


// --- the run's placements on circles and arcs ----------------------------------------------------------

// What the placements read of a circle or an arc; anything that is not exactly a circle is read
// as an arc.
struct CKyHVCommandSmartDim::Run::Circular {
  bool circle = false;
  OdGePoint3d centre;
  double radius = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  // For a circle these are two opposite points: centre (0,0,0), radius 5 and normal Z give (5,0,0)
  // and (-5,0,0), so the distance between them is the diameter. For an arc they are its start and
  // end.
  OdGePoint3d p1, p2;
  // A circle keeps these defaults, so the radial and diametric set-up sees a full turn; an arc
  // overwrites them with its own angles.
  double startAngle = 0.0, endAngle = Oda2PI;
  // Stays false for a null entity or one that is neither exactly a circle nor an arc. The
  // placements test it before they use any other field.
  bool valid = false;

  explicit Circular(const OdDbEntityPtr& entity) {
    if (entity.isNull()) return;
    if (entity->isA() == OdDbCircle::desc()) {
      OdDbCirclePtr c = OdDbCircle::cast(entity.get());
      circle = true;
      centre = c->center();
      radius = c->radius();
      normal = c->normal();
      c->getPointAtParam(0.0, p1);
      c->getPointAtParam(OdaPI, p2);
      valid = true;
    } else if (OdDbArcPtr arc = OdDbArc::cast(entity.get())) {
      centre = arc->center();
      radius = arc->radius();
      normal = arc->normal();
      arc->getStartPoint(p1);
      arc->getEndPoint(p2);
      startAngle = arc->startAngle();
      endAngle = arc->endAngle();
      valid = true;
    }
  }
};

// One prompt of the circle-first placement: what carries over from the pass before, and the
// preview this pass shows.
struct CKyHVCommandSmartDim::Run::CircularPass {
  CircularKind kind;
  DimType lock;
  OdGePoint3d current;  // where the last pick was, on the sheet
  OdDbObjectId object;
  IKyDimensionCreationFilter* filter;
  // The preview function of the kind sets one of these two and leaves the other null; shown()
  // relies on that to choose.
  std::shared_ptr<CKyHVElasticDimTracker> wrapped;  // every kind's preview but the linear kind of an arc
  std::unique_ptr<Switching> switching;              // the linear kind of an arc
  // The pass keeps ownership, so the pointer must not be used after the pass ends. Before a
  // preview function has run it is null.
  CKyHVElasticDimTracker* shown() const { return switching ? switching->displayTracker() : wrapped.get(); }
};

// The kinds of dimension a circle or arc picked first offers, in the order of their options.
struct CKyHVCommandSmartDim::Run::CircularKindRow {
  CircularKind kind;
  // TakeCircularKeyword compares the typed answer with this text, ignoring case, and
  // CircularKeywords registers the same text, so the two cannot drift apart.
  const char* global;
  const char* display;
  // RadialPreview creates its dimension through this, because diameter and radius share that
  // function. The other preview functions name their class themselves.
  OdRxClass* (*dimensionClass)();
  bool arcOnly;        // offered for an arc only
  bool withoutFilter;  // offered without a creation filter only
  void (Run::*preview)(const Circular&, CircularPass&);
  // The angular and arc-length kinds are offered for an arc only, arc length without a filter only.
  bool offered(const Circular& c, IKyDimensionCreationFilter* filter) const {
    // A circle thus offers diameter, radius and linear; an arc adds angular, and without a filter
    // arc length as well.
    return !(arcOnly && c.circle) && !(withoutFilter && filter);
  }
};

// The row order is the order of the options at the prompt. RowOf falls back to the first row for a
// kind it does not find, so a new first row would also change that fallback.
const CKyHVCommandSmartDim::Run::CircularKindRow CKyHVCommandSmartDim::Run::kCircularKinds[] = {
    {CircularKind::kDiameter, "_Diameter", "Diameter", &OdDbDiametricDimension::desc, false, false,
     &Run::RadialPreview},
    {CircularKind::kRadius, "_Radius", "Radius", &OdDbRadialDimension::desc, false, false, &Run::RadialPreview},
    {CircularKind::kLinear, "_LInear", "LInear", &OdDbRotatedDimension::desc, false, false, &Run::LinearPreview},
    {CircularKind::kAngular, "_ANgular", "ANgular", &OdDb3PointAngularDimension::desc, true, false,
     &Run::AngularPreview},
    {CircularKind::kArcLength, "_ARclength", "ARc length", &OdDbArcDimension::desc, true, true,
     &Run::ArcLengthPreview},
};

const CKyHVCommandSmartDim::Run::CircularKindRow& CKyHVCommandSmartDim::Run::RowOf(CircularKind kind) {
  for (const CircularKindRow& row : kCircularKinds)
    if (row.kind == kind) return row;
  return kCircularKinds[0];
}

void CKyHVCommandSmartDim::Run::RadialPreview(const Circular& c, CircularPass& pass) {
  const CircularKindRow& row = RowOf(pass.kind);
  OdDbDimensionPtr dimension = OdDbDimension::cast(row.dimensionClass()->create().get());
  SetUp(dimension.get(), pass.filter);
  // The pick may lie off the circle's plane, so it is moved onto it along the Z axis of the UCS.
  // With both Z axes equal and the centre at height 0, a pick at (3,4,10) becomes (3,4,0).
  const OdGePoint3d onPlane = pass.current.project(OdGePlane(c.centre, c.normal), m_ucsMatrix.getCsZAxis());
  if (pass.kind == CircularKind::kRadius)
    CKyCommandDimDiameter::initRadialDimension(OdDbRadialDimension::cast(dimension.get()), c.centre, onPlane, c.radius,
                                               c.startAngle, c.endAngle);
  else
    CKyCommandDimDiameter::initDiametricDimension(OdDbDiametricDimension::cast(dimension.get()), c.centre, onPlane,
                                                  c.radius, c.startAngle, c.endAngle);
  pass.wrapped.reset(new CKyHVElasticDimRadialDiameterTracker(nullptr, m_document, dimension, c.centre, c.radius,
                                                              c.normal, m_document->GetActiveView(), pass.object));
}

// Across a circle, the diameter sign before the length, horizontal or vertical by the cursor; across
// an arc's ends, the switching preview, which the lock holds.
void CKyHVCommandSmartDim::Run::LinearPreview(const Circular& c, CircularPass& pass) {
  OdDbRotatedDimensionPtr rotated = NewTwoPointDimension<OdDbRotatedDimension>(c.p1, c.p2, c.p2, pass.filter);
  // Each pass builds a new dimension, so a vertical lock has to be applied again by a quarter
  // turn. Changing the kind does not clear the lock: vertical, then Radius, then LInear is
  // vertical again.
  if (pass.lock == Switching::kVertical) rotated->setRotation(rotated->rotation() + Oda::kHalfPi);
  if (c.circle) {
    // In dimension text %%c is the diameter sign and <> stands for the measured length, so a
    // circle of radius 5 reads as the sign followed by 10.
    rotated->setDimpost(OdString(L"%%c<>"));
    OdSharedPtr<OdGeCurve3d> curve(new OdGeCircArc3d(c.centre, c.normal, c.radius));
    pass.wrapped.reset(new CKyHVElasticDimLinearTracker(nullptr, m_document, rotated, false, curve,
                                                        CKyElasticDimLinearTracker::kCircle, false, 0.0,
                                                        -rotated->horizontalRotation(), OdDbObjectId()));
    return;
  }
  // The aligned and the rotated candidate measure the same two arc ends; the switching preview
  // holds both and shows one of them.
  OdDbAlignedDimensionPtr aligned = NewTwoPointDimension<OdDbAlignedDimension>(c.p1, c.p2, c.p2, pass.filter);
  pass.switching.reset(new Switching(m_document, aligned, rotated, pass.lock, false, pass.object));
  pass.switching->followCursorFromDisplay();
}

void CKyHVCommandSmartDim::Run::AngularPreview(const Circular& c, CircularPass& pass) {
  OdDb3PointAngularDimensionPtr angular = NewDimension<OdDb3PointAngularDimension>(pass.filter);
  // The centre is the vertex. Since this kind is offered for arcs alone, p1 and p2 are real arc
  // ends here; on a circle they would be opposite points.
  CKyCommandDimAngular::init3PAngularDimension(angular, c.centre, c.p1, c.p2);
  pass.wrapped.reset(new CKyHVElasticDimAngularTracker(nullptr, m_document, angular, pass.object, false));
}

void CKyHVCommandSmartDim::Run::ArcLengthPreview(const Circular& c, CircularPass& pass) {
  OdDbArcDimensionPtr arcLength = NewDimension<OdDbArcDimension>(pass.filter);
  // Unlike the angular kind, this one takes the last pick into the dimension at once, so the
  // preview starts from where the user last clicked.
  CKyCommandDimArc::initArcDimension(arcLength, c.centre, pass.current, c.p1, c.p2);
  pass.wrapped.reset(new CKyHVElasticDimArcTracker(nullptr, m_document, arcLength, pass.object));
}

// The kinds the entity offers besides the one shown, then, for the linear kind of an arc, LOck or
// Unlock.
CKyKeywordArray CKyHVCommandSmartDim::Run::CircularKeywords(const Circular& c, CircularKind kind, DimType lock,
                                                            IKyDimensionCreationFilter* filter) const {
  CKyKeywordArray keywords;
  // For an arc shown with its radius and no filter this gives Diameter, LInear, ANgular and
  // ARclength. Leaving out the current kind spares the user an option that would do nothing.
  for (const CircularKindRow& row : kCircularKinds)
    if (row.kind != kind && row.offered(c, filter))
      keywords.push_back(CKyString(row.global), tr(row.display, kCircComment));
  if (kind != CircularKind::kLinear || c.circle) return keywords;
  if (lock == Switching::kNone)
    keywords.push_back(CKyString("_LOck"), tr("LOck", kCircComment));
  else
    keywords.push_back(CKyString("_Unlock"), tr("Unlock", kCircComment));
  return keywords;
}

// A kind option changes the kind of the next pass, Lock and Unlock its lock; Lock holds what only
// the switching preview has, so elsewhere it changes nothing. Any other keyword changes nothing.
void CKyHVCommandSmartDim::Run::TakeCircularKeyword(const CKyString& keyword, const Circular& c,
                                                    IKyDimensionCreationFilter* filter, const CircularPass& pass,
                                                    CircularKind& kind, DimType& lock) const {
  // The offer is tested again here, so a kind that this entity or filter does not allow cannot be
  // reached by its name.
  for (const CircularKindRow& row : kCircularKinds)
    if (row.offered(c, filter) && keyword.equalNoCase(CKyString(row.global))) kind = row.kind;
  // The pass is still the one whose prompt was just answered, so the lock takes the type on
  // display at that moment. The next pass hands it to its new switching preview.
  if (keyword.equalNoCase(CKyString("_LOCK")) && pass.switching) lock = pass.switching->GetCurrentType();
  if (keyword.equalNoCase(CKyString("_UNLOCK"))) lock = Switching::kNone;
}

// Each turn of the loop is one prompt: it builds a fresh preview from kind, lock and current
// point, asks, and lets SecondPick decide what the answer means. Those three values and the factor
// are what carries over between turns. The loop ends on a cancel, a result to pass on, a dimension
// handed over by another placement, or an accepted preview.
int CKyHVCommandSmartDim::Run::DoDimCircular(OdDbEntityPtr circular, CAssocPointInfo& pick, CAssocPointInfoArray& list,
                                             OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                             IKyDimensionCreationFilter* filter) {
  const Circular first(circular);
  if (!first.valid) return kResultError;
  // Declared outside the loop, so the measured object stays announced over all prompts and is
  // released on each way out.
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(pick.mainEntity), m_database);
  // A circle starts with its diameter and an arc with its radius; the options can change that
  // afterwards.
  CircularKind kind = first.circle ? CircularKind::kDiameter : CircularKind::kRadius;
  DimType lock = Switching::kNone;
  OdGePoint3d current = pick.point;
  Against against;
  against.piece = circular;
  against.pick = &pick;
  for (;;) {
    const Circular c(circular);
    // The values follow the field order of CircularPass. Both previews start null, and the preview
    // function called next fills in one of them.
    CircularPass pass{kind, lock, current, object, filter, nullptr, nullptr};
    (this->*RowOf(kind).preview)(c, pass);
    CKyHVElasticDimTracker* shown = pass.shown();
    const CKyKeywordArray keywords = CircularKeywords(c, kind, lock, filter);
    m_io->SetKeywords(0, keywords);
    const CKyString prompt = Prompt("Specify dimension position, another entity or point");
    const OdDbDimensionPtr previewed = shown->getDimension();
    // The factor scales lengths, and an angle does not scale, so angular dimensions are left out.
    // It is set on each new preview because the last pick may have changed it.
    if (!previewed->isKindOf(OdDb3PointAngularDimension::desc()) &&
        !previewed->isKindOf(OdDb2LineAngularDimension::desc()))
      CKyDimensionCalculator::SetDimLFAC(previewed.get(), factor);
    OdDbObjectIdArray ids;
    if (!object.isNull()) ids.push_back(object);
    CKyDimRailTracker rail(previewed, ids, previewed->dimtoh());
    // The list holds bare pointers, so the rail and the pass that owns the preview must outlive
    // the prompt; both live until the end of this turn.
    std::vector<CKyTracker*> trackers;
    if (pass.switching) trackers.push_back(shown);
    trackers.push_back(&rail);
    trackers.push_back(shown);
    boxesBeforePrompt(m_database);

    Pick second = PickAt(prompt, keywords, nullptr, current, factor, shown, &trackers, against);
    if (second.kind == Pick::Kind::kCancel) return kResultCancel;
    // A pick refused as the same entity leaves the factor and the current point as they were.
    if (second.kind != Pick::Kind::kSame) {
      factor = second.factor;
      // An answer without a click, such as an option, keeps the earlier point, so the next preview
      // is built from the last real pick.
      if (second.clicked) current = second.point;
    }
    const Next next = SecondPick(second, Side{Pick::Kind::kCircular, circular, &pick}, list, result, factor, filter);
    // SecondPick received list and result by reference, so the other placement has already filled
    // them and adding this preview's association points would mix two dimensions.
    if (next == Next::kHandedOver) return kResultNormal;
    if (next == Next::kEnd) return second.result;
    if (next == Next::kKeyword) {
      TakeCircularKeyword(second.keyword, c, filter, pass, kind, lock);
      continue;
    }
    // The next turn keeps kind and lock but builds its preview with the factor and point just
    // taken.
    if (next == Next::kAgain) continue;
    // Here the preview is moved to the pick first; otherwise it is accepted where it stands.
    if (next == Next::kPlaceAtPick) shown->placePreviewAt(current);
    // The association points are read from the accepted dimension, so result has to be set before
    // the array is filled.
    result = Accepted(shown->getDimension());
    m_cmd.FillAssocArray(result, circular, list, pick);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::Run::DoDimLineCircular(OdDbEntityPtr line, CAssocPointInfo& linePick, OdDbEntityPtr circular,
                                                 CAssocPointInfo& circlePick, CAssocPointInfoArray& list,
                                                 OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                                 IKyDimensionCreationFilter* filter) {
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  const Circular c(circular);
  if (segment.isNull() || !c.valid) return kResultError;
  // The dimension runs from the line's start point to the centre, so the radius plays no part. Its
  // dimension line starts out through the centre until the cursor moves it.
  OdDbRotatedDimensionPtr rotated = SquareToLine(segment->startPoint(), c.centre, line, filter);
  rotated->setDimLinePoint(c.centre);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(circlePick.mainEntity), m_database);
  // The first extension line follows the line end nearer the cursor; the centre stays.
  const int r = PlaceBetweenEntities(rotated, line, OdDbEntityPtr(), factor, object, result);
  // The line goes first and the circle second, in the order of the dimension's two points. A pick
  // without a snap mode is entered as an end for the line and as a centre for the circle or arc.
  if (r == kResultNormal) m_cmd.FillAssocArray(result, line, circular, list, linePick, circlePick);
  return r;
}

// Measures from centre to centre, whatever the radii. With centres at (0,0) and (30,40), an
// aligned dimension reads 50, a horizontal one 30 and a vertical one 40.
int CKyHVCommandSmartDim::Run::DoDimCircularCircular(OdDbEntityPtr first, CAssocPointInfo& firstPick,
                                                     OdDbEntityPtr second, CAssocPointInfo& secondPick,
                                                     CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                                                     double factor, const OdDbObjectId& object,
                                                     IKyDimensionCreationFilter* filter) {
  const Circular a(first), b(second);
  // Both entities are checked before the guard and the prompt, so an unsuitable pair ends without
  // asking the user anything.
  if (!a.valid || !b.valid) return kResultError;
  TwoPoints two = Candidates(a.centre, b.centre, filter);
  AssocObjectIdGuard guard(object, m_cmd.GetViewport(secondPick.mainEntity), m_database);
  const int r = PlaceSwitching(two, factor, object, true, result);
  // Filled on success alone, so after a cancel this placement adds no association points for a
  // dimension that does not exist.
  if (r == kResultNormal) m_cmd.FillAssocArray(result, first, second, list, firstPick, secondPick);
  return r;
}
