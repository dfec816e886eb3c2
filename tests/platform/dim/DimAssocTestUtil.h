#pragma once
// Helpers of the association and break record tests: a drawing, entities in model space, and
// associations written the way the dimension commands write them.
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbDimAssoc.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace assoctest {

template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
  return OdSmartPtr<T>(id.safeOpenObject(mode).get());
}

inline OdDbObjectId appendToModelSpace(OdDbDatabase* db, OdDbEntity* entity) {
  OdDbBlockTableRecordPtr ms = openAs<OdDbBlockTableRecord>(db->getModelSpaceId(), OdDb::kForWrite);
  return ms->appendOdDbEntity(entity);
}

inline OdDbObjectIdArray pathOf(std::initializer_list<OdDbObjectId> ids) {
  OdDbObjectIdArray path;
  for (const OdDbObjectId& id : ids) path.append(id);
  return path;
}

inline OdDbOsnapPointRefPtr snapRef(OdDb::OsnapMode mode, const OdDbObjectIdArray& path, const OdGePoint3d& point,
                                    const OdDbObjectIdArray& intPath = OdDbObjectIdArray()) {
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(mode);
  ref->setIdPath(OdDbXrefFullSubentPath(path, OdHandleArray(), OdDbSubentId()));
  ref->setIntIdPath(OdDbXrefFullSubentPath(intPath, OdHandleArray(), OdDbSubentId()));
  ref->setPoint(point);
  return ref;
}

typedef std::vector<std::pair<int, OdDbOsnapPointRefPtr>> SlotRefs;

// As the dimension commands associate: a record under "ACAD_DIMASSOC" of the object, the references
// in their slots, the record a persistent reactor of the object and of the outermost object of
// each path.
inline OdDbObjectId associate(const OdDbObjectId& objectId, const SlotRefs& refs) {
  OdDbObjectPtr object = objectId.safeOpenObject(OdDb::kForWrite);
  object->createExtensionDictionary();
  OdDbDictionaryPtr dict = openAs<OdDbDictionary>(object->extensionDictionary(), OdDb::kForWrite);
  OdDbDimAssocPtr record = OdDbDimAssoc::createObject();
  record->setDimObjId(objectId);
  record->setRotatedDimType(OdDbDimAssoc::kParallel);
  OdDbObjectId recordId = dict->setAt(L"ACAD_DIMASSOC", record);
  for (const auto& slot : refs) {
    EXPECT_EQ(record->setPointRef(slot.first, slot.second), eOk);
    for (const OdDbXrefFullSubentPath* path : {&slot.second->idPath(), &slot.second->intIdPath()}) {
      if (path->objectIds().isEmpty()) continue;
      OdDbObjectPtr outer = path->objectIds().first().safeOpenObject(OdDb::kForWrite);
      if (!outer->hasPersistentReactor(recordId)) outer->addPersistentReactor(recordId);
    }
  }
  object->addPersistentReactor(recordId);
  return recordId;
}

}  // namespace assoctest
