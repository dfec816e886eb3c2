#pragma once
// The leader lines, arrowheads and landings picked for removal, handed to the host's highlight
// settings of the document while the pick runs; the settings are given back when it ends.
#include "KyAnnotation.h"
#include "DbMLeader.h"
#include "DbSubentId.h"

class CKyCommandContext;
class CKyLeaderSubentSelection;

class SelectedLeaderCallback : public CKyHighlightSettings::ISelectionCallback {
public:
  explicit SelectedLeaderCallback(CKyLeaderSubentSelection* selection) : m_pSelection(selection) {}
  OdArray<OdDbFullSubentPath> GetSelectedPaths() const override;

private:
  CKyLeaderSubentSelection* m_pSelection;
};

class CKyLeaderSubentSelection {
public:
  typedef int Mode;
  CKyLeaderSubentSelection(CKyCommandContext* context, OdDb::SubentType type, Mode mode);
  ~CKyLeaderSubentSelection();
  CKyLeaderSubentSelection(const CKyLeaderSubentSelection&) = delete;
  CKyLeaderSubentSelection& operator=(const CKyLeaderSubentSelection&) = delete;

  void SetMLeader(OdSmartPtr<OdDbMLeader> mleader);
  void AddSelectedObject(long marker);
  OdSmartPtr<OdDbMLeader> GetMLeader() const { return m_pMLeader; }
  OdArray<OdDbFullSubentPath> GetResult() const;
  void clearSelection();
  Mode GetMode() const { return m_mode; }
  OdDb::SubentType GetSubEntType() const { return m_subentType; }

private:
  friend class SelectedLeaderCallback;
  CKyCommandContext* m_pContext;
  OdSmartPtr<OdDbMLeader> m_pMLeader;
  Mode m_mode;
  OdDb::SubentType m_subentType;
  OdArray<OdDbFullSubentPath> m_paths;
  OdArray<OdArray<OdDbFullSubentPath>> m_history;
  SelectedLeaderCallback* m_pCallback;
  CKyHighlightSettings::SaveState* m_pSaveState;
};
