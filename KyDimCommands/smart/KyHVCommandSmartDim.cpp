#include "KyHVCommandSmartDim.h"
#include "KySmartDimRun.h"
#include "KySmartDimShared.h"
#include "KyDimGeomUtils.h"
#include "KyDimInputReactor.h"
#include "KyDimMemberTable.h"
#include "KyHVElasticSmartDimOsnapPointTracker.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyHVSmartDimReactor.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDocument.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyGeomUtils.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRotatedDimension.h"
#include <QCoreApplication>
#include <algorithm>

using namespace kysmart;

namespace {

OdDb::OsnapMode modeOr(OdDb::OsnapMode mode, OdDb::OsnapMode fallback) {
  return mode == static_cast<OdDb::OsnapMode>(0) ? fallback : mode;
}

// Keeps the snap of the answer of one prompt: for a nested pick also the snapped point itself,
// which the pick does not hand back, and what the pick answered.
class SnapCapture : public CKyDimInputReactor {
public:
  void EndNentsel(int result, CKyUserIO* userIO, const OdDbFullSubentPath& path, const OdGePoint3d& point) override {
    CKyDimInputReactor::EndNentsel(result, userIO, path, point);
    keepPoint();
    pickResult = result;
    pickAnswer = point;
  }
  void EndGetPoint(int result, CKyUserIO* userIO, const OdGePoint3d& point) override {
    CKyDimInputReactor::EndGetPoint(result, userIO, point);
    keepPoint();
  }
  OdGePoint3d snapPoint;
  int pickResult = kResultNormal;
  OdGePoint3d pickAnswer;

private:
  void keepPoint() {
    CKyInputPointManager* manager = GetInputPointManager();
    const CKyOsnapInfo* snap = manager ? manager->GetOsnapInfo(0) : nullptr;
    if (snap) snapPoint = snap->GetPoint();
  }
};

// Tells a pick that found nothing from a prompt that failed: both answer -5001, but only a pick
// answers with the point of a mouse event of its own prompt. A failed prompt must not pass for a
// pick at what an earlier prompt's input left behind (its point, its snap, its hit).
class PickWitness : public CKyTracker {
public:
  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override {
    CKyInputPointManager* manager = context ? context->GetInputPointManager() : nullptr;
    if (!manager || !hitInfo || !hitInfo->IsMouseEvent()) return;
    m_seen = true;
    m_last = manager->GetRawPoint();
  }
  bool pickedAt(const OdGePoint3d& point) const { return m_seen && m_last.isEqualTo(point, OdGeContext::gTol); }

private:
  bool m_seen = false;
  OdGePoint3d m_last;
};

class Attachment {
public:
  Attachment(CKyDocument* document, CKyInputContextReactor* reactor) : m_document(document), m_reactor(reactor) {
    m_document->GetInputPointManager()->AddInputContextReactor(m_reactor);
  }
  ~Attachment() { m_document->GetInputPointManager()->RemoveInputContextReactor(m_reactor); }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

private:
  CKyDocument* m_document;
  CKyInputContextReactor* m_reactor;
};

// The snap-point preview is on the prompt's tracker list for that prompt only, also when the
// prompt throws.
class TrackerOnList {
public:
  TrackerOnList(std::vector<CKyTracker*>* list, CKyTracker* tracker) : m_list(list), m_tracker(tracker) {
    m_list->push_back(m_tracker);
  }
  ~TrackerOnList() {
    auto it = std::find(m_list->begin(), m_list->end(), m_tracker);
    if (it != m_list->end()) m_list->erase(it);
  }
  TrackerOnList(const TrackerOnList&) = delete;
  TrackerOnList& operator=(const TrackerOnList&) = delete;

private:
  std::vector<CKyTracker*>* m_list;
  CKyTracker* m_tracker;
};

// A marker (the preview's or a modifier's) as the pick: its entity, snap mode and point. What the
// record held of an earlier pick does not survive. An intersection also names its second entity:
// without it the association of the point would lose what the point lies on.
void takeMarker(const CKyOsnapMarker& marker, CKyDocument* document, CAssocPointInfo& info) {
  CAssocPointInfo snap;
  const OdDbFullSubentPath& path = marker.GetSubentPath(CKyOsnapInfo::kMainPath);
  snap.mainEntity.transform = CKyGeomUtils::GetTransform(path);
  snap.mainEntity.path = path.objectIds();
  snap.mainEntity.subentId = path.subentId();
  const CKyOsnapPoint::OsnapMode mode = marker.GetOsnapMode();
  const OdDbFullSubentPath& second = marker.GetSubentPath(CKyOsnapInfo::kSecondPath);
  if ((mode == CKyOsnapPoint::kIntersection || mode == CKyOsnapPoint::kApparentIntersection) &&
      !second.objectIds().isEmpty()) {
    snap.intersectEntity.transform = CKyGeomUtils::GetTransform(second);
    snap.intersectEntity.path = second.objectIds();
    snap.intersectEntity.subentId = second.subentId();
  }
  snap.osnapMode = CKyOsnapPoint::ConvertOsnapMode(mode);
  if (CKyDatabase* database = document->GetDatabase()) snap.lastPoint = database->GetLastPoint();
  snap.point = marker.GetMarkerPoint();
  CKyDimInputReactor::refineSubentity(snap.mainEntity, marker.GetMarkerPoint());
  info = snap;
}

}  // namespace

// --- base command ---------------------------------------------------------------------------------

CKyCommandSmartDim::CKyCommandSmartDim() { AddFlags(kCreationCommandFlags); }

CKyCommandSmartDim::~CKyCommandSmartDim() = default;

const OdString CKyCommandSmartDim::globalName() const {
  return OdString(kyDimMemberRowOf<CKyHVCommandSmartDim>().globalName);
}

const OdString CKyCommandSmartDim::localName() const {
  return CKyString(QCoreApplication::translate(kContext, "SMARTDIMENSION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CKyCommandSmartDim::GetHelpId() const { return kyDimMemberRowOf<CKyHVCommandSmartDim>().helpTopic; }

int CKyCommandSmartDim::Execute(CKyCommandContext* context) { return ExecuteCommand(context, nullptr); }

int CKyCommandSmartDim::CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return ExecuteCommand(context, filter);
}

int CKyCommandSmartDim::ExecuteCommand(CKyCommandContext*, IKyDimensionCreationFilter*) { return kResultError; }

// --- the registered command -----------------------------------------------------------------------

CKyHVCommandSmartDim::CKyHVCommandSmartDim() = default;

CKyHVCommandSmartDim::~CKyHVCommandSmartDim() = default;

int CKyHVCommandSmartDim::ExecuteCommand(CKyCommandContext* context, IKyDimensionCreationFilter* filter) {
  return Run(*this, context, filter).Go();
}

// --- pickers --------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::SelectCurveOrPoint(CKyCommandContext* context, OdRxClass** classes, int classCount,
                                             int keywordFlags, const CKyKeywordArray& keywords,
                                             const CKyString& prompt, const OdGePoint3d* basePoint,
                                             OdGePoint3d& pickPoint, CAssocPointInfo& info, bool& snapped,
                                             OdDbObjectId& viewportId, CKyHVElasticDimTracker* preselection,
                                             std::vector<CKyTracker*>* trackers) {
  snapped = false;
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!document || !document->GetInputPointManager()) return kResultError;
  SnapCapture capture;
  CKyHVSmartDimReactor modifier(document);
  CKyHVElasticSmartDimOsnapPointTracker ends(document, classes, classCount, OdDbObjectId());
  PickWitness witness;
  int r;
  {
    Attachment attachment(document, &capture);
    Attachment modifierAttachment(document, &modifier);
    std::vector<CKyTracker*> ownList;
    std::vector<CKyTracker*>* list = trackers ? trackers : &ownList;
    TrackerOnList onList(list, &ends);
    TrackerOnList witnessOnList(list, &witness);
    r = SelectCurve(context, classes, classCount, keywordFlags, keywords, prompt, basePoint, pickPoint,
                    info.mainEntity, viewportId, preselection, list);
  }
  if (capture.pickResult == kResultError && !modifier.isModifierOn() && !witness.pickedAt(capture.pickAnswer)) {
    info.mainEntity = CAssocEntityInfo();
    viewportId.setNull();
    return kResultError;
  }
  // Only a pick that really took a point is a point: a cancel or a keyword stays what it was, also
  // under a modifier.
  const bool pointAnswer = r == kResultNormal || isNothingPicked(r);
  if (pointAnswer && modifier.isModifierOn()) {
    if (std::shared_ptr<CKyOsnapMarker> marker = modifier.getOsnapPoint()) {
      takeMarker(*marker, document, info);
      pickPoint = info.point;
      snapped = true;
      return kResultNormal;
    }
  }
  if (pointAnswer && capture.IsOsnapSelected()) {
    CAssocPointInfo snap;
    snap.point = capture.snapPoint;
    capture.FillAssocPointInfo(snap);
    info = snap;
    pickPoint = snap.point;
    viewportId.setNull();
    snapped = true;
    return kResultNormal;
  }
  if (r != kResultNormal) return r;
  // Without a snap of the host's, the end or middle point the preview marked at the pick is the pick;
  // a modifier that snapped to nothing leaves the pick an entity pick.
  if (!modifier.isModifierOn()) {
    if (std::shared_ptr<CKyOsnapMarker> marker = ends.GetClosestOsnapPoint()) {
      takeMarker(*marker, document, info);
      pickPoint = info.point;
      snapped = true;
      return kResultNormal;
    }
  }
  info.point = pickPoint;
  return r;
}

int CKyHVCommandSmartDim::SelectPoint(CKyCommandContext* context, const CKyString& prompt, OdGePoint3d& point,
                                      CAssocPointInfo& info, bool& snapped, CKyEdInputTracker* inputTracker,
                                      std::vector<CKyTracker*>* trackers) {
  snapped = false;
  CKyDocument* document = context ? context->GetDocument() : nullptr;
  if (!document) return kResultError;
  CAssocPointInfo taken;
  std::vector<OdRxClass*> classes = pickableClasses();
  CKyHVElasticSmartDimOsnapPointTracker ends(document, classes.data(), static_cast<int>(classes.size()),
                                             OdDbObjectId());
  CKyHVSmartDimReactor modifier(document);
  int r;
  {
    Attachment modifierAttachment(document, &modifier);
    std::vector<CKyTracker*> ownList;
    std::vector<CKyTracker*>* list = trackers ? trackers : &ownList;
    TrackerOnList onList(list, &ends);
    r = GetPoint_Associative(document, prompt, nullptr, CKyString(), taken, list, inputTracker, false);
  }
  // Enter, a keyword or Esc stays what it was, also under a modifier.
  if (r != kResultNormal) return r;
  point = taken.point;
  std::shared_ptr<CKyOsnapMarker> modifierMarker = modifier.getOsnapPoint();
  if (modifier.isModifierOn() && modifierMarker) {
    takeMarker(*modifierMarker, document, info);
    point = info.point;
    snapped = true;
  } else if (!taken.mainEntity.path.isEmpty()) {
    info = taken;
    snapped = true;
  } else if (modifier.isModifierOn()) {
    // A modifier that snapped to nothing: the point as typed.
  } else if (std::shared_ptr<CKyOsnapMarker> marker = ends.GetClosestOsnapPoint()) {
    takeMarker(*marker, document, info);
    point = info.point;
    snapped = true;
  }
  return r;
}

OdDbEntityPtr CKyHVCommandSmartDim::GetSelectedEntityFromPolyline(CAssocPointInfo& info, const OdGePoint3d& point,
                                                                  const OdGeVector3d& viewDirection) const {
  OdDbEntityPtr entity = openLeaf(info);
  if (entity.isNull()) return entity;
  const bool polyline = entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
                        entity->isKindOf(OdDb3dPolyline::desc());
  if (!polyline && !CKyEntityDimensionInfoPE::cast(entity.get()).isNull()) {
    // An entity that publishes its dimensionable piece is measured by that piece, which the pick
    // then names.
    OdGeMatrix3d compound, toEntity;
    if (!entity->getCompoundObjectTransform(compound)) compound.setToIdentity();
    const OdGeMatrix3d toWorld = info.mainEntity.transform * compound;
    if (!toWorld.inverse(toEntity, OdGeContext::gTol.equalPoint())) return entity;
    OdDbSubentId subent;
    OdDbEntityPtr piece = kyDimensionPiece(entity, toEntity * point, subent);
    OdDbEntityPtr seen;
    if (piece.isNull() || piece->getTransformedCopy(toWorld, seen) != eOk) return entity;
    info.mainEntity.subentId = subent;
    return seen;
  }
  OdDbEntityPtr piece = ExtractDimEntity(entity, point, info.mainEntity.transform, viewDirection);
  return piece.isNull() ? entity : piece;
}

void CKyHVCommandSmartDim::FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr first, OdDbEntityPtr second,
                                          CAssocPointInfoArray& list, const CAssocPointInfo& firstPick,
                                          const CAssocPointInfo& secondPick) {
  OdGePoint3d a, b;
  linearEnds(dimension, a, b);
  auto add = [&list](const OdDbEntityPtr& entity, const CAssocPointInfo& pick, const OdGePoint3d& point) {
    OdDb::OsnapMode fallback = OdDb::kOsModeEnd;
    if (!entity.isNull() && (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbArc::desc())))
      fallback = OdDb::kOsModeCen;
    else if (!entity.isNull() && !entity->isKindOf(OdDbLine::desc()))
      return;
    list.emplace_back(modeOr(pick.osnapMode, fallback), point, pick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  };
  add(first, firstPick, a);
  add(second, secondPick, b);
}

