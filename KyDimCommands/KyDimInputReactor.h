#pragma once
// Captures the object snap of the point the user enters at one prompt, so that the dimension made
// from the point can be associated with the geometry it snapped to. It is attached to the
// document's input-point manager for the length of one prompt and lives on the stack of the code
// that prompts (no reference counting).
#include "KyDimensionCalculator.h"
#include "KyInputPointManager.h"
#include "RxObject.h"

class CKyDimInputReactor : public OdStaticRxObject<CKyInputContextReactor> {
public:
  typedef CKyDimensionCalculator::CAssocEntityInfo CAssocEntityInfo;
  typedef CKyDimensionCalculator::CAssocPointInfo CAssocPointInfo;

  CKyDimInputReactor() = default;
  ~CKyDimInputReactor() override = default;

  // A point prompt or a nested pick starts: remembers the drawing's last point.
  void BeginGetPoint(CKyUserIO* userIO) override;
  void BeginNentsel(CKyUserIO* userIO) override;
  // Captures the snap of an entered point (5100 only) and at the end of every nested pick.
  void EndGetPoint(int result, CKyUserIO* userIO, const OdGePoint3d& point) override;
  void EndNentsel(int result, CKyUserIO* userIO, const OdDbFullSubentPath& path, const OdGePoint3d& point) override;

  // Reads the input-point manager's object-snap record. Snaps of host mode -1, 0 and 15 are not
  // associative; 6 and 12 also name a second entity.
  void CheckOsnapSelected();
  // Copies the capture into info, whose point the prompt has written, and refines the snapped
  // entity's subentity through its CKyEntityDimensionInfoPE.
  virtual void FillAssocPointInfo(CAssocPointInfo& info);
  virtual bool IsOsnapSelected() const { return m_osnapSelected; }

  // The picked piece of a snapped entity: an entity whose class has CKyEntityDimensionInfoPE names
  // the subentity under point (world coordinates); one of type 0 leaves the record's own. True when
  // the record's subentity changed. The smart pickers refine their marker picks by the same rule.
  static bool refineSubentity(CAssocEntityInfo& entity, const OdGePoint3d& point);

private:
  void rememberLastPoint();

  CAssocEntityInfo m_mainEntity;
  CAssocEntityInfo m_intersectEntity;
  CKyOsnapPoint::OsnapMode m_osnapMode = CKyOsnapPoint::kNone;
  OdGePoint3d m_lastPoint;
  bool m_osnapSelected = false;
};
