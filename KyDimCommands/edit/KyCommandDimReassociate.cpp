/*
 * Ties existing dimensions and leaders to geometry, one object after another. SelectDimensions
 * gathers the ids, and Execute hands each opened object to the Do method of its kind. That method
 * seeds a point list with the present definition points and lets SelectPointsA (point prompts),
 * SelectPointsB (a curve pick) or SelectPoints_2LineAngular (two line picks) replace points and
 * fill association records. The GetDimPoints methods turn a picked entity into such points and
 * records. Dependent points are then computed from old and new positions together, so they must be
 * ready before the setters overwrite the old ones; the records are written last.
 */
#include "KyCommandDimReassociate.h"
#include "KyDimReAssocVertexTracker.h"
#include "KyDimMemberTable.h"
#include "KyDimPickOffer.h"
#include "KyCommandContext.h"
#include "KyConstraintUtils.h"
#include "KyCurvesHelper.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include "KySelectionSet.h"
#include "KySystemServices.h"
#include "KyUserIO.h"
#include "Db2LineAngularDimension.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db3PointAngularDimension.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbArcDimension.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbDiametricDimension.h"
#include "DbLeader.h"
#include "DbLine.h"
#include "DbOrdinateDimension.h"
#include "DbPolyline.h"
#include "DbRadialDimension.h"
#include "DbRadialDimensionLarge.h"
#include "DbRotatedDimension.h"
#include "Ge/GeLineSeg3d.h"
#include "Ge/GePlane.h"
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kContext = "CKyCommandDimReassociate";
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNameComment = "Command Name: Needs to be unique and all uppercase.";
CKyString tr(const char* text) { return QCoreApplication::translate(kContext, text); }
CKyString trOption(const char* text) { return QCoreApplication::translate(kContext, text, kOptionComment); }

typedef CKyDimensionCalculator::CAssocPointInfo PointInfo;
typedef CKyDimensionCalculator::CAssocEntityInfo EntityInfo;
typedef CKyCommandDimReassociate::PromptList PromptList;
typedef CKyCommandDimReassociate::ClassList ClassList;

// The host's selection mode of the dimension selection, handed over unchanged.
constexpr int kSelectionMode = 1;
// The host's highlighting setting that asks for the object being worked on to be highlighted.
constexpr OdInt16 kHighlightOn = 1;
constexpr int kHighlightFlag = 2;
constexpr double kFullCircle = 6.283185307179586;

void show(CKyCommandContext* context, const CKyString& text) {
  if (CKyUserIO* io = GetKyUserIO(context)) io->ShowMessage(text);
}

// A point counts as related only if its record leads to an entity. A freely picked point and the
// empty placeholder record of a skipped prompt both fail this test.
bool onGeometry(const PointInfo& info) { return !CKyCommandAbstractDim::leafId(info).isNull(); }

OdDb::OsnapMode snapOf(CKyOsnapPoint::OsnapMode mode) { return CKyOsnapPoint::ConvertOsnapMode(mode); }

// Builds a record with a single entity; the second one, which an intersection would need, stays
// empty.
PointInfo recordOn(const EntityInfo& entity, const OdGePoint3d& point, CKyOsnapPoint::OsnapMode mode) {
  return PointInfo(snapOf(mode), point, entity, EntityInfo(), OdGePoint3d(), -2);
}

// Falls back to the identity matrix, so without a document or point manager world and user
// coordinates coincide.
OdGeMatrix3d worldToUcsOf(CKyCommandContext* context) {
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  return document && document->GetInputPointManager() ? document->GetInputPointManager()->GetUcsMatrix()
                                                       : OdGeMatrix3d();
}

// Does nothing unless the host's highlight setting is on. Switching on passes the flag as the
// first mask and 0 as the second; switching off swaps the two, so both calls must use the same
// flag.
void highlight(CKyDocument* document, const OdDbObjectId& id, bool on) {
  CKySystemServices* services = GetKySystemServices();
  if (!services || !services->GetHostAppServices() || services->GetHostAppServices()->GetHighlight() != kHighlightOn)
    return;
  CKyDatabase* db = document ? document->GetDatabase() : nullptr;
  CKyHighlightManager* manager = db ? db->GetHighlightManager() : nullptr;
  if (!manager) return;
  OdDbObjectIdArray ids;
  ids.append(id);
  manager->ChangeHighlight(ids, on ? kHighlightFlag : 0, on ? 0 : kHighlightFlag);
}

// A 2D polyline vertex stands for its polyline, so the association follows the whole polyline.
void vertexToPolyline(EntityInfo& entity) {
  if (entity.path.isEmpty()) return;
  // Only the last path id is exchanged. The containers before it, the subentity id and the
  // transform stay as the pick left them.
  OdDbObjectPtr leaf = entity.path.last().openObject();
  if (!leaf.isNull() && leaf->isKindOf(OdDb2dVertex::desc())) entity.path.last() = leaf->ownerId();
}

// Derived classes match too, since the test is isKindOf. An object that does not open matches no
// class.
bool isOneOf(const OdDbObjectId& id, const ClassList& classes) {
  OdDbObjectPtr object = id.openObject();
  if (object.isNull()) return false;
  for (OdRxClass* c : classes)
    if (object->isKindOf(c)) return true;
  return false;
}

// The offer of a picked entity; a copy of the record, since the offer may name the piece picked.
CKyDimPickOffer offerOf(const EntityInfo& entity, const OdGePoint3d& pick, EntityInfo& named,
                        CKyCommandContext* context) {
  // The offer is made on the copy and may alter it, so callers have to build their records from
  // named and not from the entity they passed in.
  named = entity;
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  return CKyDimPickOffer::at(named, pick, CKyDimPickOffer::viewDirection(document, named));
}

// The direction a rotated dimension measures along, in its own plane.
OdGeVector3d rotatedDirection(const OdDbRotatedDimension* dim) {
  // A zero normal is taken as Z. The rotation is measured from the arbitrary X axis of the normal:
  // with normal Z and rotation pi/2 the result is (0,1,0).
  OdGeVector3d n = dim->normal();
  if (n.isZeroLength()) n = OdGeVector3d::kZAxis;
  n.normalize();
  const OdGeVector3d x = odgeArbitraryXAxis(n), y = n.crossProduct(x);
  return x * std::cos(dim->rotation()) + y * std::sin(dim->rotation());
}

// The counter-clockwise angle about n from a to b, in [0, 2 pi).
double sweepAbout(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& n) {
  // The cross product's part along n gives the signed sine and the dot product the cosine, both
  // scaled by the same lengths, so a and b need not be unit vectors. n must be one, and both
  // vectors should lie square to it. From X to -Y about Z, atan2(-1, 0) is -pi/2, which becomes 3
  // pi/2.
  const double angle = std::atan2(a.crossProduct(b).dotProduct(n), a.dotProduct(b));
  return angle < 0.0 ? angle + kFullCircle : angle;
}

// The compound-object transform of a record's entity, after the record's own transform.
OdGeMatrix3d curveTransformOf(const EntityInfo& entity) {
  // Starts as the identity and stays so if the entity does not open or has no compound transform.
  // In the product it acts on a point first and the record's transform second.
  OdGeMatrix3d compound;
  OdDbEntityPtr leaf = entity.path.isEmpty() ? OdDbEntityPtr() : odOpen<OdDbEntity>(entity.path.last());
  if (!leaf.isNull()) leaf->getCompoundObjectTransform(compound);
  return entity.transform * compound;
}

OdDbObjectId curveIdOf(const EntityInfo& entity) {
  // The curve reached through the full path is preferred. If it does not open or has no id of its
  // own, the last id of the path stands in; an empty path gives a null id.
  OdDbEntityPtr curve = EntityInfo::subentPtr(entity.asFullPath(), OdDb::kForRead, false);
  if (!curve.isNull() && !curve->objectId().isNull()) return curve->objectId();
  return entity.path.isEmpty() ? OdDbObjectId() : entity.path.last();
}

}  // namespace

CKyCommandDimReassociate::CKyCommandDimReassociate() { SetFlags(2); }

CKyCommandDimReassociate::~CKyCommandDimReassociate() = default;

const OdString CKyCommandDimReassociate::globalName() const {
  return OdString(kyDimMemberRowOf<CKyCommandDimReassociate>().globalName);
}

const OdString CKyCommandDimReassociate::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "RELATEDIMENSION", kNameComment));
}

int CKyCommandDimReassociate::GetHelpId() const { return kyDimMemberRowOf<CKyCommandDimReassociate>().helpTopic; }

// --- the command ----------------------------------------------------------------------------------------

int CKyCommandDimReassociate::Execute(CKyCommandContext* context) {
  OdDbObjectIdArray ids;
  const int rc = SelectDimensions(context, ids);
  // Enter at the selection comes back as kResultNormal with no ids, so the loop below runs zero
  // times.
  if (rc != kResultNormal) return rc;
  CKyDocument* document = context->GetDocument();
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForWrite) != eOk || object.isNull()) {
      // An object that cannot be changed (erased meanwhile, open elsewhere) is passed over.
      show(context, tr("Dimension not reassociated."));
      continue;
    }
    // The matching call after the try block switches the highlight off. As OdError is caught in
    // between, it is reached on that failure as well.
    highlight(document, id, true);
    try {
      // The first matching class decides. The value a Do method returns is not used here: whatever
      // it is, the loop goes on to the next object, and messages to the user have to come from the
      // method itself.
      if (object->isKindOf(OdDbRotatedDimension::desc()))
        DoRotated(context, OdDbRotatedDimension::cast(object.get()));
      else if (object->isKindOf(OdDbAlignedDimension::desc()))
        DoAligned(context, OdDbAlignedDimension::cast(object.get()));
      else if (object->isKindOf(OdDb3PointAngularDimension::desc()))
        Do3PointAngular(context, OdDb3PointAngularDimension::cast(object.get()));
      else if (object->isKindOf(OdDb2LineAngularDimension::desc()))
        Do2LineAngular(context, OdDb2LineAngularDimension::cast(object.get()));
      else if (object->isKindOf(OdDbDiametricDimension::desc()))
        DoDiametric(context, OdDbDiametricDimension::cast(object.get()));
      else if (object->isKindOf(OdDbOrdinateDimension::desc()))
        DoOrdinate(context, OdDbOrdinateDimension::cast(object.get()));
      else if (object->isKindOf(OdDbRadialDimensionLarge::desc()))
        DoRadialLarge(context, OdDbRadialDimensionLarge::cast(object.get()));
      else if (object->isKindOf(OdDbRadialDimension::desc()))
        DoRadial(context, OdDbRadialDimension::cast(object.get()));
      else if (object->isKindOf(OdDbLeader::desc()))
        DoLeader(context, OdDbLeader::cast(object.get()));
      else if (object->isKindOf(OdDbArcDimension::desc()))
        DoArc(context, OdDbArcDimension::cast(object.get()));
    } catch (const OdError& error) {
      // What was written before the error stays; the user learns why the rest was not.
      show(context, CKyString(QCoreApplication::translate(kContext, "Dimension not reassociated: %1")
                                  .arg(CKyString(error.description()).qstring())));
    }
    highlight(document, id, false);
  }
  return kResultNormal;
}

int CKyCommandDimReassociate::SelectDimensions(CKyCommandContext* context, OdDbObjectIdArray& ids) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io) return kResultError;
  std::unique_ptr<CKySelectionSet> set(CreateKySelectionSet(context));
  if (!set) return kResultError;
  // These are the same ten classes that Execute has a branch for. A kind added here without a
  // branch could be selected but would pass through without any prompt.
  for (OdRxClass* c : {OdDbRotatedDimension::desc(), OdDbAlignedDimension::desc(), OdDb3PointAngularDimension::desc(),
                       OdDbArcDimension::desc(), OdDb2LineAngularDimension::desc(), OdDbOrdinateDimension::desc(),
                       OdDbRadialDimension::desc(), OdDbDiametricDimension::desc(), OdDbLeader::desc(),
                       OdDbRadialDimensionLarge::desc()})
    set->AddClassFilter(c);
  io->SetKeywords(0, CKyKeywordArray());
  const int rc =
      io->SSGet(kSelectionMode, set.get(), CKyUserIO::kSelectionFlags, io->BuildPrompt(tr("Specify dimension(s)")),
                CKyString(), nullptr, nullptr, 0, CKyUserIO::kPickFlags, nullptr);
  // The filters are dropped before the result is tested, so the set carries none on either way
  // out.
  set->ClearClassFilters();
  if (rc == kResultNormal) {
    // Dynamic constraint dimensions are the host's; its constraint filter leaves them out.
    OdDbObjectIdArray picked = set->GetObjectIds();
    if (CKyConstraintUtils* constraints = GetConstraintUtils())
      if (CKyConstraintFilter* filter = constraints->GetConstraintFilter())
        picked = filter->FilterObjects(picked, io, false);
    // Appends to the caller's list without emptying it first.
    ids.append(picked);
    return kResultNormal;
  }
  set->Clear();
  // Enter counts as a successful selection of nothing; a cancel or an error is handed on.
  return rc == kResultNone ? kResultNormal : rc;
}

// --- relate by kind ----------------------------------------------------------------------------------------

namespace {

// The global name must stay the one GetAssocDataA compares with, which ignores case. The user sees
// only the translated text.
CKyKeywordArray selectKeyword() {
  CKyKeywordArray keywords;
  keywords.push_back(CKyKeyword{CKyString("_Select"), trOption("Specify entity")});
  return keywords;
}

// Pairs of points tested for one space; false (with the message) when a pair on geometry is split.
bool sameSpace(CKyCommandContext* context, const CKyCommandAbstractDim::CAssocPointInfoArray& assoc,
               std::initializer_list<std::pair<int, int>> pairs) {
  for (const auto& pair : pairs) {
    // An index beyond the list is skipped, so a short list passes instead of being read out of
    // bounds.
    if (pair.first >= static_cast<int>(assoc.size()) || pair.second >= static_cast<int>(assoc.size())) continue;
    const PointInfo& a = assoc[pair.first];
    const PointInfo& b = assoc[pair.second];
    // Only two related points can conflict. A free point has no space of its own to compare, so a
    // pair with one passes.
    if (onGeometry(a) && onGeometry(b) && !CKyDimensionCalculator::IsSameSpace(a, b)) {
      show(context, tr("Dimension not reassociated."));
      return false;
    }
  }
  return true;
}

// Shared way out for a calculation that gave no result. Callers use it before their first setter,
// so the dimension is still as it was.
int failed(CKyCommandContext* context) {
  show(context, tr("Dimension not reassociated."));
  return kResultError;
}

}  // namespace

// Common first half of the rotated and aligned kinds. On kResultNormal, points holds two
// positions, each either newly given or the old one, and assoc holds the records. A pair split
// between two spaces gets its message in sameSpace and is then reported as kNothingToDo, which
// makes the callers stop without writing.
int CKyCommandDimReassociate::SelectXLinePoints(CKyCommandContext* context, OdSmartPtr<OdDbDimension> dim,
                                                const OdGePoint3d& xLine1, const OdGePoint3d& xLine2,
                                                PointList& points, CAssocPointInfoArray& assoc, double& factor) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  const PromptList prompts{tr("Specify first extension line position"), tr("Specify second extension line position")};
  // Seeding with the present positions does two jobs: the prompts mark the point being replaced,
  // and a point skipped with Enter keeps its value.
  points.append(xLine1);
  points.append(xLine2);
  const int rc = SelectPointsA(assoc, points, factor, context, prompts, selectKeyword(), tr("Enter for next"),
                               tr("Specify entity"), dim, w2u);
  if (rc != kResultNormal) return rc;
  if (!sameSpace(context, assoc, {{0, 1}})) return kNothingToDo;
  // A viewport's factor is kept only when both ends are on geometry. With one free end, 0 is
  // written to the dimension even if the other end was picked through a viewport.
  if (assoc.size() < 2 || !onGeometry(assoc[0]) || !onGeometry(assoc[1])) factor = 0.0;
  return kResultNormal;
}

namespace {

// Writes the results for both linear kinds. The old extension points are lost here, so dimLine
// must have been computed from them beforehand.
template <class Dim>
void moveXLinePoints(Dim* dim, const CKyCommandDimReassociate::PointList& points, const OdGePoint3d& dimLine, double factor,
                     const CKyCommandAbstractDim::CAssocPointInfoArray& assoc) {
  CKyDimensionCalculator::SetDimLFAC(dim, factor);
  dim->setXLine1Point(points[0]);
  dim->setXLine2Point(points[1]);
  dim->setDimLinePoint(dimLine);
  CKyCommandAbstractDim::writeDimAssoc(dim, assoc);
}

}  // namespace

int CKyCommandDimReassociate::DoRotated(CKyCommandContext* context, OdSmartPtr<OdDbRotatedDimension> dim) {
  PointList points;
  CAssocPointInfoArray assoc;
  double factor = 0.0;
  // Works in three stages: picking, computing the dimension line point, writing. A skipped or
  // split pick ends as a success with nothing changed.
  const int rc = SelectXLinePoints(context, dim, dim->xLine1Point(), dim->xLine2Point(), points, assoc, factor);
  if (rc == kNothingToDo) return kResultNormal;
  if (rc != kResultNormal) return rc;
  // Everything is computed before anything is written, so a relate that fails changes nothing.
  OdGePlane plane;
  OdDb::Planarity planarity;
  // The plane is needed only for the calculation that follows; without one the relate is given up
  // with a message.
  if (dim->getPlane(plane, planarity) != eOk) return failed(context);
  OdGePoint3d dimLine;
  // Old points come from the dimension and new ones from the list, side by side. Moving this below
  // moveXLinePoints would make both pairs equal and lose the old placement the line is derived
  // from.
  if (!CKyDimensionCalculator::calcRotatedDimLinePoint(plane, dim->xLine1Point(), dim->xLine2Point(),
                                                       dim->dimLinePoint(), points[0], points[1], dim->rotation(),
                                                       dim->oblique(), dimLine))
    return failed(context);
  moveXLinePoints(dim.get(), points, dimLine, factor, assoc);
  return kResultNormal;
}

// Same stages as DoRotated. The calculation takes the normal in place of a plane, rotation and
// oblique angle, because an aligned dimension gets its direction from its two points.
int CKyCommandDimReassociate::DoAligned(CKyCommandContext* context, OdSmartPtr<OdDbAlignedDimension> dim) {
  PointList points;
  CAssocPointInfoArray assoc;
  double factor = 0.0;
  const int rc = SelectXLinePoints(context, dim, dim->xLine1Point(), dim->xLine2Point(), points, assoc, factor);
  if (rc == kNothingToDo) return kResultNormal;
  if (rc != kResultNormal) return rc;
  OdGePoint3d dimLine;
  if (!CKyDimensionCalculator::calcAlignedDimLinePoint(dim->xLine1Point(), dim->xLine2Point(), dim->dimLinePoint(),
                                                       points[0], points[1], dim->normal(), dimLine))
    return failed(context);
  moveXLinePoints(dim.get(), points, dimLine, factor, assoc);
  return kResultNormal;
}

// Places the arc point halfway between the new legs, on the same side of them as before and at the
// old distance from the vertex. Example about Z: vertex (0,0), legs along X and Y, arc point
// (-1,-1). It lies at 225 degrees, outside the 90 degree sweep, so with unchanged legs the result
// is half of the remaining 270 degrees clockwise, at -135 degrees and distance 1.414, which is
// (-1,-1) again.
OdGePoint3d CKyCommandDimReassociate::arcPointKeepingSide(const OdGePoint3d& oldVertex, const OdGePoint3d& oldStart,
                                                          const OdGePoint3d& oldEnd, const OdGePoint3d& oldArcPoint,
                                                          const OdGePoint3d& vertex, const OdGePoint3d& start,
                                                          const OdGePoint3d& end, const OdGeVector3d& normal) {
  OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  // Measured in space before any projection; this distance is carried over unchanged, however far
  // apart the new legs are.
  const double radius = oldVertex.distanceTo(oldArcPoint);
  // Projecting along the normal removes height differences, which would otherwise distort the
  // angles compared below.
  const OdGeVector3d a0 = (oldStart - oldVertex).orthoProject(n), b0 = (oldEnd - oldVertex).orthoProject(n);
  const OdGeVector3d p0 = (oldArcPoint - oldVertex).orthoProject(n);
  // Whether the old arc point lay in the counter-clockwise sweep from the first leg to the second.
  bool counterClockwise = true;
  // Both sweeps start at the first leg, so the arc point is between the legs exactly when its
  // sweep is not the larger one. With a degenerate old leg or arc point the comparison means
  // nothing and the counter-clockwise side is assumed.
  if (!a0.isZeroLength() && !b0.isZeroLength() && !p0.isZeroLength())
    counterClockwise = sweepAbout(a0, p0, n) <= sweepAbout(a0, b0, n);
  const OdGeVector3d a = (start - vertex).orthoProject(n), b = (end - vertex).orthoProject(n);
  // If a new leg has no direction, there is nothing to halve. The old offset is then carried to
  // the new vertex, or the vertex itself is returned if that offset is zero too.
  if (a.isZeroLength() || b.isZeroLength()) return vertex + (p0.isZeroLength() ? OdGeVector3d() : p0);
  const double sweep = sweepAbout(a, b, n);
  // For a sweep of pi/2 this gives pi/4 on the counter-clockwise side and -3 pi/4 on the other.
  // The two results differ by pi, so they point in opposite directions.
  const double half = counterClockwise ? sweep / 2.0 : -(kFullCircle - sweep) / 2.0;
  OdGeVector3d d = a.normal();
  d.rotateBy(half, n);
  return vertex + d * radius;
}

// Asks for vertex, start and end, or takes all three from one arc or circle. The points list keeps
// that prompt order throughout; only the records are rearranged at the end.
int CKyCommandDimReassociate::Do3PointAngular(CKyCommandContext* context, OdSmartPtr<OdDb3PointAngularDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  const PromptList prompts{tr("Specify angle vertex"), tr("Specify angle start point"), tr("Specify angle end point")};
  PointList points;
  // The order must match the prompts, since SelectPointsA pairs prompt i with point i.
  points.append(dim->centerPoint());
  points.append(dim->xLine1Point());
  points.append(dim->xLine2Point());
  CAssocPointInfoArray assoc;
  double factor = 0.0;
  const int rc = SelectPointsA(assoc, points, factor, context, prompts, selectKeyword(), tr("Enter for next"),
                               tr("Specify arc or circle"), dim, w2u);
  if (rc == kNothingToDo) return kResultNormal;
  if (rc != kResultNormal) return rc;
  // Each pair is tested, because a free vertex would otherwise hide two legs that lie in different
  // spaces.
  if (!sameSpace(context, assoc, {{0, 1}, {0, 2}, {1, 2}})) return kResultNormal;
  // Uses the old vertex, legs and arc point, and therefore has to run before the four setters.
  const OdGePoint3d arcPoint = arcPointKeepingSide(dim->centerPoint(), dim->xLine1Point(), dim->xLine2Point(),
                                                   dim->arcPoint(), points[0], points[1], points[2], dim->normal());
  dim->setCenterPoint(points[0]);
  dim->setXLine1Point(points[1]);
  dim->setXLine2Point(points[2]);
  dim->setArcPoint(arcPoint);
  // Guarantees that the three indices read next exist; missing records become empty ones.
  assoc.resize(3);
  // The association stores the legs first and the vertex last, so records gathered as vertex,
  // start, end are written as start, end, vertex.
  writeDimAssoc(dim, CAssocPointInfoArray{assoc[1], assoc[2], assoc[0]});
  return kResultNormal;
}

// Replaces the two measured lines. The list holds start and end of the first line in slots 0 and 1
// and those of the second in slots 2 and 3, and the records use the same layout.
int CKyCommandDimReassociate::Do2LineAngular(CKyCommandContext* context, OdSmartPtr<OdDb2LineAngularDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  const PromptList prompts{tr("Specify first line"), tr("Specify second line")};
  const ClassList classes{OdDbLine::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDb2dVertex::desc()};
  PointList points;
  points.append(dim->xLine1Start());
  points.append(dim->xLine1End());
  points.append(dim->xLine2Start());
  points.append(dim->xLine2End());
  CAssocPointInfoArray assoc(4);
  double factor = 0.0;
  const int rc = SelectPoints_2LineAngular(assoc, points, factor, context, prompts, dim, w2u, classes,
                                           tr("Entity selected is not a Line."));
  // kUnchanged speaks for the second line alone. If the first line was picked and the second
  // skipped, work goes on with the old second line and empty records for it; only when neither was
  // picked is there nothing to write.
  if (rc == kUnchanged && !onGeometry(assoc[0]) && !onGeometry(assoc[1])) return kResultNormal;
  if (rc != kResultNormal && rc != kUnchanged) return rc;
  // One pair is enough, because the two records of a line come from the same entity: slot 0 stands
  // for the first line and slot 3 for the second.
  if (!sameSpace(context, assoc, {{0, 3}})) return kResultNormal;
  OdGePoint3d arcPoint, second;
  // Gets the old lines from the dimension and the new ones from the list, together with the old
  // arc point and text position, so it must precede the setters.
  CKyDimensionCalculator::calc2LineAngularDimLinePoint(dim->xLine1Start(), dim->xLine1End(), dim->xLine2Start(),
                                                       dim->xLine2End(), points[0], points[1], points[2], points[3],
                                                       dim->arcPoint(), dim->textPosition(), arcPoint, second,
                                                       dim->normal());
  dim->setXLine1Start(points[0]);
  dim->setXLine1End(points[1]);
  dim->setXLine2Start(points[2]);
  dim->setXLine2End(points[3]);
  dim->setArcPoint(arcPoint);
  writeDimAssoc(dim, assoc);
  return kResultNormal;
}

namespace {

// The polyline classes are included because one of their segments can be an arc. Whether the
// picked segment really is one is decided later, by the kind of the offer.
ClassList arcOrCircleClasses() {
  return ClassList{OdDbCircle::desc(), OdDbArc::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                   OdDb2dVertex::desc()};
}
// Circles are left out for the jogged and arc length kinds. GetAssocDataB then refuses a circle
// with the caller's message and the prompt is repeated.
ClassList arcSegmentClasses() {
  return ClassList{OdDbArc::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDb2dVertex::desc()};
}

}  // namespace

// Moves the dimension to the picked circle or arc. Enter leaves it as it was; otherwise chord
// points and text are worked out from the curve and written together with the extension arc angles
// and the centre's record.
int CKyCommandDimReassociate::DoDiametric(CKyCommandContext* context, OdSmartPtr<OdDbDiametricDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  // A diametric dimension stores no centre, so it is taken as the middle of the two chord points:
  // (0,0) and (10,0) give (5,0). It serves as the marker of the prompt and as the old centre in
  // the calculation.
  const OdGePoint3d oldCenter = dim->chordPoint() + (dim->farChordPoint() - dim->chordPoint()) * 0.5;
  PointList points;
  points.append(oldCenter);
  CAssocPointInfoArray assoc(2);
  double factor = 0.0, startAngle = 0.0, endAngle = kFullCircle;
  const int rc = SelectPointsB(assoc, points, factor, startAngle, endAngle, context, tr("Specify arc or circle"), dim,
                               w2u, arcOrCircleClasses(), tr("Entity selected is not an Arc or Circle."));
  if (rc == kUnchanged) return kResultNormal;
  if (rc != kResultNormal) return rc;
  OdGePoint3d chord, farChord, text;
  // The record in slot 1 is the one on the picked curve; slot 0 stays empty for the radial kinds.
  // The record's entity supplies both the curve and the transform that places it where the drawing
  // shows it.
  if (!CKyDimensionCalculator::calcRadDiaDimParams(curveIdOf(assoc[1].mainEntity), curveTransformOf(assoc[1].mainEntity),
                                                   oldCenter, dim->chordPoint(), dim->textPosition(), points[0], chord,
                                                   farChord, text))
    return failed(context);
  CKyDimensionCalculator::SetDimLFAC(dim.get(), factor);
  dim->setChordPoint(chord);
  dim->setFarChordPoint(farChord);
  dim->setTextPosition(text);
  dim->setExtArcStartAngle(startAngle);
  dim->setExtArcEndAngle(endAngle);
  writeDimAssoc(dim, assoc);
  return kResultNormal;
}

// Relates the feature point only. As it is the single prompt, skipping it makes SelectPointsA
// return kNothingToDo and the dimension stays as it is.
int CKyCommandDimReassociate::DoOrdinate(CKyCommandContext* context, OdSmartPtr<OdDbOrdinateDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  const PromptList prompts{tr("Specify feature position")};
  PointList points;
  points.append(dim->definingPoint());
  CAssocPointInfoArray assoc;
  double factor = 0.0;
  // No Select keyword is offered, and so the entity prompt can stay empty: GetAssocDataA uses it
  // only after Select.
  const int rc = SelectPointsA(assoc, points, factor, context, prompts, CKyKeywordArray(), CKyString(), CKyString(),
                               dim, w2u);
  if (rc == kNothingToDo) return kResultNormal;
  if (rc != kResultNormal) return rc;
  CKyDimensionCalculator::SetDimLFAC(dim.get(), factor);
  dim->setDefiningPoint(points[0]);
  // The feature point takes the second slot; the first keeps the origin's reference.
  assoc.resize(1);
  writeDimAssoc(dim, CAssocPointInfoArray{PointInfo(), assoc[0]});
  return kResultNormal;
}

// As for a radius, but a jogged dimension also has an override centre and a jog point, which have
// to follow the curve. Only arcs and polyline arc segments are accepted.
int CKyCommandDimReassociate::DoRadialLarge(CKyCommandContext* context, OdSmartPtr<OdDbRadialDimensionLarge> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  PointList points;
  points.append(dim->center());
  CAssocPointInfoArray assoc(2);
  double factor = 0.0, startAngle = 0.0, endAngle = kFullCircle;
  const int rc = SelectPointsB(assoc, points, factor, startAngle, endAngle, context,
                               tr("Specify arc or polyline arc segment"), dim, w2u, arcSegmentClasses(),
                               tr("Entity selected is not an Arc or PolyLine Arc segment."));
  if (rc == kUnchanged) return kResultNormal;
  if (rc != kResultNormal) return rc;
  OdGePoint3d chord, text, overrideCenter, jog;
  // Takes the complete old layout from the dimension along with the new centre, and returns chord
  // point, text, override centre and jog point in one go. It must therefore come before the first
  // setter.
  if (!CKyDimensionCalculator::calcJoggedDimParams(curveIdOf(assoc[1].mainEntity), curveTransformOf(assoc[1].mainEntity),
                                                   dim->jogAngle(), dim->center(), dim->chordPoint(),
                                                   dim->textPosition(), dim->overrideCenter(), dim->jogPoint(),
                                                   points[0], chord, text, overrideCenter, jog))
    return failed(context);
  CKyDimensionCalculator::SetDimLFAC(dim.get(), factor);
  dim->setCenter(points[0]);
  dim->setChordPoint(chord);
  dim->setTextPosition(text);
  dim->setOverrideCenter(overrideCenter);
  dim->setJogPoint(jog);
  dim->setExtArcStartAngle(startAngle);
  dim->setExtArcEndAngle(endAngle);
  writeDimAssoc(dim, assoc);
  return kResultNormal;
}

// Same course as DoDiametric, except that the old centre is read directly from the dimension and
// the new one is written back to it.
int CKyCommandDimReassociate::DoRadial(CKyCommandContext* context, OdSmartPtr<OdDbRadialDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  PointList points;
  points.append(dim->center());
  CAssocPointInfoArray assoc(2);
  double factor = 0.0, startAngle = 0.0, endAngle = kFullCircle;
  const int rc = SelectPointsB(assoc, points, factor, startAngle, endAngle, context, tr("Specify arc or circle"), dim,
                               w2u, arcOrCircleClasses(), tr("Entity selected is not an Arc or Circle."));
  if (rc == kUnchanged) return kResultNormal;
  if (rc != kResultNormal) return rc;
  OdGePoint3d chord, farChord, text;
  // Shares the calculation with the diametric kind. The far chord point it also returns is not
  // stored, as a radial dimension is set by its centre and one chord point.
  if (!CKyDimensionCalculator::calcRadDiaDimParams(curveIdOf(assoc[1].mainEntity), curveTransformOf(assoc[1].mainEntity),
                                                   dim->center(), dim->chordPoint(), dim->textPosition(), points[0],
                                                   chord, farChord, text))
    return failed(context);
  CKyDimensionCalculator::SetDimLFAC(dim.get(), factor);
  dim->setCenter(points[0]);
  dim->setChordPoint(chord);
  dim->setTextPosition(text);
  dim->setExtArcStartAngle(startAngle);
  dim->setExtArcEndAngle(endAngle);
  writeDimAssoc(dim, assoc);
  return kResultNormal;
}

int CKyCommandDimReassociate::DoLeader(CKyCommandContext* context, OdSmartPtr<OdDbLeader> leader) {
  // Without vertices there is no point to mark or to move, and reading vertex 0 would be out of
  // range.
  if (leader->numVertices() == 0) return kResultNormal;
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  const PromptList prompts{tr("Specify leader association point")};
  PointList points;
  points.append(leader->vertexAt(0));
  CAssocPointInfoArray assoc;
  double factor = 0.0;
  const int rc = SelectPointsA(assoc, points, factor, context, prompts, CKyKeywordArray(), CKyString(), CKyString(),
                               leader, w2u);
  if (rc == kNothingToDo) return kResultNormal;
  if (rc != kResultNormal) return rc;
  // Only the first vertex is moved to the picked point; the remaining vertices keep their
  // positions.
  leader->setVertexAt(0, points[0]);
  // Leaders use their own writer and take the list as it is, without the empty leading record of
  // the ordinate and radial kinds.
  writeDimAssocPL(leader, assoc);
  return kResultNormal;
}

int CKyCommandDimReassociate::DoArc(CKyCommandContext* context, OdSmartPtr<OdDbArcDimension> dim) {
  const OdGeMatrix3d w2u = worldToUcsOf(context);
  PointList points;
  // First point, second point, centre: the order in which GetDimPoints_Arc refills the list. The
  // first one is also where SelectPointsB puts its marker.
  points.append(dim->xLine1Point());
  points.append(dim->xLine2Point());
  points.append(dim->centerPoint());
  CAssocPointInfoArray assoc(3);
  double factor = 0.0, startAngle = 0.0, endAngle = kFullCircle;
  const int rc = SelectPointsB(assoc, points, factor, startAngle, endAngle, context,
                               tr("Specify arc or polyline arc segment"), dim, w2u, arcSegmentClasses(),
                               tr("Entity selected is not an Arc or PolyLine Arc segment."));
  if (rc == kUnchanged) return kResultNormal;
  if (rc != kResultNormal) return rc;
  // Taken before the centre is overwritten, so that the dimension arc keeps its place relative to
  // the centre. With centre (0,0), arc point (0,5) and new centre (10,0) it ends up at (10,5).
  const OdGeVector3d offset = dim->arcPoint() - dim->centerPoint();
  CKyDimensionCalculator::SetDimLFAC(dim.get(), factor);
  dim->setXLine1Point(points[0]);
  dim->setXLine2Point(points[1]);
  dim->setCenterPoint(points[2]);
  dim->setArcPoint(points[2] + offset);
  writeDimAssoc(dim, assoc);
  return kResultNormal;
}

// --- picking ------------------------------------------------------------------------------------------------

int CKyCommandDimReassociate::SelectPointsA(CAssocPointInfoArray& assoc, PointList& points, double& factor,
                                            CKyCommandContext* context, const PromptList& prompts,
                                            const CKyKeywordArray& keywords, const CKyString& enterHint,
                                            const CKyString& entityPrompt, OdSmartPtr<OdDbObject> object,
                                            const OdGeMatrix3d& worldToUcs) {
  // The keywords are kept in a local copy because they apply to the first prompt only and are
  // emptied once it has been answered.
  CKyKeywordArray offered = keywords;
  if (prompts.empty()) return kNothingToDo;
  bool anyPicked = false;
  for (size_t i = 0; i < prompts.size(); ++i) {
    PointInfo info;
    // The marker shows where the point is now. If the caller supplied fewer points than prompts,
    // the origin is used.
    const OdGePoint3d current = i < points.size() ? points[static_cast<unsigned>(i)] : OdGePoint3d();
    const int rc = GetAssocDataA(info, factor, assoc, points, context, offered, prompts[i], enterHint, current,
                                 entityPrompt, object, worldToUcs);
    // An entity picked through Select has already replaced both lists, so the remaining prompts
    // are skipped.
    if (rc == kEntityDerived) return kResultNormal;
    if (rc == kNothingToDo) return kNothingToDo;
    if (rc == kResultNormal) {
      if (i < points.size()) points[static_cast<unsigned>(i)] = info.point;
      assoc.push_back(info);
      anyPicked = true;
    } else if (rc == kUnchanged) {
      // An empty record holds the place of a skipped point, so that record i still belongs to
      // point i.
      assoc.push_back(PointInfo());
    } else {
      return rc;
    }
    // Select replaces all points at once and is therefore not offered again after one of them has
    // been answered.
    offered = CKyKeywordArray();
  }
  // If every prompt was skipped, the list holds nothing but empty records. Callers then write
  // nothing, and associations that exist already are not replaced by blanks.
  return anyPicked ? kResultNormal : kNothingToDo;
}

// Answers one point prompt. kResultNormal means info holds the point, kUnchanged that Enter
// skipped it, kEntityDerived that Select filled assoc and points completely, and kNothingToDo that
// the entity prompt was left without a pick. Other codes end the relate.
int CKyCommandDimReassociate::GetAssocDataA(CAssocPointInfo& info, double& factor, CAssocPointInfoArray& assoc,
                                            PointList& points, CKyCommandContext* context,
                                            const CKyKeywordArray& keywords, const CKyString& prompt,
                                            const CKyString& enterHint, const OdGePoint3d& current,
                                            const CKyString& entityPrompt, OdSmartPtr<OdDbObject> object,
                                            const OdGeMatrix3d& worldToUcs) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || object.isNull()) return kResultError;
  io->SetKeywords(0, keywords);
  if (!enterHint.isEmpty()) io->SetEnterHint(enterHint);
  const CKyString composed = io->BuildPrompt(prompt);
  int rc;
  {
    // The scope limits the marker to this prompt; it is gone before a message or the entity prompt
    // appears.
    CKyDimReAssocVertexTracker marker(current, object->objectId());
    std::vector<CKyTracker*> trackers{&marker};
    rc = GetPoint_Associative(context->GetDocument(), composed, nullptr, tr("Invalid point input"), info, &trackers,
                              nullptr, false);
  }
  // The first container of a point gives the factor; a factor already set stays.
  const OdDbObjectIdArray parents = info.parents();
  // The point prompts of one dimension share a single factor, so the first one that comes with a
  // container and a usable value decides it for the points that follow.
  if (std::fabs(factor) <= CKyCommandAbstractDim::kNoFactor && !parents.isEmpty())
    factor = CKyDimensionCalculator::GetDimLFAC(parents.first());
  if (rc == kResultNormal) {
    // A point away from geometry is still accepted and moves the dimension; the message only tells
    // that it will not follow anything.
    if (!onGeometry(info)) io->ShowMessage(tr("Dimension point not related."));
    return kResultNormal;
  }
  if (rc != kResultKeyword) return rc;
  CKyString keyword;
  io->GetLastKeyword(keyword);
  // Enter arrives as a keyword answer with an empty keyword.
  if (keyword.isEmpty()) return kUnchanged;
  if (!keyword.equalNoCase(CKyString("_SELECT"))) return kResultError;

  // Select: one entity gives every definition point.
  std::vector<OdRxClass*> classes{OdDbCircle::desc(),     OdDbArc::desc(),      OdDbPolyline::desc(),
                                  OdDb2dPolyline::desc(), OdDb2dVertex::desc(), OdDbBlockReference::desc()};
  // A line has no centre and so cannot define a three-point angle. Polylines stay in the list, as
  // they may contribute an arc segment.
  if (!object->isKindOf(OdDb3PointAngularDimension::desc())) classes.push_back(OdDbLine::desc());
  io->SetKeywords(0, CKyKeywordArray());
  const CKyString entityText = io->BuildPromptText(entityPrompt);
  OdDbDimensionPtr dim = OdDbDimension::cast(object.get());
  for (;;) {
    OdGePoint3d pick;
    OdDbObjectId viewportId;
    const int picked = SelectCurve(context, classes.data(), static_cast<int>(classes.size()), 0, CKyKeywordArray(),
                                   entityText, nullptr, pick, info.mainEntity, viewportId, nullptr, nullptr);
    // A miss does not end the command: the message is shown and the same entity prompt comes
    // again.
    if (isNothingPicked(picked) || picked == kResultError) {
      io->ShowMessage(tr("No entity found."));
      continue;
    }
    // Leaving the entity prompt by Enter abandons the whole relate, not just this point.
    if (picked == kResultKeyword) return kNothingToDo;
    if (picked != kResultNormal) return picked;
    if (!viewportId.isNull()) {
      // Here the viewport's factor replaces any earlier value, because this single pick defines
      // all the points.
      factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
      // Carries pick and entity from model space onto the paper, where the dimension's own points
      // are. Deriving points before this step would give model coordinates.
      if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, info.mainEntity)) {
        io->ShowMessage(tr("No entity found."));
        continue;
      }
    }
    vertexToPolyline(info.mainEntity);
    if (leafId(info).isNull()) return picked;
    int derived = kResultError;
    // The entity and the old points are read according to the dimension's kind. Ordinate
    // dimensions and leaders never get here, as their methods offer no Select.
    if (object->isKindOf(OdDbRotatedDimension::desc()))
      derived = GetDimPoints_Rotated(assoc, points, dim, info.mainEntity, pick, worldToUcs, context);
    else if (object->isKindOf(OdDbAlignedDimension::desc()))
      derived = GetDimPoints_Aligned(assoc, points, dim, info.mainEntity, pick, worldToUcs, context);
    else if (object->isKindOf(OdDb3PointAngularDimension::desc()))
      derived = GetDimPoints_3PointAngular(assoc, points, dim, info.mainEntity, pick, worldToUcs, context);
    else
      return kResultError;
    // If the entity gave no points, for instance a line segment for a three-point angle, the loop
    // asks for another one.
    if (derived == kResultNormal) return kEntityDerived;
  }
}

int CKyCommandDimReassociate::SelectPointsB(CAssocPointInfoArray& assoc, PointList& points, double& factor,
                                            double& startAngle, double& endAngle, CKyCommandContext* context,
                                            const CKyString& prompt, OdSmartPtr<OdDbObject> object,
                                            const OdGeMatrix3d& worldToUcs, const ClassList& classes,
                                            const CKyString& wrongPick) {
  // Repeats the curve pick until a curve yields its points, the user presses Enter or the prompt
  // ends with another code. The output lists and angles are filled only by the derivation step, so
  // rejected picks leave the seeded values alone.
  OdDbDimensionPtr dim = OdDbDimension::cast(object.get());
  for (;;) {
    EntityInfo entity;
    OdGePoint3d pick;
    const OdGePoint3d marker = points.isEmpty() ? OdGePoint3d() : points[0];
    const int rc = GetAssocDataB(entity, pick, factor, object, marker, nullptr, classes, prompt, context, wrongPick);
    // For these three results GetAssocDataB has already told the user why, so the loop just asks
    // again.
    if (rc == kPickNothing || rc == kPickViewportWithoutObject || rc == kPickContainerNotBlockReference) continue;
    if (rc == kUnchanged) return kUnchanged;
    if (rc != kResultNormal) return rc;
    // The arc length kind needs both ends and the centre; the other kinds served here need only
    // the centre and the extent angles.
    const int derived =
        object->isKindOf(OdDbArcDimension::desc())
            ? GetDimPoints_Arc(assoc, points, startAngle, endAngle, dim, entity, pick, worldToUcs, context)
            : GetDimPoints_DiametricRadialJogged(assoc, points, startAngle, endAngle, dim, entity, pick, worldToUcs,
                                                 context);
    if (derived == kResultNormal) return kResultNormal;
  }
}

// Picks one entity and checks it against classes. A wrong kind, or a pick that cannot be mapped to
// paper, is answered with wrongPick and the code kPickViewportWithoutObject, on which the callers
// ask again. Enter becomes kUnchanged. On success, entity and pick are in the coordinates of the
// space of the dimension.
int CKyCommandDimReassociate::GetAssocDataB(CAssocEntityInfo& entity, OdGePoint3d& pick, double& factor,
                                            OdSmartPtr<OdDbObject> object, const OdGePoint3d& marker,
                                            const OdGePoint3d* secondMarker, const ClassList& classes,
                                            const CKyString& prompt, CKyCommandContext* context,
                                            const CKyString& wrongPick) {
  CKyUserIO* io = GetKyUserIO(context);
  if (!io || object.isNull()) return kResultError;
  CKyDimReAssocVertexTracker first(marker, object->objectId());
  std::unique_ptr<CKyDimReAssocVertexTracker> second;
  std::vector<CKyTracker*> trackers{&first};
  // A line of a two-line angular dimension is marked at both ends; the other kinds have a single
  // marker.
  if (secondMarker) {
    second.reset(new CKyDimReAssocVertexTracker(*secondMarker, object->objectId()));
    trackers.push_back(second.get());
  }
  io->SetKeywords(0, CKyKeywordArray());
  io->SetEnterHint(tr("Enter for Next"));
  const CKyString composed = io->BuildPrompt(prompt);
  OdDbObjectId viewportId;
  // Any entity is taken, so that a pick of the wrong kind is told as such rather than as nothing.
  const int rc = SelectCurve(context, nullptr, 0, 0, CKyKeywordArray(), composed, nullptr, pick, entity, viewportId,
                             nullptr, &trackers);
  if (rc == kPickNothing) {
    io->ShowMessage(CKyString(QCoreApplication::translate("CKyCommandSmartDim", "No entity selected")));
    return kPickNothing;
  }
  if (rc == kPickViewportWithoutObject || rc == kPickContainerNotBlockReference) {
    io->ShowMessage(wrongPick);
    return rc;
  }
  if (rc == kResultKeyword) return kUnchanged;
  if (rc != kResultNormal) return rc;
  // This runs before a vertex is exchanged for its polyline, so the class lists must name the 2D
  // vertex class as well as the polyline.
  if (!isOneOf(leafId(PointInfo(OdDb::OsnapMode(0), OdGePoint3d(), entity, EntityInfo(), OdGePoint3d(), -2)), classes)) {
    io->ShowMessage(wrongPick);
    return kPickViewportWithoutObject;
  }
  if (!viewportId.isNull()) {
    // The first viewport with a usable factor decides; a later pick through another viewport does
    // not change it.
    if (std::fabs(factor) <= CKyCommandAbstractDim::kNoFactor) factor = CKyDimensionCalculator::GetDimLFAC(viewportId);
    if (!CKyDimPickOffer::mapModelToPaper(viewportId, pick, entity)) {
      io->ShowMessage(wrongPick);
      return kPickViewportWithoutObject;
    }
  }
  vertexToPolyline(entity);
  return kResultNormal;
}

int CKyCommandDimReassociate::SelectPoints_2LineAngular(CAssocPointInfoArray& assoc, PointList& points,
                                                        double& factor, CKyCommandContext* context,
                                                        const PromptList& prompts,
                                                        OdSmartPtr<OdDb2LineAngularDimension> dim,
                                                        const OdGeMatrix3d& worldToUcs, const ClassList& classes,
                                                        const CKyString& wrongPick) {
  // The old line ends are kept aside because points is overwritten as lines are accepted. When a
  // prompt is repeated, the markers still show the dimension's present lines.
  const PointList markers = points;
  if (assoc.size() < 4) assoc.resize(4);
  int result = kResultNormal;
  // Line i owns slots 2i and 2i + 1, so the first line fills 0 and 1 and the second 2 and 3.
  for (unsigned i = 0; i < prompts.size() && i < 2; ++i) {
    for (;;) {
      int lineResult;
      for (;;) {
        EntityInfo entity;
        OdGePoint3d pick;
        const int rc = GetAssocDataB(entity, pick, factor, dim, markers[2 * i], &markers[2 * i + 1], classes,
                                     prompts[i], context, wrongPick);
        if (rc == kPickNothing || rc == kPickViewportWithoutObject || rc == kPickContainerNotBlockReference)
          continue;
        // Skipping leaves the line's two points at their old values and its records as they are,
        // empty on the first attempt.
        if (rc == kUnchanged) {
          lineResult = kUnchanged;
          break;
        }
        if (rc != kResultNormal) return rc;
        // The line's data goes into local lists first; a pick that turns out to be no line leaves
        // points and assoc untouched.
        CAssocPointInfoArray lineAssoc;
        PointList linePoints;
        if (GetDimPoints_2LineAngular(lineAssoc, linePoints, dim, entity, pick, worldToUcs, context) != kResultNormal)
          continue;
        points[2 * i] = linePoints[0];
        points[2 * i + 1] = linePoints[1];
        assoc[2 * i] = lineAssoc[0];
        assoc[2 * i + 1] = lineAssoc[1];
        lineResult = kResultNormal;
        break;
      }
      // Overwritten for each line, so the method returns the outcome of the last one. The caller
      // looks at the records to learn whether the first line was picked.
      result = lineResult;
      if (i == 1) {
        const OdGeLineSeg3d first(points[0], points[1]), second(points[2], points[3]);
        // Parallel lines have no vertex and hence no angle. The test runs also when the second
        // line was skipped, since a new first line may be parallel to the old second one.
        if (first.isParallelTo(second, OdGeContext::gTol)) {
          CKyUserIO* io = GetKyUserIO(context);
          if (io) io->ShowMessage(tr("Lines are parallel."));
          // Goes back to the prompt of the second line only; the first line stays accepted.
          continue;
        }
      }
      break;
    }
  }
  return result;
}

// --- definition points from a picked entity ------------------------------------------------------------

namespace {

// The offer's record in the lists: the entity with the piece it named.
void setRecords(CKyCommandAbstractDim::CAssocPointInfoArray& assoc, OdGePoint3dArray& points,
                std::initializer_list<std::pair<OdGePoint3d, CKyOsnapPoint::OsnapMode>> derived,
                const EntityInfo& entity, bool keepListLength) {
  // The records are gathered separately and then replace the whole assoc list, including entries
  // left by earlier prompts.
  std::vector<PointInfo> records;
  for (const auto& p : derived) records.push_back(recordOn(entity, p.first, p.second));
  // With keepListLength a longer list keeps its extra points and only a shorter one grows; without
  // it the list ends up exactly as long as the derived points.
  if (!keepListLength || points.size() < derived.size()) points.resize(static_cast<unsigned>(derived.size()));
  unsigned i = 0;
  for (const auto& p : derived) points[i++] = p.first;
  assoc = records;
}

}  // namespace

// A circle gives the two ends of a diameter, any other offered kind its start and end.
int CKyCommandDimReassociate::GetDimPoints_Rotated(CAssocPointInfoArray& assoc, PointList& points,
                                                   OdSmartPtr<OdDbDimension> dim, const CAssocEntityInfo& entity,
                                                   const OdGePoint3d& pick, const OdGeMatrix3d&,
                                                   CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  // Returns without a message of its own; the caller's loop then simply prompts again. The other
  // kinds of refusal are explained to the user first.
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  if (!offer.offered()) {
    show(context, tr("Invalid selection."));
    return kResultError;
  }
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    // Across the circle along the direction the dimension measures, whatever its rotation.
    OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dim.get());
    // The dimension's rotation decides which diameter is taken, so the measured length is the full
    // diameter at any rotation. The X axis is used only if the object is not a rotated dimension.
    const OdGeVector3d d = rotated.isNull() ? OdGeVector3d::kXAxis : rotatedDirection(rotated);
    OdGePoint3d p0, p1;
    // The sign of the direction settles which end of the diameter becomes the first extension
    // point.
    offer.diameterAlong(-d, p0, p1);
    setRecords(assoc, points, {{p0, CKyOsnapPoint::kQuadrant}, {p1, CKyOsnapPoint::kQuadrant}}, named, true);
  } else {
    setRecords(assoc, points, {{offer.start(), CKyOsnapPoint::kStartpoint}, {offer.end(), CKyOsnapPoint::kEndpoint}},
               named, true);
  }
  return kResultNormal;
}

// Works like the rotated kind except for circles: an aligned dimension has no stored rotation, so
// the direction comes from the points gathered so far.
int CKyCommandDimReassociate::GetDimPoints_Aligned(CAssocPointInfoArray& assoc, PointList& points,
                                                   OdSmartPtr<OdDbDimension>, const CAssocEntityInfo& entity,
                                                   const OdGePoint3d& pick, const OdGeMatrix3d&,
                                                   CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  if (!offer.offered()) {
    show(context, tr("Invalid selection."));
    return kResultError;
  }
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    // The diameter parallel to the direction measured so far, in the old order.
    OdGeVector3d d = points.size() >= 2 ? points[1] - points[0] : OdGeVector3d();
    OdGePoint3d p0, p1;
    // Coinciding old points give no direction to follow, so the place of the pick chooses the
    // diameter.
    if (d.isZeroLength(OdGeContext::gTol)) {
      offer.diameterThroughPick(p0, p1);
    } else {
      d.normalize();
      offer.diameterAlong(-d, p0, p1);
    }
    setRecords(assoc, points, {{p0, CKyOsnapPoint::kQuadrant}, {p1, CKyOsnapPoint::kQuadrant}}, named, true);
  } else {
    setRecords(assoc, points, {{offer.start(), CKyOsnapPoint::kStartpoint}, {offer.end(), CKyOsnapPoint::kEndpoint}},
               named, true);
  }
  return kResultNormal;
}

// Yields centre, first leg and second leg, the order Do3PointAngular expects. An arc gives the
// legs by its ends; a circle has no ends, so the legs keep the directions they have in the
// dimension.
int CKyCommandDimReassociate::GetDimPoints_3PointAngular(CAssocPointInfoArray& assoc, PointList& points,
                                                         OdSmartPtr<OdDbDimension> dim, const CAssocEntityInfo& entity,
                                                         const OdGePoint3d& pick, const OdGeMatrix3d&,
                                                         CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  if (!offer.offered()) {
    show(context, tr("Invalid selection."));
    return kResultError;
  }
  const OdGePoint3d centre = offer.arc().center();
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::cast(dim.get());
    if (angular.isNull()) return kResultError;
    // The old legs are read from the dimension itself, which is still unchanged while the picking
    // goes on.
    OdGeVector3d d1 = angular->xLine1Point() - angular->centerPoint();
    OdGeVector3d d2 = angular->xLine2Point() - angular->centerPoint();
    OdGePoint3d a1, b1, a2, b2;
    // A leg of zero length has no direction and falls back to the X axis. Only the first end of
    // each diameter is used, as each leg needs a single point on the circle.
    offer.diameterAlong(d1.isZeroLength() ? OdGeVector3d::kXAxis : d1.normal(), a1, b1);
    offer.diameterAlong(d2.isZeroLength() ? OdGeVector3d::kXAxis : d2.normal(), a2, b2);
    // The leg points lie anywhere on the circle rather than at a distinct snap position, hence the
    // nearest mode in their records.
    setRecords(assoc, points,
               {{centre, CKyOsnapPoint::kCenter}, {a1, CKyOsnapPoint::kNearest}, {a2, CKyOsnapPoint::kNearest}}, named,
               true);
  } else if (offer.kind() == CKyDimPickOffer::Kind::kArc) {
    // A polyline's arc segment gives its ends as near points (on the segment its record names).
    const bool segment = offer.source() == CKyDimPickOffer::Source::kPolylineSegment;
    setRecords(assoc, points,
               {{centre, CKyOsnapPoint::kCenter},
                {offer.start(), segment ? CKyOsnapPoint::kNearest : CKyOsnapPoint::kStartpoint},
                {offer.end(), segment ? CKyOsnapPoint::kNearest : CKyOsnapPoint::kEndpoint}},
               named, true);
  } else {
    // Reached by straight pieces, such as a line segment of a polyline, which the class filter of
    // the pick lets through.
    show(context, tr("Entity selected is not a Arc or Circle."));
    return kResultError;
  }
  return kResultNormal;
}

// Accepts straight pieces only. An arc segment passes the class test in GetAssocDataB because its
// polyline does, and is turned away here by the offer's kind.
int CKyCommandDimReassociate::GetDimPoints_2LineAngular(CAssocPointInfoArray& assoc, PointList& points,
                                                        OdSmartPtr<OdDbDimension>, const CAssocEntityInfo& entity,
                                                        const OdGePoint3d& pick, const OdGeMatrix3d&,
                                                        CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  if (!offer.offered() || offer.kind() != CKyDimPickOffer::Kind::kLine) {
    show(context, tr("Entity selected is not a Line."));
    return kResultError;
  }
  // The caller reads slots 0 and 1 of its own local lists, so the lists are set to exactly two
  // entries.
  setRecords(assoc, points, {{offer.start(), CKyOsnapPoint::kStartpoint}, {offer.end(), CKyOsnapPoint::kEndpoint}},
             named, false);
  return kResultNormal;
}

// Derives both ends and the centre of an arc. A circle or a straight segment is refused, since
// there is no arc length between two ends to measure.
int CKyCommandDimReassociate::GetDimPoints_Arc(CAssocPointInfoArray& assoc, PointList& points, double& startAngle,
                                               double& endAngle, OdSmartPtr<OdDbDimension> dim,
                                               const CAssocEntityInfo& entity, const OdGePoint3d& pick,
                                               const OdGeMatrix3d&, CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  if (!offer.offered() || offer.kind() != CKyDimPickOffer::Kind::kArc) {
    show(context, tr("Entity selected is not an Arc or Circle."));
    return kResultError;
  }
  OdGePoint3d first = offer.start(), second = offer.end();
  // The dimension measures counter-clockwise about its normal from its first point to its second.
  if (!dim.isNull() && offer.arc().normal().dotProduct(dim->normal()) < 0.0) std::swap(first, second);
  startAngle = offer.arc().startAng();
  endAngle = offer.arc().endAng();
  // The order first, second, centre is the one DoArc reads back from the list.
  setRecords(assoc, points,
             {{first, CKyOsnapPoint::kStartpoint}, {second, CKyOsnapPoint::kEndpoint},
              {offer.arc().center(), CKyOsnapPoint::kCenter}},
             named, false);
  return kResultNormal;
}

// Serves the diametric, radial and jogged kinds, which all need the centre and the angles of the
// extension arc. The chord points depend on the dimension's old layout and are computed by the Do
// methods afterwards.
int CKyCommandDimReassociate::GetDimPoints_DiametricRadialJogged(CAssocPointInfoArray& assoc, PointList& points,
                                                                 double& startAngle, double& endAngle,
                                                                 OdSmartPtr<OdDbDimension>,
                                                                 const CAssocEntityInfo& entity,
                                                                 const OdGePoint3d& pick, const OdGeMatrix3d&,
                                                                 CKyCommandContext* context) {
  EntityInfo named;
  const CKyDimPickOffer offer = offerOf(entity, pick, named, context);
  if (offer.status() == CKyDimPickOffer::Status::kNothingOpens) return kResultError;
  // A transform that cannot be undone gets its own branch, ahead of the general test for a circle
  // or arc.
  if (offer.status() == CKyDimPickOffer::Status::kSingularTransform) {
    show(context, tr("Entity selected is not an Arc or Circle."));
    return kResultError;
  }
  if (!offer.offered() ||
      (offer.kind() != CKyDimPickOffer::Kind::kCircle && offer.kind() != CKyDimPickOffer::Kind::kArc)) {
    show(context, tr("Entity selected is not a Circle or Arc."));
    return kResultError;
  }
  if (offer.kind() == CKyDimPickOffer::Kind::kCircle) {
    // A full circle needs no extension arc limits, so the range covers a whole turn.
    startAngle = 0.0;
    endAngle = kFullCircle;
  } else {
    OdDbArcPtr arc;
    OdDbCirclePtr circle;
    // The angles are read from a temporary database arc. If the conversion fails or yields a
    // circle instead, there are no angles to read and the pick is refused.
    if (KyCurvesHelper::ConvertToDbObject(offer.arc(), arc, circle, OdGeContext::gTol) == 0 || arc.isNull()) {
      show(context, tr("Entity selected is not a Circle or Arc."));
      return kResultError;
    }
    startAngle = arc->startAngle();
    endAngle = arc->endAngle();
  }
  // The single point is the new centre, which the Do methods read as points[0].
  points.resize(1);
  points[0] = offer.arc().center();
  assoc.resize(2);
  // The first record stays empty and the second carries the centre; the Do methods look up the
  // picked curve through slot 1.
  assoc[0] = PointInfo();
  assoc[1] = recordOn(named, offer.arc().center(), CKyOsnapPoint::kCenter);
  return kResultNormal;
}
