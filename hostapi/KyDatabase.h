#pragma once
#include <functional>
// The host's drawing database: the SDK database plus what the host keeps per drawing (last point,
// layer for new dimensions, history store, units formatter, command-active flags).
#include "CKyString.h"
#include "KyHostExport.h"
#include "DbDatabase.h"
#include <map>
#include <memory>
#include <vector>

class CKyDatabase;

// The drawing's units formatter, on the SDK's formatting rules.
class KYHOST_EXPORT CKyUnitsFormatter {
public:
  explicit CKyUnitsFormatter(const OdDbDatabase* database = nullptr) : m_database(database) {}

  // A length: units as DIMLUNIT / LUNITS (an unknown code, -1 included, gives decimal), precision as
  // DIMDEC (clamped to 0..8), zero suppression as DIMZIN (negative suppresses nothing).
  void FormatLinear(CKyString& out, double value, int units, int precision, int zeroSuppression) const;
  // An angle in radians: units as DIMAUNIT, precision as DIMADEC, zero suppression as DIMAZIN
  // (negative suppresses nothing); flags are kept for callers and change nothing.
  void FormatAngle(CKyString& out, double radians, int units, int precision, int zeroSuppression = -1,
                   int flags = 0) const;
  // Lengths and angles as the command line shows them: the drawing's LUNITS/LUPREC and
  // AUNITS/AUPREC (decimal with 4 and 0 places without a drawing).
  CKyString FormatDrawingLength(double value) const;
  // precision -1 stands for AUPREC.
  CKyString FormatDrawingAngle(double radians, int precision = -1) const;
  // The angle as a box shows what it holds: at AUPREC, or at as many places more as the angle
  // needs to read back as itself (within 1e-9 radians); at the finest precision when none does.
  CKyString FormatDrawingAngleAsHeld(double radians) const;
  // An angle typed in the drawing's angle units (AUNITS), as OdUnits::parseAngle reads it; false
  // (radians untouched) for text that is none.
  bool ParseDrawingAngle(const CKyString& text, double& radians) const;
  // The point a cursor search works with; the cursor point is used as it is here.
  void TransformPoint(OdGePoint3d& point) const;

private:
  const OdDbDatabase* m_database;
};

// A value kept in a history entry (besides object ids); copied when pushed.
class KYHOST_EXPORT CKyHistoryValue {
public:
  virtual ~CKyHistoryValue();
  virtual std::unique_ptr<CKyHistoryValue> Clone() const = 0;
};

// One entry of the history store: a stack, newest on top. Every change is recorded in the drawing's
// undo journal, so undo reverts it with the rest of the record.
class KYHOST_EXPORT CKyHistoryItem {
public:
  explicit CKyHistoryItem(OdDbDatabase* database) : m_database(database) {}
  bool IsEmpty() const { return m_entries.empty(); }
  int Count() const { return static_cast<int>(m_entries.size()); }
  // The id on top; null when the entry is empty or the top is a value.
  OdDbObjectId Top() const;
  // The value on top when it is a T, else null; changes to it are not journaled.
  template <class T> T* TopValue() const {
    return m_entries.empty() ? nullptr : dynamic_cast<T*>(m_entries.back().value.get());
  }
  // Records the top value as it is now in the undo journal, before the caller changes it in place
  // through TopValue: undo puts this copy back. Nothing for an empty entry or an id on top.
  void RecordTopValue();
  // The i-th entry from the top (0 = top); null outside the stack or for a value.
  OdDbObjectId At(int fromTop) const;
  void Push(const OdDbObjectId& id);
  void Push(const CKyHistoryValue& value);
  // Removes the top; nothing when empty.
  void Pop();
  // Removes every entry that names id; returns how many.
  int Remove(const OdDbObjectId& id);

private:
  struct Entry {
    OdDbObjectId id;
    std::shared_ptr<CKyHistoryValue> value;
  };
  void record(std::function<void()> revert);
  OdDbDatabase* m_database;
  std::vector<Entry> m_entries;
};

// The history store: entries by name (without regard to case).
class KYHOST_EXPORT CKyHistory {
public:
  explicit CKyHistory(OdDbDatabase* database) : m_database(database) {}
  // The entry, made empty on first use.
  CKyHistoryItem* GetItem(const CKyString& name);
  // The entry, or null when there is none yet.
  CKyHistoryItem* FindItem(const CKyString& name) const;

private:
  OdDbDatabase* m_database;
  std::map<QString, std::unique_ptr<CKyHistoryItem>> m_items;
};

// The highlighted objects of a drawing.
class KYHOST_EXPORT CKyHighlightManager {
public:
  // Sets and clears highlight flag bits on each object.
  void ChangeHighlight(const OdDbObjectIdArray& ids, int setFlags, int clearFlags);
  int GetHighlight(const OdDbObjectId& id) const;
  void Clear() { m_flags.clear(); }

private:
  std::map<OdDbObjectId, int> m_flags;
};

class KYHOST_EXPORT CKyDatabase : public OdDbDatabase {
  ODRX_DECLARE_MEMBERS(CKyDatabase);

  // The history entry that lists the dimensions appended to the drawing, newest first.
  static const OdChar* const kLastDimHistory;
  // The history entry of the multileader command's settings; a new drawing holds it, empty.
  static const OdChar* const kMLeaderSettingsHistory;

  CKyDatabase();
  ~CKyDatabase() override;

  // The block table record of the active space: model space, or the current layout's block when
  // TILEMODE is off (paper space unless another layout was made current).
  OdDbObjectId GetActiveBlockId() const;
  bool IsModelLayoutActive() const;
  // Host side: the layout block shown when TILEMODE is off (undone with the record that set it); a
  // newly made layout block is watched for "LASTDIM" like the standard spaces.
  void SetCurrentLayoutBlock(const OdDbObjectId& block);
  // Whether picks, snaps and the hit record at a point inside a layout's viewport reach the model
  // space it shows (MSPACE, the default) or stay on paper (PSPACE).
  bool IsModelSpaceThroughViewports() const { return m_throughViewports; }
  void SetModelSpaceThroughViewports(bool through);
  // The UCS before each change the UCS command made, for UCS Previous: Push keeps the current one,
  // Pop makes the newest kept one current again (false when none is kept). Both are undone with
  // their record.
  void PushPreviousUcs();
  bool PopPreviousUcs();
  // The last point entered at a prompt (LASTPOINT), in world coordinates.
  OdGePoint3d GetLastPoint() const { return m_lastPoint; }
  void SetLastPoint(const OdGePoint3d& point) { m_lastPoint = point; }
  // The layer new dimensions are put on (the DIMLAYER setting); null when none is named.
  OdDbObjectId GetDimLayerId() const;
  CKyString GetDimLayerName() const { return m_dimLayer; }
  // An empty name or "." names none; an unknown layer throws OdError(eKeyNotFound).
  void SetDimLayerName(const CKyString& name);
  CKyHistory* GetHistory() const { return m_history.get(); }
  CKyUnitsFormatter* GetUnitsFormatter() const { return m_formatter.get(); }
  CKyHighlightManager* GetHighlightManager() const { return m_highlight.get(); }
  // The current annotation scale (CANNOSCALE): paper units per drawing unit.
  double GetAnnotationScaleFactor() const;
  // Command-mode flags of the drawing (16 bits; 0x1 the command line is used instead of dialogs).
  // Its bits a script and a macro set while they run.
  static constexpr OdUInt16 kScriptActiveFlag = 0x4;
  static constexpr OdUInt16 kMacroActiveFlag = 0x20;
  OdUInt16 GetCommandActiveFlags() const { return m_commandActiveFlags; }
  void SetCommandActiveFlags(OdUInt16 flags) { m_commandActiveFlags = flags; }

  // Host side: called when an object is appended; dimensions go on "LASTDIM".
  void OnObjectAppended(const OdDbObject* object);

private:
  OdGePoint3d m_lastPoint;
  CKyString m_dimLayer;
  std::unique_ptr<CKyHistory> m_history;
  std::unique_ptr<CKyUnitsFormatter> m_formatter;
  std::unique_ptr<CKyHighlightManager> m_highlight;
  OdUInt16 m_commandActiveFlags = 0;
  OdDbObjectId m_layoutBlock;
  bool m_throughViewports = true;
  struct UcsFrame {
    OdGePoint3d origin;
    OdGeVector3d x, y;
  };
  std::vector<UcsFrame> m_previousUcs;
  std::function<void(const OdDbObjectId&)> m_watchSpace;
};
typedef OdSmartPtr<CKyDatabase> CKyDatabasePtr;
