// The host's protocol extensions of entities: the curve extension (registered for every curve) and
// the dimension-info extension (registered for none).
#include "KyCurvePE.h"
#include "DbCurve.h"
#include "KyEntityDimensionInfoPE.h"

ODRX_DEFINE_MEMBERS(CKyCurvePE, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKyEntityDimensionInfoPE, OdRxObject)

OdResult CKyCurvePE::GetClosestPointTo(const OdDbCurve* curve, const OdGePoint3d& point, OdGePoint3d& result,
                                       bool extend) const {
  if (!curve) return eNullEntityPointer;
  return curve->getClosestPointTo(point, result, extend);
}

namespace {

// Every curve class finds the extension through its nearest base.
const bool kCurvePERegistered = [] {
  OdDbCurve::desc()->addX(CKyCurvePE::desc(), CKyCurvePE::createObject().get());
  return true;
}();

}  // namespace
