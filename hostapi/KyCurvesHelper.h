#pragma once
// Conversions between the drawing's circles and arcs and geometric arcs.
#include "KyHostExport.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeTol.h"

class KYHOST_EXPORT KyCurvesHelper {
public:
  // The circle or arc as a geometric arc in world coordinates; false for null or zero radius.
  static bool ConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& geArc);
  static bool ConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& geArc);
  // A new entity outside the drawing: a circle when the arc sweeps a full turn (within tol), an arc
  // otherwise; the other output is reset. 0 when no entity can be made (zero radius, no sweep).
  static int ConvertToDbObject(const OdGeCircArc3d& geArc, OdDbArcPtr& arc, OdDbCirclePtr& circle,
                               const OdGeTol& tol = OdGeContext::gTol);
};
