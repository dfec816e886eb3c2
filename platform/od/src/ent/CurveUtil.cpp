#include "CurveUtil.h"
#include <cmath>

double odDbNormalizeAngle(double angle) {
  double a = std::fmod(angle, Oda2PI);
  if (a < 0.0) a += Oda2PI;
  return a >= Oda2PI ? 0.0 : a;
}

bool odDbIsPlaneSimilarity(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double& scale, bool& mirrored) {
  if (xform.isPerspective()) return false;
  OdGeVector3d x = odgeArbitraryXAxis(normal), y = normal.crossProduct(x);
  OdGeVector3d xt = xform * x, yt = xform * y;
  double lx = xt.length(), ly = yt.length();
  double tol = OdGeContext::gTol.equalVector() * 100.0;
  if (lx <= OdGeTolerance::kZeroLength || std::fabs(lx - ly) > tol * lx) return false;
  if (std::fabs(xt.dotProduct(yt)) > tol * lx * ly) return false;
  scale = lx;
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
