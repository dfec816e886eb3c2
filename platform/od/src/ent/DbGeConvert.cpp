/*
 * Fills a Ge curve from the matching database entity, returning false with the output untouched
 * for a null pointer or, except for lines, a missing radius or axis.
 */
#include "DbGeConvert.h"

bool geConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& geArc, bool) {
  if (!arc || !(arc->radius() > 0.0)) return false;
  double start = arc->startAngle();
  // Adding the total angle keeps the end above the start: 270° with a 180° sweep runs to 450°, not
  // 90°.
  double end = start + arc->totalAngle();
  geArc.set(arc->center(), arc->normal(), odgeArbitraryXAxis(arc->normal()), arc->radius(), start, end);
  return true;
}

bool geConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& geCircle) {
  if (!circle || !(circle->radius() > 0.0)) return false;
  geCircle.set(circle->center(), circle->normal(), odgeArbitraryXAxis(circle->normal()), circle->radius(), 0.0,
               Oda2PI);
  return true;
}

bool geConvertToGeObject(const OdDbLine* line, OdGeLineSeg3d& geLine) {
  if (!line) return false;
  geLine.set(line->startPoint(), line->endPoint());
  return true;
}

bool geConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& geEllipse) {
  if (!ellipse || ellipse->majorAxis().isZeroLength()) return false;
  geEllipse = ellipse->getGeEllipArc();
  return true;
}
