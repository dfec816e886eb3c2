#pragma once
// Grip trackers: what a command started from a grip shows while the grip is hot. The multi-mode
// tracker names the grip's edit mode on the command line, turns the command's point prompt into the
// grip's prompt and draws a rubber band from the hot grip to the cursor.
#include "CKyString.h"
#include "KyGripPointSet.h"
#include "KyKeywordArray.h"
#include "KyTracker.h"
#include "OdArray.h"

class CKyDocument;

class KYHOST_EXPORT CKyGripTracker : public CKyTracker {
public:
  // What dragging the hot grip does.
  enum GripEditMode { kStretch = 1, kMove = 2, kRotate = 3, kScale = 4, kMirror = 5 };

  CKyGripTracker(CKyDocument* document, GripEditMode mode);
  ~CKyGripTracker() override;

  GripEditMode GetMode() const { return m_mode; }
  // "STRETCH", "MOVE", ...
  CKyString GetModeName() const;
  CKyString GetName() const override;

protected:
  CKyDocument* m_document;
  GripEditMode m_mode;
};

class KYHOST_EXPORT CKyMultiModesGripTracker : public CKyGripTracker {
public:
  // keywords: the command's own; modeKeywords: those the grip modes accept besides (both copied).
  CKyMultiModesGripTracker(CKyDocument* document, const CKyKeywordArray& keywords,
                           const CKyKeywordArray& modeKeywords, GripEditMode mode);
  ~CKyMultiModesGripTracker() override;

  // For the hot grips: message becomes "** MODE **", prompt keeps its message without the keyword
  // list and default that a built prompt carries (the caller builds it again), keywords gets the
  // command's and the modes' keywords, each once. Nothing changes without grips.
  void GetCurrentPrompt(const OdArray<CKyGripPoint*>& grips, CKyKeywordArray& keywords, CKyString& prompt,
                        CKyString& message);
  // The rubber band from the hot grip to the cursor, to put on a prompt's display-tracker list.
  CKyTracker* GetDisplayTracker() { return this; }

  void Update(CKyTrackerContext* context, CKyHitTestInfo* hitInfo) override;
  void DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo* hitInfo) const override;

private:
  CKyKeywordArray m_keywords;
  CKyKeywordArray m_modeKeywords;
  bool m_hasGrip = false;
  OdGePoint3d m_grip;
  OdGePoint3d m_cursor;
};
