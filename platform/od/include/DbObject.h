#pragma once
// Database objects: open modes, erase, ownership, extension dictionary, xdata, reactors, cloning.
#include "DbObjectId.h"
#include "RxObject.h"
#include <vector>

class OdDbDatabase;
class OdDbObject;
class OdDbIdMapping;
class OdResBuf;
class OdDbJournal;
class OdDbAuditInfo;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
typedef OdArray<OdResBufPtr> OdResBufPtrArray;

// Transient reactor: told of changes to an object while it is attached; not stored in the drawing.
class ODA_EXPORT OdDbObjectReactor : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObjectReactor);
  virtual void modified(const OdDbObject*) {}
  virtual void erased(const OdDbObject*, bool /*erasing*/ = true) {}
  virtual void openedForModify(const OdDbObject*) {}
  virtual void goodbye(const OdDbObject*) {}
  virtual void copied(const OdDbObject*, const OdDbObject*) {}
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;

class ODA_EXPORT OdDbObject : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObject);

  OdDbObject();
  ~OdDbObject() override;

  // Reference counting: when the last reference held outside the database goes, the object is
  // closed. A write-open that changed the object ends with its transient reactors' modified, then
  // each persistent reactor (opened for notify) told modified, then subClose. An erased object's
  // reactors are not told modified (they were told erased).
  void addRef() override;
  void release() override;
  long numRefs() const override { return m_refs; }

  OdDbObjectId objectId() const { return m_id; }
  OdDbObjectId ownerId() const { return m_ownerId; }
  virtual void setOwnerId(const OdDbObjectId& owner);
  OdDbDatabase* database() const;
  OdDbHandle getDbHandle() const;
  OdDbHandle handle() const { return getDbHandle(); }
  bool isDBRO() const { return !m_id.isNull(); }

  // Open state. An object opened for write stays readable; opening it for write again works.
  OdDb::OpenMode openMode() const { return m_openMode; }
  bool isReadEnabled() const { return true; }
  bool isWriteEnabled() const { return m_openMode == OdDb::kForWrite || !isDBRO(); }
  bool isNotifyEnabled() const { return m_openMode == OdDb::kForNotify; }
  bool isModified() const { return m_modified; }
  bool isNewObject() const { return m_isNew; }
  bool isUndoing() const { return m_undoing; }
  // Throws OdError(eNotOpenForWrite) unless open for write (objects outside a database always are).
  // Every setter calls it before it changes anything: with autoUndo the undo journal keeps the
  // object's state before its first change in the current record.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertReadEnabled() const {}
  void assertNotifyEnabled() const {}
  // Read or notify to write. eNotOpenForRead when the object is not open.
  OdResult upgradeOpen();
  // Write to read; a change made so far is notified now, as at a close.
  OdResult downgradeOpen();

  // Erases (or unerases) the object; requires it to be open for write (throws eNotOpenForWrite).
  // Transient and persistent reactors are told erased at once. eWasErased / eWasNotErased when it
  // already is in that state, eNotInDatabase outside a database.
  OdResult erase(bool erasing = true);
  bool isErased() const { return m_erased; }

  // The extension dictionary (an OdDbDictionary owned by this object); creating it twice gives the
  // same one. Needs write; throws eNotInDatabase outside a database.
  OdDbObjectId extensionDictionary() const { return m_extDict; }
  void createExtensionDictionary();
  // Removes the dictionary when it is empty; false otherwise.
  bool releaseExtensionDictionary();

  // Extended data, by registered application: chains of result buffers, each application's data
  // starting with a 1001 item holding its name. xData gives a copy: all applications for an empty
  // name, else that application's data (null when it has none). setXData replaces the data of the
  // applications it names and keeps the others'; an application given with its 1001 item alone
  // loses its data. Names not yet registered are added to the regapp table. eInvalidResBuf (and no
  // change) for a chain that does not start with a named 1001 item.
  OdResBufPtr xData(const OdString& regAppName = OdString()) const;
  bool hasXData() const { return !m_xdata.isEmpty(); }
  OdResult setXData(const OdResBuf* xdata);

  // Persistent reactors: objects of the drawing that are told when this one changes. Adding and
  // removing need write; an id is held once.
  void addPersistentReactor(const OdDbObjectId& id);
  void removePersistentReactor(const OdDbObjectId& id);
  bool hasPersistentReactor(const OdDbObjectId& id) const;
  // A copy, so it can be walked while the reactors change.
  OdDbObjectIdArray getPersistentReactors() const;

  void addReactor(OdDbObjectReactor* reactor);
  void removeReactor(OdDbObjectReactor* reactor);

  // Notifications received as a persistent reactor of another object.
  virtual void modified(const OdDbObject* obj);
  virtual void erased(const OdDbObject* obj, bool erasing = true);
  virtual void goodbye(const OdDbObject* obj);
  virtual void copied(const OdDbObject* obj, const OdDbObject* newObj);

  // A copy of the object's own data outside the database (no id, owner, reactors or extension dictionary).
  OdRxObjectPtr clone() const override;
  // Copies the other object's own data (class data, entity properties, xdata); identity stays.
  // Every class overrides it: its parent's copyFrom first, then its own fields.
  void copyFrom(const OdRxObject* other) override;
  // newObj (not in a database) takes over this object's id, handle, owner entry and persistent
  // reactors, and by the flags its xdata and extension dictionary; this object, open for write,
  // leaves the database. The journal can hand the id back on undo.
  OdResult handOverTo(OdDbObject* newObj, bool keepXData = true, bool keepExtDict = true);
  // A copy of this object (and of what it owns) made resident in owner's drawing and listed by
  // owner (a dictionary, symbol table or block); wblockClone also copies what it references into
  // owner's drawing. Both record the pair in idMap; OdDbDatabase::deepCloneObjects and
  // wblockCloneObjects then translate the copies' ids.
  virtual OdDbObjectPtr deepClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const;
  virtual OdDbObjectPtr wblockClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const;
  // After cloning: replaces the ids this copy holds by their counterparts (OdDbIdMapping::translate).
  // Every class that holds ids overrides it: its parent's translateIds first, then its own ids.
  virtual void translateIds(const OdDbIdMapping& idMap);

  // Checks the object's own data; with the info's fixErrors (and the object open for write) it
  // mends what it found. The base finds nothing.
  virtual void audit(OdDbAuditInfo* info);

  // Called when a write-open of this object ends (after the reactors are told).
  virtual void subClose();
  virtual OdResult subErase(bool erasing);
  // Ids this object references (hard pointers and what it owns), so that cloning can follow them and
  // purge can tell what is in use. Owned ids (whose owner is this object) are copied along by deep
  // and wblock cloning; the others only by wblock cloning.
  virtual void getReferencedIds(OdDbObjectIdArray& ids) const;
  // Whether objects of this class are drawn by a dimension style: the same for every object of a
  // class, so that a walk over the drawing asks one object of each class. False by default.
  virtual bool isDrawnByDimStyle() const;
  // The values of a dimension style changed (a close after a write, a hand-over, an undo), this
  // object did not: an object drawn by that style lets go of what it keeps of how it draws, and
  // says so (the drawing then tells its reactors that the object changed). False by default.
  virtual bool subDimStyleChanged(const OdDbObjectId& style);

private:
  friend class OdDbDatabase;
  friend class OdDbDatabaseImpl;
  friend class OdDbJournal;
  friend class OdDbObjectId;
  friend class OdDbCloner;
  friend class OdDbDimension;
  void onOpened(OdDb::OpenMode mode);
  void onClosed();
  void endWrite();
  void notifyModified();
  void notifyErased(bool erasing);
  void setErasedFlag(bool erased);

  long m_refs = 0;  // the database holds one while the object is resident
  OdDb::OpenMode m_openMode = OdDb::kNotOpen;
  bool m_modified = false;
  bool m_isNew = false;
  bool m_erased = false;
  bool m_undoing = false;
  bool m_closing = false;       // its close notifications run: no second close meanwhile
  bool m_inDimBlock = false;    // a dimension's block or one of its entities (OdDbDatabaseImpl::dimBlockEdits)
  OdUInt64 m_undoStamp = 0;     // serial of the undo record that holds its state already
  OdDbObjectId m_id;
  OdDbObjectId m_ownerId;
  OdDbObjectId m_extDict;
  OdDbObjectIdArray m_persistentReactors;
  std::vector<OdDbObjectReactorPtr> m_reactors;
  OdResBufPtrArray m_xdata;  // one chain per application, each starting at its 1001 item
};

// Opens an object of a known class; null when it does not open or is of another class.
template <class T>
inline OdSmartPtr<T> odOpen(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) {
  return T::cast(id.openObject(mode, openErased).get());
}
