#pragma once
// Inside of the drawing database, shared by the parts of the db component (objects, ids, journal,
// tables, standard contents). Not part of the SDK's interface.
#include "DbDatabase.h"
#include "DbJournal.h"
#include "Ge/GeMatrix3d.h"
#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <vector>
#include <unordered_set>

// What an id points to. Stubs live as long as their database (erased objects and objects that undo
// took out keep theirs), so an id stays valid to compare, hash and resolve.
class OdDbStub {
public:
  OdDbHandle handle;
  OdDbDatabase* database = nullptr;
  OdDbObject* object = nullptr;  // the database's own reference while resident; null for none
  OdRxClass* cls = nullptr;      // object's class, so that walks can tell it without opening it
  bool erased = false;
};

// The objects an edit command transforms together, the matrix it transforms them by, and the number
// of the declaration, so that what is done once for a set can tell one set from the next.
struct OdDbTransformationSet {
  std::unordered_set<OdDbObjectId> ids;
  OdGeMatrix3d xform;
  OdUInt64 serial = 0;
};

// The standard objects of a drawing, registered by odDbInitStandardContents.
enum class OdDbStandardId {
  kBlockTable, kLayerTable, kTextStyleTable, kLinetypeTable, kDimStyleTable, kRegAppTable, kViewportTable,
  kUCSTable, kViewTable, kNamedObjectsDictionary, kLayoutDictionary, kGroupDictionary, kModelSpace,
  kPaperSpace, kLayerZero, kLinetypeByBlock, kLinetypeByLayer, kLinetypeContinuous, kTextStyleStandard,
  kDimStyleStandard, kRegAppAcad,
  kCount
};

// The header variables: one value each, copied whole into the undo journal before the first change
// of a record.
struct OdDbHeaderVars {
  OdDbObjectId clayer, textstyle, celtype, dimstyle;
  OdCmColor cecolor;  // by layer
  OdDb::LineWeight celweight = OdDb::kLnWtByLayer;
  OdUInt8 dimassoc = 2;
  bool orthomode = false;
  OdInt16 osmode = 0;
  OdDb::UnitsValue insunits = OdDb::kUnitsUndefined;
  OdDb::MeasurementValue measurement = OdDb::kEnglish;
  OdInt16 lunits = 2, luprec = 4, aunits = 0, auprec = 0;
  double angbase = 0.0;
  bool angdir = false;
  double textsize = 0.2;
  bool tilemode = true;
  double ltscale = 1.0;
  double cannoscale = 1.0;
  OdInt16 pdmode = 0;
  double pdsize = 0.0;
  double dimbreak = 0.125;  // the gap a break leaves in a dimension's lines, before DIMSCALE
  OdDbObjectId cmleaderstyle;  // null: "Standard"
  double mleaderscale = 1.0;
  OdGePoint3d ucsorg;
  OdGeVector3d ucsxdir{1.0, 0.0, 0.0};
  OdGeVector3d ucsydir{0.0, 1.0, 0.0};
#define ODDB_DIMVAR(place, lower, UPPER, Type, kind, def, dxf) Type dim##lower = def;
#include "DimVarDefs.h"
#undef ODDB_DIMVAR
};

class OdDbDatabaseImpl {
public:
  explicit OdDbDatabaseImpl(OdDbDatabase* db) : m_db(db), m_journal(db) {}

  // A stub for a handle not in use; a null handle takes the next free one.
  OdDbStub* newStub(OdDbHandle handle = OdDbHandle());
  OdDbStub* findStub(OdDbHandle handle) const {
    auto it = m_byHandle.find(static_cast<OdUInt64>(handle));
    return it == m_byHandle.end() ? nullptr : it->second;
  }
  OdDbHandle handseed() const { return OdDbHandle(m_handseed); }

  // Standard objects: odDbInitStandardContents registers each one it makes.
  void setStandardId(OdDbStandardId which, const OdDbObjectId& id) { m_standard[static_cast<size_t>(which)] = id; }
  OdDbObjectId standardId(OdDbStandardId which) const { return m_standard[static_cast<size_t>(which)]; }

  const OdDbHeaderVars& header() const { return m_header; }
  // The header for a change: the journal keeps its state before the first change of a record.
  OdDbHeaderVars& headerForWrite() {
    m_journal.recordHeader(m_header);
    return m_header;
  }
  // Undo only: the header as the journal kept it.
  void restoreHeader(const OdDbHeaderVars& saved) { m_header = saved; }

  // Changes to dimensions' blocks made by anything but their own dimension's rebuild, and every
  // undo: a dimension that finds the count as its last rebuild left it knows that its block still
  // holds what that rebuild put there.
  OdUInt64 dimBlockEdits() const { return m_dimBlockEdits; }
  // A write to obj, a dimension's block record or one of its entities: counted unless it is the
  // block its dimension's rebuild is writing.
  void countDimBlockEdit(const OdDbObject* obj) {
    if (m_rebuiltBlock.isNull() || (obj->objectId() != m_rebuiltBlock && obj->ownerId() != m_rebuiltBlock))
      ++m_dimBlockEdits;
  }
  void countDimBlockEdit() { ++m_dimBlockEdits; }
  // The block a dimension's rebuild is writing (null when none); returns the one it replaces.
  OdDbObjectId setRebuiltBlock(const OdDbObjectId& block) {
    const OdDbObjectId previous = m_rebuiltBlock;
    m_rebuiltBlock = block;
    return previous;
  }

  OdDbJournal& journal() { return m_journal; }
  const OdDbJournal& journal() const { return m_journal; }

  // Every stub, in the order the handles were given out (not necessarily handle order).
  const std::deque<OdDbStub>& stubs() const { return m_stubs; }

  OdDbTransformationSet& transformationSet() { return m_transforming; }
  const OdDbTransformationSet& transformationSet() const { return m_transforming; }

  // Releases every object of the drawing (database destruction).
  void releaseAll();

  // obj changed (a close after a write, a hand-over, an undo): the reactors hear of it, and what is
  // drawn by it follows. A dimension style's objects let go of what they drew by its old values, and
  // the reactors hear of each as changed too: one walk over the drawing, no object opened.
  void modified(OdDbObject* obj);

  std::vector<OdDbDatabaseReactorPtr>& reactors() { return m_reactors; }
  // Tells each reactor (those added or removed meanwhile aside); a reactor's failure ends its own call.
  // The list is walked in a copy; every change of every object fires, so the usual few reactors are
  // copied onto the stack rather than into a new vector.
  template <class F>
  void fire(F f) {
    if (m_reactors.empty()) return;
    constexpr size_t kOnStack = 4;
    const size_t count = m_reactors.size();
    if (count <= kOnStack) {
      OdDbDatabaseReactorPtr reactors[kOnStack];
      std::copy(m_reactors.begin(), m_reactors.end(), reactors);
      fireEach(reactors, count, f);
    } else {
      const std::vector<OdDbDatabaseReactorPtr> reactors = m_reactors;
      fireEach(reactors.data(), count, f);
    }
  }

private:
  template <class F>
  void fireEach(const OdDbDatabaseReactorPtr* reactors, size_t count, F& f) {
    for (size_t i = 0; i < count; ++i) {
      const OdDbDatabaseReactorPtr& r = reactors[i];
      bool attached = false;
      for (const OdDbDatabaseReactorPtr& a : m_reactors) attached = attached || a == r;
      if (!attached) continue;
      try {
        f(r.get());
      } catch (const std::exception&) {
      }
    }
  }

  OdDbDatabase* m_db;
  std::deque<OdDbStub> m_stubs;  // stable addresses, amortised constant append
  std::unordered_map<OdUInt64, OdDbStub*> m_byHandle;
  OdUInt64 m_handseed = 1;
  std::array<OdDbObjectId, static_cast<size_t>(OdDbStandardId::kCount)> m_standard;
  OdDbHeaderVars m_header;
  OdDbJournal m_journal;
  OdUInt64 m_dimBlockEdits = 0;
  OdDbObjectId m_rebuiltBlock;
  std::vector<OdDbDatabaseReactorPtr> m_reactors;
  OdDbTransformationSet m_transforming;  // not part of the drawing's data
};
