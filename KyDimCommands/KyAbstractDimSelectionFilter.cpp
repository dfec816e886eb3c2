/*
 * Both IsValid overloads reduce a pick to one object id and leave the decision to IsValidObjectId,
 * so the transform and the selection data play no part.
 */
#include "KyAbstractDimSelectionFilter.h"
#include "KyEntityDimensionInfoPE.h"
#include "DbObject.h"

bool CKyAbstractDimSelectionFilter::IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d&,
                                            const CKySelectionData&) const {
  return IsValidObjectId(path.leafId());
}

bool CKyAbstractDimSelectionFilter::IsValid(const OdDbObjectId& id, const OdGeMatrix3d&, const CKySelectionData&) const {
  return IsValidObjectId(id);
}

void CKyAbstractDimSelectionFilter::AddObjectFilter(OdRxClass* cls) {
  if (cls) m_classes.insert(cls);
}

bool CKyAbstractDimSelectionFilter::IsValidObjectId(const OdDbObjectId& id) const {
  OdDbObjectPtr object = id.openObject();
  if (!object.isNull() && !CKyEntityDimensionInfoPE::cast(object.get()).isNull()) return true;
  // With no class listed, even an id that does not open passes; with a list it is refused before
  // queryX needs the object.
  if (m_classes.empty()) return true;
  if (object.isNull()) return false;
  for (OdRxClass* cls : m_classes)
    if (!OdRxObjectPtr(object->queryX(cls), kOdRxObjAttach).isNull()) return true;
  return false;
}
