#pragma once
// Geometry helpers of the host.
#include "KyHostExport.h"
#include "DbSubentId.h"
#include "Ge/GeMatrix3d.h"

class KYHOST_EXPORT CKyGeomUtils {
public:
  // The transform from the coordinates of the path's entity to the world: the block transforms of
  // the path's block references, outermost first. Identity for an empty path or a path without
  // containers.
  static OdGeMatrix3d GetTransform(const OdDbFullSubentPath& path);
};
