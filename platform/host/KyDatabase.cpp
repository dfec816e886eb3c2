/*
 * Adds to the drawing database the state that commands share: named histories, highlight flags,
 * the current layout block, earlier UCS frames, the dimension layer and the formatting of units.
 * Apart from the highlight flags, a change to this state hands the database a closure that puts
 * the old state back on undo, unless undo recording is disabled. Two reactors work as a pair: one
 * queues objects appended to a watched space, the other passes them to OnObjectAppended when that
 * space is modified, which puts dimensions on the "LASTDIM" history.
 */
#include "KyDatabase.h"
#include "DbBlockTableRecord.h"
#include "DbDimension.h"
#include "DbLayerTable.h"
#include "DbSymbolTable.h"
#include "OdUnitsFormatter.h"
#include <cmath>
#include <unordered_set>
#include <vector>

ODRX_DEFINE_MEMBERS(CKyDatabase, OdDbDatabase)

const OdChar* const CKyDatabase::kLastDimHistory = L"LASTDIM";
const OdChar* const CKyDatabase::kMLeaderSettingsHistory = L"MLEADERCMDSETTINGS";

// --- units formatter -------------------------------------------------------------------------------

void CKyUnitsFormatter::FormatLinear(CKyString& out, double value, int units, int precision,
                                     int zeroSuppression) const {
  OdUnits::LinearFormat f;
  f.units = OdUnits::linearFromCode(units);
  f.precision = precision;
  f.zeroSuppression = zeroSuppression;
  out = CKyString(OdUnits::formatLinear(value, f));
}

void CKyUnitsFormatter::FormatAngle(CKyString& out, double radians, int units, int precision, int zeroSuppression,
                                    int) const {
  OdUnits::AngularFormat f;
  f.units = OdUnits::angularFromCode(units);
  f.precision = precision;
  f.zeroSuppression = zeroSuppression;
  out = CKyString(OdUnits::formatAngle(radians, f));
}

CKyString CKyUnitsFormatter::FormatDrawingLength(double value) const {
  CKyString out;
  FormatLinear(out, value, m_database ? m_database->getLUNITS() : 2, m_database ? m_database->getLUPREC() : 4, 0);
  return out;
}

CKyString CKyUnitsFormatter::FormatDrawingAngle(double radians, int precision) const {
  const int units = m_database ? m_database->getAUNITS() : 0;
  // A negative precision asks for the drawing's own AUPREC.
  if (precision < 0) precision = m_database ? m_database->getAUPREC() : 0;
  CKyString out;
  FormatAngle(out, radians, units, precision, 0);
  // Decimal degrees are typed without the degree sign, so the command line shows them that way.
  if (OdUnits::angularFromCode(units) == OdUnits::Angular::kDecimalDegrees && out.endsWith(CKyString(L"\x00B0")))
    out = out.left(out.getLength() - 1);
  return out;
}

CKyString CKyUnitsFormatter::FormatDrawingAngleAsHeld(double radians) const {
  constexpr double kHeldAngleTolerance = 1e-9;
  const int least = m_database ? m_database->getAUPREC() : 0;
  // Raises the precision from the drawing's own until the text reads back as the same angle. With
  // AUPREC 0 and decimal degrees, 22.5 degrees is first written as a whole number, reads back half
  // a degree off and is refused; with one decimal it reads back exactly and is returned.
  for (int precision = least < 0 ? 0 : least; precision < OdUnits::kMaxPrecision; ++precision) {
    const CKyString text = FormatDrawingAngle(radians, precision);
    double read = 0.0;
    if (ParseDrawingAngle(text, read) && std::fabs(read - radians) <= kHeldAngleTolerance) return text;
  }
  // No shorter text read back closely enough, so the longest one is given without a check.
  return FormatDrawingAngle(radians, OdUnits::kMaxPrecision);
}

bool CKyUnitsFormatter::ParseDrawingAngle(const CKyString& text, double& radians) const {
  return OdUnits::parseAngle(text.toOdString(), OdUnits::angularFromCode(m_database ? m_database->getAUNITS() : 0),
                             radians);
}

void CKyUnitsFormatter::TransformPoint(OdGePoint3d&) const {}

// --- history ----------------------------------------------------------------------------------------

CKyHistoryValue::~CKyHistoryValue() = default;

// The closures hold a bare this, so an item must live as long as the undo records that refer to
// it. They change m_entries directly, not through Push or Pop, so that a revert records no action
// of its own.
void CKyHistoryItem::record(std::function<void()> revert) {
  if (m_database && !m_database->undoRecordingDisabled()) m_database->addUndoAction(std::move(revert));
}

OdDbObjectId CKyHistoryItem::Top() const { return m_entries.empty() ? OdDbObjectId() : m_entries.back().id; }

OdDbObjectId CKyHistoryItem::At(int fromTop) const {
  if (fromTop < 0 || fromTop >= Count()) return OdDbObjectId();
  // Counts from the back: of three entries, 0 gives index 2 and 2 gives index 0.
  return m_entries[m_entries.size() - 1 - static_cast<size_t>(fromTop)].id;
}

void CKyHistoryItem::Push(const OdDbObjectId& id) {
  m_entries.push_back({id, nullptr});
  // Takes off the right entry only because undo reverts the newest change first.
  record([this] { m_entries.pop_back(); });
}

void CKyHistoryItem::Push(const CKyHistoryValue& value) {
  // The history keeps a clone, so later changes to the caller's value do not reach it.
  m_entries.push_back({OdDbObjectId(), std::shared_ptr<CKyHistoryValue>(value.Clone())});
  record([this] { m_entries.pop_back(); });
}

// Must be called before the top value is changed in place, since it clones the value as it stands
// now. An empty history, or a top entry that holds only an id, records nothing.
void CKyHistoryItem::RecordTopValue() {
  if (m_entries.empty() || !m_entries.back().value) return;
  std::shared_ptr<CKyHistoryValue> before(m_entries.back().value->Clone());
  const size_t at = m_entries.size() - 1;
  record([this, at, before] {
    if (at < m_entries.size()) m_entries[at].value = before;
  });
}

void CKyHistoryItem::Pop() {
  if (m_entries.empty()) return;
  Entry top = m_entries.back();
  m_entries.pop_back();
  // The copied entry shares ownership of its value, which keeps the value alive for the undo after
  // the pop.
  record([this, top] { m_entries.push_back(top); });
}

int CKyHistoryItem::Remove(const OdDbObjectId& id) {
  // Entries pushed by value carry a null id, so a null id let through here would remove them all.
  if (id.isNull()) return 0;
  // Matches can be several and lie anywhere, so undo restores the whole list and with it their
  // places.
  std::vector<Entry> before = m_entries;
  std::vector<Entry> kept;
  for (const Entry& e : m_entries)
    if (e.id != id) kept.push_back(e);
  int removed = static_cast<int>(m_entries.size() - kept.size());
  if (removed == 0) return 0;
  m_entries = kept;
  record([this, before] { m_entries = before; });
  return removed;
}

CKyHistoryItem* CKyHistory::GetItem(const CKyString& name) {
  QString key = name.qstring().toUpper();
  auto it = m_items.find(key);
  // Makes the item on first use, where FindItem answers null. Names differing only in case share
  // one item, since the key is in upper case.
  if (it == m_items.end()) it = m_items.emplace(key, std::make_unique<CKyHistoryItem>(m_database)).first;
  return it->second.get();
}

CKyHistoryItem* CKyHistory::FindItem(const CKyString& name) const {
  auto it = m_items.find(name.qstring().toUpper());
  return it == m_items.end() ? nullptr : it->second.get();
}

// --- highlight --------------------------------------------------------------------------------------

void CKyHighlightManager::ChangeHighlight(const OdDbObjectIdArray& ids, int setFlags, int clearFlags) {
  for (const OdDbObjectId& id : ids) {
    int& f = m_flags[id];
    // Clearing comes after setting, so a bit given in both ends up cleared: flags 1 with set 2 and
    // clear 1 give 2. An id left with no flags is erased, which GetHighlight reads as 0.
    f = (f | setFlags) & ~clearFlags;
    if (f == 0) m_flags.erase(id);
  }
}

int CKyHighlightManager::GetHighlight(const OdDbObjectId& id) const {
  auto it = m_flags.find(id);
  return it == m_flags.end() ? 0 : it->second;
}

// --- database ---------------------------------------------------------------------------------------

namespace {

// Watches the spaces of a drawing: a dimension newly appended to one goes on "LASTDIM" when the
// space is closed after the append. Appends are heard from the database, so a close looks only at
// what was appended since (an entity erased meanwhile waits until it is unerased).
class CKySpaceWatcher : public OdDbObjectReactor {
public:
  explicit CKySpaceWatcher(CKyDatabase* db) : m_db(db) {}
  void modified(const OdDbObject* obj) override {
    if (!OdDbBlockTableRecord::cast(obj).get()) return;
    std::vector<OdDbObjectId> waiting;
    for (const OdDbObjectId& id : m_unseen) {
      // The true opens erased objects as well; otherwise an erased entity would look like one
      // taken out by undo and would be dropped instead of kept waiting.
      OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
      if (o.isNull()) continue;  // taken out by undo
      if (o->ownerId() != obj->objectId() || o->isErased())
        waiting.push_back(id);
      else
        m_db->OnObjectAppended(o.get());
    }
    // Replaced only after the loop, which is still walking m_unseen; the ids left out have been
    // reported or are gone.
    m_unseen.swap(waiting);
  }
  void appended(const OdDbObject* obj) {
    // Objects owned by anything but a watched space, such as the entities of a block definition,
    // are not queued.
    if (m_spaces.count(obj->ownerId())) m_unseen.push_back(obj->objectId());
  }
  // What the space holds already is no news.
  void watch(const OdDbObjectId& spaceId) {
    OdDbObjectPtr space = spaceId.openObject();
    if (!space.get()) return;
    m_spaces.insert(spaceId);
    space->addReactor(this);
  }

private:
  CKyDatabase* m_db;
  std::unordered_set<OdDbObjectId> m_spaces;
  std::vector<OdDbObjectId> m_unseen;  // appended to a watched space, in the order of the appends
};

class CKyAppendWatcher : public OdDbDatabaseReactor {
public:
  explicit CKyAppendWatcher(CKySpaceWatcher* spaces) : m_spaces(spaces) {}
  void objectAppended(const OdDbDatabase*, const OdDbObject* obj) override { m_spaces->appended(obj); }

private:
  OdSmartPtr<CKySpaceWatcher> m_spaces;
};

}  // namespace

CKyDatabase::CKyDatabase()
    : m_history(new CKyHistory(this)),
      m_formatter(new CKyUnitsFormatter(this)),
      m_highlight(new CKyHighlightManager()) {
  OdSmartPtr<CKySpaceWatcher> watcher(new CKySpaceWatcher(this));
  watcher->watch(getModelSpaceId());
  watcher->watch(getPaperSpaceId());
  // Made right away, so that FindItem finds this history before anything has been pushed on it.
  m_history->GetItem(kMLeaderSettingsHistory);
  CKySpaceWatcher* w = watcher.get();
  // The lambda holds a bare pointer; the append watcher registered below holds a counted reference
  // to the same object after the local one goes.
  m_watchSpace = [w](const OdDbObjectId& id) { w->watch(id); };
  addReactor(OdSmartPtr<CKyAppendWatcher>(new CKyAppendWatcher(w)));
}

CKyDatabase::~CKyDatabase() = default;

OdDbObjectId CKyDatabase::GetActiveBlockId() const {
  // TILEMODE decides first: while it is on, model space is active whatever layout block is set.
  if (getTILEMODE()) return getModelSpaceId();
  // A layout block that an undo took away again leaves paper space current.
  if (!m_layoutBlock.isNull() && !m_layoutBlock.isErased() && m_layoutBlock.openObject().get()) return m_layoutBlock;
  return getPaperSpaceId();
}

void CKyDatabase::SetCurrentLayoutBlock(const OdDbObjectId& block) {
  const OdDbObjectId before = m_layoutBlock;
  if (before == block) return;
  m_layoutBlock = block;
  // Paper space is watched from construction on. The block of another layout has to be watched
  // too, or dimensions appended to it would not reach "LASTDIM".
  if (!block.isNull() && block != getPaperSpaceId() && m_watchSpace) m_watchSpace(block);
  if (!undoRecordingDisabled()) addUndoAction([this, before] { m_layoutBlock = before; });
}

void CKyDatabase::PushPreviousUcs() {
  // Saves the frame in force now, so the call belongs before the UCS is changed.
  m_previousUcs.push_back(UcsFrame{getUCSORG(), getUCSXDIR(), getUCSYDIR()});
  if (!undoRecordingDisabled()) addUndoAction([this] { m_previousUcs.pop_back(); });
}

bool CKyDatabase::PopPreviousUcs() {
  if (m_previousUcs.empty()) return false;
  const UcsFrame f = m_previousUcs.back();
  m_previousUcs.pop_back();
  setUCS(f.origin, f.x, f.y);
  if (!undoRecordingDisabled()) addUndoAction([this, f] { m_previousUcs.push_back(f); });
  return true;
}

void CKyDatabase::SetModelSpaceThroughViewports(bool through) {
  const bool before = m_throughViewports;
  m_throughViewports = through;
  if (before != through && !undoRecordingDisabled()) addUndoAction([this, before] { m_throughViewports = before; });
}

bool CKyDatabase::IsModelLayoutActive() const { return getTILEMODE(); }

OdDbObjectId CKyDatabase::GetDimLayerId() const {
  // The layer is kept by name and looked up at each call; with no name set the answer is a null
  // id.
  if (m_dimLayer.isEmpty()) return OdDbObjectId();
  OdDbSymbolTablePtr layers = odOpen<OdDbSymbolTable>(getLayerTableId());
  return layers.get() ? layers->getAt(m_dimLayer.toOdString()) : OdDbObjectId();
}

void CKyDatabase::SetDimLayerName(const CKyString& name) {
  CKyString n = name;
  n.trim();
  // A lone dot means no layer, also with blanks around it, as the name is trimmed first.
  if (n == CKyString(".")) n.empty();
  if (!n.isEmpty()) {
    OdDbSymbolTablePtr layers = odOpen<OdDbSymbolTable>(getLayerTableId());
    // Thrown before anything is changed, so an unknown layer leaves the old setting and records no
    // undo.
    if (!layers.get() || !layers->has(n.toOdString())) throw OdError(eKeyNotFound);
  }
  // A drawing setting like the header variables: undone with the record that changed it.
  const CKyString before = m_dimLayer;
  m_dimLayer = n;
  if (!undoRecordingDisabled()) addUndoAction([this, before] { m_dimLayer = before; });
}

double CKyDatabase::GetAnnotationScaleFactor() const {
  double s = getCANNOSCALE();
  // A scale of zero or less cannot serve as a factor, so 1 stands in for it.
  return s > 0.0 ? s : 1.0;
}

void CKyDatabase::OnObjectAppended(const OdDbObject* object) {
  // isKindOf accepts the classes derived from OdDbDimension too. Push records its own undo, so
  // undoing the append also takes the id off the history.
  if (object && object->isKindOf(OdDbDimension::desc())) m_history->GetItem(kLastDimHistory)->Push(object->objectId());
}
