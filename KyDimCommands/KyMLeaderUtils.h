#pragma once
// Helpers of the multileader commands.
#include "DbMLeader.h"

class CKyMLeaderUtils {
public:
  // True when the landing of leader 0 points along the text's reading direction (the text lies on
  // the landing's far side), or across it.
  static bool isLeftDirection(OdSmartPtr<OdDbMLeader> mleader, OdGePoint3d point);
  // Moves position from a landing end to where the text's attachment point goes.
  static void CalculateMTextPosition(OdSmartPtr<OdDbMLeader> mleader, OdGePoint3d& position);
  // The landing offset of the multileader: landing gap plus (active) landing length, divided by the
  // annotation scale for an annotative style, times the scale when that is above 1e-10. One formula
  // for every placement.
  static double landingOffset(const OdDbMLeader* mleader);
};
