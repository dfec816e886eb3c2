#pragma once
// "_SMARTDIMENSION": one command that dimensions whatever is picked. Each cycle takes a first pick
// (a snapped point, a point entity, the base point of an xline or ray, a line, a circle or an arc),
// hands it to the placement for its kind, and commits the dimension that placement hands back with
// an undo record of its own. Undo steps back one dimension at a time; Enter or Esc ends the run.
//
// The placements never write to the drawing: each hands back a dimension that is in no database
// and, with 5100, its association points in slot order. Only the main loop appends and associates.
// One run's state, the main loop and the placements live in the run object (KySmartDimRun.h); the
// command keeps what needs no run: the pickers, the association points and the pieces of picks.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreationFilter.h"
#include "KyDimensionCreator.h"
#include "DbDimension.h"
#include "DbEntity.h"
#include <vector>

class CKyHVElasticDimTracker;
class CKyKeywordArray;

class CKyCommandSmartDim : public CKyCommand, public CKyCommandAbstractDim, public CKyDimensionCreator {
public:
  CKyCommandSmartDim();
  ~CKyCommandSmartDim() override;

  const OdString globalName() const override;
  const OdString localName() const override;
  int Execute(CKyCommandContext* context) override;
  int GetHelpId() const override;
  int CreateDimension(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;

  // The association points of a dimension measured on a circle or an arc (slot order).
  virtual void FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                              const CAssocEntityInfo& mainEntity);
  // The run proper; the registered command replaces it.
  virtual int ExecuteCommand(CKyCommandContext* context, IKyDimensionCreationFilter* filter);
};

// Tells the host's bounding-box service which object a placement measures, for as long as the
// placement runs: the end comes on every way out, exceptions included, and only when the service
// is still active for the drawing and the object is not null.
class AssocObjectIdGuard {
public:
  AssocObjectIdGuard(const OdDbObjectId& object, const OdDbObjectId& viewport, OdDbDatabase* database);
  ~AssocObjectIdGuard();
  AssocObjectIdGuard(const AssocObjectIdGuard&) = delete;
  AssocObjectIdGuard& operator=(const AssocObjectIdGuard&) = delete;

private:
  OdDbDatabase* m_database;
  OdDbObjectId m_objectId;
  OdDbObjectId m_viewport;
};

class CKyHVCommandSmartDim : public CKyCommandSmartDim {
public:
  CKyHVCommandSmartDim();
  ~CKyHVCommandSmartDim() override;

  int ExecuteCommand(CKyCommandContext* context, IKyDimensionCreationFilter* filter) override;

  // --- pickers ------------------------------------------------------------------------------------
  // An entity or a snapped point. 5100: a snapped pick (snapped true) fills info with the snap's
  // entity, mode and point; an entity pick fills entity (info.mainEntity) and viewportId, and
  // info.point with the pick point. A prompt that failed without a pick answers -5001, whatever
  // an earlier prompt's input left behind. Other results as CKyCommandAbstractDim::SelectCurve.
  int SelectCurveOrPoint(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                         const CKyKeywordArray& keywords, const CKyString& prompt, const OdGePoint3d* basePoint,
                         OdGePoint3d& pickPoint, CAssocPointInfo& info, bool& snapped, OdDbObjectId& viewportId,
                         CKyHVElasticDimTracker* preselection, std::vector<CKyTracker*>* trackers);
  // A point; snapped true when it came from an object snap, whose entity and mode fill info.
  int SelectPoint(CKyCommandContext* context, const CKyString& prompt, OdGePoint3d& point, CAssocPointInfo& info,
                  bool& snapped, CKyEdInputTracker* inputTracker, std::vector<CKyTracker*>* trackers);

  // --- association points and pieces ----------------------------------------------------------------
  // The association points of a dimension accepted on one entity: a line's two ends, or what the
  // base gives for a circle or an arc.
  virtual void FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                              const CAssocPointInfo& pick);
  // The two entries of a linear dimension between two picks (a null entity is a picked point).
  virtual void FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr first, OdDbEntityPtr second,
                              CAssocPointInfoArray& list, const CAssocPointInfo& firstPick,
                              const CAssocPointInfo& secondPick);
  using CKyCommandSmartDim::FillAssocArray;
  // The piece under the pick, in world coordinates: a polyline's segment, the piece an entity's
  // dimension-info extension names (its subentity then goes into info), else a copy of the entity;
  // the stored entity when nothing can be taken; null when nothing opens. viewDirection is the
  // direction the pick looked along (CKyDimPickOffer::viewDirection), which picks the segment.
  virtual OdDbEntityPtr GetSelectedEntityFromPolyline(CAssocPointInfo& info, const OdGePoint3d& point,
                                                      const OdGeVector3d& viewDirection) const;
  // The paper-space viewport at the head of the pick's path; null in model space.
  virtual OdDbObjectId GetViewport(const CAssocEntityInfo& entity) const;

private:
  class Run;
  friend class Run;
};
