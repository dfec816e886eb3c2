#pragma once
// Symbol tables: named records kept in the order they were added and found by name without regard
// to letter case. Erased records stay in the table (undo may bring them back) but are passed over.
#include "DbObject.h"
#include "DbObjectIterator.h"
#include "DbSymbolTableRecord.h"
#include <unordered_map>
#include <vector>

class ODA_EXPORT OdDbSymbolTableIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);
  OdDbSymbolTableIterator() = default;

  void start(bool atBeginning = true, bool skipDeleted = true) { m_cursor.start(atBeginning, skipDeleted); }
  bool done() const { return m_cursor.done(); }
  void step(bool forward = true, bool skipDeleted = true) { m_cursor.step(forward, skipDeleted); }
  OdDbObjectId getRecordId() const { return m_cursor.current(); }
  // The current record opened; null when done or when it does not open.
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErasedRecord = false) const;
  bool seek(const OdDbObjectId& id) { return m_cursor.seek(id); }

private:
  friend class OdDbSymbolTable;
  OdDbIdCursor m_cursor;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

class ODA_EXPORT OdDbSymbolTable : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTable);
  OdDbSymbolTable();

  // The record of that name (letter case aside), or null. With getErasedRecord an erased record
  // is found too (the newest of that name) when no live one has the name.
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
  // The same record opened, or null.
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool getErasedRecord = false) const;
  // A live record of that name.
  bool has(const OdString& name) const;
  // A live record of this table.
  bool has(const OdDbObjectId& id) const;

  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;

  // Makes the record resident in the table's drawing, owned by the table, last in table order, and
  // returns its id. The table must be open for write. Throws OdError: eDuplicateRecordName for the
  // name of a live record (an erased record's name may be taken again), eInvalidSymbolTableName for
  // an empty name, eWrongObjectType for a record of another table, eAlreadyInDb, eNoDatabase.
  virtual OdDbObjectId add(OdDbSymbolTableRecord* record);

  void copyFrom(const OdRxObject* other) override;
  // The live records (owned).
  void getReferencedIds(OdDbObjectIdArray& ids) const override;

protected:
  // The record class this table holds.
  virtual OdRxClass* recordClass() const;
  // The name a new record enters under; the block table numbers anonymous blocks here.
  virtual OdString nameForNewRecord(const OdString& requested);
  // Every id of the table, erased ones too, in table order.
  const OdDbObjectIdArray& allIds() const { return m_ids; }

private:
  friend class OdDbSymbolTableRecord;
  OdDbObjectId findLive(const OdString& upperName, bool& stale) const;
  OdDbObjectId findErased(const OdString& upperName, bool& stale) const;
  OdDbObjectId find(const OdString& name, bool getErasedRecord) const;
  void renamed(const OdDbObjectId& id, const OdString& oldName, const OdString& newName) const;
  void rebuildIndex() const;

  // Ownership list: only grows. Records that undo took out of the drawing no longer resolve and
  // are passed over like erased ones.
  OdDbObjectIdArray m_ids;
  // Upper-cased name -> ids that bore it, oldest first; each hit is checked against the record.
  mutable std::unordered_map<OdString, std::vector<OdDbObjectId>> m_byName;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;
