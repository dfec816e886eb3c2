// Circles and arcs between the drawing and the geometry.
#include "KyCurvesHelper.h"
#include "DbGeConvert.h"
#include <cmath>

bool KyCurvesHelper::ConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& geArc) {
  return circle && geConvertToGeObject(circle, geArc);
}

bool KyCurvesHelper::ConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& geArc) {
  return arc && geConvertToGeObject(arc, geArc, true);
}

namespace {

// The angle of a point of the circle in the arbitrary-axis frame of the normal, in [0, 2π).
double ocsAngle(const OdGeVector3d& fromCenter, const OdGeVector3d& normal) {
  const OdGeVector3d x = odgeArbitraryXAxis(normal);
  // The normal must have unit length, or y would be stretched and the angle skewed; the callers
  // pass normal.normal().
  const OdGeVector3d y = normal.crossProduct(x);
  const double a = std::atan2(fromCenter.dotProduct(y), fromCenter.dotProduct(x));
  // atan2 gives negative angles for the lower half: -π/2 becomes 3π/2.
  return a < 0.0 ? a + Oda2PI : a;
}

}  // namespace

int KyCurvesHelper::ConvertToDbObject(const OdGeCircArc3d& geArc, OdDbArcPtr& arc, OdDbCirclePtr& circle,
                                      const OdGeTol& tol) {
  // Both results are emptied first, so a return of 0 leaves both null and a return of 1 sets just
  // one.
  arc.release();
  circle.release();
  const OdGeVector3d normal = geArc.normal();
  const double sweep = geArc.endAng() - geArc.startAng();
  // The comparisons are negated so that a NaN radius or sweep is turned away too.
  if (!(geArc.radius() > tol.equalPoint()) || normal.isZeroLength() || !(sweep > tol.equalVector())) return 0;
  if (sweep >= Oda2PI - tol.equalVector()) {
    circle = OdDbCircle::createObject();
    circle->setCenter(geArc.center());
    circle->setNormal(normal);
    circle->setRadius(geArc.radius());
    return 1;
  }
  arc = OdDbArc::createObject();
  arc->setCenter(geArc.center());
  arc->setNormal(normal);
  arc->setRadius(geArc.radius());
  // The angles come from the end points because geArc counts its own from its reference vector,
  // which need not be the arbitrary X axis.
  arc->setStartAngle(ocsAngle(geArc.startPoint() - geArc.center(), normal.normal()));
  arc->setEndAngle(ocsAngle(geArc.endPoint() - geArc.center(), normal.normal()));
  return 1;
}
