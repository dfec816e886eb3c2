/*
 * Collects picked leader subentities and publishes them to the shared highlight settings for the
 * lifetime of the object. The constructor installs a callback that reads the newest history entry,
 * so a pick reaches the highlighting through m_history.
 */
#include "KyLeaderSubentSelection.h"

OdArray<OdDbFullSubentPath> SelectedLeaderCallback::GetSelectedPaths() const {
  if (!m_pSelection || m_pSelection->m_pMLeader.isNull() || m_pSelection->m_history.isEmpty())
    return OdArray<OdDbFullSubentPath>();
  return m_pSelection->m_history.last();
}

CKyLeaderSubentSelection::CKyLeaderSubentSelection(CKyCommandContext* context, OdDb::SubentType type, Mode mode)
    : m_pContext(context), m_mode(mode), m_subentType(type), m_pCallback(new SelectedLeaderCallback(this)) {
  CKyHighlightSettings& settings = CKyHighlightSettings::GetInstance();
  // The old settings must be captured before the lines below change them.
  m_pSaveState = new CKyHighlightSettings::SaveState(settings);
  settings.flags |= CKyHighlightSettings::kHighlightLeaderSubentity;
  settings.subentType = type;
  settings.selectionCallback = m_pCallback;
}

CKyLeaderSubentSelection::~CKyLeaderSubentSelection() {
  // Goes first, so the settings are given back while the callback still exists.
  delete m_pSaveState;
  delete m_pCallback;
}

void CKyLeaderSubentSelection::SetMLeader(OdSmartPtr<OdDbMLeader> mleader) {
  if (mleader.get() == m_pMLeader.get()) return;
  m_pMLeader = mleader;
  m_history.append(m_mode != 0 ? OdArray<OdDbFullSubentPath>() : m_paths);
}

void CKyLeaderSubentSelection::AddSelectedObject(long marker) {
  if (m_pMLeader.isNull()) return;
  // m_paths grows with each pick, so the last history entry holds the whole selection.
  m_paths.append(OdDbFullSubentPath(m_pMLeader->objectId(), m_subentType, marker));
  m_history.append(m_paths);
}

OdArray<OdDbFullSubentPath> CKyLeaderSubentSelection::GetResult() const {
  if (m_pMLeader.isNull() || m_history.isEmpty()) return OdArray<OdDbFullSubentPath>();
  return m_history.last();
}

void CKyLeaderSubentSelection::clearSelection() {
  m_paths.clear();
  m_history.clear();
}
