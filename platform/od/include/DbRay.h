#pragma once
// A half line from basePoint along unitDir; its parameter is the distance from the base point, which
// is its start. It has no end. Extended, it runs both ways.
#include "DbConstructionLine.h"

class ODA_EXPORT OdDbRay : public OdDbConstructionLine {
  ODRX_DECLARE_MEMBERS(OdDbRay);
  OdDbRay();

  bool worldDraw(OdGiWorldDraw* wd) const override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;
