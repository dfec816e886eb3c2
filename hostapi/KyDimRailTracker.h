#pragma once
// The placement rails of a dimension being placed: the lines a cursor may follow to line the new
// dimension up with the geometry it measures. Headless nothing is drawn; the tracker keeps the
// dimension, the measured entities and the last cursor position it was updated with.
#include "KyTracker.h"
#include "DbDimension.h"
#include "DbObjectId.h"

class KYHOST_EXPORT CKyDimRailTracker : public CKyTracker {
public:
  CKyDimRailTracker();
  // entities: the measured geometry (null ids are kept out); the flag is kept for callers.
  CKyDimRailTracker(const OdDbDimensionPtr& dimension, const OdDbObjectIdArray& entities, bool flag);
  // textInsideHorizontal: the dimension's DIMTOH.
  CKyDimRailTracker(const OdDbDimensionPtr& dimension, bool textInsideHorizontal);
  ~CKyDimRailTracker() override;

  void SetDimension(const OdDbDimensionPtr& dimension, const OdDbObjectIdArray& entities, bool flag);
  const OdDbDimensionPtr& GetDimension() const { return m_dimension; }
  const OdDbObjectIdArray& GetEntities() const { return m_entities; }
  bool GetFlag() const { return m_flag; }
  bool IsTextInsideHorizontal() const { return m_textInsideHorizontal; }
  // The cursor of the last update and how many updates there were.
  const OdGePoint3d& GetLastCursor() const { return m_lastCursor; }
  int GetUpdateCount() const { return m_updates; }

  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;
  CKyString GetName() const override;

private:
  OdDbDimensionPtr m_dimension;
  OdDbObjectIdArray m_entities;
  bool m_flag = false;
  bool m_textInsideHorizontal = false;
  OdGePoint3d m_lastCursor;
  int m_updates = 0;
};
