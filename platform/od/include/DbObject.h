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
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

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
  // closed: a write-open ends with the modified notifications to its reactors.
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
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertReadEnabled() const {}
  void assertNotifyEnabled() const {}
  OdResult upgradeOpen();
  OdResult downgradeOpen();

  // Erases (or unerases) the object; requires it to be open for write.
  OdResult erase(bool erasing = true);
  bool isErased() const { return m_erased; }

  // The extension dictionary; creating it twice gives the same one.
  OdDbObjectId extensionDictionary() const { return m_extDict; }
  void createExtensionDictionary();
  // Removes the dictionary when it is empty; false otherwise.
  bool releaseExtensionDictionary();

  // Extended data, by registered application. setXData replaces only the applications it names.
  OdResBufPtr xData(const OdString& regAppName = OdString()) const;
  OdResult setXData(const OdResBuf* xdata);

  // Persistent reactors: objects of the drawing that are told when this one changes.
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
  // newObj takes over this object's id, handle and owner entry; this object leaves the database.
  OdResult handOverTo(OdDbObject* newObj, bool keepXData = true, bool keepExtDict = true);
  virtual OdDbObjectPtr deepClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const;
  virtual OdDbObjectPtr wblockClone(OdDbIdMapping& idMap, OdDbObject* owner, bool primary = true) const;

  // Called when a write-open of this object ends (after the reactors are told).
  virtual void subClose();
  virtual OdResult subErase(bool erasing);
  // Ids this object references (hard pointers), so that deep and wblock cloning can follow them.
  virtual void getReferencedIds(OdDbObjectIdArray& ids) const;

private:
  friend class OdDbDatabase;
  friend class OdDbJournal;
  friend class OdDbStub;
  void onOpened(OdDb::OpenMode mode);
  void onClosed();
  void notifyModified();

  long m_refs = 0;
  int m_openCount = 0;  // references handed out by openObject still alive
  OdDb::OpenMode m_openMode = OdDb::kNotOpen;
  bool m_modified = false;
  bool m_isNew = false;
  bool m_erased = false;
  bool m_undoing = false;
  bool m_notifying = false;
  OdDbObjectId m_id;
  OdDbObjectId m_ownerId;
  OdDbObjectId m_extDict;
  OdDbObjectIdArray m_persistentReactors;
  std::vector<OdDbObjectReactorPtr> m_reactors;
  OdResBufPtr m_xdata;  // one chain; each application's data starts at its 1001 item
};

// Opens an object of a known class; null when it does not open or is of another class.
template <class T>
inline OdSmartPtr<T> odOpen(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) {
  return T::cast(id.openObject(mode, openErased).get());
}
