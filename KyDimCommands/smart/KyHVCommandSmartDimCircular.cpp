// The smart placements that start from, or end on, a circle or an arc: circle or arc first with
// its kind options, line to circle and circle to circle.
#include "KyHVCommandSmartDim.h"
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

typedef CKyHVElasticSmartDimTracker Switching;

// What the placements read of a circle or an arc; anything that is not exactly a circle is read
// as an arc.
struct Circular {
  bool circle = false;
  OdGePoint3d centre;
  double radius = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGePoint3d p1, p2;
  double startAngle = 0.0, endAngle = Oda2PI;
  bool valid = false;
};

Circular readCircular(const OdDbEntityPtr& entity) {
  Circular c;
  if (entity.isNull()) return c;
  if (entity->isA() == OdDbCircle::desc()) {
    OdDbCirclePtr circle = OdDbCircle::cast(entity.get());
    c.circle = true;
    c.centre = circle->center();
    c.radius = circle->radius();
    c.normal = circle->normal();
    circle->getPointAtParam(0.0, c.p1);
    circle->getPointAtParam(OdaPI, c.p2);
    c.valid = true;
  } else if (OdDbArcPtr arc = OdDbArc::cast(entity.get())) {
    c.centre = arc->center();
    c.radius = arc->radius();
    c.normal = arc->normal();
    arc->getStartPoint(c.p1);
    arc->getEndPoint(c.p2);
    c.startAngle = arc->startAngle();
    c.endAngle = arc->endAngle();
    c.valid = true;
  }
  return c;
}

bool isCircular(const OdDbEntityPtr& entity) {
  return !entity.isNull() && (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbArc::desc()));
}

OdDbDimensionPtr takeCopy(const OdDbDimensionPtr& dimension) {
  return dimension.isNull() ? OdDbDimensionPtr() : OdDbDimension::cast(dimension->clone().get());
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
  CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
  if (boxes && boxes->IsActive(m_database) && !m_objectId.isNull()) boxes->EndAssocObject(m_objectId, m_viewport);
}

OdDbObjectId CKyHVCommandSmartDim::GetViewport(const CAssocEntityInfo& entity) const {
  if (entity.path.isEmpty() || entity.path.first().isNull()) return OdDbObjectId();
  OdDbObjectPtr object = entity.path.first().openObject();
  return OdDbViewport::cast(object.get()).isNull() ? OdDbObjectId() : entity.path.first();
}

// --- association points ---------------------------------------------------------------------------

void CKyCommandSmartDim::FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                                        const CAssocEntityInfo& mainEntity) {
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
  if (OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::cast(dimension.get())) {
    add(OdDb::kOsModeEnd, angular->xLine1Point());
    add(OdDb::kOsModeEnd, angular->xLine2Point());
    add(OdDb::kOsModeCen, centre);
  } else if (OdDbArcDimensionPtr arcDim = OdDbArcDimension::cast(dimension.get())) {
    add(OdDb::kOsModeEnd, arcDim->xLine1Point());
    add(OdDb::kOsModeEnd, arcDim->xLine2Point());
    add(OdDb::kOsModeCen, centre);
  } else if (dimension->isKindOf(OdDbRadialDimension::desc()) || dimension->isKindOf(OdDbDiametricDimension::desc())) {
    list.emplace_back();
    add(OdDb::kOsModeCen, centre);
  } else {
    OdGePoint3d a, b;
    if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension.get())) {
      a = rotated->xLine1Point();
      b = rotated->xLine2Point();
    } else if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension.get())) {
      a = aligned->xLine1Point();
      b = aligned->xLine2Point();
    } else {
      return;
    }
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
    if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension.get())) {
      a = rotated->xLine1Point();
      b = rotated->xLine2Point();
    } else if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension.get())) {
      a = aligned->xLine1Point();
      b = aligned->xLine2Point();
    }
    list.emplace_back(OdDb::kOsModeEnd, a, pick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    list.emplace_back(OdDb::kOsModeEnd, b, pick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    return;
  }
  if (isCircular(entity)) CKyCommandSmartDim::FillAssocArray(dimension, entity, list, pick.mainEntity);
}

// --- line to circle, circle to circle ---------------------------------------------------------------

int CKyHVCommandSmartDim::DoDimLineCircular(OdDbEntityPtr line, CAssocPointInfo& linePick, OdDbEntityPtr circular,
                                            CAssocPointInfo& circlePick, CAssocPointInfoArray& list,
                                            OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                            IKyDimensionCreationFilter* filter) {
  if (line.isNull()) line = openLeaf(linePick);
  if (circular.isNull()) circular = openLeaf(circlePick);
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  const Circular c = readCircular(circular);
  if (segment.isNull() || !c.valid) return kResultError;
  OdSmartPtr<CKyDatabase> database(m_database);
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  initDimensionBasic(rotated, database, m_ucsMatrix);
  if (filter) filter->InitDimension(rotated.get(), m_database, m_ucsMatrix);
  rotated->setXLine1Point(segment->startPoint());
  rotated->setXLine2Point(c.centre);
  OdGeVector3d direction = segment->endPoint() - segment->startPoint();
  if (!direction.isZeroLength()) direction.normalize(OdGeContext::gTol);
  rotated->setRotation(std::atan2(direction.y, direction.x) + Oda::kHalfPi);
  rotated->setDimLinePoint(c.centre);
  AssocObjectIdGuard guard(object, GetViewport(circlePick.mainEntity), m_database);
  for (;;) {
    m_userIO->SetKeywords(0, CKyKeywordArray());
    const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position"));
    CKyDimensionCalculator::SetDimLFAC(rotated.get(), factor);
    // The first extension line follows the line end nearer the cursor; the centre stays.
    CKyHVElasticLinearSmartDimTracker preview(m_document, rotated, line, OdDbEntityPtr(), object);
    OdDbObjectIdArray ids;
    if (!object.isNull()) ids.push_back(object);
    CKyDimRailTracker rail(OdDbDimensionPtr(rotated), ids, false);
    std::vector<CKyTracker*> trackers{&rail, preview.displayTracker()};
    boxesBeforePrompt(m_database);
    OdGePoint3d at;
    const int r = m_userIO->GetPoint(prompt, nullptr, nullptr, at, &preview, CKyString(), false, &trackers);
    const bool accepts = widgetAccepts();
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (!keyword.isEmpty()) continue;
      if (!accepts) {
        m_userIO->ShowMessage(trField("Point required."));
        continue;
      }
    } else if (r != kResultNormal) {
      return r;
    } else {
      preview.placeAt(at);
    }
    result = takeCopy(preview.m_pDimension);
    FillAssocArray(result, line, circular, list, linePick, circlePick);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::DoDimCircularCircular(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                                                CAssocPointInfo& secondPick, CAssocPointInfoArray& list,
                                                OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                                IKyDimensionCreationFilter* filter) {
  if (first.isNull()) first = openLeaf(firstPick);
  if (second.isNull()) second = openLeaf(secondPick);
  const Circular a = readCircular(first), b = readCircular(second);
  if (!a.valid || !b.valid) return kResultError;
  const OdGePoint3d middle = a.centre + (b.centre - a.centre) * 0.5;
  OdDbRotatedDimensionPtr rotated = newTwoPointDimension<OdDbRotatedDimension>(a.centre, b.centre, middle, filter);
  OdDbAlignedDimensionPtr aligned = newTwoPointDimension<OdDbAlignedDimension>(a.centre, b.centre, middle, filter);
  AssocObjectIdGuard guard(object, GetViewport(secondPick.mainEntity), m_database);
  Switching::DimType lock = Switching::kNone;
  for (;;) {
    CKyKeywordArray keywords = lockKeywords(lock != Switching::kNone);
    m_userIO->SetKeywords(0, keywords);
    const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position"));
    CKyDimensionCalculator::SetDimLFAC(rotated.get(), factor);
    CKyDimensionCalculator::SetDimLFAC(aligned.get(), factor);
    Switching preview(m_document, aligned, rotated, lock, true, object);
    OdDbObjectIdArray ids;
    if (!object.isNull()) ids.push_back(object);
    CKyDimRailTracker rail(lock == Switching::kAligned ? OdDbDimensionPtr(aligned) : OdDbDimensionPtr(rotated), ids,
                           false);
    std::vector<CKyTracker*> trackers{preview.displayTracker(), &rail};
    boxesBeforePrompt(m_database);
    OdGePoint3d at;
    const int r = m_userIO->GetPoint(prompt, nullptr, nullptr, at, &preview, CKyString(), false, &trackers);
    const bool accepts = widgetAccepts();
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (takeLockKeyword(keyword, preview, aligned, rotated, lock)) continue;
      if (!keyword.isEmpty()) return kResultKeyword;
      if (!accepts) {
        m_userIO->ShowMessage(trField("Point required."));
        continue;
      }
    } else if (r != kResultNormal) {
      return r;
    } else {
      preview.placeAt(at);
    }
    result = takeCopy(preview.getDimension());
    FillAssocArray(result, first, second, list, firstPick, secondPick);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}

// --- circle or arc first ----------------------------------------------------------------------------

int CKyHVCommandSmartDim::DoDimCircular(CKyCommandContext* context, OdDbEntityPtr circular, CAssocPointInfo& pick,
                                        CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                        const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  if (circular.isNull()) circular = openLeaf(pick);
  if (readCircular(circular).valid == false) return kResultError;
  const bool isCircle = circular->isA() == OdDbCircle::desc();
  OdRxClass* kind = isCircle ? OdDbDiametricDimension::desc() : OdDbRadialDimension::desc();
  AssocObjectIdGuard guard(object, GetViewport(pick.mainEntity), m_database);
  OdGePoint3d current = pick.point;
  Switching::DimType lock = Switching::kNone;
  OdSmartPtr<CKyDatabase> database(m_database);
  std::vector<OdRxClass*> classes = pickableClasses();

  for (;;) {
    const Circular c = readCircular(circular);
    CKyKeywordArray keywords;
    if (kind != OdDbDiametricDimension::desc()) keywords.push_back(CKyString("_Diameter"), tr("Diameter", kCircComment));
    if (kind != OdDbRadialDimension::desc()) keywords.push_back(CKyString("_Radius"), tr("Radius", kCircComment));
    if (kind != OdDbRotatedDimension::desc()) keywords.push_back(CKyString("_LInear"), tr("LInear", kCircComment));
    if (!isCircle && kind != OdDb3PointAngularDimension::desc())
      keywords.push_back(CKyString("_ANgular"), tr("ANgular", kCircComment));
    if (!isCircle && !filter && kind != OdDbArcDimension::desc())
      keywords.push_back(CKyString("_ARclength"), tr("ARc length", kCircComment));

    // The pass's preview; for the linear kind of an arc the switching preview instead.
    std::shared_ptr<CKyHVElasticDimTracker> wrapped;
    std::unique_ptr<Switching> switching;
    OdDbDimensionPtr dimension = OdDbDimension::cast(kind->create().get());
    initDimensionBasic(dimension, database, m_ucsMatrix);
    if (filter) filter->InitDimension(dimension.get(), m_database, m_ucsMatrix);
    if (kind == OdDbRadialDimension::desc() || kind == OdDbDiametricDimension::desc()) {
      const OdGePoint3d onPlane = current.project(OdGePlane(c.centre, c.normal), m_ucsMatrix.getCsZAxis());
      if (kind == OdDbRadialDimension::desc())
        CKyCommandDimDiameter::initRadialDimension(OdDbRadialDimension::cast(dimension.get()), c.centre, onPlane,
                                                   c.radius, c.startAngle, c.endAngle);
      else
        CKyCommandDimDiameter::initDiametricDimension(OdDbDiametricDimension::cast(dimension.get()), c.centre,
                                                      onPlane, c.radius, c.startAngle, c.endAngle);
      wrapped.reset(new CKyHVElasticDimRadialDiameterTracker(nullptr, m_document, dimension, c.centre, c.radius,
                                                             c.normal, m_document->GetActiveView(), object));
    } else if (kind == OdDbRotatedDimension::desc()) {
      OdDbRotatedDimensionPtr rotated = newTwoPointDimension<OdDbRotatedDimension>(c.p1, c.p2, c.p2, filter);
      if (lock == Switching::kVertical) rotated->setRotation(rotated->rotation() + Oda::kHalfPi);
      if (isCircle) {
        rotated->setDimpost(OdString(L"%%c<>"));
        OdSharedPtr<OdGeCurve3d> curve(new OdGeCircArc3d(c.centre, c.normal, c.radius));
        wrapped.reset(new CKyHVElasticDimLinearTracker(nullptr, m_document, rotated, false, curve,
                                                       CKyElasticDimLinearTracker::kCircle, false, 0.0,
                                                       -rotated->horizontalRotation(), OdDbObjectId()));
      } else {
        OdDbAlignedDimensionPtr aligned = newTwoPointDimension<OdDbAlignedDimension>(c.p1, c.p2, c.p2, filter);
        switching.reset(new Switching(m_document, aligned, rotated, lock, false, object));
        switching->followCursorFromDisplay();
        CKyKeywordArray lockPair = lockKeywords(lock != Switching::kNone);
        for (int i = 0; i < lockPair.size(); ++i) keywords.push_back(lockPair[i]);
      }
    } else if (kind == OdDb3PointAngularDimension::desc()) {
      CKyCommandDimAngular::init3PAngularDimension(OdDb3PointAngularDimension::cast(dimension.get()), c.centre, c.p1,
                                                   c.p2);
      wrapped.reset(new CKyHVElasticDimAngularTracker(nullptr, m_document, dimension, object, false));
    } else {
      CKyCommandDimArc::initArcDimension(OdDbArcDimension::cast(dimension.get()), c.centre, current, c.p1, c.p2);
      wrapped.reset(new CKyHVElasticDimArcTracker(nullptr, m_document, dimension, object));
    }
    CKyHVElasticDimTracker* shown = switching ? switching->displayTracker() : wrapped.get();

    m_userIO->SetKeywords(0, keywords);
    const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension position, another entity or point"));
    OdDbDimensionPtr previewed = shown->getDimension();
    if (!previewed->isKindOf(OdDb3PointAngularDimension::desc()) &&
        !previewed->isKindOf(OdDb2LineAngularDimension::desc()))
      CKyDimensionCalculator::SetDimLFAC(previewed.get(), factor);
    OdDbObjectIdArray ids;
    if (!object.isNull()) ids.push_back(object);
    CKyDimRailTracker rail(previewed, ids, previewed->dimtoh());
    std::vector<CKyTracker*> trackers;
    if (switching) trackers.push_back(shown);
    trackers.push_back(&rail);
    trackers.push_back(shown);
    boxesBeforePrompt(m_database);

    CAssocPointInfo second;
    bool snapped = false;
    OdDbObjectId viewportId;
    int r = SelectCurveOrPoint(context, classes.data(), static_cast<int>(classes.size()), 0, keywords, prompt, nullptr,
                               current, second, snapped, viewportId, shown, &trackers);
    if (r == kResultCancel) return kResultCancel;
    OdDbEntityPtr picked = openLeaf(second);
    const bool accepts = widgetAccepts();
    // Through a viewport the pick is compared, and used, where it lies on the sheet; a pick refused
    // as the same entity leaves the factor as it was.
    const bool through = r == kResultNormal && !snapped && !viewportId.isNull();
    CAssocPointInfo onSheet = second;
    OdGePoint3d pointOnSheet = current;
    double factorThrough = factor;
    if (through && !carryOntoSheet(viewportId, pointOnSheet, onSheet, factorThrough)) continue;
    if (r == kResultNormal && !snapped && takeConstructionBase(picked, onSheet)) snapped = true;
    if (r == kResultNormal && !snapped && !accepts && !picked.isNull() &&
        kyIsSameEntity(circular, pick, through ? seenByPick(picked, onSheet) : picked, onSheet)) {
      m_userIO->ShowMessage(tr("Cannot select the same entity."));
      continue;
    }
    second = onSheet;
    current = pointOnSheet;
    factor = factorThrough;
    if (r == kPickNothing) r = kResultNormal;
    if ((r == kPickViewportWithoutObject || r == kPickContainerNotBlockReference) && !snapped) continue;
    bool accept = false;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (keyword.equalNoCase(CKyString("_RADIUS")))
        kind = OdDbRadialDimension::desc();
      else if (keyword.equalNoCase(CKyString("_DIAMETER")))
        kind = OdDbDiametricDimension::desc();
      else if (keyword.equalNoCase(CKyString("_LINEAR")))
        kind = OdDbRotatedDimension::desc();
      else if (keyword.equalNoCase(CKyString("_ANGULAR")) && !isCircle)
        kind = OdDb3PointAngularDimension::desc();
      else if (keyword.equalNoCase(CKyString("_ARCLENGTH")) && !isCircle && !filter)
        kind = OdDbArcDimension::desc();
      // Only the switching preview has a kind to lock; elsewhere Lock changes nothing.
      else if (keyword.equalNoCase(CKyString("_LOCK")))
        lock = switching ? switching->GetCurrentType() : lock;
      else if (keyword.equalNoCase(CKyString("_UNLOCK")))
        lock = Switching::kNone;
      else if (keyword.isEmpty() && accepts)
        accept = true;
      else if (keyword.isEmpty())
        m_userIO->ShowMessage(trField("Point required."));
      if (!accept) continue;
    } else if (r != kResultNormal) {
      if (isNothingPicked(r)) continue;
      return r;
    }

    if (!accept) {
      OdDbEntityPtr piece = picked.isNull() ? OdDbEntityPtr() : GetSelectedEntityFromPolyline(second, current);
      int placed = kResultError;
      if (accepts || (!snapped && piece.isNull())) {
        shown->placePreviewAt(current);
        accept = true;
      } else if (snapped) {
        if (OdDbPointPtr node = OdDbPoint::cast(piece.get())) second.point = node->position();
        placed = DoDimPointCircular(second, circular, pick, list, result, factor, leafId(second), filter);
      } else if (OdDbPointPtr node = OdDbPoint::cast(piece.get())) {
        second.point = node->position();
        if (second.osnapMode == static_cast<OdDb::OsnapMode>(0)) second.osnapMode = OdDb::kOsModeNode;
        placed = DoDimPointCircular(second, circular, pick, list, result, factor, leafId(second), filter);
      } else if (piece->isKindOf(OdDbLine::desc())) {
        second.point = current;
        placed = DoDimLineCircular(piece, second, circular, pick, list, result, factor, leafId(second), nullptr);
      } else if (isCircular(piece)) {
        second.point = current;
        placed = DoDimCircularCircular(circular, pick, piece, second, list, result, factor, leafId(second), nullptr);
      } else {
        m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
        continue;
      }
      if (!accept) {
        if (placed == kResultNormal) return kResultNormal;
        continue;
      }
    }
    result = takeCopy(shown->getDimension());
    FillAssocArray(result, circular, list, pick);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}
