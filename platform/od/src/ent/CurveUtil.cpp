#include "CurveUtil.h"
#include "Ge/GeCircArc3d.h"
#include <cmath>

double odDbNormalizeAngle(double angle) {
  double a = std::fmod(angle, Oda2PI);
  if (a < 0.0) a += Oda2PI;
  return a >= Oda2PI ? 0.0 : a;
}

bool odDbIsPlaneSimilarity(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double& scale, bool& mirrored) {
  // The geometry's own answer, so that an entity, its drawing and the commands that measure it
  // agree on which transforms keep a circle.
  OdGeCircArc3d unit(OdGePoint3d::kOrigin, normal, 1.0);
  if (!unit.transformBy(xform)) return false;
  scale = unit.radius();
  mirrored = xform.det() < 0.0;
  return true;
}

OdGeVector3d odDbTransformNormal(const OdGeMatrix3d& xform, const OdGeVector3d& normal) {
  OdGeVector3d x = odgeArbitraryXAxis(normal), y = normal.crossProduct(x);
  OdGeVector3d n = (xform * x).crossProduct(xform * y);
  return n.isZeroLength(OdGeTol(OdGeTolerance::kZeroLength)) ? OdGeVector3d() : n.normal(OdGeTol(0.0));
}

double odDbTransformThickness(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double thickness) {
  if (thickness == 0.0) return 0.0;
  OdGeVector3d n = odDbTransformNormal(xform, normal);
  return thickness * (xform * normal).dotProduct(n);
}
