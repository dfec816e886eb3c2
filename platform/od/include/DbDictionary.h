#pragma once
// Dictionaries: objects of the drawing filed under names (letter case aside), owned by the
// dictionary, in the order they were added. Entries whose object is erased stay (undo or unerase
// may bring them back) but are passed over.
#include "DbObject.h"
#include <unordered_map>

class ODA_EXPORT OdDbDictionaryIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDictionaryIterator);
  OdDbDictionaryIterator() = default;

  OdString name() const;
  OdDbObjectId objectId() const;
  // The current entry's object opened; null when done or when it does not open.
  OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) const;
  bool done() const;
  // Steps to the next live entry; false when there is none.
  bool next();

private:
  friend class OdDbDictionary;
  void settle();
  std::vector<std::pair<OdString, OdDbObjectId>> m_items;  // a copy taken when the walk starts
  size_t m_pos = 0;
};
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;

class ODA_EXPORT OdDbDictionary : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbDictionary);
  OdDbDictionary();

  // The live entry of that name, or null (eKeyNotFound in *status).
  OdDbObjectId getAt(const OdString& name, OdResult* status = nullptr) const;
  OdResult getAt(const OdString& name, OdDbObjectId& id) const;
  // The same entry opened; null when there is none or it does not open.
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;

  // Files obj under name and returns its id. A new object is made resident with the dictionary as
  // its owner; a resident one (open for write) changes its owner to the dictionary. The object the
  // name held before is erased. The dictionary must be in a drawing and open for write. Throws
  // OdError: eNullObjectPointer, eInvalidKey for an empty name, eNoDatabase, eWrongDatabase.
  OdDbObjectId setAt(const OdString& name, OdDbObject* obj);
  // Takes the entry out (the object itself stays): eKeyNotFound when there is none.
  OdResult remove(const OdString& name);
  OdResult remove(const OdString& name, OdDbObjectId& removedId);
  OdResult remove(const OdDbObjectId& id);
  // Renames an entry: false when oldName has no entry or newName is taken or empty.
  bool setName(const OdString& oldName, const OdString& newName);

  bool has(const OdString& name) const;
  bool has(const OdDbObjectId& id) const;
  // The number of live entries.
  OdUInt32 numEntries() const;
  // The name of the entry of that id, empty when it has none.
  OdString nameAt(const OdDbObjectId& id) const;
  // The live entries, in insertion order.
  OdDbDictionaryIteratorPtr newIterator() const;

  void copyFrom(const OdRxObject* other) override;
  void getReferencedIds(OdDbObjectIdArray& ids) const override;
  void translateIds(const OdDbIdMapping& idMap) override;

private:
  friend class OdDbCloner;
  struct Entry {
    OdString name;
    OdDbObjectId id;  // null once removed
  };
  const Entry* findLive(const OdString& name) const;
  void removeAt(size_t index);
  void rebuildIndex();

  std::vector<Entry> m_entries;                      // insertion order
  std::unordered_map<OdString, size_t> m_byName;     // upper-cased name -> index
  std::unordered_map<OdDbObjectId, size_t> m_byId;   // id -> index
  size_t m_removed = 0;                              // removed entries still in m_entries
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;
