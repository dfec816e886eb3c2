#include "KyHVCommandSmartDim.h"
#include "KySmartDimShared.h"
#include "KyCommandDimAngular.h"
#include "KyDimGeomUtils.h"
#include "KyDimCreationChannel.h"
#include "KyDimInputReactor.h"
#include "KyDimMemberTable.h"
#include "KyElasticDimAngularTracker.h"
#include "KyHVElasticLinearSmartDimTracker.h"
#include "KyHVElasticSmartDimOsnapPointTracker.h"
#include "KyHVElasticSmartDimTracker.h"
#include "KyHVSmartDimReactor.h"
#include "KyCommandContext.h"
#include "KyDatabase.h"
#include "KyDimensionCalculator.h"
#include "KyDimensionCreationFilter.h"
#include "KyDocument.h"
#include "KyEntityDimensionInfoPE.h"
#include "KyGeomUtils.h"
#include "KyInputPointManager.h"
#include "KyUserIO.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db2LineAngularDimension.h"
#include "Db3PointAngularDimension.h"
#include "Ge/GeLine3d.h"
#include "Ge/GeLineSeg3d.h"
#include "DbAlignedDimension.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "DbRotatedDimension.h"
#include "DbSpline.h"
#include "DbXline.h"
#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace kysmart;

namespace {

OdDb::OsnapMode modeOr(OdDb::OsnapMode mode, OdDb::OsnapMode fallback) {
  return mode == static_cast<OdDb::OsnapMode>(0) ? fallback : mode;
}

// Keeps the snap of the answer of one prompt: for a nested pick also the snapped point itself,
// which the pick does not hand back.
class SnapCapture : public CKyDimInputReactor {
public:
  void EndNentsel(int result, CKyUserIO* userIO, const OdDbFullSubentPath& path, const OdGePoint3d& point) override {
    CKyDimInputReactor::EndNentsel(result, userIO, path, point);
    keepPoint();
  }
  void EndGetPoint(int result, CKyUserIO* userIO, const OdGePoint3d& point) override {
    CKyDimInputReactor::EndGetPoint(result, userIO, point);
    keepPoint();
  }
  OdGePoint3d snapPoint;

private:
  void keepPoint() {
    CKyInputPointManager* manager = GetInputPointManager();
    const CKyOsnapInfo* snap = manager ? manager->GetOsnapInfo(0) : nullptr;
    if (snap) snapPoint = snap->GetPoint();
  }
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

// An entity that knows its dimensionable pieces names the piece under the marker.
void refineSubentity(CAssocPointInfo& info, const OdGePoint3d& markerPoint) {
  OdDbEntityPtr entity = openLeaf(info);
  if (entity.isNull()) return;
  CKyEntityDimensionInfoPEPtr pe = CKyEntityDimensionInfoPE::cast(entity.get());
  if (pe.isNull()) return;
  OdGeMatrix3d compound;
  if (!entity->getCompoundObjectTransform(compound)) compound.setToIdentity();
  OdGeMatrix3d toEntity;
  if (!(info.mainEntity.transform * compound).inverse(toEntity, OdGeContext::gTol.equalPoint())) return;
  OdDbSubentId subent;
  pe->GetDimensionEntity(entity, toEntity * markerPoint, subent);
  if (subent.type() != OdDb::kNullSubentType) info.mainEntity.subentId = subent;
}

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
  refineSubentity(snap, marker.GetMarkerPoint());
  info = snap;
}

// Undo recording stays blocked for the run and is released on every way out, exceptions included.
class UndoBlock {
public:
  explicit UndoBlock(CKyDatabase* database) : m_database(database) { m_database->blockUndoRecording(true); }
  ~UndoBlock() {
    m_database->startUndoRecord();
    m_database->blockUndoRecording(false);
  }
  UndoBlock(const UndoBlock&) = delete;
  UndoBlock& operator=(const UndoBlock&) = delete;

private:
  CKyDatabase* m_database;
};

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
  m_context = context;
  m_userIO = GetKyUserIO(context);
  if (!m_userIO) return kResultError;
  m_document = context->GetDocument();
  if (!m_document || !m_document->GetInputPointManager()) return kResultError;
  m_database = m_document->GetDatabase();
  // The input-point manager maps world into the UCS; dimensions are set up from UCS to world.
  m_ucsMatrix = m_document->GetInputPointManager()->GetUcsMatrix().inverse();
  UndoBlock undoBlock(m_database);

  std::vector<OdRxClass*> classes = pickableClasses();
  int count = 0;
  int result = kResultNormal;
  for (;;) {
    CKyKeywordArray keywords;
    if (count != 0)
      keywords.push_back(CKyString("_Undo"), tr("Undo", "Command Option: Upper- and Lowercase letters are relevant."));
    m_userIO->SetKeywords(0, keywords);
    const CKyString prompt =
        m_userIO->BuildPrompt(CKyString(QCoreApplication::translate("CKyCommandAbstractDim", "Specify entity to dimension or point")));
    OdGePoint3d pickPoint;
    CAssocPointInfo info;
    bool snapped = false;
    OdDbObjectId viewportId;
    std::vector<CKyTracker*> trackers;
    const int r = SelectCurveOrPoint(context, classes.data(), static_cast<int>(classes.size()), 0, keywords, prompt,
                                     nullptr, pickPoint, info, snapped, viewportId, nullptr, &trackers);
    if (r == kResultCancel) {
      result = kResultCancel;
      break;
    }
    OdDbEntityPtr picked = openLeaf(info);
    double factor = 0.0;
    if (r == kResultNormal && !snapped && !viewportId.isNull() &&
        !carryOntoSheet(viewportId, pickPoint, info, factor))
      continue;
    if (r == kResultNormal && !snapped && takeConstructionBase(picked, info)) snapped = true;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (keyword.isEmpty()) {
        result = kResultKeyword;
        break;
      }
      if (keyword.equalNoCase(CKyString("_UNDO"))) {
        if (count != 0 && m_database->hasUndo()) {
          m_database->undo();
          if (--count == 0) m_userIO->ShowMessage(tr("Command has been completely undone."));
        } else {
          m_userIO->ShowMessage(tr("Nothing to undo."));
        }
      }
      continue;
    }
    if (r == kPickNothing || r == kResultError) {
      m_userIO->ShowMessage(tr("No entity selected."));
      continue;
    }
    if (r != kResultNormal) continue;

    // A snapped pick names its entity only for the association; a pick with nothing that opens
    // is no entity pick.
    OdDbEntityPtr piece = GetSelectedEntityFromPolyline(info, snapped ? info.point : pickPoint);
    CAssocPointInfoArray list;
    OdDbDimensionPtr dimension;
    int placed = kResultError;
    const OdDbObjectId object = leafId(info);
    if (snapped) {
      if (OdDbPointPtr point = OdDbPoint::cast(piece.get())) info.point = point->position();
      placed = DoDimPoint(context, info, list, dimension, factor, object, nullptr);
    } else if (piece.isNull()) {
      continue;
    } else if (OdDbPointPtr point = OdDbPoint::cast(piece.get())) {
      info.point = point->position();
      if (info.osnapMode == static_cast<OdDb::OsnapMode>(0)) info.osnapMode = OdDb::kOsModeNode;
      placed = DoDimPoint(context, info, list, dimension, factor, object, nullptr);
    } else if (piece->isKindOf(OdDbLine::desc())) {
      info.point = pickPoint;
      placed = DoDimLine(context, piece, info, list, dimension, factor, object, nullptr);
    } else if (piece->isKindOf(OdDbCircle::desc()) || piece->isKindOf(OdDbArc::desc())) {
      info.point = pickPoint;
      placed = DoDimCircular(context, piece, info, list, dimension, factor, object, nullptr);
    } else {
      m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
      continue;
    }
    if (placed != kResultNormal) continue;
    if (dimension.isNull()) {
      result = kResultNormal;
      break;
    }
    bool refused = false;
    commit(dimension, list, filter, count, refused);
    CKyDimBoundingBoxes* boxes = GetKyDimBoundingBoxes();
    if (boxes && boxes->IsActive(m_database)) {
      if (!refused && !dimension->objectId().isNull()) boxes->AddDimension(dimension->objectId());
      boxes->Reset();
    }
  }
  return result;
}

void CKyHVCommandSmartDim::commit(OdDbDimensionPtr dimension, const CAssocPointInfoArray& list,
                                  IKyDimensionCreationFilter* filter, int& count, bool& refused) {
  // The filter appends, gives the association mode and accepts; the association record is the
  // command's own.
  std::unique_ptr<CKyDimCreationChannel> channel = CKyDimCreationChannel::open(*this, filter);
  m_database->startUndoRecord();
  setDimensionLayer(dimension.get(), m_database);
  channel->Append(dimension, OdSmartPtr<CKyDatabase>(m_database));
  ++count;
  if (channel->AssociationMode(m_database) == kDimAssocAssociative) writeDimAssoc(dimension, list);
  if (!channel->Accept(dimension->objectId())) {
    m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
    if (!dimension->objectId().isNull()) {
      dimension->upgradeOpen();
      dimension->erase(true);
    }
    refused = true;
  }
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
  int r;
  {
    Attachment attachment(document, &capture);
    Attachment modifierAttachment(document, &modifier);
    std::vector<CKyTracker*> ownList;
    std::vector<CKyTracker*>* list = trackers ? trackers : &ownList;
    TrackerOnList onList(list, &ends);
    r = SelectCurve(context, classes, classCount, keywordFlags, keywords, prompt, basePoint, pickPoint,
                    info.mainEntity, viewportId, preselection, list);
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

OdDbEntityPtr CKyHVCommandSmartDim::GetSelectedEntityFromPolyline(CAssocPointInfo& info,
                                                                  const OdGePoint3d& point) const {
  OdDbEntityPtr entity = openLeaf(info);
  if (entity.isNull()) return entity;
  OdDbEntityPtr piece = ExtractDimEntity(entity, point, info.mainEntity.transform);
  return piece.isNull() ? entity : piece;
}

void CKyHVCommandSmartDim::FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr first, OdDbEntityPtr second,
                                          CAssocPointInfoArray& list, const CAssocPointInfo& firstPick,
                                          const CAssocPointInfo& secondPick) {
  OdGePoint3d a, b;
  if (OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::cast(dimension.get())) {
    a = rotated->xLine1Point();
    b = rotated->xLine2Point();
  } else if (OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(dimension.get())) {
    a = aligned->xLine1Point();
    b = aligned->xLine2Point();
  }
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

// --- point first ----------------------------------------------------------------------------------

int CKyHVCommandSmartDim::DoDimPoint(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfoArray& list,
                                     OdDbDimensionPtr& result, double factor, const OdDbObjectId&,
                                     IKyDimensionCreationFilter*) {
  std::vector<OdRxClass*> classes = pickableClasses();
  m_userIO->PrepareInput(0);
  m_userIO->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_userIO->BuildPrompt(tr("Specify another entity or point"));
  for (;;) {
    CAssocPointInfo second;
    OdGePoint3d pickPoint = first.point;
    bool snapped = false;
    OdDbObjectId viewportId;
    std::vector<CKyTracker*> trackers;
    const int r = SelectCurveOrPoint(context, classes.data(), static_cast<int>(classes.size()), 0, CKyKeywordArray(),
                                     prompt, &first.point, pickPoint, second, snapped, viewportId, nullptr, &trackers);
    if (r == kResultCancel) return kResultCancel;
    if (r == kResultError) return kResultError;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (keyword.isEmpty()) m_userIO->ShowMessage(trField("Point required."));
      continue;
    }
    if (r != kResultNormal) continue;
    double secondFactor = factor;
    if (!snapped && !viewportId.isNull() && !carryOntoSheet(viewportId, pickPoint, second, secondFactor)) continue;
    if (second.point.isEqualTo(first.point, OdGeContext::gTol)) {
      m_userIO->ShowMessage(tr("Cannot select the same point."));
      continue;
    }
    OdDbEntityPtr picked = openLeaf(second);
    if (!snapped && takeConstructionBase(picked, second)) snapped = true;
    OdDbEntityPtr piece = GetSelectedEntityFromPolyline(second, snapped ? second.point : pickPoint);
    const OdDbObjectId object = leafId(second);
    int placed;
    if (snapped) {
      if (OdDbPointPtr point = OdDbPoint::cast(piece.get())) second.point = point->position();
      placed = DoDimPointPoint(context, first, second, list, result, secondFactor, object, nullptr);
    } else if (piece.isNull()) {
      continue;
    } else if (OdDbPointPtr point = OdDbPoint::cast(piece.get())) {
      second.point = point->position();
      if (second.osnapMode == static_cast<OdDb::OsnapMode>(0)) second.osnapMode = OdDb::kOsModeNode;
      placed = DoDimPointPoint(context, first, second, list, result, secondFactor, object, nullptr);
    } else if (piece->isKindOf(OdDbLine::desc())) {
      second.point = pickPoint;
      placed = DoDimPointLine(first, piece, second, list, result, secondFactor, object, nullptr);
    } else if (piece->isKindOf(OdDbCircle::desc()) || piece->isKindOf(OdDbArc::desc())) {
      second.point = pickPoint;
      placed = DoDimPointCircular(first, piece, second, list, result, secondFactor, object, nullptr);
    } else {
      m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
      continue;
    }
    if (placed == kResultNormal || placed == kResultError) return placed;
  }
}

int CKyHVCommandSmartDim::DoDimPointPoint(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfo& second,
                                          CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                          const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  return placeLinear(context, first, second, list, result, factor, object, filter, true);
}

int CKyHVCommandSmartDim::DoDimPointCircular(CAssocPointInfo& point, OdDbEntityPtr circular, CAssocPointInfo& circlePick,
                                             CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                             const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  CAssocPointInfo centre = circlePick;
  if (OdDbCirclePtr circle = OdDbCircle::cast(circular.get()))
    centre.point = circle->center();
  else if (OdDbArcPtr arc = OdDbArc::cast(circular.get()))
    centre.point = arc->center();
  else
    return kResultError;
  centre.osnapMode = OdDb::kOsModeCen;
  return placeLinear(m_context, point, centre, list, result, factor, object, filter, false);
}

int CKyHVCommandSmartDim::placeLinear(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfo& second,
                                      CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                      const OdDbObjectId& object, IKyDimensionCreationFilter* filter,
                                      bool allowThird) {
  if (std::fabs(factor) <= kNoFactor && !second.parents().isEmpty())
    factor = CKyDimensionCalculator::GetDimLFAC(second.parents().first());
  const OdGePoint3d middle = first.point + (second.point - first.point) * 0.5;
  OdDbAlignedDimensionPtr aligned = newTwoPointDimension<OdDbAlignedDimension>(first.point, second.point, middle, filter);
  OdDbRotatedDimensionPtr rotated = newTwoPointDimension<OdDbRotatedDimension>(first.point, second.point, middle, filter);

  AssocObjectIdGuard guard(object, GetViewport(second.mainEntity), m_database);
  typedef CKyHVElasticSmartDimTracker Preview;
  Preview::DimType lock = Preview::kNone;
  for (;;) {
    boxesBeforePrompt(m_database);
    CKyKeywordArray keywords = lockKeywords(lock != Preview::kNone);
    m_userIO->SetKeywords(0, keywords);
    const CKyString prompt = m_userIO->BuildPrompt(allowThird ? tr("Specify dimension text position or another point")
                                                              : tr("Specify dimension text position"));
    if (std::fabs(factor) > kNoFactor) {
      CKyDimensionCalculator::SetDimLFAC(aligned.get(), factor);
      CKyDimensionCalculator::SetDimLFAC(rotated.get(), factor);
    }
    Preview preview(m_document, aligned, rotated, lock, true, object);
    std::vector<CKyTracker*> trackers{preview.displayTracker()};
    OdGePoint3d point;
    CAssocPointInfo third;
    bool snapped = false;
    const int r = SelectPoint(context, prompt, point, third, snapped, &preview, &trackers);
    if (r == kResultCancel) return kResultCancel;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (takeLockKeyword(keyword, preview, aligned, rotated, lock)) continue;
      if (keyword.isEmpty()) {
        m_userIO->ShowMessage(trField("Point required."));
        continue;
      }
      return kResultKeyword;
    }
    if (r != kResultNormal) return r;
    if (allowThird && snapped) {
      if (point.isEqualTo(first.point, OdGeContext::gTol) || point.isEqualTo(second.point, OdGeContext::gTol)) {
        m_userIO->ShowMessage(tr("Cannot select the same point."));
        continue;
      }
      OdDbEntityPtr entity = openLeaf(third);
      if (OdDbPointPtr node = OdDbPoint::cast(entity.get())) third.point = node->position();
      const int angular = DoDimPointPointPoint(first, second, third, list, result, factor, leafId(third), filter);
      if (angular == kResultNormal || angular == kResultError) return angular;
      continue;
    }
    // The placed dimension is the preview's copy at the accepted point, also with previews off.
    preview.placeAt(point);
    result = OdDbDimension::cast(preview.getDimension()->clone().get());
    if (allowThird)
      FillAssocArray(result, OdDbEntityPtr(), OdDbEntityPtr(), list, first, second);
    else
      FillAssocArray(result, OdDbEntityPtr(), OdDbCircle::createObject(), list, first, second);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::DoDimPointPointPoint(CAssocPointInfo& vertex, CAssocPointInfo& first, CAssocPointInfo& second,
                                               CAssocPointInfoArray& list, OdDbDimensionPtr& result, double,
                                               const OdDbObjectId&, IKyDimensionCreationFilter* filter) {
  OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
  OdSmartPtr<CKyDatabase> database(m_database);
  initDimensionBasic(angular, database, m_ucsMatrix);
  if (filter) filter->InitDimension(angular.get(), m_database, m_ucsMatrix);
  CKyCommandDimAngular::init3PAngularDimension(angular, vertex.point, first.point, second.point);
  m_userIO->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position"));
  for (;;) {
    m_userIO->SetKeywords(0, CKyKeywordArray());
    CKyElasticDimAngularTracker preview(nullptr, m_document, angular, false);
    OdGePoint3d point;
    const int r = m_userIO->GetPoint(prompt, nullptr, nullptr, point, &preview, CKyString(), false, nullptr, nullptr);
    if (r == kResultCancel || r == kResultError) return r;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (keyword.isEmpty()) m_userIO->ShowMessage(trField("Point required."));
      continue;
    }
    if (r != kResultNormal) continue;
    preview.placeAt(point);
    result = OdDbDimension::cast(preview.m_pDimension->clone().get());
    OdDb3PointAngularDimensionPtr placed = OdDb3PointAngularDimension::cast(result.get());
    list.emplace_back(first.osnapMode, placed->xLine1Point(), first.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    list.emplace_back(second.osnapMode, placed->xLine2Point(), second.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    list.emplace_back(vertex.osnapMode, placed->centerPoint(), vertex.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
    return kResultNormal;
  }
}

int CKyHVCommandSmartDim::DoDimPointLine(CAssocPointInfo& point, OdDbEntityPtr line, CAssocPointInfo& linePick,
                                         CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                         const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  if (segment.isNull()) return kResultError;
  const OdGePoint3d start = segment->startPoint(), end = segment->endPoint();
  const OdGePoint3d q = linePick.point;
  const OdGePoint3d chosen = q.distanceTo(end) <= q.distanceTo(start) ? end : start;
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  OdSmartPtr<CKyDatabase> database(m_database);
  initDimensionBasic(dimension, database, m_ucsMatrix);
  if (filter) filter->InitDimension(dimension.get(), m_database, m_ucsMatrix);
  dimension->setXLine1Point(point.point);
  dimension->setXLine2Point(chosen);
  OdGeVector3d direction = end - start;
  if (!direction.isZeroLength()) direction.normalize(OdGeContext::gTol);
  dimension->setRotation(std::atan2(direction.y, direction.x) + Oda::kHalfPi);
  dimension->setDimLinePoint(point.point + (chosen - point.point) * 0.5);
  AssocObjectIdGuard guard(object, GetViewport(linePick.mainEntity), m_database);
  m_userIO->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position"));
  for (;;) {
    boxesBeforePrompt(m_database);
    m_userIO->SetKeywords(0, CKyKeywordArray());
    if (std::fabs(factor) > kNoFactor) CKyDimensionCalculator::SetDimLFAC(dimension.get(), factor);
    // The second extension line follows the line end nearer the cursor.
    CKyHVElasticLinearSmartDimTracker preview(m_document, dimension, OdDbEntityPtr(), line, object);
    std::vector<CKyTracker*> trackers{preview.displayTracker()};
    OdGePoint3d at;
    const int r = m_userIO->GetPoint(prompt, nullptr, nullptr, at, &preview, CKyString(), false, &trackers);
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (keyword.isEmpty()) m_userIO->ShowMessage(trField("Point required."));
      continue;
    }
    if (r != kResultNormal) return r;
    preview.placeAt(at);
    result = OdDbDimension::cast(preview.m_pDimension->clone().get());
    FillAssocArray(result, OdDbEntityPtr(), line, list, point, linePick);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}

// --- line first -----------------------------------------------------------------------------------

int CKyHVCommandSmartDim::DoDimLine(CKyCommandContext* context, OdDbEntityPtr line, CAssocPointInfo& pick,
                                    CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                    const OdDbObjectId& object, IKyDimensionCreationFilter* filter) {
  OdDbLinePtr segment = OdDbLine::cast(line.get());
  if (segment.isNull()) return kResultError;
  const OdGePoint3d p1 = segment->startPoint(), p2 = segment->endPoint();
  const OdGePoint3d middle = p1 + (p2 - p1) * 0.5;
  OdDbAlignedDimensionPtr aligned = newTwoPointDimension<OdDbAlignedDimension>(p1, p2, middle, filter);
  OdDbRotatedDimensionPtr rotated = newTwoPointDimension<OdDbRotatedDimension>(p1, p2, middle, filter);
  std::vector<OdRxClass*> classes = pickableClasses();
  AssocObjectIdGuard guard(object, GetViewport(pick.mainEntity), m_database);

  typedef CKyHVElasticSmartDimTracker Preview;
  Preview::DimType lock = Preview::kNone;
  for (;;) {
    CKyKeywordArray keywords = lockKeywords(lock != Preview::kNone);
    m_userIO->SetKeywords(0, keywords);
    const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position, another entity or point"));
    boxesBeforePrompt(m_database);
    if (std::fabs(factor) > kNoFactor) {
      CKyDimensionCalculator::SetDimLFAC(aligned.get(), factor);
      CKyDimensionCalculator::SetDimLFAC(rotated.get(), factor);
    }
    Preview preview(m_document, aligned, rotated, lock, false, object);
    preview.followCursorFromDisplay();
    std::vector<CKyTracker*> trackers{preview.displayTracker()};
    OdGePoint3d pickPoint;
    CAssocPointInfo second;
    bool snapped = false;
    OdDbObjectId viewportId;
    int r = SelectCurveOrPoint(context, classes.data(), static_cast<int>(classes.size()), 0, keywords, prompt, nullptr,
                               pickPoint, second, snapped, viewportId, preview.displayTracker(), &trackers);
    if (r == kResultCancel) return kResultCancel;
    OdDbEntityPtr picked = openLeaf(second);
    // Through a viewport the pick is compared, and used, where it lies on the sheet; a pick refused
    // as the same entity leaves the factor as it was.
    const bool through = r == kResultNormal && !snapped && !viewportId.isNull();
    CAssocPointInfo onSheet = second;
    OdGePoint3d pointOnSheet = pickPoint;
    double factorThrough = factor;
    if (through && !carryOntoSheet(viewportId, pointOnSheet, onSheet, factorThrough)) continue;
    if (r == kResultNormal && !snapped && takeConstructionBase(picked, onSheet)) snapped = true;
    if (r == kResultNormal && !snapped &&
        kyIsSameEntity(line, pick, through ? seenByPick(picked, onSheet) : picked, onSheet)) {
      m_userIO->ShowMessage(tr("Cannot select the same entity."));
      continue;
    }
    second = onSheet;
    pickPoint = pointOnSheet;
    factor = factorThrough;
    if (r == kPickNothing) r = kResultNormal;
    else if (isNothingPicked(r)) continue;
    if (r == kResultKeyword) {
      CKyString keyword;
      m_userIO->GetLastKeyword(keyword);
      if (takeLockKeyword(keyword, preview, aligned, rotated, lock)) continue;
      if (!keyword.isEmpty()) return kResultKeyword;
      m_userIO->ShowMessage(trField("Point required."));
      continue;
    }
    if (r != kResultNormal) return r;
    OdDbEntityPtr piece = picked.isNull() ? OdDbEntityPtr()
                                          : GetSelectedEntityFromPolyline(second, snapped ? second.point : pickPoint);
    int placed = kResultError;
    bool place = false;
    if (snapped) {
      if (OdDbPointPtr node = OdDbPoint::cast(piece.get())) second.point = node->position();
      placed = DoDimPointLine(second, line, pick, list, result, factor, leafId(second), filter);
    } else if (piece.isNull()) {
      place = true;
    } else if (OdDbPointPtr node = OdDbPoint::cast(piece.get())) {
      second.point = node->position();
      if (second.osnapMode == static_cast<OdDb::OsnapMode>(0)) second.osnapMode = OdDb::kOsModeNode;
      placed = DoDimPointLine(second, line, pick, list, result, factor, leafId(second), filter);
    } else if (piece->isKindOf(OdDbLine::desc())) {
      second.point = pickPoint;
      placed = DoDimLineLine(line, pick, piece, second, list, result, factor, leafId(second), nullptr);
    } else if (piece->isKindOf(OdDbCircle::desc()) || piece->isKindOf(OdDbArc::desc())) {
      second.point = pickPoint;
      placed = DoDimLineCircular(line, pick, piece, second, list, result, factor, leafId(second), nullptr);
    } else {
      m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
      continue;
    }
    if (!place) {
      if (placed == kResultNormal) return kResultNormal;
      continue;
    }
    preview.placeAt(pickPoint);
    result = OdDbDimension::cast(preview.getDimension()->clone().get());
    FillAssocArray(result, line, list, pick);
    boxesAccepted(m_database);
    return kResultNormal;
  }
}

// --- two lines ------------------------------------------------------------------------------------

int CKyHVCommandSmartDim::placeWith(CKyElasticDimTracker& preview, OdGePoint3d& point, CKyTracker* display) {
  m_userIO->SetKeywords(0, CKyKeywordArray());
  const CKyString prompt = m_userIO->BuildPrompt(tr("Specify dimension text position"));
  std::vector<CKyTracker*> trackers;
  if (display) trackers.push_back(display);
  for (;;) {
    m_userIO->SetKeywords(0, CKyKeywordArray());
    boxesBeforePrompt(m_database);
    const int r = m_userIO->GetPoint(prompt, nullptr, nullptr, point, &preview, CKyString(), false,
                                     display ? &trackers : nullptr);
    if (r != kResultKeyword) return r;
    CKyString keyword;
    m_userIO->GetLastKeyword(keyword);
    if (keyword.isEmpty()) m_userIO->ShowMessage(trField("Point required."));
  }
}

// The lines are the picked pieces in world coordinates, each already through its own pick's
// transform: nothing transforms them again.
int CKyHVCommandSmartDim::DoDimLineLine(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                                        CAssocPointInfo& secondPick, CAssocPointInfoArray& list,
                                        OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                        IKyDimensionCreationFilter* filter) {
  if (first.isNull()) first = openLeaf(firstPick);
  if (second.isNull()) second = openLeaf(secondPick);
  OdDbLinePtr a = OdDbLine::cast(first.get()), b = OdDbLine::cast(second.get());
  if (a.isNull() || b.isNull()) return kResultError;
  const OdGeLineSeg3d sa(a->startPoint(), a->endPoint()), sb(b->startPoint(), b->endPoint());
  OdSmartPtr<CKyDatabase> database(m_database);
  AssocObjectIdGuard guard(object, GetViewport(secondPick.mainEntity), m_database);
  OdGePoint3d point;
  if (sa.isParallelTo(sb, OdGeContext::gTol)) {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    initDimensionBasic(dimension, database, m_ucsMatrix);
    if (filter) filter->InitDimension(dimension.get(), m_database, m_ucsMatrix);
    dimension->setXLine1Point(a->startPoint());
    dimension->setXLine2Point(b->startPoint());
    OdGeVector3d direction = a->endPoint() - a->startPoint();
    if (!direction.isZeroLength()) direction.normalize(OdGeContext::gTol);
    dimension->setRotation(std::atan2(direction.y, direction.x) + Oda::kHalfPi);
    dimension->setDimLinePoint(a->startPoint() + (b->startPoint() - a->startPoint()) * 0.5);
    if (std::fabs(factor) > kNoFactor) CKyDimensionCalculator::SetDimLFAC(dimension.get(), factor);
    CKyHVElasticLinearSmartDimTracker preview(m_document, dimension, first, second, object);
    const int r = placeWith(preview, point, preview.displayTracker());
    if (r != kResultNormal) return r;
    preview.placeAt(point);
    result = OdDbDimension::cast(preview.m_pDimension->clone().get());
    FillAssocArray(result, first, second, list, firstPick, secondPick);
    return kResultNormal;
  }
  // Lines that do not meet in a plane (skew in space) have no angle to dimension.
  OdGePoint3d crossing;
  const OdGeLine3d la(a->startPoint(), a->endPoint()), lb(b->startPoint(), b->endPoint());
  if (!la.intersectWith(lb, crossing, OdGeContext::gTol)) {
    m_userIO->ShowMessage(tr("Selected entity cannot be dimensioned."));
    return kResultNone;
  }
  OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::createObject();
  angular->setXLine1Start(a->startPoint());
  angular->setXLine1End(a->endPoint());
  angular->setXLine2Start(b->startPoint());
  angular->setXLine2End(b->endPoint());
  angular->setArcPoint(b->endPoint());
  initDimensionBasic(angular, database, m_ucsMatrix);
  if (filter) filter->InitDimension(angular.get(), m_database, m_ucsMatrix);
  CKyElasticDimAngularTracker preview(nullptr, m_document, angular, false);
  const int r = placeWith(preview, point);
  if (r != kResultNormal) return r;
  preview.placeAt(point);
  result = OdDbDimension::cast(preview.m_pDimension->clone().get());
  list.emplace_back(OdDb::kOsModeEnd, a->startPoint(), firstPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, a->endPoint(), firstPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, b->startPoint(), secondPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  list.emplace_back(OdDb::kOsModeEnd, b->endPoint(), secondPick.mainEntity, CAssocEntityInfo(), OdGePoint3d(), -2);
  return kResultNormal;
}
