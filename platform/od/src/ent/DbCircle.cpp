/*
 * Adds to the circle data of OdDbCircularCurve what is special to a full circle: area, drawing and
 * a closed chain over one turn. As with an arc, transformBy accepts only matrices that keep it
 * round, and getTransformedCopy turns it into an ellipse for the rest.
 */
#include "DbCircle.h"
#include "CurveChain.h"
#include "CurveUtil.h"
#include "Ge/GeCircArc3d.h"
#include "Ge/GeEllipArc3d.h"

ODRX_DEFINE_MEMBERS2(OdDbCircle, OdDbCurve, L"CIRCLE")

OdDbCircle::OdDbCircle() = default;

double OdDbCircle::circumference() const { return Oda2PI * radius(); }

OdResult OdDbCircle::getArea(double& area) const {
  area = OdaPI * radius() * radius();
  return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirrored = false;
  if (!isPlaneSimilarity(xform, scale, mirrored)) return eCannotScaleNonUniformly;
  transformCircle(xform, scale, mirrored);
  return eOk;
}

OdResult OdDbCircle::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  double scale = 1.0;
  bool mirrored = false;
  if (isPlaneSimilarity(xform, scale, mirrored)) return OdDbEntity::getTransformedCopy(xform, copy);
  OdGeEllipArc3d ge(OdGeCircArc3d(center(), normal(), odgeArbitraryXAxis(normal()), radius(), 0.0, Oda2PI));
  return ellipseCopy(ge, xform, copy);
}

bool OdDbCircle::worldDraw(OdGiWorldDraw* wd) const {
  wd->geometry().circle(center(), radius(), normal());
  return true;
}

bool OdDbCircle::buildChain(OdDbCurveChain& chain, bool) const {
  // Written as a negation so that a radius that is not a number fails along with zero; such a
  // circle has no chain.
  if (!(radius() > 0.0)) return false;
  chain.addIdentity(new OdGeCircArc3d(center(), normal(), odgeArbitraryXAxis(normal()), radius(), 0.0, Oda2PI), 0.0,
                    Oda2PI);
  // Parameters are angles from 0 to 2π, and both ends are the same point.
  chain.setClosed(true);
  return true;
}
