/*
 * Provides the prompt and the rubber band shown while a grip is being edited. GetCurrentPrompt has
 * to run first with at least one grip: it fixes the start of the band and rewrites the caller's
 * prompt and keywords. Update then moves the free end to the cursor, and DrawTracker draws the
 * line between the two.
 */
#include "KyGripTracker.h"
#include "KyDocument.h"
#include "KyInputPointManager.h"
#include <QCoreApplication>

namespace {

const char* const kContext = "CKyGripTracker";

// Compares global names without regard to case, so "Copy" and "COPY" count as the same keyword.
bool hasGlobal(const CKyKeywordArray& keywords, const CKyString& global) {
  for (int i = 0; i < keywords.size(); ++i)
    if (keywords.GetGlobal(i).equalNoCase(global)) return true;
  return false;
}

}  // namespace

CKyGripTracker::CKyGripTracker(CKyDocument* document, GripEditMode mode) : m_document(document), m_mode(mode) {}
CKyGripTracker::~CKyGripTracker() = default;

CKyString CKyGripTracker::GetModeName() const {
  switch (m_mode) {
    case kMove: return CKyString(QCoreApplication::translate(kContext, "MOVE"));
    case kRotate: return CKyString(QCoreApplication::translate(kContext, "ROTATE"));
    case kScale: return CKyString(QCoreApplication::translate(kContext, "SCALE"));
    case kMirror: return CKyString(QCoreApplication::translate(kContext, "MIRROR"));
    // Stretch shares the default branch, so an unknown mode is named STRETCH as well.
    case kStretch:
    default: return CKyString(QCoreApplication::translate(kContext, "STRETCH"));
  }
}

CKyString CKyGripTracker::GetName() const { return CKyString("Grip"); }

CKyMultiModesGripTracker::CKyMultiModesGripTracker(CKyDocument* document, const CKyKeywordArray& keywords,
                                                   const CKyKeywordArray& modeKeywords, GripEditMode mode)
    : CKyGripTracker(document, mode), m_keywords(keywords), m_modeKeywords(modeKeywords) {}

CKyMultiModesGripTracker::~CKyMultiModesGripTracker() = default;

void CKyMultiModesGripTracker::GetCurrentPrompt(const OdArray<CKyGripPoint*>& grips, CKyKeywordArray& keywords,
                                                CKyString& prompt, CKyString& message) {
  // Without a grip the caller's keywords, prompt and message all stay as they were.
  if (grips.isEmpty() || !grips.first()) return;
  m_hasGrip = true;
  // Both ends start at the grip, so the band has no length until Update sees a cursor position.
  m_grip = m_cursor = grips.first()->GetPoint();
  message = CKyString(QString("** %1 **").arg(GetModeName().qstring()));
  // A built prompt is "message [keywords] <default>: "; the caller builds it again from the message.
  QString text = prompt.qstring();
  // Each mark cuts what the one before left over. "Specify point [Base/Copy] <Base>: " loses
  // everything from " [" on and ends as "Specify point"; a prompt without keywords is cut at " <"
  // or at the colon.
  for (const char* cut : {" [", " <", ":"}) {
    const int at = text.indexOf(QLatin1String(cut));
    if (at >= 0) text.truncate(at);
  }
  prompt = CKyString(text.trimmed());
  // The tracker's own keywords come before the mode keywords, and of two with the same global name
  // the first is kept. The caller's list is replaced, not extended.
  CKyKeywordArray merged;
  for (const CKyKeywordArray* list : {&m_keywords, &m_modeKeywords})
    for (int i = 0; i < list->size(); ++i)
      if (!hasGlobal(merged, list->GetGlobal(i))) merged.push_back(list->at(i));
  keywords = merged;
}

void CKyMultiModesGripTracker::Update(CKyTrackerContext* context, CKyHitTestInfo*) {
  CKyInputPointManager* ipm = context ? context->GetInputPointManager() : nullptr;
  // Without an input point manager the last cursor position stays in use.
  if (ipm) m_cursor = ipm->GetCursorPoint();
}

void CKyMultiModesGripTracker::DrawTracker(CKyTrackerContext* context, const CKyHitTestInfo*) const {
  if (!m_hasGrip || !context || !context->CanDraw()) return;
  const OdGePoint3d band[2] = {m_grip, m_cursor};
  context->GetWorldDraw()->geometry().polyline(2, band);
}
