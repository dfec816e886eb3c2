#pragma once
// The input-point manager of a document: the state of the current input (raw, computed, tracking,
// cursor and pick points, the hit record and the object-snap record), the current UCS, and the
// input-context reactors told when each prompt begins and ends.
#include "CKyString.h"
#include "KyHostExport.h"
#include "RxObject.h"
#include "DbEntity.h"
#include "DbSubentId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3d.h"
#include <memory>
#include <vector>

class CKyDocument;
class CKyInputPointManager;
class CKySelectionData;
class CKyUserIO;
class CKySelectionSet;
class OdCmColor;

class KYHOST_EXPORT CKyOsnapPoint {
public:
  // Host snap modes.
  enum OsnapMode {
    kInvalid = -1,
    kNone = 0,
    kEndpoint = 1,
    kMidpoint = 2,
    kCenter = 3,
    kNode = 4,
    kQuadrant = 5,
    kIntersection = 6,
    kInsertion = 7,
    kPerpendicular = 8,
    kTangent = 9,
    kNearest = 10,
    kApparentIntersection = 12,
    kTracking = 15,
    kStartpoint = 16,
  };
  // The SDK's snap kind of a host mode: the start point maps to OdDb::kOsModeStart (13), the other
  // modes keep their number.
  static OdDb::OsnapMode ConvertOsnapMode(const OsnapMode& mode);
  // Colour index of the snap marker.
  static int GetOsnapColor();
};

// The object snap of the current input: the mode and the paths of the snapped geometry (index 1 the
// entity the point snapped to, index 0 the second entity of an intersection), nested through block
// references.
class KYHOST_EXPORT CKyOsnapInfo {
public:
  enum { kSecondPath = 0, kMainPath = 1 };
  CKyOsnapInfo() = default;
  CKyOsnapInfo(CKyOsnapPoint::OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& main,
               const OdDbFullSubentPath& second = OdDbFullSubentPath());
  CKyOsnapPoint::OsnapMode GetOsnapMode() const { return m_mode; }
  const OdGePoint3d& GetPoint() const { return m_point; }
  // Index 0 or 1; any other index gives an empty path.
  const OdDbFullSubentPath& GetPath(int index) const;

private:
  CKyOsnapPoint::OsnapMode m_mode = CKyOsnapPoint::kNone;
  OdGePoint3d m_point;
  OdDbFullSubentPath m_paths[2];
};

// What lies under the cursor: the entity path (nested) and, for picks through paper-space
// viewports, one nested record per viewport.
class KYHOST_EXPORT CKyHitRecord {
public:
  struct ViewportHit;
  CKyHitRecord();
  ~CKyHitRecord();
  CKyHitRecord(const CKyHitRecord& other);
  CKyHitRecord& operator=(const CKyHitRecord& other);

  bool IsEmpty() const;
  int HasEntity() const { return m_path.objectIds().isEmpty() ? 0 : 1; }
  // The path of the entity under the cursor; index 0 is the only one.
  const OdDbFullSubentPath& GetEntityPath(int index = 0) const;
  // The innermost entity of the path.
  OdDbObjectId GetEntityInfo() const { return m_path.leafId(); }
  // The selection data of the hit entity when id is that entity (or its outermost container), else null.
  CKySelectionData* GetEntityData(const OdDbObjectId& id) const;
  const std::vector<ViewportHit>& GetViewportHits() const { return m_viewportHits; }

  void SetEntity(const OdDbFullSubentPath& path, const OdGePoint3d& point);
  void AddViewportHit(const OdDbObjectId& viewport, const CKyHitRecord& nested);
  void Clear();

private:
  OdDbFullSubentPath m_path;
  std::shared_ptr<CKySelectionData> m_data;
  std::vector<ViewportHit> m_viewportHits;
};

struct CKyHitRecord::ViewportHit {
  OdDbObjectId viewportId;
  CKyHitRecord hit;
};

// The current UCS in world coordinates.
struct CKyUcs {
  OdGePoint3d origin;
  OdGeVector3d xAxis = OdGeVector3d::kXAxis;
  OdGeVector3d yAxis = OdGeVector3d::kYAxis;
  OdGeVector3d zAxis() const { return xAxis.crossProduct(yAxis); }
};

// Told when prompts begin and end. Reactors are held by pointer, not counted; the default bodies do
// nothing.
class KYHOST_EXPORT CKyInputContextReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(CKyInputContextReactor);
  virtual void BeginQuiescentState() {}
  virtual void EndQuiescentState() {}
  virtual void BeginGetPoint(CKyUserIO*) {}
  virtual void EndGetPoint(int /*result*/, CKyUserIO*, const OdGePoint3d& /*point*/) {}
  virtual void BeginGetAngle(CKyUserIO*) {}
  virtual void EndGetAngle(int, CKyUserIO*, double /*angle*/) {}
  virtual void BeginGetDistance(CKyUserIO*) {}
  virtual void EndGetDistance(int, CKyUserIO*, double /*distance*/) {}
  virtual void BeginGetOrientation(CKyUserIO*) {}
  virtual void EndGetOrientation(int, CKyUserIO*, double /*angle*/) {}
  virtual void BeginGetCorner(CKyUserIO*) {}
  virtual void EndGetCorner(int, CKyUserIO*, const OdGePoint3d&) {}
  virtual void BeginGetScaleFactor(CKyUserIO*) {}
  virtual void EndGetScaleFactor(int, CKyUserIO*, double) {}
  virtual void BeginGetString(CKyUserIO*) {}
  virtual void EndGetString(int, CKyUserIO*, const CKyString&) {}
  virtual void BeginGetKeyword(CKyUserIO*) {}
  virtual void EndGetKeyword(int, CKyUserIO*, const CKyString&) {}
  virtual void BeginGetInteger(CKyUserIO*) {}
  virtual void EndGetInteger(int, CKyUserIO*, int) {}
  virtual void BeginGetFileName(CKyUserIO*) {}
  virtual void EndGetFileName(int, CKyUserIO*, const CKyString&) {}
  virtual void BeginGetFileNames(CKyUserIO*) {}
  virtual void EndGetFileNames(int, CKyUserIO*) {}
  virtual void BeginGetColor(CKyUserIO*) {}
  virtual void EndGetColor(int, CKyUserIO*, const OdCmColor&) {}
  virtual void BeginGetReal(CKyUserIO*) {}
  virtual void EndGetReal(int, CKyUserIO*, double) {}
  virtual void BeginEntsel(CKyUserIO*) {}
  virtual void EndEntsel(int, CKyUserIO*, const OdDbObjectId& /*picked*/, const OdGePoint3d& /*point*/) {}
  virtual void BeginNentsel(CKyUserIO*) {}
  virtual void EndNentsel(int, CKyUserIO*, const OdDbFullSubentPath& /*path*/, const OdGePoint3d& /*point*/) {}
  virtual void BeginSSGet(CKyUserIO*) {}
  virtual void EndSSGet(int, CKyUserIO*, CKySelectionSet*) {}
  virtual void BeginDragSequence(CKyUserIO*) {}
  virtual void EndDragSequence(int, CKyUserIO*) {}

  // The input-point manager the reactor is attached to; null while it is attached to none.
  CKyInputPointManager* GetInputPointManager() const { return m_pInputPointManager; }

protected:
  friend class CKyInputPointManager;
  CKyInputPointManager* m_pInputPointManager = nullptr;
};

// An input-context reactor also told about object-snap modifiers: BeginModifier when an override
// is applied at a prompt, before its snap is computed; EndModifier once it is, with the snap record
// it produced in force (GetOsnapInfo) and the override as typed ("end", "_mid").
class KYHOST_EXPORT CKyInputContextReactorExtended : public CKyInputContextReactor {
  ODRX_DECLARE_MEMBERS(CKyInputContextReactorExtended);
  virtual void BeginModifier(CKyUserIO*) {}
  virtual void EndModifier(CKyUserIO*, const CKyString& /*modifier*/) {}
};

class KYHOST_EXPORT CKyInputPointManager {
public:
  explicit CKyInputPointManager(CKyDocument* document);
  ~CKyInputPointManager();
  CKyInputPointManager(const CKyInputPointManager&) = delete;
  CKyInputPointManager& operator=(const CKyInputPointManager&) = delete;

  CKyDocument* GetDocument() const { return m_document; }

  void AddInputContextReactor(CKyInputContextReactor* reactor);
  void RemoveInputContextReactor(CKyInputContextReactor* reactor);
  const std::vector<CKyInputContextReactor*>& GetInputContextReactors() const { return m_reactors; }

  // The object-snap record of the current input (index 0), null when nothing snapped.
  const CKyOsnapInfo* GetOsnapInfo(int index = 0) const;
  bool IsOsnapActive() const;

  // Points of the current input, in world coordinates. The raw point is where the cursor (or the
  // typed point) is, the computed point where snaps moved it; tracking and cursor point are the
  // computed point here, and the pick point is the point a pick was made at.
  const OdGePoint3d& GetRawPoint() const { return m_raw; }
  const OdGePoint3d& GetComputedPoint() const { return m_computed; }
  const OdGePoint3d& GetTrackingPoint() const { return m_tracking; }
  const OdGePoint3d& GetCursorPoint() const { return m_cursor; }
  const OdGePoint3d& GetPickPoint() const { return m_pick; }
  const CKyHitRecord& GetHitRecord() const { return m_hit; }

  // The current UCS of the drawing: GetUcsMatrix maps world coordinates into the UCS.
  OdGeMatrix3d GetUcsMatrix() const;
  OdGePlane GetUcsPlane() const;
  CKyUcs GetUcs() const;
  // Redraws what the manager shows; nothing to redraw headless.
  void Refresh();

  // Host side: a mouse event at the raw point (world), with the object-snap mode to use (an override,
  // or the running OSMODE bits when override is kNone). Sets every point, the hit record and the snap
  // record; returns false when an override found nothing to snap to.
  bool ProcessPoint(const OdGePoint3d& raw, CKyOsnapPoint::OsnapMode override, const OdGePoint3d* lastPoint);
  // A point typed as coordinates: no snap, no hit.
  void SetTypedPoint(const OdGePoint3d& point);
  void SetPickPoint(const OdGePoint3d& point) { m_pick = point; }
  void ClearInput();

private:
  void setPoints(const OdGePoint3d& raw, const OdGePoint3d& computed);
  bool computeSnap(const OdGePoint3d& raw, int modes, bool isOverride, const OdGePoint3d* lastPoint);
  void computeHit(const OdGePoint3d& raw);

  CKyDocument* m_document;
  std::vector<CKyInputContextReactor*> m_reactors;
  OdGePoint3d m_raw, m_computed, m_tracking, m_cursor, m_pick;
  CKyHitRecord m_hit;
  std::unique_ptr<CKyOsnapInfo> m_osnap;
};
