#include "KyGeomUtils.h"
#include "DbBlockReference.h"

OdGeMatrix3d CKyGeomUtils::GetTransform(const OdDbFullSubentPath& path) {
  OdGeMatrix3d xform;
  const OdDbObjectIdArray& ids = path.objectIds();
  for (unsigned i = 0; i + 1 < ids.size(); ++i) {
    OdDbBlockReferencePtr ref = odOpen<OdDbBlockReference>(ids[i]);
    if (ref.get()) xform = xform * ref->blockTransform();
  }
  return xform;
}
