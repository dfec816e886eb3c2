#pragma once
// Deep and wblock cloning: copies objects with what they own (and, for wblock, what they
// reference) into an owner, records the pairs in an id mapping and translates the copies' ids.
#include "DbDatabase.h"
#include "DbIdMapping.h"
#include <vector>

class OdDbDictionary;

class OdDbCloner {
public:
  OdDbCloner(OdDbIdMapping& idMap, bool wblock) : m_map(idMap), m_wblock(wblock) {}

  // The whole operation on source's objects ids, into owner.
  void cloneObjects(OdDbDatabase* source, const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                    OdDb::DuplicateRecordCloning drc);
  // One object (with what it owns and, for wblock, references) into owner; the copy or the record
  // it was mapped to. Ids are translated only by cloneObjects.
  OdDbObjectPtr cloneObject(const OdDbObject* src, OdDbObject* owner, bool primary);

  // Leaves in ids only the objects nothing live references.
  static void purge(const OdDbDatabase* db, OdDbObjectIdArray& ids);

private:
  static void clearEntries(OdDbDictionary* dict);
  OdDbObjectPtr mapped(const OdDbObjectId& src) const;
  OdDbObjectPtr resolveDuplicate(const OdDbObject* src, OdDbObject* owner, bool primary, OdString& newName);
  OdDbObjectId adopt(OdDbObject* owner, OdDbObject* copy, const OdDbObject* src);
  void cloneOwned(const OdDbObject* src, OdDbObject* copy);
  void cloneReferences(size_t first);
  OdDbObjectPtr destinationOwner(const OdDbObject* src);
  void mapStandardObjects(OdDbDatabase* source, OdDbDatabase* dest, const OdDbObjectIdArray& ids);
  void translateAll(size_t first);

  OdDbIdMapping& m_map;
  bool m_wblock;
};
