#pragma once
// Internal helpers of the symbol tables, shared by their source files (and their tests).
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "DbObject.h"

// Appends any object to a block as appendOdDbEntity does; the object must not be in a drawing.
OdDbObjectId odDbBlockAppend(OdDbBlockTableRecord* block, OdDbObject* obj);

namespace OdDbSymTab {
// Sets a field of a record after checking that the record may be changed (so undo sees it).
template <class Obj, class T, class V>
inline void assign(Obj* obj, T& field, const V& value) {
  obj->assertWriteEnabled();
  field = value;
}
// Replaces a held id by its counterpart after cloning; an id the copy cannot have becomes null.
inline void translate(const OdDbIdMapping& idMap, OdDbObjectId& id) {
  if (!id.isNull()) id = idMap.translate(id);
}
template <class IdType>
inline void translate(const OdDbIdMapping& idMap, IdType& id) {
  OdDbObjectId plain = id;
  translate(idMap, plain);
  id = plain;
}

// The live ids of a list, appended to ids.
inline void appendLive(const OdDbObjectIdArray& list, OdDbObjectIdArray& ids) {
  for (const OdDbObjectId& id : list)
    if (id.isValid()) ids.append(id);
}
}  // namespace OdDbSymTab
