#pragma once
// Pairs of source and copy ids made by deep and wblock cloning.
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "RxObject.h"
#include <unordered_map>
#include <vector>

class OdDbDatabase;

namespace OdDb {
enum DeepCloneType { kDcCopy = 0, kDcExplode = 1, kDcBlock = 2, kDcXrefBind = 3, kDcSymTableMerge = 4,
                     kDcInsert = 6, kDcWblock = 7, kDcObjects = 8, kDcXrefInsert = 9, kDcInsertCopy = 10,
                     kDcWblkObjects = 11 };
}  // namespace OdDb

class ODA_EXPORT OdDbIdPair {
public:
  OdDbIdPair() = default;
  explicit OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
  OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}

  OdDbObjectId key() const { return m_key; }
  OdDbObjectId value() const { return m_value; }
  // The value is a copy made by the cloning (not an object the destination had already).
  bool isCloned() const { return m_cloned; }
  // The key was one of the ids asked for (not taken along as owned or referenced).
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  OdDbIdPair& setKey(const OdDbObjectId& id) { m_key = id; return *this; }
  OdDbIdPair& setValue(const OdDbObjectId& id) { m_value = id; return *this; }
  OdDbIdPair& setIsCloned(bool v) { m_cloned = v; return *this; }
  OdDbIdPair& setIsPrimary(bool v) { m_primary = v; return *this; }
  OdDbIdPair& setIsOwnerXlated(bool v) { m_ownerXlated = v; return *this; }

private:
  OdDbObjectId m_key, m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class OdDbIdMappingIter;
typedef OdSmartPtr<OdDbIdMappingIter> OdDbIdMappingIterPtr;

class ODA_EXPORT OdDbIdMapping : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbIdMapping);
  OdDbIdMapping() = default;

  // Adds the pair, or replaces the pair of the same key.
  virtual void assign(const OdDbIdPair& pair);
  // Fills pair from the pair of pair.key(); false when there is none.
  virtual bool compute(OdDbIdPair& pair) const;
  virtual bool del(const OdDbObjectId& key);
  OdDbIdMappingIterPtr newIterator() const;

  // The counterpart of id in the destination: the value of its pair; id itself when it belongs to
  // the destination already; null otherwise (an id of the source that was not copied).
  OdDbObjectId translate(const OdDbObjectId& id) const;

  OdDbDatabase* destDb() const { return m_destDb; }
  void setDestDb(OdDbDatabase* db) { m_destDb = db; }
  OdDbDatabase* origDb() const { return m_origDb; }
  void setOrigDb(OdDbDatabase* db) { m_origDb = db; }
  OdDb::DeepCloneType deepCloneContext() const { return m_context; }
  void setDeepCloneContext(OdDb::DeepCloneType t) { m_context = t; }
  OdDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(OdDb::DuplicateRecordCloning drc) { m_drc = drc; }

private:
  friend class OdDbIdMappingIter;
  friend class OdDbCloner;
  std::vector<OdDbIdPair> m_pairs;                     // in the order they were made
  std::unordered_map<OdDbObjectId, size_t> m_byKey;
  OdDbDatabase* m_destDb = nullptr;
  OdDbDatabase* m_origDb = nullptr;
  OdDb::DeepCloneType m_context = OdDb::kDcCopy;
  OdDb::DuplicateRecordCloning m_drc = OdDb::kDrcIgnore;
};
typedef OdSmartPtr<OdDbIdMapping> OdDbIdMappingPtr;

// The pairs of a mapping in the order they were made (a copy taken when the walk starts).
class ODA_EXPORT OdDbIdMappingIter : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbIdMappingIter);
  OdDbIdMappingIter() = default;
  void start() { m_pos = 0; }
  bool done() const { return m_pos >= m_pairs.size(); }
  void next() { if (!done()) ++m_pos; }
  bool getMap(OdDbIdPair& pair) const;

private:
  friend class OdDbIdMapping;
  std::vector<OdDbIdPair> m_pairs;
  size_t m_pos = 0;
};
