#pragma once
// Preview trackers. Input trackers (CKyEdInputTracker) get every cursor position of the prompt that
// holds them through setValue and are drawn through subWorldDraw; display trackers (CKyTracker) are
// updated by the host at each cursor event and drawn through DrawTracker / DrawGGTracker. Neither
// the prompt nor the tracker list owns a tracker.
#include "CKyString.h"
#include "KyHostExport.h"
#include "RxObject.h"
#include "Ge/GePlane.h"
#include "Ge/GePoint3d.h"
#include "Gi/GiWorldDraw.h"

class CKyDocument;
class CKyInputPointManager;
class CKyView;
class OdDbEntity;

// What the host knows about the cursor event being drawn.
class KYHOST_EXPORT CKyHitTestInfo {
public:
  explicit CKyHitTestInfo(bool osnapAllowed = true, bool modifierKeyDown = false)
      : m_osnapAllowed(osnapAllowed), m_modifierKeyDown(modifierKeyDown) {}
  bool IsOsnapAllowed() const { return m_osnapAllowed; }
  // Every scripted point and cursor move is a mouse event; headless no key event comes.
  bool IsMouseEvent() const { return true; }
  bool IsKeyEvent() const { return false; }
  bool IsModifierKeyDown() const { return m_modifierKeyDown; }

private:
  bool m_osnapAllowed;
  bool m_modifierKeyDown;
};

// The drawing context a display tracker is updated and drawn in.
class KYHOST_EXPORT CKyTrackerContext {
public:
  CKyTrackerContext(CKyDocument* document, CKyView* view, OdGiWorldDraw* draw = nullptr);
  CKyDocument* GetDocument() const { return m_document; }
  CKyView* GetView() const { return m_view; }
  CKyInputPointManager* GetInputPointManager() const;
  // False when there is nothing to draw into.
  bool CanDraw() const { return m_draw != nullptr; }
  // Draw mode: true for the normal overlay, false while drawing ghost (preview) geometry.
  void SetDrawMode(bool normal) { m_normalMode = normal; }
  bool GetDrawMode() const { return m_normalMode; }
  // Draws the entity through the context's world draw (highlighted when asked).
  void DrawEntity(const OdDbEntity* entity, bool highlighted, int flags);
  OdGiWorldDraw* GetWorldDraw() const { return m_draw; }

private:
  CKyDocument* m_document;
  CKyView* m_view;
  OdGiWorldDraw* m_draw;
  bool m_normalMode = true;
};

class KYHOST_EXPORT CKyTracker {
public:
  CKyTracker();
  virtual ~CKyTracker();
  virtual void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo);
  virtual void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const;
  virtual void DrawGGTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const;
  virtual bool CheckRegenAbort() const;
  virtual CKyString GetName() const;
  virtual bool IsEager() const;
  virtual bool DoAction(int action);
  virtual void OnMainSelectionSetChanged();
};

class KYHOST_EXPORT CKyEdInputTracker : public OdRxObject, public OdGiDrawable {
  ODRX_DECLARE_MEMBERS(CKyEdInputTracker);

  CKyEdInputTracker();
  ~CKyEdInputTracker() override;

  // Input trackers belong to the command step that prompts with them (often on its stack): nothing
  // counts references to them, so no smart pointer can ever free one.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // Called with every cursor position of the prompt, and once more with the answered point.
  virtual void setValue(const OdGePoint3d& value);
  virtual void setValueFinal(const OdGePoint3d& value);
  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  virtual const OdGiDrawable* drawable() const { return this; }
  virtual bool IsDrawInAllViewports() const { return false; }
  virtual bool IsSuitableForContext(CKyDocument* document) const;
  virtual CKyDocument* GetKyDocument() const;
  // The plane the tracker works in: the XY plane of the current UCS of the active document.
  virtual OdGePlane GetWorkingPlane() const;
  virtual void EnablePreview(bool enable) { m_previewEnabled = enable; }
  virtual bool IsPreviewEnabled() const { return m_previewEnabled; }

private:
  bool m_previewEnabled = true;
};
