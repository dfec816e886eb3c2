#pragma once
// An infinite construction line through basePoint along unitDir; its parameter is the signed
// distance from the base point. It has no start or end.
#include "DbConstructionLine.h"

class ODA_EXPORT OdDbXline : public OdDbConstructionLine {
  ODRX_DECLARE_MEMBERS(OdDbXline);
  OdDbXline();

  bool worldDraw(OdGiWorldDraw* wd) const override;
  bool buildChain(OdDbCurveChain& chain, bool extend) const override;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
