#pragma once
// "_SMARTDIMENSION": one command that dimensions whatever is picked. Each cycle takes a first pick
// (a snapped point, a point entity, the base point of an xline or ray, a line, a circle or an arc),
// hands it to the placement for its kind, and commits the dimension that placement hands back with
// an undo record of its own. Undo steps back one dimension at a time; Enter or Esc ends the run.
//
// The placements never write to the drawing: each hands back a dimension that is in no database
// and, with 5100, its association points in slot order. Only the main loop appends and associates.
#include "KyCommand.h"
#include "KyCommandAbstractDim.h"
#include "KyDimensionCreationFilter.h"
#include "KyDimensionCreator.h"
#include "DbDimension.h"
#include "DbEntity.h"
#include <map>
#include <vector>

class CKyElasticDimTracker;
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

protected:
  CKyUserIO* m_userIO = nullptr;
  CKyDocument* m_document = nullptr;
  CKyDatabase* m_database = nullptr;
  std::map<OdRxClass*, OdRxClass*> m_classMap;
  // UCS to world of the current run: every new dimension is set up in the UCS plane.
  OdGeMatrix3d m_ucsMatrix;
  CKyCommandContext* m_context = nullptr;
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
  // info.point with the pick point. Other results as CKyCommandAbstractDim::SelectCurve.
  int SelectCurveOrPoint(CKyCommandContext* context, OdRxClass** classes, int classCount, int keywordFlags,
                         const CKyKeywordArray& keywords, const CKyString& prompt, const OdGePoint3d* basePoint,
                         OdGePoint3d& pickPoint, CAssocPointInfo& info, bool& snapped, OdDbObjectId& viewportId,
                         CKyHVElasticDimTracker* preselection, std::vector<CKyTracker*>* trackers);
  // A point; snapped true when it came from an object snap, whose entity and mode fill info.
  int SelectPoint(CKyCommandContext* context, const CKyString& prompt, OdGePoint3d& point, CAssocPointInfo& info,
                  bool& snapped, CKyEdInputTracker* inputTracker, std::vector<CKyTracker*>* trackers);

  // --- placements ---------------------------------------------------------------------------------
  virtual int DoDimPoint(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfoArray& list,
                         OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                         IKyDimensionCreationFilter* filter);
  virtual int DoDimPointPoint(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfo& second,
                              CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                              const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  virtual int DoDimPointPointPoint(CAssocPointInfo& vertex, CAssocPointInfo& first, CAssocPointInfo& second,
                                   CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                   const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  virtual int DoDimPointLine(CAssocPointInfo& point, OdDbEntityPtr line, CAssocPointInfo& linePick,
                             CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                             const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  virtual int DoDimPointCircular(CAssocPointInfo& point, OdDbEntityPtr circular, CAssocPointInfo& circlePick,
                                 CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                                 const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  virtual int DoDimLine(CKyCommandContext* context, OdDbEntityPtr line, CAssocPointInfo& pick,
                        CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                        const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // Two lines: the distance of parallel lines, the angle of others.
  virtual int DoDimLineLine(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                            CAssocPointInfo& secondPick, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                            double factor, const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // A line and a circle or arc: the distance of the centre from the line.
  virtual int DoDimLineCircular(OdDbEntityPtr line, CAssocPointInfo& linePick, OdDbEntityPtr circular,
                                CAssocPointInfo& circlePick, CAssocPointInfoArray& list, OdDbDimensionPtr& result,
                                double factor, const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // A circle or arc first: its diameter, radius, linear, angular or arc-length dimension, or a
  // second pick handing over to the point, line and circle placements.
  virtual int DoDimCircular(CKyCommandContext* context, OdDbEntityPtr circular, CAssocPointInfo& pick,
                            CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor,
                            const OdDbObjectId& object, IKyDimensionCreationFilter* filter);
  // Two circles or arcs: their centre distance, aligned, horizontal or vertical, with Lock.
  virtual int DoDimCircularCircular(OdDbEntityPtr first, CAssocPointInfo& firstPick, OdDbEntityPtr second,
                                    CAssocPointInfo& secondPick, CAssocPointInfoArray& list,
                                    OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                                    IKyDimensionCreationFilter* filter);

  // The association points of a dimension accepted on one entity: a line's two ends, or what the
  // base gives for a circle or an arc.
  virtual void FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr entity, CAssocPointInfoArray& list,
                              const CAssocPointInfo& pick);
  // The two entries of a linear dimension between two picks (a null entity is a picked point).
  virtual void FillAssocArray(OdDbDimensionPtr dimension, OdDbEntityPtr first, OdDbEntityPtr second,
                              CAssocPointInfoArray& list, const CAssocPointInfo& firstPick,
                              const CAssocPointInfo& secondPick);
  using CKyCommandSmartDim::FillAssocArray;
  // The piece under the pick: a polyline's segment, else a copy of the entity; null when nothing opens.
  virtual OdDbEntityPtr GetSelectedEntityFromPolyline(CAssocPointInfo& info, const OdGePoint3d& point) const;
  // The paper-space viewport at the head of the pick's path; null in model space.
  virtual OdDbObjectId GetViewport(const CAssocEntityInfo& entity) const;

private:
  // Asks the text position with the preview until a point (5100) or a failure; Enter and keywords
  // ask again.
  int placeWith(CKyElasticDimTracker& preview, OdGePoint3d& point, CKyTracker* display = nullptr);
  // A linear dimension between two points with the switching preview, Lock and Unlock. With
  // allowThird a snapped point at its prompt makes the three-point angular dimension instead.
  int placeLinear(CKyCommandContext* context, CAssocPointInfo& first, CAssocPointInfo& second,
                  CAssocPointInfoArray& list, OdDbDimensionPtr& result, double factor, const OdDbObjectId& object,
                  IKyDimensionCreationFilter* filter, bool allowThird);
  void commit(OdDbDimensionPtr dimension, const CAssocPointInfoArray& list, IKyDimensionCreationFilter* filter,
              int& count, bool& refused);
  // A new aligned or rotated dimension between two points, with the drawing's defaults in the UCS
  // and the creation filter's own, its dimension line through dimLine.
  template <class Dimension>
  OdSmartPtr<Dimension> newTwoPointDimension(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& dimLine,
                                             IKyDimensionCreationFilter* filter) {
    OdSmartPtr<Dimension> dimension = Dimension::createObject();
    initDimensionBasic(dimension, OdSmartPtr<CKyDatabase>(m_database), m_ucsMatrix);
    if (filter) filter->InitDimension(dimension.get(), m_database, m_ucsMatrix);
    dimension->setXLine1Point(p1);
    dimension->setXLine2Point(p2);
    dimension->setDimLinePoint(dimLine);
    return dimension;
  }
};
