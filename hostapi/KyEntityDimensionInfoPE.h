#pragma once
// The protocol extension of host entities that know which piece of them a dimension measures. The
// stand-in host registers it for no class of its own; a class that has it passes every entity pick
// and is asked for its dimensionable piece.
#include "KyHostExport.h"
#include "DbEntity.h"
#include "DbSubentId.h"
#include "RxObject.h"

class KYHOST_EXPORT CKyEntityDimensionInfoPE : public OdRxObject {
  ODRX_DECLARE_MEMBERS(CKyEntityDimensionInfoPE);

  // The dimensionable piece of the entity at point (in the entity's own coordinates), a new entity
  // outside the drawing, or null; subent is set when that piece is a subentity.
  virtual OdDbEntityPtr GetDimensionEntity(const OdDbEntityPtr& entity, const OdGePoint3d& point,
                                           OdDbSubentId& subent) const = 0;
};
typedef OdSmartPtr<CKyEntityDimensionInfoPE> CKyEntityDimensionInfoPEPtr;
