#pragma once
// The host's curve protocol extension, registered for OdDbCurve (so every curve class finds it):
// CKyCurvePE::cast(curve) gives it.
#include "KyHostExport.h"
#include "OdResult.h"
#include "RxObject.h"
#include "Ge/GePoint3d.h"

class OdDbCurve;

class KYHOST_EXPORT CKyCurvePE : public OdRxObject {
  ODRX_DECLARE_MEMBERS(CKyCurvePE);

  // The curve's point closest to point (of the curve extended with extend); eOk on success, the
  // curve's own failure otherwise (eNullEntityPointer for no curve).
  virtual OdResult GetClosestPointTo(const OdDbCurve* curve, const OdGePoint3d& point, OdGePoint3d& result,
                                     bool extend) const;
};
typedef OdSmartPtr<CKyCurvePE> CKyCurvePEPtr;
