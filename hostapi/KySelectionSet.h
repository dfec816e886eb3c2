#pragma once
// Selection sets: the objects a pick or a selection prompt found, with a pick record per object, the
// class filters and a pick filter that decide what may enter, and the selections made through
// paper-space viewports.
#include "CKyString.h"
#include "KyHostExport.h"
#include "DbObjectId.h"
#include "DbSubentId.h"
#include "Ge/GeMatrix3d.h"
#include "Ge/GePoint3d.h"
#include <memory>
#include <unordered_set>
#include <vector>

class CKyDocument;
class CKyView;
class OdRxClass;
class OdResBuf;

// The pick record of one selected object: the picked subentity paths (a nested pick gives the path
// from the outermost block reference to the entity) and where it was picked.
class KYHOST_EXPORT CKySelectionData {
public:
  class KYHOST_EXPORT SubentPathIterator {
  public:
    explicit SubentPathIterator(const CKySelectionData* data) : m_data(data) {}
    void Start() { m_index = 0; }
    bool Done() const;
    void Next() { ++m_index; }
    const OdDbFullSubentPath& GetPath() const;

  private:
    const CKySelectionData* m_data;
    size_t m_index = 0;
  };

  CKySelectionData() = default;
  explicit CKySelectionData(const OdDbFullSubentPath& path, const OdGePoint3d& pickPoint = OdGePoint3d());

  void AddSubentPath(const OdDbFullSubentPath& path) { m_paths.push_back(path); }
  const std::vector<OdDbFullSubentPath>& GetSubentPaths() const { return m_paths; }
  bool HasSubentPaths() const { return !m_paths.empty(); }
  std::unique_ptr<SubentPathIterator> NewSubentPathIterator() const {
    return std::make_unique<SubentPathIterator>(this);
  }
  // A new iterator over the paths, owned by the caller (delete it); null when there is none.
  SubentPathIterator* GetSubentPathIterator() const;
  const OdGePoint3d& GetPickPoint() const { return m_pickPoint; }
  void SetPickPoint(const OdGePoint3d& p) { m_pickPoint = p; }

private:
  std::vector<OdDbFullSubentPath> m_paths;
  OdGePoint3d m_pickPoint;
};

typedef CKySelectionData::SubentPathIterator CKySubentPathIterator;

// Consulted for every object a pick or a selection would add; the set takes only what it accepts.
// A nested pick asks with the path (containers outermost first) and the transform of its block
// nesting, every other selection with the object's id and the identity.
class KYHOST_EXPORT CKySelectionSetFilter {
public:
  virtual ~CKySelectionSetFilter();
  virtual bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& xform, const CKySelectionData& data) const = 0;
  virtual bool IsValid(const OdDbObjectId& id, const OdGeMatrix3d& xform, const CKySelectionData& data) const = 0;
};

class KYHOST_EXPORT CKySelectionSet {
public:
  struct ViewportSelection;

  CKySelectionSet();
  virtual ~CKySelectionSet();
  CKySelectionSet(const CKySelectionSet&) = delete;
  CKySelectionSet& operator=(const CKySelectionSet&) = delete;

  // Class filters: an object passes when it is of one of the classes or of a class derived from one
  // (every object when there is none).
  void AddClassFilter(OdRxClass* cls);
  void ClearClassFilters();
  const std::vector<OdRxClass*>& GetClassFilters() const { return m_classes; }
  // The pick filter (not owned); null for none.
  void SetFilter(CKySelectionSetFilter* filter) { m_filter = filter; }
  CKySelectionSetFilter* GetFilter() const { return m_filter; }
  // The result-buffer filter list (entity type, layer… with wild cards and groups) in force; not owned.
  void SetListFilter(const OdResBuf* filter) { m_listFilter = filter; }
  const OdResBuf* GetListFilter() const { return m_listFilter; }
  // True when the object passes the class filters, the filter list and the pick filter.
  bool Accepts(const OdDbObjectId& id, const OdDbFullSubentPath* path = nullptr, CKySelectionData* data = nullptr) const;

  // Empties the set; the filters stay.
  void Clear();
  int GetCount() const { return static_cast<int>(m_ids.size()); }
  bool IsEmpty() const { return m_ids.isEmpty(); }
  OdDbObjectId GetFirstId() const { return m_ids.isEmpty() ? OdDbObjectId() : m_ids.first(); }
  const OdDbObjectIdArray& GetObjectIds() const { return m_ids; }
  void GetObjectIds(OdDbObjectIdArray& ids) const { ids = m_ids; }
  bool Contains(const OdDbObjectId& id) const;
  // The pick record of an object of the set, or null.
  CKySelectionData* GetSelectionData(const OdDbObjectId& id) const;
  // Adds an object (once) with its pick record; false when it was there already.
  bool Add(const OdDbObjectId& id, std::shared_ptr<CKySelectionData> data = nullptr);
  bool Remove(const OdDbObjectId& id);

  // Selections made through paper-space viewports, one per viewport.
  const std::vector<ViewportSelection>& GetViewportSelections() const { return m_viewportSelections; }
  void AddViewportSelection(const OdDbObjectId& viewport, std::shared_ptr<CKySelectionSet> selection);
  // True when the last pick hit something, also when the filters refused it.
  bool HasPick() const { return m_hasPick; }
  void SetHasPick(bool hasPick) { m_hasPick = hasPick; }
  // True while the set holds the document's pick-first selection (it is returned without a prompt).
  bool IsPickfirst() const { return m_isPickfirst; }
  void SetPickfirst(bool pickfirst) { m_isPickfirst = pickfirst; }

  // Host selection operations, in world coordinates on the document's model space (or active layout).
  // A pick at point within the pick box of the active view; nested descends into block references.
  // Adds what passes the filters and returns true when anything was hit.
  bool PickAt(CKyDocument* document, const OdGePoint3d& point, bool nested);
  // Every object crossing or inside the rectangle of the two corners, in the view's plane; returns
  // how many were added.
  int SelectCrossing(CKyDocument* document, const OdGePoint3d& corner1, const OdGePoint3d& corner2);
  // The same in the view's document; true when the set then holds anything. flags change nothing.
  bool SelectCrossing(const OdGePoint3d& corner1, const OdGePoint3d& corner2, CKyView* view, int flags);
  // Objects within the aperture box of the view around point.
  int PrepareAperture(CKyDocument* document, const OdGePoint3d& point);
  // The same in two steps, for callers that give the reach themselves: PrepareAperture keeps the
  // mode (recorded, no effect here), SelectByAperture adds the shown objects of the view's active
  // space within radius (drawing units) of center and returns how many it added.
  void PrepareAperture(int mode) { m_apertureMode = mode; }
  int SelectByAperture(const OdGePoint3d& center, CKyView* view, int flags1, int flags2, double radius);
  // Every object of the active space that passes the filters and the result-buffer filter list.
  int SelectAll(CKyDocument* document, const OdResBuf* filter = nullptr);

protected:
  // Accepts for an object already open.
  bool AcceptsObject(const OdDbObject* obj, const OdDbFullSubentPath* path, CKySelectionData* data) const;

  OdDbObjectIdArray m_ids;
  std::vector<std::shared_ptr<CKySelectionData>> m_data;  // parallel to m_ids
  // The ids of m_ids, so that adding to a set of the whole drawing stays one pass.
  std::unordered_set<OdDbObjectId> m_index;
  std::vector<OdRxClass*> m_classes;
  CKySelectionSetFilter* m_filter = nullptr;
  const OdResBuf* m_listFilter = nullptr;
  std::vector<ViewportSelection> m_viewportSelections;
  bool m_hasPick = false;
  bool m_isPickfirst = false;
  int m_apertureMode = 0;
};

struct CKySelectionSet::ViewportSelection {
  OdDbObjectId viewportId;
  std::shared_ptr<CKySelectionSet> selection;
};

// The host's set, with the operation that replaces the content wholesale.
class KYHOST_EXPORT CKySelectionSetImpl : public CKySelectionSet {
public:
  // Replaces the objects (their pick records are dropped); the two flags are kept for callers and
  // change nothing here.
  void SetObjectIds(const OdDbObjectIdArray& ids, int flags = 0, int notify = 1);
};
