#pragma once
// The grips of a document: the grip points shown on selected objects and the active (hot) grips
// that a grip-started command reads.
#include "KyHostExport.h"
#include "DbObjectId.h"
#include "OdArray.h"
#include "Ge/GePoint3d.h"
#include <map>
#include <memory>

class CKyDocument;

// A grip point: where it is and the entity that owns it (its index among that entity's grips).
class KYHOST_EXPORT CKyGripPoint {
public:
  CKyGripPoint(const OdDbObjectId& owner, int index, const OdGePoint3d& point)
      : m_owner(owner), m_index(index), m_point(point) {}
  OdDbObjectId GetOwnerId() const { return m_owner; }
  int GetIndex() const { return m_index; }
  OdGePoint3d GetPoint() const { return m_point; }

private:
  OdDbObjectId m_owner;
  int m_index;
  OdGePoint3d m_point;
};

class KYHOST_EXPORT CKyGripPointSetEx {
public:
  // The grip set of the document; null for a null document.
  static CKyGripPointSetEx* GetInstance(CKyDocument* document);
  // Host side: the set of a document is dropped when the document closes.
  static void Release(CKyDocument* document);

  // The active grips; empty unless one was made active. The points stay owned by the set.
  OdArray<CKyGripPoint*> GetActiveGrips() const;
  // The grips of an entity: a dimension's definition points, the endpoints of other entities
  // (their insertion or centre point when they have none). Empty for an id that does not open.
  static std::vector<OdGePoint3d> GripPointsOf(const OdDbObjectId& id);
  // Makes grip index of the entity the one active grip; false (and nothing active) when the entity
  // has no grip of that index.
  bool SetActiveGrip(const OdDbObjectId& owner, int index);
  // Makes one more grip active (several hot grips, as a shift-click gives them); false, and nothing
  // changed, when the entity has no grip of that index or that grip is active already.
  bool AddActiveGrip(const OdDbObjectId& owner, int index);
  void ClearActiveGrips() { m_active.clear(); }

private:
  std::vector<std::unique_ptr<CKyGripPoint>> m_active;
};
